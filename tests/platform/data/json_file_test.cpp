// Data files: syntax errors name the file, line and column; the file is read only when it is
// a regular file of bounded size.

#include "platform/data/json_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_process.h"

namespace {

// Feeds texts to engine::parseJsonText and paths to engine::readFileText, then checks the result
// and the wording of the error. The parser tests use the made-up name "f.json", so no disk is
// involved, and a refused text gives an empty value with an error that starts with that name and
// usually a position. The reader test builds real paths and expects a problem kind with a reason
// in words.
TEST(JsonFileTest, SyntaxErrorsNameLineAndColumn) {
  struct Case {
    std::string text;
    std::string start;  // the error begins with this
  };
  const std::vector<Case> cases = {
      {"{\n  \"a\": 1,\n  }\n",
       "f.json:3:3: not valid JSON: syntax error while parsing object key"},
      {"// comment\n{\"a\": tru}", "f.json:2:10: not valid JSON: syntax error while parsing value"},
      {"", "f.json:1:1: not valid JSON"},
      {"{\"a\": [1, 2,\n\n\n   ]", "f.json:4:4: not valid JSON"},
      {"{\"a\": 1e400}", "f.json: not valid JSON: number overflow"},
  };
  for (const Case& c : cases) {
    engine::JsonLoad load = engine::parseJsonText(c.text, "f.json");
    EXPECT_FALSE(load.value) << c.text;
    // rfind from position 0 can only match at the start, so this is a "starts with" check; the
    // parser's wording after that is left free.
    EXPECT_EQ(load.error.rfind(c.start, 0), 0u) << c.text << " -> " << load.error;
  }
  EXPECT_TRUE(engine::parseJsonText("/* a */ {\"a\": 1} // b", "f.json").value);
}

TEST(JsonFileTest, NestingDeeperThanTheLimitIsRefusedWithItsPosition) {
  auto nested = [](int depth, const std::string& inner = "") {
    return std::string(static_cast<size_t>(depth), '[') + inner +
           std::string(static_cast<size_t>(depth), ']');
  };
  // On a single line of opening brackets the column equals the depth, so the first bracket over
  // the limit stands at kMaxJsonDepth + 1.
  const std::string deep = std::string(":1:") + std::to_string(engine::kMaxJsonDepth + 1) +
                           ": not valid data: lists and objects nested deeper than 256 levels";
  struct Case {
    std::string what, text;
    std::string error;  // empty: it parses
  };
  // The position is that of the bracket that goes too deep: after 300 spaces the 257th brace
  // stands in column 300 + 257 = 557. Brackets inside a text or a comment add no depth, and the
  // escaped quote checks that \" does not end the text early.
  const std::vector<Case> cases = {
      {"at the limit", nested(engine::kMaxJsonDepth), ""},
      {"one deeper", nested(engine::kMaxJsonDepth + 1), "f.json" + deep},
      {"a million deep (the parse would not recurse, a copy would)", nested(1'000'000),
       "f.json" + deep},
      {"objects count as lists do", std::string(300, ' ') + std::string(300, '{'), "f.json:1:557:"},
      {"brackets in a text", "[\"" + std::string(300, '[') + "\\\"[\"]", ""},
      {"brackets in comments", "// [[[[\n/* " + std::string(300, '{') + " */ [1]", ""},
      {"unclosed brackets beyond the limit, on a later line", "\n\n" + std::string(300, '['),
       "f.json:3:257:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::JsonLoad load = engine::parseJsonText(c.text, "f.json");
    if (c.error.empty()) {
      EXPECT_TRUE(load.value) << load.error;
    } else {
      EXPECT_FALSE(load.value);
      EXPECT_EQ(load.error.rfind(c.error, 0), 0u) << load.error;
    }
  }
}

TEST(JsonFileTest, TheErrorNeverQuotesTheFile) {
  // A secret in a broken string must not reach the log through the parser's excerpt.
  const std::string secret = "s3cr3t-value";
  // The raw line break is not allowed inside a JSON text. The value's opening quote is in column 9
  // and the 12 characters of the secret fill 10 to 21, so the break is reported at 22.
  engine::JsonLoad load = engine::parseJsonText("{\"key\": \"" + secret + "\n\"}", "f.json");
  ASSERT_FALSE(load.value);
  EXPECT_EQ(load.error.find(secret), std::string::npos) << load.error;
  EXPECT_EQ(load.error.rfind("f.json:1:22: not valid JSON: ", 0), 0u) << load.error;
}

TEST(JsonFileTest, FilesThatAreNotDataAreNamedForWhatTheyAre) {
  testing_support::TempFolder folder;
  const std::string big = folder.write("big.json", std::string(100, ' '));
  // A pipe with no writer: opening it for reading would wait for ever.
  const std::string pipe = folder.path() + "/pipe.json";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  struct Case {
    std::string path;
    engine::FileProblem problem;
    std::string why;
  };
  // A missing parent folder counts as a missing file. The /proc entry presents itself as a regular
  // file of size 0, so the file type alone would not tell it from data.
  const std::vector<Case> cases = {
      {folder.path() + "/none.json", engine::FileProblem::Missing, "it does not exist"},
      {folder.path() + "/none/x.json", engine::FileProblem::Missing, "it does not exist"},
      {folder.path(), engine::FileProblem::NotAFile, "it is a folder, not a file"},
      {"/dev/zero", engine::FileProblem::NotAFile, "it is a device, not a file"},
      {pipe, engine::FileProblem::NotAFile, "it is a pipe, not a file"},
      {"/proc/self/cmdline", engine::FileProblem::NotAFile, "live system file"},
  };
  for (const Case& c : cases) {
    engine::FileText file = engine::readFileText(c.path);
    EXPECT_EQ(file.problem, c.problem) << c.path;
    EXPECT_NE(file.why.find(c.why), std::string::npos) << c.path << ": " << file.why;
  }
  // The limit is inclusive: 100 bytes are refused at 99 and read whole at 100.
  EXPECT_EQ(engine::readFileText(big, 99).problem, engine::FileProblem::TooLarge);
  EXPECT_EQ(engine::readFileText(big, 100).text.size(), 100u);
}

}  // namespace
