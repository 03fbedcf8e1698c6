#include "ads/ad_sequences_file.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/data/quoted_value.h"

namespace {

/// What is wrong with one field, or nothing.
using Problem = std::optional<std::string>;

Problem readFormat(const engine::Json& value, AdNetwork& out) {
  if (!value.is_string()) return "must be the name of a format (EMPTY, NOVAADS, ...)";
  auto parsed = parseAdNetwork(value.get<std::string>());
  if (!parsed) return "names no format: " + engine::quotedValue(value.get<std::string>());
  out = *parsed;
  return std::nullopt;
}

/// Reads one sequence; on a problem sets `field` to the offending field's path.
Problem readSequence(const engine::Json& json, const std::string& path, AdSequence& out,
                     std::string& field) {
  field = path;
  if (!json.is_object()) return "must be an object";
  for (const auto& [key, value] : json.items()) {
    field = path + "." + key;
    if (key == "adSequence") {
      if (!value.is_array()) return "must be a list of formats";
      out.adSequence.clear();
      for (size_t i = 0; i < value.size(); ++i) {
        field = path + ".adSequence[" + std::to_string(i) + "]";
        AdNetwork format{};
        if (Problem p = readFormat(value[i], format)) return p;
        out.adSequence.push_back(format);
      }
    } else if (key == "failOver") {
      if (Problem p = readFormat(value, out.failOver)) return p;
    } else if (key == "skipFirst" || key == "isFirst") {
      if (!value.is_boolean()) return "must be true or false";
      (key == "skipFirst" ? out.skipFirst : out.isFirst) = value.get<bool>();
    } else if (key == "count") {
      const bool fits =
          value.is_number_unsigned()
              ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
              : value.is_number_integer() &&
                    value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                    value.get<int64_t>() <= std::numeric_limits<int>::max();
      if (!fits) return "must be a whole number";
      out.count = static_cast<int>(value.get<int64_t>());
    } else {
      return "is not a field of a sequence (adSequence, failOver, skipFirst, isFirst, count)";
    }
  }
  field = path + ".adSequence";
  if (!json.contains("adSequence")) return "is missing";
  return std::nullopt;
}

void warnIfNeverShows(const AdSequence& seq, std::string_view file, size_t index) {
  const std::string name = std::string(file) + ": sequence " + std::to_string(index);
  if (seq.adSequence.empty()) {
    engine::log::warning(name + " has no formats and will never show an advert");
  } else if (seq.count < 0 || static_cast<size_t>(seq.count) >= seq.adSequence.size()) {
    engine::log::warning(name + ": field \"count\" lies outside its " +
                         std::to_string(seq.adSequence.size()) +
                         " formats; the sequence will never show an advert");
  }
}

}  // namespace

engine::Loaded<std::vector<AdSequence>> parseAdSequences(const engine::Json& json,
                                                         std::string_view file) {
  const std::string where(file);
  if (!json.is_object() || !json.contains("sequences"))
    return {std::nullopt, where + ": field \"sequences\" is missing"};
  const engine::Json& list = json["sequences"];
  if (!list.is_array())
    return {std::nullopt, where + ": field \"sequences\" must be a list of sequences"};
  std::vector<AdSequence> sequences(list.size());
  for (size_t i = 0; i < list.size(); ++i) {
    std::string field;
    if (Problem p =
            readSequence(list[i], "sequences[" + std::to_string(i) + "]", sequences[i], field))
      return {std::nullopt, where + ": field \"" + field + "\" " + *p};
  }
  for (size_t i = 0; i < sequences.size(); ++i) warnIfNeverShows(sequences[i], file, i);
  return {std::move(sequences), {}};
}

engine::Loaded<std::vector<AdSequence>> loadAdSequences(std::string_view relative) {
  engine::JsonLoad file = engine::loadAssetJson(relative);
  if (!file.value) return {std::nullopt, file.error};
  return parseAdSequences(*file.value, engine::assetPath(relative));
}
