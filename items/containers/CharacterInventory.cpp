/*
 * Keeps a character's bag and its currency counters, carrying changes to the stored record on the
 * server and to the windows on a client. Currency operations go through the table in FindCounter
 * and StoreCounter, which picks a replicated write with a save, a local write or none. Item
 * changes reach the four list handlers, which let the CharacterItems base update localEquipments
 * first and then notify windows that read that list. During the initial replay the refresh waits
 * in the two pending fields until OnInitialSyncCompleted makes it. LoadCharacterData binds the
 * record through the base before it reads the counters.
 */
#include "items/containers/CharacterInventory.h"

#include <algorithm>
#include <array>
#include <limits>

#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Item.h"
#include "events/ClientWindows.h"
#include "items/containers/ContainerViews.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/SideGuards.h"
#include "ui/ports/IArtifactWindow.h"
#include "ui/ports/IBuildingWindow.h"
#include "ui/ports/ICharacterInfoWindow.h"
#include "ui/ports/ICraftWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/ports/IItemWindow.h"
#include "ui/ports/ISeasonEventWindow.h"
#include "ui/ports/IWalletWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;
using BM::EquipmentState;

// What a client may do with its own copy of a counter, which the server overwrites with its next
// value; the server always changes the replicated one.
struct CharacterInventory::Counter {
  enum class OnClient : uint8_t { Nothing, Store };
  CurrencyID currency;
  // A pointer to member, so one static table serves every inventory; it is applied to an object
  // with this->*var.
  platform::SyncVar<int32_t> CharacterInventory::*var;
  OnClient onClient;
  bool clamped;  // every value held to 0..2147483647
};

// Walks the table and returns the matching row, or null for a currency that has no counter here.
// The row lives in static storage, so the pointer stays valid after the return.
const CharacterInventory::Counter* CharacterInventory::FindCounter(CurrencyID currencyId) const {
  using OnClient = Counter::OnClient;
  // A counter added here also needs its currency in the list in LoadCharacterData, or it would
  // start at 0 instead of the stored amount. changeNameNumber and nextTimeUseSkill have no row and
  // are written on their own.
  static constexpr std::array<Counter, 14> kCounters{{
      {CurrencyID::Gold, &CharacterInventory::gold, OnClient::Nothing, false},
      {CurrencyID::Diamond, &CharacterInventory::diamond, OnClient::Nothing, false},
      {CurrencyID::Shard, &CharacterInventory::shard, OnClient::Nothing, false},
      {CurrencyID::ArenaCoin, &CharacterInventory::arenaCoin, OnClient::Nothing, false},
      {CurrencyID::PlayerArena, &CharacterInventory::playerArena, OnClient::Nothing, false},
      {CurrencyID::SkipAd, &CharacterInventory::adSkipNumber, OnClient::Nothing, false},
      {CurrencyID::ReviveClan, &CharacterInventory::reviveClan, OnClient::Store, false},
      {CurrencyID::Announcement, &CharacterInventory::announcement, OnClient::Store, false},
      {CurrencyID::ClanCoin, &CharacterInventory::clanCoin, OnClient::Store, false},
      {CurrencyID::AutomationTile, &CharacterInventory::automationTile, OnClient::Store, true},
      {CurrencyID::SkinExchange, &CharacterInventory::skinExchange, OnClient::Nothing, false},
      {CurrencyID::RexFang, &CharacterInventory::rexFang, OnClient::Nothing, false},
      {CurrencyID::BonusV3TransferTicket, &CharacterInventory::bonusV3TransferTicket, OnClient::Nothing, false},
      {CurrencyID::NumberRollSkinCosmeticToday, &CharacterInventory::numberRollSkinCosmeticToday, OnClient::Nothing,
       false},
  }};
  for (const Counter& c : kCounters)
    if (c.currency == currencyId) return &c;
  return nullptr;
}

