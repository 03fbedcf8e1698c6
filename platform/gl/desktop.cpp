/*
 * Ties a window, a frame drawer, input, sound and an optional input recorder into one service of
 * the engine. open() builds the parts in order of need and gives up at the first that fails,
 * registering the desktop only once it is complete. After that draw() runs the frame: screen
 * saver, picture, sound, events. Screenshots take a separate path, from render() through
 * readPixels() to writePng().
 */
#include "platform/gl/desktop.h"

#include <SDL.h>
#include <stb/stb_image_write.h>

#include <ctime>
#include <exception>

#include <fmt/format.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/data/json_file.h"
#include "platform/data/output_file.h"
#include "platform/device/screen.h"
#include "platform/gl/frame_drawer.h"
#include "platform/gl/input_recorder.h"
#include "platform/gl/sdl_audio.h"
#include "platform/gl/sdl_input.h"

namespace engine::gl {

struct Desktop::Parts {
  Engine* engine = nullptr;
  std::unique_ptr<Window> window;
  std::unique_ptr<FrameDrawer> drawer;
  std::unique_ptr<InputRecorder> recorder;
  std::unique_ptr<SdlInput> input;
  std::unique_ptr<SdlAudio> audio;
  FrameStats stats;
  bool drawFrames = true;
  // The state last passed on to SDL, so that draw() calls SDL only when the engine's flag changes.
  bool screenAwake = false;
};

Desktop::Desktop() : parts_(std::make_unique<Parts>()) {}

Desktop::~Desktop() {
  if (parts_->recorder) parts_->recorder->flush();
  // GL objects go before the context that holds them.
  parts_->drawer.reset();
  // Input goes while the recorder still exists, because it was given a plain pointer to it.
  parts_->input.reset();
  parts_->audio.reset();
  parts_->window.reset();
}

std::unique_ptr<Desktop> Desktop::open(Engine& engine, const DesktopOptions& options,
                                       std::string& error, bool* recordingFailed) {
  std::unique_ptr<Desktop> d(new Desktop());
  Parts& p = *d->parts_;
  p.engine = &engine;
  p.drawFrames = options.drawFrames;
  // The window comes first because it brings the OpenGL context that the drawer needs.
  p.window = Window::open(options.window, error);
  if (!p.window) return nullptr;
  try {
    p.drawer = std::make_unique<FrameDrawer>();
  } catch (const std::exception& e) {
    error = fmt::format("cannot set up drawing: {}", e.what());
    return nullptr;
  }
  if (!options.recordPath.empty()) {
    p.recorder = std::make_unique<InputRecorder>(options.recordPath);
    if (!p.recorder->ok()) {
      error = p.recorder->error();
      if (recordingFailed) *recordingFailed = true;
      return nullptr;
    }
  }
  // The recorder pointer is null when nothing is recorded; otherwise the recorder must outlive the
  // input.
  p.input = std::make_unique<SdlInput>(engine, *p.window, options.playerInput, p.recorder.get());
  if (options.sound) p.audio = std::make_unique<SdlAudio>(engine, assetPath("sounds"));
  log::info(fmt::format("Window {}x{}, OpenGL {}", p.window->width(), p.window->height(),
                        p.window->driverDescription()));
  // Registered last, so an open that fails earlier never leaves the engine referring to a
  // destroyed desktop.
  engine.addService(*d);
  return d;
}

namespace {
/// CPU time of the calling thread: what submitting costs the game's thread, without the
/// time it waits for the GPU (or a software renderer's own threads).
double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
}  // namespace

void Desktop::render() {
  Parts& p = *parts_;
  const double start = threadCpuSeconds();
  // The result replaces the whole of stats, so submitSeconds has to be filled in afterwards.
  p.stats = p.drawer->draw(*p.engine, p.window->width(), p.window->height());
  p.stats.submitSeconds = threadCpuSeconds() - start;
}

void Desktop::draw() {
  Parts& p = *parts_;
  if (p.screenAwake != keepScreenAwake(*p.engine)) {
    p.screenAwake = keepScreenAwake(*p.engine);
    p.screenAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
  }
  // Only the picture is skipped here; sound and events below still run, which is how the window
  // learns that it has been restored.
  if (p.window->minimised()) {
    SDL_Delay(10);  // nothing to show: do not spin
  } else if (p.drawFrames) {
    render();
    p.window->swap();
  }
  if (p.audio) p.audio->update();
  p.input->pollEvents();
}

void Desktop::present() { parts_->window->swap(); }

void Desktop::recordFrame(double seconds) {
  if (parts_->recorder) parts_->recorder->frame(seconds);
}

bool Desktop::finishRecording(std::string& error) {
  // With no recorder the first half is already true and error stays untouched.
  return !parts_->recorder || parts_->recorder->finish(error);
}

std::vector<uint8_t> Desktop::readPixels() const { return parts_->window->readPixels(); }

bool Desktop::saveScreenshot(const std::string& path, std::string& error) {
  // Drawn afresh because the back buffer's contents are undefined after a swap, and with
  // drawFrames off no frame may have been drawn at all.
  render();
  return writePng(path, readPixels(), parts_->window->width(), parts_->window->height(), error);
}

Window& Desktop::window() { return *parts_->window; }
const render::SceneDrawList& Desktop::lastSceneList() const {
  return parts_->drawer->lastSceneList();
}

const FrameStats& Desktop::lastFrame() const { return parts_->stats; }
// The audio object can exist without a device, so both are checked.
bool Desktop::hasSound() const { return parts_->audio && parts_->audio->hasDevice(); }

bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
              std::string& error) {
  // Four bytes a pixel: a 2x2 picture needs exactly 16. The sides are widened before multiplying
  // so that the product cannot overflow int.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "no picture to write";
    return false;
  }
  // The screen is opaque; whatever alpha blending left behind is not part of the picture.
  std::vector<uint8_t> opaque = rgba;
  // Alpha is the fourth byte of each pixel, at indexes 3, 7, 11 and so on.
  for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
  // Encoded in memory and written through OutputFile: stb's own file writing ignores
  // failed writes, so a full disk would leave an empty file and report success.
  std::string png;
  // Appends because stb may deliver the data in several pieces; it captures nothing, so it
  // converts to the plain function pointer stb takes.
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, opaque.data(), width * 4)) {
    error = fmt::format("cannot encode the picture for {}", path);
    return false;
  }
  return writeOutputFile(path, png, error);
}

}  // namespace engine::gl
