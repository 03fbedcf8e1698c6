#pragma once
// Sound clips from the game's sound folder: the clip "name" is the WAV file
// assets/sounds/name.wav, and its length is read from the file's header. A missing or
// unreadable file gives a clip of length 0 and one warning line naming the file, so the
// game runs on silent; the drawing front end plays the file itself. A file is checked by its
// header before anything decodes it: more than kMaxClipSeconds of sound or kMaxClipBytes of
// samples is refused the same way (a ten-minute limit keeps a hostile file from filling the
// memory with samples).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace engine {

inline constexpr float kMaxClipSeconds = 600;
inline constexpr uint32_t kMaxClipBytes = 256u << 20;

/// The clip `name` with the length of its file.
AudioClipRef loadClip(std::string_view name);
/// Seconds of sound in the WAV file at `path`; a negative value when it is not readable.
float wavFileSeconds(const std::string& path);
/// Why the WAV file at `path` is too large to play ("it holds 3600 s of sound, more than
/// 600 s"), or empty when it is within the limits (or not a WAV file the header tells of).
std::string clipFileProblem(const std::string& path);

}  // namespace engine
