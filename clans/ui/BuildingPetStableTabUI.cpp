/*
 * Turns the replies about a building's stable into slots, and an egg's care data into a phase, a
 * time label and buttons. Load sends the request and ReloadPetStableSlot takes the answer, filling
 * eggMetas before the slots because the hatch flag and owner name are looked up there. Tapping a
 * slot opens the detail or the feed panel, and player actions go out as requests that leave the
 * slots alone until another reply arrives. The feed panel keeps its own state, from LoadFeedPanel
 * to QuitFeedPanel, with pendingCareIngredients bridging the gap between a feed request and its
 * result.
 */
#include "clans/ui/BuildingPetStableTabUI.h"

#include <algorithm>
#include <cmath>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "clans/BuildingNotices.h"
#include "clans/protocol/ClanPetStableCommands.h"
#include "clans/protocol/ClanStorageCommands.h"
#include "clans/ui/BuildingInfoUI.h"
#include "clans/ui/BuildingStorageTabUI.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/ClanBuildingRecords.h"
#include "data/records/GameDataConfig.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IBuildingWindow.h"

namespace DU = KDR::DataModel::Utils::DataUtils;

// Seconds are dropped, so the last minute reads "00h:00p" before timeUpText takes over. 5 h 7 min
// 40 s gives "05h:07p" with colour 1; 27 h gives "1d:3h" with colour 0, where the hours are those
// left after whole days.
BuildingPetStableTabUI::TimeText BuildingPetStableTabUI::FormatRemainingTime(platform::TimeSpan remaining,
                                                                             const std::string& timeUpText) {
  if (remaining.ticks <= 0) return {timeUpText, 1};
  if (remaining.Days() < 1)
    return {KDR::Numeric::FormatText("{0:D2}h:{1:D2}p", remaining.Hours(), remaining.Minutes()), 1};
  return {KDR::Numeric::FormatText("{0}d:{1}h", remaining.Days(), remaining.Hours()), 0};
}

BuildingPetStableTabUI::TimeText BuildingPetStableTabUI::EggTimeText(const BoxSuggestion* meta, platform::DateTime now,
                                                                     double hatchWaitSeconds,
                                                                     const std::string& timeUpText) {
  platform::DateTime careEnd;
  if (!meta || meta->endTime.empty() || !DU::TryStringToUtcTime(meta->endTime.str(), careEnd)) return {kNoTime, 1};
  // Both times are brought to UTC before they are compared or subtracted; otherwise a local `now`
  // would shift the label by the time zone offset.
  careEnd = careEnd.ToUniversalTime();
  const platform::DateTime at = now.ToUniversalTime();
  switch (ClanPetStableHelper::GetEggPhaseAtCareEnd(careEnd, at, hatchWaitSeconds)) {
    case ClanPetStableEggPhase::ReadyToHatch: return {"", 1};
    case ClanPetStableEggPhase::Incubation:
      // Incubation counts down to the care end plus the hatch wait, not to the care end itself.
      // With a wait of 86400 seconds and a care end two hours ago, 22 hours are left and the label
      // is "22h:00p". A negative wait counts as zero.
      return FormatRemainingTime(careEnd.AddSeconds(std::max(0.0, hatchWaitSeconds)) - at, timeUpText);
    case ClanPetStableEggPhase::Care: return FormatRemainingTime(careEnd - at, timeUpText);
    default: return {kNoTime, 1};
  }
}

// ---- the tab

namespace {

namespace PBM = KDR::DataModels::BaseModels;

// Null without a data hub, and callers differ in what they do then: the phase code falls back to a
// wait of 86400 seconds (24 hours), the speed-up stops, and feeding skips its full-care question.
std::shared_ptr<const PBM::GameDataConfig> StableConfig() {
  const PBM::IDataHub* hub = platform::Service<PBM::IDataHub>::Get();
  return hub ? hub->GetGameDataConfig() : nullptr;
}

// Prefers the hub's time so that phases are measured against the same clock as the rest of the
// game data; the device clock is used only when there is no hub.
platform::DateTime StableNow() {
  const PBM::IDataHub* hub = platform::Service<PBM::IDataHub>::Get();
  return hub ? hub->CurrentTime() : platform::DateTime::Now();
}

int32_t StableToken() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

// An empty id matches nothing, so two items without ids are not taken for the same one. Comparing
// ids rather than pointers matters because replies and updates bring new objects for the same
// item.
bool SameItem(const BuildingPetStableTabUI::EquipmentPtr& a, const std::string& id) {
  return a && !id.empty() && a->id.str() == id;
}

}  // namespace

