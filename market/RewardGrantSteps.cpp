/*
 * Grants rewards to a player on the server and reports them to the owner's history. Item packs and
 * chest contents go through ServerOpenBox as one box, while ready lists of equipment or currency
 * go straight onto the stored record through GrantToRecord. A chest takes two steps:
 * ServerLogicStartOpenChest checks the key and asks the chest to open, and LogicOpenChest checks
 * again, grants the box and removes the key item. Key sales work on the player's bag. What was
 * gained goes out through SendHistoryRewards once it is stored.
 */
#include "market/RewardGrantSteps.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/ports/ICharacterItems.h"
#include "core/log/BattleManagerLog.h"
#include "data/model/BaseItem.h"
#include "data/model/CurrencyData.h"
#include "data/model/ItemPack.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/DataHubQueries.h"
#include "data/records/Equipment.h"
#include "data/records/ItemPrices.h"
#include "data/records/NoticeRecords.h"
#include "data/rules/CharacterHub.h"
#include "items/actions/LootReplies.h"
#include "market/MarketServerSteps.h"
#include "market/RewardCommands.h"
#include "platform/engine/Service.h"
#include "platform/replication/SideGuards.h"
#include "world/manager/ChestKeyManager.h"
#include "world/view/MapItemBehavior.h"

namespace RewardCommands {
namespace {

namespace BM = KDR::DataModels::BaseModels;

void GrantLog(BM::GameLogType type, const std::string& text) {
  BattleManagerLog::Log(type, "[RewardGrantSteps] " + text);
}

// A key item of the bag made for the chest whose card names `keyCard`.
bool IsBaggedKey(const std::shared_ptr<BM::Equipment>& item, int32_t keyCard) {
  // Tested at the start and again at the end of opening a chest, because the key can leave the bag
  // in between, for instance by a sale.
  return item && item->equipmentType == BM::EquipmentType::Key && item->state == BM::EquipmentState::Inventory &&
         item->itemId == keyCard;
}

// The stored character of the player's own account, after the server side guard.
std::shared_ptr<BM::CharacterData> OwnRecord(PlayerBehavior& player, BM::IDataHub*& hub) {
  hub = platform::Service<BM::IDataHub>::Get();
  const std::string& account = player.authenticatedAccount();
  return hub && !account.empty() ? hub->GetCharacterData(account) : nullptr;
}

// The record took the grant: stored, the player object reloaded from it, the history on its way.
void Granted(PlayerBehavior& player, BM::IDataHub& hub, const std::shared_ptr<BM::CharacterData>& record,
             const Given& given, BoxSource source, int32_t sourceId) {
  // The order matters: the save comes before the reload, and the history comes last because it
  // waits for the stored data.
  hub.SaveCharacterData(*record);
  player.LogicLoadCharacterData(record, false);
  SendHistoryRewards(player, given, source, sourceId);
}

// The server side guard's text of a Receive step over a list of that record.
std::string ReceiveSignature(std::string_view what, std::string_view record) {
  return std::string("System.Void PlayerBehavior::Receive") + std::string(what) +
         "(System.Collections.Generic.List`1<KDR.DataModels.BaseModels." + std::string(record) +
         ">,KDR.DataModels.BaseModels.BoxSourceType,System.Int32)";
}

// After the server side guard, the record takes the entries that are not null through `receive`, which answers whether it
// granted them.
template <class List, class Receive>
bool GrantToRecord(std::string_view signature, PlayerBehavior& player, const List& entries, List Given::*part,
                   BoxSource source, int32_t sourceId, Receive receive) {
  if (!platform::GuardServer(signature)) return false;
  BM::IDataHub* hub = nullptr;
  const auto record = OwnRecord(player, hub);
  Given given;
  // The pointer to member picks which list of Given is filled. The filtered entries are both what
  // receive grants and what the history reports, so null entries reach neither.
  List& kept = given.*part;
  for (const auto& entry : entries)
    if (entry) kept.push_back(entry);
  // With no record, no entry left or a refusal from receive, nothing is saved, reloaded or
  // reported. The record is tested first, as receive needs it.
  if (!record || kept.empty() || !receive(*record, kept)) return false;
  Granted(player, *hub, record, given, source, sourceId);
  return true;
}

}  // namespace

// Builds one note for each positive amount and each item, so 2 positive amounts and 1 item give 3
// RpcHistoryReward calls. The notes are built right away but sent after storing; if storing
// failed, none is sent.
void SendHistoryRewards(PlayerBehavior& player, const Given& given, BoxSource boxSourceType, int32_t boxSourceId) {
  std::vector<BM::NotifyData> notes;
  const auto add = [&](BM::NotifyData note) {
    note.BoxSourceId = boxSourceId;
    notes.push_back(note);
  };
  for (const auto& amount : given.currencies)
    if (amount && amount->value > 0)
      add(LootReplies::CurrencyHistory(*amount, boxSourceType, BM::NotifyType::AddCurrency,
                                       BM::HistoryLogActionType::Add));
  for (const auto& item : given.equipments)
    if (item)
      add(LootReplies::ItemHistory(*item, boxSourceType, BM::NotifyType::AddItem, BM::HistoryLogActionType::Add));
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (notes.empty() || !hub) return;
  // The notes are moved into the callback, and it sends through the player it is handed, because
  // the caller's data and player may be gone when it runs.
  MarketServerSteps::ReplyOnceStored(player, *hub, [notes = std::move(notes)](PlayerBehavior& live, bool stored) {
    if (!stored) return;
    const std::string_view reply = PlayerCallRegistry::RequirePlayerSignature("RpcHistoryReward");
    for (const BM::NotifyData& note : notes)
      live.SendToOwner(reply, note, std::shared_ptr<BM::CharacterHistoryContext>{});
  });
}

std::optional<Given> ReceiveItemPacks(PlayerBehavior& player, const ItemPackList& itemPacks, BoxSource boxSourceType,
                                      int32_t boxSourceId, bool allStat, bool ignoreTrophyCurrencies) {
  if (!platform::GuardServer(
          "System.ValueTuple`2<System.Collections.Generic.List`1<KDR.DataModels.BaseModels.Equipment>,"
          "System.Collections.Generic.List`1<KDR.DataModels.BaseModels.CurrencyData>> "
          "PlayerBehavior::ReceiveItemPacks(System.Collections.Generic.List`1<KDR.DataModels.BaseModels.ItemPack>,"
          "KDR.DataModels.BaseModels.BoxSourceType,System.Int32,System.Boolean,System.Boolean)"))
    return std::nullopt;
  // Every pack as a sure draw of one box, so the packs are granted together or not at all.
  BM::Box box;
  box.randomType = BM::RandomType::CheckBox;
  for (const auto& pack : itemPacks) {
    // Null packs and counts of 0 or less are left out: packs with the numbers 3 and 0 give a box
    // with one pack.
    if (!pack || pack->number <= 0) continue;
    // Works on a copy, as the chance is overwritten and the caller's packs must stay as they are.
    auto sure = std::make_shared<BM::RandomPack>(*pack);
    sure->chance = 100;
    box.randomPacks.push_back(sure);
  }
  if (box.randomPacks.empty()) return std::nullopt;
  return ServerOpenBox(player, box, boxSourceType, boxSourceId, allStat, ignoreTrophyCurrencies);
}

bool ReceiveEquipments(PlayerBehavior& player, const EquipmentList& equipments, BoxSource boxSourceType,
                       int32_t boxSourceId) {
  return GrantToRecord(ReceiveSignature("Equipments", "Equipment"), player, equipments, &Given::equipments,
                       boxSourceType, boxSourceId, [](BM::CharacterData& record, const EquipmentList& items) {
                         record.ReceiveEquipments(items, false);
                         return true;
                       });
}

bool ReceiveCurrencies(PlayerBehavior& player, const CurrencyList& currencyDatas, BoxSource boxSourceType,
                       int32_t boxSourceId) {
  return GrantToRecord(ReceiveSignature("Currencies", "CurrencyData"), player, currencyDatas, &Given::currencies,
                       boxSourceType, boxSourceId,
                       [boxSourceType](BM::CharacterData& record, const CurrencyList& amounts) {
                         // The entries are not null here, as GrantToRecord filtered them. One
                         // QMCoin entry decides for the whole list: gold and QMCoin from a source
                         // that is not allowed answer false, so neither is saved or reported,
                         // while gold alone answers true from any source.
                         const bool premium = std::any_of(amounts.begin(), amounts.end(), [](const auto& amount) {
                           return amount->GetCurrencyType() == BM::CurrencyID::QMCoin;
                         });
                         // The record refuses (and audits) the whole list then; nothing is told as gained.
                         record.ReceiveCurrencies(amounts, boxSourceType);
                         return !premium || BM::IsQMRewardSourceAllowed(boxSourceType);
                       });
}

std::optional<Given> LogicOpenChest(PlayerBehavior& owner, const BM::Box& box) {
  if (!platform::GuardServer(
          "System.Void PlayerBehavior::LogicOpenChest(PlayerBehavior,KDR.DataModels.BaseModels.Box)"))
    return std::nullopt;
  // The box's own id serves as the source id in the history, since no reward item stands behind a
  // chest.
  return ServerOpenBox(owner, box, BM::BoxSourceType::HitMap, box.id, false, false);
}

void LogicOpenChest(PlayerBehavior& player, ChestBehavior& chestBehavior, KeyBehavior& keyBehavior) {
  if (!platform::GuardServer("System.Void PlayerBehavior::LogicOpenChest(ChestBehavior,KeyBehavior)")) return;
  // Copied before the key changes state, as it is needed at the end to remove the key item.
  const std::string keyId = keyBehavior.Id();
  const std::string owner = player.GetUserName();
  // The key is used up with its chest, whatever the chest gave.
  keyBehavior.SetMapItemState(BM::MapItemState::Opened);
  const auto card = BM::FindCard(chestBehavior.itemId);
  // A chest without a card or box, a player without a name, a map key owned by someone else, or a
  // key item that is gone or made for another chest all end here with nothing granted.
  if (!card || !card->box || owner.empty() || keyBehavior.ownerId.Value() != owner ||
      !IsBaggedKey(player.GetEquipment(keyId), card->keyId)) {
    GrantLog(BM::GameLogType::Warning, "LogicOpenChest: chest " + std::to_string(chestBehavior.itemId) +
                                           " gives nothing to " + owner +
                                           ", who holds no key for it or it holds no box");
    return;
  }
  // A box that does not open leaves the key item in the bag, where it can still be sold.
  if (!LogicOpenChest(player, *card->box)) return;
  player.RemoveInventoryItem(keyId);
}

bool ServerLogicStartOpenChest(PlayerBehavior& player, ChestBehavior& chestBehavior, std::string_view keyEquipmentId) {
  if (!platform::GuardServer("System.Void PlayerBehavior::ServerLogicStartOpenChest(ChestBehavior,System.String)"))
    return false;
  const std::string owner = player.GetUserName();
  const auto card = BM::FindCard(chestBehavior.itemId);
  if (owner.empty() || !card || !IsBaggedKey(player.GetEquipment(keyEquipmentId), card->keyId)) return false;
  // The bag item and the map key are joined by their id. The key that the manager holds for the
  // chest's land must be this very item, so a key item left over from an earlier map key opens
  // nothing.
  const KeyBehavior* key = ChestKeyManager::Instance().GetKey(chestBehavior.LandId());
  if (!key || key->Id() != keyEquipmentId) return false;
  // The chest checks the key's owner, reach and state itself.
  return chestBehavior.RequestOpen(owner);
}

namespace {

// Sells one key of the bag: its price onto the player, its map key away; false when it may not be
// sold (locked, traded, a card that cannot be sold) or was not removed.
bool SellOneKey(PlayerBehavior& player, ICharacterItems& bag, const std::shared_ptr<BM::Equipment>& item,
                Given& gained) {
  if (!item || item->equipmentType != BM::EquipmentType::Key || item->state != BM::EquipmentState::Inventory ||
      item->isLock)
    return false;
  const auto card = item->GetCard();
  if (!card || !card->canSell) return false;
  // Price and id are taken while the item is still in the bag, as both are needed after its
  // removal.
  const BM::CurrencyData price = BM::ItemPrices::GetSellCost(*item);
  const std::string id = item->id.str();
  // Removal comes before payment, so a key that could not be removed is not paid for.
  if (!bag.RemoveEquipment(id)) return false;
  // A sold key opens no chest.
  auto& keys = ChestKeyManager::Instance();
  // Both lands are searched and the id compared, so a map key that belongs to another item stays
  // where it is.
  for (const BM::LandType land : {BM::LandType::CenterLand, BM::LandType::UndeadLand})
    if (KeyBehavior* key = keys.GetKey(ChestKeyManager::LandTypeToLandName(land)); key && key->Id() == id)
      key->DestroyItem();
  // A key without a price still counts as sold, but adds nothing to the history.
  if (price.value > 0) {
    player.AddCost(price);
    gained.currencies.push_back(std::make_shared<BM::CurrencyData>(price));
  }
  return true;
}

}  // namespace

// Sells the keys that SellOneKey accepts and reports their prices together: with three keys, one
// of them locked and the others sellable, the answer is 2.
int32_t SellKey(PlayerBehavior& player) {
  if (!platform::GuardServer("System.Void PlayerBehavior::SellKey()")) return 0;
  ICharacterItems* bag = player.GetItemContainer(ItemContainerKind::Inventory);
  if (!bag) return 0;
  Given gained;
  int32_t sold = 0;
  for (const auto& item : bag->GetEquipments())
    if (SellOneKey(player, *bag, item, gained)) ++sold;
  // A sale comes from no box, hence None and -1. With nothing gained, SendHistoryRewards returns
  // without sending.
  SendHistoryRewards(player, gained, BM::BoxSourceType::None, -1);
  return sold;
}

bool SellKey(PlayerBehavior& player, std::string_view keyEquipmentId) {
  if (!platform::GuardServer("System.Void PlayerBehavior::SellKey()")) return false;
  ICharacterItems* bag = player.GetItemContainer(ItemContainerKind::Inventory);
  if (!bag || keyEquipmentId.empty()) return false;
  Given gained;
  if (!SellOneKey(player, *bag, bag->FindEquipment(keyEquipmentId), gained)) return false;
  SendHistoryRewards(player, gained, BM::BoxSourceType::None, -1);
  return true;
}

void ChestOpening::OpenChest(IPlayerBehavior& owner, ChestBehavior& chest, KeyBehavior& key) {
  // An owner that is not a PlayerBehavior is ignored, and then neither the key nor the chest is
  // touched.
  if (auto* player = dynamic_cast<PlayerBehavior*>(&owner)) LogicOpenChest(*player, chest, key);
}

bool ChestOpening::StartOpenChest(PlayerBehavior& player, ChestBehavior& chest, std::string_view keyEquipmentId) {
  return ServerLogicStartOpenChest(player, chest, keyEquipmentId);
}

bool ChestOpening::SellKey(PlayerBehavior& player, const std::string& equipmentId) {
  // The namespace has to be spelled out: inside the class, plain SellKey names this member and
  // hides the free functions.
  return RewardCommands::SellKey(player, std::string_view(equipmentId));
}

}  // namespace RewardCommands
