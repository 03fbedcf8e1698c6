/*
 * Reads required fields out of a JSON object and keeps the first failure, for loaders that reject
 * the whole file. A keyed reader goes through required(), which records a missing key, then checks
 * the value and writes out only if it passes. Failed checks end in fail(), which stores into a
 * Shared block that nested() and on() readers hold in common, so one failed() or line() at the end
 * covers them all. The JSON is held by reference and must outlive the readers.
 */
#include "platform/data/strict_fields.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/data/json_fields.h"
#include "platform/data/quoted_value.h"

namespace engine {
namespace {

std::string wordsOr(std::string_view what, std::string usual) {
  return what.empty() ? usual : std::string(what);
}

std::string rangeWords(double lo, double hi) {
  return "must be a number from " + plainNumber(lo) + " to " + plainNumber(hi);
}

}  // namespace

StrictFields::StrictFields(const Json& object, std::string_view file, std::string path)
    : json_(object), path_(std::move(path)), shared_(std::make_shared<Shared>()) {
  shared_->file = file;
}

// The path given is the finished one, not a key to append: nested() has already run pathOf(), and
// on() passes its own path unchanged.
StrictFields::StrictFields(const Json& object, const StrictFields& parent, std::string path)
    : json_(object), path_(std::move(path)), shared_(parent.shared_) {}

// Indexes join without a dot: under "sequences", key "[2]" gives "sequences[2]", and "count" below
// that gives "sequences[2].count".
std::string StrictFields::pathOf(std::string_view key) const {
  if (path_.empty()) return std::string(key);
  if (key.empty()) return path_;
  return path_ + (key.front() == '[' ? "" : ".") + std::string(key);
}

bool StrictFields::fail(std::string_view field, std::string what) {
  // The object name is copied at this moment, so a later setObject() does not change which object
  // the failure is reported in.
  if (!shared_->first)
    shared_->first = FieldFailure{shared_->object, pathOf(field), std::move(what)};
  return false;
}

std::string StrictFields::line() const {
  if (!failed()) return {};
  const FieldFailure& f = *shared_->first;
  return shared_->file + ": " + (f.object.empty() ? "" : "object " + quotedValue(f.object) + ": ") +
         (f.field.empty() ? "" : "field \"" + f.field + "\" ") + f.what;
}

// A field holding JSON null counts as present: has() is true for it, and a typed reader then fails
// on its type.
const Json* StrictFields::present(const char* key) const {
  if (!json_.is_object()) return nullptr;
  const auto it = json_.find(key);
  return it == json_.end() ? nullptr : &*it;
}

const Json* StrictFields::required(const char* key) {
  if (!json_.is_object()) {
    fail(key, "its parent must be an object");
    return nullptr;
  }
  const Json* v = present(key);
  if (!v) fail(key, "is missing");
  return v;
}

const Json* StrictFields::field(const char* key) { return required(key); }

bool StrictFields::numberOf(const Json& value, std::string_view field, double& out, double lo,
                            double hi, std::string_view what) {
  // JSON holds no NaN or infinity; the range check still refuses them should one come.
  if (!value.is_number() || !(value.get<double>() >= lo && value.get<double>() <= hi))
    return fail(field, wordsOr(what, rangeWords(lo, hi)));
  out = value.get<double>();
  return true;
}

bool StrictFields::numberOf(const Json& value, std::string_view field, float& out, float lo,
                            float hi, std::string_view what) {
  double wide = out;
  // The range is checked as a double, so 1e308 is refused before any narrowing to float.
  if (!numberOf(value, field, wide, lo, hi, what)) return false;
  out = static_cast<float>(wide);  // within [lo, hi], so it fits
  return true;
}

bool StrictFields::integerOf(const Json& value, std::string_view field, int& out, int lo, int hi,
                             std::string_view what) {
  // Stays false for fractions, 5.0 included, and for anything that is not a number.
  bool fits = false;
  if (value.is_number_unsigned()) {
    // Compared unsigned: a number past the signed 64-bit range must not wrap into [lo, hi].
    const uint64_t u = value.get<uint64_t>();
    // With [-5, 10], 18446744073709551615 read as signed would be -1 and pass; unsigned, it
    // exceeds 10. A negative lo is not cast, as it would become huge: lo <= 0 already settles the
    // lower bound. A negative hi admits no unsigned value.
    fits = hi >= 0 && u <= static_cast<uint64_t>(hi) && (lo <= 0 || u >= static_cast<uint64_t>(lo));
  } else if (value.is_number_integer()) {
    // Negative numbers from parsed text come here. is_number_integer() is true for unsigned values
    // too, so their case has to be tested first.
    fits = value.get<long long>() >= lo && value.get<long long>() <= hi;
  }
  if (!fits)
    return fail(field, wordsOr(what, fmt::format("must be a whole number from {} to {}", lo, hi)));
  out = value.get<int>();
  return true;
}

bool StrictFields::textOf(const Json& value, std::string_view field, std::string& out,
                          std::string_view what) {
  if (!value.is_string()) return fail(field, wordsOr(what, "must be a text"));
  out = value.get<std::string>();
  return true;
}

bool StrictFields::number(const char* key, double& out, double lo, double hi,
                          std::string_view what) {
  const Json* v = required(key);
  // A null here has already been recorded by required(), so the reader just returns false.
  return v && numberOf(*v, key, out, lo, hi, what);
}

bool StrictFields::number(const char* key, float& out, float lo, float hi, std::string_view what) {
  const Json* v = required(key);
  return v && numberOf(*v, key, out, lo, hi, what);
}

bool StrictFields::integer(const char* key, int& out, int lo, int hi, std::string_view what) {
  const Json* v = required(key);
  return v && integerOf(*v, key, out, lo, hi, what);
}

bool StrictFields::whole(const char* key, uint64_t& out, std::string_view what) {
  const Json* v = required(key);
  if (!v) return false;
  if (!v->is_number_unsigned())
    return fail(key, wordsOr(what, "must be a whole number of at least 0"));
  out = v->get<uint64_t>();
  return true;
}

bool StrictFields::flag(const char* key, bool& out, std::string_view what) {
  const Json* v = required(key);
  if (!v) return false;
  if (!v->is_boolean()) return fail(key, wordsOr(what, "must be true or false"));
  out = v->get<bool>();
  return true;
}

bool StrictFields::text(const char* key, std::string& out, std::string_view what) {
  const Json* v = required(key);
  return v && textOf(*v, key, out, what);
}

bool StrictFields::name(const char* key, std::string& out, std::string_view what) {
  const Json* v = required(key);
  if (!v) return false;
  // The type test must come first: get_ref() throws when the value is not a string.
  if (!v->is_string() || v->get_ref<const std::string&>().empty())
    return fail(key, wordsOr(what, "must be a non-empty text"));
  out = v->get<std::string>();
  return true;
}

const Json* StrictFields::object(const char* key, std::string_view what) {
  const Json* v = required(key);
  if (v && !v->is_object()) {
    fail(key, wordsOr(what, "must be an object"));
    return nullptr;
  }
  return v;
}

const Json* StrictFields::list(const char* key, size_t minSize, std::string_view what) {
  const Json* v = required(key);
  // With minSize 1, an empty list and a value that is no list both fail as "must list at least 1".
  if (v && (!v->is_array() || v->size() < minSize)) {
    fail(key, wordsOr(what, minSize == 0 ? std::string("must be a list")
                                         : fmt::format("must list at least {}", minSize)));
    return nullptr;
  }
  return v;
}

// Records no failure itself; the caller decides whether an extra field is one. A value that is not
// an object yields none.
std::optional<std::string> StrictFields::unknownField(
    std::initializer_list<std::string_view> known) const {
  if (!json_.is_object()) return std::nullopt;
  for (const auto& [key, value] : json_.items()) {
    bool found = false;
    for (std::string_view k : known) found = found || k == key;
    if (!found) return key;
  }
  return std::nullopt;
}

StrictFields StrictFields::nested(const Json& object, std::string_view key) const {
  return StrictFields(object, *this, pathOf(key));
}

StrictFields StrictFields::on(const Json& object) const {
  return StrictFields(object, *this, path_);
}

}  // namespace engine
