#pragma once
// Error kinds and completion states of the video-ad network, with the names under which
// they are logged.

#include <string_view>

namespace engine {

enum class VideoInitializationError {
  UNKNOWN,
  INTERNAL_ERROR,
  INVALID_ARGUMENT,
  AD_BLOCKER_DETECTED,
  NO_CONNECTION
};
enum class VideoLoadError {
  UNKNOWN,
  INITIALIZE_FAILED,
  INTERNAL_ERROR,
  INVALID_ARGUMENT,
  NO_FILL,
  TIMEOUT,
  NO_CONNECTION
};
enum class VideoShowError {
  UNKNOWN,
  NOT_INITIALIZED,
  NOT_READY,
  VIDEO_PLAYER_ERROR,
  INVALID_ARGUMENT,
  NO_CONNECTION,
  ALREADY_SHOWING,
  INTERNAL_ERROR
};
/// How a shown video ended: skipped by the player or watched to the end.
enum class VideoShowCompletionState { UNKNOWN, SKIPPED, COMPLETED };

std::string_view videoErrorName(VideoInitializationError error);
std::string_view videoErrorName(VideoLoadError error);
std::string_view videoErrorName(VideoShowError error);
std::string_view videoCompletionName(VideoShowCompletionState state);

}  // namespace engine
