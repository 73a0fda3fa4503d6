/*
 * Turns the static item table into offer lists, keeps one built list per shop id, and carries a
 * purchase from lookup through settlement to audit. A purchase reads its offer from the kept list,
 * so the caller names only the shop and the item id. Taking the price and granting the goods is
 * left to the caller's callback; the code here decides whether an offer exists and what the audit
 * line says.
 */
#include "market/ShopCore.h"

#include "characters/PlayerBehavior.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/EnumNames.h"
#include "data/static/DataHolder.h"

namespace KDR::Shop::Core {

// BuildShop relies on this mapping: an id that maps to nothing gives a shop with no offers, so a
// purchase there ends as not available.
std::optional<BM::ItemType> ShopDataBuilder::ItemTypeOf(BM::ShopId shopId) {
  switch (shopId) {
    case BM::ShopId::Healer: return BM::ItemType::Healer;
    case BM::ShopId::Mirra: return BM::ItemType::Mira;
    case BM::ShopId::Clan: return BM::ItemType::ClanShop;
    case BM::ShopId::VipStat: return BM::ItemType::VipStat;
    default: return std::nullopt;
  }
}

std::shared_ptr<BM::ShopData> ShopDataBuilder::BuildShop(BM::ShopId shopId) {
  auto shop = std::make_shared<BM::ShopData>();
  shop->shopId = shopId;
  // Set before the early return, so a caller can loop over the list even when the id has no item
  // type or the table is absent.
  shop->items = platform::List<std::shared_ptr<BM::ShopItemData>>{};
  const std::optional<BM::ItemType> type = ItemTypeOf(shopId);
  const auto table = BM::DataHolder::Instance().GetDatas<BM::Item>();
  if (!type || !table) return shop;
  for (const auto& item : *table) {
    if (!item || !item->isAvailable || item->itemType != *type) continue;
    auto offer = std::make_shared<BM::ShopItemData>();
    offer->itemId = item->id;
    offer->guid = KDR::DataModel::Utils::DataUtils::GenerateGuid();
    offer->count = -1;
    offer->countdownType = BM::CountdownType::None;
    offer->cost = item->cost;
    offer->isAvailable = true;
    shop->items.push_back(std::move(offer));
  }
  return shop;
}

ShopCore::ShopCore(Interfaces::ITransactionLogger* transactionLogger, std::string serverName)
    : transactionLogger_(transactionLogger), serverName_(std::move(serverName)) {}

std::shared_ptr<BM::ShopData> ShopCore::GetShop(BM::ShopId shopId) {
  auto table = BM::DataHolder::Instance().GetDatas<BM::Item>();
  const std::size_t size = table ? table->size() : 0;
  // A first call creates an empty entry here. Its null shop forces a build even without a table,
  // when the pointers (null) and sizes (0) already match.
  Built& built = built_[shopId];
  // A table edited in place keeps its address, so the length is compared too: growing from 40 to
  // 41 items rebuilds the shop on the next call.
  if (!built.shop || built.table != table || built.size != size) {
    built.shop = ShopDataBuilder::BuildShop(shopId);
    built.table = std::move(table);
    built.size = size;
    ++builds_;
  }
  return built.shop;
}

std::shared_ptr<BM::ShopItemData> ShopCore::FindOffer(BM::ShopId shopId, int32_t itemId, std::string& reason) {
  const auto shop = GetShop(shopId);
  for (const auto& offer : shop->items)
    if (offer && offer->itemId == itemId) {
      // The first offer with this id decides; an unavailable one ends the search without trying a
      // later duplicate.
      if (!offer->isAvailable) break;
      reason.clear();
      return offer;
    }
  reason = kNotAvailable;
  return nullptr;
}

ShopCustomer ShopCustomer::Of(const PlayerBehavior& player) {
  return {player.userName.Value().str(), player.characterName.Value().str()};
}

bool ShopCore::TryBuy(const ShopCustomer& customer, BM::ShopId shopId, int32_t itemId, std::string& reason,
                      const Settle& settle) {
  const auto offer = FindOffer(shopId, itemId, reason);
  if (!offer) return false;
  // The price, currency and promotion are recorded before settling, so a refusal is audited with
  // the same figures as a success. An offer without a cost is audited at price 0 with no currency.
  PurchaseOutcome outcome;
  outcome.shopName = std::string(KDR::EnumName(shopId));
  outcome.itemId = offer->itemId;
  if (!offer->cost.empty() && offer->cost.front()) {
    const BM::CurrencyData& price = *offer->cost.front();
    outcome.basePrice = outcome.finalPrice = price.value;
    outcome.currency = std::string(KDR::EnumName(price.GetCurrencyType()));
  }
  if (offer->promotionTag) outcome.promotion = offer->promotionTag->label.str();
  // An empty callback counts as a refusal. Success then clears whatever the callback wrote to the
  // reason, and a refusal without text becomes "Refused", so a failed audit line always says
  // something.
  outcome.success = settle && settle(*offer, reason);
  if (outcome.success)
    reason.clear();
  else if (reason.empty())
    reason = "Refused";
  outcome.reason = reason;
  AuditPurchase(customer, outcome);
  return outcome.success;
}

// Without a logger the purchase result stands and just leaves no audit line. An empty character
// name, currency or promotion leaves its field unset instead of writing empty text.
void ShopCore::AuditPurchase(const ShopCustomer& customer, const PurchaseOutcome& outcome) {
  if (!transactionLogger_) return;
  Models::TransactionAuditEntry entry;
  entry.Base.Username = customer.userName;
  if (!customer.characterName.empty()) entry.Base.CharacterName = customer.characterName;
  entry.Base.Server = serverName_;
  entry.Base.Timestamp = KDR::DataModel::Utils::DataUtils::TimeToString(platform::DateTime::UtcNow());
  entry.Base.ActionType = BM::LogAction::BuyMira;
  entry.ShopId = outcome.shopName;
  entry.ItemId = outcome.itemId;
  entry.BasePrice = outcome.basePrice;
  entry.FinalPrice = outcome.finalPrice;
  if (!outcome.currency.empty()) entry.Currency = outcome.currency;
  entry.Success = outcome.success;
  if (!outcome.success) entry.Reason = outcome.reason;
  if (!outcome.promotion.empty()) entry.Promotion = outcome.promotion;
  transactionLogger_->LogTransaction(entry);
}

}  // namespace KDR::Shop::Core
