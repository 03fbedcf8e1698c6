#include "platform/web/web_front_end.h"

#include <fmt/format.h>

#include <exception>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/json_file.h"
#include "platform/gl/gl_api.h"
#include "platform/gl/pictures.h"
#include "platform/gl/scene_pass.h"
#include "platform/gl/text_cache.h"
#include "platform/gl/ui_pass.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_input.h"

namespace engine::web {

struct WebFrontEnd::Parts {
  Engine* engine = nullptr;
  std::unique_ptr<WebCanvas> canvas;
  std::unique_ptr<gl::PictureLibrary> pictures;
  std::unique_ptr<gl::TextCache> text;
  std::unique_ptr<gl::ScenePass> scene;
  std::unique_ptr<gl::UiPass> ui;
  std::unique_ptr<WebInput> input;
  std::unique_ptr<WebAudio> audio;
  gl::FrameStats stats;
};

WebFrontEnd::WebFrontEnd() : parts_(std::make_unique<Parts>()) {}

WebFrontEnd::~WebFrontEnd() {
  // GL objects go before the context that holds them.
  parts_->ui.reset();
  parts_->scene.reset();
  parts_->text.reset();
  parts_->pictures.reset();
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
    p.pictures = std::make_unique<gl::PictureLibrary>(assetPath("pictures"));
    p.text = std::make_unique<gl::TextCache>(assetPath("fonts/DejaVuSans-Bold.ttf"));
    p.scene = std::make_unique<gl::ScenePass>(*p.pictures);
    p.ui = std::make_unique<gl::UiPass>(*p.pictures, *p.text);
  } catch (const std::exception& e) {
    error = fmt::format("cannot set up drawing: {}", e.what());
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
  p.stats = {};
  const int w = p.canvas->width(), h = p.canvas->height();
  glViewport(0, 0, w, h);
  // As the window's: every frame starts from a whole, empty colour and depth buffer.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  p.scene->draw(*p.engine, w, h, p.stats);
  p.ui->draw(*p.engine, w, h, p.stats,
             [&p](Vec3 at, Vec2& window) { return p.scene->project(at, window); });
}

void WebFrontEnd::draw() {
  Parts& p = *parts_;
  p.canvas->refreshSize();
  if (!p.canvas->hidden()) render();
  if (p.audio) p.audio->update();
  p.input->poll();
}

}  // namespace engine::web
