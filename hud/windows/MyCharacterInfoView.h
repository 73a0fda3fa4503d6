#pragma once
// The local player's own character window: the shared previews, counters and jail countdown of
// the information windows, its VIP tab (the VIP level list, the VIP progress and the claim-all
// button), the protection time, and the two set panels (the skin sets on the character tab, the
// equipment sets on their own tab) that the set replies reach, and the bag of the character tab,
// whose lists are the local character's inventory and ingredients.
#include <memory>

#include "hud/windows/BaseCharacterInfoView.h"
#include "hud/windows/ProtectionTimeUI.h"
#include "hud/windows/VipInfo.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Slider.h"
#include "ui/ports/ICharacterInfoWindow.h"
#include "ui/ports/IPreviewCharacterUi.h"
#include "ui/ports/ISetPanels.h"
#include "ui/widgets/BagUI.h"
#include "ui/widgets/TabsUI.h"

class MyCharacterInfoView : public BaseCharacterInfoView, public ICharacterInfoWindow, public IGetBagEquipment {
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
  // An IEquipmentSetPanel and an ISkinSetPanel component.
  platform::Ref<platform::Component> equipmentSetUI;
  platform::Ref<platform::Component> skinSetUI;
  platform::Ref<BagUI> bagUI;
  platform::Ref<TabsUI> tabsUI;  // the three tabs
  // The character's stats on the character tab (an IStatBlock).
  platform::Ref<platform::Component> statUiHolder;
  // The player's figure dressed in what it wears, on the character tab.
  platform::WeakInterface<IPreviewCharacterUi> previewCharacterUi;

  void ReloadAll(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override;
  void RefreshVipClaimAllButton() override;
  // Open or not: the bag shows the local character's items of its current tab again.
  void ReloadEquipment() override;
  // Open on the character tab only: the ingredient tab, when shown, and the item window showing
  // that item are drawn again.
  void OnIngredientChanged(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override;
  bool RedrawVipBlock(int32_t vipLevel) override;
  void OnClickVipClaimAll();
  void OnTabChange(int index);
  void OnTabChangeComplete(int index);
  int currentTab() const { return currentTab_; }
  // The own player information arrived: the VIP progress and level, the trophies.
  void OnGetVipProgress(int32_t trophies);
  void OnManagerReload() override;
  // The close button: unsaved set edits ask dialog 1313 first (OK saves them, Cancel drops them).
  void OnClickClose();

  // ---- the set replies
  bool IsCharacterWindowOpen() const override { return IsOpen(); }
  void OnGetPlayerInfo(const std::string& userName, const GamePlayerInfo& info) override {
    OnGetPlayerInfoFor(userName, info);
  }
  void LoadSkinSets(const std::shared_ptr<KDR::DataModels::BaseModels::SkinSetsResponse>& data) override;
  void UpdateSkinSetData(int32_t setIndex) override;
  void UpdateLockSkinInSkinSets(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) override;
  void OnSkinSetSwitched(int32_t newSetIndex) override;
  void LoadEquipmentSets(
      const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentSetData>>& sets) override;
  void UpdateEquipmentSetData(int32_t index) override;
  void MoveToCorrectEquipmentSetTab(int index) override;
  void OnVisualEquipmentChange(const std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual>& visual) override;

  // ---- the bag's lists: the local character's items (empty without one)
  BagEquipmentList GetInventory() override;
  BagEquipmentList GetIngredient() override;

 protected:
  platform::Routine OnInitializeSpecific() override;
  void OnClosed() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnViewSimpleItemSpecific(const EquipmentPtr& item) override;
  // The own player information: the VIP progress, and the trophies the shown character holds.
  void OnGetArenaCountAndQuestScoreCallBackSpecific(const GamePlayerInfo& info) override;

 private:
  // Selects the tab through the tab bar (which reports it back), or directly without one.
  void ShowTab(int index);
  // The local character's worn items into the worn-items table.
  void LoadWornItems();
  // The figure spawned anew, or only dressed again.
  void RefreshPreview(bool wholeBody);
  IEquipmentSetPanel* EquipmentSets() const;
  ISkinSetPanel* SkinSets() const;

  int currentTab_ = TAB_CHARACTER;
};
