#pragma once
// The executable's output files (--screenshot, --record) never go over what the game keeps:
// the preference store with its journal files, and the asset folder. They are checked
// against those before anything runs, and the same list guards a script's screenshots.

#include <ostream>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "platform/device/kept_files.h"

namespace app {

/// The files of the store at `storePath` (none for an in-memory store: an empty path).
std::vector<engine::KeptFile> storeFilesKept(const std::string& storePath);

/// 0 when the options' output files may be written beside `kept` and the asset folder;
/// otherwise prints one line naming the option, the file and what it is, and returns 2.
int refuseKeptOutputs(const FrontEndOptions& options, const std::vector<engine::KeptFile>& kept,
                      std::ostream& err);

}  // namespace app
