#pragma once
// A sound as state: a name, a length, a sample rate and a channel count. Headless: no samples are
// held and nothing plays; the length is what pooled sounds and tests read.
#include <memory>
#include <string>

namespace platform {

class AudioClip {
 public:
  std::string name;
  float length = 0;  // seconds
  int frequency = 44100;
  int channels = 1;

  static std::shared_ptr<AudioClip> Create(std::string clipName, float lengthSeconds, int sampleRate = 44100,
                                           int channelCount = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(clipName);
    clip->length = lengthSeconds;
    clip->frequency = sampleRate;
    clip->channels = channelCount;
    return clip;
  }
};

using AudioClipRef = std::shared_ptr<AudioClip>;

}  // namespace platform
