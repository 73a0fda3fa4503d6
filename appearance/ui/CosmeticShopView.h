#pragma once
// The cosmetic shop: the player chooses one of their crafted skins from the bag or a skin set, rolls
// it for candidates (the same draw the server makes, reproduced from the day's counters) and
// exchanges the skin for one candidate. Prices and the wallet PIN are checked here first and again
// by the server; a refusal clears the roll and changes nothing. The shown roll keeps the inputs it
// was drawn from, and an exchange on a roll that is no longer current is refused here.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appearance/PreviewCharacterUi.h"
#include "appearance/ui/SkinSetUI.h"
#include "data/records/Equipment.h"
#include "items/ui/EquipmentConditions.h"
#include "items/ui/ItemUI.h"
#include "items/ui/ItemView.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/ports/ICosmeticShopWindow.h"

class IngredientUI;

class CosmeticShopView : public BaseView, public ICosmeticShopWindow {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
  static constexpr int32_t kFreeRollDialog = 725;
  static constexpr int32_t kNoSkinDialog = 1405, kDefaultBodyDialog = 1353, kNotCraftedDialog = 391;
  static constexpr int32_t kExpiredRollDialog = 1442, kConfirmExchangeDialog = 1355, kChooseSkinDialog = 1341;
  // The system's own notice for choosing a skin that was never crafted.
  static constexpr const char* kNotCraftedNotice = "Skin chưa craft kìa bạn ơi!";

  // The inputs a shown roll was drawn from.
  struct RollSnapshot {
    std::string skinId;
    int32_t sourceItemId = -1;
    EquipmentType equipmentType{};
    int32_t rollCount = -1;
    int32_t day = -1;
    bool operator==(const RollSnapshot&) const = default;
  };

  platform::Ref<platform::Button> rollButton;
  platform::Ref<platform::Text> rollCostText;
  std::vector<platform::Ref<SkinRollResultUI>> rollResults;
  // The player's bag (items other than skins greyed) and the two skin sets.
  platform::Ref<IngredientUI> inventoryUI, skinSet1, skinSet2;
  // The slot that shows the chosen skin.
  platform::Ref<ItemUI> skinToExchange;
  // The detail of a tapped skin: its use button chooses it, its sell button takes the chosen one
  // out; the glow marks a freshly exchanged skin.
  platform::Ref<ItemView> itemView;
  platform::Ref<platform::Button> useButton, sellButton;
  platform::Ref<platform::Text> useButtonText;
  platform::Ref<platform::GameObject> itemViewGlow;
  EquipmentPtr detailItem;

  // The mannequin that wears a candidate with the rest of the skin's set, one visibility toggle per
  // skin kind (in the order of `PreviewSkinTypes`), and the button that closes it.
  using VisualPtr = PreviewCharacterUi::VisualPtr;
  static constexpr std::array<EquipmentType, 4> PreviewSkinTypes = {EquipmentType::Hair, EquipmentType::FaceHair,
                                                                    EquipmentType::Eye, EquipmentType::Body};
  platform::Ref<PreviewCharacterUi> cosmeticPreview;
  platform::Ref<platform::Button> closePreviewButton;
  std::array<platform::Ref<platform::Button>, 4> previewVisibilityButtons;
  // Each toggle's shown or hidden picture beside its caption; without one the toggle's plate takes it.
  std::array<platform::Ref<platform::Image>, 4> previewVisibilityIcons;
  // The preview's panel, shown only while a preview is; the note that stands where the candidates
  // will, while none is shown.
  platform::Ref<platform::GameObject> previewPanel, rollHint;
  std::array<bool, 4> previewSkinHidden{};
  std::vector<VisualPtr> visiblePreviewSkins;
  // None while no preview is shown.
  std::optional<std::vector<VisualPtr>> previewSkins;

  // The skin to roll; the candidates shown and the roll count and day they were drawn for.
  EquipmentPtr chosenSkin;
  std::vector<int32_t> candidates;
  int32_t shownRollCount = -1;
  int32_t shownDay = 0;
  bool rollInfoReceived = false;
  // The shown roll's inputs (none: skin id empty, the numbers -1), and each drawn cell's.
  RollSnapshot rollContext;
  std::vector<RollSnapshot> cellSnapshots;
  bool isRollingSkinCosmetic = false;
  bool isChangingSkinCosmetic = false;
  bool isUiInitialized = false;
  bool skinSetDataPending = false;

