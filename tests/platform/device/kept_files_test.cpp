// Outputs never go over a kept file: the store, its journals, the asset folder. The same file
// reached by another name (a hard or symbolic link, "..") is the same file.

#include "platform/device/kept_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/json_file.h"
#include "tests/support/game_process.h"

namespace {

namespace fs = std::filesystem;

TEST(KeptFilesTest, AnOutputOntoAKeptFileByAnyNameIsRefused) {
  testing_support::TempFolder folder;
  const std::string dir = folder.path();
  const std::string store = folder.write("p.sqlite", "SQLite format 3");
  const std::vector<engine::KeptFile> kept = {
      {store, "the preference store", false},
      {store + "-wal", "a journal file of the preference store", false},  // not there yet
      engine::assetFolderKept(),
  };
  fs::create_hard_link(store, dir + "/hard.png");
  fs::create_symlink(store + "-wal", dir + "/to_wal.png");  // dangling until SQLite makes it
  fs::create_directory(dir + "/sub");
  fs::create_directory_symlink(dir, dir + "/sub/up");
  const std::string asset = engine::assetPath("levels/level_03.json");
  fs::create_hard_link(asset, dir + "/asset_link.json");
  folder.write("other.png", "a picture");

  struct Case {
    std::string path;
    std::string refusal;  // in the reason; empty: it may be written
  };
  const std::vector<Case> cases = {
      {store, "it is the preference store (" + store + ")"},
      {dir + "/sub/../p.sqlite", "the preference store"},
      {dir + "/sub/up/p.sqlite", "the preference store"},
      {dir + "/hard.png", "the preference store"},
      {store + "-wal", "a journal file of the preference store"},
      {dir + "/to_wal.png", "a journal file of the preference store"},
      {asset, "in the game's asset folder"},
      {engine::assetPath("pictures/new.png"), "in the game's asset folder"},  // would be loaded
      {dir + "/asset_link.json", "in the game's asset folder"},
      {dir + "/other.png", ""},
      {dir + "/new.png", ""},
      {store + "-shm", ""},  // not in this list
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const std::string why = engine::outputRefusal(c.path, kept);
    if (c.refusal.empty())
      EXPECT_EQ(why, "");
    else
      EXPECT_NE(why.find(c.refusal), std::string::npos) << why;
  }
}

}  // namespace
