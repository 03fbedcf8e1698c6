// A loader's result: a value, or one error line with why the file could not be read, carried
// unchanged from the step that failed to the loader's own result.

#include "platform/data/loaded.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/data/json_file.h"

namespace {

struct Settings {
  int volume = 0;
};

/// A loader in the usual form: the file, then its fields.
engine::Loaded<Settings> loadSettings(const std::string& path) {
  engine::JsonLoad file = engine::loadJsonFile(path);
  if (!file) return engine::Loaded<Settings>::failureOf(file);
  if (!file.value->is_object() || !file.value->contains("volume"))
    return engine::Loaded<Settings>::failure(path + ": field \"volume\" is missing");
  return {Settings{file.value->at("volume").get<int>()}, {}};
}

TEST(LoadedTest, AFailureCarriesItsLineAndWhyTheFileCouldNotBeRead) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("skyhaul_loaded_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  struct Case {
    const char* file;
    const char* text;  // nullptr: no such file
    engine::FileProblem problem;
    std::string errorStart;  // empty: it loads
  };
  const Case cases[] = {
      {"good.json", "{\"volume\": 4}", engine::FileProblem::None, ""},
      {"missing.json", nullptr, engine::FileProblem::Missing, "missing.json: cannot be read"},
      {"broken.json", "{\"volume\": ", engine::FileProblem::None, "broken.json:1:12: not valid"},
      {"empty.json", "{}", engine::FileProblem::None, "empty.json: field \"volume\" is missing"},
  };
  for (const Case& c : cases) {
    const std::string path = (dir / c.file).string();
    if (c.text) {
      std::FILE* f = std::fopen(path.c_str(), "w");
      ASSERT_NE(f, nullptr);
      std::fputs(c.text, f);
      std::fclose(f);
    }
    const engine::Loaded<Settings> loaded = loadSettings(path);
    EXPECT_EQ(loaded.fileProblem, c.problem) << c.file;
    if (c.errorStart.empty()) {
      ASSERT_TRUE(loaded) << loaded.error;
      EXPECT_EQ(loaded.value->volume, 4);
      EXPECT_EQ(loaded.error, "");
      continue;
    }
    EXPECT_FALSE(loaded) << c.file;
    EXPECT_FALSE(loaded.value) << c.file;
    EXPECT_EQ(loaded.error.rfind((dir / c.errorStart).string(), 0), 0u) << loaded.error;
    EXPECT_EQ(loaded.error.find('\n'), std::string::npos) << loaded.error;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
