#pragma once
// The engine: owns every object, runs the frame, the clocks, deferred calls, routines and
// scene changes. One frame, in order:
//   1. physics steps due (components' onPhysicsStep, then services' physicsStep);
//   2. input events (services' input);
//   3. starts of components that began running, then frame steps (onFrame);
//   4. services' update (queued events), deferred calls due, routine resumptions due
//      (WaitSeconds, NextFrame);
//   5. after-frame steps (onAfterFrame);
//   6. drawing (services' draw);
//   7. end-of-frame routine resumptions (EndOfFrame);
//   8. destructions, then scene activation.
// Within a step, components run in the order in which they began running. A component
// that begins running during step 3 starts in the next frame. An error thrown by one
// component is logged with its object and class, and the frame goes on with the next.
//
// Scenes are addressed by build index and made by registered builders. Loading a scene
// destroys every object not kept across scenes, builds the new scene with all lifecycle
// calls held back, then creates and enables its objects in creation order.
//
// Services: the engine owns every service the game uses (preference store, reachability,
// input and axes, audio mixer, physics, quit request, ad SDKs, ...). Code reaches them
// through the engine its component belongs to, in one of two ways:
//   engine().use<T>()      the engine's T: the registered one, else one made now (from the
//                          engine if T takes one) and kept for the engine's whole life;
//   engine().service<T>()  the registered T or null, for the plug-ins an executable or a
//                          test may leave out (the ad SDKs).
// Free functions of a service take the engine first (input::backKeyDown(engine())). A fresh
// engine is a fresh world: nothing a service holds outlives its engine.
//
// Inside, the engine drives the frame over its parts, each in a file of its own: the object
// registry (objects by creation order, name and tag), the hook lists (who runs onFrame,
// onAfterFrame, onPhysicsStep), the listed types' lists (each<T>), the scheduler (deferred
// calls and routines) and the scene loader (builders and waiting loads); the rules that tie
// them together are in engine_lifecycle.cpp, scene activation in engine_scenes.cpp.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/hook_lists.h"
#include "platform/core/listed_components.h"
#include "platform/core/object.h"
#include "platform/core/object_registry.h"
#include "platform/core/scene_load.h"
#include "platform/core/scene_loader.h"
#include "platform/core/scheduler.h"
#include "platform/core/service.h"

namespace engine {

struct EngineConfig {
  /// Frames an asynchronous load takes to reach 0.9 (at least 1).
  int sceneLoadFrames = 2;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Objects ------------------------------------------------------------------------------
  Object& createObject(std::string name, Object* parent = nullptr);
  /// Marks `object` and everything below it for destruction at the end of the frame.
  void destroy(Object& object);
  void destroy(Component& component);
  /// Keeps a root object (and its children) alive across scene changes.
  void keepAcrossScenes(Object& object);

  /// The first active object with `tag`, or null; cost does not grow with the scene.
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  /// The first active object called `name`, or null.
  Object* find(std::string_view name) const;
  /// The first object called `name`, active or not.
  Object* findIncludingInactive(std::string_view name) const;
  /// Every object called `name`, active or not, in the order they took that name.
  std::vector<Object*> findAllNamed(std::string_view name) const;
  /// The running components of a listed type T (listed.h), in the order findAll<T> gives,
  /// without looking at any other component: for (T& t : engine.each<T>()). What a walk
  /// visits while components start and stop is said in listed_components.h.
  template <class T>
  requires detail::HasListedType<T> && std::is_same_v<typename T::ListedAs, T> Each<T> each()
  const { return Each<T>(listed_.find(&detail::kListKey<T>)); }
  /// Entries the list of listed type T holds, holes left by stopped components included.
  template <class T>
  size_t listedSlots() const {
    return listed_.slotsOf(&detail::kListKey<T>);
  }
  /// Every running component of type T, in object creation order (for rare queries; a
  /// listed type is walked cheaper with each<T>).
  template <class T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    forEachRunning([&](Component& c) {
      if (auto* t = dynamic_cast<T*>(&c)) out.push_back(t);
    });
    return out;
  }
  template <class T>
  T* findFirst() const {
    T* found = nullptr;
    forEachRunning([&](Component& c) {
      if (!found) found = dynamic_cast<T*>(&c);
    });
    return found;
  }
  size_t objectCount() const { return objects_.size(); }
  /// Calls `f` on every object, in creation order, hidden ones too (not for use inside a
  /// frame step that creates objects).
  template <class F>
  void forEachObject(F&& f) const {
    for (size_t i = 0; i < objects_.size(); ++i) f(static_cast<const Object&>(objects_.at(i)));
  }

  // Time ----------------------------------------------------------------------------------
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  float timeScale() const { return clock_.timeScale(); }
  void setTimeScale(float scale) { clock_.setTimeScale(scale); }

