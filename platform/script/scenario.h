#pragma once
// Scenario scripts: a text file of commands that drives the game headless and checks what
// a player would see or what is saved. One command a line; `#` starts a comment (outside
// double quotes); arguments are words or double-quoted strings (`\"` and `\\` escape in
// them). Numbers are finite and fit a float; NAME is an object name or a '/'-path without
// empty segments. Commands:
//   frames N | wait S | frame S | click NAME | back | pointer down|move|up X Y|NAME
//   axis NAME VALUE
//   pref KEY int|float|text VALUE | online none|carrier|lan | print NAME
//   expect shown|hidden NAME | expect text NAME "TEXT" | expect value NAME V
//   expect interactable NAME yes|no | expect pref KEY VALUE | expect no-pref KEY
//   expect log "TEXT" | expect scene N | expect timescale V | screenshot FILE
//   place NAME X Y Z | set NAME V | expect sound CLIP | expect near NAME X Y Z TOL
//   expect active NAME yes|no | expect log-count "TEXT" N
//   expect playing CLIP yes|no   (some audio source is playing the clip now)
//   expect color NAME R G B A TOL | expect drag NAME V | expect enabled NAME COMPONENT yes|no
//   expect scale NAME X Y Z TOL | expect field CLASS.FIELD V | expect sound-count CLIP N
//   expect timescale-between LO HI
//   key KEY down|up | pad INPUT VALUE
// `key` presses or releases a key or controller button by its name as the window reports it
// (SDL's spelling, quoted when it holds a space: `key "Left Shift" down`, `key "Pad A" down`),
// and `pad` sets a controller's analog input (`pad "Pad LeftX" -0.5`), both through the same
// queue the window feeds, so they take effect at the next frame. `print NAME` ends its first
// line with the object's world position and heading (degrees, 0 along +z, 90 along +x).
// `pointer ... NAME` acts at the centre of the UI element's rectangle (found when the line
// runs). `frame S` runs one frame that took S seconds (recordings of a window write these);
// `screenshot FILE` writes a PNG of the screen in a window and is skipped, with a line
// saying so, headless.
// parseScenario() turns the text into commands (errors name the line); runScenario() in
// scenario_runner.h executes them against an engine.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::script {

/// The most frames one `frames` or `wait` line may run (about 4.6 hours at 60 a second):
/// a larger count is a typing error, not a test.
inline constexpr int kMaxFramesPerCommand = 1'000'000;

enum class CommandKind {
  Frames,
  Wait,
  Click,
  Back,
  Pointer,
  Axis,
  Pref,
  Online,
  Print,
  ExpectShown,
  ExpectHidden,
  ExpectText,
  ExpectValue,
  ExpectInteractable,
  ExpectPref,
  ExpectNoPref,
  ExpectLog,
  ExpectScene,
  ExpectTimescale,
  Place,
  Set,
  ExpectSound,
  ExpectNear,
  ExpectActive,
  ExpectLogCount,
  Frame,
  Screenshot,
  ExpectPlaying,
  Key,
  Pad,
  ExpectColor,
  ExpectDrag,
  ExpectEnabled,
  ExpectScale,
  ExpectField,
  ExpectSoundCount,
  ExpectTimescaleBetween
};

enum class PrefType { Int, Float, Text };
enum class PointerStep { Down, Move, Up };

struct Command {
  CommandKind kind;
  int line = 0;        // 1-based line in the file
  std::string source;  // the line as written, without its comment
  std::string name;    // object name or path, pref key, axis name, CLASS.FIELD
  std::string text;    // expected text, pref value as written, log fragment, online mode,
                       // clip, component type, field value as written
  double number = 0;   // frames, seconds, values, scene index, X, R, LO
  double number2 = 0;  // Y, G, HI
  double number3 = 0;  // Z (place, expect near, expect scale), B
  double number4 = 0;  // TOL (expect near, expect scale), A (expect color)
  double number5 = 0;  // TOL (expect color)
  int count = 0;       // frames N, expect scene N, expect log-count N, expect sound-count N
  bool flag = false;   // expect interactable yes, expect active yes, expect playing yes,
                       // expect enabled yes, key down
  PrefType prefType = PrefType::Int;
  PointerStep pointer = PointerStep::Down;
};

struct ParseError {
  int line;
  std::string message;
};

struct Scenario {
  std::vector<Command> commands;
  std::optional<ParseError> error;  // the first bad line; commands then holds the lines before it
};

Scenario parseScenario(std::string_view text);

}  // namespace engine::script