bool BuildingPetStableTabUI::IsValid(const PBM::Equipment& equipment) {
  // An egg passes whatever its equipment type, which is why PutIngredientToFeed has to rule eggs
  // out separately.
  return ClanPetStableHelper::IsEgg(&equipment) ||
         (equipment.equipmentType == PBM::EquipmentType::Ingredient && equipment.itemId != kRefusedIngredientId);
}

BagEquipmentList BuildingPetStableTabUI::GetInventory() {
  return BuildingStorageTabUI::ItemsOf(myCharacter.get(), ItemContainerKind::Inventory);
}

BagEquipmentList BuildingPetStableTabUI::GetIngredient() {
  return BuildingStorageTabUI::ItemsOf(myCharacter.get(), ItemContainerKind::Ingredient);
}

void BuildingPetStableTabUI::NoticeDialog(int32_t dialog) {
  // Remembers the dialog id along with showing it, so the last notice can be read from the tab's
  // state.
  lastNoticeDialog = dialog;
  BuildingNotices::Notice(BuildingNotices::Dialog(dialog));
}

void BuildingPetStableTabUI::Initialize(BuildingInfoUI* host) {
  buildingInfoUI = host;
  slots.clear();
  // The widget cache is built once and survives later calls, which only hide its widgets again.
  if (!petStableUIs && petStableUITemplate)
    petStableUIs = std::make_unique<UIElementCache<PetStableUIHolder>>(petStableUITemplate.get(), 3);
  if (petStableUIs) petStableUIs->HideAll(0);
  feedEgg = nullptr;
  feedIngredients.clear();
}

void BuildingPetStableTabUI::Load(PlayerBehavior* player, PlayerBehavior* building, BuildingInfoUI* host) {
  myCharacter = player;
  targetBuilding = building;
  buildingInfoUI = host;
  // The slots are not filled here but when the reply reaches ReloadPetStableSlot. selectedEgg is
  // kept, so after a reload of the same building that reply can refresh the selected item.
  if (player && building)
    ClanPetStableCommands::RequestGetClanPetStable(*player, building->GetUserName(), StableToken());
  bannerShown = true;
  petPanelShown = true;
  detailShown = false;
  feedPanelShown = false;
  speedUpButtonShown = false;
  speedUpPending = false;
  shown = true;
}

// Clearing targetBuilding is what cuts the tab off: replies that arrive late are dropped in
// ReloadPetStableSlot, and the request methods return early. The host also calls this on tabs that
// were not open, so it has to work from any state.
void BuildingPetStableTabUI::Close() {
  selectedEgg = nullptr;
  eggMetas.clear();
  countdown_ = 0;
  QuitFeedPanel();
  targetBuilding = nullptr;
  buildingInfoUI = nullptr;
  shown = false;
}

// The pointer belongs to eggMetas and is valid only until Close or the next reply clears that
// list; use it within the call and do not store it.
const BuildingPetStableTabUI::BoxSuggestion* BuildingPetStableTabUI::FindMeta(const std::string& eggId) const {
  for (const auto& meta : eggMetas)
    if (meta && !eggId.empty() && meta->guId.str() == eggId) return meta.get();
  return nullptr;
}

bool BuildingPetStableTabUI::IsEggReadyToHatch(const EquipmentPtr& equipment) const {
  if (!ClanPetStableHelper::IsEgg(equipment.get())) return false;
  const auto config = StableConfig();
  const double wait = config ? config->clanPetStableHatchWaitDurationSeconds : 86400.0;
  return ClanPetStableHelper::GetEggPhase(FindMeta(equipment->id.str()), StableNow(), wait) ==
         ClanPetStableEggPhase::ReadyToHatch;
}

