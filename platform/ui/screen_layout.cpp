/*
 * Turns a layout's JSON into tables of named styles and elements, then answers a screen builder's
 * requests by name. load hands the JSON to parse, which checks the fields up front, so later
 * requests work from plain values. rect and look go through find, which records each name in
 * asked_; place and dress build on those two. keys and focus look an element up without recording
 * it. reportUnused compares the record with the table, so it belongs after the builder's last
 * request.
 */
#include "platform/ui/screen_layout.h"

#include <algorithm>

#include <fmt/format.h>

#include <cmath>
#include <utility>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/data/quoted_value.h"
#include "platform/data/strict_fields.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {
namespace {

// Far beyond any screen, and small enough that sums of rectangle corners stay exact.
constexpr double kMaxCoordinate = 100000.0;
constexpr double kMaxFontSize = 2000.0;
// The style that holds the controls' looks rather than an element's.
constexpr const char* kWidgetsStyle = "widgets";

/// "<file>: field "<path>" <what>", the form of every line about a data file's field.
std::string fieldLine(const std::string& file, const std::string& path, std::string_view what) {
  return file + ": field " + quotedValue(path) + " " + std::string(what);
}

/// Every bad field of a layout gets its line: after each read the failure, if any, is taken
/// from the reader and logged as a line of `kind`, and the rest of the file is read on.
/// Returns whether nothing was wrong.
bool reported(StrictFields& r, LogKind kind) {
  // Taking the failure also clears the reader. readRect and readColor store a value only while
  // failed() is false, so a failure left behind would make the next good field be dropped.
  const std::optional<FieldFailure> failure = r.takeFailure();
  if (failure) log::write(kind, fieldLine(r.file(), failure->field, failure->what));
  return !failure;
}

/// [x, y, width, height]: numbers within kMaxCoordinate, width and height 0 or more.
void readRect(StrictFields& r, const Json& v, std::string_view field, ScreenRect& out,
              std::string_view what) {
  if (!v.is_array() || v.size() != 4) {
    r.fail(field, std::string(what));
    return;
  }
  // The numbers go to a local array first, so one bad number leaves `out` as it was. x and y may
  // be negative because they count from an anchor.
  double n[4] = {};
  for (size_t k = 0; k < 4; ++k)
    r.numberOf(v[k], field, n[k], k < 2 ? -kMaxCoordinate : 0.0, kMaxCoordinate, what);
  if (!r.failed())
    out = {static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2]),
           static_cast<float>(n[3])};
}

/// "#rrggbb", "#rrggbbaa", or 3 or 4 numbers from 0 to 1 (alpha 1 when left out).
void readColor(StrictFields& r, const Json& v, std::string_view field, std::optional<Color>& out,
               std::string_view what) {
  if (v.is_string()) {
    if (std::optional<Color> c = colorFromHex(v.get<std::string>()))
      out = *c;
    else
      r.fail(field, std::string(what));
    return;
  }
  if (!v.is_array() || v.size() < 3 || v.size() > 4) {
    r.fail(field, std::string(what));
    return;
  }
  // Alpha stays 1 unless a fourth number replaces it: [1, 0.5, 0] gives (1, 0.5, 0, 1).
  float c[4] = {1, 1, 1, 1};
  for (size_t k = 0; k < v.size(); ++k) r.numberOf(v[k], field, c[k], 0.0f, 1.0f, what);
  if (!r.failed()) out = Color{c[0], c[1], c[2], c[3]};
}

/// Reads look field `key` (value `v`) with `r`, the reader of the object it is in, into
/// `look`. Returns whether `key` is a look field.
bool readLookField(StrictFields& r, const std::string& key, const Json& v, ScreenLook& look) {
  if (key == "sprite") {
    std::string sprite;
    if (r.textOf(v, key, sprite,
                 "must be the name of a picture, or \"\" for none; it is left as it is"))
      look.sprite = std::move(sprite);
  } else if (key == "color" || key == "textColor") {
    readColor(r, v, key, key == "color" ? look.color : look.textColor,
              "must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b] or [r, g, b, a] from 0 to 1; it "
              "is left as it is");
  } else if (key == "fontSize") {
    float size = 0;
    if (r.numberOf(v, key, size, 0.0f, static_cast<float>(kMaxFontSize),
                   fmt::format("must be a number from 0 to {}; it is left as it is", kMaxFontSize)))
      look.fontSize = size;
  } else {
    // Nothing was read, so the caller words the warning. A known key with a bad value returns true
    // below, which spares it a second line about an unknown field.
    return false;
  }
  reported(r, LogKind::Warning);
  return true;
}

