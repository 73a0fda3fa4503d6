// The building window's request object: the client's own checks before a part upgrade, a destroy
// or a repair is sent, with the event each failed rule raises; and the parts cache it reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clans/BuildingEquipmentCache.h"
#include "clans/BuildingRequestHandle.h"
#include "clans/ui/BuildingStorageTabUI.h"
#include "core/time/DataUtilsTime.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/ItemPrices.h"
#include "data/records/Stat.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "events/ports/IPlayerCommands.h"
#include "events/testing/NullPlayerCommands.h"

namespace building_request_handle_test {

namespace BM = KDR::DataModels::BaseModels;
namespace DU = KDR::DataModel::Utils::DataUtils;
using platform::DateTime;
using Target = BuildingRequestHandle::Target;

// The fixture's card and each part from Part() share this id, which lets the price rule and the
// lookup by part id meet on the same item. The cache test uses 999 as an id that no cached part
// has.
constexpr int32_t kWallPart = 501;

// Records an outgoing command as one line of text in call order, so a test can compare the whole
// list and catch an extra command as well as a missing one. The int32_t argument is left out of
// the text, so these tests say nothing about its value.
class SentCommands : public NullPlayerCommands {
 public:
  std::vector<std::string> sent;
  void RequestUpgradeBuildingEquipment(const std::string& id, const std::string& part, int32_t) override {
    sent.push_back("upgrade " + id + " " + part);
  }
  void RequestDestroyBuilding(const std::string& id, int32_t) override { sent.push_back("destroy " + id); }
  void RequestRepairBuilding(const std::string& id, int32_t) override { sent.push_back("repair " + id); }
};

// Each test starts from a clan that owns "wall" and "main", with parts cached for "wall" alone.
// The handle shares the clan record through its pointer, so a test can change diamonds or the date
// on the clan after the handle is built and the next request sees it.
class BuildingRequests : public records_test::RecordServicesTest {
 protected:
  BuildingRequests() {
    auto card = AddCard(kWallPart, BM::EquipmentType::BuildingPart, {records_test::MakeStat(BM::StatType::Health, 10)});
    card->upgradeCost.push_back(std::make_shared<BM::CurrencyData>(100, BM::CurrencyID::ClanDiamond));
    clan->clanBuildings = {"wall", "main"};
    clan->villageDate = DU::TimeToString(kFounded);
    // Clearing comes before filling, so that the entry count checked in the cache test starts from
    // a known state.
    BuildingEquipmentCache::Clear();
    // The two levels stand on either side of the limit: the handle is built with 9, so "p1" at
    // level 3 can still rise while "p9" at level 9 cannot.
    BuildingEquipmentCache::Set("wall", {Part("p1", 3), Part("p9", 9)});
    for (auto* event : {&handle.OnUpgradeBuildingMaxLevel, &handle.OnInsufficientFunds, &handle.OnInsufficientTime,
                        &handle.OnDead, &handle.OnRepairBuildingAlive})
      event->Subscribe([this, event] { raised.push_back(Name(event)); });
  }
  // Events are told apart by address, as they carry no name. The last return catches whatever is
  // left, so an event added to the subscription loop needs its own line here or it would be
  // reported as "alive".
  std::string Name(const BuildingRequestHandle::Event* e) const {
    if (e == &handle.OnUpgradeBuildingMaxLevel) return "max level";
    if (e == &handle.OnInsufficientFunds) return "funds";
    if (e == &handle.OnInsufficientTime) return "time";
    if (e == &handle.OnDead) return "dead";
    return "alive";
  }
  static std::shared_ptr<BM::Equipment> Part(const std::string& id, int32_t level) {
    auto part = std::make_shared<BM::Equipment>();
    part->id = id;
    part->itemId = kWallPart;
    auto health = std::make_shared<BM::StatValue>();
    health->statType = BM::StatType::Health;
    health->value = 10;
    part->stats.push_back(health);
    part->level = level;
    return part;
  }
  // Takes the price from the real cost rule for a part of level 3, the level of "p1". The funds
  // cases then stay one diamond apart even if the rule's result changes.
  int32_t UpgradePrice() const { return BM::ItemPrices::GetUpgradeCost(*Part("x", 3)).value; }