void BuildingPetStableTabUI::ReloadPetStableSlot(const ClanPetStableResponse& response) {
  PlayerBehavior* building = targetBuilding.get();
  // A reply for a building the player has since left must not overwrite the slots of the one now
  // shown.
  if (!building || building->GetUserName() != response.BuildingId.str()) return;
  // Only a speed-up reply ends the pending state; a feed reply or a plain refresh that comes in
  // between leaves it set.
  if (response.Type == PBM::ClanPetStableResponseType::SpeedUpEgg) speedUpPending = false;
  if (response.Type == PBM::ClanPetStableResponseType::FeedEgg) ShowCareSuccessResult();
  std::vector<EquipmentPtr> stable;
  for (const auto& egg : response.Eggs)
    if (egg) stable.push_back(egg);
  for (const auto& pet : response.Pets)
    if (pet) stable.push_back(pet);
  // The metas must be replaced before the slot loop, since IsEggReadyToHatch and FindMeta both
  // search this list.
  eggMetas.clear();
  for (const auto& meta : response.EggMetas)
    if (meta) eggMetas.push_back(meta);
  // The building's usable slot count sets the length, not the number of items. With 5 slots, 2
  // eggs and 1 pet, slots 0 and 1 hold the eggs, slot 2 the pet, and slots 3 and 4 stay empty but
  // can be tapped; items beyond the count are not shown.
  const int32_t count = BuildingStorageTabUI::UsableSlots(building->GetUserName(), ItemContainerKind::Inventory);
  slots.assign(static_cast<std::size_t>(count), Slot{});
  for (std::size_t i = 0; i < slots.size() && i < stable.size(); ++i) {
    const EquipmentPtr& item = stable[i];
    const BoxSuggestion* meta = ClanPetStableHelper::IsEgg(item.get()) ? FindMeta(item->id.str()) : nullptr;
    slots[i] = Slot{item, IsEggReadyToHatch(item), meta ? meta->ownerCharacterName.str() : std::string()};
  }
  DrawSlotWidgets();
  // Swaps the selected item for the reply's object with the same id, so the detail is computed
  // from the new state and metas and not from the object held before.
  if (selectedEgg)
    for (const auto& item : stable)
      if (SameItem(item, selectedEgg->id.str())) return LoadEggOrPetMetaData(item);
}

void BuildingPetStableTabUI::DrawSlotWidgets() {
  if (!petStableUIs) return;
  int drawn = 0;
  for (const Slot& slot : slots) {
    PetStableUIHolder* holder = petStableUIs->GetElement(drawn);
    if (!holder) break;
    ++drawn;
    // A reused slot keeps no tap of the item it showed before.
    if (TabButtonUI* button = holder->buttonUI.get())
      if (platform::Button* b = button->uiButton.get()) b->onClick.RemoveAllListeners();
    holder->OnLoadDataUI([this](const EquipmentPtr& item) { OnClickPetStableUIHolder(item); },
                         [this](const EquipmentPtr& item) { LoadFeedPanel(item); }, targetBuilding.get(), slot.item,
                         slot.canHatch, slot.ownerName);
  }
  // Hides the widgets left over from a longer earlier list, so a stable that shrinks from 5 slots
  // to 3 does not go on showing the last two.
  petStableUIs->HideAll(drawn);
}

void BuildingPetStableTabUI::OnClickPetStableUIHolder(const EquipmentPtr& equipment) {
  // A null item means an empty slot was tapped. No detail opens; pointedEggs is rebuilt from the
  // player's bag, and the notice appears only if it holds no egg.
  if (!equipment) {
    // Point the player at the eggs of the bag that could fill the slot.
    pointedEggs.clear();
    for (const EquipmentPtr& item : GetInventory())
      if (item && !item->id.empty() && ClanPetStableHelper::IsEgg(item.get())) pointedEggs.push_back(item);
    if (pointedEggs.empty()) NoticeDialog(kNoEggDialog);
    return;
  }
  if (!ClanPetStableHelper::IsEgg(equipment.get()) && !ClanPetStableHelper::IsPet(equipment.get())) return;
  bannerShown = false;
  LoadEggOrPetMetaData(equipment);
  detailShown = true;
}

void BuildingPetStableTabUI::LoadEggOrPetMetaData(const EquipmentPtr& equipment) {
  selectedEgg = equipment;
  // Restarts the one-second interval, so the next automatic refresh comes a full second after this
  // selection.
  countdown_ = 0;
  // A pet has no countdown, so only the take-out button stays. OnUpdate skips pets too, so these
  // flags hold until another item is selected or the tab is loaded again.
  if (ClanPetStableHelper::IsPet(equipment.get())) {
    getPetButtonShown = true;
    timeLeftShown = false;
    hatchButtonShown = false;
    speedUpButtonShown = false;
    return;
  }
  RefreshEggDetail();
}

