/*
 * Runs a parsed test script against the engine, one command after another, and stops at the first
 * that fails. A script is first checked as a whole; a problem found there ends the run before the
 * engine is touched. The Runner then passes each command to a handler, which drives the game
 * (frames, input, saved entries) or compares its state with what the script expects. A handler
 * returns true to go on, or false once the failure has been stored and written to the output
 * stream. The start scene loads at the first command that runs frames, so earlier lines act before
 * it.
 */
#include "platform/script/scenario_runner.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/data/file_text.h"
#include "platform/data/output_file.h"
#include "platform/device/quit.h"
#include "platform/device/reachability.h"
#include "platform/device/screenshot.h"
#include "platform/input/axes.h"
#include "platform/input/back_key.h"
#include "platform/input/keys.h"
#include "platform/input/mouse.h"
#include "platform/input/pointer_input.h"
#include "platform/physics/rigid_body.h"
#include "platform/prefs/pref_store.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/script/class_values.h"
#include "platform/script/display_text.h"
#include "platform/script/log_tally.h"
#include "platform/script/object_lookup.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace engine::script {

namespace {

// The tolerance is absolute for small values and relative for large ones: an expected 0.5 allows
// 0.001 either way, an expected 200 allows 0.2. A NaN on either side compares false and so does
// not match.
bool near(double found, double expected) {
  return std::fabs(found - expected) <= 1e-3 * std::max(1.0, std::fabs(expected));
}

/// The compass heading of `forward` in degrees, 0 to below 360: 0 along +z, 90 along +x.
double headingDegrees(Vec3 forward) {
  // Straight up or down has no compass direction and counts as 0. The test also covers negative
  // zeros, for which atan2 could give 180.
  if (forward.x == 0 && forward.z == 0) return 0;
  double h = std::atan2(static_cast<double>(forward.x), static_cast<double>(forward.z)) * 180.0 /
             3.14159265358979323846;
  // atan2 gives -180 to 180, so the western half comes out negative: a forward of (-1, 0, 0) gives
  // -90, which becomes 270.
  if (h < 0) h += 360.0;
  // The heading is printed with one decimal, where 359.97 would read 360.0; folding from 359.95 up
  // to 0 keeps the printed value below 360.
  return h >= 359.95 ? 0.0 : h;
}

// Quotes inside the text are not escaped; the result is for people to read, not for parsing back.
std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

/// A saved entry as "int 5", "float 0.5" or "text \"unlocked\"".
std::string describePref(const PrefValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return "text " + inQuotes(*text);
  if (const auto* i = std::get_if<int>(&value)) return fmt::format("int {}", *i);
  return fmt::format("float {}", std::get<float>(value));
}

/// Whether the saved entry equals `expected` as written in the script, compared by the
/// stored type.
bool prefEquals(const PrefValue& value, const std::string& expected) {
  // Text must match exactly, so a stored text "5" equals 5 in the script but not 5.0.
  if (const auto* text = std::get_if<std::string>(&value)) return *text == expected;
  double want = 0;
  std::istringstream in(expected);
  // The number has to take up the whole string. "5" reaches the end of the stream and passes;
  // "5abc" or "5 " leaves characters behind and counts as unequal, as does an empty string.
  if (!(in >> want) || !in.eof()) return false;
  // An int is compared without tolerance: a stored 5 equals "5" and "5.0" but not "5.0001". A
  // float goes through near() instead, because its stored value is rounded.
  if (const auto* i = std::get_if<int>(&value)) return static_cast<double>(*i) == want;
  return near(std::get<float>(value), want);
}

/// Checks a parsed script against the run's options before anything runs: the first
/// problem as a result of exit code 2, or nothing.
std::optional<RunResult> checkBeforeRun(const Scenario& scenario, const RunOptions& options) {
  if (scenario.error) return RunResult{2, scenario.error->line, scenario.error->message};
  if (scenario.commands.empty()) return RunResult{2, 0, "the script holds no commands"};
  // This has to precede the loop below, which divides by the frame time. isfinite also stops NaN,
  // which would slip past the comparison with 0.
  if (!std::isfinite(options.frameSeconds) || options.frameSeconds <= 0)
    return RunResult{2, 0,
                     fmt::format("a frame time of {} s cannot run frames", options.frameSeconds)};
  const double frameSeconds = options.frameSeconds;
  // A wait is given in seconds, so its cost depends on the frame time: 10 s at 0.02 s a frame is
  // 500 frames. Checking all waits here means an overlong one near the end is refused before the
  // first command has run.
  for (const Command& c : scenario.commands)
    if (c.kind == CommandKind::Wait && c.number / frameSeconds > kMaxFramesPerCommand)
      return RunResult{
          2, c.line,
          fmt::format("\"wait\" runs at most {} frames a line ({:g} s at {:g} s "
                      "a frame)",
                      kMaxFramesPerCommand, kMaxFramesPerCommand * frameSeconds, frameSeconds)};
  return std::nullopt;
}

/// Writes the outcome line "line N: message" (just the message for line 0).
void report(std::ostream& out, const RunResult& result) {
  if (result.line > 0) out << "line " << result.line << ": ";
  out << result.message << "\n";
  out.flush();
}

// Serves one run of one script, since the started, quit and log-note flags are not reset. It keeps
// references to the engine and the output stream, so both must outlive it.
class Runner {
 public:
  Runner(Engine& engine, std::ostream& out, RunOptions options)
      : engine_(engine), out_(out), options_(options) {}

