/*
 * Flattens the UI components of a frame into quads in window pixels, where the order of the calls
 * is the order of drawing. build() empties the list, fits the reference screen to the window,
 * draws world-anchored pictures and texts, then visits each rectangle, for which placeOf() finds
 * alpha, looks and clip. drawObject() works in reference units and hands its shapes to quad() and
 * text(); text() takes its layout from a cache and passes it to glyphs(). Both quad() and glyphs()
 * stamp the shared `clip_` on what they queue, so it must be set before an object is drawn.
 */
#include "platform/ui/ui_draw_list_builder.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/carousel_scroll_view.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/widget_style.h"

namespace engine {

namespace {
constexpr float kShownAlpha = 0.002f;     // fainter than this is not drawn
constexpr float kTextWidthShare = 0.96f;  // text keeps this share of its box's width
constexpr uint64_t kKeepFrames = 120;     // a fitted text unused this long is forgotten

Color shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
/// `c` moved a share `t` of the way to `to` (its alpha kept).
Color blend(Color c, Color to, float t) {
  return {c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t, c.a};
}
}  // namespace

// The lists hold plain pointers to the engine's components, so they are good only while those
// components live; build() gathers them afresh on each call.
void collectUiComponents(const Engine& engine, UiComponents& out) {
  out.rects.clear();
  out.images.clear();
  out.texts.clear();
  for (const RectTransform& r : engine.each<RectTransform>()) out.rects.push_back(&r);
  for (const Image& i : engine.each<Image>()) out.images.push_back(&i);
  for (const Text& t : engine.each<Text>()) out.texts.push_back(&t);
}

// Walks from the object to the root in one pass. Alphas of enabled groups multiply, so 0.5 inside
// 0.8 gives 0.4, while the nearest enabled style wins because `looks` is set only once.
UiDrawListBuilder::Place UiDrawListBuilder::placeOf(const Object& o) const {
  Place at;
  bool clipped = false;
  for (const Object* p = &o; p; p = p->parent()) {
    if (const auto* g = p->get<CanvasGroup>(); g && g->enabled()) at.alpha *= clamp01(g->alpha);
    if (!at.looks)
      if (const auto* s = p->get<WidgetStyle>(); s && s->enabled()) at.looks = &s->looks;
    // A view does not clip its own object, only what lies below it. Once a view is found, views
    // further out are ignored.
    if (p == &o || clipped || !p->get<CarouselScrollView>()) continue;
    clipped = true;  // the nearest view clips, or nothing when it has no rectangle
    if (const auto* r = p->get<RectTransform>()) {
      const Vec2 lo = fit_.toWindow({r->x, r->y});
      const Vec2 hi = fit_.toWindow({r->x + r->width, r->y + r->height});
      at.clip = {true, static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
                 static_cast<int>(std::ceil(hi.x - lo.x)),
                 static_cast<int>(std::ceil(hi.y - lo.y))};
    }
  }
  // From here on `looks` is never null, which the drawing code relies on when it dereferences it
  // unchecked.
  if (!at.looks) at.looks = &defaultLooks_;
  return at;
}

// The returned list belongs to the builder and is overwritten by the next call. Without a
// projector the world-anchored components are left out.
const UiDrawList& UiDrawListBuilder::build(const Engine& engine, int windowWidth, int windowHeight,
                                           const Projector& project) {
  list_.clear();
  fit_ = ScreenFit::forWindow(windowWidth, windowHeight);
  collectUiComponents(engine, components_);
  if (project) drawWorldAnchored(project);
  for (const RectTransform* r : components_.rects) {
    const Object& o = r->object();
    const Place at = placeOf(o);
    if (at.alpha <= kShownAlpha) continue;
    clip_ = at.clip;
    drawObject(o, at);
  }
  clip_ = {};
  ++frame_;
  // Forgetting happens after all drawing, because text() holds references into this map while it
  // works. The counter has already moved on: an entry last used at frame 10 goes when the counter
  // reaches 131, after 120 builds without it.
  for (auto it = fitted_.begin(); it != fitted_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames)
      it = fitted_.erase(it);
    else
      ++it;
  }
  return list_;
}

