/*
 * Keeps an object's name, tag, active state and place in the tree in step with the engine. Each
 * setter changes the object first and then tells the registry or the engine, which read the new
 * state from it. Active state comes from the parent's state and the object's own flag, and is
 * worked out again after either changes.
 */
#include "platform/core/object.h"

#include <algorithm>
#include <utility>

#include "platform/core/engine.h"

namespace engine {

Object::Object(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

Object::~Object() { markDestroyed(); }

void Object::setName(std::string name) {
  // The registry files objects by name, so it needs the old one to find the entry to drop.
  const std::string previous = std::exchange(name_, std::move(name));
  engine_->objects_.renamed(*this, previous);
}

void Object::setTag(std::string tag) {
  const std::string previous = std::exchange(tag_, std::move(tag));
  engine_->objects_.retagged(*this, previous);
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::refreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Under an inactive parent, setActive(true) ends here: the flag is recorded and nothing starts.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  if (now) {
    engine_->activateTree(*this);
  } else {
    engine_->deactivateTree(*this);
  }
}

bool Object::isChildOf(const Object& ancestor) const {
  // Starts at the object itself, so setParent also refuses to make an object its own parent.
  for (const Object* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void Object::setParent(Object* parent, bool keepWorldPose) {
  if (parent == parent_) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  // Read before the parent changes, while the pose is still the one under the old parent.
  const Vec3 worldPos = transform_.position();
  const Quat worldRot = transform_.rotation();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  transform_.moved();
  if (keepWorldPose) {
    transform_.setPosition(worldPos);
    transform_.setRotation(worldRot);
  }
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
  // Under an object marked for destruction it goes with it, as its children do.
  if (parent_ && parent_->destroyPending_) engine_->markDestroyed(*this);
}

Object* Object::findChild(std::string_view name) const {
  for (Object* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

std::string Object::path() const {
  std::string p = name_;
  for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
  return p;
}

void Object::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and serial are set before the engine hears of the component, since listed components are
  // ordered by both serials. The reference stays good after the move below because only the
  // pointer moves.
  c.object_ = this;
  c.serial_ = componentSerials_++;
  components_.push_back(std::move(component));
  engine_->componentAttached(c);
}

}  // namespace engine
