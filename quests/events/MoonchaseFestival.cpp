/*
 * Keeps one data record for each pooled lantern, under the same index in the pool and in the
 * record array. Waking fills both and scatters the first lanterns over the spawn rectangle; while
 * running, each render step moves the active lanterns, sets their alpha and sends those past the
 * edge through the spawn step again. A new spawn replaces the record, so depth and base alpha
 * match the lantern's current scale.
 */
#include "quests/events/MoonchaseFestival.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace {

// 0 up to 1 over [0, 1], back to 0 over [1, 2], repeating.
float FestivalPingPong(float t) {
  // fmod keeps the sign of t, so a negative result is lifted by one period: -0.5 becomes 1.5 and
  // gives 0.5.
  float v = std::fmod(t, 2.0f);
  if (v < 0) v += 2.0f;
  return v <= 1.0f ? v : 2.0f - v;
}

}  // namespace

void MoonchaseFestival::Awake() {
  platform::RectTransform* tmpl = lanternTemplate.get();
  if (!tmpl) return;
  const int32_t count = nummber > 0 ? nummber : 0;
  lanternPool = std::make_unique<UIElementCache<platform::RectTransform>>(tmpl, count);
  // The records must have their size before the first spawn, because SpawnLantern refuses an index
  // outside them.
  lanternDataArray.assign(static_cast<std::size_t>(count), LanternData{});
  for (int32_t i = 0; i < count; ++i) SpawnLantern(i, true);
}

float MoonchaseFestival::BaseAlphaOf(float depth) {
  if (depth >= 2) return 1;
  if (depth <= 1) return 0.5f;
  // For example, depth 1.5 gives 0.5 * 0.5 + 0.5 = 0.75, and both ends meet the fixed values
  // above.
  return (depth - 1) * 0.5f + 0.5f;
}

float MoonchaseFestival::FlickerAlpha(float baseAlpha, float phase) {
  const float low = 0.75f * baseAlpha;
  return low + (baseAlpha - low) * phase;
}

void MoonchaseFestival::SpawnLantern(int32_t index, bool firstSpawn) {
  if (!lanternPool || index < 0 || static_cast<std::size_t>(index) >= lanternDataArray.size()) return;
  platform::RectTransform* lantern = lanternPool->GetElement(index);
  if (!lantern) return;
  platform::RectTransform* area = spawnArea.get();
  if (area && lantern->transform().parent() != &area->transform())
    lantern->transform().SetParent(&area->transform(), false);
  const float depth = platform::Random::Range(minScale, maxScale);
  lantern->transform().SetLocalScale({depth, depth, depth});
  const float baseAlpha = BaseAlphaOf(depth);
  if (auto* image = lantern->gameObject().GetComponent<platform::Image>()) {
    platform::Color color =
        colors.empty()
            ? image->color()
            : colors[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int32_t>(colors.size())))];
    // The picked colour's own alpha is dropped; depth alone sets the base alpha.
    color.a = baseAlpha;
    image->SetColor(color);
  }
  const platform::Rect r = area ? area->rect() : platform::Rect{};
  platform::Vector2 at;
  if (firstSpawn)
    at = {platform::Random::Range(r.xMin(), r.xMax()), platform::Random::Range(r.yMin(), r.yMax())};
  else
    at = {platform::Random::Range(r.xMin(), r.xMax()), isDespawnWhenReachTop ? r.yMin() : r.yMax()};
  lantern->SetAnchoredPosition(at);
  lanternDataArray[static_cast<std::size_t>(index)] =
      LanternData{platform::Ref<platform::RectTransform>(lantern), depth, baseAlpha};
}

void MoonchaseFestival::StartRender() {
  run = true;
  onStartRender.Invoke();
}

void MoonchaseFestival::EndRender() {
  run = false;
  onEndRender.Invoke();
}

void MoonchaseFestival::OnUpdateRender() {
  if (run) MoveLanterns();
}

void MoonchaseFestival::MoveLanterns() {
  const float dt = platform::Time::deltaTime();
  // One phase serves all lanterns in the step; at a flicker speed of 2 a full cycle from dim to
  // bright and back lasts one second.
  const float phase = FestivalPingPong(platform::Time::time() * flickerSpeed);
  const platform::RectTransform* area = spawnArea.get();
  const float height = area ? area->rect().height : 0;
  for (std::size_t i = 0; i < lanternDataArray.size(); ++i) {
    LanternData& data = lanternDataArray[i];
    platform::RectTransform* lantern = data.lantern.get();
    if (!lantern || !lantern->gameObject().activeSelf()) continue;
    platform::Vector2 at = lantern->anchoredPosition();
    at.x += platform::Random::Range(-floatRange.x, floatRange.x) * dt;
    // Larger lanterns travel faster: at speed 50, depth 3 covers 150 units a second and depth 0.5
    // covers 25.
    at.y += baseLanternSpeed * data.depth * dt;
    lantern->SetAnchoredPosition(at);
    if (auto* image = lantern->gameObject().GetComponent<platform::Image>()) {
      platform::Color color = image->color();
      // Worked out from the stored base alpha, not from the image's present alpha, which would
      // shrink further with every step.
      color.a = FlickerAlpha(data.baseAlpha, phase);
      image->SetColor(color);
    }
    const bool left = isDespawnWhenReachTop ? at.y > height : at.y <= -height;
    if (left) {
      lantern->gameObject().SetActive(false);
      SpawnLantern(static_cast<int32_t>(i), false);
    }
  }
}

void MoonchaseFestival::ClearLanterns() {
  if (!lanternPool) return;
  for (platform::RectTransform* lantern : lanternPool->Elements())
    if (lantern) lantern->gameObject().SetActive(false);
}
