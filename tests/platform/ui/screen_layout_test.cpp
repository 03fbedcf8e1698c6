// Screen layouts read from data: rectangles, anchors, styles and looks, and what becomes of
// a layout with bad data in it (every case keeps the screen buildable).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_layout.h"
#include "platform/ui/text.h"
#include "tests/support/error_lines.h"

namespace {

using engine::Json;
using engine::LogCapture;
using engine::LogKind;
using engine::ScreenLayout;
using engine::ScreenRect;

// Parses small layouts written in the tests and checks both what the layout answers and what it
// logs. A layout is parsed once and then asked by element name for a rectangle, a look, keys or a
// focus order; place() and dress() apply the first two to an object. A LogCapture is set up before
// the parsing, so lines from the parse and from later questions are both counted. This name stands
// in for a path: parse() takes it only to open its log lines with.
constexpr const char* kFile = "test_layout.json";

// Compares exactly, without a tolerance: the coordinates used here are whole numbers that a float
// holds without rounding.
void expectRect(const ScreenRect& r, float x, float y, float w, float h) {
  EXPECT_EQ(r.x, x);
  EXPECT_EQ(r.y, y);
  EXPECT_EQ(r.width, w);
  EXPECT_EQ(r.height, h);
}

// The comparison gives 0 or 1, so the sum is the number of lines of that kind.
size_t linesOf(const LogCapture& logs, LogKind kind) {
  size_t n = 0;
  for (const engine::LogLine& line : logs.lines()) n += line.kind == kind;
  return n;
}

// A look's fields are optional, and unset differs from set to an empty value. "own" sets its
// sprite to "" and its fontSize to 0, and both must come back as values, not be taken as unset and
// filled in from the style.
TEST(ScreenLayoutTest, ElementsTakeTheirStyleThenTheirOwnLooks) {
  LogCapture logs;
  ScreenLayout layout = ScreenLayout::parse(Json::parse(R"({
    "styles": {"button": {"sprite": "button", "color": "#ff000080", "fontSize": 40},
               "quiet": {"textColor": "#00ff00"}},
    "elements": {
      "plain": {"rect": [810, 495, 300, 135]},
      "own":   {"rect": [0, 0, 10, 10], "style": "button", "sprite": "", "fontSize": 0},
      "other": {"rect": [0, 0, 10, 10], "style": "quiet"}
    }})"),
                                            kFile);
  ASSERT_TRUE(layout.usable());
  expectRect(layout.rect("plain"), 810, 495, 300, 135);

  // The builder's default style applies to an element that names none...
  engine::ScreenLook plain = layout.look("plain", "button");
  EXPECT_EQ(plain.sprite, "button");
  // The last two hex digits are alpha: 0x80 is 128, hence 128 / 255.
  EXPECT_EQ(plain.color, (engine::Color{1, 0, 0, 128.0f / 255.0f}));
  EXPECT_EQ(plain.fontSize, 40.0f);
  // Neither the element nor the "button" style gives a text colour, so the field stays unset
  // instead of taking some default colour.
  EXPECT_FALSE(plain.textColor);
  // ...its own fields win over its style ("" clears the picture)...
  engine::ScreenLook own = layout.look("own");
  EXPECT_EQ(own.sprite, "");
  EXPECT_EQ(own.fontSize, 0.0f);
  // "own" has no colour itself; this one comes from its style, so overriding some fields keeps the
  // others.
  EXPECT_TRUE(own.color);
  // ...and a style it names replaces the builder's default.
  engine::ScreenLook other = layout.look("other", "button");
  // Styles are not merged: "quiet" has no sprite, and the one from "button" must not show through.
  EXPECT_FALSE(other.sprite);
  EXPECT_EQ(other.textColor, (engine::Color{0, 1, 0, 1}));
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(logs.lines().empty()) << logs.texts().front();
}

