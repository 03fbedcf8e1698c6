#include "platform/gl/sdl_audio.h"

#include <SDL.h>

#include <fmt/format.h>

#include "platform/audio/clip_samples.h"
#include "platform/core/log.h"

namespace engine::gl {

namespace {
constexpr double kQueueAheadSeconds = 0.06;  // what the device holds beyond this frame
constexpr int kChannels = 2;
}  // namespace

SdlAudio::SdlAudio(Engine& engine, std::filesystem::path soundFolder)
    : folder_(std::move(soundFolder)),
      // Sound the game made before the window opened is not replayed.
      voices_(engine,
              [this](const std::string& clip) { return loadClipSamples(folder_, clip, rate_); }) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::info(fmt::format("audio: no sound device ({}); running silent", SDL_GetError()));
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  // No changes allowed: SDL converts to the device's own format behind the queue.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!device_) {
    log::info(fmt::format("audio: no sound device ({}); running silent", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::update() {
  voices_.takeEvents();
  if (!device_) {
    voices_.clear();
    return;
  }
  const size_t bytesPerFrame = sizeof(float) * kChannels;
  const auto target = static_cast<size_t>(kQueueAheadSeconds * rate_);
  const size_t queued = SDL_GetQueuedAudioSize(device_) / bytesPerFrame;
  if (queued >= target) return;
  voices_.mix(target - queued, mixBuffer_);
  SDL_QueueAudio(device_, mixBuffer_.data(),
                 static_cast<Uint32>(mixBuffer_.size() * sizeof(float)));
}

}  // namespace engine::gl
