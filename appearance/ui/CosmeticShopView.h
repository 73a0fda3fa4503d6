#pragma once
// The cosmetic shop: the player chooses one of their skins, rolls it for candidates (the same draw
// the server makes, reproduced from the day's counters) and exchanges the skin for one candidate.
// Prices and the wallet PIN are checked here first and again by the server; a refusal clears the
// roll and changes nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "appearance/ui/SkinSetUI.h"
#include "data/records/Equipment.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/ports/ICosmeticShopWindow.h"

class CosmeticShopView : public BaseView, public ICosmeticShopWindow {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  static constexpr int32_t kFreeRollDialog = 725;

  platform::Ref<platform::Button> rollButton;
  platform::Ref<platform::Text> rollCostText;
  std::vector<platform::Ref<SkinRollResultUI>> rollResults;

  // The skin to roll; the candidates shown and the roll count and day they were drawn for.
  EquipmentPtr chosenSkin;
  std::vector<int32_t> candidates;
  int32_t shownRollCount = -1;
  int32_t shownDay = 0;
  bool rollInfoReceived = false;

  // ---- ICosmeticShopWindow
  bool IsCosmeticShopOpen() const override { return IsOpen(); }
  void OnCosmeticSkinRollInfoSynced() override;
  void DisplayRollCost(int32_t numberRoll) override;
  void OnClientRollCosmeticSkin(int32_t equipmentTypeNumberRoll, int32_t serverDay) override;
  void OnChangeSkinCosmeticSuccess(const EquipmentPtr& equipment,
                                   KDR::DataModels::BaseModels::SkinCosmeticSource skinSource,
                                   int32_t skinSetIndex) override;
  void OnActionCosmeticSkinFailure() override;

  // A skin of the player's to roll; the default body is refused.
  bool ChooseSkin(const EquipmentPtr& skin);
  // Reproduces the server's draw into the result cells.
  void ClientRollSkinCosmetic(int32_t numberRoll, KDR::DataModels::BaseModels::RareType rareType,
                              KDR::DataModels::BaseModels::EquipmentType equipmentType, int32_t excludedItemId,
                              int32_t serverDay);
  void OnClickRoll();
  // Exchanges the chosen skin for a shown candidate.
  void OnClickExchange(int32_t targetItemId);
  void ClearRollState();
  // The day's roll count of the chosen skin's type, from the session's counters.
  int32_t CurrentRollCount() const;
  int32_t RollsLeftToday() const;

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
};
