/*
 * Creates the WebGL context on the page's canvas and keeps its drawing buffer matched to the
 * canvas' displayed size. open() makes the context current before asking for the GL limits, then
 * has refreshSize() work within them. Later refreshSize() calls reuse those limits and renew the
 * ratio that turns page positions into buffer pixels.
 */
#include "platform/web/web_canvas.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/gl/drawable_size.h"
#include "platform/gl/gl_api.h"

namespace engine::web {

namespace {
constexpr const char* kCanvas = "#canvas";
}

std::unique_ptr<WebCanvas> WebCanvas::open(std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_FALSE;
  attributes.preserveDrawingBuffer = EM_TRUE;  // screenshots read the last frame back
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    error = "this browser offers no WebGL 2";
    return nullptr;
  }
  std::unique_ptr<WebCanvas> c(new WebCanvas());
  c->context_ = static_cast<int>(context);
  emscripten_webgl_make_context_current(context);
  GLint viewport[2] = {0, 0}, renderbuffer = 0;
  glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
  glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
  // The smaller limit wins: a viewport limit of 16384 with a renderbuffer limit of 8192 gives
  // 8192. A renderbuffer limit that reads as 0 is ignored.
  c->maxWidth_ = renderbuffer > 0 ? std::min(viewport[0], renderbuffer) : viewport[0];
  c->maxHeight_ = renderbuffer > 0 ? std::min(viewport[1], renderbuffer) : viewport[1];
  c->refreshSize();
  return c;
}

WebCanvas::~WebCanvas() {
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebCanvas::refreshSize() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  ratio_ = emscripten_get_device_pixel_ratio();
  // Written as !(ratio_ > 0) so that NaN is caught along with zero and negative values.
  if (!(ratio_ > 0) || !std::isfinite(ratio_)) ratio_ = 1;
  // A canvas of 390 by 844 CSS pixels at ratio 3 asks for 1170 by 2532.
  const gl::DrawableSize wanted{static_cast<int>(std::lround(cssWidth * ratio_)),
                                static_cast<int>(std::lround(cssHeight * ratio_))};
  const gl::DrawableSize drawn = gl::clampDrawableSize(wanted, maxWidth_, maxHeight_);
  // Setting a canvas' size clears its drawing buffer even when the numbers are the same, so it is
  // done only on a change.
  if (drawn.width != width_ || drawn.height != height_) {
    width_ = drawn.width;
    height_ = drawn.height;
    emscripten_set_canvas_element_size(kCanvas, width_, height_);
  }
}

bool WebCanvas::hidden() const {
  EmscriptenVisibilityChangeEvent visibility;
  // A failed query counts as visible, so drawing goes on.
  return emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS &&
         visibility.hidden;
}

std::string WebCanvas::driverDescription() const {
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  return str(GL_VERSION) + ", " + str(GL_RENDERER);
}

}  // namespace engine::web
