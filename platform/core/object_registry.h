#pragma once
// The engine's object registry: owns every object in creation order and indexes them by
// name and by tag, so finding one costs the same in a big scene as in a small one. Within a
// name or a tag, objects are listed in the order they took it. Objects marked for
// destruction drop out of every query at once; the registry frees them when told to.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/object.h"

namespace engine {

class Engine;

class ObjectRegistry {
 public:
  ObjectRegistry() = default;
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  /// A new object of `engine`, indexed under its name and tag.
  Object& create(Engine& engine, std::string name);
  /// `object` has just taken its current name (or tag) instead of `previous`.
  void renamed(Object& object, const std::string& previous);
  void retagged(Object& object, const std::string& previous);

  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  Object* find(std::string_view name) const;
  Object* findIncludingInactive(std::string_view name) const;
  std::vector<Object*> findAllNamed(std::string_view name) const;

  size_t size() const { return objects_.size(); }
  Object& at(size_t index) const { return *objects_[index]; }

  /// Takes `objects`, all marked for destruction, out of the indexes.
  void unindex(const std::vector<Object*>& objects);
  /// Frees every object marked for destruction.
  void freeDestroyed();

  /// Calls `f` on every running component of an active object, in object creation order.
  template <class F>
  void forEachRunning(F&& f) const {
    for (const auto& o : objects_)
      if (o->activeInHierarchy() && !o->destroyPending())
        for (const auto& c : o->components())
          if (c->running()) f(*c);
  }

 private:
  struct TransparentHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index =
      std::unordered_map<std::string, std::vector<Object*>, TransparentHash, std::equal_to<>>;

  static void insert(Index& index, const std::string& key, Object& o);
  static void erase(Index& index, const std::string& key, Object& o);
  static void eraseDestroyed(Index& index, const std::vector<Object*>& objects, bool byTag);

  std::vector<std::unique_ptr<Object>> objects_;  // creation order
  uint64_t nextSerial_ = 1;
  Index byTag_;
  Index byName_;
};

}  // namespace engine
