// Values quoted in error lines are cut to a readable length, never inside a character.

#include "platform/data/quoted_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Passes values around the 80-character limit to engine::quotedValue and compares the whole
// result, quotes included.
TEST(QuotedValueTest, LongValuesAreCutAtTheLimitWithAnEllipsis) {
  const std::string e = "\xC3\xA9";  // "é": two bytes, one character
  struct Case {
    std::string what, value, quoted;
  };
  // The limit counts characters, not bytes, and the ellipsis comes on top of it. With 79 letters
  // and two "é" there are 81 characters in 83 bytes, so the first "é" stays whole and the second
  // is cut; eighty "é" are 160 bytes and stay uncut.
  const std::vector<Case> cases = {
      {"short", "tartan", "\"tartan\""},
      {"empty", "", "\"\""},
      {"at the limit", std::string(80, 'a'), "\"" + std::string(80, 'a') + "\""},
      {"one over", std::string(81, 'a'), "\"" + std::string(80, 'a') + "\u2026\""},
      {"100 KB", std::string(100'000, 'a'), "\"" + std::string(80, 'a') + "\u2026\""},
      {"two-byte characters counted as one", std::string(79, 'a') + e + e,
       "\"" + std::string(79, 'a') + e + "\u2026\""},
      {"eighty two-byte characters",
       [&] {
         std::string s;
         for (int i = 0; i < 80; ++i) s += e;
         return s;
       }(),
       [&] {
         std::string s = "\"";
         for (int i = 0; i < 80; ++i) s += e;
         return s + "\"";
       }()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(engine::quotedValue(c.value), c.quoted);
  }
}

}  // namespace
