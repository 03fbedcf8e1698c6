#pragma once
// Virtual input axes: named float values ("Horizontal", "Vertical", "Mouse X", ...) that
// on-screen controls, tilt inputs, the scenario driver and tests write, and that components
// read. Next to them lives the device tilt. Each engine keeps one set, across scenes:
//
//   engine().use<engine::Axes>().get("Vertical")
//
// A fresh engine reads 0 on every axis and no tilt; reset() puts them back to that.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/math.h"
#include "platform/core/service.h"

namespace engine {

class Axes : public EngineService {
 public:
  /// The axis value; 0 for an axis nobody has written.
  float get(std::string_view name) const;
  /// Writes an axis. A value that is not finite is refused with an error line.
  void set(std::string_view name, float value);

  /// Device tilt as an acceleration in units of gravity: x towards the right edge of the
  /// screen, y towards its top, z out of it. 0 on every axis until a tilt input writes it.
  Vec3 tilt() const { return tilt_; }
  void setTilt(Vec3 acceleration);

  /// Every axis back to 0 and the tilt back to 0.
  void reset();

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, float, NameHash, std::equal_to<>> values_;
  Vec3 tilt_;
};

}  // namespace engine
