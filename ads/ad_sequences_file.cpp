/*
 * Reads the advert sequences from a JSON asset into AdSequence records, all or nothing.
 * loadAdSequences reads the file and passes it to parseAdSequences, which gives each list entry a
 * nested reader and lets readSequence fill the matching record. The first failure stops the
 * reading and becomes the returned error text. A list that passes may still draw warnings about
 * sequences that can never show an advert.
 */
#include "ads/ad_sequences_file.h"

#include <limits>

#include "platform/core/log.h"
#include "platform/data/quoted_value.h"
#include "platform/data/strict_fields.h"

namespace {

void readFormat(engine::StrictFields& r, const engine::Json& value, const std::string& field,
                AdNetwork& out) {
  if (!value.is_string()) {
    r.fail(field, "must be the name of a format (EMPTY, NOVAADS, ...)");
    return;
  }
  auto parsed = parseAdNetwork(value.get<std::string>());
  if (!parsed) {
    r.fail(field, "names no format: " + engine::quotedValue(value.get<std::string>()));
    return;
  }
  // Written only on success, so a bad value leaves the caller's format as it was.
  out = *parsed;
}

/// Reads one sequence with `r`, the reader of its path ("sequences[2]"). The fields are
/// checked in the file's key order, so the first bad one is the one named.
void readSequence(engine::StrictFields& r, const engine::Json& json, AdSequence& out) {
  if (!json.is_object()) {
    r.fail("", "must be an object");
    return;
  }
  // Only adSequence is required. A key absent from the file keeps the record's default, such as
  // count 0 or skipFirst true.
  for (const auto& [key, value] : json.items()) {
    if (r.failed()) return;
    if (key == "adSequence") {
      if (!value.is_array()) {
        r.fail(key, "must be a list of formats");
        return;
      }
      out.adSequence.clear();
      for (size_t i = 0; i < value.size() && !r.failed(); ++i) {
        AdNetwork format{};
        readFormat(r, value[i], key + "[" + std::to_string(i) + "]", format);
        // After a failure this adds a meaningless entry, but the loop then ends and
        // parseAdSequences discards the whole list.
        out.adSequence.push_back(format);
      }
    } else if (key == "failOver") {
      readFormat(r, value, key, out.failOver);
    } else if (key == "skipFirst" || key == "isFirst") {
      r.flag(key.c_str(), key == "skipFirst" ? out.skipFirst : out.isFirst);
    } else if (key == "count") {
      // Any int is accepted, because a count outside the list is not an error: warnIfNeverShows
      // reports it and ShowSequence refuses it.
      r.integer(key.c_str(), out.count, std::numeric_limits<int>::min(),
                std::numeric_limits<int>::max(), "must be a whole number");
    } else {
      // An unknown key fails the load, so a misspelt field cannot quietly leave its default in
      // force.
      r.fail(key, "is not a field of a sequence (adSequence, failOver, skipFirst, isFirst, count)");
    }
  }
  if (!r.has("adSequence")) r.fail("adSequence", "is missing");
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
  using Result = engine::Loaded<std::vector<AdSequence>>;
  engine::StrictFields r(json, file);
  if (!r.has("sequences")) {
    r.fail("sequences", "is missing");
    return Result::failure(r.line());
  }
  const engine::Json* list = r.list("sequences", 0, "must be a list of sequences");
  if (!list) return Result::failure(r.line());
  // Sized up front so that each entry fills the record at its own index, the number that
  // ShowSequence takes.
  std::vector<AdSequence> sequences(list->size());
  for (size_t i = 0; i < list->size() && !r.failed(); ++i) {
    engine::StrictFields entry = r.nested((*list)[i], "sequences[" + std::to_string(i) + "]");
    readSequence(entry, (*list)[i], sequences[i]);
  }
  if (r.failed()) return Result::failure(r.line());
  for (size_t i = 0; i < sequences.size(); ++i) warnIfNeverShows(sequences[i], file, i);
  return {std::move(sequences), {}};
}

engine::Loaded<std::vector<AdSequence>> loadAdSequences(std::string_view relative) {
  engine::JsonLoad file = engine::loadAssetJson(relative);
  if (!file.value) return engine::Loaded<std::vector<AdSequence>>::failureOf(file);
  return parseAdSequences(*file.value, engine::assetPath(relative));
}
