#pragma once
// What the client does with the loot messages of the server: each currency (but those of value 0)
// and then each item becomes a toast on the left toast view and an entry of the reward history,
// marked gained or lost; the history of one message is stored once. The toast of a currency is
// always of rarity 2; its history entry takes the currency's own (Diamond 1, Shard 2, else 0); an
// item of type SkinTitle is recorded as a title of rarity 3.
//
// Nothing happens without a notice manager; without a session or view manager only the toasts.
#include <memory>
#include <vector>

#include "data/model/CurrencyData.h"
#include "data/records/Equipment.h"
#include "data/records/LootRecords.h"
#include "data/records/NoticeRecords.h"
#include "platform/records/Nullable.h"

class PlayerBehavior;
namespace platform {
class RemoteClient;
}

namespace LootReplies {

namespace BM = KDR::DataModels::BaseModels;
using CurrencyList = std::vector<BM::CurrencyData>;
using EquipmentList = platform::List<std::shared_ptr<BM::Equipment>>;
using ContextPtr = std::shared_ptr<BM::CharacterHistoryContext>;

BM::NotifyData CurrencyToast(const BM::CurrencyData& currency, BM::HistoryLogActionType action);
BM::NotifyData ItemToast(const BM::Equipment& item, BM::HistoryLogActionType action);
// The reward history's records (HistoryRewardView.CreateNotifyData).
BM::NotifyData CurrencyHistory(const BM::CurrencyData& currency, BM::BoxSourceType source, BM::NotifyType notifyType,
                               BM::HistoryLogActionType action);
BM::NotifyData ItemHistory(const BM::Equipment& item, BM::BoxSourceType source, BM::NotifyType notifyType,
                           BM::HistoryLogActionType action);

void HandleLoot(const CurrencyList& currencyDatas, const EquipmentList& equipment, const ContextPtr& characterContext,
                BM::HistoryLogActionType action);

// The replies' bodies on the client.
void RpcLoot(PlayerBehavior& player, platform::RemoteClient* target, CurrencyList currencyDatas,
             EquipmentList equipment);
void RpcLooted(PlayerBehavior& player, platform::RemoteClient* target, CurrencyList currencyDatas,
               EquipmentList equipment);
void RpcCombatLoot(PlayerBehavior& player, platform::RemoteClient* target, CurrencyList currencyDatas,
                   EquipmentList equipment, ContextPtr characterContext, BM::HistoryLogActionType actionType);

void ServeLootReplies();

}  // namespace LootReplies
