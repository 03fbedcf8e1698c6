#!/usr/bin/env python3
"""Makes the game's pictures (assets/pictures/*.png) and sounds (assets/sounds/*.wav).

Everything is drawn or synthesised here from code, with nothing but the standard library,
so the files can be made again and changed by editing this script:

    python3 scripts/make_assets.py          # rewrites every file

Pictures are small (the UI scales them); sounds are 22.05 kHz mono 16-bit WAV.
"""

import math
import os
import random
import struct
import wave
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
PICTURES = os.path.join(ROOT, "pictures")
SOUNDS = os.path.join(ROOT, "sounds")


# Pictures ---------------------------------------------------------------------------------

class Canvas:
    """RGBA floats 0..1, rows from the top."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def blend(self, x, y, c, cover=1.0):
        if not (0 <= x < self.w and 0 <= y < self.h):
            return
        a = c[3] * cover
        if a <= 0:
            return
        p = self.px[y * self.w + x]
        out_a = a + p[3] * (1 - a)
        for i in range(3):
            p[i] = (c[i] * a + p[i] * p[3] * (1 - a)) / out_a if out_a > 0 else 0
        p[3] = out_a

    def shade(self, f):
        """Calls f(x, y) -> colour or None for every pixel."""
        for y in range(self.h):
            for x in range(self.w):
                c = f(x, y)
                if c is not None:
                    self.blend(x, y, c)

    def save(self, name):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                p = self.px[y * self.w + x]
                raw.extend(max(0, min(255, int(round(v * 255)))) for v in p)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(os.path.join(PICTURES, name + ".png"), "wb") as f:
            f.write(png)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def rounded_cover(x, y, w, h, r):
    """Coverage 0..1 of pixel (x, y) by a w x h rectangle with corner radius r (anti-aliased)."""
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    return max(0.0, min(1.0, r - d + 0.5))


def circle_cover(x, y, cx, cy, r):
    return max(0.0, min(1.0, r - math.hypot(x + 0.5 - cx, y + 0.5 - cy) + 0.5))


# A 5 x 7 font for the digits on the level pictures.
DIGITS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
}


def draw_number(c, text, x0, y0, cell, colour, outline=(0, 0, 0, 0.8)):
    for pass_colour, grow in ((outline, 2), (colour, 0)):
        for k, ch in enumerate(text):
            rows = DIGITS[ch]
            for ry, row in enumerate(rows):
                for rx, bit in enumerate(row):
                    if bit != "1":
                        continue
                    bx = x0 + k * cell * 6 + rx * cell
                    by = y0 + ry * cell
                    for y in range(by - grow, by + cell + grow):
                        for x in range(bx - grow, bx + cell + grow):
                            c.blend(x, y, pass_colour)


def button():
    w, h = 240, 108
    c = Canvas(w, h)
    top, bottom = (1.0, 0.70, 0.22, 1), (0.90, 0.42, 0.05, 1)
    rim = (0.45, 0.20, 0.02, 1)

    def f(x, y):
        outer = rounded_cover(x, y, w, h, 30)
        if outer <= 0:
            return None
        inner = rounded_cover(x - 6, y - 6, w - 12, h - 12, 24)
        body = mix(top, bottom, y / h)
        if y < h * 0.45:
            body = mix(body, (1, 1, 1, 1), 0.18 * (1 - y / (h * 0.45)))
        col = mix(rim, body, inner)
        return (col[0], col[1], col[2], outer)
    c.shade(f)
    c.save("button")


def button_glow():
    # The ring around a chosen option's button: the button's outline, a little larger, in
    # white (tinted when drawn), soft towards its outer edge.
    w, h = 240, 108
    c = Canvas(w, h)
    c.shade(lambda x, y: (1, 1, 1, rounded_cover(x, y, w, h, 34) * (0.55 + 0.45 * rounded_cover(x - 4, y - 4, w - 8, h - 8, 30))))
    c.save("button_glow")


def coin_bar():
    w, h = 260, 60
    c = Canvas(w, h)
    c.shade(lambda x, y: (0.08, 0.10, 0.16, 0.72 * rounded_cover(x, y, w, h, 30)))
    gold, dark = (1.0, 0.82, 0.20, 1), (0.75, 0.50, 0.05, 1)
    c.shade(lambda x, y: mix(dark, gold, 1 - math.hypot(x - 24, y - 24) / 40)[:3] + (circle_cover(x, y, 30, 30, 24),))
    c.shade(lambda x, y: (0.85, 0.60, 0.08, circle_cover(x, y, 30, 30, 15) - circle_cover(x, y, 30, 30, 11)))
    c.save("coin")


def tick():
    s = 64
    c = Canvas(s, s)
    c.shade(lambda x, y: (0.15, 0.70, 0.25, circle_cover(x, y, 32, 32, 30)))
    pts = [(16, 33), (27, 45), (49, 20)]

    def seg(x, y):
        best = 99
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            dx, dy = bx - ax, by - ay
            t = max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
        return (1, 1, 1, max(0, min(1, 5.5 - best)))
    c.shade(seg)
    c.save("tick")


def lock():
    w, h = 96, 112
    c = Canvas(w, h)
    body = (0.95, 0.75, 0.20, 1)
    # Shackle: a thick ring above the body.
    c.shade(lambda x, y: (0.72, 0.74, 0.78, max(0, min(1, 7.5 - abs(math.hypot(x - 48, y - 44) - 26)))) if y < 50 else None)
    c.shade(lambda x, y: mix(body, (0.70, 0.45, 0.05, 1), (y - 48) / 64)[:3] + (rounded_cover(x - 10, y - 48, 76, 60, 10),)
            if y >= 48 else None)
    c.shade(lambda x, y: (0.25, 0.15, 0.02, circle_cover(x, y, 48, 72, 8)))
    c.shade(lambda x, y: (0.25, 0.15, 0.02, 1) if 45 <= x < 51 and 72 <= y < 94 else None)
    c.save("lock")


def bars():
    c = Canvas(64, 16)
    c.shade(lambda x, y: (1, 1, 1, rounded_cover(x, y, 64, 16, 8)))
    c.save("bar")
    k = Canvas(64, 64)
    k.shade(lambda x, y: (0, 0, 0, 0.35 * circle_cover(x, y, 33, 35, 29)))
    k.shade(lambda x, y: mix((1, 1, 1, 1), (0.80, 0.82, 0.88, 1), y / 64)[:3] + (circle_cover(x, y, 32, 32, 28),))
    k.save("knob")
    # Loading bar: a bright stripe pattern that reads as progress when cropped from the left.
    lb = Canvas(256, 24)
    lb.shade(lambda x, y: mix((0.35, 0.85, 0.30, 1), (0.15, 0.60, 0.15, 1), y / 24)[:3]
             + (rounded_cover(x, y, 256, 24, 12),))
    lb.shade(lambda x, y: (1, 1, 1, 0.18) if ((x + y) // 8) % 2 == 0 and rounded_cover(x, y, 256, 24, 12) > 0.5 else None)
    lb.save("loading_bar")


def landscape(c, seed, sky_top, sky_low, hills, ground, water=None, road=None, sun=True):
    rnd = random.Random(seed)
    w, h = c.w, c.h
    c.shade(lambda x, y: mix(sky_top, sky_low, y / (h * 0.6)))
    if sun:
        sx, sy = rnd.uniform(0.2, 0.8) * w, rnd.uniform(0.1, 0.25) * h
        c.shade(lambda x, y: (1, 0.95, 0.75, 0.9 * circle_cover(x, y, sx, sy, h * 0.06)))
    # Clouds.
    for _ in range(3):
        cx, cy, r = rnd.uniform(0, w), rnd.uniform(0.08, 0.3) * h, rnd.uniform(0.04, 0.07) * h
        for k in range(4):
            ox = cx + (k - 1.5) * r * 0.9
            oy = cy + (0.3 if k in (0, 3) else 0) * r
            c.shade(lambda x, y, ox=ox, oy=oy: (1, 1, 1, 0.85 * circle_cover(x, y, ox, oy, r)))
    # Layers of hills, far to near.
    for layer, colour in enumerate(hills):
        base = h * (0.45 + 0.08 * layer)
        amp = h * rnd.uniform(0.04, 0.12)
        f1, f2, p = rnd.uniform(1.5, 3.5), rnd.uniform(4, 8), rnd.uniform(0, 6.28)

        def hill(x, y, base=base, amp=amp, f1=f1, f2=f2, p=p, colour=colour):
            top = base - amp * (math.sin(x / w * f1 * math.pi + p) * 0.7 + math.sin(x / w * f2 + p) * 0.3)
            return colour if y >= top else None
        c.shade(hill)
    c.shade(lambda x, y: mix(ground, (ground[0] * 0.7, ground[1] * 0.7, ground[2] * 0.7, 1), (y - h * 0.7) / (h * 0.3))
            if y >= h * 0.7 else None)
    if water:
        c.shade(lambda x, y: mix(water, (water[0] * 0.6, water[1] * 0.7, water[2] * 0.9, 1), (y - h * 0.72) / (h * 0.3))
                if y >= h * 0.72 and x < w * 0.55 + (y - h * 0.72) * 0.4 else None)
        c.shade(lambda x, y: (1, 1, 1, 0.25) if y >= h * 0.74 and (y * 7 + x) % 23 == 0 and x < w * 0.5 else None)
    if road:
        # A road from the bottom centre towards the horizon.
        def road_px(x, y):
            if y < h * 0.7:
                return None
            t = (y - h * 0.7) / (h * 0.3)
            half = w * (0.04 + 0.22 * t)
            centre = w * 0.55 - (1 - t) * w * 0.08
            if abs(x - centre) > half:
                return None
            if abs(x - centre) < half * 0.05 and int(t * 10) % 2 == 0:
                return (0.95, 0.85, 0.30, 1)
            return road
        c.shade(road_px)


def vehicle_icon(c, kind):
    w, h = c.w, c.h
    if kind == "plane":
        cx, cy = w * 0.5, h * 0.36
        col = (0.95, 0.95, 0.98, 1)
        c.shade(lambda x, y: col if abs(y - cy) < h * 0.018 and abs(x - cx) < w * 0.36 else None)  # wing
        c.shade(lambda x, y: col if ((x - cx) / (w * 0.07)) ** 2 + ((y - cy - h * 0.01) / (h * 0.055)) ** 2 < 1 else None)
        c.shade(lambda x, y: (0.85, 0.20, 0.15, 1) if abs(y - cy - h * 0.06) < h * 0.012 and abs(x - cx) < w * 0.12 else None)
        c.shade(lambda x, y: (0.2, 0.25, 0.35, 1) if ((x - cx) / (w * 0.04)) ** 2 + ((y - cy) / (h * 0.025)) ** 2 < 1 else None)
    else:
        # A truck seen from the side, standing on the road.
        x0, y0 = w * 0.18, h * 0.76
        cab = (0.85, 0.20, 0.15, 1) if kind == "truck" else (0.95, 0.75, 0.10, 1)
        box = (0.92, 0.92, 0.95, 1)
        length = w * 0.64
        if kind == "bus":
            c.shade(lambda x, y: cab if x0 <= x < x0 + length and y0 - h * 0.12 <= y < y0 else None)
            for k in range(5):
                wx = x0 + w * 0.04 + k * length * 0.19
                c.shade(lambda x, y, wx=wx: (0.55, 0.75, 0.95, 1) if wx <= x < wx + length * 0.14 and y0 - h * 0.10 <= y < y0 - h * 0.06 else None)
        else:
            c.shade(lambda x, y: box if x0 <= x < x0 + length * 0.68 and y0 - h * 0.13 <= y < y0 - h * 0.01 else None)
            cx0 = x0 + length * 0.72
            c.shade(lambda x, y: cab if cx0 <= x < x0 + length and y0 - h * 0.09 <= y < y0 else None)
            c.shade(lambda x, y: (0.55, 0.75, 0.95, 1) if cx0 + length * 0.12 <= x < x0 + length * 0.97 and y0 - h * 0.08 <= y < y0 - h * 0.05 else None)
        for fx in (0.15, 0.55, 0.88):
            wx = x0 + length * fx
            c.shade(lambda x, y, wx=wx: (0.1, 0.1, 0.12, circle_cover(x, y, wx, y0 + h * 0.005, h * 0.03)))
            c.shade(lambda x, y, wx=wx: (0.7, 0.7, 0.72, circle_cover(x, y, wx, y0 + h * 0.005, h * 0.012)))


LEVELS = {
    # level: (sky top, sky low, hill colours, ground, water, road, vehicle)
    1: ((0.35, 0.60, 0.95, 1), (0.80, 0.90, 1.0, 1), [(0.55, 0.75, 0.55, 1), (0.35, 0.65, 0.30, 1)], (0.40, 0.70, 0.30, 1), None, (0.35, 0.35, 0.38, 1), "plane"),
    2: ((0.30, 0.55, 0.90, 1), (0.85, 0.92, 1.0, 1), [(0.90, 0.85, 0.60, 1)], (0.93, 0.86, 0.60, 1), (0.15, 0.45, 0.80, 1), None, "plane"),
    3: ((0.40, 0.60, 0.90, 1), (0.85, 0.90, 0.95, 1), [(0.55, 0.60, 0.65, 1)], (0.50, 0.50, 0.52, 1), (0.10, 0.40, 0.75, 1), (0.30, 0.30, 0.33, 1), "truck"),
    4: ((0.35, 0.60, 0.95, 1), (0.85, 0.92, 1.0, 1), [(0.45, 0.70, 0.40, 1), (0.30, 0.60, 0.25, 1), (0.25, 0.50, 0.20, 1)], (0.30, 0.55, 0.22, 1), None, None, "plane"),
    5: ((0.50, 0.65, 0.85, 1), (0.95, 0.88, 0.75, 1), [(0.70, 0.55, 0.40, 1), (0.60, 0.45, 0.30, 1)], (0.65, 0.50, 0.35, 1), None, (0.45, 0.38, 0.30, 1), "truck"),
    6: ((0.25, 0.45, 0.85, 1), (0.75, 0.85, 1.0, 1), [(0.40, 0.65, 0.45, 1)], (0.35, 0.60, 0.35, 1), None, None, "plane"),
    7: ((0.40, 0.60, 0.90, 1), (0.85, 0.92, 0.95, 1), [(0.35, 0.60, 0.35, 1), (0.25, 0.50, 0.25, 1)], (0.30, 0.55, 0.25, 1), (0.15, 0.45, 0.75, 1), (0.32, 0.32, 0.35, 1), "truck"),
    8: ((0.30, 0.60, 0.95, 1), (0.80, 0.95, 1.0, 1), [(0.40, 0.70, 0.40, 1)], (0.10, 0.45, 0.75, 1), (0.10, 0.45, 0.80, 1), None, "plane"),
    9: ((0.40, 0.60, 0.85, 1), (0.80, 0.90, 0.90, 1), [(0.15, 0.40, 0.20, 1), (0.10, 0.32, 0.15, 1)], (0.25, 0.45, 0.20, 1), None, (0.35, 0.30, 0.25, 1), "truck"),
    10: ((0.55, 0.55, 0.80, 1), (1.0, 0.75, 0.50, 1), [(0.80, 0.45, 0.25, 1), (0.65, 0.35, 0.20, 1)], (0.75, 0.50, 0.30, 1), None, None, "plane"),
    11: ((0.45, 0.60, 0.85, 1), (0.85, 0.88, 0.92, 1), [(0.55, 0.58, 0.65, 1), (0.45, 0.48, 0.55, 1)], (0.45, 0.45, 0.48, 1), None, (0.25, 0.25, 0.28, 1), "bus"),
    12: ((0.20, 0.35, 0.70, 1), (0.95, 0.70, 0.55, 1), [(0.30, 0.32, 0.42, 1), (0.22, 0.24, 0.32, 1)], (0.30, 0.30, 0.35, 1), None, None, "plane"),
    13: ((0.35, 0.55, 0.90, 1), (0.85, 0.92, 1.0, 1), [(0.90, 0.92, 0.98, 1), (0.55, 0.60, 0.65, 1)], (0.45, 0.55, 0.40, 1), None, (0.35, 0.35, 0.38, 1), "truck"),
    14: ((0.30, 0.50, 0.90, 1), (0.95, 0.85, 0.70, 1), [(0.50, 0.70, 0.45, 1), (0.40, 0.60, 0.35, 1)], (0.35, 0.55, 0.30, 1), (0.15, 0.45, 0.80, 1), None, "plane"),
    15: ((0.45, 0.45, 0.80, 1), (1.0, 0.70, 0.45, 1), [(0.85, 0.60, 0.35, 1)], (0.85, 0.70, 0.45, 1), None, (0.25, 0.25, 0.28, 1), "truck"),
}


def level_picture(n):
    sky_top, sky_low, hills, ground, water, road, kind = LEVELS[n]
    w, h = 180, 260
    c = Canvas(w, h)
    landscape(c, n * 7919, sky_top, sky_low, hills, ground, water, road)
    vehicle_icon(c, kind)
    text = str(n)
    cell = 7
    draw_number(c, text, w // 2 - (len(text) * 6 - 1) * cell // 2, 14, cell, (1, 1, 1, 1))
    # A rounded frame.
    frame = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            cov = rounded_cover(x, y, w, h, 18)
            p = c.px[y * w + x]
            edge = cov - rounded_cover(x - 5, y - 5, w - 10, h - 10, 14)
            col = mix(p, (1, 1, 1, 1), edge)
            frame.px[y * w + x] = [col[0], col[1], col[2], cov]
    frame.save("level_%02d" % n)


def loading_screen():
    w, h = 320, 180
    c = Canvas(w, h)
    landscape(c, 4242, (0.15, 0.30, 0.60, 1), (0.95, 0.65, 0.40, 1),
              [(0.35, 0.30, 0.45, 1), (0.25, 0.22, 0.35, 1)], (0.20, 0.18, 0.28, 1), None, (0.15, 0.15, 0.18, 1))
    c.shade(lambda x, y: (0, 0, 0, 0.25))
    c.save("loading_screen")


def panel():
    # A dark, slightly see-through card with a light rim: the gameplay scene's panels.
    w, h = 256, 160
    c = Canvas(w, h)

    def f(x, y):
        outer = rounded_cover(x, y, w, h, 28)
        if outer <= 0:
            return None
        inner = rounded_cover(x - 5, y - 5, w - 10, h - 10, 23)
        body = mix((0.16, 0.20, 0.30, 1), (0.08, 0.10, 0.16, 1), y / h)
        col = mix((0.85, 0.88, 0.95, 1), body, inner)
        return (col[0], col[1], col[2], outer * (0.88 if inner > 0.99 else 1))
    c.shade(f)
    c.save("panel")


def clock():
    # The time box: a dark bar like the coin bar, a clock face at its left end.
    w, h = 260, 60
    c = Canvas(w, h)
    c.shade(lambda x, y: (0.08, 0.10, 0.16, 0.72 * rounded_cover(x, y, w, h, 30)))
    cx, cy = 30, 30
    c.shade(lambda x, y: (1, 1, 1, circle_cover(x, y, cx, cy, 23)))
    c.shade(lambda x, y: (0.15, 0.15, 0.20, circle_cover(x, y, cx, cy, 23) - circle_cover(x, y, cx, cy, 20)))
    for k in range(12):
        a = k * math.pi / 6
        tx, ty = cx + 16 * math.sin(a), cy - 16 * math.cos(a)
        c.shade(lambda x, y, tx=tx, ty=ty: (0.2, 0.2, 0.25, circle_cover(x, y, tx, ty, 1.5)))

    def hand(x, y, ax, ay, width):
        dx, dy = ax - cx, ay - cy
        t = max(0, min(1, ((x + 0.5 - cx) * dx + (y + 0.5 - cy) * dy) / (dx * dx + dy * dy)))
        d = math.hypot(x + 0.5 - cx - t * dx, y + 0.5 - cy - t * dy)
        return max(0, min(1, width - d))
    c.shade(lambda x, y: (0.10, 0.10, 0.14, hand(x, y, cx, cy - 13, 2.2)))
    c.shade(lambda x, y: (0.85, 0.20, 0.15, hand(x, y, cx + 10, cy + 5, 1.6)))
    c.shade(lambda x, y: (0.10, 0.10, 0.14, circle_cover(x, y, cx, cy, 2.5)))
    c.save("clock")


def joystick():
    s = 128
    pad = Canvas(s, s)
    pad.shade(lambda x, y: (1, 1, 1, 0.22 * circle_cover(x, y, 64, 64, 62)))
    pad.shade(lambda x, y: (1, 1, 1, 0.8 * (circle_cover(x, y, 64, 64, 62) - circle_cover(x, y, 64, 64, 57))))
    for ax, ay in ((64, 14), (64, 114), (14, 64), (114, 64)):
        pad.shade(lambda x, y, ax=ax, ay=ay: (1, 1, 1, 0.7 * circle_cover(x, y, ax, ay, 5)))
    pad.save("joystick_pad")
    # The knob fills the pad's rectangle (the whole pad takes the touch), so it is drawn small
    # in the middle of its picture: a shaded disc with a light rim.
    k = Canvas(128, 128)
    k.shade(lambda x, y: (0, 0, 0, 0.3 * circle_cover(x, y, 65, 68, 26)))
    k.shade(lambda x, y: (1, 1, 1, 0.9 * circle_cover(x, y, 64, 64, 25)))
    k.shade(lambda x, y: mix((1.0, 0.72, 0.25, 1), (0.88, 0.40, 0.05, 1), (y - 42) / 44)[:3]
            + (circle_cover(x, y, 64, 64, 22),))
    k.save("joystick")



def truck_controls():
    # The steering wheel: a dark rim with a light grip, three spokes to a hub, and an orange
    # mark at the top so its turn reads at a glance.
    s = 160
    w = Canvas(s, s)
    c0 = s / 2
    w.shade(lambda x, y: (0, 0, 0, 0.30 * circle_cover(x, y, c0 + 2, c0 + 4, 76)))
    w.shade(lambda x, y: (0.12, 0.13, 0.16, circle_cover(x, y, c0, c0, 76) - circle_cover(x, y, c0, c0, 58)))
    w.shade(lambda x, y: (0.32, 0.34, 0.40, circle_cover(x, y, c0, c0, 72) - circle_cover(x, y, c0, c0, 62)))
    w.shade(lambda x, y: (1, 1, 1, 0.10 * circle_cover(x, y, c0, c0, 58)))

    def spoke(x, y, angle):
        dx, dy = math.cos(angle), math.sin(angle)
        px, py = x + 0.5 - c0, y + 0.5 - c0
        along = px * dx + py * dy
        across = abs(-px * dy + py * dx)
        return max(0.0, min(1.0, 7.5 - across)) if 0 < along < 62 else 0.0
    for angle in (0.0, math.pi, math.pi / 2):  # left, right and down (rows run downwards)
        w.shade(lambda x, y, a=angle: (0.20, 0.21, 0.25, spoke(x, y, a)))
    w.shade(lambda x, y: mix((0.45, 0.47, 0.55, 1), (0.18, 0.19, 0.23, 1), (y - 58) / 44)[:3]
            + (circle_cover(x, y, c0, c0, 22),))
    w.shade(lambda x, y: (0.98, 0.62, 0.12, rounded_cover(x - 72, y - 4, 16, 20, 5)))
    w.save("steering_wheel")

    # The left and right steering buttons: a round button with a white arrow.
    for name, side in (("steer_left", -1), ("steer_right", 1)):
        b = Canvas(128, 128)
        b.shade(lambda x, y: (0, 0, 0, 0.30 * circle_cover(x, y, 66, 68, 60)))
        b.shade(lambda x, y: mix((0.30, 0.34, 0.44, 1), (0.14, 0.16, 0.22, 1), y / 128)[:3]
                + (0.85 * circle_cover(x, y, 64, 64, 60),))
        b.shade(lambda x, y: (1, 1, 1, 0.7 * (circle_cover(x, y, 64, 64, 60) - circle_cover(x, y, 64, 64, 55))))

        def arrow_px(x, y, side=side):
            px, py = (x + 0.5 - 64) * side, y + 0.5 - 64  # the tip to the right for side 1
            head = px > 0 and abs(py) < 34 - px * 0.95 and px < 34
            shaft = -30 <= px <= 2 and abs(py) < 11
            return (1, 1, 1, 1) if head or shaft else None
        b.shade(arrow_px)
        b.save(name)

    # The pedals: a tall plate with grip ribs, green for the gas and red for the brake.
    for name, top, low in (("pedal_gas", (0.35, 0.80, 0.35, 1), (0.12, 0.48, 0.15, 1)),
                           ("pedal_brake", (0.92, 0.35, 0.28, 1), (0.60, 0.12, 0.10, 1))):
        pw, ph = 96, 160
        p = Canvas(pw, ph)
        p.shade(lambda x, y: (0, 0, 0, 0.35 * rounded_cover(x - 4, y - 6, pw - 6, ph - 8, 18)))

        def plate(x, y, top=top, low=low):
            cover = rounded_cover(x, y, pw - 6, ph - 8, 18)
            if cover <= 0:
                return None
            col = mix(top, low, y / ph)
            rim = rounded_cover(x - 5, y - 5, pw - 16, ph - 18, 14)
            col = mix((0.10, 0.10, 0.12, 1), col, rim)
            if rim > 0.9 and 22 < y < ph - 30 and (y // 10) % 2 == 0 and 14 < x < pw - 20:
                col = mix(col, (0, 0, 0, 1), 0.25)
            return col[:3] + (cover,)
        p.shade(plate)
        p.save(name)


def hand_tilt():
    # A phone held level with curved arrows either side: tilt to steer.
    w, h = 160, 128
    c = Canvas(w, h)
    c.shade(lambda x, y: (0.95, 0.95, 0.98, rounded_cover(x - 40, y - 34, 80, 60, 10)))
    c.shade(lambda x, y: (0.20, 0.45, 0.80, rounded_cover(x - 46, y - 40, 68, 48, 6)))
    for side in (-1, 1):
        cx = 80 + side * 58

        def arc(x, y, cx=cx, side=side):
            d = abs(math.hypot(x + 0.5 - 80, y + 0.5 - 150) - 110)
            inside = (x - 80) * side > 40 and y < 100
            return (1, 0.75, 0.2, max(0, min(1, 4.5 - d))) if inside else None
        c.shade(arc)
        tip_x, tip_y = 80 + side * 62, 52
        c.shade(lambda x, y, tx=tip_x, ty=tip_y: (1, 0.75, 0.2, 1)
                if abs(x - tx) + abs(y - ty) < 11 and y < ty + 6 else None)
    c.save("hand_tilt")


def explosion():
    s = 128
    c = Canvas(s, s)
    rnd = random.Random(77)
    spikes = [rnd.uniform(0.7, 1.0) for _ in range(14)]

    def burst(x, y, scale, colour):
        dx, dy = x + 0.5 - 64, y + 0.5 - 64
        a = (math.atan2(dy, dx) / (2 * math.pi) + 0.5) * len(spikes)
        i = int(a) % len(spikes)
        t = a - int(a)
        r = (spikes[i] * (1 - t) + spikes[(i + 1) % len(spikes)] * t) * 60 * scale
        r *= 0.75 + 0.25 * abs(math.cos(a * math.pi))
        return colour[:3] + (colour[3] * max(0, min(1, r - math.hypot(dx, dy))),)
    c.shade(lambda x, y: burst(x, y, 1.0, (0.85, 0.20, 0.05, 1)))
    c.shade(lambda x, y: burst(x, y, 0.7, (1.0, 0.55, 0.10, 1)))
    c.shade(lambda x, y: burst(x, y, 0.4, (1.0, 0.92, 0.50, 1)))
    c.save("explosion")


def splash():
    s = 128
    c = Canvas(s, s)
    rnd = random.Random(5)
    c.shade(lambda x, y: (0.55, 0.80, 1.0, 0.85 * circle_cover(x, y, 64, 96, 40)) if y > 80 else None)
    for _ in range(16):
        a = rnd.uniform(-2.6, -0.5)
        d = rnd.uniform(25, 55)
        cx, cy, r = 64 + math.cos(a) * d, 90 + math.sin(a) * d, rnd.uniform(4, 9)
        c.shade(lambda x, y, cx=cx, cy=cy, r=r: (0.70, 0.88, 1.0, circle_cover(x, y, cx, cy, r)))
    c.shade(lambda x, y: (1, 1, 1, 0.6 * circle_cover(x, y, 56, 86, 7)))
    c.save("splash")


def arrow():
    # A chevron pointing up the picture (the direction of travel on the ground).
    w, h = 96, 96
    c = Canvas(w, h)

    def f(x, y):
        px, py = x + 0.5 - 48, y + 0.5
        d = abs(py - 24 - abs(px) * 0.9)  # distance to the chevron's centre line, roughly
        return (1.0, 0.85, 0.15, max(0, min(1, 13 - d))) if abs(px) < 40 and py < 84 else None
    c.shade(f)
    c.save("arrow")


def flight_gauges():
    # Throttle: a tall track with notches; the slider's handle moves along it.
    w, h = 64, 256
    t = Canvas(w, h)
    t.shade(lambda x, y: (0.08, 0.10, 0.16, 0.75 * rounded_cover(x, y, w, h, 20)))
    t.shade(lambda x, y: mix((0.95, 0.30, 0.15, 1), (0.25, 0.80, 0.30, 1), y / h)[:3]
            + (rounded_cover(x - 24, y - 16, 16, h - 32, 8),))
    for k in range(1, 8):
        yy = 16 + k * (h - 32) // 8
        t.shade(lambda x, y, yy=yy: (1, 1, 1, 0.7) if abs(y - yy) < 1.5 and 10 <= x < 20 else None)
    t.save("throttle_bar")
    # Fuel bar: a plain light bar tinted by the image's colour (full green-white, low red).
    f = Canvas(256, 24)
    f.shade(lambda x, y: mix((1, 1, 1, 1), (0.80, 0.82, 0.85, 1), y / 24)[:3] + (rounded_cover(x, y, 256, 24, 12),))
    f.save("fuel_bar")

    # A fuel pump nozzle; the fill version is the same shape in solid amber, cropped by the level.
    def nozzle(colour, name):
        s_ = 96
        c = Canvas(s_, s_)
        c.shade(lambda x, y: colour if rounded_cover(x - 16, y - 20, 44, 64, 8) > 0 and True else None)
        c.shade(lambda x, y: (0, 0, 0, 0.5 * rounded_cover(x - 22, y - 28, 32, 20, 4)))
        c.shade(lambda x, y: colour[:3] + (max(0, min(1, 5 - abs(math.hypot(x - 66, y - 40) - 14))) if x > 60 else 0,))
        c.shade(lambda x, y: colour if 74 <= x < 84 and 40 <= y < 78 else None)
        c.save(name)
    nozzle((0.85, 0.87, 0.92, 1), "fuel_nozzle")
    nozzle((1.0, 0.70, 0.15, 1), "fuel_nozzle_fill")
    # Pickup: a fuel drop in a ring.
    p = Canvas(96, 96)
    p.shade(lambda x, y: (0.08, 0.10, 0.16, 0.7 * circle_cover(x, y, 48, 48, 46)))

    def drop(x, y):
        dx, dy = x + 0.5 - 48, y + 0.5 - 56
        inside = math.hypot(dx, dy) < 22 or (dy < 0 and abs(dx) < 22 + dy * 0.55 and dy > -40)
        return (1.0, 0.72, 0.15, 1) if inside else None
    p.shade(drop)
    p.shade(lambda x, y: (1, 1, 1, 0.6 * circle_cover(x, y, 40, 58, 6)))
    p.save("pickup_icon")


# Sounds -----------------------------------------------------------------------------------

RATE = 22050


def save_wav(name, samples):
    with wave.open(os.path.join(SOUNDS, name + ".wav"), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, s)) * 32000)) for s in samples))


def envelope(t, attack, length):
    if t < attack:
        return t / attack
    return max(0.0, 1 - (t - attack) / max(length - attack, 1e-6)) ** 2


def click():
    n = int(RATE * 0.15)
    out = []
    for i in range(n):
        t = i / RATE
        f = 1800 - 900 * t / 0.15
        out.append(0.55 * envelope(t, 0.002, 0.15) * (math.sin(2 * math.pi * f * t) + 0.3 * math.sin(4 * math.pi * f * t)))
    save_wav("button_click", out)


def tone(f, t):
    return math.sin(2 * math.pi * f * t) + 0.35 * math.sin(4 * math.pi * f * t) + 0.12 * math.sin(6 * math.pi * f * t)


def notes(name, melody, gap, length, volume=0.35):
    """A short tune: (frequency, start) notes, each ringing out with its own envelope."""
    n = int(RATE * length)
    out = [0.0] * n
    for f, start in melody:
        for i in range(int(start * RATE), n):
            t = i / RATE - start
            if t > gap * 3:
                break
            out[i] += volume * envelope(t, 0.005, gap * 3) * tone(f, t)
    save_wav(name, out)


def level_complete():
    # A rising major arpeggio that ends on a held chord.
    c5, e5, g5, c6 = 523.25, 659.25, 783.99, 1046.5
    notes("level_complete", [(c5, 0.0), (e5, 0.15), (g5, 0.30), (c6, 0.45), (g5, 0.9), (c6, 0.9), (e5, 0.9)], 0.4, 2.2)


def level_fail():
    # Three falling notes and a low one that sags.
    n = int(RATE * 1.6)
    out = [0.0] * n
    for k, (f, start) in enumerate(((392.0, 0.0), (369.99, 0.25), (349.23, 0.5))):
        for i in range(int(start * RATE), min(n, int((start + 0.3) * RATE))):
            t = i / RATE - start
            out[i] += 0.35 * envelope(t, 0.01, 0.3) * tone(f, t)
    start = 0.75
    for i in range(int(start * RATE), n):
        t = i / RATE - start
        f = 329.63 * (1 - 0.12 * t / 0.85)
        out[i] += 0.4 * envelope(t, 0.01, 0.85) * tone(f, t)
    save_wav("level_fail", out)


def coin():
    # The classic two-step ding.
    n = int(RATE * 0.5)
    out = []
    for i in range(n):
        t = i / RATE
        f = 987.77 if t < 0.07 else 1318.5
        out.append(0.4 * envelope(t, 0.002, 0.5) * (math.sin(2 * math.pi * f * t) + 0.2 * math.sin(6 * math.pi * f * t)))
    save_wav("coin", out)


def explosion_sound():
    # Noise through a falling low-pass filter, with a thump under it.
    rnd = random.Random(99)
    n = int(RATE * 1.8)
    out = []
    low = 0.0
    for i in range(n):
        t = i / RATE
        cutoff = 0.25 * math.exp(-t * 2.2) + 0.01
        low += cutoff * (rnd.uniform(-1, 1) - low)
        thump = math.sin(2 * math.pi * (60 - 25 * t) * t) * math.exp(-t * 4)
        out.append(envelope(t, 0.004, 1.8) * (2.2 * low + 0.6 * thump))
    save_wav("explosion", out)


def main():
    os.makedirs(PICTURES, exist_ok=True)
    os.makedirs(SOUNDS, exist_ok=True)
    button()
    button_glow()
    coin_bar()
    tick()
    lock()
    bars()
    loading_screen()
    panel()
    clock()
    joystick()
    truck_controls()
    hand_tilt()
    explosion()
    splash()
    arrow()
    flight_gauges()
    for n in range(1, 16):
        level_picture(n)
    click()
    level_complete()
    level_fail()
    coin()
    explosion_sound()


if __name__ == "__main__":
    main()
