// Parsing of scenario scripts into commands (scenario.h).

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/script/scenario.h"

namespace engine::script {

namespace {

// One line split up. When `error` is set, `words` may hold what came before the bad part and
// `source` is empty, so `error` has to be looked at first, as parseScenario does.
struct Tokens {
  std::vector<std::string> words;
  std::string source;  // the line without its comment, trimmed
  std::string error;
};

/// Splits a line into words and double-quoted strings; `#` outside quotes ends the line.
Tokens tokenize(std::string_view line) {
  Tokens t;
  size_t i = 0, end = line.size();
  // Just past the last word read; it cuts trailing blanks and the comment off `source`.
  size_t lastChar = 0;
  while (i < end) {
    char c = line[i];
    // Taking '\r' as a blank lets files with Windows line ends parse the same way.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '#') break;
    std::string word;
    // A quoted string ends at its closing quote, blank or not, so `"a"b` makes two words. `""`
    // makes an empty word, which is why the handlers below test for emptiness where they need a
    // name.
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < end) {
        char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        // Only `\"` and `\\` are escapes. Before any other character the backslash stays, so
        // `"a\n"` holds a backslash and an n.
        if (q == '\\' && i < end && (line[i] == '"' || line[i] == '\\')) q = line[i++];
        word += q;
      }
      if (!closed) {
        t.error = "a double-quoted string is not closed";
        return t;
      }
    } else {
      while (i < end && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#') {
        // Refused so that a stray quote, as in `ab"c d"`, is reported instead of becoming part of
        // a name.
        if (line[i] == '"') {
          t.error = "a double quote inside a word";
          return t;
        }
        word += line[i++];
      }
    }
    t.words.push_back(std::move(word));
    lastChar = i;
  }
  // `source` is cut from the line itself, so quotes and escapes stay as typed: `  wait 2  # pause`
  // gives `wait 2`.
  size_t first = line.find_first_not_of(" \t");
  if (!t.words.empty() && first != std::string_view::npos)
    t.source = std::string(line.substr(first, lastChar - first));
  return t;
}

/// Past a leading '+' (which from_chars does not take), unless a sign follows it.
const char* skipPlus(const char* b, const char* e) {
  // "+5" becomes "5". "+-5" keeps its plus so that from_chars fails on it; skipping the plus would
  // let it pass as -5.
  return e - b >= 2 && b[0] == '+' && b[1] != '-' && b[1] != '+' ? b + 1 : b;
}

/// A finite number that also fits a float (positions, axes and values are floats).
bool parseNumber(const std::string& text, double& out) {
  const char* b = text.data();
  const char* e = b + text.size();
  b = skipPlus(b, e);
  // from_chars stops at the first character it cannot use, so the test on `ptr` rejects "3x". It
  // also reads "inf" and "nan", hence the finite test, and 1e39 fits a double but is refused as
  // too large for a float. `out` may be written even when the result is false.
  auto [ptr, ec] = std::from_chars(b, e, out);
  return ec == std::errc() && ptr == e && std::isfinite(out) &&
         std::fabs(out) <= std::numeric_limits<float>::max();
}

// Tells too large from not a number, so that frames() can name its limit.
enum class Whole { Ok, NotWhole, BelowRange, AboveRange };

/// A whole number in [lo, hi].
Whole parseWhole(const std::string& text, int& out, long long lo = INT_MIN,
                 long long hi = INT_MAX) {
  const char* b = text.data();
  const char* e = b + text.size();
  b = skipPlus(b, e);
  long long value = 0;
  auto [ptr, ec] = std::from_chars(b, e, value);
  // Comes before the overflow test because from_chars moves past all the digits of a number too
  // big for long long: twenty nines are AboveRange, but twenty nines and an "x" are NotWhole.
  if (ptr != e || b == e) return Whole::NotWhole;
  if (ec == std::errc::result_out_of_range)
    return *b == '-' ? Whole::BelowRange : Whole::AboveRange;
  if (ec != std::errc()) return Whole::NotWhole;
  if (value < lo) return Whole::BelowRange;
  if (value > hi) return Whole::AboveRange;
  // The cast loses nothing as long as `lo` and `hi` lie within int, as the defaults do. `out` is
  // written on this path only.
  out = static_cast<int>(value);
  return Whole::Ok;
}

