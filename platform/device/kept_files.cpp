/*
 * Decides whether an output path would land on a kept file. outputRefusal() normalises the output
 * and each kept path, compares them by name, and then by device and inode when the output already
 * exists. The first match ends the search and supplies the message. The list comes from
 * keptFiles(), which puts the asset folder ahead of the entries that keepFiles() stored in the
 * engine.
 */
#include "platform/device/kept_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/core/engine.h"
#include "platform/data/json_file.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct KeptState : EngineService {
  std::vector<KeptFile> files;
};

struct Identity {
  dev_t device;
  ino_t inode;
  bool operator==(const Identity&) const = default;
};

std::optional<Identity> identityOf(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return Identity{info.st_dev, info.st_ino};
}

/// `path` made absolute with ".", ".." and every symbolic link resolved that can be,
/// including a last part that is a link to a file not there yet.
fs::path normalised(const fs::path& path) {
  std::error_code ec;
  fs::path p = fs::absolute(path, ec);
  if (ec) p = path;
  // The limit ends a cycle of links, such as a to b and back to a, which would otherwise loop for
  // ever.
  for (int links = 0; links < 40; ++links) {
    const fs::file_status s = fs::symlink_status(p, ec);
    if (ec || !fs::is_symlink(s)) break;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) break;
    // A relative target counts from the link's own folder: /a/l pointing to b/f becomes /a/b/f.
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  fs::path out = fs::weakly_canonical(p, ec);
  return ec ? p.lexically_normal() : out;
}

// Compares whole path parts, not characters, so /a/bc is not inside /a/b. The folder itself counts
// as inside.
bool inside(const fs::path& path, const fs::path& folder) {
  auto f = folder.begin(), p = path.begin();
  for (; f != folder.end(); ++f, ++p)
    if (p == path.end() || *p != *f) return false;
  return true;
}

std::string refusal(const KeptFile& kept) { return "it is " + kept.what + " (" + kept.path + ")"; }

}  // namespace

KeptFile assetFolderKept() { return {assetDir(), "in the game's asset folder", true}; }

std::string outputRefusal(const std::string& path, const std::vector<KeptFile>& kept) {
  const fs::path where = normalised(path);
  const std::optional<Identity> output = identityOf(where);
  for (const KeptFile& k : kept) {
    if (k.path.empty()) continue;
    const fs::path keptPath = normalised(k.path);
    if (k.folder) {
      if (inside(where, keptPath)) return refusal(k);
      // An output that does not exist yet has no inode, so no file in the folder can be the same
      // one and the walk is skipped.
      if (!output) continue;
      // A hard link elsewhere to a file of the folder is that file.
      std::error_code ec;
      for (fs::recursive_directory_iterator it(keptPath, ec), end; !ec && it != end;
           it.increment(ec)) {
        std::error_code typeError;
        if (it->is_regular_file(typeError) && identityOf(it->path()) == output) return refusal(k);
      }
      continue;
    }
    if (where == keptPath) return refusal(k);
    // Without the test of output, two paths that both fail stat would compare equal as empty
    // optionals and be refused.
    if (output && identityOf(keptPath) == output) return refusal(k);
  }
  return {};
}

std::vector<KeptFile> keptFiles(const Engine& engine) {
  std::vector<KeptFile> out{assetFolderKept()};
  if (const KeptState* added = engine.service<KeptState>())
    out.insert(out.end(), added->files.begin(), added->files.end());
  return out;
}

void keepFiles(Engine& engine, const std::vector<KeptFile>& files) {
  std::vector<KeptFile>& kept = engine.use<KeptState>().files;
  kept.insert(kept.end(), files.begin(), files.end());
}

}  // namespace engine
