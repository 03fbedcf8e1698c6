#pragma once
// The lists of running components of the listed types (listed.h), one a type, each in object
// creation order and, within an object, in the order its components were added: the order
// Engine::findAll gives. A component joins its list when it starts running and leaves it
// when it stops, so a walk never looks at a component of another type.
//
// Walking while the list changes. A walk visits, in that order, the components that were
// running when it began and still run (their object active and not marked for destruction)
// when their turn comes. One that stops (or is destroyed) during the walk is skipped from
// then on; one that starts running during the walk is left to the next walk, even when it
// stopped and started again. So a walk never visits a component twice and never one that
// does not run. Stopping leaves a hole in the list, and a start that lands in the middle of
// the list moves the entries after it; a walk finds its place again by the order key. Holes
// are closed only while no walk of the list is under way.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/core/component.h"

namespace engine {

class ListedComponents {
 public:
  struct Entry {
    uint64_t object;     // serial of the component's object: creation order
    uint32_t component;  // serial of the component within its object
    uint64_t stamp;      // when it (last) joined, to leave late joiners out of a walk
    Component* c;        // null: a hole
  };
  struct List {
    const void* key = nullptr;
    std::vector<Entry> entries;
    size_t holes = 0;
    int walks = 0;        // walks under way
    uint64_t stamp = 0;   // joins so far
    uint64_t shifts = 0;  // joins that moved entries
  };

  ListedComponents() = default;
  ListedComponents(const ListedComponents&) = delete;
  ListedComponents& operator=(const ListedComponents&) = delete;

  /// `c`, of a listed type, has begun running.
  void add(Component& c);
  /// `c` has stopped running (or is being destroyed).
  void remove(Component& c);
  /// The list of the type whose key is `key`; null while no component of it has run.
  List* find(const void* key) const;

  /// Entries held by the list of `key`, holes included (for tests of the clean-up).
  size_t slotsOf(const void* key) const;

 private:
  friend class ListWalk;
  List& listOf(Component& c);
  static void closeHoles(List& list);

  std::vector<std::unique_ptr<List>> lists_;  // stable addresses: walks keep pointers
};

/// One walk of a list (see the top of this file); it counts as under way while it exists.
class ListWalk {
 public:
  explicit ListWalk(ListedComponents::List* list);
  ~ListWalk();
  ListWalk(const ListWalk&) = delete;
  ListWalk& operator=(const ListWalk&) = delete;

  /// The next component to visit, or null at the end.
  Component* next();

 private:
  ListedComponents::List* list_;
  uint64_t limit_ = 0;  // joined after this: not for this walk
  uint64_t shifts_ = 0;
  size_t index_ = 0;
  bool started_ = false;
  uint64_t atObject_ = 0;  // order key of the component last visited
  uint32_t atComponent_ = 0;
};

/// The running components of listed type T, walked in order: for (T& t : engine.each<T>()).
/// Keep it only for the length of one loop.
template <class T>
class Each {
 public:
  explicit Each(ListedComponents::List* list) : walk_(list) {}
  Each(const Each&) = delete;
  Each& operator=(const Each&) = delete;

  struct End {};
  class Iterator {
   public:
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    Iterator() = default;
    explicit Iterator(ListWalk* walk) : walk_(walk), at_(walk->next()) {}
    T& operator*() const { return *static_cast<T*>(at_); }
    T* operator->() const { return static_cast<T*>(at_); }
    Iterator& operator++() {
      at_ = walk_->next();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(End) const { return at_ == nullptr; }

   private:
    ListWalk* walk_ = nullptr;
    Component* at_ = nullptr;
  };

  Iterator begin() { return Iterator(&walk_); }
  End end() const { return {}; }
  /// The first one, or null (ends the walk's use).
  T* first() { return static_cast<T*>(walk_.next()); }

 private:
  ListWalk walk_;
};

}  // namespace engine