  RunResult run(const Scenario& scenario) {
    for (const Command& cmd : scenario.commands) {
      // Must be set before execute(), because failed(), stepFrame() and the log note read the line
      // number through this pointer, which is null until then.
      line_ = &cmd;
      if (!execute(cmd)) return result_;
      // Reached only after a command that succeeded; a failing log expectation puts the same
      // explanation into its own message.
      noteUnkeptLog();
    }
    return {};
  }

 private:
  // Outcome helpers -------------------------------------------------------------------
  bool failed(int code, const std::string& message) {
    // Stores the result for run() to return and writes it at once, so nothing further up reports
    // it again. The return value is false in all cases, which lets handlers end with "return
    // failed(...)". Code 1 means the game was not as the script needs, code 2 that the script or
    // its request is at fault.
    result_ = RunResult{code, line_->line,
                        "`" + displayText(line_->source) + "`: " + displayText(message)};
    report(out_, result_);
    return false;
  }
  // Returns false like failed(), so it can also stand on the right of "condition ||
  // mismatch(...)".
  bool mismatch(const std::string& expected, const std::string& found) {
    return failed(1, "expected " + expected + ", found " + found);
  }

  /// The object NAME names; on failure records it (1 when missing, 2 when ambiguous).
  Object* object(const std::string& name) {
    Lookup lookup = findObject(engine_, name);
    // A null return means the failure has already been written. Callers just return false; calling
    // failed() again would print a second outcome line.
    if (!lookup.object) failed(lookup.ambiguous ? 2 : 1, lookup.error);
    return lookup.object;
  }

  // The log -----------------------------------------------------------------------------
  /// Once, when the log has held more different lines than are kept.
  void noteUnkeptLog() {
    // Asked after each successful command, so the note carries the number of the line during which
    // the log first overflowed.
    if (logs_.complete() || unkeptNoted_) return;
    unkeptNoted_ = true;
    out_ << "line " << line_->line << ": note: " << unkeptLogText() << "\n";
  }
  std::string unkeptLogText() const {
    // The number of lines not kept is read at the time of the call, so a later failure message can
    // show a higher one than the note did.
    return fmt::format(
        "the log has had more than {} different lines; {} later lines were not kept, so "
        "\"expect log\" and \"expect log-count\" cannot see them",
        logs_.maxDistinctLines(), logs_.unkeptLines());
  }
  bool expectLog(const Command& c) {
    // A hit is proof even when lines were dropped; only a miss is uncertain, which is why the
    // message then says so.
    if (logs_.contains(c.text)) return true;
    std::string found = fmt::format("none among {} lines", logs_.lines());
    if (!logs_.complete()) found += " (" + unkeptLogText() + ")";
    return mismatch("a log line containing " + inQuotes(c.text), found);
  }
  bool expectLogCount(const Command& c) {
    const size_t found = logs_.count(c.text);
    // With lines not kept the count is only a lower bound: it cannot confirm N.
    if (found == static_cast<size_t>(c.count) && logs_.complete()) return true;
    // If 3 were expected and 3 found while lines were dropped, this fails with "3 or more" rather
    // than pass on an incomplete count.
    return mismatch(fmt::format("{} log lines containing {}", c.count, inQuotes(c.text)),
                    logs_.complete() ? fmt::format("{}", found)
                                     : fmt::format("{} or more ({})", found, unkeptLogText()));
  }

