/*
 * Lists the paths that output files must not touch and tests --screenshot and --record against
 * them. The list from storeFilesKept() is handed to refuseKeptOutputs(), which adds the asset
 * folder itself.
 */
#include "app/output_files.h"

#include "platform/prefs/store_files.h"

namespace app {

std::vector<engine::KeptFile> storeFilesKept(const std::string& storePath) {
  if (storePath.empty()) return {};
  std::vector<engine::KeptFile> out{{storePath, "the preference store", false}};
  for (const std::string& journal : engine::store_files::journalsOf(storePath))
    out.push_back({journal, "a journal file of the preference store", false});
  return out;
}

int refuseKeptOutputs(const FrontEndOptions& options, const std::vector<engine::KeptFile>& kept,
                      std::ostream& err) {
  std::vector<engine::KeptFile> all = kept;
  all.push_back(engine::assetFolderKept());
  const std::pair<const char*, const std::string*> outputs[] = {
      {"--screenshot", &options.screenshot}, {"--record", &options.record}};
  // The first refusal ends the check, so when both paths are bad only --screenshot is reported. An
  // option that was not given has an empty path and is skipped.
  for (const auto& [option, path] : outputs) {
    if (path->empty()) continue;
    if (const std::string why = engine::outputRefusal(*path, all); !why.empty()) {
      err << option << ": will not write " << *path << ": " << why << "; choose another file\n";
      return 2;
    }
  }
  return 0;
}

}  // namespace app