/// Empty when `name` is a usable object name or path (no empty segment), else why not.
std::string checkObjectName(const std::string& name) {
  // Tested first because front() and back() need a character. findObject refuses empty segments
  // too; checking here reports them with the script's line number.
  if (name.empty()) return "empty object name";
  if (name.front() == '/' || name.back() == '/' || name.find("//") != std::string::npos)
    return "\"" + name + "\" is not a valid object path (a segment is empty)";
  return {};
}

/// Fills `cmd` from the words; returns an error text, empty on success.
class LineParser {
 public:
  // Keeps references, so both arguments must outlive the parser, and `words` must not be empty
  // because parse() reads its first word. After an error `cmd` may be partly filled, and
  // parseScenario drops it.
  LineParser(const std::vector<std::string>& words, Command& cmd) : w_(words), cmd_(cmd) {}

  // The first word picks a handler. Handlers check the number of words before they index them,
  // fill the command's fields and finish through set(), so an empty string means that the whole
  // line was accepted.
  std::string parse() {
    const std::string& head = w_[0];
    if (head == "frames") return frames();
    if (head == "wait") return seconds();
    if (head == "frame") return oneFrame();
    if (head == "screenshot") return screenshot();
    if (head == "click") return named(CommandKind::Click, 1);
    if (head == "back") return arity(0) ? set(CommandKind::Back) : usage("back");
    if (head == "pointer") return pointer();
    if (head == "axis") return axis();
    if (head == "key") return key();
    if (head == "pad") return pad();
    if (head == "pref") return pref();
    if (head == "online") return online();
    if (head == "print") return named(CommandKind::Print, 1);
    if (head == "expect") return expect();
    if (head == "place") return place();
    if (head == "set") return setValue();
    return "unknown command \"" + head + "\"";
  }

 private:
  // `from` is how many words come before the arguments: 1 for a plain command, 2 after "expect".
  // `expect near NAME X Y Z TOL` has 7 words, which is 2 + 5.
  bool arity(size_t n, size_t from = 1) const { return w_.size() == from + n; }
  // Returns the empty text that stands for success, so a handler can end with this call.
  std::string set(CommandKind kind) {
    cmd_.kind = kind;
    return {};
  }
  static std::string usage(std::string_view form) { return "usage: " + std::string(form); }

