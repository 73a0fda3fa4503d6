/*
 * Turns the server's loot messages into notices for the local player. ServeLootReplies registers
 * three bodies by name; they differ in the action and the fight context they pass, and all of them
 * end in HandleLoot. HandleLoot shows each toast at once but gathers the history entries in a
 * vector, so that one message makes one store call. The toast and history builders all start from
 * LootNotice and then fill in rarity, currency and number.
 */
#include "items/actions/LootReplies.h"

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"

namespace LootReplies {

using BM::BoxSourceType;
using BM::HistoryLogActionType;
using BM::NotifyType;

namespace {

// Sets the fields that toasts and history entries have in common. Rarity, currency and number are
// left to the builder that calls it.
BM::NotifyData LootNotice(BoxSourceType source, NotifyType type, HistoryLogActionType action) {
  BM::NotifyData n;
  n.Sender = BM::Sender::None;
  n.Source = source;
  n.NotifyType = type;
  n.NotifyStateType = static_cast<BM::StatType>(0);
  n.ActionType = action;
  return n;
}

}  // namespace

BM::NotifyData CurrencyToast(const BM::CurrencyData& currency, HistoryLogActionType action) {
  BM::NotifyData n = LootNotice(BoxSourceType::PK, NotifyType::AddCurrency, action);
  n.RareType = BM::RareType::Epic;
  n.CurrencyID = static_cast<BM::CurrencyID>(currency.currencyId);
  // IntParam holds the amount for a currency but the item id for an item, so a reader has to look
  // at NotifyType first.
  n.IntParam = currency.value;
  return n;
}

BM::NotifyData ItemToast(const BM::Equipment& item, HistoryLogActionType action) {
  BM::NotifyData n = LootNotice(BoxSourceType::PK, NotifyType::AddItem, action);
  n.RareType = item.rareType;
  n.IntParam = item.itemId;
  return n;
}

BM::NotifyData CurrencyHistory(const BM::CurrencyData& currency, BoxSourceType source, NotifyType notifyType,
                               HistoryLogActionType action) {
  BM::NotifyData n = LootNotice(source, notifyType, action);
  const auto id = static_cast<BM::CurrencyID>(currency.currencyId);
  // Unlike the toast, the entry takes its rarity from the currency id.
  n.RareType = id == BM::CurrencyID::Diamond ? BM::RareType::Rare
               : id == BM::CurrencyID::Shard ? BM::RareType::Epic
                                             : BM::RareType::Common;
  n.CurrencyID = id;
  n.IntParam = currency.value;
  return n;
}

BM::NotifyData ItemHistory(const BM::Equipment& item, BoxSourceType source, NotifyType notifyType,
                           HistoryLogActionType action) {
  BM::NotifyData n = LootNotice(source, notifyType, action);
  n.RareType = item.rareType;
  n.IntParam = item.itemId;
  // Comes after the general fields because it overrides two of them: the item's own rarity and the
  // notify type the caller passed.
  if (item.equipmentType == BM::EquipmentType::SkinTitle) {
    n.RareType = BM::RareType::Legendary;
    n.NotifyType = NotifyType::AddTitle;
  }
  return n;
}

void HandleLoot(const CurrencyList& currencyDatas, const EquipmentList& equipment, const ContextPtr& characterContext,
                HistoryLogActionType action) {
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (!notices) return;
  ISession* session = platform::Service<ISession>::Get();
  // The view manager is only tested for presence. The session pointer may be null, so it is used
  // below only where this flag holds.
  const bool recorded = session && platform::Service<IUIManager>::Get();
  std::vector<BM::NotifyData> history;
  for (const BM::CurrencyData& currency : currencyDatas) {
    // Skipped before both uses, so such a currency leaves neither a toast nor a history entry.
    if (currency.value == 0) continue;
    notices->OnToastView(CurrencyToast(currency, action));
    if (recorded) history.push_back(CurrencyHistory(currency, BoxSourceType::PK, NotifyType::AddCurrency, action));
  }
  for (const auto& item : equipment) {
    // The list may hold null entries, and both builders take the item by reference.
    if (!item) continue;
    notices->OnToastView(ItemToast(*item, action));
    if (recorded) history.push_back(ItemHistory(*item, BoxSourceType::PK, NotifyType::AddItem, action));
  }
  // One store for the whole message, the other player of a fight kept with each entry.
  if (recorded && !history.empty()) session->AddHistoryRewards(history, characterContext);
}

// A plain gain has no fight behind it, so its entries are stored with a null context.
void RpcLoot(PlayerBehavior&, platform::RemoteClient*, CurrencyList currencyDatas, EquipmentList equipment) {
  HandleLoot(currencyDatas, equipment, nullptr, HistoryLogActionType::Add);
}

void RpcLooted(PlayerBehavior&, platform::RemoteClient*, CurrencyList currencyDatas, EquipmentList equipment) {
  HandleLoot(currencyDatas, equipment, nullptr, HistoryLogActionType::Lost);
}

void RpcCombatLoot(PlayerBehavior&, platform::RemoteClient*, CurrencyList currencyDatas, EquipmentList equipment,
                   ContextPtr characterContext, HistoryLogActionType actionType) {
  // The action arrives with the message, so any value other than gained or lost drops the whole
  // message before a toast is shown.
  if (actionType != HistoryLogActionType::Add && actionType != HistoryLogActionType::Lost) return;
  HandleLoot(currencyDatas, equipment, characterContext, actionType);
}

// The strings are the keys under which the bodies are registered; renaming a function here does
// not change its key.
void ServeLootReplies() {
  PlayerCallRegistry::Serve("RpcLoot", &RpcLoot);
  PlayerCallRegistry::Serve("RpcLooted", &RpcLooted);
  PlayerCallRegistry::Serve("RpcCombatLoot", &RpcCombatLoot);
}

}  // namespace LootReplies