/// Reads the controls' looks of style "widgets" with `r`, the reader of that style; a bad or
/// unknown field is warned about and the rest kept.
void readWidgetLooks(StrictFields& r, const Json& style, WidgetLooks& looks,
                     const std::string& path) {
  if (!style.is_object()) {
    log::warning(
        fieldLine(r.file(), path, "must be an object of the controls' looks; it is ignored"));
    return;
  }
  // Each table pairs a JSON key with the member it fills, so a further look of the same kind takes
  // one more row. No key stands in two tables, so the loops below need not stop at a match.
  static const std::pair<const char*, Color WidgetLooks::*> kColors[] = {
      {"shadow", &WidgetLooks::shadow},
      {"track", &WidgetLooks::track},
      {"fill", &WidgetLooks::fill},
      {"knob", &WidgetLooks::knob},
      {"chosenRing", &WidgetLooks::chosenRing},
      {"focusRing", &WidgetLooks::focusRing}};
  struct Share {
    const char* name;
    float WidgetLooks::*field;
    double hi;
  };
  static const Share kNumbers[] = {{"focusTint", &WidgetLooks::focusTint, 1},
                                   {"pressedShade", &WidgetLooks::pressedShade, 1},
                                   {"disabledShade", &WidgetLooks::disabledShade, 1},
                                   {"disabledAlpha", &WidgetLooks::disabledAlpha, 1},
                                   {"labelTextShare", &WidgetLooks::labelTextShare, 1},
                                   {"captionTextShare", &WidgetLooks::captionTextShare, 1},
                                   {"maxCaptionSize", &WidgetLooks::maxCaptionSize, kMaxFontSize},
                                   {"worldIconSize", &WidgetLooks::worldIconSize, kMaxCoordinate},
                                   {"worldTextSize", &WidgetLooks::worldTextSize, kMaxFontSize}};
  static const std::pair<const char*, std::string WidgetLooks::*> kSprites[] = {
      {"trackSprite", &WidgetLooks::trackSprite},
      {"knobSprite", &WidgetLooks::knobSprite},
      {"ringSprite", &WidgetLooks::ringSprite}};
  for (const auto& [key, v] : style.items()) {
    bool known = false;
    for (const auto& [name, field] : kColors) {
      if (key != name) continue;
      known = true;
      // Read into an empty optional, so a bad colour leaves the one WidgetLooks began with.
      std::optional<Color> c;
      readColor(r, v, key, c,
                "must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b] or [r, g, b, a] from 0 to 1; it "
                "is left as it is");
      if (reported(r, LogKind::Warning) && c) looks.*field = *c;
    }
    for (const Share& n : kNumbers) {
      if (key != n.name) continue;
      known = true;
      double f = 0;
      r.numberOf(v, key, f, 0.0, n.hi,
                 fmt::format("must be a number from 0 to {}; it is left as it is", n.hi));
      if (reported(r, LogKind::Warning)) looks.*n.field = static_cast<float>(f);
    }
    for (const auto& [name, field] : kSprites) {
      if (key != name) continue;
      known = true;
      std::string sprite;
      r.textOf(v, key, sprite,
               "must be the name of a picture, or \"\" for none; it is left as it is");
      if (reported(r, LogKind::Warning)) looks.*field = std::move(sprite);
    }
    // Both numbers must be good before the pair is stored: [0.1, 0.7] changes neither, because 0.7
    // is over 0.5.
    if (key == "captionInset") {
      known = true;
      const char* what =
          "must be [x, y], shares of the width and height from 0 to 0.5; it is left as it is";
      float xy[2] = {};
      if (!v.is_array() || v.size() != 2)
        r.fail(key, what);
      else
        for (size_t k = 0; k < 2; ++k) r.numberOf(v[k], key, xy[k], 0.0f, 0.5f, what);
      if (reported(r, LogKind::Warning)) looks.captionInset = {xy[0], xy[1]};
    }
    // `known` is set by the name alone, so a field gets one warning at most, for its value or for
    // its name.
    if (!known)
      log::warning(
          fieldLine(r.file(), path + "." + key, "is not a look of the controls; it is ignored"));
  }
}

// Copies only the fields `top` sets, so the upper layer wins field by field and the lower one
// shows through elsewhere.
void overlay(ScreenLook& base, const ScreenLook& top) {
  if (top.sprite) base.sprite = top.sprite;
  if (top.color) base.color = top.color;
  if (top.textColor) base.textColor = top.textColor;
  if (top.fontSize) base.fontSize = top.fontSize;
}

}  // namespace