  // Frames ------------------------------------------------------------------------------
  void ensureStarted() {
    // Only the frames, wait and frame commands call this. A pref or online line placed above them
    // therefore takes effect before the start scene loads, while an object lookup there sees just
    // what the engine already holds.
    if (started_) return;
    started_ = true;
    engine_.loadScene(options_.startScene);
  }
  bool stepFrame(double seconds = 0) {
    // Tested before the frame, so a quit requested during one frame prevents the next. The false
    // ends the caller's loop but does not fail the command: later expect lines still run against
    // the state the game stopped in, and the note is written once.
    if (quitRequested(engine_)) {
      if (!quitNoted_) out_ << "line " << line_->line << ": the game has quit; no more frames\n";
      quitNoted_ = true;
      return false;
    }
    // Zero, the default argument, selects the frame time from the options; a positive value
    // applies to this one frame.
    engine_.frame(seconds > 0 ? seconds : options_.frameSeconds);
    return true;
  }

  // Commands ----------------------------------------------------------------------------
  bool execute(const Command& c) {
    switch (c.kind) {
      case CommandKind::Frames:
        ensureStarted();
        // The frame runs in the loop condition, hence the empty body. A count of 0 loads the start
        // scene and runs no frame.
        for (int i = 0; i < c.count && stepFrame(); ++i) {}
        return true;
      case CommandKind::Wait: {
        ensureStarted();
        // checkBeforeRun bounds the frames this takes; the count guards a stalled clock.
        double until = engine_.clock().realTime() + c.number;
        // The 1e-9 absorbs rounding in the clock: ten steps of 0.1 add up to 0.9999999999999999 in
        // doubles, and without it a wait of 1 s would then run an eleventh frame.
        for (int n = 0;
             n <= kMaxFramesPerCommand && engine_.clock().realTime() + 1e-9 < until && stepFrame();
             ++n) {}
        return true;
      }
      case CommandKind::Frame:
        ensureStarted();
        // The result is dropped on purpose of the same rule as above: a game that has quit does
        // not fail the line.
        stepFrame(c.number);
        return true;
      case CommandKind::Screenshot: return screenshot(c);
      case CommandKind::Click: return click(c);
      case CommandKind::Back: input::pressBackKey(engine_); return true;
      case CommandKind::Pointer: return pointer(c);
      case CommandKind::Axis:
        if (input::isMouseAxis(c.name))
          input::addMouseAxis(engine_, c.name, static_cast<float>(c.number));
        else
          engine_.use<Axes>().set(c.name, static_cast<float>(c.number));
        return true;
      // Input commands run no frame themselves; the script needs a later frames, wait or frame
      // line for the game's own frame code to run with the input in place.
      case CommandKind::Key: input::queueKey(engine_, c.name, c.flag); return true;
      case CommandKind::Pad:
        input::queuePadAxis(engine_, c.name, static_cast<float>(c.number));
        return true;
      case CommandKind::Pref: return pref(c);
      // The optional is dereferenced directly, so a command of this kind must carry a word that
      // parseReachability accepts.
      case CommandKind::Online: setReachability(engine_, *parseReachability(c.text)); return true;
      case CommandKind::Print: return print(c);
      case CommandKind::ExpectShown:
      case CommandKind::ExpectHidden: return expectShown(c);
      case CommandKind::ExpectText: return expectText(c);
      case CommandKind::ExpectValue: return expectValue(c);
      case CommandKind::ExpectInteractable: return expectInteractable(c);
      case CommandKind::ExpectPref: return expectPref(c);
      case CommandKind::ExpectNoPref:
        // Asks for the key and not for the value, so an entry the store cannot read still counts
        // as present and fails the line.
        if (prefs(engine_).hasKey(c.name))
          return mismatch("no entry " + inQuotes(c.name), describeStored(c.name));
        return true;
      case CommandKind::ExpectLog: return expectLog(c);
      case CommandKind::ExpectScene:
        if (engine_.activeScene() != c.count)
          return mismatch(fmt::format("scene {}", c.count),
                          fmt::format("scene {}", engine_.activeScene()));
        return true;
      case CommandKind::Place: return place(c);
      case CommandKind::Set: return setValue(c);
      case CommandKind::ExpectSound: return expectSound(c);
      case CommandKind::ExpectPlaying: return expectPlaying(c);
      case CommandKind::ExpectNear: return expectNear(c);
      case CommandKind::ExpectActive: return expectActive(c);
      case CommandKind::ExpectLogCount: return expectLogCount(c);
      case CommandKind::ExpectTimescale:
        // An expected 0 accepts anything up to 0.001, since near() does not shrink its tolerance
        // below that.
        if (!near(engine_.timeScale(), c.number))
          return mismatch(fmt::format("time scale {}", c.number),
                          fmt::format("{}", engine_.timeScale()));
        return true;
      case CommandKind::ExpectColor: return expectColor(c);
      case CommandKind::ExpectDrag: return expectDrag(c);
      case CommandKind::ExpectEnabled: return expectEnabled(c);
      case CommandKind::ExpectScale: return expectScale(c);
      case CommandKind::ExpectField: return expectField(c);
      case CommandKind::ExpectSoundCount: return expectSoundCount(c);
      case CommandKind::ExpectTimescaleBetween: return expectTimescaleBetween(c);
    }
    // The switch has no default: a CommandKind without a case of its own falls through to here and
    // ends the script with code 2.
    return failed(2, "command cannot run");
  }

