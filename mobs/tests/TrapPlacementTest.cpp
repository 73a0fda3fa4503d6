// Where a trap may go (the rules both sides share) and the server's placement through the item
// command's check: the earliest failing check answers, a trap stands exactly when the summon is
// spent, and a summon whose trap cannot be made stays in the bag.
#include <gtest/gtest.h>

#include <algorithm>

#include "TrapTestWorld.h"
#include "characters/ports/ICharacterItems.h"
#include "items/actions/TrapPlacement.h"
#include "mobs/TrapPlacementRules.h"
#include "platform/engine/Service.h"
#include "ui/ports/IFinalWarManager.h"
#include "ui/testing/NullFinalWarManager.h"

namespace trap_placement_test {

using namespace traptest;
using R = BM::TrapPlacementResult;

// A final war in which the listed players are out.
class TrapPlacementFinalWar : public NullFinalWarManager {
 public:
  // User names as in CharacterBehavior::userName. A test may change the list while the object is
  // bound, and the next check sees the new names.
  std::vector<std::string> eliminated;
  bool IsCharacterEliminated(const CharacterBehavior& character) const override {
    return std::ranges::find(eliminated, character.userName.Value().str()) != eliminated.end();
  }

 private:
  // Makes this object the final war service for as long as it lives, so a test limits the war by
  // the scope of the variable. As the last member it is unbound before the list is destroyed.
  platform::ServiceBinding<IFinalWarManager> binding_{this};
};

class TrapPlacementRulesTest : public TrapWorld {
 public:
  // Makes a new item on each call, so two players given a summon never share one object although
  // both items are called "summon1".
  static BM::EquipmentList Summon() {
    auto item = std::make_shared<BM::Equipment>();
    item->id = Str("summon1");
    item->itemId = kSummonCard;
    item->equipmentType = BM::EquipmentType::Summon;
    item->state = BM::EquipmentState::Inventory;
    return BM::EquipmentList{item};
  }
  // A player without an inventory container counts as not having the item.
  static bool InBag(PlayerBehavior* p, const std::string& id) {
    const ICharacterItems* bag = p->GetItemContainer(ItemContainerKind::Inventory);
    return bag && bag->FindEquipment(id);
  }
  // A zone that cannot be found is reported as a test failure, and a default cell is returned so
  // that the empty optional is never read.
  Vector2Int Cell(BM::RuntimeZoneType zone) {
    const auto cell = world_test::CellOfZone({0, 0}, zone);
    EXPECT_TRUE(cell.has_value()) << static_cast<int>(zone);
    return cell.value_or(Vector2Int{});
  }
};

TEST_F(TrapPlacementRulesTest, TheRangeIsMeasuredFromThePlayerToTheCellAndANegativeRangeCountsAsZero) {
  // Distance is taken from the player's exact position, not from the cell under him, and the edge
  // counts as inside. A range of -1 acts as 0: standing at 10 the distance is 0 and passes, at
  // 10.4 it is 0.4 and fails.
  const struct {
    Vector2 player;
    Vector2 target;
    float range;
    bool within;
  } cases[] = {
      {{10.4f, 10}, {12, 10}, 2, true},   // 1.6 away
      {{10.4f, 10}, {13, 10}, 2, false},  // 2.6 away
      {{10, 10}, {12, 10}, 2, true},      // on the edge
      {{10, 10}, {10, 10}, -1, true},     // only the cell the player stands on
      {{10.4f, 10}, {10, 10}, -1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TrapPlacementRules::IsWithinPlacementRange(c.player, c.target, c.range), c.within)
        << c.player.x << " -> " << c.target.x << " range " << c.range;

  auto config = std::make_shared<BM::GameDataConfig>();
  config->TrapPlacementRange = -3;
  hub.gameDataConfig = config;
  EXPECT_EQ(TrapPlacementRules::GetPlacementRange(), 0);
  // Without a configuration the default range applies. This differs from a configured negative
  // value, which gives 0.
  hub.gameDataConfig = nullptr;
  EXPECT_EQ(TrapPlacementRules::GetPlacementRange(), TrapPlacementRules::DefaultPlacementRange);
}

TEST_F(TrapPlacementRulesTest, OnlyTheUndeadAndWhiteZonesOfTheCentreLandTakeTraps) {
  // Zones are let in by name, so land of another kind, or a cell with no zone at all, is refused.
  EXPECT_FALSE(TrapPlacementRules::IsAllowedZone(Cell(BM::RuntimeZoneType::Grass)));
  EXPECT_TRUE(TrapPlacementRules::IsAllowedZone(Cell(BM::RuntimeZoneType::Undead)));
  EXPECT_TRUE(TrapPlacementRules::IsAllowedZone(Cell(BM::RuntimeZoneType::White)));
  EXPECT_FALSE(TrapPlacementRules::IsAllowedZone({5000, 5000})) << "a cell no land holds has no zone";
}

TEST_F(TrapPlacementRulesTest, ABuildingCoversTheThreeByThreeCellsAroundItsOwn) {
  // Covered means at most 1 away on both axes. From (3, 3), the cell (2, 4) is 1 and 1 away and is
  // covered; (5, 3) is 2 away on x, and (3, 1) is 2 away on y.
  const struct {
    Vector2Int cell;
    bool covered;
  } cases[] = {{{3, 3}, true}, {{4, 4}, true}, {{2, 4}, true}, {{5, 3}, false}, {{3, 1}, false}};
  for (const auto& c : cases)
    EXPECT_EQ(TrapPlacementRules::IsInBuildingFootprint(c.cell, {3, 3}), c.covered) << c.cell.x << "," << c.cell.y;
  // The difference of these two does not fit in 32 bits: wrapped around, INT32_MIN - INT32_MAX
  // comes out as 1, which would pass for a neighbouring cell.
  EXPECT_FALSE(TrapPlacementRules::IsInBuildingFootprint({INT32_MIN, 0}, {INT32_MAX, 0})) << "no overflow";
  EXPECT_FALSE(TrapPlacementRules::IsBlockedByForeignVillage({3, 3}, "")) << "no village here";
  EXPECT_FALSE(TrapPlacementRules::IsBlockedByVillageBuilding({3, 3}));
}

TEST_F(TrapPlacementRulesTest, TheServerPlacesATrapWhereTheRulesAllowAndTheEarliestFailingCheckAnswers) {
  const Vector2Int undead = Cell(BM::RuntimeZoneType::Undead);
  const Vector2 at{static_cast<float>(undead.x), static_cast<float>(undead.y)};
  PlayerBehavior* ann = Player("ann", at, "wolves", 0, Summon());
  // The same summon can be tried repeatedly, because a refused placement does not spend it. After
  // the one success any further attempt needs a new summon.
  const auto place = [&](Vector2Int cell) {
    return TrapPlacement::LogicUseTrapPlacement(*ann, "ann", "summon1", cell.x, cell.y);
  };

  // Two checks would fail at once here, so the result shows which of them is asked first.
  ann->SetHealth(0);
  EXPECT_EQ(place({undead.x + 50, undead.y}), R::Unavailable) << "dead and far out of range: dead decides";
  ann->SetHealth(100);
  {
    TrapPlacementFinalWar war;
    war.eliminated = {"ann"};
    EXPECT_EQ(place(undead), R::Unavailable) << "out of the final war";
    // Ann passes the war check now, and the answer comes from the next obstacle, the distance of
    // 50 cells.
    war.eliminated = {"cid"};
    EXPECT_EQ(place({undead.x + 50, undead.y}), R::OutOfRange) << "another player out of the war changes nothing";
  }
  EXPECT_EQ(place({undead.x + 50, undead.y}), R::OutOfRange);
  // The expected answer for Grass is OutOfRange too; no separate result tells the player that the
  // zone was the reason.
  EXPECT_EQ(place(Cell(BM::RuntimeZoneType::Grass)), R::OutOfRange);
  EXPECT_TRUE(InBag(ann, "summon1")) << "every refusal keeps the summon";

  EXPECT_EQ(place(undead), R::Success);
  EXPECT_FALSE(InBag(ann, "summon1"));
  ASSERT_EQ(traps().Count(), 1u);
  EXPECT_TRUE(traps().IsOccupiedByOwnerOrClan(undead, "ann", "wolves"));
  TrapBehavior* trap = nullptr;
  // The placement returns only a result code, so the new trap has to be found among the server's
  // spawned objects.
  for (platform::NetworkIdentity* identity : platform::NetworkServer::SpawnedObjects())
    if (auto* t = identity->GetComponent<TrapBehavior>()) trap = t;
  ASSERT_NE(trap, nullptr);
  EXPECT_TRUE(trap->trapId().starts_with("trap_ann_SpikeTrap_"));
  // The prefix has 19 characters, so the whole id has 51.
  EXPECT_EQ(trap->trapId().size(), std::string("trap_ann_SpikeTrap_").size() + 32) << "32 hex digits";
  EXPECT_EQ(trap->OwnerCharacterId(), "ann");
  EXPECT_EQ(trap->clanId.Value(), "wolves");
  EXPECT_EQ(trap->State(), TrapState::Deploying);
  EXPECT_EQ(TrapRuntimeRegistry::GetGridPosition(*trap), undead);

  // Cid brings a summon of her own and stands on the same spot, so range, zone and bag are all in
  // order and only the occupied cell can refuse her.
  Player("cid", at, "wolves", 0, Summon());
  EXPECT_EQ(TrapPlacement::LogicUseTrapPlacement(*static_cast<PlayerBehavior*>(hub.players["cid"]), "cid", "summon1",
                                                 undead.x, undead.y),
            R::PositionOccupied)
      << "a clanmate's trap holds the cell";
}

TEST_F(TrapPlacementRulesTest, ASummonWhoseTrapCannotBeMadeStaysInTheBag) {
  const Vector2Int undead = Cell(BM::RuntimeZoneType::Undead);
  PlayerBehavior* ann = Player("ann", {static_cast<float>(undead.x), static_cast<float>(undead.y)}, "", 0, Summon());
  // The pool knows its template but has nothing left to hand out and can make no more.
  NetworkPools* pool = pools->Find("SpikeTrap");
  ASSERT_NE(pool, nullptr);
  // Shows that the template name is known and spawnable before the pool is drained, so the refusal
  // below comes from the pool's state and not from a wrong name.
  ASSERT_TRUE(service->CanSpawnTrap("SpikeTrap"));
  while (pool->FreeCount() > 0) pool->Get({-30, -30, 0}, platform::Quaternion::identity());
  // An empty pool would otherwise build another object. With a create function that returns null,
  // the spawn itself fails.
  pool->templatePrefab.create = [] { return static_cast<GameObject*>(nullptr); };

  EXPECT_EQ(TrapPlacement::LogicUseTrapPlacement(*ann, "ann", "summon1", undead.x, undead.y), R::Unavailable);
  EXPECT_TRUE(InBag(ann, "summon1"));
  // The failed attempt must not leave a half-made trap registered, since such an entry would keep
  // the cell occupied.
  EXPECT_EQ(traps().Count(), 0u);

  // A second way to fail: now the pool has no template at all. The summon must survive this one
  // too, and it is still there from the first attempt.
  pool->templatePrefab = {};
  EXPECT_EQ(TrapPlacement::LogicUseTrapPlacement(*ann, "ann", "summon1", undead.x, undead.y), R::Unavailable)
      << "a pool without a template";
  EXPECT_TRUE(InBag(ann, "summon1"));
}

}  // namespace trap_placement_test
