#pragma once
// Scene objects: a name, a tag, an own active flag, a parent with ordered children, a
// transform and components. "Active" means active in the hierarchy: the own flag of the
// object and of every parent is set. Objects belong to their engine; create them with
// Engine::createObject and remove them with Engine::destroy (done at the end of the frame).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/listed.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace engine {

class Engine;

class Object : public Trackable {
 public:
  Object(Engine& engine, std::string name);
  ~Object();

  Engine& engine() const { return *engine_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool compareTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Shows or hides the object; components below it start or stop running.
  void setActive(bool active);

  Object* parent() const { return parent_; }
  /// Moves the object under `parent` (null: to the root), keeping its world pose when
  /// `keepWorldPose` is set. A parent inside the object's own subtree is refused.
  void setParent(Object* parent, bool keepWorldPose = true);
  size_t childCount() const { return children_.size(); }
  Object* child(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
  }
  const std::vector<Object*>& children() const { return children_; }
  /// The direct child called `name`, or null.
  Object* findChild(std::string_view name) const;
  /// Whether `ancestor` is this object or one of its parents.
  bool isChildOf(const Object& ancestor) const;

  /// Adds a component of type T, constructed from `args`. On an active object outside of a
  /// scene build it is created and enabled at once.
  template <class T, class... Args>
  T& add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& c = *owned;
    c.hooks_ = detail::overriddenHooks<T>();
    c.listKey_ = detail::listKeyOf<T>();
    attach(std::move(owned));
    return c;
  }
  /// The first component of type T (or derived from it), or null.
  template <class T>
  T* get() const {
    for (const auto& c : components_)
      if (!c->destroyPending_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// The first T on this object or a parent.
  template <class T>
  T* getInParent() const {
    for (const Object* o = this; o; o = o->parent_)
      if (T* t = o->get<T>()) return t;
    return nullptr;
  }
  /// The first T on this object or below it, depth first; inactive ones only when asked.
  template <class T>
  T* getInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (const Object* c : children_)
      if (T* t = c->getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyPending() const { return destroyPending_; }
  /// Order of creation among the engine's objects: a later object has a higher serial.
  uint64_t serial() const { return serial_; }
  bool survivesSceneChange() const { return survives_; }
  /// A readable path from the root ("Canvas/MainPanel/play"), for log lines.
  std::string path() const;

 private:
  friend class Engine;
  friend class Component;
  friend class ObjectRegistry;
  void attach(std::unique_ptr<Component> component);
  void refreshActive(bool parentActive);

  Engine* engine_;
  Transform transform_{*this};
  std::string name_;
  std::string tag_ = "Untagged";
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t serial_ = 0;
  uint32_t componentSerials_ = 0;  // serials given to its components so far
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool survives_ = false;
};

}  // namespace engine
