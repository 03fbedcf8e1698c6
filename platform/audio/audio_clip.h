#pragma once
// A sound asset: a name and a length in seconds. Clips are shared and never change, so
// sources and scenes hold them as AudioClipRef.

#include <cmath>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, float lengthSeconds)
      : name_(std::move(name)),
        length_(std::isfinite(lengthSeconds) && lengthSeconds > 0 ? lengthSeconds : 0.0f) {}
  const std::string& name() const { return name_; }
  float length() const { return length_; }

 private:
  std::string name_;
  float length_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

/// A new clip; a negative or non-finite length counts as 0 (a clip always ends).
inline AudioClipRef makeAudioClip(std::string name, float lengthSeconds) {
  return std::make_shared<const AudioClip>(std::move(name), lengthSeconds);
}

}  // namespace engine
