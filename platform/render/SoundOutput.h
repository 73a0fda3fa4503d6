#pragma once
// What the running context's sound sources play, heard through SDL audio. Each frame it mixes, for
// every source that plays, the stretch of its clip the frame covered (the source's own play
// position on the game clock), at the source's volume, and queues it on the audio device. A clip
// is heard when its sound file exists: a downloaded "<data folder>/data/<clip>.wav", else a
// built-in "<resources>/Sounds/<clip>.wav" or, for music, "<resources>/Musics/<clip>.wav"; any
// other clip, and every clip without an audio device, is silent. Main thread only.
//
//   auto sound = platform::SoundOutput::Open(&error);   // null: no audio device, the game is silent
//   engine.Tick(dt); if (sound) sound->Mix(engine, dt);
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineForward.h"
#include "platform/engine/Object.h"

namespace platform {

class AudioSource;

class SoundOutput {
 public:
  static constexpr int kRate = 44100;
  static constexpr int kChannels = 2;
  // What is queued beyond this much is dropped, so that a stalled frame does not delay the sound
  // that follows it.
  static constexpr float kMostQueuedSeconds = 0.25f;

  // Null, with the reason in `error` when given, when no audio device opens (SDL_AUDIODRIVER picks
  // the driver).
  static std::unique_ptr<SoundOutput> Open(std::string* error = nullptr);
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // Mixes the `dt` seconds the frame just ticked of `engine`'s playing sources and queues them.
  void Mix(Engine& engine, float dt);
  // The last frame's mix: interleaved stereo samples, -1..1.
  const std::vector<float>& lastMix() const { return mix_; }
  // How many of the sources heard last frame had a sound file.
  int heard() const { return heard_; }

  // The sound file of a clip, empty when it has none (names that could leave a folder find none).
  static std::string SoundFileFor(const std::string& clipName);

 private:
  struct Samples {
    std::vector<float> frames;  // interleaved stereo at kRate
  };
  struct Voice {
    Ref<AudioSource> source;
    int playCount = 0;
    std::size_t position = 0;  // the next frame of the clip
  };
  explicit SoundOutput(unsigned device) : device_(device) {}
  const Samples* Load(const std::string& clipName);

  unsigned device_;
  std::map<std::string, std::shared_ptr<Samples>> loaded_;  // a null entry: no file
  std::map<const AudioSource*, Voice> voices_;
  std::vector<float> mix_;
  double owed_ = 0;  // the part of a frame the last mix rounded away
  int heard_ = 0;
};

}  // namespace platform
