// The browser runs no other programs: emscripten's C library has no posix_spawnp, which the
// link opener (platform/device/url.cpp) calls. This one refuses, as a system without the
// program would, so an opener set by mistake is one warning line and nothing else.

#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*,
                            const posix_spawnattr_t*, char* const[], char* const[]) {
  return ENOSYS;
}
