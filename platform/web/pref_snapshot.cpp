/*
 * Turns the preference table into one JSON text and back. Writing wraps each value in an object
 * that names its type, and turns keys and texts into valid UTF-8 first. Reading is strict: it
 * checks the syntax, depth and outer shape, then each entry, and the first thing wrong ends it
 * with a reason instead of a partial table. The two directions must change together, or saves
 * already written stop being readable.
 */
#include "platform/web/pref_snapshot.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace engine::web {
namespace {
using Json = nlohmann::json;

constexpr const char* kFormatKey = "skyhaul-prefs";
constexpr int kFormat = 1;
// The deepest a snapshot goes: the top object, "values", one entry, its value.
constexpr int kDepth = 3;

/// Each byte as the code point of the same number, in UTF-8 (what JSON strings hold).
std::string bytesAsText(std::string_view bytes) {
  // The JSON library throws when it dumps invalid UTF-8, so raw bytes cannot go in as they are.
  // Byte 0xE9 becomes 0xC3 0xA9, and ASCII stays as it is.
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    // A plain char may be signed, and the comparison and the shift need 0..255.
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

/// The inverse of bytesAsText; nothing when the text holds a code point above U+00FF.
std::optional<std::string> textAsBytes(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      // Only the lead bytes 0xC2 and 0xC3 encode U+0080 to U+00FF, the range that fits back into
      // one byte.
      out += text[i];
    } else if ((b == 0xC2 || b == 0xC3) && i + 1 < text.size()) {
      // The JSON parser accepts only valid UTF-8, so this is a continuation byte. 0xC3 0xA9 gives
      // (3 << 6) | 0x29 = 0xE9.
      const auto next = static_cast<unsigned char>(text[++i]);
      out += static_cast<char>(((b & 0x03) << 6) | (next & 0x3F));
    } else {
      return std::nullopt;
    }
  }
  return out;
}

// JSON has no number for NaN or the infinities, so they travel as strings that floatFrom knows.
Json floatJson(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return static_cast<double>(f);  // exact; written with the digits that give it back
}

std::optional<float> floatFrom(const Json& v) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  // The range is tested as a double, before narrowing: 1e39 is a valid double but has no finite
  // float.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return std::nullopt;
  return static_cast<float>(d);
}

std::optional<int> intFrom(const Json& v) {
  // The parser stores non-negative integers as unsigned, so they are checked first, against the
  // upper limit alone: 3000000000 is refused.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  // A number written as 5.0 is a float to the parser and is refused here.
  if (!v.is_number_integer()) return std::nullopt;
  const auto i = v.get<std::int64_t>();
  if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(i);
}

/// One entry's value, or why it is not one.
std::variant<PrefValue, std::string> entryFrom(const Json& entry) {
  // Exactly one member is required, which also makes begin() below valid to read.
  if (!entry.is_object() || entry.size() != 1)
    return std::string("is not one of {\"int\": N}, {\"float\": X}, {\"text\": \"T\"}");
  const auto only = entry.begin();
  const std::string& type = only.key();
  const Json& v = only.value();
  if (type == "int") {
    if (auto i = intFrom(v)) return PrefValue{*i};
    return std::string("is not a 32-bit int");
  }
  if (type == "float") {
    if (auto f = floatFrom(v)) return PrefValue{*f};
    return std::string("is not a 32-bit float");
  }
  if (type == "text") {
    if (!v.is_string()) return std::string("is not a text");
    // PrefValue is spelled out because the result can also hold a plain string, which means an
    // error.
    if (auto bytes = textAsBytes(v.get_ref<const std::string&>())) return PrefValue{*bytes};
    return std::string("holds a character the store never writes");
  }
  return "has the unknown type \"" + type + "\"";
}
}  // namespace

std::string writeSnapshot(const PrefTable& values) {
  // Starting from an object makes an empty table come out as {}; a default Json would be null,
  // which readSnapshot refuses.
  Json table = Json::object();
  for (const auto& [key, value] : values) {
    Json entry;
    if (const int* i = std::get_if<int>(&value)) entry = {{"int", *i}};
    if (const float* f = std::get_if<float>(&value)) entry = {{"float", floatJson(*f)}};
    if (const std::string* t = std::get_if<std::string>(&value))
      entry = {{"text", bytesAsText(*t)}};
    table[bytesAsText(key)] = std::move(entry);
  }
  const Json snapshot = {{kFormatKey, kFormat}, {"values", std::move(table)}};
  return snapshot.dump(-1, ' ', /*ensure_ascii=*/true);
}

SnapshotRead readSnapshot(std::string_view text) {
  Json snapshot;
  bool tooDeep = false;
  try {
    // Returning false drops what lies too deep instead of storing it, and the flag then has the
    // whole text refused. The value inside an entry is at depth 3, so an element of an array there
    // is at 4.
    snapshot = Json::parse(text.begin(), text.end(), [&](int depth, Json::parse_event_t, Json&) {
      if (depth > kDepth) tooDeep = true;
      return depth <= kDepth;
    });
  } catch (const Json::exception& e) {
    return {"not valid JSON: " + std::string(e.what())};
  }
  if (tooDeep) return {std::string("nested deeper than a snapshot goes")};
  if (!snapshot.is_object()) return {std::string("not a JSON object")};
  const auto format = snapshot.find(kFormatKey);
  if (format == snapshot.end() || !format->is_number_integer() || *format != kFormat)
    return {"no \"" + std::string(kFormatKey) + "\": 1 in it"};
  const auto values = snapshot.find("values");
  if (values == snapshot.end() || !values->is_object())
    return {std::string("no \"values\" object in it")};
  // The two members are the format and "values". An extra one is refused, since the next write
  // would lose it.
  if (snapshot.size() != 2) return {std::string("holds more than \"values\"")};
  PrefTable table;
  for (const auto& [name, entry] : values->items()) {
    const std::optional<std::string> key = textAsBytes(name);
    if (!key) return {"the key \"" + name + "\" holds a character the store never writes"};
    auto value = entryFrom(entry);
    if (const auto* why = std::get_if<std::string>(&value))
      return {"the value of \"" + name + "\" " + *why};
    // Different names decode to different keys, so emplace does not meet a key twice.
    table.emplace(*key, std::get<PrefValue>(std::move(value)));
  }
  return {std::move(table)};
}

}  // namespace engine::web
