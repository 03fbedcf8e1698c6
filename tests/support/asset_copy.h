#pragma once
// A copy of the asset folder that the game reads while it lives (through SKYHAUL_ASSETS), so
// a test can replace or remove one data file and see what the game makes of it.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/data/json_file.h"

namespace testing_support {

class AssetCopy {
 public:
  AssetCopy()
      : dir_(std::filesystem::temp_directory_path() /
             ("skyhaul_assets_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    std::filesystem::copy(engine::assetDir(), dir_, std::filesystem::copy_options::recursive);
    if (const char* previous = std::getenv("SKYHAUL_ASSETS")) previous_ = previous;
    setenv("SKYHAUL_ASSETS", dir_.c_str(), 1);
  }
  ~AssetCopy() {
    if (previous_.empty())
      unsetenv("SKYHAUL_ASSETS");
    else
      setenv("SKYHAUL_ASSETS", previous_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }
  AssetCopy(const AssetCopy&) = delete;
  AssetCopy& operator=(const AssetCopy&) = delete;

  void write(const std::string& relative, const std::string& text) {
    std::ofstream(dir_ / relative) << text;
  }

 private:
  std::filesystem::path dir_;
  std::string previous_;
};

}  // namespace testing_support
