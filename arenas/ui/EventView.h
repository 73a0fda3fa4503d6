#pragma once
// The season event window: the running event's decoration and reward preview, and its handler,
// the merge gacha: a Merge tab that merges five distinct event items for a fee in gold, diamonds or
// the premium currency, and a Roll tab that rolls free while free rolls last, else for a premium
// price that grows with every paid roll. The server decides every price and draw; the window shows
// the replies.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/model/ModelEnums.h"
#include "data/records/Equipment.h"
#include "data/records/SeasonRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "ui/BaseView.h"
#include "ui/ports/ISeasonEventWindow.h"

class EventView;
namespace KDR::DataModels::BaseModels {
struct Card;
}  // namespace KDR::DataModels::BaseModels
namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

// One cell of the event window's reward preview: the card's picture on its rarity's colour.
class EventRewardCell : public platform::Component {
 public:
  platform::Ref<platform::Image> icon, background;
  std::string shownSprite;
  KDR::DataModels::BaseModels::RareType shownRarity = KDR::DataModels::BaseModels::RareType::Common;

  void Show(const std::string& sprite, KDR::DataModels::BaseModels::RareType rarity);
};

// What an event's own panel does inside the event window.
class EventUIHandle : public platform::Component {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  EventView* view = nullptr;  // the window the handler sits in

  virtual void CachingUIElementType() {}
  virtual platform::Routine OnInitialize();
  virtual void OnClose() {}
  virtual void OnLoadDataUI() = 0;
  virtual void OnPlayerIngredientChange() {}
  virtual void OnRemoveIngredient(const EquipmentPtr&) {}
  virtual void OnSetIngredient(const EquipmentPtr&) {}
  virtual void OnPlayerInventoryChange() {}
  virtual void OnSetEquipment(const EquipmentPtr&) {}
  virtual void OnUpdate() {}
  virtual void ReloadToken() {}
  virtual void HandleServerResponse(const KDR::DataModels::BaseModels::SeasonEventResponse& response) = 0;
  virtual void OnGetRollCost() {}
};

class MergeGachaEventUIHandle : public EventUIHandle {
 public:
  static constexpr int32_t TAB_MERGE = 0, TAB_ROLL = 1;
  static constexpr std::size_t kSlots = 5;
  static constexpr int kRollTabDialog = 1235, kPlainIngredientDialog = 861, kSameKindDialog = 436,
                       kFiveItemsDialog = 437, kSlotsFullDialog = 36, kBagFullDialog = 28, kFreeRollDialog = 725,
                       kConfirmDialog = 699;

  // ---- state
  // ---- set on the handler's template; any may be absent
  std::array<platform::Ref<platform::GameObject>, kSlots> slotFilled{};  // shown while its slot holds an item
  // Each slot's item cell (an IItemUI): it shows the slot's item; a tap puts one in or takes it out.
  std::array<platform::Ref<platform::Component>, kSlots> slotCells{};
  platform::Ref<platform::Text> bagCount;  // the ingredients left to put in
  platform::Ref<platform::GameObject> rollControls;
  platform::Ref<platform::Button> freeRollButton, paidRollButton;
  platform::Ref<platform::Text> freeRollLabel, paidRollPriceText;
  platform::Ref<platform::Image> paidRollPriceIcon;  // the picture of the paid roll's currency
  // The merge buttons, each with the currency it pays in.
  std::vector<std::pair<int32_t, platform::Ref<platform::Button>>> mergeButtons;

  std::array<EquipmentPtr, kSlots> mergeSlots{};
  std::vector<int32_t> mergeEquiped;         // the item ids in the filled slots
  std::vector<EquipmentPtr> bagIngredients;  // the ingredient list of the bag: the container less the slots
  int32_t currentTab = TAB_MERGE;
  bool rollControlsShown = false, freeRollShown = false, paidRollShown = false, paidRollEnabled = false;
  std::string freeRollText;
  int32_t paidRollPrice = 0;
  int32_t paidRollCurrency = static_cast<int32_t>(KDR::DataModels::BaseModels::CurrencyID::QMCoin);
  int32_t rewardPopups = 0;  // reward displays begun

  // ---- the rules, without the widgets
  // The notice a double-clicked bag ingredient gets instead of a slot; 0 when it may go in.
  static int AddIngredientRefusal(bool onRollTab, KDR::DataModels::BaseModels::EquipmentType type, int32_t itemId,
                                  const std::vector<int32_t>& mergeEquiped);
  // The notice a merge click gets before anything is sent; 0 when the merge may go on.
  static int MergeRefusal(bool bagFull, std::size_t filledSlots);
  // "<dialog 725> (<n>)".
  static std::string FreeRollText(int32_t freeRolls);

