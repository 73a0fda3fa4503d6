#pragma once
// The ingredient merge window: the player's ingredient bag beside up to eight merge slots, the
// predicted rarity and chance, the gold cost, and the merge with its confirmations. Both grids are
// views only: nothing leaves the bag until the server merges. A merged stone is shown in the reward
// pop-up once it arrives. Sending a merge shows the bag grid whole again at once, so a refused merge
// never leaves the placed ingredients out of both grids.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/model/ModelEnums.h"
#include "data/records/Equipment.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/ItemView.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/ports/IMergeIngredientWindow.h"

class MergeIngredientView : public BaseView, public IMergeIngredientWindow {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentPtr = std::shared_ptr<Equipment>;
  using RareType = KDR::DataModels::BaseModels::RareType;

  static constexpr int32_t kMaxIngredients = 8;
  static constexpr int32_t kCountDialog = 218;
  static constexpr int32_t kMergeDialog = 221;
  static constexpr int32_t kAutoSellDialog = 1446;
  static constexpr int32_t kLegendaryDialog = 220;
  static constexpr float kResultWaitSeconds = 10;

  platform::Ref<IngredientUI> playerIngredient;
  platform::Ref<IngredientUI> mergeIngredient;
  platform::Ref<ItemView> itemView;
  platform::Ref<platform::Text> notifyText;
  platform::Ref<platform::Text> chanceText;
  platform::Ref<platform::Text> costText;
  platform::Ref<platform::Image> costImage;
  platform::Ref<TabButtonUI> mergeButton;
  platform::Ref<TabButtonUI> pushToMerge;
  float timeReload = 0;
  // The ingredient the item window shows.
  EquipmentPtr shownIngredient;

  // ---- IMergeIngredientWindow
  void OnPlayerIngredientChange() override;
  void OnSetIngredient(const EquipmentPtr& equipment) override;
  void RequestMergeIngredientCallback(const std::string& equipmentId) override;

  void OnDoubleClickPlayerIngredient(const EquipmentPtr& equipment);
  void OnDoubleClickMergeIngredient(const EquipmentPtr& equipment);
  void OnClickIngredient(const EquipmentPtr& equipment);
  void OnClickPutInIngredientToMergeSlot();
  void OnClickMerge();
  // The placed ingredients' ids, in cell order.
  std::vector<std::string> PlacedIds();
  // "{1124}{chance:F1}{1125} <color=#RRGGBB>{rarity}</color>"; empty without a rarity.
  static std::string ChanceLine(float chance, RareType rarity);
  // The gold the placed ingredients cost, clamped to the 32-bit range; none without the rules.
  std::optional<int32_t> Cost(const std::vector<EquipmentPtr>& ingredients) const;

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  std::vector<EquipmentPtr> Placed();
  void CheckRequire();
  void LoadPushButtonText();
  void PutIn(const EquipmentPtr& equipment);
  void Merge(const std::vector<std::string>& ids);
  void ReloadPlayerGrid();
  platform::Routine ResultRoutine(std::string equipmentId);

  platform::RoutineHandle resultRoutine_;
};
