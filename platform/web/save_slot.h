#pragma once
// Where the page keeps its saved progress: named texts in the browser's storage, each one
// replaced whole by a write (localStorage's setItem is atomic and synchronous), and the
// browser's lock that keeps a save to one running game. The store above it is the same on
// every backend; tests put a fake one under it.

#include <optional>
#include <string>
#include <string_view>

namespace engine::web {

/// Whether this page holds its save for itself.
enum class SaveLock {
  Pending,      ///< asked for, no answer yet
  Held,         ///< this page alone writes the save
  Taken,        ///< another running game holds it
  Unsupported,  ///< the browser has no such lock
};

class SaveSlot {
 public:
  virtual ~SaveSlot() = default;

  struct Read {
    enum class Status { Missing, Found, Refused } status = Status::Missing;
    std::string text;  ///< the stored text (Found) or why the browser refused (Refused)
  };
  virtual Read read(std::string_view name) = 0;
  /// Replaces the text under `name` whole; nothing when done, else why the browser refused
  /// (nothing then changed).
  virtual std::optional<std::string> write(std::string_view name, std::string_view text) = 0;
  /// The lock's state now; it leaves Pending once, and then does not change.
  virtual SaveLock lock() const = 0;
};

}  // namespace engine::web
