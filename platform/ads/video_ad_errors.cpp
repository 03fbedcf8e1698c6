/*
 * Maps each error kind and completion state to its enumerator's spelling for log text, with one
 * switch per enum.
 */
#include "platform/ads/video_ad_errors.h"

namespace engine {

std::string_view videoErrorName(VideoInitializationError error) {
  // There is no default case, so a compiler that checks enum switches can point out an enumerator
  // added without a name.
  switch (error) {
    case VideoInitializationError::UNKNOWN: return "UNKNOWN";
    case VideoInitializationError::INTERNAL_ERROR: return "INTERNAL_ERROR";
    case VideoInitializationError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
    case VideoInitializationError::AD_BLOCKER_DETECTED: return "AD_BLOCKER_DETECTED";
    case VideoInitializationError::NO_CONNECTION: return "NO_CONNECTION";
  }
  // Reached by a value outside the enumerators, such as one cast from an integer; it reads the
  // same as a real UNKNOWN.
  return "UNKNOWN";
}

// The enums share names but not numbers: INTERNAL_ERROR is 1 for initialisation, 2 here and 7 for
// showing, so a value must not be cast from one to another.
std::string_view videoErrorName(VideoLoadError error) {
  switch (error) {
    case VideoLoadError::UNKNOWN: return "UNKNOWN";
    case VideoLoadError::INITIALIZE_FAILED: return "INITIALIZE_FAILED";
    case VideoLoadError::INTERNAL_ERROR: return "INTERNAL_ERROR";
    case VideoLoadError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
    case VideoLoadError::NO_FILL: return "NO_FILL";
    case VideoLoadError::TIMEOUT: return "TIMEOUT";
    case VideoLoadError::NO_CONNECTION: return "NO_CONNECTION";
  }
  return "UNKNOWN";
}

std::string_view videoErrorName(VideoShowError error) {
  switch (error) {
    case VideoShowError::UNKNOWN: return "UNKNOWN";
    case VideoShowError::NOT_INITIALIZED: return "NOT_INITIALIZED";
    case VideoShowError::NOT_READY: return "NOT_READY";
    case VideoShowError::VIDEO_PLAYER_ERROR: return "VIDEO_PLAYER_ERROR";
    case VideoShowError::INVALID_ARGUMENT: return "INVALID_ARGUMENT";
    case VideoShowError::NO_CONNECTION: return "NO_CONNECTION";
    case VideoShowError::ALREADY_SHOWING: return "ALREADY_SHOWING";
    case VideoShowError::INTERNAL_ERROR: return "INTERNAL_ERROR";
  }
  return "UNKNOWN";
}

// The view refers to a string literal, so the result can be kept without copying.
std::string_view videoCompletionName(VideoShowCompletionState state) {
  switch (state) {
    case VideoShowCompletionState::UNKNOWN: return "UNKNOWN";
    case VideoShowCompletionState::SKIPPED: return "SKIPPED";
    case VideoShowCompletionState::COMPLETED: return "COMPLETED";
  }
  return "UNKNOWN";
}

}  // namespace engine
