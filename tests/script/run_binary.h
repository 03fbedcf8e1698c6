#pragma once
// Runs the game executable with arguments (no shell) and collects its exit code and output.

#include <string>
#include <vector>

namespace script_test {

struct ProcessResult {
  int exitCode = -1;  // -1 when it could not run or ended by a signal
  std::string output;  // stdout and stderr together
};

ProcessResult runBinary(const std::vector<std::string>& args);

/// A fresh empty folder under the system's temporary folder, removed by the destructor.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& path() const { return path_; }
  /// Writes `text` to the file `name` in the folder and returns its path.
  std::string write(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

}  // namespace script_test
