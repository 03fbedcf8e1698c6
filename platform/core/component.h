#pragma once
// Components: the behaviour attached to objects. The engine calls a component's hooks at
// fixed moments (see engine.h for the order within a frame):
//   onCreate     once, when its object is first active in the hierarchy;
//   onEnable     each time it starts running (enabled and its object active);
//   onDisable    each time it stops running, and before onDestroy;
//   onStart      once, before its first frame step (in the frame after it first runs);
//   onFrame / onAfterFrame / onPhysicsStep   each frame / after the frame steps / each
//                physics step, while running;
//   onTriggerEnter / onCollisionEnter / pointer hooks   from physics and input services;
//   onDestroy    once, when it is destroyed, if it had been created.
// Only the frame, after-frame and physics hooks a class overrides cost anything per frame.

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/component_pool.h"
#include "platform/core/methods.h"
#include "platform/core/pointer_event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace engine {

class Engine;
class Object;
class Transform;
class Collider;    // platform/physics
struct Collision;  // platform/physics

enum class Hook : uint8_t { Frame, AfterFrame, PhysicsStep };
inline constexpr int kHookCount = 3;

// Address-sanitizer builds keep every component on the ordinary heap (component_pool.h).
#if defined(__SANITIZE_ADDRESS__)
#define SKYHAUL_COMPONENT_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SKYHAUL_COMPONENT_POOL 0
#endif
#endif
#ifndef SKYHAUL_COMPONENT_POOL
#define SKYHAUL_COMPONENT_POOL 1
#endif

class Component : public Trackable {
 public:
  virtual ~Component();

#if SKYHAUL_COMPONENT_POOL
  // Components of a class sit together in memory (component_pool.h).
  static void* operator new(std::size_t size) { return detail::allocateComponent(size); }
  static void operator delete(void* p, std::size_t size) noexcept {
    detail::freeComponent(p, size);
  }
  // Over-aligned classes are rare: they keep the ordinary heap.
  static void* operator new(std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
  }
  static void operator delete(void* p, std::size_t, std::align_val_t align) noexcept {
    ::operator delete(p, align);
  }
#endif

  Object& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;

  /// The component's own enabled flag.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  /// Enabled and its object active in the hierarchy: the component runs.
  bool running() const { return running_; }

  // Deferred calls by method name, in scaled time. An unknown name logs an error.
  void invoke(std::string_view methodName, float delaySeconds);
  void invokeRepeating(std::string_view methodName, float delaySeconds, float intervalSeconds);
  void cancelInvoke(std::string_view methodName);
  void cancelInvoke();
  bool isInvoking(std::string_view methodName) const;

  /// Starts `routine` on this component and runs it at once up to its first wait.
  void startRoutine(Routine routine);
  /// Starts the routine method listed under `methodName`; false (and an error line) if none.
  bool startRoutine(std::string_view methodName);
  void stopAllRoutines();

  /// The methods callable by name; empty unless a class lists some.
  virtual std::span<const Method> methods() const { return {}; }
  const Method* findMethod(std::string_view methodName) const;

  /// The class name, for log lines.
  std::string typeName() const;
  /// How log lines name this component: "path (TypeName)", the path of its object.
  std::string description() const;

  // Hooks called by services.
  virtual void onTriggerEnter(Collider&) {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onPointerDown(const PointerEvent&) {}
  virtual void onDrag(const PointerEvent&) {}
  virtual void onPointerUp(const PointerEvent&) {}

  // Lifecycle hooks. They are public so that the engine can tell at compile time which ones
  // a class overrides; a class may declare its overrides private.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onStart() {}
  virtual void onFrame() {}
  virtual void onAfterFrame() {}
  virtual void onPhysicsStep() {}
  virtual void onDestroy() {}

 protected:
  Component() = default;

 private:
  friend class Engine;
  friend class HookLists;
  friend class ListedComponents;
  friend class Object;

  Object* object_ = nullptr;
  uint8_t hooks_ = 0;  // bit per Hook the class overrides
  bool enabled_ = true;
  bool running_ = false;
  bool created_ = false;
  bool started_ = false;
  bool pendingStart_ = false;
  bool destroyPending_ = false;
  int32_t slots_[kHookCount] = {-1, -1, -1};  // index in the engine's per-hook lists
  const void* listKey_ = nullptr;             // the list of its listed type (listed.h), if any
  int32_t listIndex_ = -1;                    // that list among the engine's, once it has joined
  uint32_t serial_ = 0;                       // order among its object's components
};

namespace detail {
/// Which of the per-frame hooks T overrides, decided at compile time from the type of the
/// member pointer: an inherited hook has Component as its class. A private override cannot
/// be named from here and counts as overridden. (Conjunctions of a concept stop at the first
/// unmet part, so an inaccessible name is never looked at twice.)
template <class T>
concept InheritsOnFrame = requires {
  &T::onFrame;
}
&&std::is_same_v<decltype(&T::onFrame), void (Component::*)()>;
template <class T>
concept InheritsOnAfterFrame = requires {
  &T::onAfterFrame;
}
&&std::is_same_v<decltype(&T::onAfterFrame), void (Component::*)()>;
template <class T>
concept InheritsOnPhysicsStep = requires {
  &T::onPhysicsStep;
}
&&std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>;

template <class T>
constexpr uint8_t overriddenHooks() {
  uint8_t mask = 0;
  if constexpr (!InheritsOnFrame<T>) mask |= 1u << static_cast<int>(Hook::Frame);
  if constexpr (!InheritsOnAfterFrame<T>) mask |= 1u << static_cast<int>(Hook::AfterFrame);
  if constexpr (!InheritsOnPhysicsStep<T>) mask |= 1u << static_cast<int>(Hook::PhysicsStep);
  return mask;
}
}  // namespace detail

}  // namespace engine
