#pragma once
// The context buttons near the player's thumb, on the Normal HUD and (split in two) on the Minimize
// HUD: craft at a fire-craft area, hidden body at a register zone, the bag elsewhere, watch while the
// camera watches, and the auto-farm, daily-quest and announcement buttons.
#include <utility>
#include <vector>

#include "core/utils/Signal.h"
#include "hud/framework/HUDElement.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"

class TabButtonUI;

class HUDActionPanelElement : public HUDElement {
 public:
  // One HUD's copy of the context buttons; every part may be unset.
  struct Side {
    platform::Ref<platform::Button> craftButton;
    platform::Ref<platform::Button> bagButton;
    platform::Ref<platform::Button> watchButton;
    platform::Ref<platform::Button> hidenBodyButton;
    platform::Ref<platform::Image> watchIcon;
    platform::Ref<platform::Image> bodyHidenIcon;
    platform::Ref<platform::Image> iconAuto;   // auto-farm idle
    platform::Ref<platform::Image> iconGears;  // auto-farm running
    platform::Ref<TabButtonUI> autoFarmButtonUI;
    platform::Ref<TabButtonUI> dailyquestButtonUI;
    platform::Ref<platform::GameObject> newQuestNotify;
  };

  platform::Ref<platform::GameObject> actionPanelNormal;
  platform::Ref<platform::GameObject> actionPanelMinimizeRight;
  platform::Ref<platform::GameObject> actionPanelMinimizeLeft;
  Side normal;
  Side minimize;
  platform::Ref<TabButtonUI> announcementButtonUI;  // one for both HUDs
  platform::Ref<platform::Button> endProtectionButton;
  platform::Ref<platform::Button> endProtectionButtonMinimize;
  KDR::Signal<> OnAutoClicked;
  KDR::Signal<> OnDailyQuestClicked;
  KDR::Signal<> OnAnnouncementClicked;

  bool IsNormalMode() const { return isNormalMode_; }
  const Side& NormalSide() const { return normal; }
  const Side& MinimizeSide() const { return minimize; }

  void SetMode(bool normalMode);
  void SetEndProtectionActive(bool active);
  // The new-quest dot of the current HUD, with a pulse of its auto-farm button when it was hidden.
  void ShowQuestNotify();

 protected:
  void OnInitialize() override;
  void OnRefresh() override;
  void OnDestroy() override;

 private:
  void RefreshZoneButtons(const ILocalPlayer& player);
  void RefreshAutoFarmIcon();
  void Listen(const platform::Ref<TabButtonUI>& tab, KDR::Signal<> HUDActionPanelElement::*event);

  bool isNormalMode_ = true;
  std::vector<std::pair<platform::Ref<platform::Button>, platform::UIListenerId>> listeners_;
};
