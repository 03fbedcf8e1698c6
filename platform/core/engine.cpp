#include "platform/core/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/log.h"

namespace engine {
namespace {
std::string describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(config) {
  config_.sceneLoadFrames = std::max(1, config_.sceneLoadFrames);
  for (auto& list : lists_) list.reserve(256);
  pendingStarts_.reserve(64);
  invocations_.reserve(64);
  dueScratch_.reserve(64);
  routines_.reserve(64);
}

Engine::~Engine() {
  tearingDown_ = true;
  for (auto& o : objects_)
    if (!o->parent_) markDestroyed(*o);
  processDestructions();
  // Owned services outlive every object: components detach from them while being freed.
  // Services owned elsewhere are forgotten, so they need not outlive the engine.
  for (EngineService* s : services_) s->engine_ = nullptr;
  services_.clear();
  serviceCache_.clear();
  ownedServices_.clear();
}

// Objects ----------------------------------------------------------------------------------

Object& Engine::createObject(std::string name, Object* parent) {
  objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
  Object& o = *objects_.back();
  o.id_ = nextObjectId_++;
  indexInsert(byName_, o.name_, o);
  indexInsert(byTag_, o.tag_, o);
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
    o.activeInHierarchy_ = parent->activeInHierarchy_;
    // Made under an object marked for destruction (say from an onDestroy): goes with it.
    if (parent->destroyPending_) markDestroyed(o);
  }
  return o;
}

void Engine::indexInsert(Index& index, const std::string& key, Object& o) {
  index[key].push_back(&o);
}

void Engine::indexErase(Index& index, const std::string& key, Object& o) {
  auto it = index.find(key);
  if (it == index.end()) return;
  // Searched from the back: the object renamed or retagged is most often the newest, so
  // naming the objects of a big scene as they are made stays linear.
  auto& list = it->second;
  const auto pos = std::find(list.rbegin(), list.rend(), &o);
  if (pos != list.rend()) list.erase(std::next(pos).base());
  if (list.empty()) index.erase(it);
}

void Engine::indexEraseDestroyed(Index& index, const std::vector<Object*>& objects,
                                 bool byTag) {
  // Each list touched is swept once for every object marked for destruction, so tearing
  // down a scene costs O(objects), not O(objects × objects sharing a name or tag).
  std::vector<Index::iterator> touched;
  touched.reserve(objects.size());
  for (const Object* o : objects) {
    auto it = index.find(byTag ? o->tag_ : o->name_);
    if (it != index.end()) touched.push_back(it);
  }
  const auto byAddress = [](Index::iterator a, Index::iterator b) { return &*a < &*b; };
  std::sort(touched.begin(), touched.end(), byAddress);
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  for (auto it : touched) {
    std::erase_if(it->second, [](const Object* o) { return o->destroyPending_; });
    if (it->second.empty()) index.erase(it);
  }
}

void Engine::destroy(Object& object) {
  if (object.destroyPending_) return;
  markDestroyed(object);
}

void Engine::markDestroyed(Object& o) {
  if (o.destroyPending_) return;
  o.destroyPending_ = true;
  pendingObjectDestroys_.push_back(&o);
  for (Object* c : o.children_) markDestroyed(*c);
}

void Engine::destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  // A component of an object already marked goes with it; queuing it too would leave a
  // pointer to it behind once the object is freed (when called from an onDestroy).
  if (!component.object_->destroyPending_) pendingComponentDestroys_.push_back(&component);
}

void Engine::keepAcrossScenes(Object& object) {
  Object* root = &object;
  while (root->parent_) root = root->parent_;
  root->survives_ = true;
}

Object* Engine::findWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return nullptr;
  for (Object* o : it->second)
    if (o->activeInHierarchy_ && !o->destroyPending_) return o;
  return nullptr;
}

std::vector<Object*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  for (Object* o : it->second)
    if (o->activeInHierarchy_ && !o->destroyPending_) out.push_back(o);
  return out;
}

