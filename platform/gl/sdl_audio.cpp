#include "platform/gl/sdl_audio.h"

#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/clip_file.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine::gl {

namespace {
constexpr double kQueueAheadSeconds = 0.06;  // what the device holds beyond this frame
constexpr int kChannels = 2;
}  // namespace

SdlAudio::SdlAudio(Engine& engine, std::filesystem::path soundFolder)
    : engine_(engine), folder_(std::move(soundFolder)) {
  // Sound the game made before the window opened is not replayed.
  eventsSeen_ = engine_.use<AudioMixer>().events().size();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log::info(fmt::format("audio: no sound device ({}); running silent", SDL_GetError()));
    return;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = rate_;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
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

std::shared_ptr<const SdlAudio::Clip> SdlAudio::clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::shared_ptr<Clip> c;
  const std::string file = (folder_ / (name + ".wav")).string();
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  // Only a regular file is handed to the loader: a pipe or a device would block it.
  std::error_code ec;
  const bool isFile = !name.empty() && std::filesystem::is_regular_file(file, ec);
  // Checked by its header before SDL decodes it all into memory.
  if (const std::string tooLarge = isFile ? clipFileProblem(file) : ""; !tooLarge.empty()) {
    log::warning(fmt::format("audio: cannot load {}: {}; the clip is silent", file, tooLarge));
  } else if (!isFile || !SDL_LoadWAV(file.c_str(), &spec, &data, &bytes)) {
    if (!name.empty())
      log::warning(fmt::format("audio: cannot load {}: {}; the clip is silent", file,
                               isFile ? SDL_GetError()
                               : ec   ? ec.message()
                                      : "not a regular file"));
  } else {
    // Convert to mono float at the device rate.
    SDL_AudioStream* stream =
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, rate_);
    if (stream && SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0 &&
        SDL_AudioStreamFlush(stream) == 0) {
      c = std::make_shared<Clip>();
      c->samples.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)) / sizeof(float));
      SDL_AudioStreamGet(stream, c->samples.data(),
                         static_cast<int>(c->samples.size() * sizeof(float)));
    }
    if (stream) SDL_FreeAudioStream(stream);
    SDL_FreeWAV(data);
  }
  clips_[name] = c;
  return c;
}

void SdlAudio::takeEvents() {
  const AudioMixer& mixer = engine_.use<AudioMixer>();
  const auto& events = mixer.events();
  if (events.size() < eventsSeen_) eventsSeen_ = 0;  // the record was cleared
  for (; eventsSeen_ < events.size(); ++eventsSeen_) {
    const AudioEvent& e = events[eventsSeen_];
    auto ofSource = [&](const Voice& v) { return v.source == e.sourceId; };
    switch (e.kind) {
      case AudioEventKind::Play:
        std::erase_if(voices_, [&](const Voice& v) { return ofSource(v) && v.main; });
        if (auto c = clip(e.clip))
          voices_.push_back({c, e.sourceId, true, e.loop, false, e.volume, e.pitch, 0});
        break;
      case AudioEventKind::OneShot:
        if (auto c = clip(e.clip))
          voices_.push_back({c, e.sourceId, false, false, false, e.volume, e.pitch, 0});
        break;
      case AudioEventKind::Stop: std::erase_if(voices_, ofSource); break;
      case AudioEventKind::Pause:
      case AudioEventKind::UnPause:
        for (Voice& v : voices_)
          if (ofSource(v) && v.main) v.paused = e.kind == AudioEventKind::Pause;
        break;
    }
  }
  // A source's own clip follows its level as it is now; a source that is gone takes its
  // voices with it, whether or not its stop was seen.
  std::erase_if(voices_, [&](Voice& v) {
    const AudioLevel* level = mixer.level(v.source);
    if (!level) return true;
    if (v.main) {
      v.volume = level->volume;
      v.pitch = level->pitch;
    }
    return false;
  });
}

size_t SdlAudio::soundingVoiceCount() const {
  return static_cast<size_t>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.paused; }));
}

void SdlAudio::update() {
  takeEvents();
  if (!device_) {
    voices_.clear();
    return;
  }
  const size_t bytesPerFrame = sizeof(float) * kChannels;
  const auto target = static_cast<size_t>(kQueueAheadSeconds * rate_);
  const size_t queued = SDL_GetQueuedAudioSize(device_) / bytesPerFrame;
  if (queued >= target) return;
  mix(target - queued, mixBuffer_);
  SDL_QueueAudio(device_, mixBuffer_.data(),
                 static_cast<Uint32>(mixBuffer_.size() * sizeof(float)));
}

void SdlAudio::mix(size_t frames, std::vector<float>& out) {
  out.assign(frames * kChannels, 0.0f);
  const float master = engine_.use<AudioListener>().volume();
  for (Voice& v : voices_) {
    if (v.paused) continue;
    const auto& s = v.clip->samples;
    if (s.empty()) {
      v.loop = false;  // nothing to play: the voice ends
      continue;
    }
    const double length = static_cast<double>(s.size());
    const float gain = v.volume * master;
    for (size_t f = 0; f < frames; ++f) {
      if (v.at >= length) {
        if (!v.loop) break;
        v.at = std::fmod(v.at, length);
      }
      // Linear between the two samples around the position; a loop wraps to its start.
      const auto i = static_cast<size_t>(v.at);
      const size_t next = i + 1 < s.size() ? i + 1 : (v.loop ? 0 : i);
      const auto frac = static_cast<float>(v.at - static_cast<double>(i));
      const float x = (s[i] + (s[next] - s[i]) * frac) * gain;
      out[f * 2] += x;
      out[f * 2 + 1] += x;
      v.at += v.pitch;
    }
  }
  std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.ended(); });
  for (float& x : out) x = std::clamp(x, -1.0f, 1.0f);
}

}  // namespace engine::gl
