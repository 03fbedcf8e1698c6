/*
 * Keeps a table from names to getters instead of values, so each read calls the getter and reports
 * what the variable holds at that moment.
 */
#include "platform/script/class_values.h"

#include <fmt/format.h>

namespace engine::script {

void ClassValues::add(const std::string& name, Getter getter) {
  getters_.insert_or_assign(name, std::move(getter));
}

// The getter captures a reference, not a copy, so the variable must still exist whenever the name
// is read.
void ClassValues::watch(const std::string& name, const bool& variable) {
  add(name, [&variable] { return ClassValue{variable}; });
}
void ClassValues::watch(const std::string& name, const int& variable) {
  add(name, [&variable] { return ClassValue{variable}; });
}
void ClassValues::watch(const std::string& name, const float& variable) {
  add(name, [&variable] { return ClassValue{variable}; });
}

std::optional<ClassValue> ClassValues::read(std::string_view name) const {
  auto it = getters_.find(name);
  // A getter that holds no function counts as not listed, since calling an empty std::function
  // throws.
  if (it == getters_.end() || !it->second) return std::nullopt;
  return it->second();
}

std::vector<std::string> ClassValues::names() const {
  std::vector<std::string> out;
  out.reserve(getters_.size());
  for (const auto& [name, getter] : getters_) out.push_back(name);
  return out;
}

std::string describeClassValue(const ClassValue& value) {
  if (const bool* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const int* i = std::get_if<int>(&value)) return fmt::format("{}", *i);
  return fmt::format("{}", std::get<float>(value));
}

}  // namespace engine::script