Object* Engine::find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  for (Object* o : it->second)
    if (o->activeInHierarchy_ && !o->destroyPending_) return o;
  return nullptr;
}

std::vector<Object*> Engine::findAllNamed(std::string_view name) const {
  std::vector<Object*> out;
  auto it = byName_.find(name);
  if (it == byName_.end()) return out;
  for (Object* o : it->second)
    if (!o->destroyPending_) out.push_back(o);
  return out;
}

Object* Engine::findIncludingInactive(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  for (Object* o : it->second)
    if (!o->destroyPending_) return o;
  return nullptr;
}

// Lifecycle --------------------------------------------------------------------------------

void Engine::componentAttached(Component& c) {
  if (building_ || !c.object_->activeInHierarchy_ || c.object_->destroyPending_) return;
  becameActive(c);
}

void Engine::activateTree(Object& o) {
  // `o` has just become active in the hierarchy (or was built active). Components may add
  // components or children while they are created: walk by index and over a copy.
  if (building_ || !o.activeInHierarchy_) return;
  for (size_t i = 0; i < o.components_.size() && o.activeInHierarchy_; ++i)
    becameActive(*o.components_[i]);
  const std::vector<Object*> children = o.children_;
  for (Object* child : children) {
    if (child->parent_ != &o || !o.activeInHierarchy_) continue;
    child->activeInHierarchy_ = child->activeSelf_;
    if (child->activeInHierarchy_) activateTree(*child);
  }
}

void Engine::deactivateTree(Object& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.running_) stopRunning(c);
    stopRoutines(c);
  }
  const std::vector<Object*> children = o.children_;
  for (Object* child : children) {
    if (child->parent_ != &o || !child->activeInHierarchy_) continue;
    child->activeInHierarchy_ = false;
    deactivateTree(*child);
  }
}

void Engine::becameActive(Component& c) {
  if (c.destroyPending_) return;
  if (!c.created_) {
    c.created_ = true;
    guarded(c, "onCreate", [&] { c.onCreate(); });
  }
  if (c.enabled_ && !c.running_ && !c.destroyPending_ && c.object_->activeInHierarchy_)
    startRunning(c);
}

void Engine::startRunning(Component& c) {
  c.running_ = true;
  guarded(c, "onEnable", [&] { c.onEnable(); });
  if (!c.running_) return;  // disabled itself while being enabled
  if (!c.started_) {
    if (!c.pendingStart_) {
      c.pendingStart_ = true;
      pendingStarts_.push_back(&c);
    }
  } else {
    addToLists(c);
  }
}

void Engine::stopRunning(Component& c) {
  c.running_ = false;
  removeFromLists(c);
  guarded(c, "onDisable", [&] { c.onDisable(); });
}

void Engine::addToLists(Component& c) {
  for (int h = 0; h < kHookCount; ++h) {
    if (!(c.hooks_ & (1u << h)) || c.slots_[h] >= 0) continue;
    c.slots_[h] = static_cast<int32_t>(lists_[h].size());
    lists_[h].push_back(&c);
  }
}

void Engine::removeFromLists(Component& c) {
  for (int h = 0; h < kHookCount; ++h) {
    if (c.slots_[h] < 0) continue;
    lists_[h][static_cast<size_t>(c.slots_[h])] = nullptr;
    c.slots_[h] = -1;
    ++listHoles_;
  }
}

void Engine::compactLists() {
  if (listHoles_ == 0) return;
  for (int h = 0; h < kHookCount; ++h) {
    auto& list = lists_[h];
    size_t out = 0;
    for (Component* c : list) {
      if (!c) continue;
      c->slots_[h] = static_cast<int32_t>(out);
      list[out++] = c;
    }
    list.resize(out);
  }
  listHoles_ = 0;
}