// Runs on selection, on a matching reply and once a second, working the phase out from the current
// time each time. An egg can thus pass from care to incubation to ready to hatch on screen without
// a new reply.
void BuildingPetStableTabUI::RefreshEggDetail() {
  getPetButtonShown = false;
  speedUpButtonShown = false;
  if (!selectedEgg) return;
  const BoxSuggestion* meta = FindMeta(selectedEgg->id.str());
  const auto config = StableConfig();
  const double wait = config ? config->clanPetStableHatchWaitDurationSeconds : 86400.0;
  const platform::DateTime now = StableNow();
  phase = ClanPetStableHelper::GetEggPhase(meta, now, wait);
  timeLeft = EggTimeText(meta, now, wait, BuildingNotices::Dialog(kTimeUpDialog));
  switch (phase) {
    case ClanPetStableEggPhase::ReadyToHatch:
      timeLeftShown = false;
      hatchButtonShown = true;
      return;
    case ClanPetStableEggPhase::Care:
    case ClanPetStableEggPhase::Incubation:
      timeLeftShown = true;
      hatchButtonShown = false;
      // The meta's count must be above zero for a speed-up to be offered; OnClickSpeedUpEgg
      // repeats the test because a reply may have changed the metas since.
      speedUpButtonShown = meta && meta->count > 0;
      return;
    default:
      // No readable care end: no countdown and nothing to hatch.
      timeLeftShown = true;
      hatchButtonShown = false;
      timeLeft = TimeText{kNoTime, 1};
      return;
  }
}

void BuildingPetStableTabUI::OnUpdate(float period) {
  if (!shown || !ClanPetStableHelper::IsEgg(selectedEgg.get())) return;
  countdown_ += std::max(period, 0.0f);
  if (countdown_ < 1.0f) return;
  // The remainder is dropped: periods of 0.4 s refresh on the third call at 1.2 s and start again
  // from 0. The label does not drift, because RefreshEggDetail reads the clock and does not count
  // down itself.
  countdown_ = 0;
  RefreshEggDetail();
}

// ---- actions

void BuildingPetStableTabUI::PutEggToStable(const EquipmentPtr& item, int32_t) {
  PlayerBehavior* me = myCharacter.get();
  PlayerBehavior* building = targetBuilding.get();
  if (!item || !me || !building) return;
  ClanPetStableCommands::RequestPutEggToClanPetStable(*me, building->GetUserName(), item->id.str(), StableToken());
}

void BuildingPetStableTabUI::GetPetFromBuilding() {
  PlayerBehavior* me = myCharacter.get();
  PlayerBehavior* building = targetBuilding.get();
  if (!selectedEgg || !me || !building) return;
  // selectedEgg may also hold a pet, the case in which the take-out button shows. A locked one is
  // refused here with a notice and no request is sent.
  if (selectedEgg->state == PBM::EquipmentState::Lock) return NoticeDialog(kLockedDialog);
  ClanStorageCommands::RequestTakeEquipmentFromBuilding(*me, building->GetUserName(), selectedEgg->id.str(),
                                                        StableToken());
}

// The ids are those captured when the button was pressed. They are compared with the present
// target and selection, so a payment confirmed after the player moved to another egg or building
// sends nothing and returns false.
bool BuildingPetStableTabUI::SendSpeedUp(const std::string& buildingId, const std::string& eggId,
                                         const std::string& passCode) {
  PlayerBehavior* me = myCharacter.get();
  const PlayerBehavior* building = targetBuilding.get();
  // The player may have moved on while the price was confirmed.
  if (!me || !building || building->GetUserName() != buildingId || !SameItem(selectedEgg, eggId)) return false;
  speedUpPending = true;
  ClanPetStableCommands::RequestSpeedUpClanPetEgg(*me, buildingId, eggId, StableToken(), passCode);
  return true;
}

