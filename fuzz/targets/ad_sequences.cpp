// The advert sequences file.

#include <cstdlib>

#include "ads/ad_sequences_file.h"
#include "fuzz/fuzz_support.h"

// Writes the input as the sequences file, loads it, and aborts when loading fails without an error
// text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeAsset(kAdSequencesFile, data, size);
  const engine::Loaded<std::vector<AdSequence>> sequences = loadAdSequences();
  if (!sequences.value && sequences.error.empty()) abort();
  return 0;
}
