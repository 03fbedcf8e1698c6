#include "platform/device/url.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log.h"

extern char** environ;

namespace engine {

namespace {
constexpr std::array<std::string_view, 3> kSchemes = {"http://", "https://", "market://"};

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

/// The link as it can safely stand in a log line: control characters and bytes above
/// ASCII shown as \xNN.
std::string printable(std::string_view url) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (char ch : url) {
    auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b >= 0x7f) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 0xf];
    } else {
      out += ch;
    }
  }
  return out;
}

struct StartedOpener {
  pid_t pid;
  std::string url;
};

/// The engine's link opener and the openers it started, reaped once they end.
class LinkService : public EngineService {
 public:
  ~LinkService() override { reap(); }  // those still running are left to end on their own

  std::string program;

  bool start(std::string_view url) {
    const std::string link(url);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    // Its output stays out of the game's log on stdout.
    for (int fd : {0, 1, 2})
      posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    // Nothing else of the game's goes with it: a browser that outlives the game must not
    // hold the store's file or its lock.
#ifndef __EMSCRIPTEN__  // the browser build starts no programs: it sets no link opener
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
#endif
    // The game's own signal handling is not the opener's.
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGINT, SIGTERM, SIGPIPE, SIGCHLD}) sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv = {program.data(), const_cast<char*>(link.c_str()), nullptr};
    pid_t pid = -1;
    const int error =
        posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
      log::warning("Could not open link: " + link + " (" + program + ": " + std::strerror(error) +
                   ")");
      return false;
    }
    started_.push_back({pid, link});
    return true;
  }

  int running() {
    reap();
    return static_cast<int>(started_.size());
  }

  void update() override {
    if (!started_.empty()) reap();
  }

 private:
  void reap() {
    for (size_t i = 0; i < started_.size();) {
      int status = 0;
      const pid_t done = waitpid(started_[i].pid, &status, WNOHANG);
      if (done == 0) {
        ++i;
        continue;
      }
      if (done == started_[i].pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        log::warning("Could not open link: " + started_[i].url + " (" + program + " failed)");
      started_.erase(started_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  std::vector<StartedOpener> started_;
};

}  // namespace

bool isOpenableURL(std::string_view url) {
  for (char ch : url) {
    auto b = static_cast<unsigned char>(ch);
    if (b <= 0x20 || b >= 0x7f) return false;  // spaces, control characters, non-ASCII
  }
  for (std::string_view scheme : kSchemes)
    if (startsWithIgnoringCase(url, scheme)) return url.size() > scheme.size();
  return false;
}

bool openURL(Engine& engine, std::string_view url) {
  if (!isOpenableURL(url)) {
    log::warning("Refused to open link: " + printable(url));
    return false;
  }
  log::info("Opening link: " + std::string(url));
  LinkService& links = engine.use<LinkService>();
  return links.program.empty() || links.start(url);
}

void setLinkOpener(Engine& engine, std::string program) {
  engine.use<LinkService>().program = std::move(program);
}
const std::string& linkOpener(Engine& engine) { return engine.use<LinkService>().program; }
int runningLinkOpeners(Engine& engine) { return engine.use<LinkService>().running(); }

}  // namespace engine