  static inline const DateTime kFounded{2026, 3, 5, 9, 0, 0, 0, platform::DateTimeKind::Utc};
  SentCommands player;
  std::shared_ptr<BM::ClanData> clan = std::make_shared<BM::ClanData>();
  // Members are initialised in the order they are declared, so player and clan must stay above the
  // handle that is built from them.
  BuildingRequestHandle handle{player, 0, clan, 9};
  std::vector<std::string> raised;
};

// Each refused row breaks one rule, and the two lists show whether the refusal raises an event or
// stays silent. A foreign building and an unknown part are silent. A health of 0.5 already counts
// as destroyed, and the level check comes before the funds check, since "p9" reports "max level"
// alone.
TEST_F(BuildingRequests, AnUpgradeIsSentOnlyWhenEveryClientRulePasses) {
  clan->diamond = UpgradePrice();
  ASSERT_GT(clan->diamond, 0);
  struct Case {
    const char* what;
    Target building;
    const char* part;
    int32_t diamonds;
    std::vector<std::string> sent, raised;
  };
  const Target wall{"wall", 100, 171};
  for (const Case& c : std::vector<Case>{
           {"not the clan's", {"other", 100, 171}, "p1", UpgradePrice(), {}, {}},
           {"destroyed", {"wall", 0.5f, 171}, "p1", UpgradePrice(), {}, {"dead"}},
           {"no such part", wall, "nope", UpgradePrice(), {}, {}},
           {"part at the last level, whatever the funds", wall, "p9", 1000000, {}, {"max level"}},
           {"one diamond short", wall, "p1", UpgradePrice() - 1, {}, {"funds"}},
           {"paid for", wall, "p1", UpgradePrice(), {"upgrade wall p1"}, {}},
       }) {
    player.sent.clear();
    raised.clear();
    clan->diamond = c.diamonds;
    handle.UpgradeBuilding(c.building, c.part);
    EXPECT_EQ(player.sent, c.sent) << c.what;
    EXPECT_EQ(raised, c.raised) << c.what;
  }
  // The request repeated here is the one that has just passed in the last row, with the same
  // diamonds, so the removed cache entry is the one thing that can stop it.
  BuildingEquipmentCache::Remove("wall");
  player.sent.clear();
  handle.UpgradeBuilding(wall, "p1");
  EXPECT_EQ(player.sent, std::vector<std::string>{}) << "nothing cached for the building: nothing sent";
}

// The age limit is 24 hours and includes the exact hour: 23.5 is refused and 24 is sent. A missing
// date and a bad one differ: the empty text lets the destroy through at 0 hours, while "soon" is
// refused even at 48.
TEST_F(BuildingRequests, ADestroyWaitsForTheVillagesAgeInUtcAndAnUnreadableDateHoldsItBack) {
  struct Case {
    const char* what;
    std::string villageDate;
    double hoursLater;
    bool sent;
  };
  for (const Case& c : std::vector<Case>{{"23.5 h", DU::TimeToString(kFounded), 23.5, false},
                                         {"24 h", DU::TimeToString(kFounded), 24, true},
                                         {"no village date", "", 0, true},
                                         {"a date that does not read", "soon", 48, false}}) {
    player.sent.clear();
    raised.clear();
    clan->villageDate = c.villageDate;
    // The clock holds the row by reference, so it is good for this pass of the loop only and is
    // replaced before the next request.
    handle.deviceClock = [&] { return kFounded.AddHours(c.hoursLater); };
    handle.DestroyBuilding(Target{"wall", 100, 171});
    EXPECT_EQ(player.sent, c.sent ? std::vector<std::string>{"destroy wall"} : std::vector<std::string>{}) << c.what;
    EXPECT_EQ(raised, c.sent ? std::vector<std::string>{} : std::vector<std::string>{"time"}) << c.what;
  }
}

// The device clock alone gives 23.5 hours, which would be refused. The offset of one hour, passed
// in ticks, makes it 24.5, so the request goes out.
TEST_F(BuildingRequests, TheServerOffsetCountsTowardsTheVillagesAge) {
  BuildingRequestHandle ahead(player, platform::TimeSpan::FromHours(1).ticks, clan, 9);
  ahead.deviceClock = [] { return kFounded.AddHours(23.5); };
  ahead.DestroyBuilding(Target{"wall", 100, 171});
  EXPECT_EQ(player.sent, std::vector<std::string>{"destroy wall"});
}

// The lists are not cleared between the calls, so the final comparison also shows that neither of
// the first two requests sent anything. The main building is tried first, while raised is still
// empty, to show that its refusal is silent.
TEST_F(BuildingRequests, OnlyAFallenBuildingOtherThanTheMainOneIsRepaired) {
  handle.RepairBuilding(Target{"main", 0, 126});
  EXPECT_TRUE(player.sent.empty());
  EXPECT_TRUE(raised.empty()) << "the main building at 0 health: nothing at all";
  handle.RepairBuilding(Target{"wall", 40, 171});
  EXPECT_EQ(raised, std::vector<std::string>{"alive"});
  handle.RepairBuilding(Target{"wall", 0, 171});
  EXPECT_EQ(player.sent, std::vector<std::string>{"repair wall"});
}

// A lookup has two outcomes that must not be mixed up: false with a null result for an id that was
// never set, and true with totals of 0 for a building whose part list is empty.
TEST_F(BuildingRequests, TheCacheAddsThePartsStatsAndAnEmptyListIsStillAnAnswer) {
  std::shared_ptr<BM::StatData> stats;
  EXPECT_FALSE(BuildingEquipmentCache::TryGetStatData("unknown", stats));
  EXPECT_EQ(stats, nullptr);
  BuildingEquipmentCache::Set("empty", EquipmentRefList());
  ASSERT_TRUE(BuildingEquipmentCache::TryGetStatData("empty", stats));
  ASSERT_NE(stats, nullptr);
  EXPECT_FLOAT_EQ(stats->GetStat(BM::StatType::Health)->value, 0);

  ASSERT_TRUE(BuildingEquipmentCache::TryGetStatData("wall", stats));
  StatValueRefList one, nine;
  ASSERT_TRUE(BuildingEquipmentCache::TryGetBuildingPartStats("wall", kWallPart, one));
  EXPECT_FALSE(BuildingEquipmentCache::TryGetBuildingPartStats("wall", 999, nine));
  // Both cached parts carry kWallPart and a health stat, so the building's total has to exceed the
  // first value returned for that part id.
  EXPECT_GT(stats->GetStat(BM::StatType::Health)->value, one[0]->value) << "both parts add up";

  BuildingEquipmentCache::Remove("");
  BuildingEquipmentCache::Remove("missing");
  EXPECT_EQ(BuildingEquipmentCache::Count(), 2u) << "an empty or missing id is ignored";
  BuildingEquipmentCache::Clear();
  EXPECT_EQ(BuildingEquipmentCache::Count(), 0u);
}

// The slot stats are fractional and are cut to whole slots, so 3.7 opens 3, while 60 is held at
// 56. The two grids read different stats of the same part, and a building with no cache entry
// opens 0.
TEST_F(BuildingRequests, TheStorageGridsOpenTheirPartsSlotsUpTo56AndNoneWithoutParts) {
  const auto slotsPart = [](float inventory, float ingredients) {
    auto part = std::make_shared<BM::Equipment>();
    part->id = "shelf";
    for (auto [type, value] :
         {std::pair{BM::StatType::InventorySlot, inventory}, std::pair{BM::StatType::IngredientSlot, ingredients}}) {
      auto stat = std::make_shared<BM::StatValue>();
      stat->statType = type;
      stat->value = value;
      part->stats.push_back(stat);
    }
    return part;
  };
  BuildingEquipmentCache::Set("storage", {slotsPart(60, 3.7f)});
  EXPECT_EQ(BuildingStorageTabUI::UsableSlots("storage", ItemContainerKind::Inventory), 56);
  EXPECT_EQ(BuildingStorageTabUI::UsableSlots("storage", ItemContainerKind::Ingredient), 3);
  EXPECT_EQ(BuildingStorageTabUI::UsableSlots("not cached", ItemContainerKind::Inventory), 0);
}

// The inner block ends the first engine's scope before the second is entered, while both engines
// stay alive. The failed lookup therefore comes from the change of context and not from the first
// engine being gone.
TEST(BuildingEquipmentCacheContexts, EachEngineContextKeepsItsOwnParts) {
  platform::Engine a{{.name = "a", .manualClock = true}}, b{{.name = "b", .manualClock = true}};
  {
    platform::EngineScope in(a);
    BuildingEquipmentCache::Set("wall", EquipmentRefList());
  }
  platform::EngineScope in(b);
  EquipmentRefList list;
  EXPECT_FALSE(BuildingEquipmentCache::TryGet("wall", list));
}

}  // namespace building_request_handle_test