  bool screenshot(const Command& c) {
    // Counts as success, so a script with screenshots can run to its end both with a window and
    // without one.
    if (!engine_.service<ScreenshotTaker>()) {
      out_ << "line " << c.line << ": screenshot skipped: no window (headless run)\n";
      return true;
    }
    std::string error;
    // A refused request is the script's fault and gives code 2. The two cases that break out share
    // the separate exit code for output that could not be written.
    switch (saveScreenshot(engine_, c.text, error)) {
      case ScreenshotResult::Saved: return true;
      case ScreenshotResult::Refused: return failed(2, "screenshot: " + error);
      case ScreenshotResult::NoWindow:
      case ScreenshotResult::NotWritten: break;
    }
    return failed(kExitOutputNotWritten, "screenshot: " + error);
  }

  bool click(const Command& c) {
    Object* o = object(c.name);
    if (!o) return false;
    auto* button = o->get<Button>();
    if (!button) return failed(1, o->path() + " has no button");
    // Asked first so that the failure can carry the button's own reason. The click then goes
    // straight to the button; unlike the pointer command, this queues no pointer event.
    if (!button->isClickable()) return failed(1, "cannot click: " + button->notClickableReason());
    button->click();
    return true;
  }

  /// A press, move or release at a point, or at the centre of a UI element's rectangle.
  bool pointer(const Command& c) {
    // Indexed by the value of c.pointer, so the order must follow that enum: 0 press, 1 move (a
    // drag to the input code), 2 release. A new enumerator needs an entry here.
    static constexpr input::PointerPhase kPhase[] = {
        input::PointerPhase::Press, input::PointerPhase::Drag, input::PointerPhase::Release};
    Vec2 at{static_cast<float>(c.number), static_cast<float>(c.number2)};
    // A named object overrides the coordinates. The centre is taken now, so a later move of the
    // element does not change the point already queued.
    if (!c.name.empty()) {
      Object* o = object(c.name);
      if (!o) return false;
      const auto* rect = o->get<RectTransform>();
      if (!rect) return failed(1, o->path() + " is not on the screen (it has no rectangle)");
      at = rect->center();
    }
    input::queuePointer(engine_, kPhase[static_cast<int>(c.pointer)], at);
    return true;
  }

  /// Moves the object to a world position; a body's velocities are cleared.
  bool place(const Command& c) {
    Object* o = object(c.name);
    if (!o) return false;
    const Vec3 p{static_cast<float>(c.number), static_cast<float>(c.number2),
                 static_cast<float>(c.number3)};
    // With a body, position and motion are both set through it; if the velocities were kept, the
    // object would drift away from the given place in the next frames.
    if (auto* body = o->get<RigidBody>()) {
      body->setPosition(p);
      body->setVelocity({});
      body->setAngularVelocity({});
    } else {
      o->transform().setPosition(p);
    }
    return true;
  }

  /// Sets a slider's or scrollbar's value as a player's drag would: only while it could be
  /// dragged, and with its handlers notified.
  bool setValue(const Command& c) {
    Object* o = object(c.name);
    if (!o) return false;
    auto* slider = o->get<Slider>();
    auto* bar = o->get<Scrollbar>();
    if (!slider && !bar) return failed(1, o->path() + " has no slider or scrollbar");
    // The slider wins when an object has both. The assignment below makes the same choice, so the
    // flag checked belongs to the control that is changed.
    const bool own = slider ? slider->interactable : bar->interactable;
    // All three must hold: the object is active together with its parents, the control's own flag
    // is on, and the canvas groups permit interaction.
    if (!o->activeInHierarchy() || !own || !canvasGroupsAllowInteraction(*o))
      return failed(1, "cannot drag " + o->path() + ": it is hidden or not interactable");
    if (slider)
      slider->setValue(static_cast<float>(c.number));
    else
      bar->setValue(static_cast<float>(c.number));
    return true;
  }

