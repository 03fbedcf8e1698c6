#pragma once
// Screen layouts as data: where each element of a screen sits and how it looks, read from a
// layout file so a screen can be moved or restyled without touching its builder.
//
//   {
//     "screen": [1920, 1080],                    // the reference screen; origin lower left
//     "styles": {"button": {"sprite": "button"}},
//     "elements": {
//       "mainPanel/play": {"rect": [810, 495, 300, 135], "style": "button"},
//       "SchemeMarker":   {"rect": [-60, -60, 48, 48], "anchor": "upper-right"}
//     }
//   }
//
// An element is named by its path below the screen's root ("mainPanel/play"), or by a name
// of its own when many objects share it. Its fields:
//   rect       [x, y, width, height] in reference pixels: required; width and height 0 or
//              more (an empty rectangle is hit by nothing);
//   anchor     the corner x and y count from: "lower-left" (the default), "lower-right",
//              "upper-left", "upper-right" or "center" of the rectangle it is placed in
//              (the screen, unless its builder places it in another element's rectangle);
// The style "widgets" is no element's: it holds the looks of the screen's controls
// (widget_looks.h), which the screen's builder puts on its root (WidgetStyle).
//
//   style      a look of "styles" to start from; the builder may name one to use when the
//              element names none;
//   sprite     the picture of its image ("" for none: without a colour too, the image is
//              switched off, so a HUD over the level draws no backdrop);
//   color      the colour of its image: "#rrggbb", "#rrggbbaa", or [r, g, b] or [r, g, b, a]
//              from 0 to 1;
//   textColor  the colour of its text;
//   fontSize   the letter height of its text in reference pixels (0: sized to the rectangle);
//   keys       on a panel, which of its buttons each of the player's actions presses while the
//              panel is on top: {"confirm": "StartOK", "back": "resumeButton"}, buttons named
//              by their path below the panel; {} for a panel that takes every key and presses
//              nothing (a loading screen). A list of buttons presses the first of them that
//              can be pressed now ("confirm": ["playButtonTruck", "BuyButton"] where only one
//              of the two is shown). A button path may also name a slider of the
//              panel for "decrease" and "increase", which turn it down and up a step;
//   focus      on a panel with keys, the buttons "previous" and "next" move a highlight
//              along, in this order, for "confirm" to press: ["quitYes", "quitNo"]. The
//              first move starts from the "confirm" button when that is one of them. The
//              builder checks the names.
//
// Bad data never stops a screen: a file that cannot be used gets one error line and every
// element an empty rectangle; a missing element or a bad rectangle gets an error line naming
// the file and the field, and that element an empty rectangle; a bad look field gets a
// warning and keeps its default; an element or field the builder never asks for gets a
// warning (a misspelt name, say).

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/data/json_file.h"
#include "platform/ui/widget_looks.h"

namespace engine {

class Object;
class RectTransform;

struct ScreenRect {
  float x = 0, y = 0;  // lower-left corner
  float width = 0, height = 0;
};

/// What the layout says about an element's looks; unset fields keep the component's own.
struct ScreenLook {
  std::optional<std::string> sprite;
  std::optional<Color> color;
  std::optional<Color> textColor;
  std::optional<float> fontSize;
};

class ScreenLayout {
 public:
  /// An unusable layout: every element reads as an empty rectangle with no looks.
  ScreenLayout() = default;
  /// Reads `relative` from the asset folder, logging what is wrong with it.
  static ScreenLayout load(std::string_view relative);
  /// Reads a layout from `json`; `file` names it in log lines.
  static ScreenLayout parse(const Json& json, std::string file);

  bool usable() const { return usable_; }
  const std::string& file() const { return file_; }

  /// The rectangle of `name`, counted from its anchor corner of `within` (the screen when
  /// not given). A missing element is logged once and reads as an empty rectangle.
  ScreenRect rect(std::string_view name, const ScreenRect* within = nullptr);
  /// The looks of `name`: its style (or `defaultStyle` if it names none), then its own fields.
  ScreenLook look(std::string_view name, std::string_view defaultStyle = {});

  /// The "keys" of `name` (action name -> button paths), or null when it has none.
  const std::map<std::string, std::vector<std::string>, std::less<>>* keys(
      std::string_view name) const;

  /// The "focus" of `name` (button paths in order), or null when it has none.
  const std::vector<std::string>* focus(std::string_view name) const;

  /// Gives `object` a RectTransform with the rectangle of `name`.
  RectTransform& place(Object& object, std::string_view name, const ScreenRect* within = nullptr);
  /// Applies the looks of `name` to the Image and Text on `object`. A picture or colour for
  /// an object that has no image (or a text look without a text) is warned about.
  void dress(Object& object, std::string_view name, std::string_view defaultStyle = {});

  /// The looks of the screen's controls: style "widgets", over WidgetLooks' own.
  const WidgetLooks& widgetLooks() const { return widgets_; }

  /// Warns about every element of the file that was never asked for.
  void reportUnused() const;

 private:
  enum class Anchor { LowerLeft, LowerRight, UpperLeft, UpperRight, Center };
  struct Element {
    ScreenRect rect;
    Anchor anchor = Anchor::LowerLeft;
    std::optional<std::string> style;  // as named by the element; "" for a bad name
    ScreenLook look;
    std::optional<std::map<std::string, std::vector<std::string>, std::less<>>> keys;
    std::optional<std::vector<std::string>> focus;
  };

  const Element* find(std::string_view name);

  std::string file_;
  bool usable_ = false;
  ScreenRect screen_{0, 0, 1920, 1080};
  std::map<std::string, ScreenLook, std::less<>> styles_;
  WidgetLooks widgets_;
  std::map<std::string, Element, std::less<>> elements_;
  std::set<std::string, std::less<>> asked_;  // names asked for, found or not
};

/// "#rrggbb" or "#rrggbbaa" as a colour; nothing for anything else.
std::optional<Color> colorFromHex(std::string_view text);

}  // namespace engine
