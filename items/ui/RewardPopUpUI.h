#pragma once
// The reward panel: a row of cells that pop in one after another: currency amounts, items, and
// boxes shown by their icon. A caller fills it (Run, Clear, the Append calls), has it display
// (Process) and opens the window that presents it. A reward processed while an earlier one is still
// on screen waits and is shown, in turn, when the panel is closed.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/model/BaseItem.h"
#include "data/model/CurrencyData.h"
#include "data/model/ItemPack.h"
#include "data/model/ModelEnums.h"
#include "data/records/Equipment.h"
#include "items/ui/ItemUI.h"
#include "platform/engine/Component.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "ui/TweenUI.h"
#include "ui/UIElementCache.h"
#include "ui/UIElementHost.h"
#include "ui/ports/IRewardPopUpWindow.h"

// One fixed reward cell: its pop-in, the object shown for it, its amount and icon.
class RewardUi : public platform::Component {
 public:
  platform::Ref<TweenUI> tweenUI;
  platform::Ref<platform::GameObject> parent;
  platform::Ref<platform::CanvasGroup> fadeGroup;
  platform::Ref<platform::Text> value;
  platform::Ref<platform::Image> icon;
};

// A currency cell with the running total it shows.
class CurrencyRewardUi : public RewardUi {
 public:
  KDR::DataModels::BaseModels::CurrencyID type = KDR::DataModels::BaseModels::CurrencyID::Gold;
  int32_t currentValue = 0;
};

class RewardPopUpUI : public platform::Component, public IRewardPopUp {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;
  using EquipmentPtr = std::shared_ptr<Equipment>;
  using CurrencyPtr = std::shared_ptr<CurrencyData>;

  static constexpr int kDefaultTitleDialog = 552;

  platform::Ref<UIElementHost> uIElementHost;
  platform::Ref<platform::CanvasGroup> rewardCanvas;
  platform::Ref<TweenUI> textTween;
  std::vector<platform::Ref<CurrencyRewardUi>> currencyRewardUi;
  int32_t poolSize = 1;
  float delayPopupTime = 0;
  float delayPopupOffset = 0.25f;
  platform::Ref<ItemUI> itemUICurrency;
  std::optional<UIElementCache<ItemUI>> currencyElements;
  platform::Ref<ItemUI> itemUISpecific;
  std::optional<UIElementCache<ItemUI>> specificElements;
  platform::Ref<ItemUI> itemUIRandom;
  std::optional<UIElementCache<ItemUI>> randomElements;
  std::set<KDR::DataModels::BaseModels::EquipmentType> randomType;
  bool useRandom = false;
  std::vector<platform::Ref<platform::GameObject>> rewarded;
  std::vector<platform::Ref<platform::GameObject>> locks;
  std::vector<platform::Ref<platform::GameObject>> canClaims;
  bool isInit = false;
  std::vector<CurrencyPtr> currencies;
  std::vector<EquipmentPtr> equips;
  platform::Ref<BaseView> presenter;

  // ---- IRewardPopUp
  void Init() override;
  void Run(BaseView* view) override { presenter = view; }
  void Clear() override;
  void AppendEquipment(EquipmentPtr equipment) override;
  void AppendCurrency(CurrencyPtr currency) override { AppendCurrencyData(std::move(currency)); }
  BaseView* Process() override;
  void ClosePopUp() override { Close(); }
  void DisplayReward(const EquipmentList* equipments, const CurrencyList* currencyDatas) override;
  void ShowRandomIngredient(bool show, KDR::DataModels::BaseModels::RareType rareType, int32_t itemId) override;
  // A box whose possible contents the next Process shows, beside what was appended directly; an id
  // that names no box is left out then.
  void AppendBox(int32_t boxId) override { boxIds_.push_back(boxId); }
  // Every random pack the box can give, shown at once (a preview never waits behind a reward).
  void ShowBoxPacks(const KDR::DataModels::BaseModels::Box& box) override;

  void AppendEquipments(const std::vector<EquipmentPtr>* list);
  // One currency, hidden ones included; a list drops the hidden ones.
  void AppendCurrencyData(CurrencyPtr currencyData);
  void AppendCurrencyData(const std::vector<CurrencyPtr>* currencyDatas);
  // The two-list display, then one box cell per item, its icon named by the item's id.
  void DisplayReward(const EquipmentList* equipments, const CurrencyList* currencyDatas,
                     const EquipmentList* equipmentRandoms);
  void ClearUI();
  void DeActiveRewardElements();
  // Hides the panel; a reward waiting for its turn is shown now, and its window reopened.
  void Close();
  bool IsShown() const { return onScreen_; }
  size_t WaitingCount() const { return waiting_.size(); }