void UiDrawListBuilder::drawWorldAnchored(const Projector& project) {
  // Fails for objects with a rectangle, which the main loop draws, and for points out of view;
  // `at` is written only on success.
  auto anchor = [&](const Object& o, Vec2& at) {
    Vec2 window;
    if (o.get<RectTransform>() || !project(o.transform().position(), window)) return false;
    at = fit_.toReference(window);
    return true;
  };
  Vec2 at;
  clip_ = {};
  for (const Image* image : components_.images) {
    const Object& o = image->object();
    const Place place = placeOf(o);
    if (place.alpha <= kShownAlpha || !anchor(o, at)) continue;
    const float s = place.looks->worldIconSize;
    quad(image->sprite, at.x - s * 0.5f, at.y - s * 0.5f, s, s,
         withAlpha(image->color, place.alpha));
    ++list_.elements;
  }
  for (const Text* t : components_.texts) {
    const Object& o = t->object();
    const Place place = placeOf(o);
    if (t->text.empty() || place.alpha <= kShownAlpha || !anchor(o, at)) continue;
    const WidgetLooks& looks = *place.looks;
    const bool underIcon =
        o.parent() && o.parent()->get<Image>() && !o.parent()->get<RectTransform>();
    const float h = t->fontSize > 0 ? t->fontSize : looks.worldTextSize;
    // An icon of 100 and a letter height of 20 put the box at 50 + 22 = 72 below the point, so its
    // top touches the icon's lower edge when both objects project to the same point.
    const float y = underIcon ? at.y - looks.worldIconSize * 0.5f - h * 1.1f : at.y - h * 0.5f;
    // The box is 600 units wide and centred on the point, so the text is centred there too.
    text(t->text, at.x - 300, y, 600, h * 1.1f, h, withAlpha(t->color, place.alpha), looks);
    ++list_.elements;
  }
}

