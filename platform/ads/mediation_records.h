#pragma once
// The records the ad mediation SDK hands to its event handlers, and its banner positions.

#include <string>
#include <string_view>

namespace engine {

/// What the SDK knows about one advert.
struct AdInfo {
  std::string adUnitId;
  std::string networkName;  // the network that filled the advert
  std::string placement;
  double revenue = 0;  // in US dollars; 0 while unknown
};

enum class AdErrorCode {
  Unspecified,
  NoFill,
  NetworkError,
  NetworkTimeout,
  NotInitialized,
  AdNotReady,
  AlreadyShowing,
  DisplayFailed,
  InvalidAdUnit
};
std::string_view adErrorCodeName(AdErrorCode code);

struct AdErrorInfo {
  AdErrorCode code = AdErrorCode::Unspecified;
  std::string message;
};

struct AdReward {
  std::string label;
  int amount = 0;
};

/// Handed to the SDK-initialised handlers.
struct SdkConfiguration {
  bool isSuccessfullyInitialized = false;
  std::string countryCode;
};

enum class BannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};
std::string_view bannerPositionName(BannerPosition position);

}  // namespace engine
