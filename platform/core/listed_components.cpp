#include "platform/core/listed_components.h"

#include <algorithm>

#include "platform/core/object.h"

namespace engine {
namespace {

bool before(const ListedComponents::Entry& e, uint64_t object, uint32_t component) {
  return e.object < object || (e.object == object && e.component < component);
}

/// Where the entry of (object, component) is or would go.
size_t positionOf(const std::vector<ListedComponents::Entry>& entries, uint64_t object,
                  uint32_t component) {
  // Most joins are the newest object: look at the end first.
  if (entries.empty() || before(entries.back(), object, component)) return entries.size();
  const auto it = std::lower_bound(
      entries.begin(), entries.end(), 0,
      [&](const ListedComponents::Entry& e, int) { return before(e, object, component); });
  return static_cast<size_t>(it - entries.begin());
}

bool visible(const Component& c) {
  const Object& o = c.object();
  return c.running() && o.activeInHierarchy() && !o.destroyPending();
}

}  // namespace

ListedComponents::List& ListedComponents::listOf(Component& c) {
  if (c.listIndex_ < 0) {
    size_t i = 0;
    while (i < lists_.size() && lists_[i]->key != c.listKey_) ++i;
    if (i == lists_.size()) {
      lists_.push_back(std::make_unique<List>());
      lists_.back()->key = c.listKey_;
    }
    c.listIndex_ = static_cast<int32_t>(i);
  }
  return *lists_[static_cast<size_t>(c.listIndex_)];
}

void ListedComponents::add(Component& c) {
  List& list = listOf(c);
  const uint64_t object = c.object().serial();
  const uint32_t component = c.serial_;
  const size_t at = positionOf(list.entries, object, component);
  const uint64_t stamp = ++list.stamp;
  if (at < list.entries.size()) {
    Entry& e = list.entries[at];
    if (e.object == object && e.component == component) {
      if (e.c) return;  // already listed
      e.c = &c;         // back in its own hole
      e.stamp = stamp;
      --list.holes;
      return;
    }
    ++list.shifts;
  }
  list.entries.insert(list.entries.begin() + static_cast<std::ptrdiff_t>(at),
                      Entry{object, component, stamp, &c});
}

void ListedComponents::remove(Component& c) {
  if (c.listIndex_ < 0) return;
  List& list = *lists_[static_cast<size_t>(c.listIndex_)];
  const size_t at = positionOf(list.entries, c.object().serial(), c.serial_);
  if (at == list.entries.size() || list.entries[at].c != &c) return;
  list.entries[at].c = nullptr;
  ++list.holes;
  // Without a walk, holes would pile up in a list nobody reads: close them once they are
  // half of it, which keeps the cost of a stop constant on average.
  if (list.walks == 0 && list.holes * 2 > list.entries.size()) closeHoles(list);
}

ListedComponents::List* ListedComponents::find(const void* key) const {
  for (const auto& list : lists_)
    if (list->key == key) return list.get();
  return nullptr;
}

size_t ListedComponents::slotsOf(const void* key) const {
  const List* list = find(key);
  return list ? list->entries.size() : 0;
}

void ListedComponents::closeHoles(List& list) {
  std::erase_if(list.entries, [](const Entry& e) { return e.c == nullptr; });
  list.holes = 0;
}

// Walks ------------------------------------------------------------------------------------

ListWalk::ListWalk(ListedComponents::List* list) : list_(list) {
  if (!list_) return;
  if (list_->walks == 0 && list_->holes > 0) ListedComponents::closeHoles(*list_);
  ++list_->walks;
  limit_ = list_->stamp;
  shifts_ = list_->shifts;
}

ListWalk::~ListWalk() {
  if (list_) --list_->walks;
}

Component* ListWalk::next() {
  if (!list_) return nullptr;
  const auto& entries = list_->entries;
  if (!started_) {
    started_ = true;
    shifts_ = list_->shifts;
  } else if (list_->shifts != shifts_) {
    // A join moved the entries: go on after the one last visited, found by its key.
    shifts_ = list_->shifts;
    index_ = positionOf(entries, atObject_, atComponent_) + 1;
  } else {
    ++index_;
  }
  for (; index_ < entries.size(); ++index_) {
    const ListedComponents::Entry& e = entries[index_];
    if (!e.c || e.stamp > limit_ || !visible(*e.c)) continue;
    atObject_ = e.object;
    atComponent_ = e.component;
    return e.c;
  }
  return nullptr;
}

}  // namespace engine
