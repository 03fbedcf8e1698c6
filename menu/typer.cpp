/*
 * Types the text of the current level into a label, one UTF-16 unit per step. onStart() clears the
 * progress and picks the text, StartWriting() checks it, and Writer() then schedules itself again
 * until the index reaches the end. The index, the text shown so far and a waiting high surrogate
 * belong together, which is why clear() resets all three.
 */
#include "menu/typer.h"

#include "flow/saved_progress.h"
#include "menu/main_menu.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace {

std::u16string toUtf16(const std::string& utf8) {
  std::u16string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // Counts the continuation bytes the lead byte announces; 4 marks a byte that cannot start a
    // character.
    const size_t extra = lead < 0x80    ? 0
                         : lead >= 0xF0 ? 3
                         : lead >= 0xE0 ? 2
                         : lead >= 0xC0 ? 1
                                        : 4;
    bool valid = extra < 4 && i + extra < utf8.size();
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
    // continuation bytes.
    char32_t cp = extra == 0 ? lead : (lead & (0x3Fu >> extra));
    for (size_t k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0u) == 0x80u;
      cp = (cp << 6) | (next & 0x3Fu);
    }
    if (!valid) {
      out.push_back(u'\uFFFD');  // a stray or cut-off byte
      // Skips one byte only, so a valid character right after the bad byte is still read.
      ++i;
      continue;
    }
    i += extra + 1;
    if (cp >= 0x10000) {
      // Splits into a surrogate pair: U+1F600 leaves 0xF600, giving 0xD83D and 0xDE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// Writes one code point as one to four bytes, for example U+00E9 as C3 A9.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

void Typer::onStart() {
  clear();
  // Levels count from 1 and texts from 0. With no level chosen this gives -1, which currentText()
  // reports as an error.
  CurrentLevel = mainmenu::currentlevel - 1;
  StartWriting();
}

void Typer::clear() {
  index = 0;
  shown_.clear();
  pendingHigh_ = 0;
  if (engine::Text* label = TypingText.get()) label->text.clear();
}

void Typer::StartWriting() {
  const std::string* text = currentText();
  if (!text) return;
  if (text->empty()) {
    engine::log::info("Enter Some Text to type");
    return;
  }
  Writer();
}

void Typer::Writer() {
  const std::string* text = currentText();
  if (!text) return;
  // Converted when the text starts or is replaced, not for every unit: typing stays linear
  // in the text's length.
  if (text != sourceText_ || text->data() != sourceData_ || text->size() != sourceBytes_) {
    source_ = toUtf16(*text);
    sourceText_ = text;
    sourceData_ = text->data();
    sourceBytes_ = text->size();
  }
  // Returning without a new invoke() is what ends the typing.
  if (index < 0 || static_cast<size_t>(index) >= source_.size()) return;
  const char16_t unit = source_[static_cast<size_t>(index)];
  ++index;
  // A high surrogate is shown with its partner, once that is typed; one without a partner
  // is left out.
  std::string piece;
  const char16_t high = pendingHigh_;
  // Cleared at once, so a high surrogate waits for one step only.
  pendingHigh_ = 0;
  if (high && unit >= 0xDC00 && unit < 0xE000)
    appendUtf8(piece, 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (unit - 0xDC00));
  else if (unit >= 0xD800 && unit < 0xDC00)
    pendingHigh_ = unit;
  else
    appendUtf8(piece, unit);
  shown_ += piece;
  if (engine::Text* label = TypingText.get()) {
    // Appended while the label holds what was typed so far; replaced when anything else
    // wrote it.
    if (label->text.size() + piece.size() == shown_.size())
      label->text += piece;
    else
      label->text = shown_;
  }
  // The delay scales with the last frame's length: a typingspeed of 2 and a 0.02 s frame give 0.04
  // s.
  invoke("Writer", typingspeed * engine().clock().deltaTime());
}

void Typer::Wait() { invoke("Writer", 0.02f); }

// Only the saved preference changes; the text being typed still follows CurrentLevel.
void Typer::SetLevel(int i) { engine::prefs(engine()).setInt(SavedProgress::kLevel, i); }

// The pointer leads into leveltext, so it must not be used after that list changes.
const std::string* Typer::currentText() const {
  if (CurrentLevel < 0 || static_cast<size_t>(CurrentLevel) >= leveltext.size()) {
    engine::log::error("Typer: no level text for level " + std::to_string(CurrentLevel + 1) + " (" +
                       std::to_string(leveltext.size()) + " texts) on " + object().path());
    return nullptr;
  }
  return &leveltext[static_cast<size_t>(CurrentLevel)];
}

std::span<const engine::Method> Typer::methods() const {
  // Writer() and Wait() schedule by name, so the "Writer" entry must match the string they pass.
  static constexpr engine::Method list[] = {
      engine::method<&Typer::Writer>("Writer"), engine::method<&Typer::Wait>("Wait"),
      engine::method<&Typer::clear>("clear"), engine::method<&Typer::StartWriting>("StartWriting")};
  return list;
}
