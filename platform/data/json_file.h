#pragma once
// Data files: the game's data (levels, resources, sequences, settings) is JSON under the
// asset folder. Loading never throws: a missing or malformed file yields an error text that
// names the file and what is wrong.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::json;

/// The asset folder: $SKYHAUL_ASSETS when set, else the source tree's assets/ folder.
std::string assetDir();
/// `relative` inside the asset folder. Only plain relative paths are accepted: an absolute
/// path or one that climbs out with ".." yields an empty string.
std::string assetPath(std::string_view relative);

struct JsonLoad {
  std::optional<Json> value;  // empty on failure
  std::string error;          // "<file>: <what is wrong>" on failure
};
JsonLoad loadJsonFile(const std::string& path);
/// A file of the asset folder.
JsonLoad loadAssetJson(std::string_view relative);

}  // namespace engine
