#include "platform/gl/ui_pass.h"

#include "platform/gl/gl_api.h"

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

namespace engine::gl {

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 windowSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = uv;
  vColor = color;
  gl_Position = vec4(position / windowSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D picture;
out vec4 fragColor;
void main() {
  vec4 c = texture(picture, vUv) * vColor;
  fragColor = vec4(c.rgb * c.a, c.a);   // premultiplied for blending
}
)";

// Looks of the controls, in the game's palette.
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kTrack{0.10f, 0.12f, 0.18f, 0.85f};
constexpr Color kFill{0.98f, 0.62f, 0.12f, 1.0f};
constexpr Color kKnob{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kChosenRing{1.0f, 0.86f, 0.25f, 1.0f};
constexpr Color kFocusRing{0.35f, 0.85f, 1.0f, 1.0f};  // the keys' highlight
constexpr float kPressedShade = 0.72f;
constexpr float kDisabledShade = 0.5f;
constexpr float kDisabledAlpha = 0.6f;
// Text fills this share of its rectangle's height: less on a button face, which has a rim.
constexpr float kLabelTextShare = 0.62f;
constexpr float kButtonTextShare = 0.42f;
// A caption sized by its button is at most this high, so tall buttons side by side keep
// captions of one size.
constexpr float kMaxCaptionSize = 60.0f;
// The part of a button face on each side that its rim and rounded corners take.
constexpr float kButtonRimShareX = 0.09f;
constexpr float kButtonRimShareY = 0.14f;
// Elements that belong to 3D objects, in reference pixels.
constexpr float kWorldIconSize = 110.0f;
constexpr float kWorldTextSize = 46.0f;

Color shade(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }
Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }
/// `c` moved a share `t` of the way to `to` (its alpha kept).
Color blend(Color c, Color to, float t) {
  return {c.r + (to.r - c.r) * t, c.g + (to.g - c.g) * t, c.b + (to.b - c.b) * t, c.a};
}

/// Product of the CanvasGroup alphas on `o` and above it, clamped to 0..1.
float groupAlpha(const Object& o) {
  float alpha = 1.0f;
  for (const Object* p = &o; p; p = p->parent())
    if (const auto* g = p->get<CanvasGroup>(); g && g->enabled()) alpha *= clamp01(g->alpha);
  return alpha;
}

}  // namespace

UiPass::UiPass(PictureLibrary& pictures, TextCache& text) : pictures_(pictures), text_(text) {
  shader_ = std::make_unique<Shader>("ui", kVertex, kFragment);
  projection_ = shader_->uniform("windowSize");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);
}

UiPass::~UiPass() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void UiPass::draw(const Engine& engine, int windowWidth, int windowHeight, FrameStats& stats,
                  const Projector& project) {
  fit_ = ScreenFit::forWindow(windowWidth, windowHeight);
  windowHeight_ = windowHeight;
  stats_ = &stats;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_->use();
  glUniform2f(projection_, static_cast<float>(windowWidth), static_cast<float>(windowHeight));
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  batchTexture_ = 0;
  batchClip_ = clip_ = {};
  if (project) drawWorldAnchored(engine, project);
  for (const RectTransform* r : engine.findAll<RectTransform>()) {
    const Object& o = r->object();
    const float alpha = groupAlpha(o);
    if (alpha <= 0.002f) continue;
    clip_ = clipFor(o);
    drawObject(o, alpha);
  }
  flush();
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  text_.endFrame();
}

void UiPass::drawWorldAnchored(const Engine& engine, const Projector& project) {
  auto anchor = [&](const Object& o, Vec2& at) {
    Vec2 window;
    if (o.get<RectTransform>() || !project(o.transform().position(), window)) return false;
    at = fit_.toReference(window);
    return true;
  };
  Vec2 at;
  for (const Image* image : engine.findAll<Image>()) {
    const Object& o = image->object();
    const float alpha = groupAlpha(o);
    if (alpha <= 0.002f || !anchor(o, at)) continue;
    const float s = kWorldIconSize;
    quad(pictures_.get(image->sprite), at.x - s * 0.5f, at.y - s * 0.5f, s, s,
         withAlpha(image->color, alpha));
    if (stats_) ++stats_->uiElements;
  }
  for (const Text* text : engine.findAll<Text>()) {
    const Object& o = text->object();
    const float alpha = groupAlpha(o);
    if (text->text.empty() || alpha <= 0.002f || !anchor(o, at)) continue;
    const bool underIcon =
        o.parent() && o.parent()->get<Image>() && !o.parent()->get<RectTransform>();
    const float h = text->fontSize > 0 ? text->fontSize : kWorldTextSize;
    const float y = underIcon ? at.y - kWorldIconSize * 0.5f - h * 1.1f : at.y - h * 0.5f;
    drawText(text->text, at.x - 300, y, 600, h * 1.1f, h, withAlpha(text->color, alpha));
    if (stats_) ++stats_->uiElements;
  }
}

