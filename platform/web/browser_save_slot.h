#pragma once
// The page's SaveSlot: entries of the browser's localStorage, and the Web Locks API's lock
// on the save, asked for at construction. Only in the browser build.

#include "platform/web/save_slot.h"

namespace engine::web {

class BrowserSaveSlot final : public SaveSlot {
 public:
  /// Asks the browser for the lock named `lockName`; `onSettled` runs once when the answer
  /// comes (not when the browser has no such lock: lock() then says Unsupported at once).
  BrowserSaveSlot(const char* lockName, void (*onSettled)());

  Read read(std::string_view name) override;
  std::optional<std::string> write(std::string_view name, std::string_view text) override;
  SaveLock lock() const override;
};

}  // namespace engine::web
