/*
 * Carries out the part of a component that needs its object or the engine. Enabling, deferred
 * calls and routines are passed on to the engine with the component itself as the key, while
 * methods called by name are looked up in the table the class lists. Most of these calls go
 * through object_, so they need a component that is already attached.
 */
#include "platform/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

Component::~Component() { markDestroyed(); }

Transform& Component::transform() const { return object_->transform(); }
Engine& Component::engine() const { return object_->engine(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Outside these conditions only the flag changes, and neither startRunning nor stopRunning is
  // called.
  if (!created_ || destroyPending_ || !object_->activeInHierarchy()) return;
  if (on) {
    engine().startRunning(*this);
  } else {
    engine().stopRunning(*this);
  }
}

void Component::invoke(std::string_view methodName, float delaySeconds) {
  // The negative interval marks a single call; invokeRepeating only ever passes one above 0.
  engine().addInvocation(*this, methodName, delaySeconds, -1.0f);
}

void Component::invokeRepeating(std::string_view methodName, float delaySeconds,
                                float intervalSeconds) {
  // Written as a negation so that a NaN interval is refused as well.
  if (!(intervalSeconds > 0.0f)) {
    log::error(description() + ": repeating call of " + std::string(methodName) +
               " needs an interval above 0");
    return;
  }
  engine().addInvocation(*this, methodName, delaySeconds, intervalSeconds);
}

void Component::cancelInvoke(std::string_view methodName) {
  engine().cancelInvocations(*this, methodName, false);
}
void Component::cancelInvoke() { engine().cancelInvocations(*this, {}, true); }
bool Component::isInvoking(std::string_view methodName) const {
  return engine().hasInvocation(*this, methodName);
}

void Component::startRoutine(Routine routine) { engine().startRoutine(*this, std::move(routine)); }

bool Component::startRoutine(std::string_view methodName) {
  const Method* m = findMethod(methodName);
  if (!m || !m->routine) {
    log::error(description() + ": no routine called " + std::string(methodName));
    return false;
  }
  startRoutine(m->routine(*this));
  return true;
}

void Component::stopAllRoutines() { engine().stopRoutines(*this); }

const Method* Component::findMethod(std::string_view methodName) const {
  // The first entry of that name wins, and the pointer returned points into the storage behind
  // methods().
  for (const Method& m : methods())
    if (m.name == methodName) return &m;
  return nullptr;
}

std::string Component::typeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; if it fails, the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

std::string Component::description() const { return object_->path() + " (" + typeName() + ")"; }

}  // namespace engine
