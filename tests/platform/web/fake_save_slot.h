#pragma once
// A SaveSlot in memory for tests: entries by name, every text each write left (what a reload
// at that moment would find), and switches for a storage that refuses and a lock that
// answers late.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/save_slot.h"

namespace engine::web_test {

class FakeSaveSlot final : public web::SaveSlot {
 public:
  Read read(std::string_view name) override {
    if (refuseReads) return {Read::Status::Refused, "SecurityError: storage is off"};
    const auto it = entries.find(std::string(name));
    if (it == entries.end()) return {};
    return {Read::Status::Found, it->second};
  }
  std::optional<std::string> write(std::string_view name, std::string_view text) override {
    if (writesLeft == 0) return std::string("QuotaExceededError: the quota has been exceeded");
    if (writesLeft > 0) --writesLeft;
    entries[std::string(name)] = std::string(text);
    history.push_back({std::string(name), std::string(text)});
    return std::nullopt;
  }
  web::SaveLock lock() const override { return lockState; }

  struct Write {
    std::string name, text;
  };
  std::map<std::string, std::string> entries;
  std::vector<Write> history;
  bool refuseReads = false;
  int writesLeft = -1;  ///< writes before the quota is full; -1 for no end
  web::SaveLock lockState = web::SaveLock::Held;
};

}  // namespace engine::web_test
