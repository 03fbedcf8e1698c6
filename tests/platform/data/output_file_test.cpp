// Output files say when they could not be written: a full disk, an unwritable path, a path
// that is not a file name. Nothing is reported as written that was not.

#include "platform/data/output_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/game_process.h"

namespace {

std::string contentOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(OutputFileTest, AFailedWriteIsReportedWithItsReason) {
  testing_support::TempFolder folder;
  struct Case {
    std::string path;
    size_t bytes;     // written in lines of 100
    std::string why;  // in the error; empty: it is written whole
  };
  const std::vector<Case> cases = {
      {folder.path() + "/fine.txt", 200'000, ""},
      {"/dev/full", 10, "No space left on device"},       // lost only when flushed at the end
      {"/dev/full", 200'000, "No space left on device"},  // lost while writing
      {"/etc/passwd/x.txt", 10, "Not a directory"},       // under a file: never writable
      {folder.path() + "/none/x.txt", 10, "No such file or directory"},
      {folder.path(), 10, "Is a directory"},
      {"", 10, "not a file name"},
  };
  const std::string line = std::string(99, 'x') + "\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " " + std::to_string(c.bytes));
    std::string expected;
    std::string error;
    {
      engine::OutputFile out(c.path);
      for (size_t n = 0; n < c.bytes; n += line.size()) {
        out << line;
        expected += line;
      }
      EXPECT_EQ(out.finish(error), c.why.empty());
      std::string again;
      EXPECT_EQ(out.finish(again), c.why.empty()) << "a later call gives the same answer";
      EXPECT_EQ(again, error);
    }
    if (c.why.empty()) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(contentOf(c.path), expected);
    } else {
      EXPECT_NE(error.find(c.why), std::string::npos) << error;
      EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    }
  }
}

TEST(OutputFileTest, AWholeFileIsWrittenOrItsFailureReported) {
  testing_support::TempFolder folder;
  std::string error;
  const std::string path = folder.write("old.png", "an older, longer picture");
  EXPECT_TRUE(engine::writeOutputFile(path, "new", error)) << error;
  EXPECT_EQ(contentOf(path), "new") << "the old content is replaced, not kept past the new";
  EXPECT_FALSE(engine::writeOutputFile("/dev/full", "new", error));
  EXPECT_EQ(error, "cannot write /dev/full: No space left on device");
}

}  // namespace
