#pragma once
// One-shot effects of the flight stage, played on `audioSource` at full volume over
// whatever it plays: the low-fuel warning on OnFuelLowEvent, the empty-tank sound on
// OnFuelEmptyEvent, and a revive sound. It listens to the two fuel events exactly while it
// is enabled with an audio source; without one it disables itself. A missing clip is
// silent.

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Skylane {

class SfxController : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipRef lowFuelSound;
  engine::AudioClipRef levelFailSound;
  engine::AudioClipRef userRevivedSound;

  void HandleRevive();

  void onEnable() override;
  void onDisable() override;

 private:
  void HandleFuelLow();
  void HandleFuelEmpty();
  void play(const engine::AudioClipRef& clip);
};

}  // namespace Skylane