std::optional<Color> colorFromHex(std::string_view s) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
  float c[4] = {1, 1, 1, 1};
  // Pair k starts at index 1 + 2k, so 7 characters end after k = 2 and alpha keeps its 1. In
  // "#80ff00" the first pair is 8 * 16 + 0 = 128, giving red 128 / 255, about 0.502; green is 1
  // and blue 0. One bad digit rejects the whole text.
  for (size_t k = 0; 1 + 2 * k < s.size(); ++k) {
    int byte = 0;
    for (size_t d = 0; d < 2; ++d) {
      const char h = s[1 + 2 * k + d];
      const int nibble = h >= '0' && h <= '9'   ? h - '0'
                         : h >= 'a' && h <= 'f' ? h - 'a' + 10
                         : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                : -1;
      if (nibble < 0) return std::nullopt;
      byte = byte * 16 + nibble;
    }
    c[k] = static_cast<float>(byte) / 255.0f;
  }
  return Color{c[0], c[1], c[2], c[3]};
}

// A file that cannot be loaded still gives a layout with a name, but with usable_ false. The one
// error line is written here, and find stays silent afterwards.
ScreenLayout ScreenLayout::load(std::string_view relative) {
  JsonLoad file = loadAssetJson(relative);
  if (!file.value) {
    log::error(file.error + "; the screen is laid out without rectangles");
    ScreenLayout unusable;
    unusable.file_ = std::string(relative);
    return unusable;
  }
  return parse(*file.value, assetPath(relative));
}

