#pragma once
// WAV files decoded without a sound library: PCM of 8, 16, 24 or 32 bits or 32-bit float,
// any number of channels, mixed down to mono and resampled (linearly) to the output's rate.
// For front ends whose platform has no WAV loader of its own (the browser's).

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Decodes the WAV file held in `bytes` into mono samples (-1..1) at `rate` frames a second.
/// False with `error` ("not a RIFF WAVE file", "no data chunk", ...) when it cannot; a file
/// past kMaxClipSeconds (clip_file.h) is refused.
bool decodeWav(std::string_view bytes, int rate, std::vector<float>& samples, std::string& error);

}  // namespace engine
