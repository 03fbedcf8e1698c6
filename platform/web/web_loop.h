#pragma once
// The page's main loop: the browser calls back once per animation frame (as the desktop's
// vsync paces its loop), and the program returns to the browser between frames.
//
//   engine::web::runEveryAnimationFrame([&] { game.frame(wall.next()); return !done; });
//
// The loop ends after the first frame that returns false.

#include <functional>

namespace engine::web {

void runEveryAnimationFrame(std::function<bool()> frame);

}  // namespace engine::web