void Engine::runHook(Hook hook) {
  auto& list = lists_[static_cast<int>(hook)];
  // Components that begin running during this pass wait for the next one.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) continue;
    try {
      switch (hook) {
        case Hook::Frame: c->onFrame(); break;
        case Hook::AfterFrame: c->onAfterFrame(); break;
        case Hook::PhysicsStep: c->onPhysicsStep(); break;
      }
    } catch (...) {
      static constexpr const char* kNames[] = {"onFrame", "onAfterFrame", "onPhysicsStep"};
      reportError(*c, kNames[static_cast<int>(hook)], std::current_exception());
    }
  }
}

void Engine::reportError(Component& component, std::string_view what, std::exception_ptr error) {
  log::error(component.object_->path() + " (" + component.typeName() + ") " + std::string(what) +
             ": " + describe(error));
}

// Frames -----------------------------------------------------------------------------------

void Engine::frame(double realSeconds) {
  // A broken driver (negative, NaN or infinite frame time) must not poison the clocks.
  if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
  inFrame_ = true;
  ++clock_.frameCount_;
  clock_.realTime_ += realSeconds;
  const float unscaled = static_cast<float>(std::min<double>(realSeconds, clock_.maximumDeltaTime_));
  const float scaled = unscaled * clock_.timeScale_;
  clock_.unscaledDeltaTime_ = unscaled;
  clock_.unscaledTime_ += unscaled;
  clock_.deltaTime_ = scaled;
  clock_.frameDeltaTime_ = scaled;
  clock_.time_ += scaled;

  // 1. Physics steps.
  phase_ = Phase::Physics;
  const float step = clock_.fixedDeltaTime_;
  if (step > 0) {
    clock_.physicsAccumulator_ += scaled;
    int steps = 0;
    while (clock_.physicsAccumulator_ >= step && steps < clock_.maxPhysicsSteps_) {
      clock_.inPhysicsStep_ = true;
      clock_.deltaTime_ = step;
      runHook(Hook::PhysicsStep);
      forEachService([&](EngineService& s) { s.physicsStep(step); });
      clock_.physicsAccumulator_ -= step;
      ++steps;
    }
    if (steps == clock_.maxPhysicsSteps_)
      clock_.physicsAccumulator_ = std::fmod(clock_.physicsAccumulator_, static_cast<double>(step));
    clock_.inPhysicsStep_ = false;
    clock_.deltaTime_ = clock_.frameDeltaTime_;
  } else {
    clock_.physicsAccumulator_ = 0;
  }

  // 2. Input.
  phase_ = Phase::Input;
  forEachService([&](EngineService& s) { s.input(); });

  // 3. Starts, then frame steps.
  phase_ = Phase::Update;
  // Components that begin running during this pass (in someone's onStart) start next frame.
  const size_t startsDue = pendingStarts_.size();
  for (size_t i = 0; i < startsDue; ++i) {
    Component* c = pendingStarts_[i];
    if (!c) continue;
    c->pendingStart_ = false;
    pendingStarts_[i] = nullptr;
    if (!c->running_ || c->started_) continue;
    c->started_ = true;
    guarded(*c, "onStart", [&] { c->onStart(); });
    if (c->running_) addToLists(*c);
  }
  pendingStarts_.erase(pendingStarts_.begin(),
                       pendingStarts_.begin() + static_cast<std::ptrdiff_t>(startsDue));
  runHook(Hook::Frame);

  // 4. Queued service events, deferred calls, routine resumptions.
  phase_ = Phase::Deferred;
  forEachService([&](EngineService& s) { s.update(); });
  runDueInvocations();
  resumeDueRoutines(false);

  // 5. After-frame steps; 6. drawing; 7. end-of-frame resumptions.
  phase_ = Phase::AfterFrame;
  runHook(Hook::AfterFrame);
  phase_ = Phase::Draw;
  forEachService([&](EngineService& s) { s.draw(); });
  phase_ = Phase::EndOfFrame;
  resumeDueRoutines(true);

  // 8. Destructions and scene activation.
  phase_ = Phase::Cleanup;
  processDestructions();
  activatePendingScene();
  compactLists();
  compactDeferred();
  phase_ = Phase::Idle;
  inFrame_ = false;
}

