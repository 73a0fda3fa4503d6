#pragma once
// The local player's own character window: the shared previews, counters and jail countdown of
// the information windows, its VIP tab (the VIP level list, the VIP progress and the claim-all
// button) and the protection time.
#include <memory>

#include "hud/windows/BaseCharacterInfoView.h"
#include "hud/windows/ProtectionTimeUI.h"
#include "hud/windows/VipInfo.h"
#include "platform/widgets/Slider.h"
#include "ui/ports/ICharacterInfoWindow.h"

class MyCharacterInfoView : public BaseCharacterInfoView, public ICharacterInfoWindow {
 public:
  static constexpr int TAB_CHARACTER = 0;
  static constexpr int TAB_VIP = 1;
  static constexpr int TAB_EQUIPMENT_SET = 2;

  platform::Ref<VipInfo> vipInfo;
  platform::Ref<ProtectionTimeUI> protectionTimeUI;
  platform::Ref<platform::Button> claimAllButton;
  // The VIP progress: its bar, title and the current experience (element `VIP`).
  platform::Ref<platform::Slider> progressSlider;
  platform::Ref<platform::Text> progressTitle;
  platform::Ref<platform::Text> progressText;
  platform::Ref<platform::Text> trophyText;

  void ReloadAll(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override;
  void RefreshVipClaimAllButton() override;
  void OnClickVipClaimAll();
  void OnTabChange(int index);
  void OnTabChangeComplete(int index);
  int currentTab() const { return currentTab_; }
  // The own player information arrived: the VIP progress and level, the trophies.
  void OnGetVipProgress(int32_t trophies);
  void OnManagerReload() override;

 protected:
  platform::Routine OnInitializeSpecific() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;

 private:
  int currentTab_ = TAB_CHARACTER;
};
