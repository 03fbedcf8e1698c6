#pragma once
// The looping engine sound of the player's vehicle, kept in step with the level:
//   - silent (stopped) before play begins, once the level has failed or completed, and
//     without a level controller;
//   - held (paused) while the game is frozen during play (the pause panel, a control panel,
//     a video advert), and resumed where it was when the game runs again;
//   - otherwise, once the vehicle says its engine runs, looping, with its volume and pitch
//     rising from the idle values to the full ones with the engine's load (0..1).
// The load follows the vehicle's at `response` per second of real time, so a pedal pressed
// at once does not make the pitch jump. Leaving the level stops it with its scene.
// Vehicles derive from it and say when their engine runs and how hard it works.

#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

class VehicleEngineSound : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> source;
  float idleVolume = 0.15f;
  float fullVolume = 0.6f;
  float idlePitch = 1.0f;
  float fullPitch = 1.0f;
  float response = 4.0f;  // load change per second; 0 or less follows at once

  /// The load the sound now shows, 0..1.
  float load() const { return load_; }

  void onFrame() override;

 protected:
  /// Whether the engine runs now, and how hard (0..1) when it does.
  virtual bool engineRuns(float& load) = 0;

 private:
  void silence();

  float load_ = 0.0f;
};
