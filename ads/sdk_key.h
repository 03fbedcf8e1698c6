#pragma once
// The ad mediation SDK's key: 86 characters of letters, digits, '-' and '_'. It comes from
// the environment variable SKYHAUL_AD_SDK_KEY when that is set and not empty, otherwise
// from the field "sdkKey" of the advertising settings (settings/ads.json in the asset
// folder). The key is a secret: it is never written to a log or shown, error texts say
// only what is wrong with it, and its text is reached only through reveal(), to hand it to
// the SDK. The memory holding it is cleared when the key goes.

#include <string>
#include <string_view>

#include "ads/ad_settings_file.h"
#include "platform/data/loaded.h"

class SdkKey {
 public:
  static constexpr size_t kLength = 86;
  static constexpr std::string_view kEnvironmentVariable = "SKYHAUL_AD_SDK_KEY";
  static constexpr std::string_view kSettingsFile = kAdSettingsFile;
  static constexpr std::string_view kSettingsField = "sdkKey";

  /// What is wrong with `text` as a key (without repeating it), or empty when it is sound.
  static std::string problemWith(std::string_view text);
  /// The key from `source` ("environment variable ..." or "<file>: field ..."), checked.
  static engine::Loaded<SdkKey> fromText(std::string text, std::string_view source);
  /// The configured key: the environment variable first, then the settings file.
  static engine::Loaded<SdkKey> load();

  SdkKey(const SdkKey& other) = default;
  SdkKey(SdkKey&& other) noexcept;
  SdkKey& operator=(const SdkKey&) = delete;
  SdkKey& operator=(SdkKey&&) = delete;
  ~SdkKey();

  const std::string& reveal() const { return text_; }

 private:
  explicit SdkKey(std::string text) : text_(std::move(text)) {}
  std::string text_;
};