EngineService::~EngineService() {
  if (engine_) engine_->removeService(*this);
}

void Engine::addService(EngineService& service) {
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
  EngineService& s = *service;
  ownedServices_.push_back(std::move(service));
  addService(s);
  return s;
}

// Deferred calls ---------------------------------------------------------------------------

void Engine::addInvocation(Component& owner, std::string_view name, float delay, float interval) {
  const Method* m = owner.findMethod(name);
  if (!m || !m->call) {
    log::error(owner.object_->path() + " (" + owner.typeName() + "): no method called " +
               std::string(name) + " to call by name");
    return;
  }
  invocations_.push_back(Invocation{&owner, m, clock_.time_ + static_cast<double>(delay), interval,
                                    invocationOrder_++, clock_.frameCount_, false});
}

void Engine::cancelInvocations(const Component& owner, std::string_view name, bool all) {
  for (auto& inv : invocations_) {
    if (inv.dead || inv.owner != &owner || (!all && inv.method->name != name)) continue;
    inv.dead = true;
    deferredDirty_ = true;
  }
}

bool Engine::hasInvocation(const Component& owner, std::string_view name) const {
  return std::any_of(invocations_.begin(), invocations_.end(), [&](const Invocation& inv) {
    return !inv.dead && inv.owner == &owner && inv.method->name == name;
  });
}

void Engine::runDueInvocations() {
  dueScratch_.clear();
  for (size_t i = 0; i < invocations_.size(); ++i) {
    const auto& inv = invocations_[i];
    if (!inv.dead && inv.frame < clock_.frameCount_ && clock_.time_ >= inv.due) dueScratch_.push_back(i);
  }
  if (dueScratch_.empty()) return;
  std::sort(dueScratch_.begin(), dueScratch_.end(), [&](size_t a, size_t b) {
    const auto &x = invocations_[a], &y = invocations_[b];
    return x.due != y.due ? x.due < y.due : x.order < y.order;
  });
  for (size_t i : dueScratch_) {
    // The vector may grow while calls run; index it afresh each time.
    if (invocations_[i].dead) continue;
    Component* owner = invocations_[i].owner;
    const Method* m = invocations_[i].method;
    if (invocations_[i].interval > 0) {
      // At most one call a frame: ticks missed by a frame longer than the interval are
      // dropped, so no backlog goes on running once the time scale is 0.
      Invocation& inv = invocations_[i];
      inv.due += static_cast<double>(inv.interval);
      if (inv.due <= clock_.time_) inv.due = clock_.time_ + static_cast<double>(inv.interval);
    } else {
      invocations_[i].dead = true;
      deferredDirty_ = true;
    }
    guarded(*owner, m->name.data(), [&] { m->call(*owner); });
  }
}

// Routines ---------------------------------------------------------------------------------

void Engine::startRoutine(Component& owner, Routine routine) {
  if (!routine.valid()) return;
  if (owner.destroyPending_ || !owner.object_->activeInHierarchy_) {
    log::error(owner.object_->path() + " (" + owner.typeName() +
               "): cannot start a routine on an inactive or destroyed object");
    return;
  }
  routines_.push_back(RoutineSlot{routine.release(), &owner, WaitKind::None, 0, 0, false, false});
  resumeRoutine(routines_.size() - 1);
}

void Engine::resumeRoutine(size_t slot) {
  Routine::Handle h = routines_[slot].handle;
  Component* owner = routines_[slot].owner;
  h.promise().wait = WaitKind::None;
  routines_[slot].running = true;
  h.resume();
  // The routine may have started others (the vector may have moved) or stopped itself.
  RoutineSlot& s = routines_[slot];
  s.running = false;
  if (h.promise().error) {
    reportError(*owner, "routine", h.promise().error);
    s.dead = true;
  }
  if (s.dead || h.done()) {
    h.destroy();
    s.handle = {};
    s.dead = true;
    deferredDirty_ = true;
    return;
  }
  s.wait = h.promise().wait;
  s.due = clock_.time_ + static_cast<double>(h.promise().seconds);
  // A wait for the end of the frame made during the end-of-frame pass means the next one.
  s.frame = clock_.frameCount_ + (s.wait == WaitKind::EndOfFrame && phase_ == Phase::EndOfFrame ? 1 : 0);
}

