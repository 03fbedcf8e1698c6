// Sound files: the length read from any file is a finite number of seconds, 0 or more, or
// -1 for a file that is not a WAV file.

#include <cmath>
#include <cstdlib>

#include "fuzz/fuzz_support.h"
#include "platform/audio/clip_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeAsset("sounds/fuzz.wav", data, size);
  const float seconds = engine::wavFileSeconds(fuzz::assetFolder() + "/sounds/fuzz.wav");
  if (!(seconds == -1.0f || (std::isfinite(seconds) && seconds >= 0))) abort();
  (void)engine::loadClip("fuzz");
  return 0;
}
