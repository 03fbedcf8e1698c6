// The lifecycle of components and the destruction of objects: when a component is created,
// enabled, started, disabled and destroyed, and in which order a destroyed subtree is torn
// down. See component.h for the hooks and engine.h for the frame order.

#include <algorithm>

#include "platform/core/engine.h"

namespace engine {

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
  if (c.listKey_) listed_.add(c);
  guarded(c, "onEnable", [&] { c.onEnable(); });
  if (!c.running_) return;  // disabled itself while being enabled
  if (!c.started_) {
    if (!c.pendingStart_) {
      c.pendingStart_ = true;
      pendingStarts_.push_back(&c);
    }
  } else {
    hooks_.add(c);
  }
}

void Engine::stopRunning(Component& c) {
  c.running_ = false;
  if (c.listKey_) listed_.remove(c);
  hooks_.remove(c);
  guarded(c, "onDisable", [&] { c.onDisable(); });
}

void Engine::runStarts() {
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
    if (c->running_) hooks_.add(*c);
  }
  pendingStarts_.erase(pendingStarts_.begin(),
                       pendingStarts_.begin() + static_cast<std::ptrdiff_t>(startsDue));
}

// Destruction ------------------------------------------------------------------------------

void Engine::markDestroyed(Object& o) {
  if (o.destroyPending_) return;
  o.destroyPending_ = true;
  pendingObjectDestroys_.push_back(&o);
  for (Object* c : o.children_) markDestroyed(*c);
}

void Engine::forgetComponent(Component& c) {
  if (c.running_) stopRunning(c);
  if (c.pendingStart_) {
    std::replace(pendingStarts_.begin(), pendingStarts_.end(), &c,
                 static_cast<Component*>(nullptr));
    c.pendingStart_ = false;
  }
  scheduler_.stopRoutines(c);
  scheduler_.cancelCalls(c, {}, true);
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
    for (Object* o : objects) forEachService([&](EngineService& s) { s.objectDestroyed(*o); });
    objects_.unindex(objects);
    for (Object* o : objects) {
      if (o->parent_ && !o->parent_->destroyPending_) std::erase(o->parent_->children_, o);
      freeObject(*o);
    }
  }
  // Only once nothing is pending: an object marked by an onDestroy of this pass is still
  // waiting for its own onDestroy and must not be freed with the others.
  if (freedObjects) objects_.freeDestroyed();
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

}  // namespace engine