  // ---- ICosmeticShopWindow
  bool IsCosmeticShopOpen() const override { return IsOpen(); }
  void ReloadSkinSets() override { LoadSkinSetDataUI(); }
  void OnCosmeticSkinRollInfoSynced() override;
  void DisplayRollCost(int32_t numberRoll) override;
  void OnClientRollCosmeticSkin(int32_t equipmentTypeNumberRoll, int32_t serverDay) override;
  void OnChangeSkinCosmeticSuccess(const EquipmentPtr& equipment,
                                   KDR::DataModels::BaseModels::SkinCosmeticSource skinSource,
                                   int32_t skinSetIndex) override;
  void OnActionCosmeticSkinFailure() override;

  // The four skin kinds.
  static bool IsSkin(EquipmentType type);
  // A skin of the player's to roll; the default body is refused.
  bool ChooseSkin(const EquipmentPtr& skin);
  // A double tap in the bag or a skin set: a crafted skin becomes the one to roll.
  void HandleSkinDoubleClick_Inventory(const EquipmentPtr& equipment, int32_t index);
  // A double tap on the chosen skin takes it out.
  void HandleSkinDoubleClick_SkinToExchange(const EquipmentPtr& equipment, int32_t index);
  // Reproduces the server's draw into the result cells.
  void ClientRollSkinCosmetic(int32_t numberRoll, KDR::DataModels::BaseModels::RareType rareType,
                              EquipmentType equipmentType, int32_t excludedItemId, int32_t serverDay);
  // A diagnostic roll for any user name: logs the seed and then every id of the result list, which
  // it extends with three picks; it draws no card and records no roll.
  void TestRollClient(const std::string& username, int32_t day, int32_t numberRoll, EquipmentType equipmentType,
                      int32_t excludedItemId);
  static constexpr int32_t kTestRollCount = 3;
  void OnClickRoll();
  // Exchanges the chosen skin for a shown candidate (with the snapshot of the cell that shows it).
  void OnClickExchange(int32_t targetItemId);
  void OnClickExchange(int32_t targetItemId, const RollSnapshot& snapshot);
  // A tap shows a skin in the detail: from the bag or a set with the choose button, from the
  // chosen slot with the take-out button.
  void HandleSkinClick_Inventory(const EquipmentPtr& equipment);
  void HandleSkinClick_SkinToExchange(const EquipmentPtr& equipment);
  void HandleEquipSkin();
  void HandleUnEquipSkin();
  void SetGlow(bool on);
  // The candidate worn by the mannequin with the other kinds of the chosen skin's set; only for the
  // current roll's candidates.
  void ShowSkinPreview(int32_t targetItemId);
  // The skins of `sourceSet` of other kinds than `source`, in set order, then `source` as the target.
  static std::vector<VisualPtr> BuildCosmeticPreview(const std::vector<EquipmentPtr>* sourceSet,
                                                     const EquipmentPtr& source, int32_t targetItemId);
  void TogglePreviewSkin(int32_t index);
  void RefreshPreviewVisibilityIcon(int32_t index);
  void CloseSkinPreview();
  bool IsPreviewShown() const { return previewSkins.has_value(); }
  // Whether an exchange to `targetItemId` on the roll of `snapshot` is still the current roll's.
  bool IsValidExchangeSnapshot(int32_t targetItemId, const RollSnapshot& snapshot) const;
  // The stale-roll notice; the roll and the chosen skin are dropped.
  void NotifyExpiredRollResult();
  // Drops the shown roll; ClearRollState also the requests out and the chosen skin.
  void ClearRollResultState();
  void ClearRollState();
  // The session's skin sets into the two set panels and the bag into its panel; kept for later
  // while the window or the player is not ready.
  void LoadSkinSetDataUI();
  void LoadSkinSetDataUI(int32_t skinSetIndex);
  void ReloadInventoryUI();
  // The day's roll count of the chosen skin's type, from the session's counters.
  int32_t CurrentRollCount() const;
  int32_t RollsLeftToday() const;
  // The day number of a roll: `serverDay` when above 0, else the session's, else the server clock's.
  static int32_t RollDay(int32_t serverDay);

 protected:
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
  void OnDestroy() override;

 private:
  void ReloadChangedSkinLocation(const EquipmentPtr& equipment,
                                 KDR::DataModels::BaseModels::SkinCosmeticSource skinSource, int32_t skinSetIndex);
  void ShowDetail(const EquipmentPtr& equipment, bool fromExchangeSlot);
  void CloseDetail();
  void LoadSkinSet(IngredientUI* panel, int32_t skinSetIndex);
  std::shared_ptr<IEquipmentCondition> skinCondition_;
};
