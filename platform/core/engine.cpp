/*
 * Creates objects, queues their destruction, drives the frame and keeps the list of services.
 * Destruction has two stages: destroy() only sets flags and fills queues, and
 * processDestructions() empties them at the end of frame(), on a scene change or in the
 * destructor. Deferred calls and routines are checked here, then handed to the scheduler. An
 * engine and its services point at each other, so addService(), removeService() and both
 * destructors keep the two sides in step.
 */
#include "platform/core/engine.h"

#include "platform/core/log.h"

namespace engine {

Engine::Engine(EngineConfig config) : scenes_(config.sceneLoadFrames) {
  pendingStarts_.reserve(64);
}

Engine::~Engine() {
  // Makes loadScene() return at once, so an onDestroy run below cannot build a new scene.
  tearingDown_ = true;
  for (size_t i = 0; i < objects_.size(); ++i) {
    Object& o = objects_.at(i);
    // Marking a root marks its whole subtree. survives_ is not tested here, so objects kept across
    // scenes go too.
    if (!o.parent_) markDestroyed(o);
  }
  processDestructions();
  // Owned services outlive every object: components detach from them while being freed.
  // Services owned elsewhere are forgotten, so they need not outlive the engine.
  for (EngineService* s : services_) s->engine_ = nullptr;
  services_.clear();
  serviceCache_.clear();
  // With engine_ already null, the service destructors run here skip removeService().
  ownedServices_.clear();
}

// Objects ----------------------------------------------------------------------------------

Object& Engine::createObject(std::string name, Object* parent) {
  Object& o = objects_.create(*this, std::move(name));
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
    o.activeInHierarchy_ = parent->activeInHierarchy_;
    // Made under an object marked for destruction (say from an onDestroy): goes with it.
    if (parent->destroyPending_) markDestroyed(o);
  }
  return o;
}

// The object stays allocated until processDestructions() runs: for a call between frames, at the
// end of the next frame unless a scene change or the engine's end comes first.
void Engine::destroy(Object& object) {
  if (object.destroyPending_) return;
  markDestroyed(object);
}

void Engine::destroy(Component& component) {
  if (component.destroyPending_) return;
  // Set even when the component is not queued below, since becameActive() refuses a component with
  // this flag.
  component.destroyPending_ = true;
  // A component of an object already marked goes with it; queuing it too would leave a
  // pointer to it behind once the object is freed (when called from an onDestroy).
  if (!component.object_->destroyPending_) pendingComponentDestroys_.push_back(&component);
}

void Engine::keepAcrossScenes(Object& object) {
  // Scene changes test survives_ on roots only, so keeping a grandchild keeps the whole tree it
  // hangs in.
  Object* root = &object;
  while (root->parent_) root = root->parent_;
  root->survives_ = true;
}

Object* Engine::findWithTag(std::string_view tag) const { return objects_.findWithTag(tag); }
std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
  return objects_.findAllWithTag(tag);
}
Object* Engine::find(std::string_view name) const { return objects_.find(name); }
std::vector<Object*> Engine::findAllNamed(std::string_view name) const {
  return objects_.findAllNamed(name);
}
Object* Engine::findIncludingInactive(std::string_view name) const {
  return objects_.findIncludingInactive(name);
}

// Deferred calls and routines --------------------------------------------------------------

void Engine::addInvocation(Component& owner, std::string_view name, float delay, float interval) {
  // Looked up now rather than when the call falls due, so an unknown name is logged at once and
  // nothing is queued.
  const Method* m = owner.findMethod(name);
  if (!m || !m->call) {
    log::error(owner.description() + ": no method called " + std::string(name) +
               " to call by name");
    return;
  }
  scheduler_.addCall(owner, *m, delay, interval);
}

void Engine::cancelInvocations(const Component& owner, std::string_view name, bool all) {
  scheduler_.cancelCalls(owner, name, all);
}

bool Engine::hasInvocation(const Component& owner, std::string_view name) const {
  return scheduler_.hasCall(owner, name);
}

void Engine::startRoutine(Component& owner, Routine routine) {
  if (!routine.valid()) return;
  // deactivateTree() stops routines when an object goes inactive, so none may begin there either.
  // A disabled component on an active object passes, as enabled_ is not tested.
  if (owner.destroyPending_ || !owner.object_->activeInHierarchy_) {
    log::error(owner.description() + ": cannot start a routine on an inactive or destroyed object");
    return;
  }
  scheduler_.startRoutine(owner, std::move(routine));
}

void Engine::stopRoutines(const Component& owner) { scheduler_.stopRoutines(owner); }

// Errors -----------------------------------------------------------------------------------

std::string Engine::describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

void Engine::reportError(Component& component, std::string_view what, std::exception_ptr error) {
  log::error(component.description() + " " + std::string(what) + ": " + describe(error));
}

// Frames -----------------------------------------------------------------------------------

void Engine::frame(double realSeconds) {
  inFrame_ = true;
  clock_.advance(realSeconds);

  // 1. Physics steps.
  while (clock_.nextPhysicsStep()) {
    const float step = clock_.deltaTime();
    hooks_.run(Hook::PhysicsStep, *this);
    forEachService([&](EngineService& s) { s.physicsStep(step); });
  }

  // 2. Input.
  forEachService([&](EngineService& s) { s.input(); });

  // 3. Starts, then frame steps.
  runStarts();
  // runStarts() has just listed the components it started, so their first onFrame follows onStart
  // in the same frame.
  hooks_.run(Hook::Frame, *this);

  // 4. Queued service events, deferred calls, routine resumptions.
  forEachService([&](EngineService& s) { s.update(); });
  scheduler_.runDueCalls();
  scheduler_.resumeDue(false);

  // 5. After-frame steps; 6. drawing; 7. end-of-frame resumptions.
  hooks_.run(Hook::AfterFrame, *this);
  forEachService([&](EngineService& s) { s.draw(); });
  scheduler_.resumeDue(true);

  // 8. Destructions and scene activation.
  processDestructions();
  // inFrame_ is still true, so a loadScene() from the new scene's hooks waits for the next frame's
  // end.
  activatePendingScene();
  // Closing holes renumbers slots: A, hole, B becomes A, B, and B moves from slot 2 to 1. A pass
  // fixes its length when it begins, so doing this during one would make it read past the end.
  hooks_.compact();
  scheduler_.compact();
  inFrame_ = false;
}

// Services ---------------------------------------------------------------------------------

EngineService::~EngineService() {
  if (engine_) engine_->removeService(*this);
}

void Engine::addService(EngineService& service) {
  // Adding a service again keeps its place, which matters because service<T>() returns the first
  // match.
  if (service.engine_ == this) return;
  if (service.engine_) service.engine_->removeService(service);
  service.engine_ = this;
  services_.push_back(&service);
  serviceCache_.clear();
}

void Engine::removeService(EngineService& service) {
  if (service.engine_ != this) return;
  std::erase(services_, &service);
  serviceCache_.clear();
  service.engine_ = nullptr;
}

EngineService& Engine::adoptService(std::unique_ptr<EngineService> service) {
  // Taken before the move empties the pointer; the service itself stays where it is.
  EngineService& s = *service;
  ownedServices_.push_back(std::move(service));
  addService(s);
  return s;
}

}  // namespace engine