UiPass::Clip UiPass::clipFor(const Object& o) const {
  for (const Object* p = o.parent(); p; p = p->parent()) {
    if (!p->get<CarouselScrollView>()) continue;
    const auto* r = p->get<RectTransform>();
    if (!r) break;
    Vec2 lo = fit_.toWindow({r->x, r->y});
    Vec2 hi = fit_.toWindow({r->x + r->width, r->y + r->height});
    return {true, static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
            static_cast<int>(std::ceil(hi.x - lo.x)), static_cast<int>(std::ceil(hi.y - lo.y))};
  }
  return {};
}

void UiPass::drawObject(const Object& o, float alpha) {
  const ScreenArea r = o.get<RectTransform>()->shownArea();
  if (r.width <= 0 || r.height <= 0) return;
  const auto* button = o.get<Button>();
  float tone = 1.0f;
  const bool chosen = button && button->running() && button->showsChoice();
  if (chosen) {
    // The chosen option: full colour in a bright ring, beside its marker.
    const float ring = std::max(6.0f, std::min(r.width, r.height) * 0.07f);
    quad(pictures_.get("button_glow"), r.x - ring, r.y - ring, r.width + 2 * ring,
         r.height + 2 * ring, withAlpha(kChosenRing, alpha));
  } else if (button && button->running()) {
    if (!button->interactable) {
      tone = kDisabledShade;
      alpha *= kDisabledAlpha;
    } else if (button->isPressed()) {
      tone = kPressedShade;
    }
  }
  if (const auto* hold = o.get<HoldButton>(); hold && hold->held()) tone = kPressedShade;
  // The keys' highlight stays inside the button's rectangle: its picture takes the focus
  // colour, framed by a bright edge.
  const bool focused = button && button->running() && button->isFocused();
  bool drew = false;
  if (const auto* image = o.get<Image>(); image && image->running() && !image->sprite.empty()) {
    const Texture& t = pictures_.get(image->sprite);
    const Color color = focused ? blend(image->color, kFocusRing, 0.45f) : image->color;
    const float fill = image->fillAmount();
    if (image->rotation != 0.0f) {
      // A turned picture (a steering wheel) is drawn whole.
      turnedQuad(t, r.x, r.y, r.width, r.height, image->rotation,
                 withAlpha(shade(color, tone), alpha));
    } else {
      if (fill > 0)
        quad(t, r.x, r.y, r.width * fill, r.height, withAlpha(shade(color, tone), alpha), 0, fill);
      // The part still to fill shows as a dim track (a loading bar's empty part).
      if (fill < 1)
        quad(t, r.x + r.width * fill, r.y, r.width * (1 - fill), r.height,
             withAlpha(kTrack, alpha * 0.8f), fill, 1);
    }
    drew = true;
  }
  if (focused) {
    const float edge = std::max(4.0f, std::min(r.width, r.height) * 0.06f);
    const Texture& glow = pictures_.get("button_glow");
    const Color c = withAlpha(kFocusRing, alpha);
    quad(glow, r.x, r.y, r.width, edge, c, 0.4f, 0.6f);
    quad(glow, r.x, r.y + r.height - edge, r.width, edge, c, 0.4f, 0.6f);
    quad(glow, r.x, r.y, edge, r.height, c, 0.4f, 0.6f);
    quad(glow, r.x + r.width - edge, r.y, edge, r.height, c, 0.4f, 0.6f);
  }
  if (const auto* slider = o.get<Slider>(); slider && slider->fillRect && slider->running()) {
    // A slider with a fill of its own (a gauge) shows its value by that fill, drawn over
    // this track: the track is the empty part, in the fill's own shape.
    const auto* fillImage = slider->fillRect->object().get<Image>();
    const std::string& shape = fillImage && !fillImage->sprite.empty() ? fillImage->sprite : "bar";
    quad(pictures_.get(shape), r.x, r.y, r.width, r.height, withAlpha(kTrack, alpha));
    drew = true;
  } else if (slider && slider->running()) {
    const float v = slider->normalizedValue();
    const float trackH = r.height * 0.3f, trackY = r.y + (r.height - trackH) * 0.5f;
    const float dim = slider->interactable ? 1.0f : kDisabledShade;
    quad(pictures_.get("bar"), r.x, trackY, r.width, trackH, withAlpha(kTrack, alpha));
    quad(pictures_.get("bar"), r.x, trackY, r.width * v, trackH,
         withAlpha(shade(kFill, dim), alpha));
    const float knob = std::min(r.height, r.width);  // a round knob whatever the rectangle's shape
    quad(pictures_.get("knob"), r.x + r.width * v - knob * 0.5f, r.y, knob, knob,
         withAlpha(shade(kKnob, dim), alpha));
    drew = true;
  }
  if (const auto* bar = o.get<Scrollbar>(); bar && bar->running()) {
    // A bar with a picture of its own has its track drawn already; the handle moves along the
    // bar's long side, which for a bottom-to-top bar is its height.
    if (!drew) quad(pictures_.get("bar"), r.x, r.y, r.width, r.height, withAlpha(kTrack, alpha));
    if (bar->direction == Scrollbar::Direction::BottomToTop) {
      const float handleH = std::min(std::max(r.height * bar->size(), r.width * 0.5f), r.height);
      quad(pictures_.get("bar"), r.x, r.y + (r.height - handleH) * bar->value(), r.width, handleH,
           withAlpha(kFill, alpha));
    } else {
      const float handleW = std::min(std::max(r.width * bar->size(), r.height), r.width);
      quad(pictures_.get("bar"), r.x + (r.width - handleW) * bar->value(), r.y, handleW, r.height,
           withAlpha(kFill, alpha));
    }
    drew = true;
  }
  if (const auto* text = o.get<Text>(); text && text->running() && !text->text.empty()) {
    const float share = button ? kButtonTextShare : kLabelTextShare;
    const float size = text->fontSize > 0
                           ? text->fontSize
                           : std::min(r.height * share, button ? kMaxCaptionSize : r.height);
    // A caption keeps clear of its button's rounded rim.
    const float insetX = button ? r.width * kButtonRimShareX : 0.0f,
                insetY = button ? r.height * kButtonRimShareY : 0.0f;
    drawText(text->text, r.x + insetX, r.y + insetY, r.width - 2 * insetX, r.height - 2 * insetY,
             size, withAlpha(shade(text->color, drew ? 1.0f : tone), alpha));
    drew = true;
  }
  if (drew && stats_) ++stats_->uiElements;
}

