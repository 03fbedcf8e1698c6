#pragma once
// How the simulated ad SDKs behave: delays, outcomes and rates, and the seed of their
// chance. Times are seconds of the engine's real clock, from 0 to 3600; rates are
// probabilities in 0..1.
// The defaults describe an ideal network (instant, always filled, never failing), which
// tests start from; the game's file assets/ads/sdk.json describes a realistic one.
//
// A load first fails with a network error at `loadErrorRate`; otherwise it brings an
// advert at `fillRate` and reports "no fill" else. Every outcome is drawn when the call is
// made, from the SDK's own generator, so the same seed and calls give the same run.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/json_file.h"
#include "platform/data/loaded.h"

namespace engine {

struct SimulatedFormatConfig {
  double loadSeconds = 0;
  double fillRate = 1;
  double loadErrorRate = 0;
  double displayFailureRate = 0;
  double advertSeconds = 1;
  double clickRate = 0;
};

struct SimulatedMediationConfig {
  double initialiseSeconds = 0;
  bool initialiseSucceeds = true;
  SimulatedFormatConfig interstitial;
  SimulatedFormatConfig rewarded;
};

struct SimulatedVideoConfig {
  bool supported = true;
  double initialiseSeconds = 0;
  bool initialiseSucceeds = true;
  std::string defaultPlacement = "video";  // shown when a show names no placement
  SimulatedFormatConfig videos;            // every placement
  double skipRate = 0;                     // share of shown videos the player skips
  double skipSeconds = 5;                  // how long a skipped video runs
};

struct SimulatedServicesCoreConfig {
  double initialiseSeconds = 0;
};

struct SimulatedAdsConfig {
  uint64_t seed = 1;
  SimulatedMediationConfig mediation;
  SimulatedVideoConfig video;
  SimulatedServicesCoreConfig servicesCore;
};

/// Reads `relative` in the asset folder. Each field of the wrong type or out of range gets
/// one warning naming the file and the field and keeps its default; missing fields keep
/// theirs quietly. Fails, with the line saying why, only when the file cannot be read or
/// does not hold an object.
Loaded<SimulatedAdsConfig> loadSimulatedAdsConfig(std::string_view relative = "ads/sdk.json");
Loaded<SimulatedAdsConfig> parseSimulatedAdsConfig(const Json& json, std::string_view file);
/// The file's configuration, or the defaults after a warning saying why the file gave none.
SimulatedAdsConfig simulatedAdsConfigOrDefaults(std::string_view relative = "ads/sdk.json");

}  // namespace engine
