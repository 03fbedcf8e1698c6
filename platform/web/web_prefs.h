#pragma once
// The page's preference store: where saved progress lives in a browser. One function opens it
// for the whole run; `message` gets one line to log when progress will not outlast the page
// (empty when it will). Until the browser's own store is in, this is an in-memory store and
// says so.

#include <string>

#include "platform/prefs/pref_store.h"

namespace engine::web {

/// The store of this page, opened on first call; the same store on every later call.
PrefStore& openWebPrefs(std::string& message);

}  // namespace engine::web
