#pragma once
// The video-ad network: videos addressed by placement name, reported to listeners. The
// listener callbacks carry the names under which the game's controller handles them.
//
// Callbacks are delivered on the main loop, during the engine's service update, never
// inside the call that caused them. A listener that is an engine object (a component) is
// held weakly: callbacks meant for it are dropped once it is destroyed. Any other listener
// must outlive the callbacks it asked for.

#include <optional>
#include <string>

#include "platform/ads/video_ad_errors.h"

namespace engine {

class VideoInitializationListener {
 public:
  virtual ~VideoInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(VideoInitializationError error,
                                      const std::string& message) = 0;
};

class VideoLoadListener {
 public:
  virtual ~VideoLoadListener() = default;
  virtual void OnNovaAdsAdLoaded(const std::string& placementId) = 0;
  virtual void OnNovaAdsFailedToLoad(const std::string& placementId, VideoLoadError error,
                                     const std::string& message) = 0;
};

class VideoShowListener {
 public:
  virtual ~VideoShowListener() = default;
  virtual void OnNovaAdsShowFailure(const std::string& placementId, VideoShowError error,
                                    const std::string& message) = 0;
  virtual void OnNovaAdsShowStart(const std::string& placementId) = 0;
  virtual void OnNovaAdsShowClick(const std::string& placementId) = 0;
  virtual void OnNovaAdsShowComplete(const std::string& placementId,
                                     VideoShowCompletionState state) = 0;
};

class VideoAdNetwork {
 public:
  virtual ~VideoAdNetwork() = default;

  /// Whether the network can run on this device at all.
  virtual bool isSupported() const = 0;
  virtual bool isInitialized() const = 0;
  virtual void initialize(const std::string& gameId, bool testMode,
                          VideoInitializationListener* listener) = 0;
  virtual void load(const std::string& placementId, VideoLoadListener* listener) = 0;
  /// Shows `placementId`, or the network's default placement when none is given.
  virtual void show(const std::optional<std::string>& placementId, VideoShowListener* listener) = 0;
};

}  // namespace engine