// Styles are read before elements because an element's style name is checked against those already
// stored. Only a missing or wrong "elements" makes the layout unusable; after any other bad field
// the reading goes on.
ScreenLayout ScreenLayout::parse(const Json& json, std::string file) {
  ScreenLayout out;
  out.file_ = std::move(file);
  const std::string& f = out.file_;
  StrictFields layout(json, f);
  const auto elements = json.is_object() ? json.find("elements") : json.end();
  if (elements == json.end() || !elements->is_object()) {
    log::error(fieldLine(
        f, "elements",
        "must be an object of the screen's elements by name; the screen is laid out without "
        "rectangles"));
    return out;
  }
  // Having found "elements" also proves that json is an object, which the loop below needs.
  // Nothing later takes the flag back.
  out.usable_ = true;
  for (const auto& [key, value] : json.items())
    if (key != "screen" && key != "styles" && key != "elements")
      log::warning(fieldLine(f, key, "is not a field of a layout; it is ignored"));

  if (const auto screen = json.find("screen"); screen != json.end()) {
    const char* what = "must be [width, height], both above 0; 1920 x 1080 is used";
    float w = 0, h = 0;
    if (!screen->is_array() || screen->size() != 2) {
      layout.fail("screen", what);
    } else {
      layout.numberOf((*screen)[0], "screen", w, 1.0f, static_cast<float>(kMaxCoordinate), what);
      layout.numberOf((*screen)[1], "screen", h, 1.0f, static_cast<float>(kMaxCoordinate), what);
    }
    // Used only when both numbers are good. The size matters to anchors: with [1280, 720],
    // "upper-right" of the screen is the point (1280, 720).
    if (reported(layout, LogKind::Warning)) out.screen_ = {0, 0, w, h};
  }

  if (const auto styles = json.find("styles"); styles != json.end()) {
    if (!styles->is_object()) {
      log::warning(fieldLine(f, "styles", "must be an object of looks by name; there are none"));
    } else {
      for (const auto& [name, style] : styles->items()) {
        const std::string path = "styles." + name;
        // These looks go to widgets_ and never into styles_, so an element whose "style" is
        // "widgets" counts as naming no style of the file.
        if (name == kWidgetsStyle) {
          StrictFields fields = layout.nested(style, path);
          readWidgetLooks(fields, style, out.widgets_, path);
          continue;
        }
        // The entry is made before the check, so elements may still name a style that is no
        // object; it just sets nothing.
        ScreenLook& look = out.styles_[name];
        if (!style.is_object()) {
          log::warning(fieldLine(f, path, "must be an object of look fields; it has none"));
          continue;
        }
        StrictFields fields = layout.nested(style, path);
        for (const auto& [key, v] : style.items())
          if (!readLookField(fields, key, v, look))
            log::warning(fieldLine(f, path + "." + key, "is not a look field; it is ignored"));
      }
    }
  }

  for (const auto& [name, value] : elements->items()) {
    const std::string path = "elements." + name;
    // Made before any check, so find later returns a bad element with its empty rectangle instead
    // of logging it as missing too.
    Element& e = out.elements_[name];
    if (!value.is_object()) {
      log::error(
          fieldLine(f, path, "must be an object with a rect; it is left without a rectangle"));
      continue;
    }
    StrictFields fields = layout.nested(value, path);
    const std::string rectWhat = fmt::format(
        "must be [x, y, width, height]: numbers within {}, width and height 0 or more; it is left "
        "without a rectangle",
        kMaxCoordinate);
    // The rectangle is read ahead of the loop because it is required, and because a bad anchor met
    // in the loop must be able to clear it. Its failure is taken at once as an error; left in the
    // reader, it would be logged as a warning by the first look field.
    if (fields.has("rect"))
      readRect(fields, value["rect"], "rect", e.rect, rectWhat);
    else
      fields.fail("rect", rectWhat);
    reported(fields, LogKind::Error);
    for (const auto& [key, v] : value.items()) {
      if (key == "rect" || readLookField(fields, key, v, e.look)) continue;
      if (key == "anchor") {
        static constexpr std::pair<const char*, Anchor> kAnchors[] = {
            {"lower-left", Anchor::LowerLeft},
            {"lower-right", Anchor::LowerRight},
            {"upper-left", Anchor::UpperLeft},
            {"upper-right", Anchor::UpperRight},
            {"center", Anchor::Center}};
        bool known = false;
        for (const auto& [text, anchor] : kAnchors)
          if (v.is_string() && v.get<std::string>() == text) {
            e.anchor = anchor;
            known = true;
          }
        // Without a known corner x and y have no meaning, so the rectangle is emptied rather than
        // counted from the lower left.
        if (!known) {
          log::error(fieldLine(
              f, path + ".anchor",
              "must be \"lower-left\", \"lower-right\", \"upper-left\", \"upper-right\" or "
              "\"center\"; it is left without a rectangle"));
          e.rect = {};
        }
      } else if (key == "keys") {
        // Set even for an empty or bad value: keys() then returns an empty map, which a caller can
        // tell from the null of an element without "keys".
        e.keys.emplace();
        if (!v.is_object())
          log::warning(
              fieldLine(f, path + ".keys",
                        "must be an object of action names and button names; it is ignored"));
        else
          for (const auto& [action, b] : v.items()) {
            // A single string becomes a list of one, so users of the map handle only lists. A list
            // is taken whole or not at all: ["Play", 3] drops the action.
            std::vector<std::string> names;
            const auto named = [](const Json& n) {
              return n.is_string() && !n.get_ref<const std::string&>().empty();
            };
            if (named(b)) names.push_back(b.get<std::string>());
            if (b.is_array() && !b.empty() && std::all_of(b.begin(), b.end(), named))
              for (const Json& n : b) names.push_back(n.get<std::string>());
            if (!names.empty())
              (*e.keys)[action] = std::move(names);
            else
              log::warning(fieldLine(f, path + ".keys." + action,
                                     "must name a button or a list of buttons; it is ignored"));
          }
      } else if (key == "focus") {
        e.focus.emplace();
        if (!v.is_array())
          log::warning(
              fieldLine(f, path + ".focus", "must be a list of button names; it is ignored"));
        else
          for (const Json& b : v) {
            // Here a bad entry is dropped alone, unlike in a "keys" list: ["quitYes", 5, "quitNo"]
            // keeps the two names in order.
            if (b.is_string() && !b.get_ref<const std::string&>().empty())
              e.focus->push_back(b.get<std::string>());
            else
              log::warning(fieldLine(f, path + ".focus",
                                     "must hold only button names; a bad entry is ignored"));
          }
      } else if (key == "style") {
        // A style named badly still counts as named: the builder's default does not apply.
        e.style =
            v.is_string() && out.styles_.count(v.get<std::string>()) ? v.get<std::string>() : "";
        if (e.style->empty())
          log::warning(fieldLine(f, path + ".style",
                                 "must name one of the file's styles; the element has none"));
      } else {
        log::warning(fieldLine(f, path + "." + key, "is not a field of an element; it is ignored"));
      }
    }
  }
  return out;
}

// The name is recorded before the lookup, so a missing element is logged on its first request
// only. An unusable layout returns null silently, since load and parse log the cause themselves.
// The pointer leads into elements_ and must not outlive the layout.
const ScreenLayout::Element* ScreenLayout::find(std::string_view name) {
  const bool first = asked_.insert(std::string(name)).second;
  if (!usable_) return nullptr;
  const auto it = elements_.find(name);
  if (it != elements_.end()) return &it->second;
  if (first)
    log::error(fieldLine(file_, "elements." + std::string(name),
                         "is missing; it is left without a rectangle"));
  return nullptr;
}

