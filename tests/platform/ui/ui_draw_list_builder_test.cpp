// The UI draw list: quads in the order the objects were made, with the looks of their
// screen's WidgetStyle (or the defaults), canvas-group alpha, the carousel's clip, and texts
// as glyph quads inside their rectangles.

#include "platform/ui/ui_draw_list_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/carousel_scroll_view.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/widget_style.h"
#include "tests/platform/input/input_fixture.h"

namespace {

using engine::Color;
using engine::UiDrawList;
using engine::UiQuad;
using engine::UiTexture;

// Small object trees are put in a 1920 by 1080 game, one frame is run, and the quads and text runs
// the builder returns are compared with expected ones. The fixture makes pictures of one known
// colour, so an expected shade is a plain product of that colour and a look. Picture quads are
// filtered out and counted first, then checked by position in the list. The builder owns the list
// and fills it again on the next build, so references and quad pointers from one build have to be
// used before the next.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// The reference screen at its own size: window pixels are reference pixels.
constexpr int kWidth = 1920, kHeight = 1080;

// Allows 1e-5 a channel, because the expected colours are float products such as 0.8 * 0.25.
void expectColor(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-5f);
  EXPECT_NEAR(got.g, want.g, 1e-5f);
  EXPECT_NEAR(got.b, want.b, 1e-5f);
  EXPECT_NEAR(got.a, want.a, 1e-5f);
}

class UiDrawListTest : public input_test::InputTest {
 protected:
  UiDrawListTest() : font(kFont), builder(font) {}

  // The three colour channels differ, so a swapped channel shows as well as a wrong shade: at a
  // shade of 0.25 the picture must come out as 0.2, 0.15, 0.1.
  engine::Object& picture(const std::string& name, const std::string& sprite, float x, float y,
                          float w, float h, engine::Object* parent) {
    engine::Object& o = uiObject(name, x, y, w, h, parent);
    auto& image = o.add<engine::Image>();
    image.sprite = sprite;
    image.color = {0.8f, 0.6f, 0.4f, 1.0f};
    return o;
  }
  // The frame runs before the list is built, so a test can change objects and call this straight
  // away.
  const UiDrawList& build() {
    frames(1);
    return builder.build(*game, kWidth, kHeight);
  }
  // The pointers lead into the given list's own quads and keep their order; they go stale when
  // that list is rebuilt.
  std::vector<const UiQuad*> pictures(const UiDrawList& list) {
    std::vector<const UiQuad*> out;
    for (const UiQuad& q : list.quads)
      if (q.texture == UiTexture::Picture) out.push_back(&q);
    return out;
  }

  // Has to stay declared before the builder, which is constructed from it: members are initialised
  // in this order and destroyed in reverse.
  engine::GlyphAtlas font;
  engine::UiDrawListBuilder builder;
};

