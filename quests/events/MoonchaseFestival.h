#pragma once
// A festival window's lanterns: they float up (or down) across a spawn rectangle, sway sideways,
// flicker together and are reborn at the far edge once they leave it. The window drives it as a view
// render (start on opening, a step each frame, end on closing).
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UIEvent.h"
#include "ui/UIElementCache.h"
#include "ui/ports/IViewRender.h"

class MoonchaseFestival : public platform::Component, public IViewRender {
 public:
  struct LanternData {
    platform::Ref<platform::RectTransform> lantern;
    float depth = 0;
    float baseAlpha = 1;
  };

  platform::UIEvent<> onStartRender;
  platform::UIEvent<> onEndRender;
  platform::Ref<platform::RectTransform> lanternTemplate;
  platform::Ref<platform::RectTransform> spawnArea;
  std::unique_ptr<UIElementCache<platform::RectTransform>> lanternPool;
  int32_t nummber = 0;
  float baseLanternSpeed = 50;
  platform::Vector2 floatRange{10, 50};
  float flickerSpeed = 2;
  float minScale = 0.5f;
  float maxScale = 3;
  std::vector<platform::Color> colors;
  bool isDespawnWhenReachTop = false;
  bool run = false;
  std::vector<LanternData> lanternDataArray;

  void StartRender() override;
  void OnUpdateRender() override;
  void EndRender() override;
  void ClearLanterns();

  // 1 from depth 2 up, 0.5 to depth 1, linear between.
  static float BaseAlphaOf(float depth);
  // The flicker's alpha: 0.75 of the base alpha at phase 0 up to the base alpha at phase 1.
  static float FlickerAlpha(float baseAlpha, float phase);

 protected:
  void Awake() override;

 private:
  void SpawnLantern(int32_t index, bool firstSpawn);
  void MoveLanterns();
};
