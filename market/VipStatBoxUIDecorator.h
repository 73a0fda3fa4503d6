#pragma once
// The state of a VIP stat package on its shop cell: locked with the VIP level that includes it, or
// held, bought with QM coins or granted by the VIP level (the buy button then hides), the missing
// prerequisite bonus, and the bonus's help tooltip. It follows the cell: loaded, refreshed, emptied.
#include <cstdint>

#include "data/records/Item.h"
#include "platform/engine/Component.h"
#include "ui/widgets/BoxUI.h"
#include "ui/widgets/ScrollController.h"

namespace platform {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace platform

class VipStatBoxUIDecorator : public platform::Component,
                              public IBoxUIDecorator,
                              public IObjectId<KDR::DataModels::BaseModels::VipBonusType> {
 public:
  using VipBonusType = KDR::DataModels::BaseModels::VipBonusType;
  enum class StateBox : int32_t { None = 0, Lock = 1, UnlockByQM = 2, UnlockByVip = 3 };
  static constexpr int32_t kMissingPrerequisiteDialog = 986;

  platform::Ref<BoxUI> boxUI;
  platform::Ref<platform::Text> label;
  platform::Ref<platform::Text> vipLevelText;
  platform::Ref<platform::CanvasGroup> unlockedByQMBadge;
  platform::Ref<platform::CanvasGroup> unlockedByVipBadge;
  platform::Ref<platform::Text> dependencyText;
  platform::Ref<platform::GameObject> unlockRequireIndicator;
  platform::Ref<platform::CanvasGroup> highlightEffect;
  platform::Ref<platform::Component> tooltip;  // an ITooltipFAQ; may be absent
  StateBox state = StateBox::None;
  VipBonusType vipBonusType = VipBonusType::None;
  BoxItemRef currentItem;

  void OnBoxUILoaded(BoxUI& cell, const BoxItemRef& item) override;
  void OnBoxUIUpdate(BoxUI& cell, const BoxItemRef& item) override;
  void OnBoxUIDestroyed() override;
  VipBonusType Id() const override { return vipBonusType; }

  void LoadVipStatUI();
  void UpdateDependencyText();
  void Highlight(float delay);
  // The package highlight: after `delay` seconds the group fades up to 0.3 and back out.
  static void FadeHighlight(platform::CanvasGroup* highlight, float delay);

 protected:
  void Awake() override;

 private:
  void ShowBuyButton(bool shown);
};