TEST(ScreenLayoutTest, AnchorsCountFromACornerOfWhatTheElementIsPlacedIn) {
  const ScreenRect button{210, 630, 270, 180};
  // Its corner is off the screen's origin and its width differs from its height, so a lost offset
  // or swapped axes would change the results.
  struct Case {
    const char* anchor;
    ScreenRect onScreen;  // placed on the 1920 x 1080 screen
    ScreenRect onButton;  // placed in `button`
  };
  // The anchor moves the point that x and y count from; the size stays 48 x 48. For upper-right on
  // the screen, 1920 - 60 = 1860 and 1080 - 60 = 1020; in the button, 210 + 270 - 60 = 420 and 630
  // + 180 - 60 = 750. For center in the button, 210 + 135 - 60 = 285 and 630 + 90 - 60 = 660.
  const Case cases[] = {
      {"lower-left", {-60, -60, 48, 48}, {150, 570, 48, 48}},
      {"lower-right", {1860, -60, 48, 48}, {420, 570, 48, 48}},
      {"upper-left", {-60, 1020, 48, 48}, {150, 750, 48, 48}},
      {"upper-right", {1860, 1020, 48, 48}, {420, 750, 48, 48}},
      {"center", {900, 480, 48, 48}, {285, 660, 48, 48}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor);
    ScreenLayout layout = ScreenLayout::parse(
        Json{{"elements", {{"m", {{"rect", {-60, -60, 48, 48}}, {"anchor", c.anchor}}}}}}, kFile);
    const ScreenRect s = layout.rect("m");
    expectRect(s, c.onScreen.x, c.onScreen.y, c.onScreen.width, c.onScreen.height);
    // The same element is asked for again with a parent: the anchor is worked out per call, not
    // fixed by the first answer.
    const ScreenRect b = layout.rect("m", &button);
    expectRect(b, c.onButton.x, c.onButton.y, c.onButton.width, c.onButton.height);
  }
}

