/*
 * Turns a named clip file into samples at the requested rate. The size check, the file read and
 * the decoding run in that order and share one error text; if it is filled, the result is a null
 * pointer and a warning.
 */
#include "platform/audio/clip_samples.h"

#include <fmt/format.h>

#include "platform/audio/clip_file.h"
#include "platform/audio/wav_samples.h"
#include "platform/core/log.h"
#include "platform/data/file_text.h"

namespace engine {

namespace {
// Room for the headers beside the most sample bytes a clip may hold.
constexpr std::uintmax_t kMaxClipFileBytes = kMaxClipBytes + (64u << 10);
}  // namespace

std::shared_ptr<const VoiceMixer::Samples> loadClipSamples(const std::filesystem::path& folder,
                                                           const std::string& name, int rate) {
  // A clip without a name gives null with no log line.
  if (name.empty()) return nullptr;
  const std::string file = (folder / (name + ".wav")).string();
  std::string error;
  auto samples = std::make_shared<VoiceMixer::Samples>();
  // Judged from the headers first, before the whole file is read into memory. A missing file
  // passes this check and is reported by the read that follows.
  if (const std::string tooLarge = clipFileProblem(file); !tooLarge.empty()) {
    error = tooLarge;
  } else if (const FileText read = readFileText(file, kMaxClipFileBytes);
             read.problem != FileProblem::None) {
    error = read.why;
  } else {
    decodeWav(read.text, rate, *samples, error);
  }
  if (!error.empty()) {
    log::warning(fmt::format("audio: cannot load {}: {}; the clip is silent", file, error));
    return nullptr;
  }
  return samples;
}

}  // namespace engine
