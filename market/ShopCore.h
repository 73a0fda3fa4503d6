#pragma once
// The server's catalogue of the four shops that sell static items for in-game currencies (healer,
// Mirra trader, clan shop, VIP stat shop): it builds a shop's offer from the static item table,
// checks a purchase against that offer and writes the purchase's audit once its outcome is known.
//
// A built shop is kept until the item table changes (a reload installs a new table, an edit
// changes its length), so a purchase never rebuilds it and the offers keep their ids. The data
// hub owns the one core of a run and binds it for the context (platform::Service<ShopCore>).
// Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/records/Item.h"
#include "data/records/ShopRecords.h"
#include "data/static/DataTableType.h"
#include "market/TransactionLoggerAdapter.h"

class PlayerBehavior;

namespace KDR::Shop::Interfaces {

// Declared for catalogues and promotions kept outside the static tables; the core reads the
// tables itself.
class ICatalogProvider {
 public:
  virtual ~ICatalogProvider() = default;
  virtual std::vector<std::shared_ptr<DataModels::BaseModels::Item>> GetAllItems() = 0;
  virtual std::shared_ptr<DataModels::BaseModels::Item> GetItem(int32_t itemId) = 0;
};

class IPromotionProvider {
 public:
  virtual ~IPromotionProvider() = default;
  virtual int32_t ApplyDiscount(const DataModels::BaseModels::Item& item, int32_t basePrice) = 0;
  virtual std::shared_ptr<DataModels::BaseModels::PromotionTag> GetPromotionTag(
      const DataModels::BaseModels::Item& item) = 0;
};

}  // namespace KDR::Shop::Interfaces

namespace KDR::Shop::Core {

namespace BM = KDR::DataModels::BaseModels;

struct ShopDataBuilder {
  // Every available item of the shop's item type, in table order, each with a new offer id, an
  // unlimited count and the item's own cost; an empty shop for None or an unknown id.
  static std::shared_ptr<BM::ShopData> BuildShop(BM::ShopId shopId);
  // The item type a shop sells; none for None or an unknown id.
  static std::optional<BM::ItemType> ItemTypeOf(BM::ShopId shopId);
};

// Who bought: the account and the character, as the audit names them.
struct ShopCustomer {
  std::string userName;
  std::string characterName;
  static ShopCustomer Of(const PlayerBehavior& player);
};

// What one purchase did, for its audit line.
struct PurchaseOutcome {
  std::string shopName;  // the shop's name ("Healer", ..., "QMShop", "Artifact", "Arena", "Package")
  int32_t itemId = 0;
  int32_t basePrice = 0;
  int32_t finalPrice = 0;
  std::string currency;  // the price's currency name; empty when none was known
  std::string promotion;
  bool success = false;
  std::string reason;  // empty on success
};

class ShopCore {
 public:
  static constexpr std::string_view kNotAvailable = "Item not available";

  ShopCore(Interfaces::ITransactionLogger* transactionLogger, std::string serverName);
  virtual ~ShopCore() = default;

  // The shop as built from the current item table (shared: callers only read it).
  std::shared_ptr<BM::ShopData> GetShop(BM::ShopId shopId);
  // The first offer of that item in the shop, when available; else null and `reason` "Item not
  // available".
  std::shared_ptr<BM::ShopItemData> FindOffer(BM::ShopId shopId, int32_t itemId, std::string& reason);

  // Takes the price and grants the goods, all or nothing; false with the reason when it refused.
  using Settle = std::function<bool(const BM::ShopItemData& offer, std::string& reason)>;
  // Finds the offer (none: false, "Item not available", nothing audited), settles it and audits the
  // outcome with the offer's real price and currency, success or failure.
  bool TryBuy(const ShopCustomer& customer, BM::ShopId shopId, int32_t itemId, std::string& reason,
              const Settle& settle);
  bool TryBuy(const PlayerBehavior& player, BM::ShopId shopId, int32_t itemId, std::string& reason,
              const Settle& settle) {
    return TryBuy(ShopCustomer::Of(player), shopId, itemId, reason, settle);
  }
  // The audit line of a purchase's outcome.
  void AuditPurchase(const ShopCustomer& customer, const PurchaseOutcome& outcome);

  const std::string& serverName() const { return serverName_; }
  // How many times a shop was built (the benchmark and tests read it).
  int32_t BuildCount() const { return builds_; }

 private:
  struct Built {
    BM::DataTablePtr<BM::Item> table;  // held, so its address is never that of a later table
    std::size_t size = 0;
    std::shared_ptr<BM::ShopData> shop;
  };
  Interfaces::ITransactionLogger* transactionLogger_;
  std::string serverName_;
  std::map<BM::ShopId, Built> built_;
  int32_t builds_ = 0;
};

}  // namespace KDR::Shop::Core
