// The sound sources of a context heard through SDL's "dummy" audio driver (no sound card needed):
// each case plays one source over a few frames of the manual clock and looks at the mix.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/AudioSource.h"
#include "platform/render/SoundOutput.h"
#include "platform/testing/ScratchFolder.h"

namespace sound_output_test {

using namespace platform;

// A mono 16-bit WAV of a 220 Hz tone at 0.8 of full scale, `seconds` long, at 22050 Hz: the
// output converts both its rate and its channels.
void WriteTone(const std::filesystem::path& path, float seconds) {
  const int rate = 22050;
  const auto count = static_cast<uint32_t>(seconds * static_cast<float>(rate));
  std::vector<int16_t> samples(count);
  for (uint32_t i = 0; i < count; ++i)
    samples[i] = static_cast<int16_t>(std::lround(0.8 * 32767 * std::sin(2 * M_PI * 220.0 * i / rate)));
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = count * 2;
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

float Loudest(const std::vector<float>& mix) {
  float most = 0;
  for (float s : mix) most = std::max(most, std::fabs(s));
  return most;
}

struct Case {
  const char* name;
  const char* clip;  // its file is "Beep" (a second long) or "Blip" (0.2 s)
  float volume;
  bool loop;
  int frames;     // of 0.1 s before the one looked at
  float loudest;  // of the frame looked at; 0: silence
};

TEST(SoundOutput, PlaysTheClipsWhoseSoundFilesExistAtTheirSourcesVolume) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::testing::ScratchFolder scratch;
  WriteTone(scratch.path() / "resources" / "Sounds" / "Beep.wav", 1.0f);
  WriteTone(scratch.path() / "data" / "data" / "Blip.wav", 0.2f);  // a downloaded one
  std::string error;
  auto sound = SoundOutput::Open(&error);
  ASSERT_NE(sound, nullptr) << error;

  const Case cases[] = {
      {"a clip at full volume", "Beep", 1.0f, false, 1, 0.8f},
      {"at half volume", "Beep", 0.5f, false, 1, 0.4f},
      {"muted", "Beep", 0.0f, false, 1, 0.0f},
      {"a clip without a sound file", "Missing", 1.0f, false, 1, 0.0f},
      {"a short clip once it ended", "Blip", 1.0f, false, 4, 0.0f},
      {"a short clip that loops", "Blip", 1.0f, true, 4, 0.8f},
  };
  for (const Case& c : cases) {
    Engine engine{{.name = "sound", .manualClock = true}};
    EngineScope scope(engine);
    engine.environment().SetResourcesPath((scratch.path() / "resources").string());
    engine.environment().SetPersistentDataPath((scratch.path() / "data").string());
    auto* source = GameObject::Create("Source")->AddComponent<AudioSource>();
    const bool shortClip = std::string(c.clip) == "Blip";
    source->clip = AudioClip::Create(c.clip, shortClip ? 0.2f : 1.0f);
    source->volume = c.volume;
    source->loop = c.loop;
    source->Play();
    for (int i = 0; i <= c.frames; ++i) {
      engine.Tick(0.1f);
      sound->Mix(engine, 0.1f);
    }
    ASSERT_EQ(sound->lastMix().size(), static_cast<std::size_t>(SoundOutput::kRate / 10 * SoundOutput::kChannels))
        << c.name << ": a frame's worth of stereo samples";
    EXPECT_NEAR(Loudest(sound->lastMix()), c.loudest, 0.02f) << c.name;
    engine.Shutdown();
  }
}

// Names that would reach outside the sound folders find no file.
TEST(SoundOutput, ClipNamesStayInTheSoundFolders) {
  platform::testing::ScratchFolder scratch;
  WriteTone(scratch.path() / "secret.wav", 0.1f);
  WriteTone(scratch.path() / "resources" / "Sounds" / "Beep.wav", 0.1f);
  Engine engine{{.name = "sound", .manualClock = true}};
  EngineScope scope(engine);
  engine.environment().SetResourcesPath((scratch.path() / "resources").string());
  EXPECT_FALSE(SoundOutput::SoundFileFor("Beep").empty());
  for (const char* name : {"../../secret", "..", "", "Sounds/Beep", "..\\secret"})
    EXPECT_TRUE(SoundOutput::SoundFileFor(name).empty()) << name;
}

}  // namespace sound_output_test
