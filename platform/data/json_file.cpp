#include "platform/data/json_file.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace engine {

std::string assetDir() {
  if (const char* env = std::getenv("SKYHAUL_ASSETS"); env && *env) return env;
#ifdef SKYHAUL_ASSET_DIR
  return SKYHAUL_ASSET_DIR;
#else
  return "assets";
#endif
}

std::string assetPath(std::string_view relative) {
  const std::filesystem::path rel(relative);
  if (rel.empty() || rel.is_absolute()) return {};
  for (const auto& part : rel)
    if (part == "..") return {};
  return (std::filesystem::path(assetDir()) / rel).string();
}

bool assetFileExists(std::string_view relative) {
  const std::string path = assetPath(relative);
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

namespace {

/// The parser's own explanation without its "last read" excerpt: the excerpt repeats raw
/// file content, which may be a secret (the ad SDK key) or control characters.
std::string reasonOf(const std::string& what) {
  std::string reason = what;
  // "[json.exception.parse_error.101] parse error at line 1, column 2: <reason>": the
  // position is given as the file's own.
  if (reason.rfind("[json.exception.", 0) == 0)
    if (const size_t close = reason.find("] "); close != std::string::npos)
      reason.erase(0, close + 2);
  if (reason.rfind("parse error", 0) == 0)
    if (const size_t colon = reason.find(": "); colon != std::string::npos)
      reason.erase(0, colon + 2);
  if (const size_t excerpt = reason.find("; last read: "); excerpt != std::string::npos) {
    const size_t expected = reason.find("; expected ", excerpt);
    reason.erase(excerpt, expected == std::string::npos ? std::string::npos : expected - excerpt);
  }
  return reason;
}

/// "<file>:<line>:<column>" of the byte at 1-based position `byte` (the parser's count).
std::string positionOf(std::string_view text, size_t byte, const std::string& file) {
  const size_t at = std::min(byte > 0 ? byte - 1 : 0, text.size());
  const std::string_view before = text.substr(0, at);
  const size_t line = 1 + static_cast<size_t>(std::count(before.begin(), before.end(), '\n'));
  const size_t lastBreak = before.rfind('\n');
  const size_t column = lastBreak == std::string_view::npos ? at + 1 : at - lastBreak;
  return file + ":" + std::to_string(line) + ":" + std::to_string(column);
}

/// The 1-based byte position of the first bracket that opens level `limit + 1`, or 0 when
/// the text nests no deeper than `limit`. Strings and comments are skipped as the parser
/// skips them; text that is not JSON is left for the parser to report.
size_t tooDeepAt(std::string_view text, int limit) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      i = text.find('\n', i);
      if (i == std::string_view::npos) break;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      i = text.find("*/", i + 2);
      if (i == std::string_view::npos) break;
      ++i;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return i + 1;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return 0;
}

}  // namespace

JsonLoad parseJsonText(std::string_view text, const std::string& file) {
  JsonLoad out;
  if (const size_t at = tooDeepAt(text, kMaxJsonDepth)) {
    out.error = positionOf(text, at, file) +
                ": not valid data: lists and objects nested deeper than " +
                std::to_string(kMaxJsonDepth) + " levels";
    return out;
  }
  try {
    out.value = Json::parse(text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true);
  } catch (const Json::parse_error& e) {
    out.error = positionOf(text, e.byte, file) + ": not valid JSON: " + reasonOf(e.what());
  } catch (const Json::exception& e) {
    // A number too large for a double, for instance.
    out.error = file + ": not valid JSON: " + reasonOf(e.what());
  }
  return out;
}

JsonLoad loadJsonFile(const std::string& path) {
  FileText file = readFileText(path);
  if (file.problem != FileProblem::None) {
    return JsonLoad::failure(path + ": cannot be read (" + file.why + ")", file.problem);
  }
  return parseJsonText(file.text, path);
}

JsonLoad loadAssetJson(std::string_view relative) {
  const std::string path = assetPath(relative);
  if (path.empty())
    return JsonLoad::failure(std::string(relative) + ": not a plain path inside the asset folder",
                             FileProblem::Unreadable);
  return loadJsonFile(path);
}

}  // namespace engine