// Two roots stand side by side, one with its own looks and one without a style, and each control
// is destroyed before the next is made so that the quad counts stay exact.
TEST_F(UiDrawListTest, ControlsTakeTheLooksOfTheirScreensStyle) {
  engine::WidgetLooks looks;
  looks.pressedShade = 0.3f;
  looks.disabledShade = 0.25f;
  looks.disabledAlpha = 0.5f;
  looks.focusRing = {0, 1, 0, 1};
  // At a tint of 1 nothing of the picture's own colour is left, which is why the focused button is
  // later expected in exactly the ring's green.
  looks.focusTint = 1.0f;
  looks.track = {0.1f, 0.2f, 0.3f, 0.4f};
  looks.fill = {0.9f, 0.1f, 0.1f, 1.0f};
  looks.trackSprite = "groove";
  looks.knobSprite = "dot";
  looks.ringSprite = "halo";
  engine::Object& styled = game->createObject("Styled");
  styled.add<engine::WidgetStyle>(looks);
  engine::Object& plain = game->createObject("Plain");  // no style: the defaults

  struct Case {
    const char* what;
    engine::Object* root;
    // A lambda without captures converts to this plain function pointer; it runs once the button
    // is added and before the list is built.
    void (*arrange)(engine::Button&);
    float shade, alpha;  // of the button's picture colour
  };
  // The expected defaults are read from a fresh WidgetLooks instead of being written out, so
  // changing a default does not break the case.
  const engine::WidgetLooks defaults;
  const Case cases[] = {
      {"disabled, styled", &styled, [](engine::Button& b) { b.interactable = false; },
       looks.disabledShade, looks.disabledAlpha},
      {"disabled, defaults", &plain, [](engine::Button& b) { b.interactable = false; },
       defaults.disabledShade, defaults.disabledAlpha},
      {"as it is", &styled, [](engine::Button&) {}, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Object& o = picture("Button", "button", 100, 100, 300, 120, c.root);
    c.arrange(o.add<engine::Button>());
    const UiDrawList& list = build();
    ASSERT_EQ(pictures(list).size(), 1u);
    // The vector is a temporary, but its element points into the list, so the reference outlives
    // it.
    const UiQuad& q = *pictures(list)[0];
    EXPECT_EQ(q.picture, "button");
    expectColor(q.color, {0.8f * c.shade, 0.6f * c.shade, 0.4f * c.shade, c.alpha});
    EXPECT_FLOAT_EQ(q.x, 100);
    EXPECT_FLOAT_EQ(q.width, 300);
    // Left in place, this button would be counted in the next case, where exactly one picture is
    // expected.
    game->destroy(o);
  }

  // The keys' highlight: the picture turned to the focus colour, inside edges of the ring
  // picture.
  engine::Object& focused = picture("Focused", "button", 100, 100, 300, 120, &styled);
  focused.add<engine::Button>().setFocused(true);
  {
    const UiDrawList& list = build();
    const auto quads = pictures(list);
    // One quad for the button's picture, then four for the edges of the ring; the picture has to
    // come first for the edges to lie over it.
    ASSERT_EQ(quads.size(), 5u);
    expectColor(quads[0]->color, looks.focusRing);
    for (size_t i = 1; i < 5; ++i) {
      EXPECT_EQ(quads[i]->picture, "halo");
      expectColor(quads[i]->color, looks.focusRing);
    }
  }
  game->destroy(focused);

  // A slider: track, fill and knob in the style's pictures and colours.
  engine::Object& s = uiObject("Volume", 200, 200, 400, 50, &styled);
  // The value 0.25 lies a quarter of the way from 0 to 1. On a track 400 wide starting at x 200
  // the fill is 100 wide and the knob's middle is at 200 + 100 = 300.
  s.add<engine::Slider>(0.0f, 1.0f, 0.25f);
  const UiDrawList& list = build();
  const auto quads = pictures(list);
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0]->picture, "groove");
  expectColor(quads[0]->color, looks.track);
  EXPECT_FLOAT_EQ(quads[0]->width, 400);
  EXPECT_EQ(quads[1]->picture, "groove");
  expectColor(quads[1]->color, looks.fill);
  EXPECT_FLOAT_EQ(quads[1]->width, 100) << "a quarter of the track";
  EXPECT_EQ(quads[2]->picture, "dot");
  // The middle is compared and not the left edge, so the knob's own size does not matter here.
  EXPECT_FLOAT_EQ(quads[2]->x + quads[2]->width * 0.5f, 300) << "the knob on the value";
}

// The cell lies inside both the half-transparent panel and the carousel, while the picture made
// after it is a child of the canvas only. That one shows that alpha and clip end with the branch
// they were set on.
TEST_F(UiDrawListTest, QuadsKeepTheObjectsOrderGroupAlphaAndTheCarouselsClip) {
  engine::Object& canvas = game->createObject("Canvas");
  canvas.add<engine::WidgetStyle>();
  engine::Object& panel = picture("Panel", "panel", 0, 0, 1920, 1080, &canvas);
  // The group sits on the panel's own object, so it fades the panel's picture as well as what is
  // below it: 1.0 * 0.5.
  panel.add<engine::CanvasGroup>().alpha = 0.5f;
  engine::Object& view = uiObject("View", 300, 300, 600, 400, &panel);
  view.add<engine::CarouselScrollView>();
  picture("Cell", "level_01", 250, 350, 200, 300, &view);
  picture("After", "lock", 10, 10, 50, 50, &canvas);
  engine::Object& hidden = picture("Faded", "coin", 10, 10, 50, 50, &canvas);
  hidden.add<engine::CanvasGroup>().alpha = 0.0f;

  const auto quads = pictures(build());
  ASSERT_EQ(quads.size(), 3u) << "a group at alpha 0 draws nothing";
  EXPECT_EQ(quads[0]->picture, "panel");
  EXPECT_EQ(quads[1]->picture, "level_01");
  EXPECT_EQ(quads[2]->picture, "lock");
  EXPECT_NEAR(quads[0]->color.a, 0.5f, 1e-6f);
  EXPECT_NEAR(quads[1]->color.a, 0.5f, 1e-6f) << "the group's alpha reaches down";
  EXPECT_NEAR(quads[2]->color.a, 1.0f, 1e-6f);
  EXPECT_FALSE(quads[0]->clip.on);
  // The clip is the carousel's rectangle, not the cell's; the panel above the carousel stays
  // unclipped.
  EXPECT_EQ(quads[1]->clip, (engine::UiClip{true, 300, 300, 600, 400}));
  EXPECT_FALSE(quads[2]->clip.on);
}