  // Looks only at events from audioStart_ on: with 12 events at the start and 15 now, it examines
  // indexes 12, 13 and 14. One-shots and started sources count, other kinds of event do not, and
  // the clip name must match exactly.
  bool expectSound(const Command& c) {
    const auto& events = engine_.use<AudioMixer>().events();
    for (size_t i = std::min(audioStart_, events.size()); i < events.size(); ++i)
      if ((events[i].kind == AudioEventKind::OneShot || events[i].kind == AudioEventKind::Play) &&
          events[i].clip == c.text)
        return true;
    return mismatch("the sound " + inQuotes(c.text) + " played",
                    "it not played since the script started");
  }

  /// Whether some running source sounds the clip now (its own clip playing and not paused,
  /// or a one-shot of it with time left); naming the sources that do when "no" was expected.
  bool expectPlaying(const Command& c) {
    std::string playing;
    for (const AudioSource& s : engine_.each<AudioSource>())
      if (s.isPlayingClip(c.text)) playing += (playing.empty() ? "" : ", ") + s.object().path();
    // The negation binds before the comparison, so this reads "some source plays it" equals "it
    // should be playing". Past this line the two differ, and c.flag alone tells which message
    // fits.
    if (!playing.empty() == c.flag) return true;
    if (c.flag)
      return mismatch("the sound " + inQuotes(c.text) + " playing now", "no source playing it");
    return mismatch("no source playing the sound " + inQuotes(c.text), "it playing on " + playing);
  }

  bool expectNear(const Command& c) {
    Object* o = object(c.name);
    if (!o) return false;
    const Vec3 want{static_cast<float>(c.number), static_cast<float>(c.number2),
                    static_cast<float>(c.number3)};
    const Vec3 at = o->transform().position();
    // Straight-line distance between world positions, limit included: an object at (3, 4, 0) is
    // exactly 5 from the origin and passes "within 5".
    if (distance(at, want) <= c.number4) return true;
    return mismatch(
        fmt::format("{} within {} of ({}, {}, {})", o->path(), c.number4, want.x, want.y, want.z),
        fmt::format("it at ({:.3f}, {:.3f}, {:.3f})", at.x, at.y, at.z));
  }

  bool expectActive(const Command& c) {
    Object* o = object(c.name);
    if (!o) return false;
    // Parents are left out of this: an object whose own flag is on under an inactive parent passes
    // as active here and as hidden in expectShown().
    if (o->activeSelf() == c.flag) return true;
    return mismatch(o->path() + (c.flag ? " active by its own flag" : " inactive by its own flag"),
                    c.flag ? "its own flag off" : "its own flag on");
  }

  // What components and class-wide values hold ----------------------------------------
  /// The colour of the object's image, shape, sprite or text label (the first it has, in
  /// that order), each of R, G, B and A within TOL.
  bool expectColor(const Command& c) {
    Object* o = object(c.name);
    if (!o) return false;
    const char* what = nullptr;
    Color color;
    // The order decides when an object has several of these; a button with an image and a label on
    // the same object is judged by its image.
    if (auto* image = o->get<Image>())
      what = "image", color = image->color;
    else if (auto* shape = o->get<ShapeRenderer>())
      what = "shape", color = shape->color;
    else if (auto* sprite = o->get<SpriteRenderer>())
      what = "sprite", color = sprite->color;
    else if (auto* label = o->get<Text>())
      what = "text", color = label->color;
    else
      return failed(1, o->path() + " has no image, shape, sprite or text label");
    const double want[] = {c.number, c.number2, c.number3, c.number4};
    const double found[] = {color.r, color.g, color.b, color.a};
    bool within = true;
    for (int i = 0; i < 4; ++i) within = within && std::fabs(found[i] - want[i]) <= c.number5;
    if (within) return true;
    return mismatch(
        fmt::format("{} {} colour ({}, {}, {}, {}) within {}", o->path(), what, want[0], want[1],
                    want[2], want[3], c.number5),
        fmt::format("({:.3f}, {:.3f}, {:.3f}, {:.3f})", found[0], found[1], found[2], found[3]));
  }

