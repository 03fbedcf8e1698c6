#pragma once
// Data files: the game's data (levels, resources, sequences, settings) is JSON under the
// asset folder, with // and /* */ comments allowed. Loading never throws: a missing,
// unreadable or malformed file yields an error text that names the file and what is
// wrong, a syntax error with its line and column ("<file>:<line>:<column>: ...").
// Lists and objects nest at most kMaxJsonDepth deep: the parser itself keeps its own stack,
// but copying, comparing or walking a value recurses once per level, so a deeper file is
// refused before it is parsed ("<file>:<line>:<column>: nested deeper than 256 levels").

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data/file_text.h"
#include "platform/data/loaded.h"

namespace engine {

using Json = nlohmann::json;

/// How deep lists and objects may nest in a data file (the shipped files use about 12).
inline constexpr int kMaxJsonDepth = 256;

/// The asset folder: $SKYHAUL_ASSETS when set, else the source tree's assets/ folder.
std::string assetDir();
/// `relative` inside the asset folder. Only plain relative paths are accepted: an absolute
/// path or one that climbs out with ".." yields an empty string.
std::string assetPath(std::string_view relative);
/// A regular file stands at `relative` inside the asset folder.
bool assetFileExists(std::string_view relative);

/// A data file as JSON, or why it is missing, unreadable or not JSON.
using JsonLoad = Loaded<Json>;
JsonLoad loadJsonFile(const std::string& path);
/// A file of the asset folder.
JsonLoad loadAssetJson(std::string_view relative);
/// Parses `text`; `file` names it in the error.
JsonLoad parseJsonText(std::string_view text, const std::string& file);

}  // namespace engine