// Two grades of fault are told apart. A bad rectangle or anchor leaves no usable place, so it is
// an error and the rectangle becomes empty. A bad look, key or focus entry is a warning, and the
// rectangle is kept.
TEST(ScreenLayoutTest, BadFieldsAreNamedAndTakeTheirDefaults) {
  struct Case {
    const char* element;  // JSON of element "e"
    const char* line;     // what the one log line says
    LogKind kind;
    bool keepsRect;  // the rectangle [1, 2, 3, 4] survives
  };
  // The texts are only the part of the line that has to match, so some stop early. 1e308 is a
  // valid double but far beyond the range of a float, which is why it counts as a bad coordinate.
  // An anchor that is not known costs the element its rectangle, although the four numbers are
  // good.
  const Case cases[] = {
      {R"({})", "field \"elements.e.rect\" must be [x, y, width, height]", LogKind::Error, false},
      {R"({"rect": [1, 2, 3]})", "field \"elements.e.rect\" must be", LogKind::Error, false},
      {R"({"rect": [1, 2, -3, 4]})", "field \"elements.e.rect\" must be", LogKind::Error, false},
      {R"({"rect": [1, "2", 3, 4]})", "field \"elements.e.rect\" must be", LogKind::Error, false},
      {R"({"rect": [1e308, 2, 3, 4]})", "field \"elements.e.rect\" must be", LogKind::Error, false},
      {R"({"rect": {"x": 1}})", "field \"elements.e.rect\" must be", LogKind::Error, false},
      {R"([1, 2, 3, 4])", "field \"elements.e\" must be an object with a rect", LogKind::Error,
       false},
      {R"({"rect": [1, 2, 3, 4], "anchor": "top"})", "field \"elements.e.anchor\" must be",
       LogKind::Error, false},
      {R"({"rect": [1, 2, 3, 4], "color": "#12345"})",
       "field \"elements.e.color\" must be \"#rrggbb\"", LogKind::Warning, true},
      {R"({"rect": [1, 2, 3, 4], "textColor": "red"})", "field \"elements.e.textColor\" must be",
       LogKind::Warning, true},
      {R"({"rect": [1, 2, 3, 4], "color": [1, 0.5]})", "field \"elements.e.color\" must be",
       LogKind::Warning, true},
      {R"({"rect": [1, 2, 3, 4], "color": [1, 0.5, 2]})", "field \"elements.e.color\" must be",
       LogKind::Warning, true},
      {R"({"rect": [1, 2, 3, 4], "fontSize": -1})",
       "field \"elements.e.fontSize\" must be a number from 0", LogKind::Warning, true},
      {R"({"rect": [1, 2, 3, 4], "sprite": 7})",
       "field \"elements.e.sprite\" must be the name of a picture", LogKind::Warning, true},
      {R"({"rect": [1, 2, 3, 4], "style": "nope"})",
       "field \"elements.e.style\" must name one of the file's styles", LogKind::Warning, true},
      {R"({"rect": [1, 2, 3, 4], "colour": "#ffffff"})",
       "field \"elements.e.colour\" is not a field of an element", LogKind::Warning, true},
      {R"({"rect": [1, 2, 3, 4], "keys": {"confirm": ["OK", 3]}})",
       "field \"elements.e.keys.confirm\" must name a button or a list of buttons",
       LogKind::Warning, true},
      {R"({"rect": [1, 2, 3, 4], "keys": {"confirm": []}})",
       "field \"elements.e.keys.confirm\" must name a button", LogKind::Warning, true},
      {R"({"rect": [1, 2, 3, 4], "focus": "quitNo"})",
       "field \"elements.e.focus\" must be a list of button names", LogKind::Warning, true},
      {R"({"rect": [1, 2, 3, 4], "focus": ["quitNo", ""]})",
       "field \"elements.e.focus\" must hold only button names", LogKind::Warning, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    // Only the error cases are announced beforehand; the warnings are checked through the capture
    // alone.
    if (c.kind == LogKind::Error) testing_support::expectErrorLine(c.line);
    LogCapture logs;
    ScreenLayout layout = ScreenLayout::parse(
        Json::parse(
            std::string(R"({"styles": {"button": {"sprite": "button"}}, "elements": {"e": )") +
            c.element + "}}"),
        kFile);
    // Both questions are asked before the lines are counted, so a fault reported while parsing or
    // while answering is seen, and one reported at both points would make the count 2.
    const ScreenRect r = layout.rect("e");
    const engine::ScreenLook look = layout.look("e", "button");
    // ASSERT and not EXPECT, because the checks below read lines()[0], which needs at least one
    // line.
    ASSERT_EQ(logs.lines().size(), 1u) << ::testing::PrintToString(logs.texts());
    EXPECT_EQ(logs.lines()[0].kind, c.kind);
    EXPECT_NE(logs.lines()[0].text.find(std::string(kFile) + ": "), std::string::npos)
        << logs.lines()[0].text;
    EXPECT_NE(logs.lines()[0].text.find(c.line), std::string::npos) << logs.lines()[0].text;
    if (c.keepsRect)
      expectRect(r, 1, 2, 3, 4);
    else
      expectRect(r, 0, 0, 0, 0);
    // The default style "button" sets only a sprite, so a value in one of these three fields could
    // come only from the element's bad entry.
    EXPECT_FALSE(look.color);
    EXPECT_FALSE(look.textColor);
    EXPECT_FALSE(look.fontSize);
  }
}

TEST(ScreenLayoutTest, KeysNameOneButtonOrAListAndFocusIsAnOrderOfButtons) {
  LogCapture logs;
  ScreenLayout layout = ScreenLayout::parse(Json::parse(R"({"elements": {
      "panel": {"rect": [0, 0, 10, 10], "keys": {"confirm": ["Drive", "Buy"], "next": "right"},
                "focus": ["Yes", "", "No"]},
      "plain": {"rect": [0, 0, 10, 10]}}})"),
                                            kFile);
  // The answer is a pointer, null when the element has no such field, so it is tested before it is
  // read.
  const auto* keys = layout.keys("panel");
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(keys->at("confirm"), (std::vector<std::string>{"Drive", "Buy"}));
  // A single name in the data becomes a list of one, so callers handle one form only.
  EXPECT_EQ(keys->at("next"), (std::vector<std::string>{"right"}));
  const auto* focus = layout.focus("panel");
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(*focus, (std::vector<std::string>{"Yes", "No"}))
      << "the bad entry is left out, the rest kept in order";
  EXPECT_EQ(layout.keys("plain"), nullptr);
  EXPECT_EQ(layout.focus("plain"), nullptr);
  // An element that is not in the file also gives null, and does so without a log line: the single
  // line counted below is the one for the empty focus entry.
  EXPECT_EQ(layout.focus("missing"), nullptr);
  ASSERT_EQ(logs.lines().size(), 1u) << ::testing::PrintToString(logs.texts());
}

