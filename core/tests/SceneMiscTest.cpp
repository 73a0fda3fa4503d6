/*
 * Checks four small groups of scene helpers: vector conversions, the loading counter, a pooled
 * sound and random picks. The loading counter is reached through static calls, so its fixture
 * resets it and drops its subscriptions around each test. The sound and random tests run inside an
 * engine with a manual clock, where time moves when a test calls Tick. The audio fakes record what
 * the sound does to them, and the tests compare those records with exact lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/scene/LoadingProgress.h"
#include "core/scene/SceneUtilsRandom.h"
#include "core/scene/SoundPool.h"
#include "core/scene/VectorExtensions.h"
#include "core/testing/NullSoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"

namespace scene_misc_test {

using namespace KDR::Scene;
using platform::Vector2;
using platform::Vector2Int;
using platform::Vector3;

// The scope is built from the engine, so the engine has to be declared first; destruction in
// reverse order then ends the scope while the engine still exists.
class SceneEngineTest : public ::testing::Test {
 protected:
  SceneEngineTest() : engine({.name = "scene", .manualClock = true}), scope(engine) {}
  platform::Engine engine;
  platform::EngineScope scope;
};

// ---- vectors

TEST(VectorExtensions, RoundsHalfToEven) {
  // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The value 0.49999997f is the
  // float just below one half: adding 0.5 and taking the floor would round the sum up to 1, while
  // the right answer is 0. At 1e6 a float still holds the .5 exactly, so that case is a real tie
  // as well.
  const struct {
    Vector2 in;
    Vector2Int out;
  } cases[] = {{{2.5f, -2.5f}, {2, -2}},
               {{3.5f, 0.49999997f}, {4, 0}},
               {{-0.6f, 1.0000001f}, {-1, 1}},
               {{0.5f, 1.5f}, {0, 2}},
               {{-0.5f, -1.5f}, {0, -2}},
               {{-0.4f, 0.6f}, {0, 1}},
               {{1e6f + 0.5f, -7.49f}, {1000000, -7}}};
  for (const auto& c : cases) {
    EXPECT_EQ(VectorExtensions::ToVector2Int(c.in), c.out) << c.in.x << "," << c.in.y;
    // The z of 9.5 must have no influence, as the conversion to two axes drops it.
    EXPECT_EQ(VectorExtensions::ToVector2Int(Vector3(c.in.x, c.in.y, 9.5f)), c.out);
  }
  EXPECT_EQ(VectorExtensions::ToVector3Int(Vector3(2.5f, 3.5f, -0.5f)), (platform::Vector3Int{2, 4, 0}));
  EXPECT_EQ(VectorExtensions::ToVector2Int(platform::Vector3Int{1, 2, 3}), Vector2Int(1, 2));
  EXPECT_EQ(VectorExtensions::ToVector3Int(Vector2Int(1, 2), 5), (platform::Vector3Int{1, 2, 5}));
  EXPECT_EQ(VectorExtensions::ToVector2(Vector2Int(-3, 4)), Vector2(-3, 4));
  EXPECT_EQ(VectorExtensions::ToVector3(Vector2Int(1, 2), 0.5f), Vector3(1, 2, 0.5f));
  EXPECT_EQ(VectorExtensions::ToVector3(platform::Vector3Int{1, 2, 3}), Vector3(1, 2, 3));
}

TEST(VectorExtensions, Validity) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(VectorExtensions::IsValid(VectorExtensions::InvalidVector3));
  // With z at zero, the value that makes this constant invalid has to sit in x or y.
  EXPECT_EQ(VectorExtensions::InvalidVector3.z, 0.0f);
  EXPECT_TRUE(VectorExtensions::IsInvalid(VectorExtensions::InvalidVector2));
  EXPECT_TRUE(VectorExtensions::IsInvalid(Vector2(0, inf)));
  EXPECT_TRUE(VectorExtensions::IsValid(Vector2(1, -2)));
  EXPECT_TRUE(VectorExtensions::IsInvalid(Vector3(0, 0, -inf)));
  EXPECT_TRUE(VectorExtensions::IsValid(Vector3(0, 0, 0)));
}

// ---- loading progress

class LoadingProgressTest : public ::testing::Test {
 protected:
  LoadingProgressTest() {
    // Resetting before subscribing removes whatever an earlier test left registered, and keeps the
    // reset itself out of the recorded events.
    LoadingProgress::ResetTask();
    changed = LoadingProgress::OnProgressChanged().Subscribe([this](float t, float p) { events.push_back({t, p}); });
    completed = LoadingProgress::OnLoadComplete().Subscribe([this] { ++completions; });
  }
  ~LoadingProgressTest() override {
    // Both handlers capture this fixture, and the event objects outlive it, so they must be
    // removed before the fixture is gone.
    LoadingProgress::OnProgressChanged().Unsubscribe(changed);
    LoadingProgress::OnLoadComplete().Unsubscribe(completed);
    LoadingProgress::OnRegisterTask() = nullptr;
    LoadingProgress::ResetTask();
  }
  std::vector<std::pair<float, float>> events;
  int completions = 0;
  int changed, completed;
};

TEST_F(LoadingProgressTest, RegisterThenCompleteStepByStep) {
  float registered = -1;
  // This hook is a single assignable function, not a subscriber list. It captures a local
  // variable, and the fixture's destructor clears it before calling ResetTask.
  LoadingProgress::OnRegisterTask() = [&](float t) { registered = t; };
  LoadingProgress::Register(4);
  EXPECT_EQ(registered, 4);
  for (int i = 0; i < 4; ++i) LoadingProgress::TaskComplete(1);
  // Each pair is total and progress. Register reports {4, 0} itself, the four steps follow, and
  // the return to zero after completion adds no sixth event.
  EXPECT_EQ(events, (std::vector<std::pair<float, float>>{{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(LoadingProgress::Task(), 0);
  EXPECT_EQ(LoadingProgress::Progress(), 0);
}

TEST_F(LoadingProgressTest, OvershootingStepsStillComplete) {
  LoadingProgress::Register(1);
  for (int i = 0; i < 10; ++i) LoadingProgress::TaskComplete(0.1f);  // the float sum passes 1 by a hair or not
  // If the ten steps already reached 1, the task is finished and this call is ignored; if they
  // fell just short, this call finishes it. Either way there is one completion.
  LoadingProgress::TaskComplete(0.5f);
  EXPECT_EQ(completions, 1);
  LoadingProgress::Register(2);
  LoadingProgress::TaskComplete(2.5f);
  EXPECT_EQ(completions, 2);
}

TEST_F(LoadingProgressTest, IgnoredCallsAndEndTask) {
  LoadingProgress::TaskComplete(1);  // nothing registered
  LoadingProgress::Register(-1);
  LoadingProgress::Register(-5);
  EXPECT_TRUE(events.empty());
  LoadingProgress::Register(3);
  std::string ended;
  int id = LoadingProgress::OnEndTask().Subscribe([&](const std::string& m) { ended = m; });
  // Register(3) has raised an event of its own, so the list is emptied to let the later check
  // cover EndTask alone.
  events.clear();
  LoadingProgress::EndTask("cancelled");
  LoadingProgress::OnEndTask().Unsubscribe(id);
  EXPECT_EQ(ended, "cancelled");
  EXPECT_TRUE(events.empty());  // no change event
  EXPECT_EQ(LoadingProgress::Task(), 0);
  // Ending a task early clears it but does not count as completing it.
  EXPECT_EQ(completions, 0);
}

// ---- sound pool

struct FakeClip : IAudioClip {
  float seconds;
  explicit FakeClip(float s) : seconds(s) {}
  float length() const override { return seconds; }
};

// Every volume and start delay is kept in call order, so a test can tell a restart from a mere
// volume change.
struct FakeSource : IAudioSource {
  std::shared_ptr<const IAudioClip> clip;
  std::vector<float> volumes;
  std::vector<float> starts;
  void SetClip(std::shared_ptr<const IAudioClip> c) override { clip = std::move(c); }
  void SetVolume(float v) override { volumes.push_back(v); }
  void PlayDelayed(float d) override { starts.push_back(d); }
};

// Registers itself as the sound manager for as long as it lives. The binding is the last member,
// so the other fields are ready before the service can be found and still exist when it is
// withdrawn.
struct FakeManager : NullSoundManager {
  float volume = 0.25f;
  std::vector<SoundPool*> returned;
  float GetSoundValue() override { return volume; }
  void DeSpawnSound(SoundPool& s) override { returned.push_back(&s); }
  void PlayUISound(const std::string&, int) override {}
  platform::ServiceBinding<ISoundManager> binding{this};
};

TEST_F(SceneEngineTest, SoundPoolHandsBackAfterClipAndDelay) {
  FakeManager manager;
  FakeSource source;
  auto* sound = platform::GameObject::Create("sound")->AddComponent<SoundPool>();
  sound->audioSource = &source;
  sound->Load(std::make_shared<FakeClip>(2.0f), 0.5f);
  // The duration is clip length plus delay: 2.0 + 0.5.
  EXPECT_EQ(sound->duration, 2.5f);
  sound->Play();
  EXPECT_EQ(source.starts, std::vector<float>{0.5f});
  int frames = 0;
  // Steps of 0.25 are exact in binary, so the counted time has no rounding error. The limit of 100
  // ends the loop if the sound is not handed back.
  while (manager.returned.empty() && frames < 100) {
    engine.Tick(0.25f);
    ++frames;
    if (frames == 3) {
      manager.volume = 0.75f;
      sound->Play();  // already playing: only the volume changes
    }
  }
  EXPECT_EQ(source.starts.size(), 1u);
  EXPECT_EQ(source.volumes, (std::vector<float>{0.25f, 0.75f}));
  ASSERT_EQ(manager.returned.size(), 1u);
  // After eleven frames 2.75 s are counted, more than clip and delay: the twelfth hands it back.
  EXPECT_EQ(frames, 12);
  // The playing flag and the clock are cleared by the hand-back, so the pooled object can be
  // played again from zero.
  EXPECT_FALSE(sound->isPlay);
  EXPECT_EQ(sound->time, 0.0f);
}

TEST_F(SceneEngineTest, SoundPoolWithoutClipOrManager) {
  FakeSource source;
  auto* sound = platform::GameObject::Create("sound")->AddComponent<SoundPool>();
  sound->audioSource = &source;
  sound->Load(nullptr, 1.0f);
  EXPECT_EQ(source.clip, nullptr);
  // Without a clip the requested delay of 1.0 is discarded too.
  EXPECT_EQ(sound->delay, 0.0f);
  sound->Play();
  EXPECT_EQ(source.volumes, std::vector<float>{1.0f});  // no sound manager: full volume
  sound->UnLoad();
  EXPECT_FALSE(sound->isPlay);
}

// ---- random values

TEST_F(SceneEngineTest, RandomValues) {
  // An empty list, or a null pointer to one, gives the type's zero value instead of an error.
  EXPECT_EQ(SceneUtils::GetRandomValue(std::vector<platform::Color>{}), platform::Color(0, 0, 0, 0));
  EXPECT_EQ(SceneUtils::GetRandomValue(std::vector<int>{}), 0);
  EXPECT_EQ(SceneUtils::GetRandomValue(static_cast<const std::vector<std::string>*>(nullptr)), "");
  std::vector<int> list{4, 5, 6};
  std::set<int> drawn;
  // With an even spread, 200 draws make it practically impossible to miss one of three values.
  for (int i = 0; i < 200; ++i) drawn.insert(SceneUtils::GetRandomValue(list));
  EXPECT_EQ(drawn, (std::set<int>{4, 5, 6}));

  const int32_t excluded[] = {1, 3};
  std::set<int32_t> left;
  // Given a number instead of a list, the candidates run from 0 up to but not including it: 0 to 3
  // without 1 and 3 leaves 0 and 2.
  for (int i = 0; i < 200; ++i) left.insert(SceneUtils::GetRandomExceptThese(excluded, 4));
  EXPECT_EQ(left, (std::set<int32_t>{0, 2}));
  const int32_t pool[] = {7, 8, 7};
  // Both copies of 7 are excluded, not just the first.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(SceneUtils::GetRandomExceptOne(7, pool), 8);
  const int32_t from[] = {1, 2, 3};
  for (int i = 0; i < 50; ++i) EXPECT_EQ(SceneUtils::GetRandomExceptThese(excluded, from), 2);
  // When exclusion leaves no candidate there is nothing to return, so the call throws.
  EXPECT_THROW(SceneUtils::GetRandomExceptOne(7, std::vector<int32_t>{7, 7}), std::invalid_argument);

  for (int i = 0; i < 200; ++i) {
    // The larger radius comes first. Points fall in the ring between 50 and 100 around the centre,
    // and the bounds below allow 0.01 for float error.
    Vector2 p = SceneUtils::GetRandomPosition({10, -5}, 100, 50);
    float d = Vector2::Distance(p, {10, -5});
    EXPECT_GE(d, 49.99f);
    EXPECT_LE(d, 100.01f);
  }
  // Equal radii give the centre itself, not a point at distance 5.
  EXPECT_EQ(SceneUtils::GetRandomPosition({3, 4}, 5, 5), Vector2(3, 4));
}

}  // namespace scene_misc_test
