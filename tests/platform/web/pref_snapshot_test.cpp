// The snapshot text: every table comes back exactly, and any text the store could not have
// written is refused with a reason rather than read in part.

#include "platform/web/pref_snapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace engine::web {
namespace {

using namespace std::string_literals;

// Preference tables are written to text and read back, and the result holds either the table or a
// reason for refusing, with ok() telling which. The sample table built here gathers awkward
// values, such as an empty name, the smallest int, a denormal and a negative zero. It serves both
// the round trip and the test that cuts its text short. The other tests hand the reader texts
// written by hand, to be refused or accepted.
PrefTable sampleTable() {
  return {{"coins", PrefValue{750}},
          {"Volume", PrefValue{0.1f}},
          {"level0", PrefValue{"unlocked"s}},
          {"\xFF\xFE not UTF-8", PrefValue{"nul\0and \xC3\xA9"s}},
          {"", PrefValue{""s}},
          {"min", PrefValue{std::numeric_limits<int>::min()}},
          {"tiny", PrefValue{std::numeric_limits<float>::denorm_min()}},
          {"negzero", PrefValue{-0.0f}},
          {"inf", PrefValue{-std::numeric_limits<float>::infinity()}}};
}

TEST(PrefSnapshot, TableComesBackExactlyFromPrintableAscii) {
  // Some names and texts hold bytes that are not UTF-8, and one holds a zero byte; its s suffix
  // keeps the length, where a plain C string would end at "nul".
  const PrefTable table = sampleTable();
  const std::string text = writeSnapshot(table);
  // Where char is signed, a byte above 0x7F is negative and fails the lower bound. The cast makes
  // the message show 195 for 0xC3 instead of -61.
  for (const char c : text)
    ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "byte " << int(static_cast<unsigned char>(c));
  const SnapshotRead back = readSnapshot(text);
  // The reason is fetched only when the check fails; on a good read std::get would throw, as the
  // result then holds a table.
  ASSERT_TRUE(back.ok()) << std::get<std::string>(back.result);
  const auto& got = std::get<PrefTable>(back.result);
  EXPECT_EQ(got, table);
  // Negative zero equals zero, so the comparison above cannot see a lost sign.
  EXPECT_TRUE(std::signbit(std::get<float>(got.at("negzero"))));
}

// Kept out of the sample table because NaN is unequal to itself, which would make the comparison
// of whole tables fail.
TEST(PrefSnapshot, NanStaysAFloatNan) {
  const PrefTable table{{"nan", PrefValue{std::numeric_limits<float>::quiet_NaN()}}};
  const SnapshotRead back = readSnapshot(writeSnapshot(table));
  ASSERT_TRUE(back.ok());
  const PrefValue& v = std::get<PrefTable>(back.result).at("nan");
  ASSERT_TRUE(std::holds_alternative<float>(v));
  EXPECT_TRUE(std::isnan(std::get<float>(v)));
}

TEST(PrefSnapshot, EveryCutShortSnapshotIsRefused) {
  // A write cut off at any byte must never read as a smaller table.
  const std::string text = writeSnapshot(sampleTable());
  // Lengths run from 0 to one byte short of the whole. The writer must therefore end on a byte the
  // reader needs: with a trailing space, the longest cut would still read as complete.
  for (size_t n = 0; n < text.size(); ++n)
    EXPECT_FALSE(readSnapshot(text.substr(0, n)).ok()) << "cut at " << n << " of " << text.size();
}

TEST(PrefSnapshot, TextsTheStoreNeverWritesAreRefusedWithTheReason) {
  struct Case {
    std::string text;
    // A part of the expected message, so the wording around it may change.
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"", "not valid JSON"},
      {"coins=750", "not valid JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"values": {}})", "\"skyhaul-prefs\": 1"},
      {R"({"skyhaul-prefs": 2, "values": {}})", "\"skyhaul-prefs\": 1"},
      {R"({"skyhaul-prefs": 1})", "no \"values\""},
      {R"({"skyhaul-prefs": 1, "values": [], "x": 1})", "no \"values\""},
      {R"({"skyhaul-prefs": 1, "values": {}, "x": 1})", "more than"},
      {R"({"skyhaul-prefs": 1, "values": {"coins": 750}})", "\"coins\" is not one of"},
      {R"({"skyhaul-prefs": 1, "values": {"coins": {"int": 1, "text": "a"}}})", "is not one of"},
      {R"({"skyhaul-prefs": 1, "values": {"coins": {"int": 2147483648}}})", "32-bit int"},
      {R"({"skyhaul-prefs": 1, "values": {"coins": {"int": -2147483649}}})", "32-bit int"},
      {R"({"skyhaul-prefs": 1, "values": {"coins": {"int": 1.5}}})", "32-bit int"},
      {R"({"skyhaul-prefs": 1, "values": {"coins": {"int": "750"}}})", "32-bit int"},
      {R"({"skyhaul-prefs": 1, "values": {"Volume": {"float": 1e39}}})", "32-bit float"},
      {R"({"skyhaul-prefs": 1, "values": {"Volume": {"float": "NaN"}}})", "32-bit float"},
      {R"({"skyhaul-prefs": 1, "values": {"level0": {"text": 1}}})", "is not a text"},
      {R"({"skyhaul-prefs": 1, "values": {"level0": {"text": "\u0100"}}})", "character"},
      {R"({"skyhaul-prefs": 1, "values": {"\u20ac": {"int": 1}}})", "character"},
      {R"({"skyhaul-prefs": 1, "values": {"coins": {"bool": true}}})", "unknown type \"bool\""},
      {R"({"skyhaul-prefs": 1, "values": {"coins": {"int": [[[1]]]}}})", "deeper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SnapshotRead read = readSnapshot(c.text);
    // Stops the test if the text was accepted, since fetching the reason below would then throw.
    ASSERT_FALSE(read.ok());
    EXPECT_NE(std::get<std::string>(read.result).find(c.reason), std::string::npos)
        << std::get<std::string>(read.result);
  }
}

// The marker may come after the values, and a float may be written as the whole number 1.
TEST(PrefSnapshot, WhatABrowserToolMightWriteIsReadAsTheStoreWouldMeanIt) {
  // Someone editing the entry in the browser's tools: plain characters for bytes up to
  // U+00FF, a whole-number float, white space.
  const SnapshotRead read = readSnapshot(
      "{ \"values\": {\"caf\xC3\xA9\": {\"text\": \"\xC3\xBC\"}, \"Volume\": {\"float\": 1}},\n"
      "  \"skyhaul-prefs\": 1 }");
  ASSERT_TRUE(read.ok()) << std::get<std::string>(read.result);
  // The two UTF-8 bytes C3 A9 are the character U+00E9 and come back as the single byte E9; C3 BC
  // likewise becomes FC.
  const PrefTable expected{{"caf\xE9", PrefValue{"\xFC"s}}, {"Volume", PrefValue{1.0f}}};
  EXPECT_EQ(std::get<PrefTable>(read.result), expected);
}

}  // namespace
}  // namespace engine::web
