/*
 * Ties the canvas, drawer, input and sound into one engine service. open() builds them in order of
 * dependence, the canvas first because the drawer needs its GL context and the input its size and
 * ratio, and registers the service only once the others are set up. After that each draw()
 * resizes, renders, feeds the sound and polls the input.
 */
#include "platform/web/web_front_end.h"

#include <fmt/format.h>

#include <exception>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/json_file.h"
#include "platform/gl/frame_drawer.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_input.h"

namespace engine::web {

// The engine is borrowed and the other objects are owned; audio stays null when sound is turned
// off.
struct WebFrontEnd::Parts {
  Engine* engine = nullptr;
  std::unique_ptr<WebCanvas> canvas;
  std::unique_ptr<gl::FrameDrawer> drawer;
  std::unique_ptr<WebInput> input;
  std::unique_ptr<WebAudio> audio;
  gl::FrameStats stats;
};

WebFrontEnd::WebFrontEnd() : parts_(std::make_unique<Parts>()) {}

WebFrontEnd::~WebFrontEnd() {
  // GL objects go before the context that holds them.
  parts_->drawer.reset();
  // The input holds a reference to the canvas, so it goes first.
  parts_->input.reset();
  parts_->audio.reset();
  parts_->canvas.reset();
}

std::unique_ptr<WebFrontEnd> WebFrontEnd::open(Engine& engine, const WebFrontEndOptions& options,
                                               std::string& error) {
  std::unique_ptr<WebFrontEnd> f(new WebFrontEnd());
  Parts& p = *f->parts_;
  p.engine = &engine;
  p.canvas = WebCanvas::open(error);
  if (!p.canvas) return nullptr;
  try {
    p.drawer = std::make_unique<gl::FrameDrawer>();
  } catch (const std::exception& e) {
    error = fmt::format("cannot set up drawing: {}", e.what());
    // Leaving here destroys f, whose destructor also frees the canvas opened above.
    return nullptr;
  }
  p.input = std::make_unique<WebInput>(engine, *p.canvas, options.playerInput);
  if (options.sound) p.audio = std::make_unique<WebAudio>(engine, assetPath("sounds"));
  log::info(fmt::format("Canvas {}x{}, {}", p.canvas->width(), p.canvas->height(),
                        p.canvas->driverDescription()));
  engine.addService(*f);
  return f;
}

void WebFrontEnd::render() {
  Parts& p = *parts_;
  p.stats = p.drawer->draw(*p.engine, p.canvas->width(), p.canvas->height());
}

void WebFrontEnd::draw() {
  Parts& p = *parts_;
  // Comes first so that the drawing below uses the size the canvas has now.
  p.canvas->refreshSize();
  if (!p.canvas->hidden()) render();
  if (p.audio) p.audio->update();
  p.input->poll();
}

}  // namespace engine::web