void UiDrawListBuilder::drawObject(const Object& o, const Place& at) {
  const ScreenArea r = o.get<RectTransform>()->shownArea();
  if (r.width <= 0 || r.height <= 0) return;
  const WidgetLooks& looks = *at.looks;
  float alpha = at.alpha;
  const auto* button = o.get<Button>();
  float tone = 1.0f;
  const bool chosen = button && button->running() && button->showsChoice();
  if (chosen) {
    // The chosen option: full colour in a bright ring, beside its marker.
    const float ring = std::max(6.0f, std::min(r.width, r.height) * 0.07f);
    // Queued before the picture, which then covers the middle and leaves the border visible. A 200
    // x 100 button gets a ring of 7 on each side, making a 214 x 114 quad.
    quad(looks.ringSprite, r.x - ring, r.y - ring, r.width + 2 * ring, r.height + 2 * ring,
         withAlpha(looks.chosenRing, alpha));
  } else if (button && button->running()) {
    if (!button->interactable) {
      tone = looks.disabledShade;
      alpha *= looks.disabledAlpha;
    } else if (button->isPressed()) {
      tone = looks.pressedShade;
    }
  }
  // Runs after the button's cases and so overrides their tone, even that of a chosen option.
  if (const auto* hold = o.get<HoldButton>(); hold && hold->held()) tone = looks.pressedShade;
  // The keys' highlight stays inside the button's rectangle: its picture takes the focus
  // colour, framed by a bright edge.
  const bool focused = button && button->running() && button->isFocused();
  // Records that a picture, slider, bar or text was handled. Later steps read it to avoid a second
  // track or a second darkening, and it makes the object count once at the end.
  bool drew = false;
  if (const auto* image = o.get<Image>(); image && image->running() && !image->sprite.empty()) {
    const Color color =
        focused ? blend(image->color, looks.focusRing, looks.focusTint) : image->color;
    const float fill = image->fillAmount();
    if (image->rotation != 0.0f) {
      // A turned picture (a steering wheel) is drawn whole.
      quad(image->sprite, r.x, r.y, r.width, r.height, withAlpha(shade(color, tone), alpha), 0, 1,
           image->rotation);
    } else {
      // Position and texture are cut at the same share so the picture is not squeezed: at width
      // 200 and fill 0.25, the left 50 units show u 0 to 0.25 and the other 150 show the rest.
      if (fill > 0)
        quad(image->sprite, r.x, r.y, r.width * fill, r.height,
             withAlpha(shade(color, tone), alpha), 0, fill);
      // The part still to fill shows as a dim track (a loading bar's empty part).
      if (fill < 1)
        quad(image->sprite, r.x + r.width * fill, r.y, r.width * (1 - fill), r.height,
             withAlpha(looks.track, alpha * 0.8f), fill, 1);
    }
    drew = true;
  }
  if (focused) {
    const float edge = std::max(4.0f, std::min(r.width, r.height) * 0.06f);
    const Color c = withAlpha(looks.focusRing, alpha);
    // Four strips form the frame, each using only the middle fifth of the ring picture's width.
    quad(looks.ringSprite, r.x, r.y, r.width, edge, c, 0.4f, 0.6f);
    quad(looks.ringSprite, r.x, r.y + r.height - edge, r.width, edge, c, 0.4f, 0.6f);
    quad(looks.ringSprite, r.x, r.y, edge, r.height, c, 0.4f, 0.6f);
    quad(looks.ringSprite, r.x + r.width - edge, r.y, edge, r.height, c, 0.4f, 0.6f);
  }
  if (const auto* slider = o.get<Slider>(); slider && slider->fillRect && slider->running()) {
    // A slider with a fill of its own (a gauge) shows its value by that fill, drawn over
    // this track: the track is the empty part, in the fill's own shape.
    const auto* fillImage = slider->fillRect->object().get<Image>();
    // The reference binds to a string held by the image or by the looks, so the view kept in the
    // quad does not point at a temporary.
    const std::string& shape =
        fillImage && !fillImage->sprite.empty() ? fillImage->sprite : looks.trackSprite;
    quad(shape, r.x, r.y, r.width, r.height, withAlpha(looks.track, alpha));
    drew = true;
  } else if (slider && slider->running()) {
    const float v = slider->normalizedValue();
    // The track takes the middle 30% of the height: a 40-unit slider gets a 12-unit track starting
    // 14 above its lower edge.
    const float trackH = r.height * 0.3f, trackY = r.y + (r.height - trackH) * 0.5f;
    const float dim = slider->interactable ? 1.0f : looks.disabledShade;
    quad(looks.trackSprite, r.x, trackY, r.width, trackH, withAlpha(looks.track, alpha));
    quad(looks.trackSprite, r.x, trackY, r.width * v, trackH,
         withAlpha(shade(looks.fill, dim), alpha));
    const float knob = std::min(r.height, r.width);  // a round knob whatever the rectangle's shape
    // The knob is centred on the value, so at 0 and at 1 half of it reaches past the end of the
    // track.
    quad(looks.knobSprite, r.x + r.width * v - knob * 0.5f, r.y, knob, knob,
         withAlpha(shade(looks.knob, dim), alpha));
    drew = true;
  }
  if (const auto* bar = o.get<Scrollbar>(); bar && bar->running()) {
    // A bar with a picture of its own has its track drawn already; the handle moves along the
    // bar's long side, which for a bottom-to-top bar is its height.
    if (!drew) quad(looks.trackSprite, r.x, r.y, r.width, r.height, withAlpha(looks.track, alpha));
    if (bar->direction == Scrollbar::Direction::BottomToTop) {
      // The handle is at least half the bar's width and at most its whole height. With height 300,
      // width 40 and size 0.1 it is 30 long, and value 0.5 lifts it by half of the free 270, to
      // 135.
      const float handleH = std::min(std::max(r.height * bar->size(), r.width * 0.5f), r.height);
      quad(looks.trackSprite, r.x, r.y + (r.height - handleH) * bar->value(), r.width, handleH,
           withAlpha(looks.fill, alpha));
    } else {
      // Here the handle is at least as long as the bar is high: 300 x 40 with size 0.1 gives 40
      // instead of 30, leaving 260 to travel.
      const float handleW = std::min(std::max(r.width * bar->size(), r.height), r.width);
      quad(looks.trackSprite, r.x + (r.width - handleW) * bar->value(), r.y, handleW, r.height,
           withAlpha(looks.fill, alpha));
    }
    drew = true;
  }
  if (const auto* t = o.get<Text>(); t && t->running() && !t->text.empty()) {
    const float share = button ? looks.captionTextShare : looks.labelTextShare;
    // A font size set on the text bypasses both the share of the height and the caption limit.
    const float size = t->fontSize > 0
                           ? t->fontSize
                           : std::min(r.height * share, button ? looks.maxCaptionSize : r.height);
    // A caption keeps clear of its button's rounded rim.
    const float insetX = button ? r.width * looks.captionInset.x : 0.0f,
                insetY = button ? r.height * looks.captionInset.y : 0.0f;
    // The tone reaches the letters only when nothing else was drawn for this object; otherwise the
    // picture already shows the state. The alpha applies either way.
    text(t->text, r.x + insetX, r.y + insetY, r.width - 2 * insetX, r.height - 2 * insetY, size,
         withAlpha(shade(t->color, drew ? 1.0f : tone), alpha), looks);
    drew = true;
  }
  if (drew) ++list_.elements;
}

