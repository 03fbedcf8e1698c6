#pragma once
// The page's canvas ("#canvas", filling the page) with a WebGL 2 context made current. Its
// drawing buffer follows the canvas' size on the page times the device's pixel ratio, so the
// picture is sharp on a phone; sizes go through clampDrawableSize (platform/gl) like the
// window's. Full screen is the page's (its button): the canvas
// fills whatever the page is given.

#include <memory>
#include <string>

namespace engine::web {

class WebCanvas {
 public:
  /// Null with `error` when the browser offers no WebGL 2.
  static std::unique_ptr<WebCanvas> open(std::string& error);
  ~WebCanvas();
  WebCanvas(const WebCanvas&) = delete;
  WebCanvas& operator=(const WebCanvas&) = delete;

  /// Drawing-buffer size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  /// CSS pixels of the canvas on the page to drawing-buffer pixels.
  double pixelRatio() const { return ratio_; }
  /// Re-reads the canvas' size on the page and sizes the drawing buffer to it.
  void refreshSize();
  /// Whether the page is hidden (another tab): nothing to draw.
  bool hidden() const;
  /// "WebGL 2.0 (OpenGL ES 3.0 Chromium), ANGLE (...)".
  std::string driverDescription() const;

 private:
  WebCanvas() = default;
  int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
  int width_ = 0, height_ = 0;
  int maxWidth_ = 0, maxHeight_ = 0;
  double ratio_ = 1;
};

}  // namespace engine::web