  // ---- controls
  void OnDoubleClickPlayerIngredient(const EquipmentPtr& equipment);
  void OnDoubleClickMerge(const EquipmentPtr& equipment);
  // A tap on slot `index`: a filled slot gives its item back to the bag; an empty one takes the bag's
  // first event item of a kind not placed yet (the window shows no bag to pick from).
  void OnTapSlot(std::size_t index);
  void OnTabChange(int32_t index);
  void OnClickMerge(int32_t currencyId);
  void OnClickRoll();

  // ---- EventUIHandle
  platform::Routine OnInitialize() override;
  void OnLoadDataUI() override;
  void OnPlayerIngredientChange() override;
  void HandleServerResponse(const KDR::DataModels::BaseModels::SeasonEventResponse& response) override;
  void OnGetRollCost() override;
  // Writes the slots, the bag and the roll controls into the widgets.
  void Draw();

  std::vector<EquipmentPtr> GetIngredient() const;
  std::vector<std::string> FilledSlotIds() const;

 private:
  void EmptySlots();
  void SendMerge(const std::vector<std::string>& ids, int32_t currencyId, const std::string& passCode);
  void SendRoll(const std::string& passCode);
  // The premium guard: the confirmation, then the PIN when the account has one not yet typed.
  void PayPremium(int32_t price, std::function<void(const std::string& passCode)> send);
  platform::Routine ShowRewards(KDR::DataModels::BaseModels::SeasonEventResponse response);
};

class EventView : public BaseView, public ISeasonEventWindow {
 public:
  using SeasonEventType = KDR::DataModels::BaseModels::SeasonEventType;
  static constexpr const char* kDecorationGameNameSetting = "GAME_EVENT_DECORATION_GAME_NAME";
  static constexpr const char* kDecorationGameNameDefault = "Quillmoor";
  static constexpr std::size_t kPreviewCells = 12;  // made at start; a longer preview makes more

  platform::Ref<EventUIHandle> eventUIHandle;
  platform::Ref<platform::GameObject> eventContextParent;
  platform::GameObject* eventContext = nullptr;
  SeasonEventType eventContextType = SeasonEventType::None;
  std::string eventContextName;  // the pool the decoration came from
  // The decoration's effects: started as the window opens, updated with it, ended as it closes.
  std::vector<platform::Ref<platform::Component>> decorationRenders;
  // The reward preview: the running event's reward ids with their rarities.
  std::vector<std::pair<int32_t, KDR::DataModels::BaseModels::RareType>> rewardPreview;
  // The preview's cell template (kept hidden) and the cells copied from it, beside it; a window
  // the scene gives no template makes its own.
  platform::Ref<EventRewardCell> itemUITemplate;
  std::vector<platform::Ref<EventRewardCell>> itemUIs;

  // The decoration's pool name: the type's name and "EventContext"; empty for None.
  static std::string DecorationName(SeasonEventType type);
  // The game name the decorations are made for (a setting, with its default).
  static std::string DecorationGameName();
  // A preview cell's sprite: the card's name in language 0, with "_" and the rarity for horses and
  // horse skins, whose pictures differ by rarity.
  static EventRewardCell* MakeRewardCellTemplate(platform::GameObject& window);
  static std::string PreviewSpriteName(const KDR::DataModels::BaseModels::Card& card,
                                       KDR::DataModels::BaseModels::RareType rarity);

  // The tuning record's season event arrived (open window or not): the decoration for the game
  // `gameName` names, and the reward preview.
  void OnHaveGameDataConfig(SeasonEventType seasonEventType, std::string_view gameName);
  // The game name is the web API configuration's (none without the web API: no decoration).
  void OnHaveGameDataConfig(SeasonEventType seasonEventType) override;

  // ---- ISeasonEventWindow
  void HandleServerResponse(const KDR::DataModels::BaseModels::SeasonEventResponse& response) override;
  void Open() override { Load(); }
  void OnGetRollCost() override;
  void OnPlayerIngredientChange() override;
  void OnPlayerInventoryChange() override;
  void OnSetIngredient(const EquipmentPtr& equipment) override;
  void OnRemoveIngredient(const EquipmentPtr& equipment) override;
  void OnPlayerEquipmentChange(const EquipmentPtr& equipment) override;

  void OnManagerReload() override;

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;

 private:
  void ForgetDecoration();
  template <class Call>
  void ForEachDecorationRender(Call call);
  // Preview cell `index`, copied from the template when the pool is shorter; null without one.
  EventRewardCell* PreviewCell(std::size_t index);
};
