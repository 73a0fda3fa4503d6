/*
 * Carries shop purchases from the client's request to the server's step and back to the client's
 * reply handler. A server step finds the sender's account and record, checks the item, its price
 * and the bag, and takes the price before it gives the goods. Where a wallet PIN is needed, the
 * step stops there and is run again from the top with pinRight set, so its checks meet the state
 * of that later moment. Successful purchases are answered through ReplyOnceStored, while refusals
 * are answered at once. ServeShopCalls ties the commands and the reply handlers to their method
 * names.
 */
#include "market/ShopCommands.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/ports/ICharacterInventory.h"
#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Item.h"
#include "data/static/DataHolder.h"
#include "events/MailEvents.h"
#include "events/ports/ISession.h"
#include "market/MarketServerSteps.h"
#include "market/ShopCore.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"
#include "session/ports/IAnalyticsManager.h"

namespace ShopCommands {
namespace {

using BM::BoxSourceType;
using BM::CurrencyID;
using BM::GameLogType;
using KDR::Shop::Core::PurchaseOutcome;
using KDR::Shop::Core::ShopCore;

// These strings name the requests in SendRequest and spell out the parameter types in the order
// the Request functions take them. A changed parameter list there needs the same change here.
constexpr std::string_view kRequestBuyBoxQMC =
    "System.Void PlayerBehavior::RequestBuyBoxQMC(System.Int32,System.Int32,System.String)";
constexpr std::string_view kRequestBuyBoxArtifact =
    "System.Void PlayerBehavior::RequestBuyBoxArtifact(System.Int32,System.Int32)";
constexpr std::string_view kRequestBuyBoxArena =
    "System.Void PlayerBehavior::RequestBuyBoxArena(System.Int32,System.Int32)";
constexpr std::string_view kRequestBuyBoxSuggestion =
    "System.Void PlayerBehavior::RequestBuyBoxSuggestion(System.Int32,System.String,System.String)";

// Turns a short method name into the signature that SendRequest and SendToOwner expect, so the
// senders below don't spell out parameter types.
std::string_view ShopSignature(std::string_view method) { return PlayerCallRegistry::RequirePlayerSignature(method); }

void ShopLog(GameLogType type, const std::string& text) { BattleManagerLog::Log(type, "[ShopCommands] " + text); }

// Amounts of 0 or less are dropped. Replies use 0 for a refused purchase and for a price in
// another currency, so neither is counted as spending.
void ReportShopSpending(int32_t amount, std::string_view destination) {
  if (amount <= 0) return;
  if (IAnalyticsManager* analytics = platform::Service<IAnalyticsManager>::Get())
    analytics->ReportPremiumSpending(amount, destination);
}

// ---- server context

// The checked sender of a purchase: its account, the hub and its character record.
struct Buyer {
  BM::IDataHub* hub = nullptr;
  std::string name;
  std::shared_ptr<BM::CharacterData> record;
  // A missing hub, account or record makes the buyer false. The steps test this before they touch
  // any of the three.
  explicit operator bool() const { return hub && !name.empty() && record; }
};

// Without an account or a hub the result is an empty Buyer. Without a character record the name
// and hub stay filled in, but the Buyer still tests false, so callers must use the bool test and
// not the name alone.
Buyer BuyerOf(PlayerBehavior& player, int32_t apiToken, std::string_view command) {
  Buyer buyer;
  buyer.name = player.ServerAccountFor(apiToken, command);
  buyer.hub = platform::Service<BM::IDataHub>::Get();
  if (buyer.name.empty() || !buyer.hub) return {};
  buyer.record = buyer.hub->GetCharacterData(buyer.name);
  if (!buyer.record) ShopLog(GameLogType::Warning, std::string(command) + ": no character for " + buyer.name);
  return buyer;
}

// Only the first entry of the cost list counts as the price; further entries are not charged. Null
// when the list is empty.
std::shared_ptr<BM::CurrencyData> FirstCost(const BM::Item& item) {
  return item.cost.empty() ? nullptr : item.cost.front();
}

// Neither callback receives the Buyer. The one for a right PIN calls the step again, which looks
// the buyer up anew, so no record pointer is held while the PIN is checked. An empty refused
// callback is passed where a wrong PIN needs no answer of the step's own.
void AfterShopPin(PlayerBehavior& player, Buyer& buyer, const Str& passCode, std::string_view command,
                  std::function<void(PlayerBehavior&)> then, std::function<void(PlayerBehavior&)> refused) {
  MarketServerSteps::AfterWalletPin(player, *buyer.hub, buyer.name, passCode, command, std::move(then),
                                    std::move(refused));
}

using MarketServerSteps::ReplyOnceStored;

// Takes the price and opens the box for the buyer, both or neither.
bool PayAndGiveBox(PlayerBehavior& player, Buyer& buyer, int32_t boxId, const BM::CurrencyData& price,
                   BoxSourceType source, std::string& reason) {
  // The box is looked up before any payment, so an unknown box id costs the buyer nothing.
  const auto box = BM::DataHolder::Instance().GetData<BM::Box>(boxId);
  if (!box) {
    reason = "NoBox";
    return false;
  }
  // A negative price is stopped before PayCosts sees it, while a price of 0 goes on. A refusal
  // here ends the purchase without a refund, unlike the one after GiveBox.
  if (price.value < 0 || !player.PayCosts({price})) {
    reason = "NotEnoughMoney";
    return false;
  }
  if (!buyer.hub->GiveBox(buyer.name, *box, source, false)) {
    // The box was refused: the price goes back.
    player.AddCost(price);
    reason = "BoxRefused";
    return false;
  }
  return true;
}

// Only QM coins count as paid here: a price of 50 QM coins gives 50, and a price of 50 shards
// gives 0.
int32_t QMPaid(const BM::CurrencyData& price) {
  return price.GetCurrencyType() == CurrencyID::QMCoin ? std::max(0, price.value) : 0;
}

// Shops without a source of their own share AutomationShop, so a new shop id falls there until it
// gets a case.
BoxSourceType SourceOf(BM::ShopId shopId) {
  switch (shopId) {
    case BM::ShopId::Healer: return BoxSourceType::Healer;
    case BM::ShopId::Mirra: return BoxSourceType::Mira;
    case BM::ShopId::Clan: return BoxSourceType::ClanShop;
    default: return BoxSourceType::AutomationShop;
  }
}

// A VIP stat package: the bonus of its first stat, bought once, after its prerequisite.
bool PayAndGiveVipStat(PlayerBehavior& player, Buyer& buyer, const BM::Item& item, const BM::CurrencyData& price,
                       std::shared_ptr<BM::PlayerVipStat>& granted, std::string& reason) {
  // Only the first stat of the package is granted. A package whose first stat is null or None is
  // refused before payment.
  const auto stat = item.vipStats.empty() ? nullptr : item.vipStats.front();
  if (!stat || stat->vipBonusType == BM::VipBonusType::None) {
    reason = "NoVipStat";
    return false;
  }
  BM::CharacterData& record = *buyer.record;
  // A value above 0 means that the bonus is already held, whatever its source, so the same bonus
  // isn't paid for twice.
  if (record.GetVipStatValue(stat->vipBonusType) > 0) {
    reason = "AlreadyHeld";
    return false;
  }
  // Only the first requirement is checked, and an empty list or None means there is none. The
  // required bonus must have a value above 0 in the record.
  if (!item.vipStatRequire.empty() && item.vipStatRequire.front() != BM::VipBonusType::None &&
      !(record.GetVipStatValue(item.vipStatRequire.front()) > 0)) {
    reason = "MissingPrerequisite";
    return false;
  }
  if (price.value < 0 || !player.PayCosts({price})) {
    reason = "NotEnoughMoney";
    return false;
  }
  // The stat is built anew, so the record does not share the shop item's object. The same pointer
  // goes into the record and out through granted, which is what the reply later sends.
  granted = std::make_shared<BM::PlayerVipStat>(stat->vipBonusType, -1, stat->value);
  // A null list is replaced by an empty one first, since there is nothing to append to otherwise.
  if (record.playerVipStats.IsNull()) record.playerVipStats = decltype(record.playerVipStats)();
  record.playerVipStats.push_back(granted);
  // The stat is already in the list when it is processed, and the save comes last so that it
  // includes what the processing changes in the record.
  buyer.hub->ProcessPlayerVipStat(record, *granted);
  buyer.hub->SaveCharacterData(record);
  return true;
}

// The price may be null when the refused offer has none; the outcome then keeps its default
// amounts and currency. Without a shop core nothing is audited, and the caller still answers the
// player.
void AuditRefusal(PlayerBehavior& player, std::string_view shopName, int32_t itemId, const BM::CurrencyData* price,
                  std::string_view reason) {
  ShopCore* core = Core();
  if (!core) return;
  PurchaseOutcome outcome;
  outcome.shopName = std::string(shopName);
  outcome.itemId = itemId;
  if (price) {
    outcome.basePrice = outcome.finalPrice = price->value;
    outcome.currency = KDR::EnumName(price->GetCurrencyType());
  }
  outcome.success = false;
  outcome.reason = std::string(reason);
  core->AuditPurchase(KDR::Shop::Core::ShopCustomer::Of(player), outcome);
}

// For the steps that pay outside ShopCore::TryBuy. BuyBoxStep does not call it after a successful
// purchase.
void AuditSuccess(PlayerBehavior& player, std::string_view shopName, int32_t itemId, const BM::CurrencyData& price) {
  ShopCore* core = Core();
  if (!core) return;
  PurchaseOutcome outcome;
  outcome.shopName = std::string(shopName);
  outcome.itemId = itemId;
  outcome.basePrice = outcome.finalPrice = price.value;
  outcome.currency = KDR::EnumName(price.GetCurrencyType());
  outcome.success = true;
  core->AuditPurchase(KDR::Shop::Core::ShopCustomer::Of(player), outcome);
}

// levelBefore has to be read before the purchase, because the record is changed in place. With 2
// before and 3 now the client gets its VIP data; with 3 and 3 nothing is sent.
void NoteVipLevel(PlayerBehavior& player, const BM::CharacterData& record, int32_t levelBefore) {
  if (record.GetVipLevel() > levelBefore) OnVipLevelUp(player, record);
}

// ---- catalogue shops

void BuyBoxStep(PlayerBehavior& player, BM::ShopId shopId, int32_t itemId, int32_t apiToken, const Str& passcode,
                bool pinRight) {
  // The reply always names the shop, and a cost of 0 stands for a refusal or a failed store. It is
  // also what a box bought with another currency gives, so 0 alone doesn't prove that nothing was
  // bought.
  const auto answer = [shopId](PlayerBehavior& p, int32_t qmCost) {
    p.SendToOwner(ShopSignature("RpcBuyBoxFromShop"), shopId, qmCost);
  };
  Buyer buyer = BuyerOf(player, apiToken, "CmdBuyBox");
  ShopCore* core = Core();
  if (!buyer || !core) return answer(player, 0);
  std::string reason;
  // Two lookups are needed: the shop's offer supplies the price, and the item table supplies the
  // box id and the VIP stats. Both must succeed before anything is charged.
  const auto offer = core->FindOffer(shopId, itemId, reason);
  const auto item = offer ? BM::DataHolder::Instance().GetData<BM::Item>(itemId) : nullptr;
  const auto price = offer && !offer->cost.empty() ? offer->cost.front() : nullptr;
  if (!item || !price) {
    ShopLog(GameLogType::Info, "CmdBuyBox refused for " + buyer.name + ": item " + std::to_string(itemId) +
                                   " is not on offer in " + KDR::EnumName(shopId));
    return answer(player, 0);
  }
  // A VIP stat goes into the character record and not into the bag, so a full bag doesn't stop its
  // sale.
  const bool vipStat = shopId == BM::ShopId::VipStat;
  if (!vipStat && player.HasNoInventorySlot()) {
    AuditRefusal(player, KDR::EnumName(shopId), itemId, price.get(), "InventoryFull");
    return answer(player, 0);
  }
  // Only a QM-coin price asks for the PIN. The second run passes an empty passcode, which is not
  // read because pinRight skips this branch.
  if (!pinRight && price->GetCurrencyType() == CurrencyID::QMCoin)
    return AfterShopPin(
        player, buyer, passcode, "CmdBuyBox",
        [shopId, itemId, apiToken](PlayerBehavior& p) { BuyBoxStep(p, shopId, itemId, apiToken, Str(), true); },
        [answer](PlayerBehavior& p) { answer(p, 0); });
  const int32_t levelBefore = buyer.record->GetVipLevel();
  std::shared_ptr<BM::PlayerVipStat> granted;
  // The callback does the paying and giving, and whatever it writes to why explains a refusal. It
  // holds this function's locals by reference, so it may only run while TryBuy is running.
  const bool bought = core->TryBuy(player, shopId, itemId, reason, [&](const BM::ShopItemData&, std::string& why) {
    if (vipStat) return PayAndGiveVipStat(player, buyer, *item, *price, granted, why);
    return PayAndGiveBox(player, buyer, item->boxId, *price, SourceOf(shopId), why);
  });
  if (!bought) {
    ShopLog(GameLogType::Info, "CmdBuyBox refused for " + buyer.name + ": " + reason);
    return answer(player, 0);
  }
  // Purchases in this shop are counted on the record, which is saved again before the player
  // object takes over the new state.
  if (shopId == BM::ShopId::Mirra) {
    buyer.record->miraPurchaseNumber += 1;
    buyer.hub->SaveCharacterData(*buyer.record);
    player.SetMirraPurchase(*buyer.record);
  }
  NoteVipLevel(player, *buyer.record, levelBefore);
  const int32_t qmCost = QMPaid(*price);
  // The reply captures values and shared pointers, not the player or the buyer, and works on the
  // player object handed to it. granted is null for a box, so the two VIP messages go out only for
  // a VIP stat.
  ReplyOnceStored(player, *buyer.hub, [answer, granted, qmCost, itemId](PlayerBehavior& live, bool stored) {
    if (!stored) return answer(live, 0);
    if (granted) {
      live.SendToOwner(ShopSignature("RpcPlayerVipStat"), granted, qmCost);
      live.SendToOwner(ShopSignature("RpcVipStatPurchase"), itemId);
    }
    answer(live, qmCost);
  });
}

// ---- the QM-coin, artifact and arena shops: items of the static table priced in that currency

std::shared_ptr<BM::Item> TableItem(int32_t itemId, CurrencyID currency, const BM::ItemType* type) {
  // A null type accepts items of any type. An item that passes has a first cost in the asked
  // currency and above 0, which is why callers can dereference FirstCost without a check of their
  // own.
  auto item = BM::DataHolder::Instance().GetData<BM::Item>(itemId);
  if (!item || !item->isAvailable || (type && item->itemType != *type)) return nullptr;
  const auto price = FirstCost(*item);
  if (!price || price->GetCurrencyType() != currency || price->value <= 0) return nullptr;
  return item;
}

void BuyBoxQMCStep(PlayerBehavior& player, int32_t itemId, int32_t apiToken, const Str& passCode, bool pinRight) {
  Buyer buyer = BuyerOf(player, apiToken, "CmdBuyBoxQMC");
  const auto answer = [itemId](PlayerBehavior& p, int32_t seasonQM, int32_t qmCost) {
    p.SendToOwner(ShopSignature("RpcBuyBoxQMC"), itemId, seasonQM, qmCost);
  };
  // There is no record to read without a buyer, so the season total comes from the player object.
  // The refusals below take it from the record.
  if (!buyer) return answer(player, player.seasonQMShop, 0);
  const BM::ItemType qmShop = BM::ItemType::QMShop;
  const auto item = TableItem(itemId, CurrencyID::QMCoin, &qmShop);
  if (!item) {
    ShopLog(GameLogType::Info, "CmdBuyBoxQMC refused for " + buyer.name + ": item " + std::to_string(itemId));
    return answer(player, buyer.record->seasonQMShop, 0);
  }
  // The price is copied, so the later steps and the delayed reply don't depend on the table's
  // entry.
  const BM::CurrencyData price = *FirstCost(*item);
  if (player.HasNoInventorySlot()) {
    AuditRefusal(player, "QMShop", itemId, &price, "InventoryFull");
    return answer(player, buyer.record->seasonQMShop, 0);
  }
  // No currency test is needed before the PIN, because TableItem has already limited the item to
  // QM coins.
  if (!pinRight)
    return AfterShopPin(
        player, buyer, passCode, "CmdBuyBoxQMC",
        [itemId, apiToken](PlayerBehavior& p) { BuyBoxQMCStep(p, itemId, apiToken, Str(), true); },
        [answer](PlayerBehavior& p) { answer(p, p.seasonQMShop, 0); });
  const int32_t levelBefore = buyer.record->GetVipLevel();
  std::string reason;
  if (!PayAndGiveBox(player, buyer, item->boxId, price, BoxSourceType::QMShop, reason)) {
    AuditRefusal(player, "QMShop", itemId, &price, reason);
    return answer(player, buyer.record->seasonQMShop, 0);
  }
  // The season total grows by the price only after the box was given: 300 with a price of 50
  // becomes 350. The player object gets the same figure, and the save puts it into the stored
  // record.
  buyer.record->seasonQMShop += price.value;
  player.seasonQMShop = buyer.record->seasonQMShop;
  buyer.hub->SaveCharacterData(*buyer.record);
  AuditSuccess(player, "QMShop", itemId, price);
  NoteVipLevel(player, *buyer.record, levelBefore);
  const int32_t seasonQM = buyer.record->seasonQMShop;
  ReplyOnceStored(player, *buyer.hub, [answer, seasonQM, price](PlayerBehavior& live, bool stored) {
    answer(live, seasonQM, stored ? price.value : 0);
  });
}

// Artifact (shards) and arena (arena coins) boxes: no reply of their own; the bag and balances
// replicate.
void BuyTableBox(PlayerBehavior& player, int32_t itemId, int32_t apiToken, std::string_view command,
                 CurrencyID currency, std::string_view shopName, BoxSourceType source) {
  // Runs in a single pass with no PIN step. An unknown sender is dropped without an audit entry.
  Buyer buyer = BuyerOf(player, apiToken, command);
  if (!buyer) return;
  const auto item = TableItem(itemId, currency, nullptr);
  if (!item) return ShopLog(GameLogType::Info, std::string(command) + " refused: item " + std::to_string(itemId));
  const BM::CurrencyData price = *FirstCost(*item);
  // The reason also steers the flow. When it is already set, the && skips the payment, so a full
  // bag is never charged; otherwise PayAndGiveBox fills it in on failure, and both cases end in
  // the same audit and log lines.
  std::string reason = player.HasNoInventorySlot() ? "InventoryFull" : "";
  if (reason.empty() && PayAndGiveBox(player, buyer, item->boxId, price, source, reason))
    return AuditSuccess(player, shopName, itemId, price);
  AuditRefusal(player, shopName, itemId, &price, reason);
  ShopLog(GameLogType::Info, std::string(command) + " refused for " + buyer.name + ": " + reason);
}

// ---- package offers

constexpr int32_t kBagFullDialog = 28;
constexpr int32_t kNotEnoughMoneyDialog = 224;
constexpr int32_t kOfferEndedDialog = 2860;
constexpr int32_t kOfferNotForSaleDialog = 2861;

// A refused package purchase is told to its buyer, with nothing changed: an offer that is gone or
// has ended leaves the client's list (an update with none left to buy, which also closes its
// window), and a notice says why.
void RefusePackage(PlayerBehavior& player, BM::IDataHub& hub, const Str& id,
                   const std::shared_ptr<BM::BoxSuggestion>& offer, std::string_view refusal) {
  // Only these two refusals take the offer off the client's list. After the others, such as a full
  // bag, it stays there and can be tried again.
  const bool ended = refusal == "NoOffer" || refusal == "Expired";
  if (ended) {
    // The change is made on a copy, so the offer in the record keeps its count. When the record
    // has no such offer, a blank one is sent with the id the client asked for, which lets the
    // client match it.
    auto gone = offer ? std::make_shared<BM::BoxSuggestion>(*offer) : std::make_shared<BM::BoxSuggestion>();
    gone->guId = id;
    gone->count = 0;
    player.SendToOwner(ShopSignature("RpcBoxSuggestion"), gone);
  }
  // NoPrice, NoBox and BoxRefused have no dialog of their own and end in the last case.
  const int32_t dialog = ended                         ? kOfferEndedDialog
                         : refusal == "InventoryFull"  ? kBagFullDialog
                         : refusal == "NotEnoughMoney" ? kNotEnoughMoneyDialog
                                                       : kOfferNotForSaleDialog;
  hub.SendServerNotificationToTarget(player.connectionToClient(), dialog, BM::NotifyType::Notify, "");
}

void BuyBoxSuggestionStep(PlayerBehavior& player, int32_t apiToken, const Str& passcode, const Str& id, bool pinRight) {
  Buyer buyer = BuyerOf(player, apiToken, "CmdBuyBoxSuggestionQMCoin");
  // An unknown sender or an empty id gets no reply at all, not even a notice.
  if (!buyer || id.empty()) return;
  BM::CharacterData& record = *buyer.record;
  auto& offers = record.boxSuggestions;
  // The list may hold null entries, so each one is tested before its id is compared.
  const auto found = std::find_if(offers.begin(), offers.end(), [&](const auto& o) { return o && o->guId == id; });
  const std::shared_ptr<BM::BoxSuggestion> offer = found == offers.end() ? nullptr : *found;
  const auto item = offer ? BM::DataHolder::Instance().GetData<BM::Item>(offer->itemId) : nullptr;
  // The order of the tests matters: count and expiry are read only once the offer is known to
  // exist, and an empty result guarantees an item and a price for the code below. An offer with a
  // count of 0 is "Expired" even before its end time, which is measured on the server's clock.
  const std::string refusal =
      !offer                                                         ? "NoOffer"
      : offer->count < 1 || offer->IsExpired(buyer.hub->ServerNow()) ? "Expired"
      : !item || !offer->price || offer->price->GetCurrencyType() != CurrencyID::QMCoin || offer->price->value <= 0
          ? "NoPrice"
      : player.HasNoInventorySlot() ? "InventoryFull"
                                    : "";
  if (!refusal.empty()) {
    AuditRefusal(player, "Package", offer ? offer->itemId : 0, offer ? offer->price.get() : nullptr, refusal);
    ShopLog(GameLogType::Info, "CmdBuyBoxSuggestionQMCoin refused for " + buyer.name + ": " + refusal);
    return RefusePackage(player, *buyer.hub, id, offer, refusal);
  }
  // The refused callback is left empty, so this step sends nothing itself after a wrong PIN.
  if (!pinRight)
    return AfterShopPin(player, buyer, passcode, "CmdBuyBoxSuggestionQMCoin",
                        [apiToken, id](PlayerBehavior& p) { BuyBoxSuggestionStep(p, apiToken, Str(), id, true); }, {});
  const BM::CurrencyData price = *offer->price;
  std::string reason;
  if (!PayAndGiveBox(player, buyer, item->boxId, price, BoxSourceType::QMShop, reason)) {
    AuditRefusal(player, "Package", offer->itemId, &price, reason);
    return RefusePackage(player, *buyer.hub, id, offer, reason);
  }
  // The list holds a new copy, so the reply's offer is the one stored.
  auto bought = std::make_shared<BM::BoxSuggestion>(*offer);
  bought->count -= 1;
  // The offer is searched for again by pointer, so the position found before the payment isn't
  // relied on. With a count of 3 the entry is replaced by a copy with 2; with a count of 1 it is
  // removed, and the reply carries 0, which tells the client to drop it too.
  const auto at = std::find(offers.begin(), offers.end(), offer);
  if (bought->count < 1)
    offers.erase(at);
  else
    *at = bought;
  buyer.hub->SaveCharacterData(record);
  AuditSuccess(player, "Package", offer->itemId, price);
  ReplyOnceStored(player, *buyer.hub, [bought](PlayerBehavior& live, bool stored) {
    if (stored) live.SendToOwner(ShopSignature("RpcBoxSuggestion"), bought);
  });
}

// ---- the clan revive limit

void AddLimitReviveClanStep(PlayerBehavior& player, int32_t apiToken, const Str& passcode, bool pinRight) {
  Buyer buyer = BuyerOf(player, apiToken, "CmdAddLimitReviveClan");
  const auto answer = [](PlayerBehavior& p, int32_t qmCost) {
    p.SendToOwner(ShopSignature("RpcAddLimitReviveClanWithQM"), qmCost);
  };
  if (!buyer) return answer(player, 0);
  // A value above 0 means the limit is already raised, from a purchase or otherwise, so the player
  // is refused before being asked for the PIN.
  if (buyer.record->GetVipStatValue(BM::VipBonusType::LimitReviveClan) > 0) {
    ShopLog(GameLogType::Info, "CmdAddLimitReviveClan refused: " + buyer.name + " holds the raised limit");
    return answer(player, 0);
  }
  const auto config = buyer.hub->GetGameDataConfig();
  // Without a loaded config the cost is the default of a newly built GameDataConfig. A negative
  // cost refuses the purchase, while 0 lets it go on.
  const int32_t cost = config ? config->CostQMAddLimitReviveClan : BM::GameDataConfig().CostQMAddLimitReviveClan;
  if (cost < 0) return answer(player, 0);
  if (!pinRight)
    return AfterShopPin(
        player, buyer, passcode, "CmdAddLimitReviveClan",
        [apiToken](PlayerBehavior& p) { AddLimitReviveClanStep(p, apiToken, Str(), true); },
        [answer](PlayerBehavior& p) { answer(p, 0); });
  const BM::CurrencyData price(cost, CurrencyID::QMCoin);
  if (!player.PayCosts({price})) {
    AuditRefusal(player, "ReviveClanLimit", 0, &price, "NotEnoughMoney");
    return answer(player, 0);
  }
  // The raise the VIP levels grant: two revives more.
  auto granted = std::make_shared<BM::PlayerVipStat>(BM::VipBonusType::LimitReviveClan, -1, 2.0f);
  BM::CharacterData& record = *buyer.record;
  // The same order as in PayAndGiveVipStat: make sure there is a list, append, process, then save.
  if (record.playerVipStats.IsNull()) record.playerVipStats = decltype(record.playerVipStats)();
  record.playerVipStats.push_back(granted);
  buyer.hub->ProcessPlayerVipStat(record, *granted);
  buyer.hub->SaveCharacterData(record);
  AuditSuccess(player, "ReviveClanLimit", 0, price);
  ReplyOnceStored(player, *buyer.hub, [answer, granted, cost](PlayerBehavior& live, bool stored) {
    if (!stored) return answer(live, 0);
    // The stat is sent with a cost of 0, so OnPlayerVipStat reports no spending for it. The amount
    // travels in the answer that follows.
    live.SendToOwner(ShopSignature("RpcPlayerVipStat"), granted, int32_t{0});
    answer(live, cost);
  });
}

// ---- client reply bodies

void OnGetShopData(PlayerBehavior&, platform::RemoteClient*, std::shared_ptr<BM::ShopData> shopData) {
  // An absent shop raises nothing.
  if (shopData) PlayerBehaviorRaise::RpcGetShopData(std::move(shopData));
}

// A refused purchase arrives with a cost of 0 and so leaves no trace in the analytics.
void OnBuyBoxFromShop(PlayerBehavior&, platform::RemoteClient*, BM::ShopId shopId, int32_t qmCost) {
  ReportShopSpending(qmCost, SpendingDestination(shopId));
}

// The season total is taken over even when the cost is 0, since refusals carry the current total
// as well.
void OnBuyBoxQMC(PlayerBehavior&, platform::RemoteClient*, int32_t, int32_t seasonQM, int32_t qmCost) {
  if (ClientManager* session = ClientManager::Instance()) session->mySeasonQMShop = seasonQM;
  ReportShopSpending(qmCost, "qm_shop");
}

void OnVipData(PlayerBehavior&, platform::RemoteClient*, platform::List<std::shared_ptr<BM::PlayerDailyReward>> rewards,
               platform::List<std::shared_ptr<BM::PlayerVipStat>> stats, int32_t vipLevel) {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  // The old level is read first, because ApplyVipData is about to replace it. Receiving the same
  // level twice reports nothing the second time, and a negative level is never reported.
  const int32_t before = session->GetMyVipLevel();
  session->ApplyVipData(rewards, stats, vipLevel);
  if (vipLevel >= 0 && before < vipLevel)
    if (IAnalyticsManager* analytics = platform::Service<IAnalyticsManager>::Get())
      analytics->ReportVipLevelUp(vipLevel);
}

// A null stat ends the call before the spending is reported, so the amount is counted only
// together with a stat.
void OnPlayerVipStat(PlayerBehavior&, platform::RemoteClient*, std::shared_ptr<BM::PlayerVipStat> stat,
                     int32_t qmCost) {
  if (!stat) return;
  if (ClientManager* session = ClientManager::Instance()) session->AddPlayerVipStats(stat);
  ReportShopSpending(qmCost, "buy_auto");
}

// Only adds a history entry that carries the bought item's id. The bonus itself arrives through
// RpcPlayerVipStat, which the server sends first.
void OnVipStatPurchase(PlayerBehavior&, platform::RemoteClient*, int32_t itemId) {
  ISession* session = platform::Service<ISession>::Get();
  if (!session) return;
  BM::NotifyData entry;
  entry.Sender = BM::Sender::None;
  entry.Source = BoxSourceType::AutomationShop;
  entry.NotifyType = BM::NotifyType::Notify;
  entry.IntParam = itemId;
  entry.ActionType = BM::HistoryLogActionType::Add;
  session->AddHistoryReward(entry);
}

// One message serves a new offer, a reduced count and a removal; the count inside the offer tells
// them apart.
void OnBoxSuggestion(PlayerBehavior&, platform::RemoteClient*, std::shared_ptr<BM::BoxSuggestion> offer) {
  if (ClientManager* session = ClientManager::Instance()) session->UpdateBoxSuggestion(offer);
}

}  // namespace

// Covers purchases answered by RpcBuyBoxFromShop. The QM-coin shop and the VIP stat replies name
// their destination in their own handlers.
std::string_view SpendingDestination(BM::ShopId shopId) {
  switch (shopId) {
    case BM::ShopId::Healer: return "faction_war_potion";
    case BM::ShopId::Mirra: return "shop_mirra";
    case BM::ShopId::Clan: return "shop_clan";
    default: return "shop_other";
  }
}

// Looked up on each call and null while no core is bound, so callers test it before use.
ShopCore* Core() { return platform::Service<ShopCore>::Get(); }

void RequestBuyBoxQMC(PlayerBehavior& player, int32_t itemId, int32_t apiToken, const std::string& walletPassCode) {
  player.SendRequest(kRequestBuyBoxQMC, ShopSignature("CmdBuyBoxQMC"), itemId, apiToken, Str(walletPassCode));
}
// Despite its name, boxId ends up as an item id: BuyTableBox looks up the item with it and takes
// the box from that item.
void RequestBuyBoxArtifact(PlayerBehavior& player, int32_t boxId, int32_t apiToken) {
  player.SendRequest(kRequestBuyBoxArtifact, ShopSignature("CmdBuyBoxArtifact"), boxId, apiToken);
}
void RequestBuyBoxArena(PlayerBehavior& player, int32_t itemId, int32_t apiToken) {
  player.SendRequest(kRequestBuyBoxArena, ShopSignature("CmdBuyBoxArena"), itemId, apiToken);
}
void RequestBuyBoxSuggestion(PlayerBehavior& player, int32_t apiToken, const std::string& passcode,
                             const std::string& id) {
  // The arguments must follow the parameter order of CmdBuyBoxSuggestionQMCoin: token, passcode,
  // then offer id.
  player.SendRequest(kRequestBuyBoxSuggestion, ShopSignature("CmdBuyBoxSuggestionQMCoin"), apiToken, Str(passcode),
                     Str(id));
}

void CmdGetShopData(PlayerBehavior& player, int32_t apiToken, BM::ShopId shopId) {
  if (player.ServerAccountFor(apiToken, "CmdGetShopData").empty()) return;
  ShopCore* core = Core();
  // Without a core the client still gets a reply, built for the shop id None. Only an unknown
  // sender is left without one.
  auto shop = core ? core->GetShop(shopId) : KDR::Shop::Core::ShopDataBuilder::BuildShop(BM::ShopId::None);
  player.SendToOwner(ShopSignature("RpcGetShopData"), shop);
}

void CmdBuyBox(PlayerBehavior& player, BM::ShopId shopId, int32_t itemId, int32_t apiToken, Str passcode) {
  // A call from the client always starts with pinRight false. Only the callback for a right PIN
  // passes true, so that flag must not become a parameter of the command.
  BuyBoxStep(player, shopId, itemId, apiToken, passcode, false);
}
void CmdBuyBoxQMC(PlayerBehavior& player, int32_t itemId, int32_t apiToken, Str walletPassCode) {
  BuyBoxQMCStep(player, itemId, apiToken, walletPassCode, false);
}
void CmdBuyBoxArtifact(PlayerBehavior& player, int32_t boxId, int32_t apiToken) {
  BuyTableBox(player, boxId, apiToken, "CmdBuyBoxArtifact", CurrencyID::Shard, "Artifact", BoxSourceType::ShardShop);
}
void CmdBuyBoxArena(PlayerBehavior& player, int32_t itemId, int32_t apiToken) {
  BuyTableBox(player, itemId, apiToken, "CmdBuyBoxArena", CurrencyID::ArenaCoin, "Arena", BoxSourceType::ShopArena);
}
void CmdBuyBoxSuggestionQMCoin(PlayerBehavior& player, int32_t apiToken, Str passcode, Str id) {
  BuyBoxSuggestionStep(player, apiToken, passcode, id, false);
}
void CmdAddLimitReviveClan(PlayerBehavior& player, int32_t apiToken, Str passcode) {
  AddLimitReviveClanStep(player, apiToken, passcode, false);
}

// Returns the new offer at once, though the client hears of it only after the store succeeds. Null
// means that no offer was made: no hub, account, record or item table, no fitting package, or an
// offer for it already in the list.
std::shared_ptr<BM::BoxSuggestion> CreateBoxSuggestionBeginner(PlayerBehavior& player) {
  // One day: 24 * 60 * 60 = 86400 seconds.
  constexpr double kBeginnerOfferSeconds = 24 * 60 * 60;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::string& account = player.authenticatedAccount();
  if (!hub || account.empty()) return nullptr;
  const auto record = hub->GetCharacterData(account);
  const auto table = BM::DataHolder::Instance().GetDatas<BM::Item>();
  if (!record || !table) return nullptr;
  std::shared_ptr<BM::Item> package;
  // The first available combo with a QM-coin price above 0 wins, so the order of the table decides
  // between several.
  for (const auto& item : *table) {
    if (!item || item->itemType != BM::ItemType::Combo || !item->isAvailable) continue;
    const auto price = FirstCost(*item);
    if (price && price->GetCurrencyType() == CurrencyID::QMCoin && price->value > 0) {
      package = item;
      break;
    }
  }
  if (!package) {
    ShopLog(GameLogType::Info, "No beginner package for " + account + ": the item table has no QM-coin combo");
    return nullptr;
  }
  auto& offers = record->boxSuggestions;
  // Any listed offer for the same item blocks a new one, even if it has expired. A package bought
  // down to a count of 0 has left the list and no longer blocks.
  if (std::any_of(offers.begin(), offers.end(), [&](const auto& o) { return o && o->itemId == package->id; }))
    return nullptr;
  auto offer = std::make_shared<BM::BoxSuggestion>();
  offer->guId = KDR::DataModel::Utils::DataUtils::GenerateGuid();
  offer->ownerCharacterName = record->characterName;
  offer->itemId = package->id;
  offer->countdownType = BM::CountdownType::RealTime;
  // Both times come from one reading of the server clock, so they lie exactly 86400 seconds apart:
  // a start at 10:00 ends at 10:00 the next day.
  const platform::DateTime now = hub->ServerNow();
  offer->startTime = KDR::DataModel::Utils::DataUtils::TimeToString(now);
  offer->endTime = KDR::DataModel::Utils::DataUtils::TimeToString(now.AddSeconds(kBeginnerOfferSeconds));
  offer->count = 1;
  // The offer keeps its own copy of the price. BuyBoxSuggestionStep charges this amount and not
  // the item's, so a later change in the table doesn't alter an open offer.
  offer->price = std::make_shared<BM::CurrencyData>(*FirstCost(*package));
  if (offers.IsNull()) offers = platform::List<std::shared_ptr<BM::BoxSuggestion>>{};
  offers.push_back(offer);
  hub->SaveCharacterData(*record);
  ReplyOnceStored(player, *hub, [offer](PlayerBehavior& live, bool stored) {
    if (stored) live.SendToOwner(ShopSignature("RpcBoxSuggestion"), offer);
  });
  return offer;
}

// Expects the record to hold the new level already. The free rolls and the two currencies are
// copied onto the player object before the VIP data goes out to OnVipData. Without an inventory
// component only the currencies are skipped.
void OnVipLevelUp(PlayerBehavior& player, const BM::CharacterData& characterData) {
  player.numberRollSeasonEventFree = characterData.numberRollSeasonEventFree;
  if (ICharacterInventory* inventory = player.GetComponent<ICharacterInventory>()) {
    inventory->SetCurrency(CurrencyID::Announcement, characterData.announcement);
    inventory->SetCurrency(CurrencyID::AutomationTile, characterData.automationTile);
  }
  player.SendToOwner(ShopSignature("RpcVipData"), characterData.playerDailyRewards, characterData.playerVipStats,
                     characterData.GetVipLevel());
}

void ServeShopCalls() {
  // The static's initializer runs once, so repeated calls register nothing twice. Each name must
  // match the one used in the ShopSignature calls, and each function's parameters must match what
  // the sender passes.
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdGetShopData", &CmdGetShopData);
    PlayerCallRegistry::Serve("CmdBuyBox", &CmdBuyBox);
    PlayerCallRegistry::Serve("CmdBuyBoxQMC", &CmdBuyBoxQMC);
    PlayerCallRegistry::Serve("CmdBuyBoxArtifact", &CmdBuyBoxArtifact);
    PlayerCallRegistry::Serve("CmdBuyBoxArena", &CmdBuyBoxArena);
    PlayerCallRegistry::Serve("CmdBuyBoxSuggestionQMCoin", &CmdBuyBoxSuggestionQMCoin);
    PlayerCallRegistry::Serve("CmdAddLimitReviveClan", &CmdAddLimitReviveClan);
    PlayerCallRegistry::Serve("RpcGetShopData", &OnGetShopData);
    PlayerCallRegistry::Serve("RpcBuyBoxFromShop", &OnBuyBoxFromShop);
    PlayerCallRegistry::Serve("RpcBuyBoxQMC", &OnBuyBoxQMC);
    PlayerCallRegistry::Serve("RpcVipData", &OnVipData);
    PlayerCallRegistry::Serve("RpcPlayerVipStat", &OnPlayerVipStat);
    PlayerCallRegistry::Serve("RpcVipStatPurchase", &OnVipStatPurchase);
    PlayerCallRegistry::Serve("RpcBoxSuggestion", &OnBoxSuggestion);
    return true;
  }();
  (void)served;
}

}  // namespace ShopCommands
