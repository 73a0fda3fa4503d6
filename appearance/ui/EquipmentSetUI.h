#pragma once
// The equipment-set panel of the character window: three saved sets as three tabs, the chosen set's
// items in typed slots (a dot on the slot of an item no longer owned), and the edits the player
// makes on a working copy until a set is saved. The session's copy keeps what the server confirmed;
// discarding restores from it. The server checks every save again.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "appearance/PreviewCharacterUi.h"
#include "data/model/ModelEnums.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/ItemCraftOutputUI.h"
#include "items/ui/ItemUI.h"
#include "items/ui/ItemView.h"
#include "items/ui/StatUiHolder.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/AnimationHelper.h"
#include "ui/TabButtonUI.h"
#include "ui/ports/ISetPanels.h"
#include "ui/widgets/TabsUI.h"

// The rules of the panel that need no widgets.
namespace EquipmentSetRules {

using Equipment = KDR::DataModels::BaseModels::Equipment;
using EquipmentPtr = std::shared_ptr<Equipment>;
using EquipmentSetData = KDR::DataModels::BaseModels::EquipmentSetData;
using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
// The owned item of that id (worn, then bag, then collection); null for none.
using Finder = std::function<EquipmentPtr(const std::string&)>;

// The set's items in entry order; entries owned nowhere are skipped.
std::vector<EquipmentPtr> Resolve(const EquipmentSetData& set, const Finder& find);
// The entries owned nowhere.
std::vector<std::shared_ptr<KDR::DataModels::BaseModels::EquipmentInSet>> Missing(const EquipmentSetData& set,
                                                                                  const Finder& find);
// Takes every item and entry of the item's id or type out of the set and its resolved list, then
// puts the item in when `isAdd`; the displaced item (the one nearest the front), or null.
EquipmentPtr Place(EquipmentSetData& set, std::vector<EquipmentPtr>& resolved, const EquipmentPtr& item, bool isAdd);
// The ids a save sends: the entries in order, without those owned nowhere.
std::vector<std::string> IdsToSave(const EquipmentSetData& set, const Finder& find);

// The progress line of a collection item: its text and whether the item's stats count (a full
// collection); none for a type without a count.
struct CollectionLine {
  std::string text;
  bool complete = false;
};
struct CollectionCounts {
  int32_t mountLooks = 0;  // valid of SkinAttack, SkinRun, SkinIdle, SkinDeath
  int32_t petLooks = 0;    // valid of SkinRunPet, SkinIdlePet
  int32_t emotes = 0;
  bool skinHorse = false;
};
std::optional<CollectionLine> CollectionProgress(EquipmentType type, const CollectionCounts& counts);

}  // namespace EquipmentSetRules

class EquipmentSetUI : public platform::Component, public IEquipmentSetPanel {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentPtr = std::shared_ptr<Equipment>;
  using EquipmentSetData = KDR::DataModels::BaseModels::EquipmentSetData;
  using SetPtr = std::shared_ptr<EquipmentSetData>;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;

  static constexpr int TAB_EQUIPMENT_SET_1 = 0;
  static constexpr int TAB_EQUIPMENT_SET_2 = 1;
  static constexpr int TAB_EQUIPMENT_SET_3 = 2;
  static constexpr int kSets = 3;
  static constexpr int32_t kThirdSetDialog = 1331;
  static constexpr int32_t kUnsavedDialog = 1313;
  static constexpr int32_t kPutInDialog = 1339;

  // One slot of the set view: the cell and the type it shows.
  struct Slot {
    platform::Ref<ItemUI> cell;
    EquipmentType type = EquipmentType::Helmet;
  };

  platform::Ref<TabsUI> equipmentSetTabs;
  std::vector<Slot> setSlots;
  std::array<platform::Ref<TabButtonUI>, kSets> saveButtons;
  platform::Ref<ItemView> itemView;
  // The item view's use and sell buttons (put into, take out of the set).
  platform::Ref<platform::Button> useButton;
  platform::Ref<platform::Text> useButtonText;
  platform::Ref<platform::Button> sellButton;
  platform::Ref<platform::Text> textCollection;
  // The body wearing the shown set with the active skins, the summed stats of what it wears, and
  // the craft-output icon of a mount skin.
  platform::Ref<PreviewCharacterUi> equipmentSetPreview;
  platform::Ref<StatUiHolder> statUiHolder;
  platform::Ref<ItemCraftOutputUI> itemCraftOutputUI;
  platform::Ref<platform::Button> previewSkinHorseAttack, previewSkinHorseRun, previewSkinHorseIdle, previewSkinPetRun,
      previewSkinPetIdle;
  // The bag side: the worn base equipment (8 cells), the bag, and one grid per collection tab
  // (mount attack, run, idle, mount skin, pet run, pet idle).
  static constexpr int TAB_BAG_EQUIPMENT = 0;
  static constexpr int TAB_BAG_COLLECTION = 1;
  platform::Ref<IngredientUI> equippedUI;
  platform::Ref<IngredientUI> inventoryUI;
  std::array<platform::Ref<IngredientUI>, 6> collectionGrids;
  std::vector<EquipmentPtr> currentCollections;
  // The automation window's buy tab for the third set's VIP bonus.
  std::function<void()> openBuyThirdSet;

