// Level files, read by the game's loader with the shipped palette: a file loads with every
// required object or names what is wrong.

#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "platform/data/json_file.h"
#include "scenes/level_file.h"

namespace {
/// The level the file says it is (so vehicle and aeroplane levels are both checked in full),
/// else level 3.
int levelOf(const uint8_t* data, size_t size) {
  const engine::JsonLoad peek =
      engine::parseJsonText(std::string_view(reinterpret_cast<const char*>(data), size), "peek");
  if (!peek.value || !peek.value->is_object()) return 3;
  const auto it = peek.value->find("level");
  if (it == peek.value->end() || !it->is_number_integer()) return 3;
  const auto n = it->get<long long>();
  return n >= 1 && n <= 15 ? static_cast<int>(n) : 3;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool paletteCopied = [] {
    const std::string shipped = std::string(SKYHAUL_ASSET_DIR) + "/" + kPaletteFile;
    const std::filesystem::path target = std::filesystem::path(fuzz::assetFolder()) / kPaletteFile;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(shipped, target, std::filesystem::copy_options::overwrite_existing);
    return true;
  }();
  (void)paletteCopied;
  const int level = levelOf(data, size);
  fuzz::writeAsset(levelFileName(level), data, size);
  const LevelParse parsed = loadLevelFile(level);
  if (parsed.value ? parsed.value->level != level : parsed.error.empty()) abort();
  return 0;
}
