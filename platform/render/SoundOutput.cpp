/*
 * Turns the playing sources of an engine into one float stereo stream and feeds it to an SDL audio
 * queue. Open starts the audio subsystem and the device together, and the destructor ends both.
 * Mix works out how many frames the tick is worth, gets each source's samples from Load and adds
 * them up from the position its Voice remembers. Load converts a file once to the mix's own rate
 * and channels, so the mixing loop can step through it frame by frame. voices_ is rebuilt by each
 * Mix, so a source left out of one mix later starts again from its own time.
 */
#include "platform/render/SoundOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AudioSource.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

bool PlainSoundName(const std::string& name) {
  // The length 3 keeps the NUL in the set of refused characters; without it the string would end
  // after the backslash.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

std::unique_ptr<SoundOutput> SoundOutput::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  SDL_AudioSpec have{};
  // No format change is allowed (the last 0), so SDL converts for the device itself and Mix can
  // rely on float stereo at kRate.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    if (error) *error = std::string("no audio device: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  return std::unique_ptr<SoundOutput>(new SoundOutput(device));
}

SoundOutput::~SoundOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SoundOutput::SoundFileFor(const std::string& clipName) {
  if (!PlainSoundName(clipName)) return {};
  std::error_code ec;
  const std::string file = clipName + ".wav";
  if (const std::string& data = Application::persistentDataPath(); !data.empty())
    if (const fs::path p = fs::path(data) / "data" / file; fs::is_regular_file(p, ec)) return p.string();
  for (const char* folder : {"Sounds", "Musics"})
    if (const fs::path p = fs::path(Application::resourcesPath()) / folder / file; fs::is_regular_file(p, ec))
      return p.string();
  return {};
}

const SoundOutput::Samples* SoundOutput::Load(const std::string& clipName) {
  const std::string path = SoundFileFor(clipName);
  if (path.empty()) return nullptr;
  // A null entry is found here too, so a file that failed once is neither read nor warned about
  // again.
  if (auto it = loaded_.find(path); it != loaded_.end()) return it->second.get();
  std::shared_ptr<Samples>& entry = loaded_[path];  // stays null when the file does not read
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
    Debug::LogWarning("[Sound] " + path + " is not a sound SDL reads: " + SDL_GetError());
    return nullptr;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, kChannels, kRate) < 0) {
    Debug::LogWarning("[Sound] " + path + " cannot be converted: " + SDL_GetError());
    SDL_FreeWAV(buffer);
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the largest stage: 16-bit mono at 44100
  // grows from 2 to 8 bytes a frame.
  std::vector<Uint8> converted(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::copy(buffer, buffer + length, converted.begin());
  SDL_FreeWAV(buffer);
  cvt.buf = converted.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Debug::LogWarning("[Sound] " + path + " cannot be converted: " + SDL_GetError());
    return nullptr;
  }
  const std::size_t bytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : length;
  auto samples = std::make_shared<Samples>();
  samples->frames.resize(bytes / sizeof(float));
  std::copy_n(converted.data(), samples->frames.size() * sizeof(float),
              reinterpret_cast<Uint8*>(samples->frames.data()));
  entry = samples;
  return entry.get();
}

void SoundOutput::Mix(Engine& engine, float dt) {
  EngineScope scope(engine);
  // The fraction is carried over: at 0.016 s a tick is worth 705.6 frames, so 705 are mixed, then
  // 706. A tick counts for one second at most.
  owed_ += std::clamp(static_cast<double>(dt), 0.0, 1.0) * kRate;
  const auto frames = static_cast<std::size_t>(owed_);
  owed_ -= static_cast<double>(frames);
  mix_.assign(frames * kChannels, 0.0f);
  heard_ = 0;

  std::map<const AudioSource*, Voice> playing;
  for (AudioSource* source : FindObjectsOfType<AudioSource>()) {
    if (!source || !source->isPlaying() || !source->clip || !source->isActiveAndEnabled()) continue;
    // Waiting out its start delay, or started this frame: it is heard from the next one.
    if (source->time() <= 0) continue;
    Voice voice;
    // The map is keyed by address, so a voice goes on only if its Ref still gives this source and
    // the play count is unchanged; a replayed clip gets a new position.
    if (auto it = voices_.find(source);
        it != voices_.end() && it->second.source.get() == source && it->second.playCount == source->playCount())
      voice = it->second;
    else
      // From where the frame found it: it played `dt` of the clip during this frame.
      voice = Voice{Ref<AudioSource>(source), source->playCount(),
                    static_cast<std::size_t>(std::max(0.0f, source->time() - dt) * kRate)};
    const Samples* samples = Load(source->clip->name);
    if (samples && !samples->frames.empty()) {
      ++heard_;
      const std::size_t clipFrames = samples->frames.size() / kChannels;
      const float volume = std::clamp(source->volume, 0.0f, 1.0f);
      for (std::size_t i = 0; i < frames; ++i) {
        if (voice.position >= clipFrames) {
          if (!source->loop) break;
          voice.position %= clipFrames;
        }
        for (int c = 0; c < kChannels; ++c)
          mix_[i * kChannels + c] += samples->frames[voice.position * kChannels + c] * volume;
        ++voice.position;
      }
    }
    playing[source] = voice;
  }
  voices_ = std::move(playing);
  for (float& s : mix_) s = std::clamp(s, -1.0f, 1.0f);
  if (mix_.empty()) return;
  const Uint32 queued = SDL_GetQueuedAudioSize(device_);
  // 0.25 s is 88200 bytes. The test looks at what is already queued, so a mix is queued whole or
  // dropped whole.
  const auto most = static_cast<Uint32>(kMostQueuedSeconds * kRate * kChannels * sizeof(float));
  if (queued < most) SDL_QueueAudio(device_, mix_.data(), static_cast<Uint32>(mix_.size() * sizeof(float)));
}

}  // namespace platform
