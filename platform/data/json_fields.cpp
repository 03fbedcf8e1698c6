/*
 * Reads single fields out of a JSON object for loaders that carry on with defaults when a field is
 * bad. The value readers look their key up with find(), return quietly on null, check type and
 * range, and only then write out. A failed check goes to bad(), which logs and changes nothing.
 * nested() makes a reader for an inner object whose warnings carry the longer path.
 */
#include "platform/data/json_fields.h"

#include <fmt/format.h>

#include "platform/core/log.h"

namespace engine {

// Fifteen significant digits give a short decimal back as typed: 0.1 prints as 0.1, where
// seventeen would print 0.10000000000000001.
std::string plainNumber(double value) { return fmt::format("{:.15g}", value); }

// Keeps a reference to the object, which must outlive the reader.
JsonFields::JsonFields(const Json& object, std::string_view file, std::string path)
    : object_(object), file_(file), path_(std::move(path)) {}

const Json* JsonFields::find(const char* key) const {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

void JsonFields::bad(const char* key, const std::string& what, const std::string& fallback) const {
  log::warning(file_ + ": field \"" + pathOf(key) + "\" must " + what + "; its default (" +
               fallback + ") is used");
}

void JsonFields::number(const char* key, double& out, double lo, double hi) {
  const Json* v = find(key);
  if (!v) return;
  // JSON holds no NaN or infinity; the range check still refuses them should one come.
  if (!v->is_number() || !(v->get<double>() >= lo && v->get<double>() <= hi))
    return bad(key, "be a number from " + plainNumber(lo) + " to " + plainNumber(hi),
               plainNumber(out));
  out = v->get<double>();
}

void JsonFields::number(const char* key, float& out, float lo, float hi) {
  double wide = out;
  // A missing or refused field leaves wide as it was, and float to double and back is exact, so
  // out keeps its value.
  number(key, wide, lo, hi);
  out = static_cast<float>(wide);  // within [lo, hi], so it fits
}

void JsonFields::flag(const char* key, bool& out) {
  const Json* v = find(key);
  if (!v) return;
  if (!v->is_boolean()) return bad(key, "be true or false", out ? "true" : "false");
  out = v->get<bool>();
}

void JsonFields::text(const char* key, std::string& out) {
  const Json* v = find(key);
  if (!v) return;
  if (!v->is_string() || v->get<std::string>().empty())
    return bad(key, "be a non-empty text", "\"" + out + "\"");
  out = v->get<std::string>();
}

void JsonFields::whole(const char* key, uint64_t& out) {
  const Json* v = find(key);
  if (!v) return;
  // The parser stores -1 as signed and 5.0 as floating point, so both are refused.
  if (!v->is_number_unsigned())
    return bad(key, "be a whole number of at least 0", std::to_string(out));
  out = v->get<uint64_t>();
}

const Json* JsonFields::object(const char* key) {
  const Json* v = find(key);
  if (v && !v->is_object()) {
    log::warning(file_ + ": field \"" + pathOf(key) +
                 "\" must be an object; its defaults are used");
    return nullptr;
  }
  return v;
}

JsonFields JsonFields::nested(const Json& object, const char* key) const {
  return JsonFields(object, file_, pathOf(key));
}

}  // namespace engine
