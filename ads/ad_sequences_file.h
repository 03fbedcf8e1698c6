#pragma once
// The advert sequences file (settings/ad_sequences.json in the asset folder):
//
//   { "sequences": [ { "adSequence": ["AppINTERSTITIAL", "NOVAADS"], "failOver": "AppREWARDED",
//                      "skipFirst": true, "isFirst": true, "count": 0 }, ... ] }
//
// Sequence n is the n-th entry. `adSequence` is required; the other fields default to those
// of a new AdSequence. Formats are named by their AdNetwork member. A field of the wrong
// type, an unknown format or an unknown field makes the whole file unusable. A sequence that
// can never show (no formats, or a `count` outside its list) is kept, with a warning.

#include <string_view>
#include <vector>

#include "ads/ad_sequence.h"
#include "platform/data/json_file.h"
#include "platform/data/loaded.h"

inline constexpr std::string_view kAdSequencesFile = "settings/ad_sequences.json";

engine::Loaded<std::vector<AdSequence>> loadAdSequences(
    std::string_view relative = kAdSequencesFile);
engine::Loaded<std::vector<AdSequence>> parseAdSequences(const engine::Json& json,
                                                         std::string_view file);