void Engine::resumeDueRoutines(bool endOfFrame) {
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    const RoutineSlot& s = routines_[i];
    if (s.dead) continue;
    bool due = false;
    if (endOfFrame) {
      due = s.wait == WaitKind::EndOfFrame && s.frame <= clock_.frameCount_;
    } else if (s.frame < clock_.frameCount_) {
      due = s.wait == WaitKind::NextFrame || (s.wait == WaitKind::Seconds && clock_.time_ >= s.due);
    }
    if (due) resumeRoutine(i);
  }
}

void Engine::stopRoutines(const Component& owner) {
  for (auto& s : routines_) {
    if (s.dead || s.owner != &owner) continue;
    s.dead = true;
    deferredDirty_ = true;
    if (!s.running) {  // a running one is destroyed once it suspends
      s.handle.destroy();
      s.handle = {};
    }
  }
}

void Engine::compactDeferred() {
  if (!deferredDirty_) return;
  std::erase_if(invocations_, [](const Invocation& i) { return i.dead; });
  std::erase_if(routines_, [](const RoutineSlot& s) { return s.dead && !s.running; });
  deferredDirty_ = false;
}

// Destruction ------------------------------------------------------------------------------

void Engine::forgetComponent(Component& c) {
  if (c.running_) stopRunning(c);
  if (c.pendingStart_) {
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c, static_cast<Component*>(nullptr));
    c.pendingStart_ = false;
  }
  stopRoutines(c);
  cancelInvocations(c, {}, true);
}

void Engine::processDestructions() {
  bool freedObjects = false;
  // Destroying may destroy more; loop until nothing is pending.
  while (!pendingObjectDestroys_.empty() || !pendingComponentDestroys_.empty()) {
    dropDyingStarts();
    std::vector<Component*> components;
    components.swap(pendingComponentDestroys_);
    for (Component* c : components) {
      if (c->object_->destroyPending_) continue;  // goes with its object
      forgetComponent(*c);
      if (c->created_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
      auto& list = c->object_->components_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
    }
    std::vector<Object*> objects;
    objects.swap(pendingObjectDestroys_);
    freedObjects = freedObjects || !objects.empty();
    // Disable everything first, then destroy: onDestroy never sees a half-torn subtree.
    for (Object* o : objects)
      for (auto& c : o->components_) forgetComponent(*c);
    for (Object* o : objects)
      for (auto& c : o->components_)
        if (c->created_) guarded(*c, "onDestroy", [&] { c->onDestroy(); });
    for (Object* o : objects)
      forEachService([&](EngineService& s) { s.objectDestroyed(*o); });
    indexEraseDestroyed(byName_, objects, false);
    indexEraseDestroyed(byTag_, objects, true);
    for (Object* o : objects) {
      if (o->parent_ && !o->parent_->destroyPending_) std::erase(o->parent_->children_, o);
      freeObject(*o);
    }
  }
  // Only once nothing is pending: an object marked by an onDestroy of this pass is still
  // waiting for its own onDestroy and must not be freed with the others.
  if (freedObjects)
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyPending_; });
}

void Engine::dropDyingStarts() {
  // One sweep a pass: taking each dying component out of the start queue on its own costs
  // O(queue) apiece, and a scene replaced before its first frame queues all of its own.
  // (Never runs during the start pass, which indexes the queue.)
  std::erase_if(pendingStarts_, [](Component* c) {
    if (!c) return true;
    if (!c->destroyPending_ && !c->object_->destroyPending_) return false;
    c->pendingStart_ = false;
    return true;
  });
}

