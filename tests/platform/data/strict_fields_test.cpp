// The strict field reader: the first failure is kept with its path, later ones are ignored,
// and a failed read leaves its target as it was.

#include "platform/data/strict_fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Json;
using engine::StrictFields;

// Runs StrictFields over small JSON documents and checks what it returns, what it writes to its
// targets and which failure line it ends with. A table drives each kind of read on a field "v";
// the later tests cover readers made from one another with nested() and on(). Those readers share
// one failure slot, so the order of reads decides which bad field is named until takeFailure()
// empties the slot.
Json parsed(const char* text) { return Json::parse(text); }

/// One reader call on field "v" of `json`; returns whether it set its target, and checks
/// the target: the file's value when set, what it held before otherwise.
using Read = std::function<bool(StrictFields&, const Json&)>;

// One row of the table: `call` only labels the messages, while `read` does the reading and checks
// its target.
struct ReaderCase {
  const char* call;
  Read read;
  const char* value;  // the JSON of field "v"; nullptr: the field is missing
  bool accepted;
  const char* what;  // the failure's words when not accepted
};

// Both values must have the same type T, which is why callers spell out -7.0, uint64_t{7} and
// std::string("before"). When `set` is true the document must hold "v", since at() throws
// otherwise.
template <class T>
void expectTarget(bool set, const T& target, const T& before, const Json& json) {
  if (set)
    EXPECT_EQ(target, json.at("v").get<T>());
  else
    EXPECT_EQ(target, before) << "a failed read leaves its target";
}

std::vector<ReaderCase> readerCases() {
  auto number = [](StrictFields& r, const Json& j) {
    // The starting value lies outside the range -1 to 2, so it cannot be mistaken for an accepted
    // one.
    double d = -7;
    const bool set = r.number("v", d, -1, 2);
    expectTarget(set, d, -7.0, j);
    return set;
  };
  auto integer = [](StrictFields& r, const Json& j) {
    int i = -7;
    const bool set = r.integer("v", i, std::numeric_limits<int>::min(), 5);
    expectTarget(set, i, -7, j);
    return set;
  };
  auto whole = [](StrictFields& r, const Json& j) {
    uint64_t u = 7;
    const bool set = r.whole("v", u);
    expectTarget(set, u, uint64_t{7}, j);
    return set;
  };
  auto flag = [](StrictFields& r, const Json& j) {
    // Starts as true because the accepted row holds false; a reader that reported success without
    // writing would be noticed.
    bool b = true;
    const bool set = r.flag("v", b);
    expectTarget(set, b, true, j);
    return set;
  };
  auto text = [](StrictFields& r, const Json& j) {
    std::string s = "before";
    const bool set = r.text("v", s);
    expectTarget(set, s, std::string("before"), j);
    return set;
  };
  auto name = [](StrictFields& r, const Json& j) {
    std::string s = "before";
    const bool set = r.name("v", s);
    expectTarget(set, s, std::string("before"), j);
    return set;
  };
  // A successful read gives a pointer to the value inside the document, not to a copy, so the
  // pointer is good only as long as the document lives.
  auto object = [](StrictFields& r, const Json& j) {
    const Json* o = r.object("v");
    if (o) {
      EXPECT_EQ(o, &j.at("v"));
    }
    return o != nullptr;
  };
  auto list = [](StrictFields& r, const Json& j) {
    // The 2 is the least number of entries. A value that is no list at all is refused with the
    // same words as a list that is too short.
    const Json* l = r.list("v", 2);
    if (l) {
      EXPECT_EQ(l, &j.at("v"));
    }
    return l != nullptr;
  };
  // The third argument replaces the standard "must be true or false". Its row uses null, which
  // counts as a present value of the wrong kind, not as a missing field.
  auto custom = [](StrictFields& r, const Json&) {
    bool b = false;
    return r.flag("v", b, "must say yes or no");
  };
  // Range ends are inclusive: for -1 to 2, both "2" and "-1" pass while 2.0001 fails. A failed
  // range check and a wrong kind share one wording, so the text "1" gets the same message as
  // 2.0001. Only a field that is absent "is missing".
  return {
      {"number", number, "2", true, ""},
      {"number", number, "-1", true, ""},
      {"number", number, "2.0001", false, "must be a number from -1 to 2"},
      {"number", number, "\"1\"", false, "must be a number from -1 to 2"},
      {"number", number, nullptr, false, "is missing"},
      {"integer", integer, "5", true, ""},
      {"integer", integer, "-2147483648", true, ""},
      {"integer", integer, "6", false, "must be a whole number from -2147483648 to 5"},
      {"integer", integer, "1.5", false, "must be a whole number from -2147483648 to 5"},
      // Past the signed 64-bit range: must not wrap round to -1 and pass.
      {"integer", integer, "18446744073709551615", false,
       "must be a whole number from -2147483648 to 5"},
      {"whole", whole, "18446744073709551615", true, ""},
      {"whole", whole, "-1", false, "must be a whole number of at least 0"},
      {"flag", flag, "false", true, ""},
      {"flag", flag, "0", false, "must be true or false"},
      {"flag", custom, "null", false, "must say yes or no"},
      {"text", text, "\"\"", true, ""},
      {"text", text, "3", false, "must be a text"},
      {"name", name, "\"x\"", true, ""},
      {"name", name, "\"\"", false, "must be a non-empty text"},
      {"object", object, "{}", true, ""},
      {"object", object, "[]", false, "must be an object"},
      {"list", list, "[1, 2]", true, ""},
      {"list", list, "[1]", false, "must list at least 2"},
      {"list", list, "{}", false, "must list at least 2"},
      {"list", list, nullptr, false, "is missing"},
  };
}

