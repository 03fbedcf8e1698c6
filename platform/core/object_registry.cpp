/*
 * Owns the objects in creation order and finds them by name or tag through two indexes of plain
 * pointers. Each index maps a key to the list of objects that carry it now, and lookups skip
 * objects marked for destruction. Teardown has a fixed order: mark the objects, call unindex while
 * they still exist, then freeDestroyed, or the indexes would be left with dangling pointers.
 */
#include "platform/core/object_registry.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {

Object& ObjectRegistry::create(Engine& engine, std::string name) {
  objects_.push_back(std::make_unique<Object>(engine, std::move(name)));
  Object& o = *objects_.back();
  o.serial_ = nextSerial_++;
  insert(byName_, o.name(), o);
  insert(byTag_, o.tag(), o);
  return o;
}

void ObjectRegistry::renamed(Object& object, const std::string& previous) {
  // The object already has its new name, so the old key is passed in. It goes to the end of the
  // new list: of objects sharing a name, one renamed away and back is found last.
  erase(byName_, previous, object);
  insert(byName_, object.name(), object);
}

void ObjectRegistry::retagged(Object& object, const std::string& previous) {
  erase(byTag_, previous, object);
  insert(byTag_, object.tag(), object);
}

Object* ObjectRegistry::findWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return nullptr;
  for (Object* o : it->second)
    if (o->activeInHierarchy() && !o->destroyPending()) return o;
  return nullptr;
}

std::vector<Object*> ObjectRegistry::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return out;
  for (Object* o : it->second)
    if (o->activeInHierarchy() && !o->destroyPending()) out.push_back(o);
  return out;
}

Object* ObjectRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  for (Object* o : it->second)
    if (o->activeInHierarchy() && !o->destroyPending()) return o;
  return nullptr;
}

std::vector<Object*> ObjectRegistry::findAllNamed(std::string_view name) const {
  std::vector<Object*> out;
  auto it = byName_.find(name);
  if (it == byName_.end()) return out;
  // Inactive objects are included here, unlike in findAllWithTag.
  for (Object* o : it->second)
    if (!o->destroyPending()) out.push_back(o);
  return out;
}

Object* ObjectRegistry::findIncludingInactive(std::string_view name) const {
  auto it = byName_.find(name);
  if (it == byName_.end()) return nullptr;
  for (Object* o : it->second)
    if (!o->destroyPending()) return o;
  return nullptr;
}

// The objects must already be marked for destruction, as the sweep removes by that mark and uses
// the given objects only to find the lists.
void ObjectRegistry::unindex(const std::vector<Object*>& objects) {
  eraseDestroyed(byName_, objects, false);
  eraseDestroyed(byTag_, objects, true);
}

void ObjectRegistry::freeDestroyed() {
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyPending(); });
}

void ObjectRegistry::insert(Index& index, const std::string& key, Object& o) {
  index[key].push_back(&o);
}

void ObjectRegistry::erase(Index& index, const std::string& key, Object& o) {
  auto it = index.find(key);
  if (it == index.end()) return;
  // Searched from the back: the object renamed or retagged is most often the newest, so
  // naming the objects of a big scene as they are made stays linear.
  auto& list = it->second;
  const auto pos = std::find(list.rbegin(), list.rend(), &o);
  // A reverse iterator's base() is one place further on, hence the next: for the last element,
  // base() is end() and next(pos).base() is the element itself.
  if (pos != list.rend()) list.erase(std::next(pos).base());
  // Dropping empty lists keeps the index from growing with names no longer in use.
  if (list.empty()) index.erase(it);
}

void ObjectRegistry::eraseDestroyed(Index& index, const std::vector<Object*>& objects, bool byTag) {
  // Each list touched is swept once for every object marked for destruction, so tearing
  // down a scene costs O(objects), not O(objects × objects sharing a name or tag).
  std::vector<Index::iterator> touched;
  touched.reserve(objects.size());
  for (const Object* o : objects) {
    // The current name or tag is the right key because renamed and retagged refile at every
    // change.
    auto it = index.find(byTag ? o->tag() : o->name());
    if (it != index.end()) touched.push_back(it);
  }
  // The address order has no meaning of its own; it only brings equal iterators together for
  // unique.
  const auto byAddress = [](Index::iterator a, Index::iterator b) { return &*a < &*b; };
  std::sort(touched.begin(), touched.end(), byAddress);
  // A hundred objects named alike put the same iterator in a hundred times, and one is left.
  // Without this, a list emptied and erased below would be reached again through a dead iterator.
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  for (auto it : touched) {
    std::erase_if(it->second, [](const Object* o) { return o->destroyPending(); });
    if (it->second.empty()) index.erase(it);
  }
}

}  // namespace engine
