/*
 * Finds the mediation key in the environment or the settings file and wraps it in an SdkKey once
 * its form has been checked. Both sources end in fromText(), which runs problemWith() before
 * constructing, so a malformed key becomes a failure that names the source and the fault. A
 * non-empty environment value is final: when it is malformed, load() fails without trying the
 * file.
 */
#include "ads/sdk_key.h"

#include <algorithm>
#include <cstdlib>

#include "platform/data/json_file.h"
#include "platform/data/strict_fields.h"

namespace {

// Explicit ranges keep the test independent of the locale, unlike isalnum().
bool keyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

/// Overwrites the characters before the text is released.
void wipe(std::string& text) {
  // Writing through a volatile pointer keeps the compiler from dropping stores to memory that is
  // about to be released.
  volatile char* p = text.data();
  for (size_t i = 0; i < text.size(); ++i) p[i] = 0;
  text.clear();
}

}  // namespace

std::string SdkKey::problemWith(std::string_view text) {
  if (text.size() != kLength)
    return "must be " + std::to_string(kLength) + " characters long (it has " +
           std::to_string(text.size()) + ")";
  if (!std::all_of(text.begin(), text.end(), keyCharacter))
    return "may hold only letters, digits, '-' and '_'";
  return {};
}

engine::Loaded<SdkKey> SdkKey::fromText(std::string text, std::string_view source) {
  std::string problem = problemWith(text);
  if (!problem.empty()) {
    wipe(text);
    return engine::Loaded<SdkKey>::failure(std::string(source) + " " + problem);
  }
  return {SdkKey(std::move(text)), {}};
}

engine::Loaded<SdkKey> SdkKey::load() {
  if (const char* env = std::getenv(std::string(kEnvironmentVariable).c_str()); env && *env)
    return fromText(env, "environment variable " + std::string(kEnvironmentVariable));
  engine::JsonLoad file = engine::loadAssetJson(kSettingsFile);
  if (!file.value) return engine::Loaded<SdkKey>::failureOf(file);
  const std::string field(kSettingsField);
  engine::StrictFields r(*file.value, engine::assetPath(kSettingsFile));
  std::string text;
  if (!r.has(field.c_str()))
    r.fail(field, "is missing (or set " + std::string(kEnvironmentVariable) + ")");
  else
    r.text(field.c_str(), text);
  if (r.failed()) return engine::Loaded<SdkKey>::failure(r.line());
  return fromText(std::move(text), r.file() + ": field \"" + field + "\"");
}

SdkKey::SdkKey(SdkKey&& other) noexcept : text_(std::move(other.text_)) { wipe(other.text_); }

SdkKey::~SdkKey() { wipe(text_); }