void BuildingPetStableTabUI::OnClickSpeedUpEgg() {
  PlayerBehavior* me = myCharacter.get();
  PlayerBehavior* building = targetBuilding.get();
  UIManager* ui = UIManager::instance();
  if (!me || !building || !selectedEgg || !ui) return;
  const BoxSuggestion* meta = FindMeta(selectedEgg->id.str());
  if (!meta || meta->count <= 0) return;
  const auto config = StableConfig();
  if (!config) {
    platform::Debug::LogWarning(
        "[BuildingPetStableTabUI] no game configuration: BuildingPetStableTabUI.OnClickSpeedUpEgg");
    return;
  }
  // The window the clan manager hands this stable's replies to, found through the same port.
  IUIManager* views = platform::Service<IUIManager>::Get();
  IBuildingWindow* building_window = views ? views->FindViewWith<IBuildingWindow>() : nullptr;
  auto* window = dynamic_cast<BaseView*>(building_window);
  // The cast gives null for a null building_window as well, so testing `window` first is what
  // allows the calls on building_window after it. Keep this order.
  if (!window || !building_window->IsBuildingWindowOpen() ||
      building_window->TargetBuildingUserName() != building->GetUserName())
    return;
  const std::string buildingId = building->GetUserName();
  const std::string eggId = selectedEgg->id.str();
  // A negative configured cost is treated as 0, so the price passed on cannot be below zero.
  const int32_t price = std::max(config->clanPetStableSpeedUpCostQM, 0);
  // The callbacks may run after the tab is gone, so they hold a Ref and test it instead of
  // capturing `this`; the ids are copied because the selection can change meanwhile.
  platform::Ref<BuildingPetStableTabUI> self(this);
  ui->TryDoActionPayQM(
      window, price,
      [self, buildingId, eggId] {
        // The pass code is read when the callback runs, not when the button is pressed, so one
        // entered during the payment step is picked up. The second callback sends the request
        // without one.
        const ISession* session = platform::Service<ISession>::Get();
        if (BuildingPetStableTabUI* tab = self.get())
          tab->SendSpeedUp(buildingId, eggId, session ? session->walletPassCode() : std::string());
      },
      [self, buildingId, eggId] {
        if (BuildingPetStableTabUI* tab = self.get()) tab->SendSpeedUp(buildingId, eggId, std::string());
      },
      kSpeedUpDialog);
}

// ---- feeding

bool BuildingPetStableTabUI::FeedHolds(const std::string& id) const {
  return std::any_of(feedIngredients.begin(), feedIngredients.end(),
                     [&](const EquipmentPtr& e) { return SameItem(e, id); });
}

void BuildingPetStableTabUI::LoadFeedPanel(const EquipmentPtr& egg) {
  if (!ClanPetStableHelper::IsEgg(egg.get())) return;
  petPanelShown = false;
  feedEgg = egg;
  // Each opening starts with no ingredients and no old result, so nothing chosen for another egg
  // carries over.
  feedIngredients.clear();
  isShowingCareResult = false;
  pendingCareIngredients.clear();
  feedPanelShown = true;
}

void BuildingPetStableTabUI::PutIngredientToFeed(const EquipmentPtr& item, int32_t) {
  if (!item || !IsValid(*item) || ClanPetStableHelper::IsEgg(item.get()) || !feedPanelShown || !feedEgg) return;
  // Adding an ingredient while a result is on show starts a new feed for the same egg: the fed
  // items are cleared first and the new one takes the first place.
  if (isShowingCareResult) {
    feedIngredients.clear();
    isShowingCareResult = false;
    pendingCareIngredients.clear();
  }
  // Tested before the size limit, so tapping an ingredient already held is ignored silently even
  // when all 8 places are taken; only a different ninth item brings up the toast.
  if (FeedHolds(item->id.str())) return;
  if (static_cast<int32_t>(feedIngredients.size()) >= kFeedSlots) {
    BuildingNotices::Toast(BuildingNotices::Dialog(36));
    return;
  }
  feedIngredients.push_back(item);
}

void BuildingPetStableTabUI::TakeIngredientOutOfFeed(const EquipmentPtr& item, int32_t) {
  if (!item || !FeedHolds(item->id.str())) return;
  // While the result is shown, its ingredients have already been fed and cannot be taken back one
  // by one; tapping one closes the whole feed panel.
  if (isShowingCareResult) return DismissCareResult();
  // The id is copied because `item` may refer to an element of feedIngredients itself, which
  // remove_if moves while the comparison still needs the id.
  const std::string id = item->id.str();
  feedIngredients.erase(std::remove_if(feedIngredients.begin(), feedIngredients.end(),
                                       [&](const EquipmentPtr& e) { return SameItem(e, id); }),
                        feedIngredients.end());
}

void BuildingPetStableTabUI::TakeEggOutOfFeed(const EquipmentPtr& egg, int32_t) {
  // The egg cannot be taken out while ingredients are being chosen; a tap on it counts only as
  // dismissing the result.
  if (isShowingCareResult && egg && feedEgg && SameItem(feedEgg, egg->id.str())) DismissCareResult();
}