// Lays a text out once per distinct size and box. The reference stays good while other texts are
// added, since an unordered_map keeps its elements in place when it grows; only erasing the entry
// ends it.
const TextBlock& UiDrawListBuilder::fitted(const std::string& s, int pixels, int maxWidth,
                                           int maxHeight) {
  // The separators keep different inputs apart: without them "A1" at 20 pixels and "A" at 120
  // would both begin with "A120".
  std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}", s, pixels, maxWidth, maxHeight);
  auto it = fitted_.find(key);
  if (it == fitted_.end())
    it = fitted_.emplace(std::move(key), Fitted{fitText(font_, s, pixels, maxWidth, maxHeight), 0})
             .first;
  it->second.lastUsed = frame_;
  return it->second.block;
}

void UiDrawListBuilder::text(const std::string& s, float x, float y, float w, float h,
                             float fontSize, Color c, const WidgetLooks& looks) {
  if (w <= 0 || c.a <= kShownAlpha) return;
  // Layout happens in real window pixels so that glyphs are made at the size they are shown: 30
  // units at scale 1.5 become 45 pixels.
  const int pixels = static_cast<int>(std::lround(fontSize * fit_.scale));
  const TextBlock& block = fitted(s, pixels, static_cast<int>(w * kTextWidthShare * fit_.scale),
                                  static_cast<int>(h * fit_.scale));
  if (block.width <= 0) return;
  // Back to reference units; shrink to fit the rectangle's width.
  float tw = static_cast<float>(block.width) / fit_.scale,
        th = static_cast<float>(block.height) / fit_.scale, k = 1;
  if (tw > w * kTextWidthShare) {
    // Takes effect when the layout could not get narrow enough, as with one long word. A block 240
    // wide with a limit of 192 gets k = 0.8, and its height shrinks alike.
    k = w * kTextWidthShare / tw;
    tw *= k;
    th *= k;
  }
  const float tx = x + (w - tw) * 0.5f, ty = y + (h - th) * 0.5f;
  const float offset =
      std::max(2.0f, std::min(th, fontSize) * 0.05f);  // a line's height, not the block's
  // The first quad's index is taken before the shadow is queued, so the run spans both passes. The
  // run only views the string, which must outlive the list's use.
  UiTextRun run{s, block.pixelSize, static_cast<int>(block.lines.size()), list_.quads.size(), 0};
  const Color shadow = looks.shadow;
  // The shadow goes first so that the letters cover it, and its alpha is multiplied by the text's
  // so that both fade together.
  glyphs(block, tx + offset * 0.6f, ty - offset + th, k,
         {shadow.r, shadow.g, shadow.b, shadow.a * c.a});
  glyphs(block, tx, ty + th, k, c);
  run.quadCount = list_.quads.size() - run.firstQuad;
  list_.texts.push_back(run);
}

