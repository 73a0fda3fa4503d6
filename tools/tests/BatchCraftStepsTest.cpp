// The sale that makes room in a full bag for a craft: it keeps what the session's later steps
// take (an item for the vault, one for the market, one to craft, the character's own crafts) and
// sells first what none of them wants, the cheapest first.
#include "tools/e2e/BatchCraftSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace batch_craft_steps_test {

using Corvane::Testing::BagSaleItem;
using Corvane::Testing::PickBagSale;
using W = BagSaleItem::Want;

constexpr uint8_t kVaultAndMarket = W::kVault | W::kMarket;

BagSaleItem Sold(const char* id, int64_t value, uint8_t wants) { return {id, value, wants, true}; }
// Worn, in the vault, or the craft's own item: counted for what it gives the later steps, never sold.
BagSaleItem Held(const char* id, uint8_t wants) { return {id, 0, wants, false}; }

TEST(BatchCraftSteps, TheSaleForRoomKeepsWhatTheLaterStepsTakeAndSellsTheCheapestOfTheRest) {
  const struct Case {
    const char* name;
    std::vector<BagSaleItem> items;
    std::vector<std::string> sold;  // one a sale, each picked from what the ones before left
  } cases[] = {
      {"what no later step wants goes first, the cheapest of it first",
       {Sold("cloak", 5, kVaultAndMarket), Sold("pebble", 30, 0), Sold("bone", 10, 0), Sold("sword", 1, W::kCraft)},
       {"bone", "pebble"}},
      // The beginner line's potion needs two sales: one of the two items for the vault and the
      // market stays, the potion being crafted becomes the character's own.
      {"two sales leave one item for the vault and the market",
       {Sold("sword", 40, W::kCraft), Sold("ring", 10, kVaultAndMarket), Sold("amulet", 20, kVaultAndMarket),
        Held("potion", W::kMade)},
       {"ring", "sword"}},
      {"a worn item to craft lets the bag's go before the last vault item",
       {Sold("sword", 40, W::kCraft), Sold("ring", 10, kVaultAndMarket), Sold("amulet", 20, kVaultAndMarket),
        Held("boots", W::kCraft)},
       {"ring", "sword", "amulet"}},
      {"a second item of a want goes before a cheaper one that alone serves its step",
       {Sold("gem", 50, kVaultAndMarket), Sold("ring", 60, kVaultAndMarket), Sold("sword", 5, W::kCraft)},
       {"gem"}},
      {"a vault item the market takes leaves the bag's market item spare",
       {Sold("scroll", 10, W::kVault), Sold("cape", 5, kVaultAndMarket), Held("listed", W::kMarket)},
       {"cape"}},
      {"without it the market's item stays",
       {Sold("scroll", 10, W::kVault), Sold("cape", 5, kVaultAndMarket)},
       {"scroll"}},
      {"the character's own craft is sold only after what nothing wants",
       {Sold("crafted", 1, W::kMade), Sold("pebble", 90, 0)},
       {"pebble", "crafted"}},
      // Only what the server buys back from a cell of the bag strip can be sold.
      {"an item that cannot be sold is never picked",
       {Held("hidden", 0), Sold("ring", 10, kVaultAndMarket)},
       {"ring", ""}},
      {"nothing to sell", {Held("boots", W::kCraft)}, {""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BagSaleItem> bag = c.items;
    for (const std::string& expected : c.sold) {
      const std::string picked = PickBagSale(bag);
      EXPECT_EQ(picked, expected);
      std::erase_if(bag, [&](const BagSaleItem& item) { return item.id == picked; });
    }
  }
}

}  // namespace batch_craft_steps_test