  // `from` is also the index of the name itself, and the message quotes the word before it.
  std::string named(CommandKind kind, size_t from) {
    if (!arity(1, from)) return "expected one object name after \"" + w_[from - 1] + "\"";
    return nameAt(from, kind);
  }
  /// Takes word `at` as the object name of a command of `kind`.
  std::string nameAt(size_t at, CommandKind kind) {
    cmd_.name = w_[at];
    if (std::string error = checkObjectName(cmd_.name); !error.empty()) return error;
    return set(kind);
  }
  std::string frames() {
    // A wrong number of words is treated as NotWhole, so it shares the last message with negative
    // counts and non-numbers. Zero frames are allowed.
    Whole parsed =
        arity(1) ? parseWhole(w_[1], cmd_.count, 0, kMaxFramesPerCommand) : Whole::NotWhole;
    if (parsed == Whole::Ok) return set(CommandKind::Frames);
    if (parsed == Whole::AboveRange)
      return "\"frames\" runs at most " + std::to_string(kMaxFramesPerCommand) + " frames a line";
    return "\"frames\" needs a number of frames (a whole number, 0 or more)";
  }
  std::string seconds() {
    // The word count is tested first; the later tests would otherwise index past the end.
    if (!arity(1) || !parseNumber(w_[1], cmd_.number) || cmd_.number < 0)
      return "\"wait\" needs a number of seconds (0 or more)";
    return set(CommandKind::Wait);
  }
  std::string oneFrame() {
    // Unlike `wait`, zero is refused here.
    if (!arity(1) || !parseNumber(w_[1], cmd_.number) || cmd_.number <= 0)
      return "\"frame\" needs the frame's length in seconds (above 0)";
    return set(CommandKind::Frame);
  }
  std::string screenshot() {
    if (!arity(1) || w_[1].empty()) return usage("screenshot FILE");
    cmd_.text = w_[1];
    return set(CommandKind::Screenshot);
  }
  std::string pointer() {
    static constexpr std::string_view kForm = "pointer down|move|up X Y|NAME";
    if (!arity(2) && !arity(3)) return usage(kForm);
    if (w_[1] == "down")
      cmd_.pointer = PointerStep::Down;
    else if (w_[1] == "move")
      cmd_.pointer = PointerStep::Move;
    else if (w_[1] == "up")
      cmd_.pointer = PointerStep::Up;
    else
      return "unknown pointer action \"" + w_[1] + "\" (" + std::string(kForm) + ")";
    if (arity(2)) {
      // One word is a UI element's name (its centre); a lone number lacks its Y.
      double unused = 0;
      // An element whose whole name reads as a number cannot be given by that name alone, but a
      // path such as "Menu/12" is not a number and passes.
      if (parseNumber(w_[2], unused)) return usage(kForm);
      return nameAt(2, CommandKind::Pointer);
    }
    // This form leaves `name` empty, while the other one requires a name; that tells the two apart
    // in the finished command.
    if (!parseNumber(w_[2], cmd_.number) || !parseNumber(w_[3], cmd_.number2))
      return "pointer position must be two numbers";
    return set(CommandKind::Pointer);
  }
  std::string axis() {
    if (!arity(2) || w_[1].empty()) return usage("axis NAME VALUE");
    if (!parseNumber(w_[2], cmd_.number)) return "axis value must be a number";
    cmd_.name = w_[1];
    return set(CommandKind::Axis);
  }
  std::string key() {
    static constexpr std::string_view kForm = "key NAME down|up";
    if (!arity(2) || w_[1].empty()) return usage(kForm);
    if (w_[2] != "down" && w_[2] != "up")
      return "unknown key action \"" + w_[2] + "\" (" + std::string(kForm) + ")";
    cmd_.name = w_[1];
    cmd_.flag = w_[2] == "down";
    return set(CommandKind::Key);
  }
  std::string pad() {
    if (!arity(2) || w_[1].empty()) return usage("pad NAME VALUE");
    if (!parseNumber(w_[2], cmd_.number) || cmd_.number < -1 || cmd_.number > 1)
      return "a controller input's value must be a number from -1 to 1";
    cmd_.name = w_[1];
    return set(CommandKind::Pad);
  }
  std::string pref() {
    if (!arity(3) || w_[1].empty()) return usage("pref KEY int|float|text VALUE");
    cmd_.name = w_[1];
    // The text is kept as written for every type, beside the parsed value. `pref K int +7` stores
    // "+7" here and 7 in `count`; a float goes to `number`.
    cmd_.text = w_[3];
    if (w_[2] == "int") {
      cmd_.prefType = PrefType::Int;
      if (parseWhole(w_[3], cmd_.count) != Whole::Ok)
        return "\"" + w_[3] + "\" is not a whole number that fits an int";
    } else if (w_[2] == "float") {
      cmd_.prefType = PrefType::Float;
      if (!parseNumber(w_[3], cmd_.number)) return "\"" + w_[3] + "\" is not a number";
    } else if (w_[2] == "text") {
      // Any text is taken, an empty one included.
      cmd_.prefType = PrefType::Text;
    } else {
      return "unknown pref type \"" + w_[2] + "\" (int, float or text)";
    }
    return set(CommandKind::Pref);
  }
  std::string online() {
    if (!arity(1) || (w_[1] != "none" && w_[1] != "carrier" && w_[1] != "lan"))
      return usage("online none|carrier|lan");
    cmd_.text = w_[1];
    return set(CommandKind::Online);
  }
  /// Three numbers from word `at` into number, number2, number3.
  bool threeNumbers(size_t at) {
    // The words are not counted here, so the caller must have checked that `at + 2` exists.
    return parseNumber(w_[at], cmd_.number) && parseNumber(w_[at + 1], cmd_.number2) &&
           parseNumber(w_[at + 2], cmd_.number3);
  }
  std::string place() {
    if (!arity(4)) return usage("place NAME X Y Z");
    // The numbers start at word 2 because word 1 is the name, which is checked last.
    if (!threeNumbers(2)) return "the position must be three numbers";
    return nameAt(1, CommandKind::Place);
  }
  std::string setValue() {
    if (!arity(2) || !parseNumber(w_[2], cmd_.number)) return usage("set NAME V");
    return nameAt(1, CommandKind::Set);
  }
  std::string expect() {
    if (w_.size() < 2) return "\"expect\" needs what to check";
    const std::string& what = w_[1];
    if (what == "shown") return named(CommandKind::ExpectShown, 2);
    if (what == "hidden") return named(CommandKind::ExpectHidden, 2);
    if (what == "text") {
      // Only the count is checked, so `expect text NAME ""` is a valid line.
      if (!arity(2, 2)) return usage("expect text NAME \"TEXT\"");
      cmd_.text = w_[3];
      return nameAt(2, CommandKind::ExpectText);
    }
    if (what == "value") {
      if (!arity(2, 2) || !parseNumber(w_[3], cmd_.number)) return usage("expect value NAME V");
      return nameAt(2, CommandKind::ExpectValue);
    }
    if (what == "interactable") {
      if (!arity(2, 2) || (w_[3] != "yes" && w_[3] != "no"))
        return usage("expect interactable NAME yes|no");
      cmd_.flag = w_[3] == "yes";
      return nameAt(2, CommandKind::ExpectInteractable);
    }
    if (what == "pref") {
      if (!arity(2, 2) || w_[2].empty()) return usage("expect pref KEY VALUE");
      cmd_.name = w_[2];
      // The line gives no type for the value, so it stays text and is not parsed here.
      cmd_.text = w_[3];
      return set(CommandKind::ExpectPref);
    }
    if (what == "no-pref") {
      if (!arity(1, 2) || w_[2].empty()) return usage("expect no-pref KEY");
      cmd_.name = w_[2];
      return set(CommandKind::ExpectNoPref);
    }
    if (what == "log") {
      if (!arity(1, 2)) return usage("expect log \"TEXT\"");
      cmd_.text = w_[2];
      return set(CommandKind::ExpectLog);
    }
    if (what == "scene") {
      if (!arity(1, 2) || parseWhole(w_[2], cmd_.count) != Whole::Ok)
        return usage("expect scene N");
      return set(CommandKind::ExpectScene);
    }
    if (what == "timescale") {
      if (!arity(1, 2) || !parseNumber(w_[2], cmd_.number)) return usage("expect timescale V");
      return set(CommandKind::ExpectTimescale);
    }
    if (what == "sound") {
      if (!arity(1, 2) || w_[2].empty()) return usage("expect sound CLIP");
      cmd_.text = w_[2];
      return set(CommandKind::ExpectSound);
    }
    if (what == "playing") {
      if (!arity(2, 2) || w_[2].empty() || (w_[3] != "yes" && w_[3] != "no"))
        return usage("expect playing CLIP yes|no");
      cmd_.text = w_[2];
      cmd_.flag = w_[3] == "yes";
      return set(CommandKind::ExpectPlaying);
    }
    if (what == "near") {
      if (!arity(5, 2)) return usage("expect near NAME X Y Z TOL");
      // The name is word 2, the position words 3 to 5 and the tolerance word 6. A tolerance of 0
      // is allowed.
      if (!threeNumbers(3) || !parseNumber(w_[6], cmd_.number4) || cmd_.number4 < 0)
        return "the position must be three numbers and the tolerance a number, 0 or more";
      return nameAt(2, CommandKind::ExpectNear);
    }
    if (what == "active") {
      if (!arity(2, 2) || (w_[3] != "yes" && w_[3] != "no"))
        return usage("expect active NAME yes|no");
      cmd_.flag = w_[3] == "yes";
      return nameAt(2, CommandKind::ExpectActive);
    }
    if (what == "log-count") {
      // The lower bound of 0 lets a script expect that a text was not logged at all.
      if (!arity(2, 2) || parseWhole(w_[3], cmd_.count, 0) != Whole::Ok)
        return usage("expect log-count \"TEXT\" N");
      cmd_.text = w_[2];
      return set(CommandKind::ExpectLogCount);
    }
    // Two kinds of "nothing" meet here: no value means that expectState does not know the check,
    // while an empty string means that it parsed well.
    if (std::optional<std::string> state = expectState(what)) return *state;
    return "unknown check \"expect " + what + "\"";
  }

