#pragma once
// Methods callable by name: the deferred calls (invoke, invokeRepeating, cancelInvoke) and
// routines started by name look a name up in the component's method list.
//
//   std::span<const engine::Method> methods() const override {
//     static constexpr engine::Method list[] = {
//         engine::method<&Loading::LoadMainMenu>("LoadMainMenu"),
//         engine::method<&Loading::LoadLevelAsync>("LoadLevelAsync")};
//     return list;
//   }

#include <string_view>

#include "platform/core/routine.h"

namespace engine {

class Component;

struct Method {
  std::string_view name;
  void (*call)(Component&) = nullptr;        // a plain method
  Routine (*routine)(Component&) = nullptr;  // a routine method
};

namespace detail {
template <class M>
struct MemberTraits;
template <class C, class R>
struct MemberTraits<R (C::*)()> {
  using Class = C;
  using Result = R;
};
}  // namespace detail

template <auto M>
constexpr Method method(std::string_view name) {
  using Traits = detail::MemberTraits<decltype(M)>;
  using C = typename Traits::Class;
  if constexpr (std::is_same_v<typename Traits::Result, Routine>) {
    return Method{name, nullptr, [](Component& c) { return (static_cast<C&>(c).*M)(); }};
  } else {
    return Method{name, [](Component& c) { (static_cast<C&>(c).*M)(); }, nullptr};
  }
}

}  // namespace engine