TEST(StrictFieldsTest, EachReaderAcceptsItsKindAndNamesWhatIsWrongOtherwise) {
  for (const ReaderCase& c : readerCases()) {
    const std::string at = std::string(c.call) + " of " + (c.value ? c.value : "(missing)");
    // Wraps the row's value as {"other": 1, "v": 2}. The "other" field stays in the missing case
    // too, so the reader faces an object that merely lacks "v".
    const Json json = c.value
                          ? parsed((std::string("{\"other\": 1, \"v\": ") + c.value + "}").c_str())
                          : parsed("{\"other\": 1}");
    // The third argument is the path the reader starts from, so a failure on "v" is named
    // "outer.v".
    StrictFields r(json, "f.json", "outer");
    EXPECT_EQ(c.read(r, json), c.accepted) << at;
    EXPECT_EQ(r.failed(), !c.accepted) << at;
    if (c.accepted) {
      EXPECT_EQ(r.line(), "") << at;
      // An accepted row has no failure, so the checks below, which dereference it, must be
      // skipped.
      continue;
    }
    ASSERT_TRUE(r.failure()) << at;
    EXPECT_EQ(r.failure()->field, "outer.v") << at;
    EXPECT_EQ(r.failure()->what, c.what) << at;
    EXPECT_EQ(r.line(), std::string("f.json: field \"outer.v\" ") + c.what) << at;
  }
}

// Reads good fields first, then a bad one deep inside, then more bad ones through both readers, to
// show that the outer and the nested reader report the same single failure.
TEST(StrictFieldsTest, TheFirstFailureWinsAcrossNestedReaders) {
  const Json json = parsed(R"({"a": "x", "inner": {"b": true, "list": [1, "two"]}, "c": 5})");
  StrictFields r(json, "f.json");
  double a = 0;
  bool b = false;
  std::string c;
  const Json* inner = r.object("inner");
  ASSERT_NE(inner, nullptr);
  // The nested reader adds "inner" to its paths but records into the same failure as `r`, which is
  // why r.failed() below answers for both.
  StrictFields in = r.nested(*inner, "inner");
  EXPECT_TRUE(in.flag("b", b));
  const Json* list = in.list("list");
  ASSERT_NE(list, nullptr);
  double item = 0;
  // numberOf is given the value itself, so the caller must supply its name; "list[0]" is joined to
  // the reader's path, not looked up. This read leaves 1 in `item`, which the last check expects
  // to find again.
  EXPECT_TRUE(in.numberOf((*list)[0], "list[0]", item, 0, 10));
  EXPECT_FALSE(r.failed());
  // The first bad field is deep inside; what comes after it, at any depth, is ignored.
  EXPECT_FALSE(in.numberOf((*list)[1], "list[1]", item, 0, 10));
  EXPECT_FALSE(r.number("a", a, 0, 1));
  EXPECT_FALSE(r.text("c", c));
  // fail() returns false even when its failure is dropped, so a caller can return it directly.
  EXPECT_FALSE(in.fail("b", "is wrong too"));
  EXPECT_TRUE(r.failed());
  EXPECT_TRUE(in.failed());
  EXPECT_EQ(r.line(), "f.json: field \"inner.list[1]\" must be a number from 0 to 10");
  EXPECT_EQ(in.line(), r.line());
  EXPECT_EQ(item, 1) << "the failed read left its target";
}

