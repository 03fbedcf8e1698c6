// The browser's side of the save: built into the page only (emscripten).
#ifdef __EMSCRIPTEN__

#include "platform/web/browser_save_slot.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {
void (*settledHandler)() = nullptr;
}  // namespace

// The lock's answer, from the JavaScript below: 1 held, 2 another game's, 3 none.
extern "C" EMSCRIPTEN_KEEPALIVE void skyhaul_save_lock_settled() {
  if (settledHandler) settledHandler();
}

// localStorage may be missing, or throw on any access (a private window, storage turned off,
// the quota): each refusal comes back as its message. A text returned is the caller's to free.
// clang-format off
EM_JS(char*, skyhaul_storage_read, (const char* name, int* status), {
  try {
    const storage = window.localStorage;
    if (!storage) { HEAP32[status >> 2] = 2; return allocateUTF8("localStorage is missing"); }
    const text = storage.getItem(UTF8ToString(name));
    if (text === null) { HEAP32[status >> 2] = 0; return 0; }
    HEAP32[status >> 2] = 1;
    return allocateUTF8(text);
  } catch (e) {
    HEAP32[status >> 2] = 2;
    return allocateUTF8(String((e && e.name ? e.name + ": " : "") + (e && e.message || e)));
  }
});

EM_JS(char*, skyhaul_storage_write, (const char* name, const char* text), {
  try {
    const storage = window.localStorage;
    if (!storage) return allocateUTF8("localStorage is missing");
    storage.setItem(UTF8ToString(name), UTF8ToString(text));
    return 0;
  } catch (e) {
    return allocateUTF8(String((e && e.name ? e.name + ": " : "") + (e && e.message || e)));
  }
});

// The lock is held for as long as the page lives (its promise never settles). It is asked
// for only if free, so a slow answer is never taken for another game's hold; a page that is
// reloaded gives its lock up as it goes, so a new page that finds it held asks again a few
// times, half a second apart, before it takes the save for another game's.
EM_JS(void, skyhaul_request_save_lock, (const char* lockName), {
  Module.skyhaulSaveLock = 0;
  const settle = (state) => { Module.skyhaulSaveLock = state; Module["_skyhaul_save_lock_settled"](); };
  if (!(navigator.locks && navigator.locks.request)) { Module.skyhaulSaveLock = 3; return; }
  const name = UTF8ToString(lockName);
  const attempt = (left) => {
    navigator.locks.request(name, { mode: "exclusive", ifAvailable: true }, (lock) => {
      if (lock) { settle(1); return new Promise(() => {}); }
      if (left > 0) setTimeout(() => attempt(left - 1), 500); else settle(2);
      return undefined;
    }).catch(() => settle(3));
  };
  try {
    attempt(6);
  } catch (e) {
    Module.skyhaulSaveLock = 3;
  }
});

EM_JS(int, skyhaul_save_lock_state, (), { return Module.skyhaulSaveLock | 0; });
// clang-format on

namespace engine::web {
namespace {
struct Freed {
  void operator()(char* p) const { std::free(p); }
};
using JsText = std::unique_ptr<char, Freed>;
}  // namespace

BrowserSaveSlot::BrowserSaveSlot(const char* lockName, void (*onSettled)()) {
  settledHandler = onSettled;
  skyhaul_request_save_lock(lockName);
}

SaveSlot::Read BrowserSaveSlot::read(std::string_view name) {
  int status = 0;
  const JsText text(skyhaul_storage_read(std::string(name).c_str(), &status));
  Read out;
  out.status = status == 1   ? Read::Status::Found
               : status == 2 ? Read::Status::Refused
                             : Read::Status::Missing;
  if (text) out.text = text.get();
  return out;
}

std::optional<std::string> BrowserSaveSlot::write(std::string_view name, std::string_view text) {
  const JsText refused(skyhaul_storage_write(std::string(name).c_str(), std::string(text).c_str()));
  if (!refused) return std::nullopt;
  return std::string(refused.get());
}

SaveLock BrowserSaveSlot::lock() const {
  switch (skyhaul_save_lock_state()) {
    case 1: return SaveLock::Held;
    case 2: return SaveLock::Taken;
    case 3: return SaveLock::Unsupported;
    default: return SaveLock::Pending;
  }
}

}  // namespace engine::web

#endif  // __EMSCRIPTEN__
