#pragma once
// What a run's output files (--screenshot, --record, a script's screenshot) may never
// replace: the preference store with its journal files, and anything in the asset folder.
// Checked before the output is opened, so a refused output writes nothing. An output that
// exists is compared by file identity (device and inode: a hard or symbolic link to the
// store is the store), one that does not by its normalised path (symbolic links on the way
// followed). Kept by each engine; a fresh engine keeps the asset folder only.

#include <string>
#include <vector>

namespace engine {

class Engine;

struct KeptFile {
  std::string path;
  std::string what;     // "the preference store", "a journal file of the preference store"
  bool folder = false;  // everything inside it is kept too
};

/// The asset folder, kept whatever else is.
KeptFile assetFolderKept();

/// Empty when `path` may be written as an output; otherwise why not, for a message
/// ("it is the preference store (/home/p/prefs.sqlite)").
std::string outputRefusal(const std::string& path, const std::vector<KeptFile>& kept);

/// The engine's kept files: the asset folder and whatever keepFiles() added.
std::vector<KeptFile> keptFiles(const Engine& engine);
void keepFiles(Engine& engine, const std::vector<KeptFile>& files);

}  // namespace engine