  bool expectDrag(const Command& c) {
    Object* o = object(c.name);
    if (!o) return false;
    auto* body = o->get<RigidBody>();
    if (!body) return failed(1, o->path() + " has no rigid body");
    // Compared with the tolerance of near(), as the script gives none for drag.
    if (near(body->drag(), c.number)) return true;
    return mismatch(fmt::format("{} drag {}", o->path(), c.number),
                    fmt::format("{}", body->drag()));
  }

  /// Every component of the named type on the object has its own enabled flag as asked.
  /// The type is the class name as log lines write it, with or without its namespace.
  bool expectEnabled(const Command& c) {
    Object* o = object(c.name);
    if (!o) return false;
    std::vector<const Component*> matches;
    std::string types, matchedType;
    bool ambiguous = false;
    for (const auto& component : o->components()) {
      const std::string type = component->typeName();
      types += (types.empty() ? "" : ", ") + type;
      // A short name must follow a "::" with something before it: "game::ui::Door" matches "Door"
      // and "ui::Door", but "oor" matches nothing.
      const bool named =
          type == c.text || (type.size() > c.text.size() + 2 && type.ends_with("::" + c.text));
      if (!named) continue;
      // Several components of one type are fine and are all checked. Two different types with the
      // same short name, such as "game::Door" and "ui::Door", are ambiguous, and the script has to
      // write the longer name.
      if (!matchedType.empty() && matchedType != type) ambiguous = true;
      matchedType = type;
      matches.push_back(component.get());
    }
    // Without this check the loop over the matches would have nothing to test, and a misspelt type
    // would pass.
    if (matches.empty())
      return failed(1, o->path() + " has no component " + inQuotes(c.text) + " (it has " +
                           (types.empty() ? "none" : types) + ")");
    if (ambiguous)
      return failed(2, inQuotes(c.text) + " is ambiguous on " + o->path() + ": " + types);
    for (const Component* component : matches)
      if (component->enabled() != c.flag)
        return mismatch(component->description() + (c.flag ? " enabled" : " disabled"),
                        c.flag ? "it disabled" : "it enabled");
    return true;
  }

  bool expectScale(const Command& c) {
    Object* o = object(c.name);
    if (!o) return false;
    // The scale relative to the parent: a child at 1 under a parent scaled to 2 reads as 1.
    const Vec3 s = o->transform().localScale();
    const double want[] = {c.number, c.number2, c.number3};
    const double found[] = {s.x, s.y, s.z};
    bool within = true;
    // The limit is inclusive, but a tolerance of 0 is stricter than it looks: a float 0.1 widened
    // to double is about 0.1000000015 and differs from the script's 0.1, while 0.5 is exact and
    // passes.
    for (int i = 0; i < 3; ++i) within = within && std::fabs(found[i] - want[i]) <= c.number4;
    if (within) return true;
    return mismatch(fmt::format("{} local scale ({}, {}, {}) within {}", o->path(), want[0],
                                want[1], want[2], c.number4),
                    fmt::format("({:.3f}, {:.3f}, {:.3f})", s.x, s.y, s.z));
  }

  /// A class-wide value the game lists (class_values.h): a bool against true or false, an
  /// int exactly, a float as `expect value` compares.
  bool expectField(const Command& c) {
    const ClassValues& values = engine_.use<ClassValues>();
    const std::optional<ClassValue> value = values.read(c.name);
    if (!value) {
      // The known names go into the message so that a misspelling can be corrected from the output
      // alone.
      std::string known;
      for (const std::string& name : values.names()) known += (known.empty() ? "" : ", ") + name;
      return failed(2, "no class-wide value called " + inQuotes(c.name) + " (the game lists " +
                           (known.empty() ? "none" : known) + ")");
    }
    const std::string expected = c.name + " = " + c.text;
    const std::string found = describeClassValue(*value);
    const bool wantBool = c.text == "true" || c.text == "false";
    // The kind of value is settled before the comparison, so asking a number for "true" gives code
    // 2 as a script mistake and not code 1 as a wrong value.
    if (const bool* b = std::get_if<bool>(&*value)) {
      if (!wantBool) return failed(2, c.name + " is true or false, not a number");
      return *b == (c.text == "true") || mismatch(expected, found);
    }
    if (wantBool) return failed(2, c.name + " is a number, not true or false");
    // Widening the int to double keeps the comparison exact: an expected 3.5 cannot match by being
    // cut to 3.
    if (const int* i = std::get_if<int>(&*value))
      return static_cast<double>(*i) == c.number || mismatch(expected, found);
    return near(std::get<float>(*value), c.number) || mismatch(expected, found);
  }

