// Village buildings over a real server and two clients on the loopback transport: a member places
// a building, which is charged from the card's price, stored with its parts, spawned for the
// clients and listed for the clan; its part is upgraded while an outsider's upgrade is refused; a
// table of refused placements leaves the clan, its buildings and the hub's records as they were;
// a fallen building does not block its cells; a building's health is stored and stands again; the caravan start is refused without its skill.
#include <gtest/gtest.h>

#include <utility>

#include "clans/tests/ClanVillageLoopback.h"

namespace village_building_loopback_test {

using namespace clan_village_loopback;

// Sends building commands from a clan member and an outsider and compares the answers each one
// hears with the state the server keeps. The shared fixture supplies both clients, the clan, its
// village and its starting 5000 diamonds; In runs code in a client's context and OnServer in the
// server's. Answers arrive only as the world ticks, so a test waits for the expected number of
// them before it reads the last one. The tests begin from a storage placed at 14, 14, except the
// caravan test, which needs no building.
class VillageBuildingLoopback : public ClanVillageLoopback {};

TEST_F(VillageBuildingLoopback, AMemberPlacesABuildingAndUpgradesItsPartWhileAnOutsiderIsRefused) {
  Create(ann, kStorage, kVillage, 14, 14, Token(ann));
  ASSERT_TRUE(Created(ann, 1));
  EXPECT_EQ(LastCreated(ann), ErrorCode::Success);
  const std::string id = IdAt(14, 14);
  // The hub's own record and not a copy: the part's level read from it further down changes when
  // the upgrade succeeds.
  const auto record = OnServer([&] { return world.hub->GetCharacterData(id); });
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->cardId, kStorage);
  EXPECT_EQ(record->clanId.str(), kClan);
  EXPECT_EQ(record->posX, 14.0f);
  ASSERT_EQ(record->equipments.size(), 1u) << "the card's one part";
  EXPECT_EQ(OnServer([&] { return clan->diamond; }), 5000 - kStoragePrice);
  EXPECT_EQ(OnServer([&] { return clan->clanBuildings.size(); }), 1u);
  // A missing object or one of another type counts as health 0, so the check fails instead of
  // following a null pointer.
  EXPECT_GE(OnServer([&] {
              auto* object = dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior(id));
              return object ? object->GetHealth() : 0.0f;
            }),
            1.0f)
      << "a new building stands";
  // Looked for on the outsider's client, since a building must be visible beyond its own clan.
  ASSERT_TRUE(world.TickUntil([&] { return ClientCopy(bob, id) != nullptr; })) << "spawned for every client";

  In(ann, [&] { VillageBuildingCommands::RequestGetClanBuildings(Local(ann), kClan); });
  // The outsider asks for the same clan's list in the same way, so only the membership can explain
  // the different outcome.
  In(bob, [&] { VillageBuildingCommands::RequestGetClanBuildings(Local(bob), kClan); });
  ASSERT_TRUE(world.TickUntil([&] { return In(ann, [&] { return !ann.heard->lists.empty(); }); }, 600));
  EXPECT_EQ(In(ann, [&] { return ann.heard->lists.back(); }), std::vector<std::string>{id});
  // An answer that never comes cannot be waited for. Ann's list has already arrived, and these
  // further ticks give a wrong one for Bob time to show up.
  world.Tick(30);
  EXPECT_TRUE(In(bob, [&] { return bob.heard->lists.empty(); })) << "no list of another clan";

  const std::string partId = record->equipments[0]->id.str();
  const int32_t level = record->equipments[0]->level;
  // Read before any upgrade, because the cost is worked out from the part in its present state and
  // the server charges for the step from that state.
  const int32_t price = OnServer([&] { return BM::ItemPrices::GetUpgradeCost(*record->equipments[0]).value; });
  // Bob uses a valid token of his own, so the refusal is about the clan and not about the token.
  // Level and diamonds must both stay as they were.
  In(bob, [&] { Local(bob).LocalPlayer().RequestUpgradeBuildingEquipment(id, partId, Token(bob)); });
  ASSERT_TRUE(Replies(bob, 1));
  EXPECT_EQ(In(bob, [&] { return bob.heard->replies.back().ErrorCode; }), ErrorCode::ClanNotJoin);
  EXPECT_EQ(record->equipments[0]->level, level);
  EXPECT_EQ(OnServer([&] { return clan->diamond; }), 5000 - kStoragePrice);

  In(ann, [&] { Local(ann).LocalPlayer().RequestUpgradeBuildingEquipment(id, partId, Token(ann)); });
  ASSERT_TRUE(Replies(ann, 1));
  const BuildingResponse upgraded = In(ann, [&] { return ann.heard->replies.back(); });
  EXPECT_EQ(upgraded.ErrorCode, ErrorCode::Success);
  EXPECT_EQ(upgraded.Id.str(), id);
  // Both payments are taken from the starting sum, the building first and then the part's upgrade,
  // which also shows that Bob's refused request cost nothing.
  EXPECT_EQ(upgraded.ClanDiamond, 5000 - kStoragePrice - price);
  EXPECT_EQ(record->equipments[0]->level, level + 1);
}

