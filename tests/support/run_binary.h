#pragma once
// Runs the game executable as a child process and collects its output and exit code.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testing_support {

struct BinaryRun {
  int exitCode = -1;
  std::string output;  // stdout and stderr
};

/// Runs `build/skyhaul` with `args` (already quoted for the shell by the caller).
inline BinaryRun runGame(const std::string& args) {
  BinaryRun run;
  const std::string command = std::string(SKYHAUL_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer{};
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace testing_support
