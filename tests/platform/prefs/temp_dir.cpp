/*
 * Gives a test its own scratch folder and reads and writes whole files in binary, so bytes stay
 * exact.
 */
#include "tests/platform/prefs/temp_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace engine::prefs_test {

TempDir::TempDir() {
  // mkdtemp overwrites the six X characters in place, so it needs a writable, null-terminated
  // buffer.
  std::vector<char> pattern{'/', 't', 'm', 'p', '/', 'p', 'r', 'e', 'f',
                            's', '-', 'X', 'X', 'X', 'X', 'X', 'X', '\0'};
  const char* made = ::mkdtemp(pattern.data());
  if (!made) ADD_FAILURE() << "mkdtemp failed";
  path_ = made ? made : "/tmp";
}

TempDir::~TempDir() {
  // The path is /tmp when mkdtemp failed; going on would delete the shared folder's contents.
  if (path_ == "/tmp") return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

bool fileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed ASSERT returns from this function only; the caller carries on.
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::string garbageBytes(size_t size, unsigned seed) {
  std::mt19937 gen(seed);
  // Drawn as int because the standard allows no char type here.
  std::uniform_int_distribution<int> byte(0, 255);
  std::string out(size, '\0');
  for (char& c : out) c = static_cast<char>(byte(gen));
  return out;
}

}  // namespace engine::prefs_test
