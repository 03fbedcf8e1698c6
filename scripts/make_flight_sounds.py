#!/usr/bin/env python3
"""Makes the flight stage's sounds (assets/sounds/*.wav): the menu and flight music loops,
the low-fuel warning, the empty-tank sputter, the pickup chime, the revive sound, the
aeroplane's engine loop and the truck's diesel loop. 22.05 kHz mono 16-bit WAV, synthesised from a fixed seed, so a
run always writes the same files. Run it from anywhere: python3 scripts/make_flight_sounds.py
"""

import math
import os
import random
import struct
import wave

RATE = 22050
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds")
TAU = 2 * math.pi


def note(name):
    """Frequency of a note such as "A4" or "C#5"."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    base = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        base += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        base -= 1
        rest = rest[1:]
    return 440.0 * 2 ** ((base + 12 * (int(rest) - 4)) / 12)


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def add(track, start, samples, gain=1.0):
    i0 = int(start * RATE)
    for i, s in enumerate(samples):
        j = i0 + i
        if j >= len(track):
            break
        track[j] += s * gain


def add_wrapped(track, start, samples, gain=1.0):
    """Adds with wrap-around, so a loop's tails fall into its start and it loops seamlessly."""
    n = len(track)
    i0 = int(start * RATE)
    for i, s in enumerate(samples):
        track[(i0 + i) % n] += s * gain


def envelope(n, attack, release, sustain=1.0):
    a, r = max(1, int(attack * RATE)), max(1, int(release * RATE))
    out = []
    for i in range(n):
        if i < a:
            e = i / a
        elif i > n - r:
            e = max(0.0, (n - i) / r) * sustain
        else:
            e = sustain
        out.append(e)
    return out


def tone(freq, seconds, harmonics=(1.0,), attack=0.01, release=0.1, decay=0.0, vibrato=0.0):
    n = int(seconds * RATE)
    env = envelope(n, attack, release)
    out = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1 + vibrato * math.sin(TAU * 5 * t))
        phase += TAU * f / RATE
        s = sum(h * math.sin(phase * (k + 1)) for k, h in enumerate(harmonics))
        out.append(s * env[i] * math.exp(-decay * t))
    return out


def pluck(freq, seconds):
    return tone(freq, seconds, (1.0, 0.45, 0.2, 0.1), attack=0.004, release=0.05, decay=5.0)


def pad(freq, seconds):
    return tone(freq, seconds, (1.0, 0.3, 0.12), attack=0.35, release=0.4, vibrato=0.002)


def bell(freq, seconds):
    return tone(freq, seconds, (1.0, 0.0, 0.35, 0.0, 0.15), attack=0.002, release=0.08, decay=6.0)


def noise_burst(seconds, decay, rng):
    n = int(seconds * RATE)
    return [rng.uniform(-1, 1) * math.exp(-decay * i / RATE) for i in range(n)]


def normalise(track, peak=0.8):
    top = max(1e-9, max(abs(s) for s in track))
    return [s * peak / top for s in track]


def write(name, track):
    os.makedirs(ROOT, exist_ok=True)
    path = os.path.join(ROOT, name + ".wav")
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(s * 32767)))) for s in track)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    print(f"{path}: {len(track) / RATE:.2f} s")


def music(chords, bpm, arpeggio, lead, bass_octave, drums, rng):
    beat = 60.0 / bpm
    bar = 4 * beat
    track = silence(bar * len(chords))
    for k, chord in enumerate(chords):
        t0 = k * bar
        for n in chord:
            add_wrapped(track, t0, pad(note(n), bar * 1.05), 0.10)
        root = note(chord[0]) / 2 ** (4 - bass_octave)
        for b in range(4):
            add_wrapped(track, t0 + b * beat, pluck(root, beat * 0.9), 0.30)
        for s, idx in enumerate(arpeggio):
            n = chord[idx % len(chord)]
            f = note(n) * (2 if idx >= len(chord) else 1)
            add_wrapped(track, t0 + s * beat / 2, pluck(f, beat * 0.6), 0.16)
        for s, n in enumerate(lead[k]):
            if n:
                add_wrapped(track, t0 + s * beat, bell(note(n), beat * 1.2), 0.14)
        if drums:
            for b in range(4):
                kick = [math.sin(TAU * (60 + 80 * math.exp(-30 * i / RATE)) * i / RATE) * math.exp(-12 * i / RATE)
                        for i in range(int(0.25 * RATE))]
                add_wrapped(track, t0 + b * beat, kick, 0.35 if b % 2 == 0 else 0.2)
                add_wrapped(track, t0 + b * beat + beat / 2, noise_burst(0.05, 60, rng), 0.06)
    return normalise(track, 0.7)