TEST(ScreenLayoutTest, MissingElementsAndUnusableFilesLeaveEmptyRectangles) {
  // These are the three error lines that the blocks below cause, one per block. Each block has its
  // own LogCapture, so its counts start from zero.
  for (const char* error : {"test_layout.json: field \"elements.absent\" is missing",
                            "test_layout.json: field \"elements\" must be an object",
                            "layout.json: cannot be read (it does not exist)"})
    testing_support::expectErrorLine(error);
  {
    LogCapture logs;
    ScreenLayout layout = ScreenLayout::parse(
        Json{
            {"elements", {{"used", {{"rect", {1, 2, 3, 4}}}}, {"typo", {{"rect", {1, 2, 3, 4}}}}}}},
        kFile);
    expectRect(layout.rect("used"), 1, 2, 3, 4);
    expectRect(layout.rect("absent"), 0, 0, 0, 0);
    // Asked for a second time on purpose: the answer is the same empty rectangle, but the count
    // below must stay at 1.
    expectRect(layout.rect("absent"), 0, 0, 0, 0);
    EXPECT_EQ(logs.count("test_layout.json: field \"elements.absent\" is missing"), 1u)
        << "named once, however often asked";
    EXPECT_EQ(linesOf(logs, LogKind::Error), 1u);
    // Has to come after the rect() calls: an element counts as unused when nothing has asked for
    // it by then, so "used" is passed over and "typo" is named.
    layout.reportUnused();
    EXPECT_EQ(logs.count("field \"elements.typo\" is not an element of this screen"), 1u);
    EXPECT_FALSE(logs.contains("elements.used\" is not"));
  }
  // A root that is no object, "elements" of the wrong type and no "elements" at all end in the
  // same message and the same unusable layout.
  for (const char* text : {R"([])", R"({"elements": []})", R"({"styles": {}})"}) {
    SCOPED_TRACE(text);
    LogCapture logs;
    ScreenLayout layout = ScreenLayout::parse(Json::parse(text), kFile);
    EXPECT_FALSE(layout.usable());
    // The layout still answers when it is not usable, so a screen can be built without checking
    // usable() before each question.
    for (const char* name : {"a", "b", "c"}) expectRect(layout.rect(name), 0, 0, 0, 0);
    EXPECT_EQ(logs.lines().size(), 1u) << "one line for the file, none per element";
    EXPECT_TRUE(logs.contains("test_layout.json: field \"elements\" must be an object"));
  }
  {
    LogCapture logs;
    // Goes through load() and not parse(), so the line is opened by the file's own name and not by
    // kFile.
    ScreenLayout layout = ScreenLayout::load("no/such/layout.json");
    EXPECT_FALSE(layout.usable());
    expectRect(layout.rect("a"), 0, 0, 0, 0);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].text.find("layout.json: cannot be read (it does not exist); the "
                                        "screen is laid out without rectangles"),
              std::string::npos)
        << logs.lines()[0].text;
  }
}