  // Checks of what components and class-wide values hold ------------------------------
  /// The error text (empty on success) of one of these checks; nothing when `what` is
  /// none of them.
  std::optional<std::string> expectState(const std::string& what) {
    if (what == "color") {
      if (!arity(6, 2)) return usage("expect color NAME R G B A TOL");
      // Alpha takes number4, so the tolerance moves to number5; `near` and `scale` keep theirs in
      // number4.
      if (!threeNumbers(3) || !parseNumber(w_[6], cmd_.number4) ||
          !parseNumber(w_[7], cmd_.number5) || cmd_.number5 < 0)
        return "the colour must be four numbers and the tolerance a number, 0 or more";
      return nameAt(2, CommandKind::ExpectColor);
    }
    if (what == "drag") {
      if (!arity(2, 2) || !parseNumber(w_[3], cmd_.number)) return usage("expect drag NAME V");
      return nameAt(2, CommandKind::ExpectDrag);
    }
    if (what == "enabled") {
      if (!arity(3, 2) || w_[3].empty() || (w_[4] != "yes" && w_[4] != "no"))
        return usage("expect enabled NAME COMPONENT yes|no");
      cmd_.text = w_[3];
      cmd_.flag = w_[4] == "yes";
      return nameAt(2, CommandKind::ExpectEnabled);
    }
    if (what == "scale") {
      if (!arity(5, 2)) return usage("expect scale NAME X Y Z TOL");
      if (!threeNumbers(3) || !parseNumber(w_[6], cmd_.number4) || cmd_.number4 < 0)
        return "the scale must be three numbers and the tolerance a number, 0 or more";
      return nameAt(2, CommandKind::ExpectScale);
    }
    if (what == "field") return classField();
    if (what == "sound-count") {
      // The clip may not be empty, but a count of 0 is accepted.
      if (!arity(2, 2) || w_[2].empty() || parseWhole(w_[3], cmd_.count, 0) != Whole::Ok)
        return usage("expect sound-count CLIP N");
      cmd_.text = w_[2];
      return set(CommandKind::ExpectSoundCount);
    }
    if (what == "timescale-between") {
      if (!arity(2, 2) || !parseNumber(w_[2], cmd_.number) || !parseNumber(w_[3], cmd_.number2))
        return usage("expect timescale-between LO HI");
      // Equal bounds pass, which asks for one exact value.
      if (cmd_.number > cmd_.number2) return "\"expect timescale-between\" needs LO at most HI";
      return set(CommandKind::ExpectTimescaleBetween);
    }
    return std::nullopt;
  }
  /// `expect field CLASS.FIELD V`: V is a number, or true or false.
  std::string classField() {
    if (!arity(2, 2)) return usage("expect field CLASS.FIELD V");
    const std::string& name = w_[2];
    const size_t dot = name.find('.');
    // Requires exactly one dot with text on both sides: "A.b" passes, while "Ab", ".b", "A." and
    // "A.b.c" do not.
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size() ||
        name.find('.', dot + 1) != std::string::npos)
      return "\"" + name + "\" is not the name of a class-wide value (CLASS.FIELD)";
    const std::string& value = w_[3];
    // For true and false `number` stays 0, so `text` is what tells "false" from "0".
    if (value != "true" && value != "false" && !parseNumber(value, cmd_.number))
      return "the value of \"expect field\" must be a number, true or false";
    cmd_.name = name;
    cmd_.text = value;
    return set(CommandKind::ExpectField);
  }

  const std::vector<std::string>& w_;
  Command& cmd_;
};

}  // namespace

