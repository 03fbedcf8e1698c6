#pragma once
// The page's input into the platform's input, as the desktop's SDL events are: the mouse and
// fingers (several at once) become pointer actions on the reference screen, fitted to the
// canvas as the window's UI is (platform/ui/screen_fit.h); keys become key presses by the
// desktop's names (dom_keys.h); a game controller (the Gamepad API, polled each frame) its
// buttons, sticks and triggers by the desktop's names (pad_names.h); the device's orientation,
// once the browser reports one, the tilt (device_tilt.h; without it the keys stand in, as on
// the desktop). Events arrive between frames and are queued, so they act at the next frame's
// input phase; keys held when the page loses the keyboard are let go. Keys the game names are kept
// from the page (no scrolling on the arrows, no focus change on Tab); other keys stay the
// browser's. With player input off (a script runs) nothing is taken.

#include <map>
#include <set>
#include <string>

#include "platform/core/math.h"

namespace engine {
class Engine;
}

namespace engine::web {

class WebCanvas;

class WebInput {
 public:
  WebInput(Engine& engine, WebCanvas& canvas, bool playerInput);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  /// Reads the controllers and hands on the latest tilt; once a frame.
  void poll();

  // Called from the page's events (web_input.cpp).
  void pointer(int phase, double cssX, double cssY, int pointerId);
  bool key(const char* code, bool down, bool repeat);
  void touch(int phase, long identifier, double cssX, double cssY);
  void orientation(double beta, double gamma);
  /// The page lost the keyboard (another window, another tab): the keys held are let go,
  /// as their releases will never come.
  void releaseKeys();
  bool mouseHeld = false;

 private:
  /// Hands the page's input events to this (on) or takes them back (off).
  void listen(bool on);
  void padKey(const std::string& name, bool down);
  void padAxis(const std::string& name, float value);

  Engine& engine_;
  WebCanvas& canvas_;
  bool playerInput_;
  std::map<long, int> fingers_;           // touch identifier -> pointer id
  std::set<std::string> keysHeld_;        // keyboard keys down, by name
  std::map<std::string, float> padAxes_;  // the analog values last queued, by name
  std::set<std::string> padButtons_;      // controller buttons held
  bool hasTilt_ = false;
  Vec3 tilt_;
};

}  // namespace engine::web
