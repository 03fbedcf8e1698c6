#pragma once
// The outcome of every data loader: the value read, or one error line naming the file, the
// object and the field and what is wrong with them. A loader never throws; its caller tests
// `value` (or the result itself) and, on failure, logs `error` as it stands.
//
//   engine::Loaded<Settings> loadSettings();
//   if (auto settings = loadSettings()) use(*settings.value);
//   else log::error(settings.error + "; the defaults are used");

#include <optional>
#include <string>
#include <utility>

#include "platform/data/file_text.h"

namespace engine {

template <class T>
struct Loaded {
  std::optional<T> value;  // empty on failure
  std::string error;       // set when value is empty: "<file>: <what is wrong>"
  /// Why the file could not be read (None when it was read, even if what it holds is bad):
  /// a loader of an optional file stays quiet when this is Missing.
  FileProblem fileProblem = FileProblem::None;

  explicit operator bool() const { return value.has_value(); }

  static Loaded failure(std::string error, FileProblem problem = FileProblem::None) {
    Loaded out;
    out.error = std::move(error);
    out.fileProblem = problem;
    return out;
  }
  /// The failure of an earlier step (reading the file, say), carried on as this result.
  template <class U>
  static Loaded failureOf(const Loaded<U>& earlier) {
    return failure(earlier.error, earlier.fileProblem);
  }
};

}  // namespace engine