void Engine::freeObject(Object& o) {
  // Children freed in a later pass must not point back at this object.
  for (Object* child : o.children_) child->parent_ = nullptr;
  // Kill the references first so that nothing reads a half-destroyed object.
  for (auto& c : o.components_) c->markDestroyed();
  o.markDestroyed();
}

// Scenes -----------------------------------------------------------------------------------

void Engine::registerScene(int buildIndex, SceneBuilder builder) {
  scenes_[buildIndex] = std::move(builder);
}

bool Engine::hasScene(int buildIndex) const { return scenes_.count(buildIndex) > 0; }

void Engine::loadScene(int buildIndex) {
  if (tearingDown_) return;  // from an onDestroy while the engine shuts down
  if (!hasScene(buildIndex)) {
    log::error("There is no scene with build index " + std::to_string(buildIndex));
    return;
  }
  // Asked for while a scene is being changed (from an onCreate, onEnable or onDestroy it
  // runs): wait until the end of the next frame rather than tear down the scene mid-change.
  if (inFrame_ || changingScene_) {
    pendingSceneLoad_ = buildIndex;
  } else {
    activateScene(buildIndex);
  }
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(int buildIndex) {
  if (!hasScene(buildIndex)) {
    log::error("There is no scene with build index " + std::to_string(buildIndex));
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>(buildIndex);
  load->startFrame_ = clock_.frameCount_;
  asyncLoads_.push_back(load);
  return load;
}

void Engine::activatePendingScene() {
  if (pendingSceneLoad_ >= 0) {
    const int index = std::exchange(pendingSceneLoad_, -1);
    activateScene(index);
    return;
  }
  // Asynchronous loads progress from the frame after they started; the first one that is
  // loaded and released takes over.
  // Progress comes from the frames run, not from a float sum that can fall short of 0.9
  // and cost an extra frame.
  const auto loadFrames = static_cast<uint64_t>(config_.sceneLoadFrames);
  std::shared_ptr<SceneLoad> ready;
  for (auto& load : asyncLoads_) {
    if (load->startFrame_ >= clock_.frameCount_) continue;
    const uint64_t ran = clock_.frameCount_ - load->startFrame_;
    load->progress_ =
        ran >= loadFrames ? 0.9f : 0.9f * static_cast<float>(ran) / static_cast<float>(loadFrames);
    if (!ready && load->progress_ >= 0.9f && load->allowSceneActivation) ready = load;
  }
  if (!ready) return;
  std::erase(asyncLoads_, ready);
  activateScene(ready->sceneIndex_);
  ready->progress_ = 1.0f;
  ready->done_ = true;
}

void Engine::activateScene(int buildIndex) {
  changingScene_ = true;
  for (auto& o : objects_)
    if (!o->parent_ && !o->survives_) markDestroyed(*o);
  processDestructions();
  activeScene_ = buildIndex;

  const size_t firstNew = objects_.size();
  building_ = true;
  try {
    scenes_.at(buildIndex)(*this);
  } catch (...) {  // anything: building_ must not stay set
    log::error("Building scene " + std::to_string(buildIndex) + " failed: " +
               describe(std::current_exception()));
  }
  building_ = false;
  // Create and enable the new objects, roots in creation order, each subtree depth first.
  std::vector<Object*> roots;
  for (size_t i = firstNew; i < objects_.size(); ++i)
    if (!objects_[i]->parent_) roots.push_back(objects_[i].get());
  for (Object* root : roots)
    if (!root->destroyPending_) activateTree(*root);
  changingScene_ = false;
  char line[96];
  std::snprintf(line, sizeof line, "Scene %d active at %.3f s (frame %llu)", buildIndex, clock_.time_,
                static_cast<unsigned long long>(clock_.frameCount_));
  log::info(line);
  forEachService([&](EngineService& s) { s.sceneActivated(buildIndex); });
}

}  // namespace engine
