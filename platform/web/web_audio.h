#pragma once
// The game's sound in the browser: the voices of platform/audio/voice_mixer.h mixed on the
// game's thread each frame and streamed through emscripten's OpenAL (Web Audio underneath),
// a little ahead of what is playing. Clips are the WAV files of the sounds folder, decoded by
// platform/audio/clip_samples.h at the output's rate on first use. The browser starts sound
// only after the player's first press or key, so until then nothing is heard. Without Web
// Audio the game runs silent, with one log line.

#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/audio/voice_mixer.h"

namespace engine {
class Engine;
}

namespace engine::web {

class WebAudio {
 public:
  WebAudio(Engine& engine, std::filesystem::path soundFolder);
  ~WebAudio();
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  bool hasDevice() const { return device_ != nullptr; }
  /// Takes the sources' new actions and tops up the stream.
  void update();

 private:
  static constexpr int kBuffers = 8;

  std::filesystem::path folder_;
  VoiceMixer voices_;
  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  unsigned source_ = 0;
  std::array<unsigned, kBuffers> buffers_{};
  std::vector<unsigned> free_;
  int rate_ = 44100;
  std::vector<float> mixed_;
  std::vector<short> pcm_;
};

}  // namespace engine::web
