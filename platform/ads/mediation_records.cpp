/*
 * Turns ad error codes and banner positions into words for log lines. Both functions return views
 * of string literals, which stay valid for the whole run. Neither switch has a default case, so a
 * compiler that checks enum switches can point out an enumerator added without a name.
 */
#include "platform/ads/mediation_records.h"

namespace engine {

std::string_view adErrorCodeName(AdErrorCode code) {
  switch (code) {
    case AdErrorCode::Unspecified: return "Unspecified";
    case AdErrorCode::NoFill: return "NoFill";
    case AdErrorCode::NetworkError: return "NetworkError";
    case AdErrorCode::NetworkTimeout: return "NetworkTimeout";
    case AdErrorCode::NotInitialized: return "NotInitialized";
    case AdErrorCode::AdNotReady: return "AdNotReady";
    case AdErrorCode::AlreadyShowing: return "AlreadyShowing";
    case AdErrorCode::DisplayFailed: return "DisplayFailed";
    case AdErrorCode::InvalidAdUnit: return "InvalidAdUnit";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Unspecified";
}

std::string_view bannerPositionName(BannerPosition position) {
  switch (position) {
    case BannerPosition::TopLeft: return "top left";
    case BannerPosition::TopCenter: return "top centre";
    case BannerPosition::TopRight: return "top right";
    case BannerPosition::Centered: return "centre";
    case BannerPosition::CenterLeft: return "centre left";
    case BannerPosition::CenterRight: return "centre right";
    case BannerPosition::BottomLeft: return "bottom left";
    case BannerPosition::BottomCenter: return "bottom centre";
    case BannerPosition::BottomRight: return "bottom right";
  }
  // As above, a value that matches no enumerator still gets a printable name.
  return "top left";
}

}  // namespace engine
