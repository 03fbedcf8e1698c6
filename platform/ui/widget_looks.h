#pragma once
// How the controls look when drawn: the colours and proportions a screen's layout file gives
// in its style "widgets" (screen_layout.h), for every button, slider, scrollbar and label of
// that screen. A field the file leaves out keeps the value below.
//
//   "styles": {"widgets": {"track": "#1a1f2ed9", "fill": "#fa9e1f", "pressedShade": 0.72,
//                          "captionInset": [0.09, 0.14], "ringSprite": "button_glow"}}

#include <string>

#include "platform/core/math.h"

namespace engine {

struct WidgetLooks {
  Color shadow{0.0f, 0.0f, 0.0f, 0.55f};       // under every text, a little down and right
  Color track{0.10f, 0.12f, 0.18f, 0.85f};     // a slider's or bar's empty part
  Color fill{0.98f, 0.62f, 0.12f, 1.0f};       // a slider's filled part, a scrollbar's handle
  Color knob{1.0f, 1.0f, 1.0f, 1.0f};          // a slider's knob
  Color chosenRing{1.0f, 0.86f, 0.25f, 1.0f};  // around the button of the chosen option
  Color focusRing{0.35f, 0.85f, 1.0f, 1.0f};   // the keys' highlight
  float focusTint = 0.45f;          // how far a highlighted button's picture turns to focusRing
  float pressedShade = 0.72f;       // a pressed button's colour is multiplied by this
  float disabledShade = 0.5f;       // ... a button that cannot be pressed by this
  float disabledAlpha = 0.6f;       // ... and its alpha by this
  float labelTextShare = 0.62f;     // a label's letters take this share of its height
  float captionTextShare = 0.42f;   // a button caption's, less for the button's rim
  float maxCaptionSize = 60.0f;     // reference pixels: tall buttons side by side match
  Vec2 captionInset{0.09f, 0.14f};  // shares of a button's width and height its rim takes
  float worldIconSize = 110.0f;     // a picture over a 3D object, in reference pixels
  float worldTextSize = 46.0f;      // a text over a 3D object, when it sets no size
  std::string trackSprite = "bar";  // the picture of tracks, fills and handles
  std::string knobSprite = "knob";  // a slider's knob
  std::string ringSprite = "button_glow";  // the chosen option's ring and the focus edges
};

}  // namespace engine
