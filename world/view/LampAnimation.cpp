/*
 * Fills a fixed set of slots with lanterns at start, then moves and flickers them each frame while
 * `run` is set. The pool and the data array share one slot index, and SpawnLantern refreshes both.
 * A lantern that passes the top of the circle goes through SpawnLantern again, which reuses the
 * slot's object and creates one only when the slot is empty.
 */
#include "world/view/LampAnimation.h"

#include <cmath>
#include <numbers>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/media/SpriteRenderer.h"

using platform::Vector2;
using platform::Vector3;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void SetAlpha(platform::GameObject& lantern, float alpha) {
  if (auto* r = lantern.GetComponent<platform::SpriteRenderer>()) r->color.a = alpha;
}

// Rises from 0 to 1 over `t` in [0, 1] and falls back over [1, 2], repeating.
float Triangle(float t) {
  // fmod keeps the sign of its input, so a negative time is shifted up by one period: -0.5 becomes
  // 1.5, which gives 0.5.
  float v = std::fmod(t, 2.0f);
  if (v < 0) v += 2.0f;
  return v <= 1.0f ? v : 2.0f - v;
}

}  // namespace

Vector2 LampAnimation::Center() const {
  const platform::GameObject* centre = spawnAreaCenter.get();
  return centre ? Vector2(centre->transform().position()) : Vector2(transform().position());
}

void LampAnimation::Start() {
  // A negative number must not reach the unsigned cast, where it would turn into a huge size.
  const std::size_t count = number > 0 ? static_cast<std::size_t>(number) : 0;
  lanternPool.assign(count, nullptr);
  lanternDataArray.assign(count, LanternData{});
  for (int32_t i = 0; i < static_cast<int32_t>(count); ++i) SpawnLantern(i, false, i);
}

void LampAnimation::Update() {
  if (run) MoveLanterns();
}

void LampAnimation::SpawnLantern(int32_t index, bool firstSpawn, int32_t lanternIndex) {
  (void)firstSpawn;
  if (index < 0 || static_cast<std::size_t>(index) >= lanternPool.size()) return;
  platform::Ref<platform::GameObject>& slot = lanternPool[static_cast<std::size_t>(index)];
  if (!slot) {
    platform::GameObject* centre = spawnAreaCenter.get();
    slot = lanternTemplate.Instantiate(Vector3(Center()), centre ? &centre->transform() : nullptr);
  }
  platform::GameObject* lantern = slot.get();
  if (!lantern) return;
  lantern->SetActive(true);
  // Depth is both the scale and the speed factor, so bigger lanterns rise faster: one at 3 climbs
  // 1.5 times as fast as one at 2.
  const float depth = platform::Random::Range(2.0f, 3.0f);
  lantern->transform().SetLocalScale({depth, depth, depth});
  SetAlpha(*lantern, 1);
  const Vector2 p = GetDistributedPositionInCircle(Center(), spawnRadius, lanternIndex, number);
  lantern->transform().SetPosition({p.x, p.y, 0});
  lanternDataArray[static_cast<std::size_t>(index)] = LanternData{slot, depth, 1};
}

Vector2 LampAnimation::GetDistributedPositionInCircle(Vector2 center, float radius, int32_t index, int32_t total) {
  // With 20 lanterns the step is 18 degrees, less than the jitter, so neighbours can change
  // places. A total of 0 gives step 0 instead of a division by zero.
  const float step = total != 0 ? 2.0f * kPi / static_cast<float>(total) : 0.0f;
  const float angle = step * static_cast<float>(index) + platform::Random::Range(-kPi / 6.0f, kPi / 6.0f);
  const float x = center.x + std::cos(angle) * radius;
  float y = center.y + std::sin(angle) * radius;
  if (y > radius / 2.0f) y = -y;
  return {x, y};
}

void LampAnimation::MoveLanterns() {
  const float dt = platform::Time::deltaTime();
  const float top = Center().y + spawnRadius;
  // One phase serves the whole swarm, so the lanterns flicker together. At a flickerSpeed of 2 a
  // full cycle takes one second.
  const float p = Triangle(platform::Time::time() * flickerSpeed);
  for (std::size_t i = 0; i < lanternDataArray.size(); ++i) {
    LanternData& data = lanternDataArray[i];
    platform::GameObject* lantern = data.lantern.get();
    if (!lantern || !lantern->activeSelf()) continue;
    const Vector3 at = lantern->transform().position();
    const float y = at.y + baseLanternSpeed * data.depth * dt;
    const float x = at.x + platform::Random::Range(-floatRangeX, floatRangeX) * dt;
    if (y > top) {
      lantern->SetActive(false);
      // Respawning writes into this same array element without resizing the array, so `data` stays
      // valid for the alpha set below.
      SpawnLantern(static_cast<int32_t>(i), false, static_cast<int32_t>(i));
    } else {
      lantern->transform().SetPosition({x, y, 0});
    }
    // Alpha swings between 75% and 100% of the base value.
    SetAlpha(*lantern, 0.75f * data.baseAlpha + 0.25f * data.baseAlpha * p);
  }
}

void LampAnimation::ClearLanterns() {
  // The objects stay in their slots. MoveLanterns skips inactive ones, so they remain off until
  // SpawnLantern is called for their slot.
  for (const auto& ref : lanternPool)
    if (platform::GameObject* lantern = ref.get()) lantern->SetActive(false);
}
