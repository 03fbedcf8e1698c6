#pragma once
// A source the empty-catch check must refuse: the error goes nowhere.
inline void swallow() {
  try {
    throw 1;
  } catch (...) {
  }
}