  /// Plays of the clip since the script started: one-shots and sources started on it.
  bool expectSoundCount(const Command& c) {
    // Counts over the same range and kinds of event as expectSound(), but needs the exact number,
    // so a count of 0 states that the clip has not been played.
    const auto& events = engine_.use<AudioMixer>().events();
    size_t plays = 0;
    for (size_t i = std::min(audioStart_, events.size()); i < events.size(); ++i)
      if ((events[i].kind == AudioEventKind::OneShot || events[i].kind == AudioEventKind::Play) &&
          events[i].clip == c.text)
        ++plays;
    if (plays == static_cast<size_t>(c.count)) return true;
    return mismatch(
        fmt::format("{} plays of the sound {} since the script started", c.count, inQuotes(c.text)),
        fmt::format("{}", plays));
  }

  bool expectTimescaleBetween(const Command& c) {
    const double scale = engine_.timeScale();
    // Both ends are included and no tolerance is added: a scale of 0.9995 fails "from 1 to 2",
    // although expecting a time scale of 1 would accept it.
    if (scale >= c.number && scale <= c.number2) return true;
    return mismatch(fmt::format("a time scale from {} to {}", c.number, c.number2),
                    fmt::format("{}", scale));
  }

  bool pref(const Command& c) {
    // The type chosen here decides how a later expect compares the entry: text and int exactly,
    // float with a tolerance.
    switch (c.prefType) {
      case PrefType::Int: prefs(engine_).setInt(c.name, c.count); break;
      case PrefType::Float: prefs(engine_).setFloat(c.name, static_cast<float>(c.number)); break;
      case PrefType::Text: prefs(engine_).setString(c.name, c.text); break;
    }
    return true;
  }

  bool expectShown(const Command& c) {
    Object* o = object(c.name);
    if (!o) return false;
    bool wantShown = c.kind == CommandKind::ExpectShown;
    // Shown means active together with its parents; transparency and position on the screen are
    // not considered.
    if (o->activeInHierarchy() == wantShown) return true;
    return mismatch(o->path() + (wantShown ? " shown" : " hidden"),
                    wantShown ? "it hidden" : "it shown");
  }

  bool expectText(const Command& c) {
    Object* o = object(c.name);
    if (!o) return false;
    auto* label = o->get<Text>();
    if (!label) return failed(1, o->path() + " has no text label");
    // The whole label has to match, including case and spaces; this is not a search for a part as
    // in the log checks.
    if (label->text == c.text) return true;
    return mismatch("text " + inQuotes(c.text), inQuotes(label->text));
  }

  bool expectValue(const Command& c) {
    Object* o = object(c.name);
    if (!o) return false;
    double value = 0;
    // The first match decides: a slider that also has an image on its object reports the slider's
    // value, not the image's fill amount.
    if (auto* slider = o->get<Slider>())
      value = slider->value();
    else if (auto* bar = o->get<Scrollbar>())
      value = bar->value();
    else if (auto* image = o->get<Image>())
      value = image->fillAmount();
    else
      return failed(1, o->path() + " has no slider, scrollbar or image");
    if (near(value, c.number)) return true;
    return mismatch(fmt::format("value {}", c.number), fmt::format("{}", value));
  }

  bool expectInteractable(const Command& c) {
    Object* o = object(c.name);
    if (!o) return false;
    // Stays true for an object that has just a canvas group, which leaves the verdict to the
    // groups alone.
    bool own = true;
    if (auto* button = o->get<Button>())
      own = button->interactable;
    else if (auto* slider = o->get<Slider>())
      own = slider->interactable;
    else if (auto* bar = o->get<Scrollbar>())
      own = bar->interactable;
    else if (!o->get<CanvasGroup>())
      return failed(1, o->path() + " has no button, slider, scrollbar or canvas group");
    // Unlike setValue(), this does not ask whether the object is active, so a hidden button can
    // still count as interactable.
    bool found = own && canvasGroupsAllowInteraction(*o);
    if (found == c.flag) return true;
    return mismatch(o->path() + (c.flag ? " interactable" : " not interactable"),
                    found
                        ? "it interactable"
                        : (own ? "a canvas group above it not interactable" : "its own flag off"));
  }

