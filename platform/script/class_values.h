#pragma once
// The class-wide values that carry a run's state from scene to scene (the menu's chosen
// level, the level controller's control index, the mission rules' failure flag, ...), by
// their "Class.field" names, for `expect field` in scripts. Scripts cannot see game code,
// so the game lists its values here once: each name with the variable that holds it.
// The table is a service of the engine, so each engine (each test) has its own.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/service.h"

namespace engine::script {

using ClassValue = std::variant<bool, int, float>;

class ClassValues final : public EngineService {
 public:
  using Getter = std::function<ClassValue()>;

  /// Lists `name` ("Class.field") read through `getter`; a name listed again takes the
  /// new getter.
  void add(const std::string& name, Getter getter);
  /// Lists a variable that lives as long as the program (a class-wide member).
  void watch(const std::string& name, const bool& variable);
  void watch(const std::string& name, const int& variable);
  void watch(const std::string& name, const float& variable);

  /// The value now, or nothing for a name not listed.
  std::optional<ClassValue> read(std::string_view name) const;
  /// The listed names in alphabetical order.
  std::vector<std::string> names() const;

 private:
  std::map<std::string, Getter, std::less<>> getters_;
};

/// "true", "false", "3" or "0.25".
std::string describeClassValue(const ClassValue& value);

}  // namespace engine::script