Scenario parseScenario(std::string_view text) {
  Scenario scenario;
  int lineNumber = 0;
  size_t pos = 0;
  // `<=` lets an empty text, or the rest after a final newline, go through once as a blank line,
  // which adds no command.
  while (pos <= text.size()) {
    size_t next = text.find('\n', pos);
    std::string_view line =
        text.substr(pos, next == std::string_view::npos ? std::string_view::npos : next - pos);
    // Counted before anything can skip or reject the line, so blank and comment lines count and
    // errors name the line an editor shows.
    ++lineNumber;
    Tokens tokens = tokenize(line);
    if (!tokens.error.empty()) {
      // Stops at the first bad line; the commands of the lines before it stay in the result.
      scenario.error = ParseError{lineNumber, tokens.error};
      return scenario;
    }
    // Blank and comment-only lines have no words. Skipping them also keeps LineParser's need for a
    // first word.
    if (!tokens.words.empty()) {
      Command cmd{};
      cmd.line = lineNumber;
      cmd.source = tokens.source;
      std::string error = LineParser(tokens.words, cmd).parse();
      if (!error.empty()) {
        scenario.error = ParseError{lineNumber, error};
        return scenario;
      }
      scenario.commands.push_back(std::move(cmd));
    }
    if (next == std::string_view::npos) break;
    pos = next + 1;
  }
  return scenario;
}

}  // namespace engine::script