TEST(StrictFieldsTest, PathsAndObjectsNameTheFailure) {
  struct Case {
    const char* what;
    std::function<void(StrictFields&)> fail;
    std::string line;
  };
  const Json json = parsed(R"({"list": [{"x": 1}], "n": 3})");
  const std::string longName(100, 'q');
  // Path parts are joined with a dot, except that an index follows directly: "list" and "[3]" give
  // "list[3]". An empty field on the root leaves out the word "field". on() changes the value
  // being read but keeps the path, so "x" of the list entry is still named "outer.x". setObject()
  // adds the object's name in front, cut at 80 characters, and the failure keeps the name that was
  // set when it was recorded.
  const Case cases[] = {
      {"the root itself", [](StrictFields& r) { r.fail("", "must hold an object"); },
       "f.json: must hold an object"},
      {"an entry of a list",
       [&](StrictFields& r) { r.nested(json["list"][0], "list[0]").fail("x", "is odd"); },
       "f.json: field \"list[0].x\" is odd"},
      {"an index after a path",
       [&](StrictFields& r) { r.nested(json["list"], "list").fail("[3]", "is past the end"); },
       "f.json: field \"list[3]\" is past the end"},
      {"another value under the same path",
       [&](StrictFields& r) {
         StrictFields n = r.nested(json, "outer");
         std::string s;
         n.on(json["list"][0]).text("x", s);
       },
       "f.json: field \"outer.x\" must be a text"},
      {"a field of a non-object",
       [&](StrictFields& r) {
         bool b = false;
         r.on(json["n"]).flag("b", b);
       },
       "f.json: field \"b\" its parent must be an object"},
      {"in a named object",
       [](StrictFields& r) {
         r.setObject("Crane");
         r.fail("look.size", "must be 3 numbers above 0");
       },
       "f.json: object \"Crane\": field \"look.size\" must be 3 numbers above 0"},
      {"in an object with a huge name",
       [&](StrictFields& r) {
         r.setObject(longName);
         r.fail("tag", "is bad");
       },
       "f.json: object \"" + std::string(80, 'q') + "\u2026\": field \"tag\" is bad"},
      {"a later object does not rename the first failure",
       [](StrictFields& r) {
         r.setObject("First");
         r.fail("a", "is bad");
         r.setObject("Second");
         r.fail("b", "is bad");
       },
       "f.json: object \"First\": field \"a\" is bad"},
  };
  for (const Case& c : cases) {
    // A fresh reader for each case, since a failure left from the previous one would hide the
    // next.
    StrictFields r(json, "f.json");
    c.fail(r);
    EXPECT_EQ(r.line(), c.line) << c.what;
  }
}

TEST(StrictFieldsTest, OptionalFieldsAreReadOnlyWhenPresent) {
  const Json json = parsed(R"({"present": 2})");
  StrictFields r(json, "f.json");
  double present = 0, absent = 9;
  // Wrapping the literal in std::string makes this compare text; two const char* would be compared
  // by address. The absent key is never read, so its target keeps 9 and no "is missing" failure is
  // recorded.
  for (const char* key : {"present", "absent"})
    if (r.has(key)) r.number(key, key == std::string("present") ? present : absent, 0, 5);
  EXPECT_FALSE(r.failed()) << r.line();
  EXPECT_EQ(present, 2);
  EXPECT_EQ(absent, 9);
  // has() on a list answers false instead of failing. The temporary document lives until the end
  // of this expression, long enough for the call.
  EXPECT_FALSE(StrictFields(parsed("[1]"), "f.json").has("present"));
}

TEST(StrictFieldsTest, UnknownFieldsAreFoundInTheFilesKeyOrder) {
  struct Case {
    const char* json;
    std::optional<std::string> unknown;
  };
  // The known names are a, b and zeta, so in the second case "b" and "zeta" are passed over and
  // "extra" is returned.
  const Case cases[] = {
      {R"({"b": 1, "a": 2})", std::nullopt},
      {R"({"b": 1, "zeta": 2, "extra": 3})", "extra"},
      {R"({"A": 1})", "A"},  // names are compared exactly
      {"{}", std::nullopt},
      {"[1, 2]", std::nullopt},  // a list has no fields
  };
  for (const Case& c : cases)
    EXPECT_EQ(StrictFields(parsed(c.json), "f.json").unknownField({"a", "b", "zeta"}), c.unknown)
        << c.json;
}

}  // namespace

namespace {

// Shows how a caller can collect several bad fields from one file: take the failure after a read,
// which empties the shared slot, and read on.
TEST(StrictFieldsTest, ATakenFailureLetsTheNextBadFieldBeNamed) {
  const Json json = parsed(R"({"a": "x", "inner": {"b": 2, "c": 3}})");
  StrictFields r(json, "f.json");
  StrictFields inner = r.nested(json["inner"], "inner");
  std::vector<std::string> named;
  // Takes through `r` even when `inner` recorded the failure; with nothing recorded, takeFailure()
  // gives no value and the list stays as it is.
  auto take = [&] {
    if (std::optional<engine::FieldFailure> f = r.takeFailure()) named.push_back(f->field);
  };
  double d = 0;
  bool b = false;
  r.number("a", d, 0, 1);
  // "b" holds 2 and is just as wrong, but it is dropped for good, so the list at the end has "a"
  // and "inner.c" without "inner.b".
  inner.flag("b", b);  // ignored: "a" has not been taken yet
  take();
  EXPECT_FALSE(inner.failed()) << "taken from every reader of the file";
  inner.flag("c", b);
  take();
  take();  // nothing left to take
  EXPECT_EQ(named, (std::vector<std::string>{"a", "inner.c"}));
  EXPECT_EQ(r.line(), "");
}

}  // namespace
