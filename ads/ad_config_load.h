#pragma once
// The outcome of reading one piece of advertising configuration: the value, or a text
// naming the file (or variable), the field and what is wrong with it.

#include <optional>
#include <string>

template <class T>
struct AdConfigLoad {
  std::optional<T> value;
  std::string error;  // set when value is empty
};