// The order matters: place() gives the object its rectangle, the Image and Text are added, and
// dress() then writes the looks into those components. A component added after dress() would not
// have been there to take its look.
TEST(ScreenLayoutTest, PlacingAndDressingGiveObjectsTheirRectangleAndLooks) {
  LogCapture logs;
  engine::Engine e;
  ScreenLayout layout = ScreenLayout::parse(Json::parse(R"({
    "styles": {"button": {"sprite": "button", "textColor": "#000000", "fontSize": 32}},
    "elements": {
      "play":  {"rect": [810, 495, 300, 135], "color": "#336699"},
      "bar":   {"rect": [660, 60, 600, 50], "color": [0.95, 0.25, 0.15]},
      "title": {"rect": [0, 900, 1920, 90], "fontSize": 64, "sprite": "banner"},
      "hud":   {"rect": [0, 0, 1920, 1080], "style": "button", "sprite": ""},
      "plain": {"rect": [0, 0, 1920, 1080], "sprite": "", "color": "#000000"}
    }})"),
                                            kFile);
  engine::Object& play = e.createObject("play");
  const engine::RectTransform& rect = layout.place(play, "play");
  EXPECT_EQ(rect.x, 810.0f);
  EXPECT_EQ(rect.width, 300.0f);
  auto& image = play.add<engine::Image>();
  auto& caption = play.add<engine::Text>("Play");
  // Two sources meet here: the colour is the element's own, while the sprite, text colour and font
  // size come from the default style "button".
  layout.dress(play, "play", "button");
  EXPECT_EQ(image.sprite, "button");
  EXPECT_EQ(image.color, (engine::Color{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}));
  EXPECT_EQ(caption.color, (engine::Color{0, 0, 0, 1}));
  EXPECT_EQ(caption.fontSize, 32.0f);
  EXPECT_EQ(caption.text, "Play") << "captions are the builder's";
  // Checked at this point because the title further down logs a line on purpose.
  EXPECT_TRUE(logs.lines().empty());
  // Colours as numbers are exact where a hex colour cannot be (0.95 is no multiple of 1/255).
  engine::Object& bar = e.createObject("bar");
  layout.place(bar, "bar");
  auto& barImage = bar.add<engine::Image>();
  layout.dress(bar, "bar");
  // 0.95 * 255 = 242.25, so the nearest hex value would be slightly off and this exact comparison
  // would fail.
  EXPECT_EQ(barImage.color, (engine::Color{0.95f, 0.25f, 0.15f, 1}));

  // A picture for an object with no image is named, not dropped in silence.
  engine::Object& title = e.createObject("title");
  layout.place(title, "title");
  auto& titleText = title.add<engine::Text>("Skyhaul");
  layout.dress(title, "title");
  // The sprite has nowhere to go, but the rest of the look is still applied to the text.
  EXPECT_EQ(titleText.fontSize, 64.0f);
  EXPECT_EQ(
      logs.count(
          "field \"elements.title\" is an element with no picture to take a sprite or colour"),
      1u);

  // No picture and no colour: the image is switched off, so nothing covers what lies behind;
  // a colour without a picture keeps its image on for the colour.
  engine::Object& hud = e.createObject("hud");
  layout.place(hud, "hud");
  auto& hudImage = hud.add<engine::Image>();
  layout.dress(hud, "hud");
  // The "button" style sets a text colour, which is not a colour for the image, so there is
  // nothing left for the image to show.
  EXPECT_FALSE(hudImage.enabled()) << "the style's sprite is overridden by the element's \"\"";
  engine::Object& plain = e.createObject("plain");
  layout.place(plain, "plain");
  auto& plainImage = plain.add<engine::Image>();
  layout.dress(plain, "plain");
  EXPECT_TRUE(plainImage.enabled());
  EXPECT_EQ(plainImage.sprite, "");
}