def menu_music(rng):
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    lead = [["E5", None, "G5", None], ["C5", None, "E5", None], ["F5", None, "A5", "G5"], ["D5", None, "B4", None]]
    return music(chords, 96, [0, 1, 2, 3, 2, 1, 0, 1], lead, 2, False, rng)


def flight_music(rng):
    chords = [["D4", "F#4", "A4"], ["G3", "B3", "D4"], ["A3", "C#4", "E4"], ["D4", "F#4", "A4"]]
    lead = [["A5", "F#5", "D5", "F#5"], ["G5", "D5", "B4", "D5"], ["E5", "C#5", "A4", "C#5"], ["D5", None, "A4", None]]
    return music(chords, 120, [0, 2, 1, 3, 2, 4, 1, 3], lead, 2, True, rng)


def fuel_low():
    track = silence(1.3)
    for k in range(3):
        add(track, k * 0.42, tone(988, 0.16, (1.0, 0.0, 0.3), 0.005, 0.03), 0.5)
        add(track, k * 0.42 + 0.18, tone(740, 0.16, (1.0, 0.0, 0.3), 0.005, 0.03), 0.5)
    return normalise(track, 0.75)


def fuel_empty(rng):
    """The engine coughs a few times, slower each time, and dies."""
    track = silence(1.8)
    t, gap = 0.0, 0.09
    while t < 1.2:
        burst = [(rng.uniform(-1, 1) * 0.5 + math.sin(TAU * 70 * i / RATE)) * math.exp(-25 * i / RATE)
                 for i in range(int(0.12 * RATE))]
        add(track, t, burst, max(0.15, 1.0 - t * 0.7))
        t += gap
        gap *= 1.35
    add(track, 1.2, tone(110, 0.6, (1.0, 0.5, 0.25), 0.01, 0.5, decay=4.0), 0.4)
    return normalise(track, 0.8)


def pickup():
    track = silence(0.75)
    for k, n in enumerate(["C6", "E6", "G6", "C7"]):
        add(track, k * 0.06, bell(note(n), 0.5), 0.4)
    return normalise(track, 0.7)


def revive():
    n = int(0.9 * RATE)
    env = envelope(n, 0.05, 0.3)
    track, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = 330 * 2 ** (t * 2.2)
        phase += TAU * f / RATE
        track.append((math.sin(phase) + 0.3 * math.sin(2 * phase)) * env[i])
    add(track, 0.55, bell(note("E6"), 0.35), 0.6)
    return normalise(track, 0.7)


def engine_loop(rng):
    """One second of propeller drone; every partial has a whole number of cycles, so it loops."""
    n = RATE
    track = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for k, h in enumerate((1.0, 0.6, 0.4, 0.25, 0.15)):
            s += h * math.sin(TAU * 48 * (k + 1) * t)
        s *= 0.7 + 0.3 * math.sin(TAU * 24 * t)  # blade beat
        track.append(s)
    smooth, last = [], 0.0
    for i in range(n):
        last += 0.2 * (rng.uniform(-1, 1) - last)
        smooth.append(last)
    return normalise([a + 0.35 * b for a, b in zip(track, smooth)], 0.6)


def truck_engine_loop(rng):
    """One second of a diesel at idle: firing pulses at 30 a second over a low rumble, with a
    little roughness. Every partial has a whole number of cycles and the roughness is pulled
    to zero at both ends, so it loops; the game raises its pitch with the load."""
    n = RATE
    track = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for k, h in enumerate((1.0, 0.7, 0.5, 0.3, 0.2, 0.12)):
            s += h * math.sin(TAU * 30 * (k + 1) * t + 0.6 * k)
        beat = math.sin(TAU * 30 * t)
        pulse = max(0.0, beat) ** 6  # a sharp push at each firing
        track.append(0.55 * s + 1.2 * pulse + 0.35 * math.sin(TAU * 15 * t))
    rough = silence(1.0)
    last = 0.0
    for i in range(n):
        last += 0.08 * (rng.uniform(-1, 1) - last)
        rough[i] = last
    for i in range(n):
        track[i] += 0.6 * (rough[i] - rough[0] * (1 - i / n) - rough[-1] * (i / n))
    return normalise(track, 0.6)


def main():
    rng = random.Random(11)
    write("menu_music", menu_music(rng))
    write("flight_music", flight_music(rng))
    write("fuel_low", fuel_low())
    write("fuel_empty", fuel_empty(rng))
    write("pickup", pickup())
    write("revive", revive())
    write("engine", engine_loop(rng))
    write("truck_engine", truck_engine_loop(rng))  # last: the others keep their random draws


if __name__ == "__main__":
    main()