TEST_F(VillageBuildingLoopback, ARefusedPlacementAnswersItsReasonAndChangesNothing) {
  // This building is needed by the table: it fills the count of 1 in the limit case and blocks the
  // cells of the last two cases.
  Create(ann, kStorage, kVillage, 14, 14, Token(ann));
  ASSERT_TRUE(Created(ann, 1));
  ASSERT_EQ(LastCreated(ann), ErrorCode::Success);
  // The set-up puts the server into the state a case needs and the tear-down undoes it, as all
  // cases share one world. The offset is added to a valid token, so 0 means a correct one and 17 a
  // wrong one.
  struct Case {
    const char* what;
    Member* sender;
    std::function<void()> setUp, tearDown;
    int32_t card, x, y;
    const char* village;
    int32_t tokenOffset;
    ErrorCode code;
  };
  const auto none = [] {};
  // A case departs from a good request in one respect, so its code points to one rule. For the
  // diamonds the clan holds the price less 1, the largest sum that is still too small. The extreme
  // cell uses the smallest and largest 32-bit values, where careless coordinate arithmetic would
  // overflow.
  const std::vector<Case> cases = {
      {"a wrong request token", &ann, none, none, kStorage, 4, 4, kVillage, 17, ErrorCode::InvalidParams},
      {"an outsider", &bob, none, none, kStorage, 4, 4, kVillage, 0, ErrorCode::ClanNotJoin},
      {"a member without the right to build", &ann,
       [&] {
         // Both the role and the clan's leader are changed, so Ann keeps the right to build
         // through neither of them.
         OnServer([&] {
           clan->GetClanMember(ann.account)->memberRole = BM::MemberRole::Member;
           clan->leader = "someone else";
         });
       },
       [&] {
         OnServer([&] {
           clan->GetClanMember(ann.account)->memberRole = BM::MemberRole::Leader;
           clan->leader = ann.account;
         });
       },
       kStorage, 4, 4, kVillage, 0, ErrorCode::DontHavePermissionToDoAction},
      {"another village", &ann, none, none, kStorage, 4, 4, "20_20", 0, ErrorCode::InvalidClan},
      {"a part card", &ann, none, none, kWallPart, 4, 4, kVillage, 0, ErrorCode::ItemTypeMismatch},
      {"the main building", &ann, none, none, GameConst::MAIN_BUILDING_ID, 4, 4, kVillage, 0,
       ErrorCode::ItemTypeMismatch},
      {"a clan at its building count", &ann, [&] { OnServer([&] { config->maxClanBuilding = 1; }); },
       [&] { OnServer([&] { config->maxClanBuilding = 15; }); }, kStorage, 4, 4, kVillage, 0, ErrorCode::InvalidState},
      {"a clan short of diamonds", &ann, [&] { OnServer([&] { clan->diamond = kStoragePrice - 1; }); },
       [&] { OnServer([&] { clan->diamond = 5000 - kStoragePrice; }); }, kStorage, 4, 4, kVillage, 0,
       ErrorCode::InsufficientClanMoney},
      {"a footprint leaving the village", &ann, none, none, kStorage, 19, 10, kVillage, 0, ErrorCode::InvalidPosition},
      {"a cell far outside", &ann, none, none, kStorage, INT32_MIN, INT32_MAX, kVillage, 0, ErrorCode::InvalidPosition},
      {"two cells from a standing building", &ann, none, none, kStorage, 16, 16, kVillage, 0,
       ErrorCode::InvalidPosition},
      {"on the standing building's own cell", &ann, none, none, kStorage, 14, 14, kVillage, 0,
       ErrorCode::InvalidPosition},
  };
  for (const Case& c : cases) {
    c.setUp();
    // Taken after the set-up, so the set-up's own change is not counted as an effect of the
    // request. The tear-down has to come after the comparison for the same reason.
    const HubState before = State();
    // Ann and Bob each collect their own answers and Ann's add up from case to case, so the wait
    // is for one more than the sender has now.
    const std::size_t heard = In(*c.sender, [&] { return c.sender->heard->created.size(); });
    Create(*c.sender, c.card, c.village, c.x, c.y, Token(*c.sender) + c.tokenOffset);
    ASSERT_TRUE(Created(*c.sender, heard + 1)) << c.what;
    EXPECT_EQ(LastCreated(*c.sender), c.code) << c.what;
    EXPECT_EQ(State(), before) << c.what;
    c.tearDown();
  }
}

