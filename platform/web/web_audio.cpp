/*
 * Keeps one OpenAL source fed from a pool of eight buffers that move between free_ and the
 * source's queue. Each update() passes new events to the mixer, takes back the played buffers,
 * fills enough of them with freshly mixed 16-bit stereo and restarts the source if it has stopped.
 * A null context_ marks the silent state, which update() and the destructor both test before
 * touching OpenAL.
 */
#include "platform/web/web_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "platform/audio/clip_samples.h"
#include "platform/core/log.h"

namespace engine::web {

namespace {
constexpr double kBufferSeconds = 0.025;  // one streamed buffer
constexpr int kAheadBuffers = 4;          // queued beyond what plays: 0.1 s
}  // namespace

WebAudio::WebAudio(Engine& engine, std::filesystem::path soundFolder)
    : folder_(std::move(soundFolder)), voices_(engine, [this](const std::string& clip) {
        // Reads rate_ at each call, so clips loaded after the constructor has run get the device's
        // rate.
        return loadClipSamples(folder_, clip, rate_);
      }) {
  ALCdevice* device = alcOpenDevice(nullptr);
  ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
  if (!context) {
    log::info("audio: no Web Audio in this browser; running silent");
    if (device) alcCloseDevice(device);
    return;
  }
  alcMakeContextCurrent(context);
  device_ = device;
  context_ = context;
  ALCint rate = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
  if (rate > 0) rate_ = rate;
  alGenSources(1, &source_);
  alGenBuffers(kBuffers, buffers_.data());
  free_.assign(buffers_.begin(), buffers_.end());
}

WebAudio::~WebAudio() {
  if (!context_) return;
  alSourceStop(source_);
  alDeleteSources(1, &source_);
  // Deleted after the source, since OpenAL refuses to delete buffers still attached to one.
  alDeleteBuffers(kBuffers, buffers_.data());
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void WebAudio::update() {
  voices_.takeEvents();
  if (!context_) {
    voices_.clear();
    return;
  }
  ALint processed = 0;
  alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
  // Played buffers come off before the refill: a stopped source that is played again starts at the
  // head of its queue and would repeat them.
  while (processed-- > 0) {
    ALuint done = 0;
    alSourceUnqueueBuffers(source_, 1, &done);
    free_.push_back(done);
  }
  const auto frames = static_cast<size_t>(kBufferSeconds * rate_);
  // With 6 buffers free, 8 - 6 = 2 are queued, so the loop below mixes two more to reach four.
  const int queued = kBuffers - static_cast<int>(free_.size());
  for (int i = queued; i < kAheadBuffers && !free_.empty(); ++i) {
    voices_.mix(frames, mixed_);
    pcm_.resize(mixed_.size());
    std::transform(mixed_.begin(), mixed_.end(), pcm_.begin(),
                   [](float x) { return static_cast<short>(std::lround(x * 32767.0f)); });
    const ALuint buffer = free_.back();
    free_.pop_back();
    alBufferData(buffer, AL_FORMAT_STEREO16, pcm_.data(),
                 static_cast<ALsizei>(pcm_.size() * sizeof(short)), rate_);
    alSourceQueueBuffers(source_, 1, &buffer);
  }
  ALint state = 0;
  alGetSourcei(source_, AL_SOURCE_STATE, &state);
  if (state != AL_PLAYING) alSourcePlay(source_);  // started, or run dry while the page slept
}

}  // namespace engine::web
