#include "fuzz/fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/core/log.h"

namespace fuzz {

namespace {
/// In memory where the system offers it: a data file is rewritten for every input, and on
/// a disk each truncating rewrite (and each store sync) waits for the device.
std::filesystem::path tempRoot() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0)
    return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

std::string makeTemp(const char* prefix) {
  std::string pattern = (tempRoot() / (std::string(prefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) abort();
  return pattern;
}

/// Removes this process's folders when it ends.
struct Folders {
  std::string assets, scratch;
  ~Folders() {
    std::error_code ec;
    if (!assets.empty()) std::filesystem::remove_all(assets, ec);
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ec);
  }
};
Folders& folders() {
  static Folders f;
  return f;
}
}  // namespace

const std::string& assetFolder() {
  Folders& f = folders();
  if (f.assets.empty()) {
    engine::log::setEcho(false);
    unsetenv("SKYHAUL_AD_SDK_KEY");  // the key comes from the file under test
    f.assets = makeTemp("skyhaul-fuzz-assets-");
    setenv("SKYHAUL_ASSETS", f.assets.c_str(), 1);
  }
  return f.assets;
}

void writeAsset(std::string_view relative, const uint8_t* data, size_t size) {
  const std::filesystem::path path = std::filesystem::path(assetFolder()) / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

const std::string& freshFolder() {
  Folders& f = folders();
  if (f.scratch.empty()) {
    engine::log::setEcho(false);
    f.scratch = makeTemp("skyhaul-fuzz-");
  } else {
    for (const auto& entry : std::filesystem::directory_iterator(f.scratch))
      std::filesystem::remove_all(entry.path());
  }
  return f.scratch;
}

}  // namespace fuzz
