#include "platform/web/web_loop.h"

#include <emscripten/emscripten.h>

#include <utility>

namespace engine::web {

namespace {
std::function<bool()>& current() {
  static std::function<bool()> frame;
  return frame;
}

void oneFrame() {
  if (current() && !current()()) {
    emscripten_cancel_main_loop();
    current() = nullptr;
  }
}
}  // namespace

void runEveryAnimationFrame(std::function<bool()> frame) {
  current() = std::move(frame);
  // 0 frames a second: the browser's animation frames. Not an endless loop: the caller
  // returns, and the runtime stays for the frames.
  emscripten_set_main_loop(oneFrame, 0, EM_FALSE);
}

}  // namespace engine::web