  bool expectPref(const Command& c) {
    const std::optional<PrefValue> stored = prefs(engine_).value(c.name);
    // An empty value has two causes, a missing key or an entry that cannot be read, and hasKey()
    // tells them apart for the message.
    if (!stored)
      return mismatch(inQuotes(c.name) + " = " + c.text, prefs(engine_).hasKey(c.name)
                                                             ? "an entry the store cannot read"
                                                             : "no entry");
    if (prefEquals(*stored, c.text)) return true;
    return mismatch(inQuotes(c.name) + " = " + c.text, describePref(*stored));
  }

  // Meant for a key already known to exist, so an empty value can only be reported as unreadable.
  std::string describeStored(const std::string& key) const {
    const std::optional<PrefValue> stored = prefs(engine_).value(key);
    return stored ? describePref(*stored) : "an entry the store cannot read";
  }

  bool print(const Command& c) {
    Object* o = object(c.name);
    if (!o) return false;
    printTree(*o, 0, true);
    out_.flush();
    return true;
  }
  void printTree(const Object& o, int depth, bool first = false) {
    // Used as the length limit for displayText(), so names and labels appear whole here, unlike
    // the shortened texts in outcome lines.
    constexpr size_t kWhole = std::numeric_limits<size_t>::max();
    out_ << std::string(static_cast<size_t>(depth) * 2, ' ') << displayText(o.name(), kWhole)
         << (o.activeInHierarchy() ? " [shown]" : " [hidden]");
    if (auto* label = o.get<Text>()) out_ << " text=" << inQuotes(displayText(label->text, kWhole));
    if (auto* slider = o.get<Slider>()) out_ << " value=" << slider->value();
    if (auto* bar = o.get<Scrollbar>()) out_ << " value=" << bar->value();
    if (auto* button = o.get<Button>())
      out_ << (button->isClickable() ? " clickable" : " not clickable");
    // Position and heading are given for the object asked for and not for its descendants, which
    // the recursion below calls with first left false.
    if (first) {
      const Vec3 p = o.transform().position();
      out_ << fmt::format(" position {:.3f} {:.3f} {:.3f} heading {:.1f}", p.x, p.y, p.z,
                          headingDegrees(o.transform().forward()));
    }
    out_ << "\n";
    // Hidden children are printed as well, two spaces deeper for each level.
    for (const Object* child : o.children()) printTree(*child, depth + 1);
  }

  Engine& engine_;
  std::ostream& out_;
  RunOptions options_;
  LogTally logs_;
  bool unkeptNoted_ = false;
  // The length of the event list when the Runner is built, which is where "since the script
  // started" begins. Members are initialised in the order they are declared, so engine_ has to
  // stay above this one.
  size_t audioStart_ = engine_.use<AudioMixer>().events().size();
  // Points into the scenario's command list, which must stay alive and unchanged while run() is
  // going on.
  const Command* line_ = nullptr;
  // Set by failed() alone, and returned by run() only after a command has returned false.
  RunResult result_;
  bool started_ = false;
  bool quitNoted_ = false;
};

}  // namespace

RunResult runScenario(const Scenario& scenario, Engine& engine, std::ostream& out,
                      RunOptions options) {
  // A bad line stops the script before anything runs.
  if (std::optional<RunResult> bad = checkBeforeRun(scenario, options)) {
    // The message can quote the script's own text, so it is prepared for display here; the Runner
    // does the same for its failures in failed().
    bad->message = displayText(bad->message);
    report(out, *bad);
    return *bad;
  }
  return Runner(engine, out, options).run(scenario);
}

RunResult runScenarioFile(const std::string& path, Engine& engine, std::ostream& out,
                          RunOptions options) {
  auto refuse = [&](const std::string& why) {
    RunResult result{2, 0,
                     // The path is cut, not the reason.
                     "cannot read the script file " + inQuotes(displayText(path)) + ": " + why};
    report(out, result);
    return result;
  };
  // Reading is bounded by kMaxScriptBytes, and any problem reported by the reader ends the run
  // with code 2 before parsing.
  FileText file = readFileText(path, kMaxScriptBytes);
  if (file.problem != FileProblem::None) return refuse(file.why);
  const std::string& text = file.text;
  // Parse errors need no handling here: they travel inside the Scenario and checkBeforeRun()
  // reports them. The temporary Scenario lives until runScenario() returns, so the Runner's
  // pointer into it stays valid.
  return runScenario(parseScenario(text), engine, out, options);
}

}  // namespace engine::script