TEST_F(VillageBuildingLoopback, AFallenBuildingLeavesItsCellsFreeButKeepsItsOwnId) {
  Create(ann, kStorage, kVillage, 14, 14, Token(ann));
  ASSERT_TRUE(Created(ann, 1));
  ASSERT_EQ(LastCreated(ann), ErrorCode::Success);
  const std::string fallen = IdAt(14, 14);
  // The assertion inside the lambda leaves only the lambda, not the test; it is there to avoid
  // setting health on a null object.
  OnServer([&] {
    auto* object = dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior(fallen));
    ASSERT_NE(object, nullptr);
    object->SetHealth(0);
  });
  // A cell that holds a building's record stays taken even when the building has fallen.
  Create(ann, kStorage, kVillage, 14, 14, Token(ann));
  ASSERT_TRUE(Created(ann, 2));
  EXPECT_EQ(LastCreated(ann), ErrorCode::InvalidPosition) << "its record stays, to be repaired";
  // The refusal table uses this same cell, 16, 16, and gets InvalidPosition while the building at
  // 14, 14 stands. The only difference here is its health of 0.
  Create(ann, kStorage, kVillage, 16, 16, Token(ann));
  ASSERT_TRUE(Created(ann, 3));
  EXPECT_EQ(LastCreated(ann), ErrorCode::Success) << "its footprint no longer blocks";
  // Three requests but two payments: the refused one in the middle must not be charged.
  EXPECT_EQ(OnServer([&] { return clan->diamond; }), 5000 - 2 * kStoragePrice);
}

// A building's health outlives the server: a new building stands at the full health its part gives,
// the health it is left with is stored, and the stored record stands again at that health (a
// fallen one fallen, one above its parts' maximum at the maximum).
TEST_F(VillageBuildingLoopback, ABuildingStandsFullWhenNewAndAtItsStoredHealthWhenItStandsAgain) {
  Create(ann, kStorage, kVillage, 14, 14, Token(ann));
  ASSERT_TRUE(Created(ann, 1));
  ASSERT_EQ(LastCreated(ann), ErrorCode::Success);
  const std::string id = IdAt(14, 14);
  // Gives current and maximum health together, so a wrong maximum cannot hide behind a right
  // current value. A building without an object gives -1 for both, which no expected pair
  // contains.
  const auto health = [&] {
    return OnServer([&] {
      auto* object = dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior(id));
      return object ? std::pair{static_cast<int32_t>(object->GetHealth()), object->GetMaxHealth()} : std::pair{-1, -1};
    });
  };
  EXPECT_EQ(health(), (std::pair{500, 500})) << "the wall's health, whole";

  OnServer([&] { dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior(id))->SetHealth(123); });
  std::shared_ptr<BM::CharacterData> stored;
  // The record is copied because it belongs to the restarted hub, while the test goes on using it
  // after that hub's callback has returned.
  world.WithRestartedHub([&](BattleManager& hub) {
    if (auto record = hub.GetCharacterData(id)) stored = std::make_shared<BM::CharacterData>(*record);
  });
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->health, 123) << "stored with the health it was left with";
  ASSERT_EQ(stored->equipments.size(), 1u) << "and with its part";

  // Covers a damaged building, a fallen one and one stored above its maximum: 99999 is cut to 500,
  // while 0 must stay 0 and not be taken for a new building at full health.
  const struct { int32_t stored, standsAt; } cases[] = {{123, 123}, {0, 0}, {99999, 500}};
  for (const auto& c : cases) {
    OnServer([&] {
      // The standing object goes first, so that the one read afterwards is built from the stored
      // record and not left over from the previous case.
      world.hub->DestroyBuildingObject(kStorage, id);
      stored->health = c.stored;
      // The hub now shares this very record with the test, so the next pass changes the health in
      // the hub's data too.
      world.hub->characterDatas[id] = stored;
      ASSERT_NE(world.hub->CreateBuildingObject(stored, false), nullptr);
    });
    EXPECT_EQ(health(), (std::pair{c.standsAt, 500})) << "stored at " << c.stored;
  }

  // The building that stood again is still the one whose health is stored.
  OnServer([&] { dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior(id))->SetHealth(77); });
  // Stays at -1 if the restarted hub has no such record, which keeps a lost building apart from
  // one stored at 0.
  int32_t storedAgain = -1;
  world.WithRestartedHub([&](BattleManager& hub) {
    if (auto record = hub.GetCharacterData(id)) storedAgain = record->health;
  });
  EXPECT_EQ(storedAgain, 77);
}

TEST_F(VillageBuildingLoopback, TheCaravanStartIsRefusedWithoutItsSkillAndShowsItsDialog) {
  // The command returns before the server has judged it, so the refusal is seen through the dialog
  // that later appears among Ann's notices.
  In(ann, [&] { VillageBuildingCommands::RequestStartMerchandise(Local(ann), "no such caravan"); });
  // Polls for up to 600 ticks and accepts the dialog at any place in the list, as other notices
  // may have come before it.
  ASSERT_TRUE(world.TickUntil(
      [&] {
        return In(ann, [&] {
          for (const auto& n : ann.ui->notices)
            if (n == "d269") return true;
          return false;
        });
      },
      600));
}

}  // namespace village_building_loopback_test
