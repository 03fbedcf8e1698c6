#pragma once
// A clip's sound for a front end's voice mixer: the WAV file named after the clip in the
// sounds folder, checked by its header (clip_file.h), read and decoded (wav_samples.h) to
// mono samples at the output's rate.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/audio/voice_mixer.h"

namespace engine {

/// The samples of `folder`/`name`.wav at `rate` frames a second. Null for the empty name,
/// and null with one warning line naming the file when it is missing, not a file, too large
/// or not a WAV file the decoder reads: the clip is then silent.
std::shared_ptr<const VoiceMixer::Samples> loadClipSamples(const std::filesystem::path& folder,
                                                           const std::string& name, int rate);

}  // namespace engine
