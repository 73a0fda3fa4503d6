#pragma once
// The skin-set panel of the character window: the two skin sets, one shown at a time, with a picker
// of the bag's skins for an empty slot, the lock of a set's skin, and the switch to the shown set
// (with a skin exchange, or by buying one with the premium currency behind the wallet PIN). And the
// cell of one cosmetic roll candidate. The server checks every request again; the panel shows its
// old state until the replies arrive.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/model/ModelEnums.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/ItemUI.h"
#include "items/ui/ItemView.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/TooltipFAQ.h"
#include "ui/ports/ISetPanels.h"

class SkinSetUI : public platform::Component, public ISkinSetPanel {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentPtr = std::shared_ptr<Equipment>;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
  using SkinSetsResponse = KDR::DataModels::BaseModels::SkinSetsResponse;

  static constexpr int32_t kAddDialog = 1224;
  static constexpr int32_t kEmptySetDialog = 1225;
  static constexpr int32_t kSwitchDialog = 1206;
  static constexpr int32_t kBuyDialogBefore = 1207;
  static constexpr int32_t kBuyDialogAfter = 1210;

  // One skin slot of a set view.
  struct Slot {
    platform::Ref<ItemUI> cell;
    EquipmentType type = EquipmentType::Hair;
  };

  platform::Ref<platform::Button> btnSet1, btnSet2, btnApply, btnItemViewUseItem, btnClosePanel;
  platform::Ref<platform::GameObject> activeIndicator1, activeIndicator2, border;
  // The slots of set 1 and set 2, and the objects that show them.
  std::array<std::vector<Slot>, 2> skinSetSlots;
  std::array<platform::Ref<platform::GameObject>, 2> skinSetViews;
  platform::Ref<ItemView> itemView;
  platform::Ref<platform::GameObject> objSkinInventoryPanel;
  platform::Ref<IngredientUI> inventoryUI;
  platform::Ref<platform::Text> txtSetNumber;

  int32_t currentActiveSetIndex = 0;
  std::vector<EquipmentPtr> skinSet1, skinSet2;
  // Remembered for the use button; the panel clears it and never fills it.
  EquipmentPtr cache;
  // The item the item view shows.
  EquipmentPtr shownItem;
  // The skins the picker offers now.
  std::vector<EquipmentPtr> pickerItems;

  // ---- ISkinSetPanel
  void Init() override;
  void RequestSkinSets() override;
  void LoadData(const std::shared_ptr<SkinSetsResponse>& response) override;
  void Refresh() override;
  void UpdateSetData(int32_t setIndex) override;
  void UpdateLockSkinInSkinSets(const EquipmentPtr& equipment) override {
    UpdateLockSkinInSkinSets(equipment, currentActiveSetIndex);
  }
  void UpdateLockSkinInSkinSets(const EquipmentPtr& equipment, int32_t skinSetIndex);
  void Clear() override;

  void OnClickSet(int32_t setIndex);
  void SwitchToSet(int32_t setIndex);
  void OnSkinSetSwitched(int32_t newSetIndex) { SwitchToSet(newSetIndex); }
  void OnClickApplySet();
  void OnClickButtonItemViewUseItem() { OnClickSetSkin(nullptr); }
  void OnClickLockSkinInSkinSets();
  // A slot of set view 1 or 2 was clicked.
  void OnClickSkinPanel(int32_t setView, int32_t index);
  void OnClick(const EquipmentPtr& equipment) { OnClickSetSkin(equipment); }
  void OnDoubleClick(const EquipmentPtr& equipment, int32_t) { OnClickSetSkin(equipment); }
  void OnClickCloseSkinPanel();
  void OnClickSetSkin(EquipmentPtr equipment);
  bool IsPickerOpen() const;
  // The text of the buy-and-apply confirmation: dialog 1207, the price, dialog 1210.
  static std::string BuyExchangeText(int32_t price);
  static bool IsSkin(EquipmentType type);
  // The local player's balance as this client knows it: the premium currency from the session's
  // currency observers, the others from the replicated counters; 0 without a player.
  static int64_t ClientBalance(KDR::DataModels::BaseModels::CurrencyID currencyId);

 private:
  void UpdateActiveIndicator();
  void LoadSetView(int32_t setIndex);
  void SetPickerOpen(bool open);
  std::shared_ptr<SkinSetsResponse> Copy() const;
};

// One candidate of a cosmetic roll: its icon, season icon, rarity colour and type name, the help page
// of its season, an exchange button (bound by the shop) and a preview button.
class SkinRollResultUI : public platform::Component {
 public:
  platform::Ref<platform::Button> exchangeButton;
  platform::Ref<platform::Button> watchButton;
  std::function<void(int32_t)> OnPreviewRequested;
  int32_t skinItemId = 0;
  platform::SpriteRef iconSkinDefault, iconSeasonTypeDefault;
  platform::Ref<platform::Image> iconSkin, iconSeasonType, raritySkin;
  platform::Ref<platform::Text> nameSkin;
  platform::Ref<TooltipFAQ> tooltipFAQ;

  void LoadData(int32_t itemId, KDR::DataModels::BaseModels::RareType rareType,
                KDR::DataModels::BaseModels::EquipmentType equipmentType);
  void HandlePreviewClick() {
    if (OnPreviewRequested) OnPreviewRequested(skinItemId);
  }
  // The dialog naming a skin type; 0 for another type.
  static int32_t TypeNameDialog(KDR::DataModels::BaseModels::EquipmentType type);
  // "Icon Cosmetic " and the season event's name.
  static std::string SeasonIconName(KDR::DataModels::BaseModels::SeasonEventType type);

 protected:
  void OnDestroy() override { OnPreviewRequested = nullptr; }
};
