#pragma once
// A fresh folder under /tmp for one test, removed with everything in it when the test ends.

#include <string>

namespace engine::prefs_test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  /// The path of `name` inside the folder.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

bool fileExists(const std::string& path);
/// The whole content of `path` (empty if it cannot be read).
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& bytes);
/// `size` bytes from a fixed seed: the same "random" garbage on every run.
std::string garbageBytes(size_t size, unsigned seed);

}  // namespace engine::prefs_test
