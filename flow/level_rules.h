#pragma once
// What the level controller and the mission rules need to know of the running level: its
// kind, countdown, chase-camera values, truck rig, how play starts, whether completion asks
// for a rating and whether it has a closing sequence. Each level file says these (the
// gameplay scene reads them from it); the controller holds the running level's as
// GamePlay::loadedLevel, and nothing looks them up by level number.

#include <optional>

/// The chase camera's `distance`, `height` and `heightOffset`.
struct ChaseCameraValues {
  float distance = 0;
  float height = 0;
  float heightOffset = 0;
};

struct LevelRules {
  enum class Kind {
    None,       // no level loaded
    Aeroplane,  // the aeroplane: fuel, pickups, a landing on the finish strip
    Vehicle,    // a truck (or the level's own vehicle) against a countdown
  };
  enum class StartOfPlay {
    AeroplaneInput,  // the aeroplane input is switched on
    TruckScheme,     // the saved truck control scheme is applied
  };

  int number = 0;  // the level's number, 1 upwards
  Kind kind = Kind::None;
  /// Seconds of the countdown (vehicle levels; 0 on the others).
  float countdown = 0;
  /// Written to the chase camera at level start, and again when the loading sequence ends.
  std::optional<ChaseCameraValues> chaseCamera;
  std::optional<ChaseCameraValues> chaseCameraAfterLoading;
  /// The level's "Dummy" rig carries the truck chosen in the showroom.
  bool truckRig = false;
  StartOfPlay startOfPlay = StartOfPlay::AeroplaneInput;
  /// Completion shows the rate-us question instead of the completion panel.
  bool rateUs = false;
  /// Start of play switches the rig's animator on and shows the "Timeline" holder's closing
  /// sequence (child 2); the rig is looked up again whenever it is found hidden.
  bool closingSequence = false;

  bool vehicle() const { return kind == Kind::Vehicle; }
  bool aeroplane() const { return kind == Kind::Aeroplane; }
};
