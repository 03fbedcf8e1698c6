#pragma once
// Every test fails on an error line in the log that it did not declare it expects. The engine
// logs and goes on after a thrown error, so without this an error could pass unnoticed.
//
// A test that provokes errors on purpose declares each one, anywhere in its body:
//   expectErrorLine("no store file");
// An error line is expected when it contains a declared fragment; a declared fragment that no
// error line contains fails the test as well. Declarations last until the test ends.

#include <string>

namespace testing_support {

void expectErrorLine(std::string fragment);

}  // namespace testing_support
