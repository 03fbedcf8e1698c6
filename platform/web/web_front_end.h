#pragma once
// The browser front end, the page's counterpart of the desktop's window: the canvas drawn
// with WebGL 2 by the same passes as the window (platform/gl's 3D pass, then the UI on top,
// the reference screen fitted with bars where the shape differs), the page's input and the
// sources' sound. Registered with the engine, it draws at the frame's drawing step, then
// feeds the sound and reads the controllers; the browser shows the picture when the frame
// returns to it. A hidden page skips drawing (the game goes on). Nothing above platform/
// sees which front end runs.
//
//   std::string error;
//   auto page = engine::web::WebFrontEnd::open(game, {}, error);  // null: see error

#include <memory>
#include <string>

#include "platform/core/service.h"

namespace engine {
class Engine;
}

namespace engine::web {

struct WebFrontEndOptions {
  /// Whether the player's pointer, keys, controllers and tilt reach the game.
  bool playerInput = true;
  bool sound = true;
};

class WebFrontEnd : public EngineService {
 public:
  static std::unique_ptr<WebFrontEnd> open(Engine& engine, const WebFrontEndOptions& options,
                                           std::string& error);
  ~WebFrontEnd() override;

  void draw() override;
  /// Draws the current state (the 3D pass, then the UI).
  void render();

 private:
  WebFrontEnd();
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace engine::web
