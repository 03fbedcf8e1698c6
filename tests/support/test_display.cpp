#include "tests/support/test_display.h"

#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace testing_support {

namespace {

constexpr int kStartTimeoutMs = 10000;

class XvfbServer {
 public:
  ~XvfbServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }

  bool start(std::string& error) {
    if (!display_.empty()) return true;
    if (!error_.empty()) {
      error = error_;
      return false;
    }
    if (!launch()) {
      error = error_;
      return false;
    }
    return true;
  }

 private:
  bool launch() {
    int fds[2];
    if (pipe(fds) != 0) return fail("cannot make a pipe for Xvfb");
    // Xvfb picks a free display number itself and writes it to the pipe, so parallel test
    // processes never race for one.
    const std::string fd = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // no server outlives a test that crashed
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return fail("cannot start Xvfb");
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&p, 1, kStartTimeoutMs) > 0) {
      char buffer[32];
      const ssize_t n = read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      number.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.empty() || number.find('\n') == std::string::npos)
      return fail("Xvfb did not start (install it with scripts/setup.sh)");
    number.pop_back();
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
#if defined(__SANITIZE_ADDRESS__)
    // Mesa unloads its driver when the last window closes; kept loaded, what it leaves at
    // exit keeps the driver's name and the leak check can leave it out.
    dlopen("swrast_dri.so", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
#endif
    return true;
  }

  bool fail(std::string message) {
    error_ = std::move(message);
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
    return false;
  }

  pid_t pid_ = -1;
  std::string display_, error_;
};

}  // namespace

bool useTestDisplay(std::string& error) {
  static XvfbServer server;
  return server.start(error);
}

}  // namespace testing_support
