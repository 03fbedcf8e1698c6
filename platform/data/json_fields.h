#pragma once
// Checked fields of a data file's JSON object, for loaders whose bad fields fall back to
// defaults (StrictFields is the reader for loaders that refuse a bad file). Each reader leaves
// `out` as it is when the field is missing (quietly) or bad (with one warning naming the file, the
// field's full path, what is allowed in plain numbers and the default used):
//   <file>: field "<path>" must be a number from 0 to 10; its default (0.15) is used
// Numbers must lie in [lo, hi]; a value that does not fit the target type (1e308 for a
// float) is out of range like any other.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/json_file.h"

namespace engine {

class JsonFields {
 public:
  /// `path` is the object's own path in the file ("mediation.rewarded"), empty for the root.
  JsonFields(const Json& object, std::string_view file, std::string path = {});

  void number(const char* key, double& out, double lo, double hi);
  void number(const char* key, float& out, float lo, float hi);
  void flag(const char* key, bool& out);
  /// A non-empty text.
  void text(const char* key, std::string& out);
  void whole(const char* key, uint64_t& out);
  /// A nested object, or null when missing or (reported) not an object.
  const Json* object(const char* key);
  /// The readers of a nested object; its fields are named by their full path.
  JsonFields nested(const Json& object, const char* key) const;

  std::string pathOf(const char* key) const { return path_.empty() ? key : path_ + "." + key; }
  /// Warns that `key` is bad: "... must <what>; its default (<fallback>) is used".
  void bad(const char* key, const std::string& what, const std::string& fallback) const;

 private:
  const Json* find(const char* key) const;

  const Json& object_;
  std::string file_;
  std::string path_;
};

/// A number as a reader writes it: plain digits where they are short (1000000, 0.0001),
/// an exponent otherwise (1e-300), never hundreds of digits.
std::string plainNumber(double value);

}  // namespace engine