void UiDrawListBuilder::glyphs(const TextBlock& block, float left, float top, float k, Color c) {
  if (c.a <= kShownAlpha) return;
  // The block's top-left corner on a whole window pixel keeps unscaled letters sharp.
  Vec2 corner = fit_.toWindow({left, top});
  if (k == 1) corner = {std::round(corner.x), std::round(corner.y)};
  for (size_t i = 0; i < block.lines.size(); ++i) {
    const TextLine& line = block.lines[i];
    // Halving as integers keeps the line's start on a whole pixel: 21 spare pixels give 10 on the
    // left.
    const float lineLeft = corner.x + static_cast<float>((block.width - line.width) / 2) * k;
    const float baseline =
        corner.y - static_cast<float>(block.ascent + static_cast<int>(i) * block.lineSkip) * k;
    int pen = 0;
    const std::string_view text = line.text;
    for (size_t at = 0; at < text.size();) {
      // nextCodepoint() moves `at` past the character it reads; the loop has no step of its own.
      const char32_t cp = nextCodepoint(text, at);
      const Glyph& g = font_.glyph(cp, block.pixelSize);
      // A glyph with a negative page adds no quad, but the pen still advances, so the letters
      // after it keep their places.
      if (g.page >= 0) {
        UiQuad q;
        q.texture = UiTexture::Glyphs;
        q.page = g.page;
        q.x = lineLeft + static_cast<float>(pen + g.left) * k;
        q.width = static_cast<float>(g.width) * k;
        q.height = static_cast<float>(g.height) * k;
        // `top` counts downwards from the baseline while window y grows upwards: baseline 100, top
        // -10 and height 12 put the lower edge at 98 and the upper at 110.
        q.y = baseline - static_cast<float>(g.top) * k - q.height;
        q.u0 = g.u0;
        q.u1 = g.u1;
        q.v0 = g.v0;
        q.v1 = g.v1;
        q.color = c;
        q.clip = clip_;
        list_.quads.push_back(q);
      }
      pen += font_.advance(cp, block.pixelSize);
    }
  }
}

// Drops empty and invisible shapes here, so callers can pass a filled part of zero width
// unchecked. The picture's name is kept as a view, not copied, and an empty name gives a plain
// quad.
void UiDrawListBuilder::quad(std::string_view picture, float x, float y, float w, float h, Color c,
                             float u0, float u1, float rotation) {
  if (w <= 0 || h <= 0 || c.a <= kShownAlpha) return;
  UiQuad q;
  q.texture = picture.empty() ? UiTexture::Plain : UiTexture::Picture;
  q.picture = picture;
  const Vec2 lo = fit_.toWindow({x, y}), hi = fit_.toWindow({x + w, y + h});
  q.x = lo.x;
  q.y = lo.y;
  q.width = hi.x - lo.x;
  q.height = hi.y - lo.y;
  q.u0 = u0;
  q.u1 = u1;
  q.rotation = rotation;
  q.color = c;
  q.clip = clip_;
  list_.quads.push_back(q);
}

}  // namespace engine
