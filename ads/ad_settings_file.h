#pragma once
// The advertising settings file in the asset folder: the mediation SDK key ("sdkKey", see
// sdk_key.h) and whether the menu carries the advert test panel ("testPanel").

#include <string_view>

inline constexpr std::string_view kAdSettingsFile = "settings/ads.json";
