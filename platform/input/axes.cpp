#include "platform/input/axes.h"

#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/core/log.h"

namespace engine {
namespace {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct AxisStore {
  std::unordered_map<std::string, float, NameHash, std::equal_to<>> values;
  Vec3 tilt;
};

AxisStore& store() {
  static AxisStore s;
  return s;
}

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

float Axes::get(std::string_view name) {
  const auto& values = store().values;
  auto it = values.find(name);
  return it == values.end() ? 0.0f : it->second;
}

void Axes::set(std::string_view name, float value) {
  if (!std::isfinite(value)) {
    log::error("Input axis " + std::string(name) + ": refused a value that is not a number");
    return;
  }
  auto& values = store().values;
  auto it = values.find(name);
  if (it == values.end()) {
    values.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

Vec3 Axes::tilt() { return store().tilt; }

void Axes::setTilt(Vec3 acceleration) {
  if (!finite(acceleration)) {
    log::error("Device tilt: refused a value that is not a number");
    return;
  }
  store().tilt = acceleration;
}

void Axes::reset() {
  store().values.clear();
  store().tilt = Vec3{};
}

}  // namespace engine