TEST_F(UiDrawListTest, ATextBecomesGlyphQuadsCentredInItsRectangleOverItsShadow) {
  engine::Object& canvas = game->createObject("Canvas");
  engine::Object& label = uiObject("Label", 400, 300, 800, 100, &canvas);
  auto& text = label.add<engine::Text>("Level 12");
  text.color = {1, 1, 1, 1};
  const UiDrawList& list = build();
  ASSERT_EQ(list.texts.size(), 1u);
  // A run does not hold its glyphs: firstQuad and quadCount mark its stretch of the list's quads.
  const engine::UiTextRun& run = list.texts[0];
  EXPECT_EQ(run.text, "Level 12");
  EXPECT_EQ(run.lines, 1);
  const engine::WidgetLooks looks;
  // The rectangle is 100 high, so the share times 100, rounded, is the size in pixels.
  EXPECT_EQ(run.pixelSize, std::lround(looks.labelTextShare * 100))
      << "a label's letters take their share of its height";
  const size_t letters = 7;  // "Level 12" without its space
  ASSERT_EQ(run.quadCount, 2 * letters) << "the shadow's glyphs, then the text's";
  ASSERT_EQ(list.quads.size(), run.quadCount);
  // Start values beyond any glyph's place, so the first letter replaces both.
  float left = 1e9f, right = -1e9f;
  for (size_t i = 0; i < run.quadCount; ++i) {
    const UiQuad& q = list.quads[run.firstQuad + i];
    EXPECT_EQ(q.texture, UiTexture::Glyphs);
    EXPECT_GT(q.v1, q.v0);
    if (i < letters) {
      EXPECT_LT(q.color.r, 0.01f) << "the shadow is dark";
      // Each shadow glyph lies down and right of its letter.
      const UiQuad& letter = list.quads[run.firstQuad + letters + i];
      EXPECT_GT(q.x, letter.x);
      // Down is a smaller y, as y grows upwards in these quads.
      EXPECT_LT(q.y, letter.y);
      continue;
    }
    expectColor(q.color, text.color);
    // Only the letters are held to the rectangle, 400 to 1200 across and 300 to 400 up; shadow
    // glyphs have left the loop body by now.
    EXPECT_GE(q.x, 400);
    EXPECT_LE(q.x + q.width, 1200);
    EXPECT_GE(q.y, 300);
    EXPECT_LE(q.y + q.height, 400);
    left = std::min(left, q.x);
    right = std::max(right, q.x + q.width);
  }
  // The middle of 400 to 1200 is 800. The span runs between the outer edges of the glyph quads,
  // hence the few pixels of tolerance.
  EXPECT_NEAR((left + right) * 0.5f, 800, 4) << "centred";
  // A caption on a button is smaller: it keeps clear of the rim.
  const int labelSize = run.pixelSize;  // the list is rebuilt in place
  // The same object and text, now with a Button beside it: the size comes from the caption's share
  // of the 100 instead of the label's.
  label.add<engine::Button>();
  const UiDrawList& onButton = build();
  ASSERT_EQ(onButton.texts.size(), 1u);
  EXPECT_EQ(onButton.texts[0].pixelSize, std::lround(looks.captionTextShare * 100));
  EXPECT_LT(onButton.texts[0].pixelSize, labelSize);
}

}  // namespace
