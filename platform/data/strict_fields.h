#pragma once
// Checked fields of a data file's JSON object, for loaders that refuse a bad file whole.
// The readers have the calls of JsonFields, but a required field that is missing, and any
// field of the wrong type or out of range, is a failure: the first one is kept, with the
// object it is in and the field's full path, and every later one is ignored. A loader reads
// all it needs and checks once at the end:
//
//   StrictFields r(json, file);
//   r.text("title", out.title);
//   r.number("countdown", out.countdown, 0.0f, 1e6f);
//   if (r.has("look"))
//     if (const Json* look = r.object("look")) readLook(r.nested(*look, "look"), out.look);
//   if (r.failed()) return Loaded<Level>::failure(r.line());
//
// Readers return whether they set `out`; on a failure `out` keeps what it held. Every reader
// has the usual words for what is wrong ("must be a text"); a loader may give its own. The
// readers made by nested() and on() share the first failure and the object named with the
// one that made them.
// Optional fields are tested with has() first; an object's fields that a loader does not
// know are found with unknownField(). Loaders that keep defaults for bad fields use
// JsonFields instead, which warns and reads on.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/data/json_file.h"

namespace engine {

/// What went wrong first in a data file.
struct FieldFailure {
  std::string object;  // the object of the file it is in ("Crane"); empty for none
  std::string field;   // the field's full path ("look.size", "sequences[2].count")
  std::string what;    // "is missing", "must be a text", ...
};

class StrictFields {
 public:
  /// `path` is the object's own path in the file ("chaseCamera"), empty for the root.
  StrictFields(const Json& object, std::string_view file, std::string path = {});

  /// The field is there (on an object: a reader of anything else has no fields).
  bool has(const char* key) const { return present(key) != nullptr; }
  /// An optional field: the field, or null when it is not there (which is no failure).
  const Json* present(const char* key) const;

  // Fields of this object. Missing: "is missing". A number must lie in [lo, hi].
  bool number(const char* key, double& out, double lo, double hi, std::string_view what = {});
  bool number(const char* key, float& out, float lo, float hi, std::string_view what = {});
  bool integer(const char* key, int& out, int lo, int hi, std::string_view what = {});
  bool whole(const char* key, uint64_t& out, std::string_view what = {});
  bool flag(const char* key, bool& out, std::string_view what = {});
  /// Any text, the empty one too.
  bool text(const char* key, std::string& out, std::string_view what = {});
  /// A text that is not empty.
  bool name(const char* key, std::string& out, std::string_view what = {});
  /// The field whatever it holds, or null.
  const Json* field(const char* key);
  /// An object, or null.
  const Json* object(const char* key, std::string_view what = {});
  /// A list of at least `minSize` entries, or null.
  const Json* list(const char* key, size_t minSize = 0, std::string_view what = {});

  // Values found another way (a list's entries); `field` names them in a failure, below
  // this reader's path.
  bool numberOf(const Json& value, std::string_view field, double& out, double lo, double hi,
                std::string_view what = {});
  bool numberOf(const Json& value, std::string_view field, float& out, float lo, float hi,
                std::string_view what = {});
  bool integerOf(const Json& value, std::string_view field, int& out, int lo, int hi,
                 std::string_view what = {});
  bool textOf(const Json& value, std::string_view field, std::string& out,
              std::string_view what = {});

  /// The first field of this object (in the file's key order) not in `known`, if any.
  std::optional<std::string> unknownField(std::initializer_list<std::string_view> known) const;

  /// Records a failure of the loader's own rules about `field` (below this reader's path;
  /// empty: the object itself). Returns false, so `return r.fail(...)` reads well.
  bool fail(std::string_view field, std::string what);

  /// The readers of a nested object; its fields are named by their full path.
  StrictFields nested(const Json& object, std::string_view key) const;
  /// The readers of another JSON object under the same path and file object (a list
  /// entry whose fields are named as the list's, say).
  StrictFields on(const Json& object) const;
  /// Names the file object later failures are in ("object \"Crane\": ..."), for this reader
  /// and every one it shares its failure with.
  void setObject(std::string object) { shared_->object = std::move(object); }
  const std::string& objectName() const { return shared_->object; }

  bool failed() const { return shared_->first.has_value(); }
  const std::optional<FieldFailure>& failure() const { return shared_->first; }
  /// Hands over the failure and forgets it, so that a loader that reports every bad field
  /// (and reads on past it) can read the next field with the same readers.
  std::optional<FieldFailure> takeFailure() { return std::exchange(shared_->first, std::nullopt); }
  /// The first failure as one line:
  ///   <file>: object "<object>": field "<path>" <what>
  /// without the object part when it is in none, without the field part for the object itself.
  std::string line() const;
  const std::string& file() const { return shared_->file; }

  std::string pathOf(std::string_view key) const;

 private:
  StrictFields(const Json& object, const StrictFields& parent, std::string path);
  /// `key` is missing: a failure when this is the first.
  const Json* required(const char* key);

  /// What a reader and those it made have in common; a reader of another value copies only
  /// its pointer and its path.
  struct Shared {
    std::string file;
    std::string object;
    std::optional<FieldFailure> first;
  };

  const Json& json_;
  std::string path_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace engine
