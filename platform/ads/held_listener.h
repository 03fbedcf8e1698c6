#pragma once
// A listener handed to a simulated SDK, held until its callback is delivered. When the
// listener is an engine object (it derives from Trackable, as every component does) it is
// held weakly and reads as null once destroyed; any other listener is held as given.
// Defined for the video-ad network's three listener kinds (held_listener.cpp).

#include "platform/core/ref.h"

namespace engine {

template <class Listener>
class HeldListener {
 public:
  explicit HeldListener(Listener* listener);
  HeldListener(const HeldListener& other);
  HeldListener& operator=(const HeldListener& other);
  ~HeldListener();

  /// The listener, or null when there was none or it has been destroyed.
  Listener* get() const;

 private:
  Listener* listener_;
  Ref<Trackable> guard_;
  bool tracked_ = false;
};

}  // namespace engine