void BuildingPetStableTabUI::SendFeed(const std::string& eggId, const std::vector<std::string>& ingredientIds) {
  PlayerBehavior* me = myCharacter.get();
  PlayerBehavior* building = targetBuilding.get();
  if (!me || !building) return;
  // Kept before the request goes out, because the fed items can vanish from the bag, and so from
  // feedIngredients, before the success reply comes.
  pendingCareIngredients = feedIngredients;
  ClanPetStableCommands::RequestFeedClanPetEgg(*me, building->GetUserName(), eggId, ingredientIds, StableToken());
}

void BuildingPetStableTabUI::FeedEgg() {
  if (!myCharacter.get() || !targetBuilding.get() || isShowingCareResult || !feedEgg) return;
  std::vector<std::string> ids;
  for (const auto& item : feedIngredients)
    if (item) ids.push_back(item->id.str());
  if (ids.empty()) return;
  const std::string eggId = feedEgg->id.str();
  const auto config = StableConfig();
  // An egg already at the maximum care standard, or above it, needs a confirmation before
  // ingredients are spent. The callback keeps its own copies of the ids and a Ref, since the panel
  // or the tab may be closed before the answer.
  if (config && ClanPetStableHelper::GetCareStandard(feedEgg.get()) >= config->clanPetStableMaxCareStandard) {
    lastNoticeDialog = kFullCareDialog;
    platform::Ref<BuildingPetStableTabUI> self(this);
    BuildingNotices::Confirm(BuildingNotices::Dialog(kFullCareDialog), [self, eggId, ids] {
      if (BuildingPetStableTabUI* tab = self.get()) tab->SendFeed(eggId, ids);
    });
    return;
  }
  SendFeed(eggId, ids);
}

void BuildingPetStableTabUI::ShowCareSuccessResult() {
  // A success reply that arrives after the panel was closed is ignored, so it does not bring back
  // a result nobody is looking at.
  if (!feedPanelShown) return;
  feedIngredients = pendingCareIngredients;
  isShowingCareResult = true;
}

void BuildingPetStableTabUI::DismissCareResult() { QuitFeedPanel(); }

// The common way out of feeding, used by Close and DismissCareResult as well. It drops the pending
// ingredients too, so a late reply has nothing to restore, and brings the pet panel and banner
// back.
void BuildingPetStableTabUI::QuitFeedPanel() {
  feedIngredients.clear();
  isShowingCareResult = false;
  pendingCareIngredients.clear();
  feedEgg = nullptr;
  petPanelShown = true;
  bannerShown = true;
  feedPanelShown = false;
}

void BuildingPetStableTabUI::OnLockPetResult(const std::string& equipmentId, bool isLock) {
  const PlayerBehavior* building = targetBuilding.get();
  if (!building || equipmentId.empty()) return;
  // Looks in the building's container, not the player's, because a stabled pet is stored there.
  // The state is changed on the shared object itself, which GetPetFromBuilding checks for a lock
  // if it is the selected one.
  const ICharacterItems* items = building->GetItemContainer(ItemContainerKind::Inventory);
  const EquipmentPtr item = items ? items->FindEquipment(equipmentId) : nullptr;
  if (ClanPetStableHelper::IsPet(item.get()))
    item->state = isLock ? PBM::EquipmentState::Lock : PBM::EquipmentState::Inventory;
}

void BuildingPetStableTabUI::OnPlayerIngredientUpdated(const EquipmentPtr& equipment) {
  if (!equipment || equipment->equipmentType != PBM::EquipmentType::Ingredient) return;
  // Puts the new object in the place of the old one with the same id, so the feed order stays and
  // the panel shows the current amount instead of a stale copy.
  for (auto& item : feedIngredients)
    if (SameItem(item, equipment->id.str())) item = equipment;
}

void BuildingPetStableTabUI::OnPlayerEquipmentRemoved(const EquipmentPtr& equipment) {
  if (!equipment || equipment->equipmentType != PBM::EquipmentType::Ingredient) return;
  const std::string id = equipment->id.str();
  // Feeding uses ingredients up, so their removal may arrive while the result is displayed; it is
  // ignored to keep the result complete. If the removal comes before the reply, the item does
  // leave feedIngredients, and ShowCareSuccessResult restores it from the pending list.
  if (isShowingCareResult && std::any_of(pendingCareIngredients.begin(), pendingCareIngredients.end(),
                                         [&](const EquipmentPtr& e) { return SameItem(e, id); }))
    return;
  feedIngredients.erase(std::remove_if(feedIngredients.begin(), feedIngredients.end(),
                                       [&](const EquipmentPtr& e) { return SameItem(e, id); }),
                        feedIngredients.end());
}
