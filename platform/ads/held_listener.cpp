/*
 * Remembers a listener and, if it is also Trackable, a weak guard that tells when it has died. The
 * template bodies live here, so a listener kind must be instantiated at the end to link.
 */
#include "platform/ads/held_listener.h"

#include "platform/ads/video_ad_network.h"

namespace engine {

template <class Listener>
HeldListener<Listener>::HeldListener(Listener* listener) : listener_(listener) {
  if (auto* tracked = dynamic_cast<Trackable*>(listener)) {
    guard_ = Ref<Trackable>(tracked);
    tracked_ = true;
  }
}

template <class Listener>
HeldListener<Listener>::HeldListener(const HeldListener& other) = default;

template <class Listener>
HeldListener<Listener>& HeldListener<Listener>::operator=(const HeldListener& other) = default;

template <class Listener>
HeldListener<Listener>::~HeldListener() = default;

template <class Listener>
Listener* HeldListener<Listener>::get() const {
  // An empty guard alone is ambiguous: an untracked listener has one too. Only when `tracked_` is
  // set does it mean destroyed.
  return tracked_ && !guard_ ? nullptr : listener_;
}

template class HeldListener<VideoInitializationListener>;
template class HeldListener<VideoLoadListener>;
template class HeldListener<VideoShowListener>;

}  // namespace engine
