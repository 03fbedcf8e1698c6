#pragma once
// Types the text of the chosen level into a label, one 16-bit text unit at a time, pausing
// `typingspeed` frame durations after each, so the typing follows the frame rate.

#include <span>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

class Typer : public engine::Component {
 public:
  engine::Ref<engine::Text> TypingText;  // where the text is shown
  float typingspeed = 4.0f;              // pause after a character, in frame durations
  std::vector<std::string> leveltext;    // text (UTF-8) of level n at position n-1
  int CurrentLevel = 0;                  // position in `leveltext` of the level played
  int index = 0;                         // 16-bit text units typed so far

  /// Saves the int "level" as `i`. Available for binding in the scene.
  void SetLevel(int i);
  /// Calls `Writer` by name after 0.02 s of scaled time. Available for binding in the scene.
  void Wait();
  void clear();
  void StartWriting();
  /// Types the next unit and schedules itself again until the text is complete.
  void Writer();

  void onStart() override;
  std::span<const engine::Method> methods() const override;

 private:
  /// The text of `CurrentLevel`, or null (with an error line) when there is none.
  const std::string* currentText() const;

  std::u16string source_;  // the text being typed, as 16-bit units
  // Which text source_ was converted from (the string, its buffer and its length).
  const std::string* sourceText_ = nullptr;
  const char* sourceData_ = nullptr;
  size_t sourceBytes_ = 0;
  std::string shown_;         // the units typed so far, as UTF-8
  char16_t pendingHigh_ = 0;  // a typed high surrogate waiting for its partner
};