void UiPass::drawText(const std::string& text, float x, float y, float w, float h, float fontSize,
                      Color c) {
  const int pixels = static_cast<int>(std::lround(fontSize * fit_.scale));
  const Texture& t = w > 0 ? text_.fitted(text, pixels, static_cast<int>(w * 0.96f * fit_.scale),
                                          static_cast<int>(h * fit_.scale))
                           : text_.get(text, pixels);
  if (!t.id) return;
  // Back to reference units; shrink to fit the rectangle's width.
  float tw = static_cast<float>(t.width) / fit_.scale,
        th = static_cast<float>(t.height) / fit_.scale;
  if (w > 0 && tw > w * 0.96f) {
    const float k = w * 0.96f / tw;
    tw *= k;
    th *= k;
  }
  const float tx = x + (w - tw) * 0.5f, ty = y + (h - th) * 0.5f;
  const float offset =
      std::max(2.0f, std::min(th, fontSize) * 0.05f);  // a line's height, not the block's
  quad(t, tx + offset * 0.6f, ty - offset, tw, th,
       {kShadow.r, kShadow.g, kShadow.b, kShadow.a * c.a});
  quad(t, tx, ty, tw, th, c);
}

void UiPass::quad(const Texture& t, float x, float y, float w, float h, Color c, float u0,
                  float u1) {
  if (w <= 0 || h <= 0 || c.a <= 0.002f) return;
  if (t.id != batchTexture_ || !(clip_ == batchClip_)) {
    flush();
    batchTexture_ = t.id;
    batchClip_ = clip_;
  }
  const Vec2 lo = fit_.toWindow({x, y}), hi = fit_.toWindow({x + w, y + h});
  const Vertex a{lo.x, lo.y, u0, 1, c.r, c.g, c.b, c.a}, b{hi.x, lo.y, u1, 1, c.r, c.g, c.b, c.a};
  const Vertex d{lo.x, hi.y, u0, 0, c.r, c.g, c.b, c.a}, e{hi.x, hi.y, u1, 0, c.r, c.g, c.b, c.a};
  vertices_.insert(vertices_.end(), {a, b, e, a, e, d});
}

void UiPass::turnedQuad(const Texture& t, float x, float y, float w, float h, float degrees,
                        Color c) {
  if (w <= 0 || h <= 0 || c.a <= 0.002f) return;
  if (t.id != batchTexture_ || !(clip_ == batchClip_)) {
    flush();
    batchTexture_ = t.id;
    batchClip_ = clip_;
  }
  // Turned about the centre on the reference screen, whose scale to the window is the same
  // on both axes, so the picture keeps its shape.
  const float cx = x + w * 0.5f, cy = y + h * 0.5f;
  const float cs = std::cos(degrees * kDegToRad), sn = std::sin(degrees * kDegToRad);
  auto corner = [&](float dx, float dy, float u, float v) {
    const Vec2 p = fit_.toWindow({cx + dx * cs - dy * sn, cy + dx * sn + dy * cs});
    return Vertex{p.x, p.y, u, v, c.r, c.g, c.b, c.a};
  };
  const Vertex a = corner(-w * 0.5f, -h * 0.5f, 0, 1), b = corner(w * 0.5f, -h * 0.5f, 1, 1);
  const Vertex d = corner(-w * 0.5f, h * 0.5f, 0, 0), e = corner(w * 0.5f, h * 0.5f, 1, 0);
  vertices_.insert(vertices_.end(), {a, b, e, a, e, d});
}

void UiPass::flush() {
  if (vertices_.empty()) return;
  if (batchClip_.on) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(batchClip_.x, batchClip_.y, batchClip_.w, batchClip_.h);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glBindTexture(GL_TEXTURE_2D, batchTexture_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  if (stats_) ++stats_->drawCalls;
  vertices_.clear();
}

}  // namespace engine::gl
