#pragma once
// The page's preference store: where saved progress lives in a browser. One function opens it
// for the whole run; `message` gets one line to log when progress will not outlast the page or
// an unreadable save was set aside (empty otherwise). The store is the whole table in one
// localStorage entry, rewritten whole by every commit, and written only by the one page that
// holds the save's lock (a second tab says so in one line and does not write).

#include <string>

#include "platform/prefs/pref_store.h"

namespace engine::web {

/// The store of this page, opened on first call; the same store on every later call.
PrefStore& openWebPrefs(std::string& message);

}  // namespace engine::web
