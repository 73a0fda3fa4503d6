#pragma once
// One automation package as a widget of its own: the buy button while the player lacks the bonus,
// the VIP level that includes it, the badge of how a held bonus was unlocked (premium currency or
// VIP level), the missing prerequisite and the highlight the buy tab draws on it.
#include <cstdint>
#include <functional>

#include "data/records/Item.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace platform
class TabButtonUI;
class UIElementHost;

class AutoPackageUi : public platform::Component {
 public:
  using VipBonusType = KDR::DataModels::BaseModels::VipBonusType;

  platform::Ref<UIElementHost> uIElementHost;
  bool initOnAwake = false;
  platform::Ref<TabButtonUI> button;
  platform::Ref<platform::Text> vip;
  platform::Ref<platform::CanvasGroup> unlockedByQM, unlockedByVip;
  platform::Ref<platform::Text> dependency;
  platform::Ref<platform::GameObject> unlockRequire;
  platform::Ref<platform::CanvasGroup> higtlight;
  VipBonusType vipBonusType = VipBonusType::None;

  VipBonusType Id() const { return vipBonusType; }
  // The widgets from the registry.
  void CachingUIElementType();
  // Back to its plain look; a click on the buy button then names the item of the shop box on this
  // object to `onClick` (when given).
  void Init(std::function<void(int32_t itemId)> onClick);
  void ActiveDependency(bool active);
  void Load(bool dontHavePermission, int32_t vipLevel, bool isUnlockByQM, VipBonusType bonus);
  void Hightlight(float delay);

 protected:
  void Awake() override;
};
