#pragma once
// Sound clips from the game's sound folder: the clip "name" is the WAV file
// assets/sounds/name.wav, and its length is read from the file's header. A missing or
// unreadable file gives a clip of length 0 and one warning line naming the file, so the
// game runs on silent; the drawing front end plays the file itself.

#include <string>
#include <string_view>

#include "platform/audio/audio_clip.h"

namespace engine {

/// The clip `name` with the length of its file.
AudioClipRef loadClip(std::string_view name);
/// Seconds of sound in the WAV file at `path`; a negative value when it is not readable.
float wavFileSeconds(const std::string& path);

}  // namespace engine
