// Fitting a line of text to its box: the asked size when it fits, else the largest that
// does, never below the smallest readable size.

#include "platform/ui/text_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::fitTextSize;
using engine::TextExtent;

/// A font whose letters are 0.6 of the size wide and whose line is 1.2 of it high.
engine::TextMeasure evenFont(size_t letters) {
  return [letters](float size) {
    return TextExtent{0.6f * size * static_cast<float>(letters), 1.2f * size};
  };
}

bool fits(const engine::TextMeasure& measure, float size, float w, float h) {
  const TextExtent e = measure(size);
  return e.width <= w && e.height <= h;
}

TEST(TextFit, AskedSizeWhenItFitsElseTheLargestThatFits) {
  struct Case {
    const char* what;
    size_t letters;
    float asked, boxW, boxH;
    float lowest, highest;  // the fitted size lies in this range
  };
  // "Buttons" on a 270 x 180 settings button at the asked 75: 7 letters x 45 = 315 wide.
  for (Case c : {Case{"fits", 5, 40, 300, 60, 40, 40}, Case{"too wide", 7, 75, 270, 180, 60, 64.3f},
                 Case{"too tall", 2, 100, 1000, 60, 45, 50},
                 Case{"both, the width rules", 10, 100, 300, 60, 45, 50},
                 Case{"exactly fits", 5, 40, 120, 48, 40, 40}}) {
    const auto measure = evenFont(c.letters);
    const float size = fitTextSize(c.asked, c.boxW, c.boxH, 4, measure);
    EXPECT_GE(size, c.lowest) << c.what;
    EXPECT_LE(size, c.highest) << c.what;
    EXPECT_TRUE(fits(measure, size, c.boxW, c.boxH)) << c.what << ": " << size;
  }
}

TEST(TextFit, TakesTheSmallestSizeWhenNothingFitsOrTheBoxIsEmpty) {
  const auto measure = evenFont(40);
  EXPECT_FLOAT_EQ(fitTextSize(50, 30, 10, 12, measure), 12.0f)
      << "too long for the box at any readable size";
  EXPECT_FLOAT_EQ(fitTextSize(50, 0, 60, 12, measure), 12.0f);
  EXPECT_FLOAT_EQ(fitTextSize(50, 300, -1, 12, measure), 12.0f);
  EXPECT_FLOAT_EQ(fitTextSize(8, 3000, 3000, 12, measure), 12.0f) << "asked below the smallest";
  EXPECT_FLOAT_EQ(fitTextSize(std::nanf(""), 3000, 3000, 12, measure), 12.0f);
  EXPECT_FLOAT_EQ(fitTextSize(50, 3000, 3000, 12, nullptr), 12.0f) << "nothing to measure with";
}

// A real font is not exactly proportional: hinting widens some sizes. The size returned
// still fits as measured.
TEST(TextFit, StepsBelowAnEstimateThatStillDoesNotFit) {
  const engine::TextMeasure lumpy = [](float size) {
    const float w =
        0.6f * std::floor(size) * 7 + (static_cast<int>(std::floor(size)) % 3 == 0 ? 9.0f : 0.0f);
    return TextExtent{w, 1.2f * size};
  };
  for (float boxW : {100.0f, 173.0f, 251.0f, 400.0f}) {
    const float size = fitTextSize(80, boxW, 200, 4, lumpy);
    EXPECT_TRUE(fits(lumpy, size, boxW, 200)) << boxW << ": " << size;
    EXPECT_GE(size, 0.85f * (boxW - 9) / (0.6f * 7)) << "not much smaller than needed: " << boxW;
  }
}

TEST(TextFit, AMeasureThatIsNotANumberNeverCountsAsFitting) {
  int calls = 0;
  const engine::TextMeasure broken = [&calls](float) {
    ++calls;
    return TextExtent{std::numeric_limits<float>::quiet_NaN(), 10};
  };
  EXPECT_FLOAT_EQ(fitTextSize(60, 300, 300, 10, broken), 10.0f);
  EXPECT_LE(calls, 40) << "a bounded number of measurements";
}

}  // namespace
