#include "platform/data/json_file.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

std::string assetDir() {
  if (const char* env = std::getenv("SKYHAUL_ASSETS"); env && *env) return env;
#ifdef SKYHAUL_ASSET_DIR
  return SKYHAUL_ASSET_DIR;
#else
  return "assets";
#endif
}

std::string assetPath(std::string_view relative) {
  const std::filesystem::path rel(relative);
  if (rel.empty() || rel.is_absolute()) return {};
  for (const auto& part : rel)
    if (part == "..") return {};
  return (std::filesystem::path(assetDir()) / rel).string();
}

JsonLoad loadJsonFile(const std::string& path) {
  JsonLoad out;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    out.error = path + ": cannot be read";
    return out;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  Json parsed = Json::parse(buffer.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (parsed.is_discarded()) {
    out.error = path + ": not valid JSON";
    return out;
  }
  out.value = std::move(parsed);
  return out;
}

JsonLoad loadAssetJson(std::string_view relative) {
  const std::string path = assetPath(relative);
  if (path.empty()) return {std::nullopt, std::string(relative) + ": not a plain path inside the asset folder"};
  return loadJsonFile(path);
}

}  // namespace engine
