#include "tests/support/game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testing_support {

RunningBinary::RunningBinary(const std::vector<std::string>& args)
    : RunningBinary(SKYHAUL_BINARY, args) {}

RunningBinary::RunningBinary(const std::string& program, const std::vector<std::string>& args) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return;
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargs;
  for (auto& a : argv) cargs.push_back(a.data());
  cargs.push_back(nullptr);

  // The game opens a window whenever a display is reachable; a test that wants one says
  // --window, every other run stays headless as it always was.
  const bool window = std::find(args.begin(), args.end(), "--window") != args.end();
  pid_ = fork();
  if (pid_ == 0) {
    if (!window) {
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
    } else {
      // The display libraries leave blocks at exit, some from the Mesa driver unloaded by
      // then, which the leak check cannot name; a window's run is checked for everything
      // else, and the same game code runs leak-checked headless.
      std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
      setenv("ASAN_OPTIONS", (asan + (asan.empty() ? "" : ":") + "detect_leaks=0").c_str(), 1);
    }
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(pipeFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    execv(cargs[0], cargs.data());
    _exit(127);
  }
  close(pipeFds[1]);
  if (pid_ < 0) {
    close(pipeFds[0]);
    return;
  }
  fd_ = pipeFds[0];
}

RunningBinary::~RunningBinary() {
  if (fd_ >= 0) close(fd_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

bool RunningBinary::readSome() {
  if (fd_ < 0) return false;
  char buffer[4096];
  ssize_t n = read(fd_, buffer, sizeof buffer);
  if (n <= 0) {
    close(fd_);
    fd_ = -1;
    return false;
  }
  output_.append(buffer, static_cast<size_t>(n));
  return true;
}

bool RunningBinary::readUntil(const std::string& fragment) {
  while (output_.find(fragment) == std::string::npos)
    if (!readSome()) return false;
  return true;
}

void RunningBinary::sendSignal(int signal) const {
  if (pid_ > 0) kill(pid_, signal);
}

ProcessResult RunningBinary::finish(int* signal) {
  while (readSome()) {}
  ProcessResult result;
  result.output = output_;
  int status = 0;
  if (pid_ > 0 && waitpid(pid_, &status, 0) == pid_) {
    pid_ = -1;
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (signal) *signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return result;
}

ProcessResult runBinary(const std::vector<std::string>& args) {
  return RunningBinary(args).finish();
}

ProcessResult runProgram(const std::string& program, const std::vector<std::string>& args) {
  return RunningBinary(program, args).finish();
}

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "skyhaul-script-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::write(const std::string& name, const std::string& text) const {
  std::string file = path_ + "/" + name;
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

}  // namespace testing_support
