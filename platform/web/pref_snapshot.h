#pragma once
// The whole preference table as one text, for a store that keeps its values in a single
// entry: every commit writes one snapshot, so a reader sees one commit or the one before.
// The text is printable ASCII JSON whatever the keys and texts hold (each byte of a key or
// a text stands for the code point of the same number, non-ASCII ones escaped), and each
// value keeps its type: {"skyhaul-prefs": 1, "values": {"coins": {"int": 750},
// "Volume": {"float": 0.5}, "level0": {"text": "unlocked"}}}. A float is written with every
// digit its value needs, and "nan", "inf" or "-inf" when not finite.

#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/table_pref_store.h"

namespace engine::web {

std::string writeSnapshot(const PrefTable& values);

/// The table a snapshot holds, or why it is not one (any entry the store could not have
/// written makes the whole text unreadable).
struct SnapshotRead {
  std::variant<PrefTable, std::string> result;
  bool ok() const { return result.index() == 0; }
};
SnapshotRead readSnapshot(std::string_view text);

}  // namespace engine::web
