#pragma once
// Listed component types. A class that derives from Listed<Itself> keeps its running
// components in a list of their own, so Engine::each<T>() walks them without looking at any
// other component:
//
//   class Camera : public Component, public Listed<Camera> { ... };
//
// A subclass of a listed class joins its parent's list (each<Camera>() sees it); it cannot
// have a list of its own as well, which the engine refuses at compile time.

#include <type_traits>

namespace engine {

namespace detail {
struct ListedBase {};
}  // namespace detail

template <class T>
struct Listed : detail::ListedBase {
  using ListedAs = T;
};

namespace detail {
template <class T>
inline constexpr char kListKey = 0;  // one address per listed type

template <class T>
concept HasListedType = requires {
  typename T::ListedAs;
};

/// The key of the list a component of class T joins, or null when it joins none.
template <class T>
constexpr const void* listKeyOf() {
  static_assert(HasListedType<T> || !std::is_base_of_v<ListedBase, T>,
                "a component class is listed under one type only");
  if constexpr (HasListedType<T>)
    return &kListKey<typename T::ListedAs>;
  else
    return nullptr;
}
}  // namespace detail

}  // namespace engine