  int32_t currentEquipmentSetTabIndex = -1;
  std::vector<SetPtr> equipmentSetDatas;
  std::string currentActiveSetId;
  std::vector<std::vector<EquipmentPtr>> equipmentsInSets;
  std::vector<EquipmentPtr> currentPreviewEquipments;
  // The item the item view shows.
  EquipmentPtr shownItem;

  // ---- IEquipmentSetPanel
  void Init(std::function<void()> closeHost) override;
  void LoadData(const std::vector<SetPtr>& sets, const std::string& activeSetId) override;
  void OnLoadDataUI() override;
  void UpdateSetData(int32_t setIndex) override;
  void MoveToCorrectEquipmentSetTab(int32_t setIndex) override;
  bool HasChangeInEquipment() const override { return hasChangeInEquipmentSet_; }
  int32_t CurrentSetTab() const override { return currentEquipmentSetTabIndex; }
  void OnClickSaveSet(int32_t setIndex) override;
  void ResetOnCloseNotSave() override;
  void OnClosed() override;
  void ClearEquipmentSetPreview() override;

  void SwitchToSet(int32_t setIndex);
  bool CanChangeTabEquipmentSet(int32_t nextTabIndex);
  void OnEquipmentSetTabChange(int32_t index);
  void OnBagTabChangeCompleted(int32_t index);
  void OnCollectionTabChangeCompleted(int32_t index);
  // The collection type a collection tab shows; none for another index.
  static std::optional<EquipmentType> CollectionTabType(int32_t index);
  // A bag, worn or collection item (`fromSet` false) or a set slot's item was clicked.
  void ShowItem(const EquipmentPtr& item, bool fromSet);
  void HandleEquipmentDoubleClick_Bag(const EquipmentPtr& item) { PutIn(item, true); }
  void HandleEquipmentDoubleClick_EquipmentSet(const EquipmentPtr& item) { PutIn(item, false); }
  void OnClickEquip();
  void OnClickUnEquip();
  EquipmentPtr SetEquipmentInEquipmentSetDatas(int32_t setIndex, const EquipmentPtr& item, bool isAdd);
  // The slots with a dot: those of the types of the entries owned nowhere.
  std::vector<EquipmentType> MissingDots() const;
  // Whether a set may hold the item (a collection item or a base equipment type).
  static bool CanTake(const EquipmentPtr& item);
  // The owned item of that id: worn, then bag, then collection.
  static EquipmentPtr FindOwned(const std::string& id);
  // The skins of the active skin set of the session's copy; none without one.
  static std::vector<EquipmentPtr> ActiveSkins();

  void PlayAttackHorse() { PlayAnimation(CharacterState::Attack); }
  void PlayRunHorse() { PlayAnimation(CharacterState::Run); }
  void PlayIdleHorse() { PlayAnimation(CharacterState::Idle); }
  void PlayRunPet() { PlayAnimationPet(CharacterState::Run); }
  void PlayIdlePet() { PlayAnimationPet(CharacterState::Idle); }
  void PlayAnimation(CharacterState state);
  void PlayAnimationPet(CharacterState state);

 private:
  SetPtr ConfirmedSet(int32_t index) const;
  void ShowSet(int32_t setIndex, const std::vector<EquipmentPtr>& items, const EquipmentSetData& set);
  // The shown items and the active skins become what the preview wears and the stats sum.
  void ShowPreviewStats(const std::vector<EquipmentPtr>& items);
  void LoadPreviewBody();
  void PlayIdlePreviews();
  const std::vector<EquipmentPtr>& AnimatedItems() const;
  void SetSaveButton(int32_t setIndex, bool on);
  void PutIn(const EquipmentPtr& item, bool isAdd);
  void RestoreWorkingSet(int32_t setIndex);

  std::function<void()> closeHost_;
  bool hasChangeInEquipmentSet_ = false;
  bool inited_ = false;
};
