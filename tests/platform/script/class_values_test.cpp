// The table of class-wide values that scripts check by "Class.field".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/script/class_values.h"

namespace {

using engine::script::ClassValue;
using engine::script::ClassValues;
using engine::script::describeClassValue;

// Tests a table that scripts read by name, filled either by watching a variable or by adding a
// getter. The variables change after they are listed, so reading 2 and true shows that values are
// fetched at the time of the read. The names come back sorted, not in the order they were listed.
TEST(ClassValues, WatchedVariablesAreReadAsTheyAreNow) {
  static bool flag = false;
  static int index = 1;
  static float seconds = 2.5f;
  ClassValues values;
  values.watch("Menu.flag", flag);
  values.watch("Menu.index", index);
  values.watch("Level.seconds", seconds);
  index = 2;
  flag = true;
  EXPECT_EQ(values.read("Menu.index"), ClassValue{2});
  EXPECT_EQ(values.read("Menu.flag"), ClassValue{true});
  EXPECT_EQ(values.read("Level.seconds"), ClassValue{2.5f});
  EXPECT_EQ(values.names(), (std::vector<std::string>{"Level.seconds", "Menu.flag", "Menu.index"}));
}

// An empty getter is accepted when listed and reads as no value, just like a name that was never
// listed.
TEST(ClassValues, UnlistedNamesAndEmptyGettersReadNothing) {
  ClassValues values;
  values.add("Menu.none", nullptr);
  EXPECT_FALSE(values.read("Menu.none"));
  EXPECT_FALSE(values.read("Menu.missing"));
  EXPECT_FALSE(values.read(""));
}

// The later getter replaces the first, and the name is still listed once.
TEST(ClassValues, ANameListedAgainTakesTheNewGetter) {
  ClassValues values;
  values.add("Menu.index", [] { return ClassValue{1}; });
  values.add("Menu.index", [] { return ClassValue{7}; });
  EXPECT_EQ(values.read("Menu.index"), ClassValue{7});
  EXPECT_EQ(values.names().size(), 1u);
}

TEST(ClassValues, ValuesAreDescribedAsScriptsWriteThem) {
  EXPECT_EQ(describeClassValue(ClassValue{true}), "true");
  EXPECT_EQ(describeClassValue(ClassValue{false}), "false");
  EXPECT_EQ(describeClassValue(ClassValue{-3}), "-3");
  EXPECT_EQ(describeClassValue(ClassValue{0.25f}), "0.25");
}

}  // namespace