// Adds in 64 bits and cuts the result to the counter's range: 2147483647 plus 1 stays 2147483647,
// and 5 plus -8 gives 0.
int32_t CharacterInventory::ClampedSum(int32_t balance, int32_t delta) {
  const int64_t sum = static_cast<int64_t>(balance) + delta;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

// ---- the counters

void CharacterInventory::StoreCounter(const Counter& counter, int32_t value) {
  if (counter.clamped) value = ClampedSum(0, value);
  platform::SyncVar<int32_t>& var = this->*counter.var;
  if (!platform::NetworkServer::active()) {
    if (counter.onClient == Counter::OnClient::Store) var = value;
    return;
  }
  var = value;
  // The record is saved only when its field differs. A load sets a counter from that same field
  // and so causes no save, unless clamping altered the value: a stored AutomationTile of -3
  // becomes 0 here and is written back.
  if (const std::shared_ptr<CharacterData> record = BoundRecord())
    if (int32_t* field = record->CurrencyField(counter.currency); field && *field != value) {
      *field = value;
      SaveBoundRecord();
    }
}

void CharacterInventory::SetCurrency(CurrencyID currencyId, int32_t value) {
  if (const Counter* counter = FindCounter(currencyId)) StoreCounter(*counter, value);
}

// Changes the balance by a signed amount: 3 with -10 ends at 0 and reports nothing, so a caller
// that spends has to compare with GetCurrencyBalance first. On a client a Store row gets the sum
// locally and the others stay.
void CharacterInventory::AddCurrency(CurrencyID currencyId, int32_t value) {
  if (const Counter* counter = FindCounter(currencyId)) StoreCounter(*counter, ClampedSum(this->*counter->var, value));
}

// The empty optional means the currency has no counter, which a caller must tell apart from a
// balance of 0.
std::optional<int32_t> CharacterInventory::GetCurrencyBalance(CurrencyID currencyId) const {
  const Counter* counter = FindCounter(currencyId);
  if (!counter) return std::nullopt;
  return (this->*counter->var).Value();
}

void CharacterInventory::SetGold(int32_t value) { SetCurrency(CurrencyID::Gold, value); }
void CharacterInventory::AddGold(int32_t value) { AddCurrency(CurrencyID::Gold, value); }
void CharacterInventory::SetReviveClan(int32_t value) { SetCurrency(CurrencyID::ReviveClan, value); }
void CharacterInventory::AddReviveClan(int32_t value) { AddCurrency(CurrencyID::ReviveClan, value); }
void CharacterInventory::SetAnnouncement(int32_t value) { SetCurrency(CurrencyID::Announcement, value); }
void CharacterInventory::AddAnnouncement(int32_t value) { AddCurrency(CurrencyID::Announcement, value); }
void CharacterInventory::SetClanCoin(int32_t value) { SetCurrency(CurrencyID::ClanCoin, value); }
void CharacterInventory::AddClanCoin(int32_t value) { AddCurrency(CurrencyID::ClanCoin, value); }
void CharacterInventory::SetAutomationTile(int32_t value) { SetCurrency(CurrencyID::AutomationTile, value); }
void CharacterInventory::AddAutomationTile(int32_t value) { AddCurrency(CurrencyID::AutomationTile, value); }
void CharacterInventory::SetSkinExchange(int32_t value) { SetCurrency(CurrencyID::SkinExchange, value); }
void CharacterInventory::AddSkinExchange(int32_t value) { AddCurrency(CurrencyID::SkinExchange, value); }
void CharacterInventory::SetRexFang(int32_t value) { SetCurrency(CurrencyID::RexFang, value); }
void CharacterInventory::AddRexFang(int32_t value) { AddCurrency(CurrencyID::RexFang, value); }
void CharacterInventory::SetBonusV3TransferTicket(int32_t value) {
  SetCurrency(CurrencyID::BonusV3TransferTicket, value);
}
void CharacterInventory::AddBonusV3TransferTicket(int32_t value) {
  AddCurrency(CurrencyID::BonusV3TransferTicket, value);
}
void CharacterInventory::SetNumberRollSKinCosmeticToday(int32_t value) {
  SetCurrency(CurrencyID::NumberRollSkinCosmeticToday, value);
}
void CharacterInventory::AddNumberRollSKinCosmeticToday(int32_t value) {
  AddCurrency(CurrencyID::NumberRollSkinCosmeticToday, value);
}
void CharacterInventory::SetPlayerArena(int32_t value) { SetCurrency(CurrencyID::PlayerArena, value); }
void CharacterInventory::AddPlayerArena(int32_t value) { AddCurrency(CurrencyID::PlayerArena, value); }

// Cuts the held revives to the limit by going through SetReviveClan, so the correction is
// replicated and saved like any other set. With a bonus of 2.7 the fraction is dropped, the limit
// is 5 + 2 = 7, and 9 held revives become 7.
void CharacterInventory::ClamReviveClan() {
  if (!platform::NetworkServer::active()) return;
  float bonus = 0;
  if (const std::shared_ptr<CharacterData> record = BoundRecord())
    bonus = record->GetVipStatValue(BM::VipBonusType::LimitReviveClan);
  // A bonus that is not a number, or beyond any count, gives no more.
  const int32_t limit =
      bonus >= 0 && bonus <= 1e6f ? kBaseReviveClanLimit + static_cast<int32_t>(bonus) : kBaseReviveClanLimit;
  SetReviveClan(std::clamp(reviveClan.Value(), 0, limit));
}

// Replicates the text and copies it to the record. The comparison spares a save when the same text
// is set again, as the record then already has it.
void CharacterInventory::SetNextTimeUseSkill(const Str& value) {
  if (!platform::GuardServer("System.Void CharacterInventory::SetNextTimeUseSkill(System.String)")) return;
  nextTimeUseSkill = value;
  if (const std::shared_ptr<CharacterData> record = BoundRecord(); record && !(record->nextTimeUseSkill == value)) {
    record->nextTimeUseSkill = value;
    SaveBoundRecord();
  }
}

void CharacterInventory::HookCounter(CurrencyID currencyId, int32_t newValue) {
  CharacterInventoryRaise::HookCurrency(currencyId, newValue, isLocalPlayer());
}

void CharacterInventory::HookGold(int32_t, int32_t n) { HookCounter(CurrencyID::Gold, n); }
void CharacterInventory::HookDiamond(int32_t, int32_t n) { HookCounter(CurrencyID::Diamond, n); }
void CharacterInventory::HookShard(int32_t, int32_t n) { HookCounter(CurrencyID::Shard, n); }
void CharacterInventory::HookArenaCoin(int32_t, int32_t n) { HookCounter(CurrencyID::ArenaCoin, n); }
void CharacterInventory::HookPlayerArena(int32_t, int32_t n) { HookCounter(CurrencyID::PlayerArena, n); }
void CharacterInventory::HookSkipAd(int32_t, int32_t n) { HookCounter(CurrencyID::SkipAd, n); }
void CharacterInventory::HookReviveClan(int32_t, int32_t n) { HookCounter(CurrencyID::ReviveClan, n); }
void CharacterInventory::HookAAnnouncement(int32_t, int32_t n) { HookCounter(CurrencyID::Announcement, n); }
void CharacterInventory::HookClanCoin(int32_t, int32_t n) { HookCounter(CurrencyID::ClanCoin, n); }
void CharacterInventory::HookSkinExchange(int32_t, int32_t n) { HookCounter(CurrencyID::SkinExchange, n); }
void CharacterInventory::HookRexFang(int32_t, int32_t n) { HookCounter(CurrencyID::RexFang, n); }
void CharacterInventory::HookBonusV3TransferTicket(int32_t, int32_t n) {
  HookCounter(CurrencyID::BonusV3TransferTicket, n);
}
void CharacterInventory::HookNumberRollSKinCosmeticToday(int32_t, int32_t n) {
  HookCounter(CurrencyID::NumberRollSkinCosmeticToday, n);
}

// Holds the count to the range before the event goes out: a received -4 is written back as 0 and
// the event also says 0.
void CharacterInventory::HookAutomationTile(int32_t, int32_t newValue) {
  const int32_t held = ClampedSum(0, newValue);
  // Assigned only on a difference, so a count already in range is not written from inside its own
  // hook.
  if (held != newValue) automationTile = held;
  HookCounter(CurrencyID::AutomationTile, held);
}

// ---- other operations

void CharacterInventory::OnReciveCurrency(int32_t current, int32_t increase, int32_t currencyId) {
  if (!platform::GuardClient(
          "System.Void CharacterInventory::OnReciveCurrency(System.Int32,System.Int32,System.Int32)"))
    return;
  CharacterInventoryRaise::OnReciveCurrency(current, increase, currencyId, isLocalPlayer());
}

// Returns the entry's own id, not the item id it is matched by, so the caller can name the exact
// entry. With several matches the first in the dictionary's order wins; with none the text is
// empty.
std::string CharacterInventory::GetSummonViking() const {
  for (const auto& [key, e] : equipments)
    if (e && e->itemId == kSummon4VikingId) return e->id.str();
  return {};
}

bool CharacterInventory::HasKey() const { return HaveEquipment(EquipmentType::Key); }

// ---- the item handlers

void CharacterInventory::OnAddItemList(const EquipmentPtr& equipment) {
  // The base has to run first: it puts the item into localEquipments, which ReloadUI then hands to
  // the windows.
  CharacterItems::OnAddItemList(equipment);
  ReloadUI(equipment);
  ReloadInventorySlotUI();
  OnAddItem(equipment);
}

void CharacterInventory::OnRemoveItemList(const EquipmentPtr& equipment) {
  CharacterItems::OnRemoveItemList(equipment);
  ReloadUI(equipment);
  ReloadInventorySlotUI();
  OnRemoveItem(equipment);
}

// A changed item takes the lighter path, OnLocalSetItemList, in which the windows update that item
// instead of loading the whole bag. The storage view is notified separately, since that path
// returns early for a bag that is not the local player's.
void CharacterInventory::OnSetItemList(const EquipmentPtr& equipment) {
  CharacterItems::OnSetItemList(equipment);
  OnLocalSetItemList(equipment);
  OnLocalStorageBuildingSetItemList(equipment);
  ReloadInventorySlotUI();
  // Whoever's bag it is: the animation layer and the character window follow.
  if (!ContainerViews::Registry()) return;
  if (IInventoryWindow* inventory = ContainerViews::Find<IInventoryWindow>()) inventory->CopyDataToAnimatonLayer();
  if (ICharacterInfoWindow* info = ContainerViews::Find<ICharacterInfoWindow>()) info->ReloadAll(equipment);
}

void CharacterInventory::OnClearItemList(const EquipmentPtr& equipment) {
  CharacterItems::OnClearItemList(equipment);
  ReloadUI(nullptr);
  ReloadInventorySlotUI();
}

// Pays the refresh owed by the replay. EndReplay ends the replaying state before it calls this,
// otherwise ReloadUI would put the refresh off again.
void CharacterInventory::OnInitialSyncCompleted() {
  if (!isLocalPlayer() || !pendingInitialSyncUiRefresh) return;
  EquipmentPtr last = std::move(pendingInitialSyncEquipment);
  pendingInitialSyncEquipment = nullptr;
  pendingInitialSyncUiRefresh = false;
  ReloadUI(last);
}

// Runs through in a fixed order: a replay puts the refresh off, a clan storage bag goes to its own
// view, and only then do the local player's windows load the whole list. With 40 replayed items
// the first step runs 40 times and the windows load once.
void CharacterInventory::ReloadUI(const EquipmentPtr& equipment) {
  if (!platform::GuardClient("System.Void CharacterInventory::ReloadUI(KDR.DataModels.BaseModels.Equipment)")) return;
  if (isLocalPlayer() && IsInitialSyncReplaying()) {
    // One refresh after the replay serves every replayed item.
    pendingInitialSyncEquipment = equipment;
    // A flag of its own is needed, because the pending item may be null after a clear while a
    // refresh is still owed.
    pendingInitialSyncUiRefresh = true;
    return;
  }
  if (!ContainerViews::Registry()) return;
  // This comes before the local-player test, because a storage building's bag is not the local
  // player's and would otherwise not reach the storage view. A true answer means the change was
  // dealt with there.
  if (CharacterBehavior* character = characterBehavior.get();
      character && ContainerViews::NotifyClanStorage(*character))
    return;
  if (!isLocalPlayer()) return;
  PlayerBehavior* player = Player();
  if (IInventoryWindow* inventory = ContainerViews::Find<IInventoryWindow>())
    inventory->LoadData(localEquipments, player ? player->GetFinalInventorySlot() : 0);
  if (ICraftWindow* craft = ContainerViews::Find<ICraftWindow>()) craft->TryReload(equipment);
  IBuildingWindow* building = ContainerViews::FindOpen<IBuildingWindow>();
  if (building && building->HasBuildingInfo()) building->OnPlayerInventoryUpdated(equipment);
  if (IItemWindow* item = ContainerViews::Find<IItemWindow>()) item->ReloadIfViewing(equipment);
  if (IWalletWindow* wallet = ContainerViews::FindOpen<IWalletWindow>()) wallet->OnPlayerInventoryChange();
  if (IArtifactWindow* artifact = ContainerViews::FindOpen<IArtifactWindow>()) artifact->Reload();
  if (ICyclicQuestWindow* quest = ContainerViews::FindOpen<ICyclicQuestWindow>()) quest->OnPlayerInventoryChange();
  if (IHudPlayerEvents* hud = ContainerViews::Hud()) hud->LoadPotionShortcut(localEquipments);
  if (building) building->ReloadPlayer();
  if (ISeasonEventWindow* events = ContainerViews::FindOpen<ISeasonEventWindow>()) events->OnPlayerInventoryChange();
  if (ICharacterInfoWindow* info = ContainerViews::Find<ICharacterInfoWindow>()) info->ReloadEquipment();
}

void CharacterInventory::ReloadInventorySlotUI() {
  if (!platform::GuardClient("System.Void CharacterInventory::ReloadInventorySlotUI()")) return;
  if (!isLocalPlayer() || !ContainerViews::Registry()) return;
  // The player object gathers the requests of a frame into one reload.
  if (PlayerBehavior* player = Player()) player->RequestInventorySlotReload(false);
}

void CharacterInventory::OnAddItem(const EquipmentPtr& equipment) {
  if (!platform::GuardClient("System.Void CharacterInventory::OnAddItem(KDR.DataModels.BaseModels.Equipment)")) return;
  if (!isLocalPlayer() || !equipment) return;
  IInventoryWindow* inventory = ContainerViews::Find<IInventoryWindow>();
  if (!inventory) return;
  // An item whose state is neither New nor Inventory is tweened in; of the rest, a crafted one
  // just has the data copied to the animation layer and any other plays the loot animation.
  if (equipment->state != EquipmentState::New && equipment->state != EquipmentState::Inventory)
    inventory->UITweenAddEquipment(equipment);
  else if (equipment->IsCrafted())
    inventory->CopyDataToAnimatonLayer();
  else
    inventory->RunAnimationLoot(equipment);
}

void CharacterInventory::OnRemoveItem(const EquipmentPtr& equipment) {
  if (!platform::GuardClient("System.Void CharacterInventory::OnRemoveItem(KDR.DataModels.BaseModels.Equipment)"))
    return;
  // The item window drops it first when there is one; the event goes out also without.
  CharacterInventoryRaise::OnRemoveItem(equipment, isLocalPlayer(), [](const EquipmentPtr& e) {
    if (IItemWindow* item = ContainerViews::Find<IItemWindow>()) item->OnRemoveEquipment(e);
  });
}

// The counterpart of ReloadUI for one changed item: the windows get the item itself, while the
// potion shortcuts still load from the whole list.
void CharacterInventory::OnLocalSetItemList(const EquipmentPtr& equipment) {
  if (!isLocalPlayer()) return;
  // Uses the same pending fields as ReloadUI, so additions and sets in one replay still end in a
  // single full refresh with the last item.
  if (IsInitialSyncReplaying()) {
    pendingInitialSyncEquipment = equipment;
    pendingInitialSyncUiRefresh = true;
    return;
  }
  if (!ContainerViews::Registry()) return;
  if (IInventoryWindow* inventory = ContainerViews::Find<IInventoryWindow>()) inventory->UpdateItem(equipment);
  if (ICraftWindow* craft = ContainerViews::Find<ICraftWindow>()) craft->UpdateItem(equipment);
  IBuildingWindow* building = ContainerViews::FindOpen<IBuildingWindow>();
  if (building && building->HasBuildingInfo()) building->OnPlayerInventoryUpdated(equipment);
  if (IItemWindow* item = ContainerViews::Find<IItemWindow>()) item->ReloadIfViewing(equipment);
  if (IWalletWindow* wallet = ContainerViews::FindOpen<IWalletWindow>()) wallet->OnplayerEquipmentChange(equipment);
  if (IArtifactWindow* artifact = ContainerViews::FindOpen<IArtifactWindow>()) artifact->Reload();
  if (ICyclicQuestWindow* quest = ContainerViews::FindOpen<ICyclicQuestWindow>())
    quest->OnPlayerEquipmentChange(equipment);
  if (IHudPlayerEvents* hud = ContainerViews::Hud()) hud->LoadPotionShortcut(localEquipments);
  if (building) building->ReloadPlayer();
  if (ISeasonEventWindow* events = ContainerViews::FindOpen<ISeasonEventWindow>())
    events->OnPlayerEquipmentChange(equipment);
}

void CharacterInventory::OnLocalStorageBuildingSetItemList(const EquipmentPtr&) {
  if (!ContainerViews::Registry()) return;
  if (CharacterBehavior* character = characterBehavior.get()) ContainerViews::NotifyClanStorage(*character);
}

// ---- server

void CharacterInventory::LoadCharacterData(const std::shared_ptr<CharacterData>& record) {
  // The base binds the record and merges the items first. StoreCounter compares with the bound
  // record, so loading counters earlier would compare them with the record of a previous load or
  // none.
  CharacterItems::LoadCharacterData(record);
  if (!record || !platform::NetworkServer::active()) return;
  for (CurrencyID currency :
       {CurrencyID::Gold, CurrencyID::Diamond, CurrencyID::Shard, CurrencyID::ArenaCoin, CurrencyID::PlayerArena,
        CurrencyID::SkipAd, CurrencyID::ReviveClan, CurrencyID::Announcement, CurrencyID::ClanCoin,
        CurrencyID::AutomationTile, CurrencyID::SkinExchange, CurrencyID::RexFang, CurrencyID::BonusV3TransferTicket,
        CurrencyID::NumberRollSkinCosmeticToday})
    if (const int32_t* field = record->CurrencyField(currency)) SetCurrency(currency, *field);
  // These two have no table row, so they are assigned directly; the values come from the record
  // and need no save.
  changeNameNumber = record->changeNameNumber;
  nextTimeUseSkill = record->nextTimeUseSkill;
}
