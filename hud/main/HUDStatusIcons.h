#pragma once
// The HUD's two rows of the local player's running effects and buffs: pooled countdown icons. The
// rows own their lists; the pools own the icons. An icon leaves its row itself, in its own update,
// when its time is over.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/records/CharacterRecords.h"
#include "hud/widgets/RectEffectStatusUi.h"
#include "platform/engine/GameObject.h"

class HUDView;

class HUDStatusIcons {
 public:
  static constexpr const char* kEffectPool = "RectEffectStatusUi";
  static constexpr const char* kBlessingEffectPool = "RectBlessingEffectStatusUi";
  static constexpr const char* kBuffPool = "RectBuffUi";

  explicit HUDStatusIcons(HUDView& view) : view_(view) {}

  platform::Ref<platform::GameObject> effectStatusHolder, buffStatusHolder;
  platform::Ref<platform::GameObject> effectStatusTemplate, blessingEffectStatusTemplate, buffStatusTemplate;
  std::vector<platform::Ref<RectEffectStatusUi>> effectStatusUIList, buffUIList;

  void OnAddEffect(const std::shared_ptr<KDR::DataModels::BaseModels::Effect>& effect);
  void ClearEffect();
  void RemoveEffect(RectEffectStatusUi* icon);
  void OnAddBuff(const std::shared_ptr<KDR::DataModels::BaseModels::Buff>& buff);
  void OnSetBuff(const std::shared_ptr<KDR::DataModels::BaseModels::Buff>& buff) { OnAddBuff(buff); }
  void RemoveBuff(int32_t buffId);
  void RemoveBuff(RectEffectStatusUi* icon);
  void ClearBuff();

 private:
  RectEffectStatusUi* Spawn(const char* pool, platform::GameObject* holder);

  HUDView& view_;
};