  // Scenes --------------------------------------------------------------------------------
  void registerScene(int buildIndex, SceneBuilder builder);
  bool hasScene(int buildIndex) const { return scenes_.has(buildIndex); }
  /// Replaces the current scene: at once between frames, at the end of the frame during one.
  void loadScene(int buildIndex);
  /// Starts an asynchronous load; null (and an error line) for an unknown index.
  std::shared_ptr<SceneLoad> loadSceneAsync(int buildIndex);
  /// Build index of the active scene; -1 before the first load.
  int activeScene() const { return activeScene_; }

  // Frames --------------------------------------------------------------------------------
  /// Runs one frame that took `realSeconds`.
  void frame(double realSeconds);
  bool inFrame() const { return inFrame_; }

  /// Registers `service` (moving it from another engine if it had one). It stays until it
  /// is removed or destroyed, or this engine is.
  void addService(EngineService& service);
  void removeService(EngineService& service);
  /// Registers `service` and keeps it for the engine's whole life: it is destroyed with the
  /// engine, after every object has been freed, so components can still reach it while they
  /// are torn down. (Used by services made on first use, such as the physics world.)
  EngineService& adoptService(std::unique_ptr<EngineService> service);
  /// The first registered service of type T, or null. Found once, then cached until the
  /// services change.
  template <class T>
  T* service() const {
    const void* key = &kServiceKey<T>;
    for (const CachedService& c : serviceCache_)
      if (c.key == key) return static_cast<T*>(c.service);
    for (EngineService* s : services_)
      if (auto* t = dynamic_cast<T*>(s)) {
        serviceCache_.push_back(CachedService{key, t});
        return t;
      }
    return nullptr;
  }
  /// The engine's service of type T: the first registered one, else a new one (made from
  /// this engine when T takes one, default-made otherwise) that the engine keeps for its
  /// whole life (see adoptService).
  template <class T>
  T& use() {
    if (T* found = service<T>()) return *found;
    std::unique_ptr<T> made;
    if constexpr (std::is_constructible_v<T, Engine&>)
      made = std::make_unique<T>(*this);
    else
      made = std::make_unique<T>();
    T& ref = *made;
    adoptService(std::move(made));
    return ref;
  }

  /// Runs `body` for `component`, logging anything it throws with the object's and the
  /// component's names under `what`.
  template <class F>
  void guarded(Component& component, const char* what, F&& body) {
    try {
      body();
    } catch (...) {
      reportError(component, what, std::current_exception());
    }
  }
  void reportError(Component& component, std::string_view what, std::exception_ptr error);

 private:
  friend class Component;
  friend class Object;

  template <class T>
  static constexpr char kServiceKey = 0;  // one address per service type
  struct CachedService {
    const void* key;
    void* service;  // a T* for the T whose key this is
  };

  /// What a caught error says, for log lines.
  static std::string describe(std::exception_ptr error);

  // Lifecycle (engine_lifecycle.cpp).
  void componentAttached(Component& c);
  void activateTree(Object& o);
  void deactivateTree(Object& o);
  void becameActive(Component& c);
  void startRunning(Component& c);
  void stopRunning(Component& c);
  void runStarts();

  // Deferred calls and routines, checked here and kept by the scheduler.
  void addInvocation(Component& owner, std::string_view name, float delay, float interval);
  void cancelInvocations(const Component& owner, std::string_view name, bool all);
  bool hasInvocation(const Component& owner, std::string_view name) const;
  void startRoutine(Component& owner, Routine routine);
  void stopRoutines(const Component& owner);

  // Destruction (engine_lifecycle.cpp).
  void markDestroyed(Object& o);
  void processDestructions();
  void freeObject(Object& o);
  void dropDyingStarts();
  void forgetComponent(Component& c);

  // Scene changes (engine_scenes.cpp).
  void activatePendingScene();
  void activateScene(int buildIndex);

  /// Calls `f` on every service by index: a service made on first use inside another one's
  /// hook (the physics world, say) joins the pass instead of invalidating an iterator.
  template <class F>
  void forEachService(F&& f) {
    for (size_t i = 0; i < services_.size(); ++i) f(*services_[i]);
  }
  template <class F>
  void forEachRunning(F&& f) const {
    objects_.forEachRunning(f);
  }

  Clock clock_;
  ObjectRegistry objects_;
  HookLists hooks_;
  mutable ListedComponents listed_;        // walks of a const engine close holes
  std::vector<Component*> pendingStarts_;  // began running, onStart not run yet
  Scheduler scheduler_{*this, clock_};

  std::vector<Object*> pendingObjectDestroys_;
  std::vector<Component*> pendingComponentDestroys_;

  SceneLoader scenes_;
  int activeScene_ = -1;
  bool building_ = false;       // a scene builder runs: lifecycle calls are held back
  bool changingScene_ = false;  // inside activateScene: a load asked for now waits

  std::vector<EngineService*> services_;
  mutable std::vector<CachedService> serviceCache_;
  std::vector<std::unique_ptr<EngineService>> ownedServices_;  // freed after every object
  bool inFrame_ = false;
  bool tearingDown_ = false;
};

}  // namespace engine