  // ---- previews of what boxes can give
  // Checkbox and option boxes together; the title is dialog 1558 when only checkbox boxes were
  // met, else 552.
  void DisplayBoxReward(const std::vector<int32_t>& boxIds, bool displayOptionBoxDetail,
                        bool showIconOptionBoxOnly) override;
  // The sure contents (chance 100) of checkbox boxes, with extra items and currencies.
  void DisplayCheckboxReward(const std::vector<int32_t>& boxIds, const EquipmentList* equipmentsAppend,
                             const CurrencyList* currenciesAppend) override;
  // The box cells of option boxes only.
  void DisplayOptionReward(const std::vector<int32_t>& boxIds, bool displayDetail, bool showIconOptionBoxOnly);
  // One draw of the boxes' contents, that currency left out, shown at once; opens nothing.
  void DisplayReward(const std::vector<int32_t>& boxIds, KDR::DataModels::BaseModels::CurrencyID ignoreCurrencyId);
  // A top reward: the box's sure contents and the title it grants this season.
  void DisplayRewardTop(int32_t boxId);
  // Items and currencies of a reward, its ingredients shown as the random slot.
  void LoadRewardTop(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::ItemPack>>& itemPacks,
                     const CurrencyList* currencyDatas);
  // Every possible pack of the boxes; null (and nothing shown) when an id names no box.
  BaseView* DisplayRandomPack(const std::vector<int32_t>& boxIds);
  BaseView* DisplayRandomPack(int32_t boxId);
  // The cell of a box pack: its icon named by GetFormatName; null for a missing box.
  static EquipmentPtr BoxToEquipmentFromRandompack(const KDR::DataModels::BaseModels::RandomPack& randomPack);
  static std::vector<EquipmentPtr> BoxToEquipmentsFromRandompack(
      const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::RandomPack>>& randomPacks);
  static KDR::DataModels::BaseModels::RareType GetHighestRareTypeFromRandomPack(
      const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::RandomPack>>& randomPacks);
  // Hosts call these; the panel has no pet or horse box of its own.
  void SetActivePetCollectionRandom(bool) {}
  void CloseBoxRandomPetHorse() {}
  void LoadBoxRandomPetHorse(KDR::DataModels::BaseModels::RareType) {}
  // Every possible pack: currency ranges in the fixed currency cells, items with their amount
  // labels; null for no packs. With `useRandom` several items collapse to one random slot.
  BaseView* DisplayRandomPack(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::RandomPack>>& packs,
                              bool showExactItem) override;
  // Adds an amount to the fixed cell of its currency.
  void DisplayCurrencyData(const CurrencyData& currencyData);
  void DisplayCurrencyValue(int32_t currencyID, int32_t min, int32_t max);
  // The look of a random slot: its rarity's colour and its type's icon.
  void DisplayRandomSlot(ItemUI* itemUiRandom, KDR::DataModels::BaseModels::RareType rareType,
                         KDR::DataModels::BaseModels::EquipmentType equipmentType, int32_t itemId);
  // The title line of a top reward: "+1 ", dialog 827, ": " and the title's name; hidden when the
  // packs grant no title or the title has no row.
  void LoadRewardTitle(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::ItemPack>>& itemPacks);
  void CloseRewardTitle();
  // "x3", or "x2 - x5" for a range.
  static std::string AmountLabel(int32_t minNumber, int32_t maxNumber);
  // The asset name of a box's icon: "Box Skin" for a body box, its own name for an All box, else
  // "Box " and its type's name.
  static std::string GetFormatName(const KDR::DataModels::BaseModels::Box& box);
  // The title a top reward grants in that season: 2 x season - 2 for a character title,
  // 2 x season - 3 for a clan title; none for another kind of pack.
  static std::optional<int32_t> RewardTitleId(KDR::DataModels::BaseModels::ItemClass itemClass, int32_t season);

  // Entries of one currency summed into one copy each, in order of first appearance (inputs
  // unchanged; a sum beyond the 32-bit range stays at its limit).
  static std::vector<CurrencyPtr> MergeCurrencies(const std::vector<CurrencyPtr>& list);

 protected:
  void Update() override;

 private:
  struct Waiting {
    std::vector<EquipmentPtr> equips;
    std::vector<CurrencyPtr> currencies;
  };
  // What the collecting steps gather; a null list is not filled.
  struct Collected {
    std::vector<EquipmentPtr>* boxes = nullptr;
    std::vector<EquipmentPtr>* items = nullptr;
    std::vector<CurrencyPtr>* currencies = nullptr;
  };
  // The packs of each box valid this season (only the sure ones with `sureOnly`), made into items,
  // currencies and box cells; a box met before the game configuration is known is left out, with
  // notice 838.
  void CollectBoxPacks(const std::vector<int32_t>& boxIds, bool sureOnly, const Collected& out);
  void CollectedCheckboxReward(const std::vector<int32_t>& boxIds, const Collected& out) {
    CollectBoxPacks(boxIds, true, out);
  }
  void CollectedOptionReward(const std::vector<int32_t>& boxIds, bool displayDetail, bool showIconOptionBoxOnly,
                             const Collected& out);
  CurrencyRewardUi* Find(int32_t currencyID) const;
  void InitItemUiElement();
  void ShowMarkers(bool on);
  void PopIn(ItemUI* cell);

  // The preview of the appended boxes, with the appended items and currencies as sure packs.
  BaseView* ProcessBoxes();

  std::vector<int32_t> boxIds_;
  bool onScreen_ = false;
  bool reopen_ = false;
  std::deque<Waiting> waiting_;
};
