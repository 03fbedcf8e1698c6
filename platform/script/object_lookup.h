#pragma once
// Finding scene objects by name for scripts: "NAME" or a path "A/B/NAME" in which each
// segment names an ancestor (not necessarily the parent) of the next. Hidden objects count.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"

namespace engine::script {

struct Lookup {
  Object* object = nullptr;  // the one match
  std::string error;         // "no object called ..." or "... is ambiguous: A, B"
  bool ambiguous = false;
};

Lookup findObject(Engine& engine, std::string_view nameOrPath);
/// Every object (shown or hidden, not being destroyed) called `name`, in creation order.
std::vector<Object*> objectsNamed(Engine& engine, std::string_view name);

}  // namespace engine::script