// The style named "widgets" is kept apart from the styles of elements: it fills one WidgetLooks
// for the whole layout, starting from the defaults and replacing only the fields that are given.
TEST(ScreenLayoutTest, TheWidgetsStyleGivesTheControlsLooks) {
  LogCapture logs;
  ScreenLayout layout = ScreenLayout::parse(Json::parse(R"({
    "styles": {"widgets": {"track": "#102030", "knob": [0.5, 0.5, 0.5, 0.5], "pressedShade": 0.25,
                           "maxCaptionSize": 80, "captionInset": [0.1, 0.2],
                           "knobSprite": "dot", "trackSprite": ""}},
    "elements": {"e": {"rect": [1, 2, 3, 4], "style": "widgets"}}})"),
                                            kFile);
  const engine::WidgetLooks& w = layout.widgetLooks();
  const engine::WidgetLooks defaults;
  // 0x10 is 16 and 0x30 is 48. The small tolerance allows for float rounding in the division.
  EXPECT_NEAR(w.track.r, 16 / 255.0f, 1e-6f);
  EXPECT_NEAR(w.track.b, 48 / 255.0f, 1e-6f);
  // A hex colour of six digits has no alpha, so it is opaque; the knob's fourth number gives its
  // alpha directly.
  EXPECT_EQ(w.track.a, 1.0f);
  EXPECT_EQ(w.knob.a, 0.5f);
  EXPECT_EQ(w.pressedShade, 0.25f);
  EXPECT_EQ(w.maxCaptionSize, 80.0f);
  EXPECT_EQ(w.captionInset.x, 0.1f);
  EXPECT_EQ(w.captionInset.y, 0.2f);
  EXPECT_EQ(w.knobSprite, "dot");
  EXPECT_EQ(w.trackSprite, "") << "plain";
  EXPECT_EQ(w.disabledShade, defaults.disabledShade) << "left out: the default";
  EXPECT_EQ(w.ringSprite, defaults.ringSprite);
  // "widgets" is no element's style.
  layout.look("e");
  // The only line is about the element's style, which also shows that none of the fields given
  // above was refused.
  ASSERT_EQ(logs.lines().size(), 1u) << ::testing::PrintToString(logs.texts());
  EXPECT_NE(
      logs.lines()[0].text.find("field \"elements.e.style\" must name one of the file's styles"),
      std::string::npos);
}

// Unlike a bad rectangle, a bad look here is only a warning, since the default can take its place.
TEST(ScreenLayoutTest, ABadLookOfTheControlsIsNamedAndKeepsItsDefault) {
  struct Case {
    const char* widgets;  // JSON of style "widgets"
    const char* line;
  };
  // The faults are of different sorts: a value out of range (1.5, or 0.7 as an inset), a wrong
  // type, a wrong shape, a name that is not known, and a style that is no object at all.
  const Case cases[] = {
      {R"({"pressedShade": 1.5})",
       "field \"styles.widgets.pressedShade\" must be a number from 0 to 1"},
      {R"({"disabledAlpha": "half"})", "field \"styles.widgets.disabledAlpha\" must be a number"},
      {R"({"track": "navy"})", "field \"styles.widgets.track\" must be \"#rrggbb\""},
      {R"({"captionInset": [0.7, 0.1]})", "field \"styles.widgets.captionInset\" must be [x, y]"},
      {R"({"captionInset": 0.1})", "field \"styles.widgets.captionInset\" must be [x, y]"},
      {R"({"knobSprite": 4})", "field \"styles.widgets.knobSprite\" must be the name of a picture"},
      {R"({"glow": 1})", "field \"styles.widgets.glow\" is not a look of the controls"},
      {R"([1])", "field \"styles.widgets\" must be an object of the controls' looks"},
  };
  const engine::WidgetLooks defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.widgets);
    LogCapture logs;
    ScreenLayout layout =
        ScreenLayout::parse(Json::parse(std::string(R"({"styles": {"widgets": )") + c.widgets +
                                        R"(}, "elements": {}})"),
                            kFile);
    ASSERT_EQ(logs.lines().size(), 1u) << ::testing::PrintToString(logs.texts());
    EXPECT_EQ(logs.lines()[0].kind, LogKind::Warning);
    EXPECT_NE(logs.lines()[0].text.find(std::string(kFile) + ": " + c.line), std::string::npos)
        << logs.lines()[0].text;
    const engine::WidgetLooks& w = layout.widgetLooks();
    // The same fields are compared in every case, so a fault in one of them must not disturb the
    // others either.
    EXPECT_EQ(w.pressedShade, defaults.pressedShade);
    EXPECT_EQ(w.disabledAlpha, defaults.disabledAlpha);
    EXPECT_EQ(w.track.r, defaults.track.r);
    EXPECT_EQ(w.captionInset.x, defaults.captionInset.x);
    EXPECT_EQ(w.knobSprite, defaults.knobSprite);
  }
}

}  // namespace
