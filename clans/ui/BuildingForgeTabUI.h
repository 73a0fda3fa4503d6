#pragma once
// The forge tab of the building window: the player picks an output, the tab takes a matching
// blueprint from the player's bag, the player adds up to eight suitable ingredients, and the tab
// shows the success chance and the cost before it sends the craft. The verdict comes back as a
// success (with the ingredients that took and those that failed) or a failure, shown with coloured
// outlines until the player dismisses it. The rules are the forge's (ForgeCraftRules), shared with
// the server, which decides again.
//
// What it shows is kept as plain state, which the window layout's widgets mirror.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "clans/ui/SiegeUnitUI.h"
#include "data/model/CurrencyData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "ui/UIElementCache.h"
#include "ui/assets/FAQDataSO.h"
#include "ui/widgets/BagUI.h"

class BuildingInfoUI;
class PlayerBehavior;

// One output's help in the picker.
struct ForgeOutputHelpBinding {
  int32_t outputId = 0;
  FAQDataSORef helpData;
};

class BuildingForgeTabUI : public platform::Component, public IGetBagEquipment {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentPtr = std::shared_ptr<Equipment>;
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;

  static constexpr int32_t MaxForgeIngredients = 8;
  static constexpr int32_t kNoBlueprintDialog = 1513, kMismatchDialog = 389, kCannotPayDialog = 224,
                           kSlotsFullDialog = 36, kChanceDialog = 71, kSuccessDialog = 69, kFailDialog = 70,
                           kUseDialog = 1341, kTakeOutDialog = 1342;
  // The success reply waits this long, then looks for the crafted item at most this long.
  static constexpr float kResultDelaySeconds = 0.2f, kResultLookSeconds = 10.0f;

  // The chance shown for the blueprint's base chance plus its ingredients': +15 for a common
  // blueprint, +10 for a rare one, within 0..100, as "F1" then "% " then the chance dialog.
  static float SuccessChance(float craftChance, KDR::DataModels::BaseModels::RareType rarity);
  static std::string SuccessChanceText(float chance, const std::string& chanceDialog);

  // ---- layout
  // The picker's entry template; the entries are copies of it, made as the output list needs them.
  platform::Ref<SiegeUnitUI> siegeUnitUI;
  std::unique_ptr<UIElementCache<SiegeUnitUI>> siegeUnitUIs;
  std::vector<ForgeOutputHelpBinding> outputHelpBindings;
  platform::Color failColor{214.0f / 255.0f, 54.0f / 255.0f, 54.0f / 255.0f, 1.0f};
  platform::Color successColor{3.0f / 255.0f, 190.0f / 255.0f, 0.0f, 1.0f};

  // ---- what the tab shows
  struct Outline {
    bool shown = false;
    platform::Color color{0.0f, 0.0f, 0.0f, 0.0f};
  };
  bool shown = false, pickerShown = true, craftPageShown = false;
  std::vector<int32_t> outputEntries;  // the picker's outputs, in order
  EquipmentPtr blueprintSlot;
  std::vector<EquipmentPtr> ingredientSlots;
  std::string successChanceText, costText = "---", resultText;
  platform::Color resultColor{1.0f, 1.0f, 1.0f, 1.0f};
  std::optional<CurrencyData> cost;
  bool craftButtonEnabled = false;
  Outline blueprintOutline;
  std::vector<Outline> ingredientOutlines = std::vector<Outline>(MaxForgeIngredients);
  bool previewOpen = false;
  EquipmentPtr previewItem;
  int32_t previewUseDialog = kUseDialog;
  BagEquipmentList playerInventory, playerIngredient;
  int32_t bagTabIndex = 0;
  // The last notice the tab raised (a dialog number), 0 for none.
  int32_t lastNoticeDialog = 0;

  platform::Ref<PlayerBehavior> targetBuilding, myCharacter;
  platform::Ref<BuildingInfoUI> buildingInfoUI;
  int32_t selectedOutputId = -1;
  bool craftPending = false, isShowingCraftResult = false, initialized = false;

  void Initialize();
  void Load(PlayerBehavior* player, PlayerBehavior* forge, BuildingInfoUI* host);
  FAQDataSORef FindHelpData(int32_t outputId) const;
  void OnSelectOutput(int32_t outputId);
  // The help popup of an output, beside the building window.
  void OnOpenHelp(const FAQDataSORef& helpData);
  // The help page the popup was last asked to show.
  FAQDataSORef shownHelp;

  void TryPlaceForgeBlueprint(const EquipmentPtr& blueprint);
  void TryPlaceIngredient(const EquipmentPtr& item);
  void PopIngredient(const std::string& id);
  EquipmentPtr GetSelectedBlueprint() const;

  void OnClickItem(const EquipmentPtr& item);
  void OnDoubleClickItem(const EquipmentPtr& item, int32_t slot = 0);
  void OnClickMoveSelectedItem() { OnDoubleClickItem(previewItem); }
  void OnClickCraft();

  void CraftSuccess(const std::string& itemId, const std::vector<std::string>& took,
                    const std::vector<std::string>& failed);
  void CraftFail();
  // The window's update, `period` seconds after the last: drives the wait for a crafted item.
  void OnUpdate(float period);

  void OnPlayerInventoryUpdated(const EquipmentPtr& item);
  void OnPlayerIngredientUpdated(const EquipmentPtr& item);
  void OnPlayerEquipmentRemoved(const EquipmentPtr& item);
  void CloseCraftPanel();
  void Close();

  void ClearCraftSlots();
  void DismissCraftResult();
  void ReloadInventory();
  void RefreshIngredientBag();
  void ResetCraftResult();
  void RefreshCraftState();
  void LoadSuccessChance();
  void UpdateCraftPreviewButtons(const EquipmentPtr& item);
  void SetCraftNotification(int32_t dialog, platform::Color color);
  void ApplyIngredientResultOutlines(const std::vector<std::string>& took, const std::vector<std::string>& failed);

  // ---- IGetBagEquipment: the player's items less those in the craft slots
  BagEquipmentList GetInventory() override;
  BagEquipmentList GetIngredient() override;

 private:
  bool InBlueprintSlot(const std::string& id) const;
  bool InIngredientSlots(const std::string& id) const;
  void NoticeDialog(int32_t dialog);
  std::optional<CurrencyData> CurrentCost(const Equipment& blueprint) const;

  // The success reply being waited for.
  struct PendingResult {
    bool active = false;
    std::string itemId;
    std::vector<std::string> took, failed;
    float waited = 0;
  };
  PendingResult pending_;
};