// The result is in screen coordinates, not relative to `within`, so it can itself be passed as
// `within` for a further element.
ScreenRect ScreenLayout::rect(std::string_view name, const ScreenRect* within) {
  const Element* e = find(name);
  if (!e) return {};
  const ScreenRect& in = within ? *within : screen_;
  float x0 = in.x, y0 = in.y;
  // The anchor only chooses the starting point; the offsets are added alike for all. [-60, -60,
  // 48, 48] at "upper-right" of 1920 x 1080 gives x 1860 and y 1020, ending 12 pixels short of
  // both edges.
  switch (e->anchor) {
    case Anchor::LowerLeft: break;
    case Anchor::LowerRight: x0 = in.x + in.width; break;
    case Anchor::UpperLeft: y0 = in.y + in.height; break;
    case Anchor::UpperRight:
      x0 = in.x + in.width;
      y0 = in.y + in.height;
      break;
    // The offsets still lead to the element's lower-left corner, not its middle: a 300 x 100
    // element is centred by x -150 and y -50.
    case Anchor::Center:
      x0 = in.x + in.width * 0.5f;
      y0 = in.y + in.height * 0.5f;
      break;
  }
  return {x0 + e->rect.x, y0 + e->rect.y, e->rect.width, e->rect.height};
}

// With a style of sprite "button" and font size 30, an element that sets only font size 40 gets
// that sprite at size 40. The default style serves a missing element too, so that one can have
// looks although its rectangle is empty. A default style the file lacks adds nothing and is not
// logged.
ScreenLook ScreenLayout::look(std::string_view name, std::string_view defaultStyle) {
  ScreenLook out;
  const Element* e = find(name);
  const std::string_view style = e && e->style ? std::string_view(*e->style) : defaultStyle;
  if (const auto it = styles_.find(style); it != styles_.end()) overlay(out, it->second);
  if (e) overlay(out, e->look);
  return out;
}

// Leaves no mark in asked_: an element requested only here is still listed by reportUnused, and a
// missing one is not logged. The layout owns the map.
const std::map<std::string, std::vector<std::string>, std::less<>>* ScreenLayout::keys(
    std::string_view name) const {
  const auto it = usable_ ? elements_.find(name) : elements_.end();
  return it != elements_.end() && it->second.keys ? &*it->second.keys : nullptr;
}

// Follows the same rules as keys; an empty list means "focus" was given without a usable name.
const std::vector<std::string>* ScreenLayout::focus(std::string_view name) const {
  const auto it = usable_ ? elements_.find(name) : elements_.end();
  return it != elements_.end() && it->second.focus ? &*it->second.focus : nullptr;
}

// A missing element gets the component too, with zero size that contains() never accepts, so the
// reference can be used either way.
RectTransform& ScreenLayout::place(Object& object, std::string_view name,
                                   const ScreenRect* within) {
  const ScreenRect r = rect(name, within);
  return object.add<RectTransform>(r.x, r.y, r.width, r.height);
}

// The Image and Text must be on the object before this call, as looks for an absent one are
// dropped with a warning.
void ScreenLayout::dress(Object& object, std::string_view name, std::string_view defaultStyle) {
  const ScreenLook l = look(name, defaultStyle);
  Image* image = object.get<Image>();
  Text* text = object.get<Text>();
  const std::string path = "elements." + std::string(name);
  if ((l.sprite || l.color) && !image)
    log::warning(fieldLine(
        file_, path, "is an element with no picture to take a sprite or colour; they are ignored"));
  if ((l.textColor || l.fontSize) && !text)
    log::warning(fieldLine(
        file_, path,
        "is an element with no text to take a text colour or font size; they are ignored"));
  if (image) {
    if (l.sprite) image->sprite = *l.sprite;
    if (l.color) image->color = *l.color;
    // With the picture set to none and no colour given there is nothing to draw; a colour keeps
    // the image on.
    if (l.sprite && l.sprite->empty() && !l.color) image->setEnabled(false);
  }
  if (text) {
    if (l.textColor) text->color = *l.textColor;
    if (l.fontSize) text->fontSize = *l.fontSize;
  }
}

// An unusable layout holds no elements, so it adds no lines here.
void ScreenLayout::reportUnused() const {
  for (const auto& [name, element] : elements_)
    if (!asked_.count(name))
      log::warning(
          fieldLine(file_, "elements." + name, "is not an element of this screen; it is ignored"));
}

}  // namespace engine
