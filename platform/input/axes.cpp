/*
 * Keeps axis values in a map by name with the tilt beside them, and checks each write so that
 * readers get finite numbers.
 */
#include "platform/input/axes.h"

#include <cmath>

#include "platform/core/log.h"

namespace engine {
namespace {
bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

float Axes::get(std::string_view name) const {
  auto it = values_.find(name);
  return it == values_.end() ? 0.0f : it->second;
}

void Axes::set(std::string_view name, float value) {
  if (!std::isfinite(value)) {
    log::error("Input axis " + std::string(name) + ": refused a value that is not a number");
    return;
  }
  // Looking up by view builds no string; only an axis's first write makes a key.
  auto it = values_.find(name);
  if (it == values_.end()) {
    values_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

void Axes::setTilt(Vec3 acceleration) {
  if (!finite(acceleration)) {
    log::error("Device tilt: refused a value that is not a number");
    return;
  }
  tilt_ = acceleration;
}

// Emptying the map is enough, as get reads a missing name as 0.
void Axes::reset() {
  values_.clear();
  tilt_ = Vec3{};
}

}  // namespace engine
