// A real character as the data hub, the final war and the marker colours reach it: each answer of
// its ports follows the character's own state, the changes reach its replicated fields, and the
// lookups find it (or a component that implements a port itself) from a component or an object.
#include <gtest/gtest.h>

#include <string>

#include "characters/CharacterPorts.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/IMerchandiseSkill.h"
#include "characters/testing/NullMerchandiseSkill.h"
#include "characters/tests/PlayerTestFakes.h"
#include "data/model/GameConst.h"
#include "net/testing/NullCharacterBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "ui/testing/NullMarkerCharacter.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace character_ports_test {

namespace BM = KDR::DataModels::BaseModels;
using platform::Str;
using platform::Vector2;
using Type = BM::CharacterType;

// Spots used both to lay out the areas and to place characters. With areas of 10 by 10 none of the
// first three overlap, and kUndead is the position given to the second land, where the fixture
// makes no area.
const Vector2 kPlain{-60, 0}, kClanArea{60, 0}, kFreeForAll{0, 40}, kUndead{400, 0};

// A summoned mob as the mob classes answer it.
class Summon : public CharacterBehavior {
 public:
  // The summoner and its name are held apart, so a test can clear the pointer and still expect the
  // name.
  CharacterBehavior* by = nullptr;
  std::string byName;
  bool siege = false;
  bool IsSummonMob() const override { return true; }
  bool IsSiegeUnit() const override { return siege; }
  CharacterBehavior* GetSummoner() const override { return by; }
  Str GetSummonerName() const override { return Str(byName); }
};

// Counts the calls that end a run, so a test can tell one call from none or two. The remaining
// answers come from NullMerchandiseSkill.
class Caravan : public platform::Component, public NullMerchandiseSkill {
 public:
  int destroyed = 0;
  bool HasReachedDestination() const override { return false; }
  void OnDead() override {}
  void OnDestroyBuilding() override { ++destroyed; }
};

// Components that implement the ports themselves, as the tests' fakes do.
class DirectCharacter : public platform::Component, public NullCharacterBehavior {
 public:
  CharacterType characterType() const override { return CharacterType::Mob; }
  int32_t mobId() const override { return 7; }
  std::string clanId() const override { return "direct"; }
  std::string landId() const override { return {}; }
  std::string GetTeamId() const override { return {}; }
  bool isActive() const override { return true; }
};
// Has two ways to answer as a marker: the one every CharacterBehavior offers through Ports(), and
// its own implementation. The lookup test uses it to show which one wins. Its clanId() hides the
// replicated field of the same name in the base class.
class MarkedMob : public CharacterBehavior, public NullMarkerCharacter {
 public:
  std::string clanId() const override { return "marked"; }
  std::string GetTeamId() const override { return {}; }
  bool IsStandingOnFreeForAll() const override { return false; }
  bool IsInUndeadLand() const override { return false; }
};

class CharacterPortsTest : public ::testing::Test {
 protected:
  // The engine scope has to be open before the world and the objects are made. land_ is a plain
  // pointer taken out of the returned smart pointer, so the fixture does not own the land.
  CharacterPortsTest() : scope_(engine_) {
    WorldManager* world = WorldManager::Instance();
    land_ = world->GenerateNewLand(world_test::Land("CenterLand", {0, 0}, 10, 30, 30, 20, 10), {0, 0}, false, 1).get();
    world->GenerateNewLand(world_test::Land("UndeadLand", {400, 0}, 4, 8, 8, 8, 4), {400, 0}, false, 1);
    Area(kPlain, BM::RuntimeAreaType::General);
    // Entering this area gives a character its clan as its team. kPlain has the same area type
    // without this setting, so a difference between the two comes from the assignment alone.
    Area(kClanArea, BM::RuntimeAreaType::General).SetOnEnterAssignTeamType(BM::AssignTeamType::Clan);
    Area(kFreeForAll, BM::RuntimeAreaType::ArenaFreeForAll);
  }

  // Adds one area to CenterLand and returns it by reference, so that the caller can go on to
  // change a single setting.
  RuntimeAreaController& Area(Vector2 at, BM::RuntimeAreaType type) {
    return *land_->CreateAreaController(false, "", type, 0, true, true, 0, at, {10, 10}, 0, BM::CombatZoneType::PVP,
                                        false, false, false);
  }
  // Builds an object with the identity and health parts before the character itself. Type and name
  // are set before StandAt, so the first land update already meets a complete character. The name
  // serves as object name and as userName, which is why a team such as player_alice can be
  // expected later.
  template <class T>
  T* Make(const char* name, Type type, Vector2 at = kPlain) {
    platform::GameObject* o = platform::GameObject::Create(name);
    o->AddComponent<platform::NetworkIdentity>();
    o->AddComponent<chartest::FakeHealth>();
    T* c = o->AddComponent<T>();
    c->characterType = type;
    c->NetworkuserName(Str(name));
    StandAt(c, at);
    return c;
  }
  // The land update follows the move because it has to work from the new position. Moving the
  // transform without it would leave the land and area answers of the old spot.
  static void StandAt(CharacterBehavior* c, Vector2 at) {
    c->transform().SetPosition({at.x, at.y, 0});
    c->UpdateLandData(false);
  }

  // Declared before scope_: members are built in this order and destroyed in reverse, so the scope
  // closes while its engine still exists.
  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
  RuntimeLandData* land_ = nullptr;
};

// Writes the character's fields directly and reads them back through both interfaces, over four
// kinds of character with differing values, so that a fixed or swapped answer fails in at least
// one row.
TEST_F(CharacterPortsTest, EveryAnswerFollowsTheCharactersOwnState) {
  PlayerBehavior* player = Make<PlayerBehavior>("alice", Type::Player);
  PlayerBehavior* building = Make<PlayerBehavior>("5_10_0_3", Type::Building);
  building->mobId = GameConst::MAIN_BUILDING_ID;
  CharacterBehavior* trap = Make<CharacterBehavior>("trap", Type::Trap);
  trap->mobId = 375;
  Summon* siege = Make<Summon>("ram", Type::Mob);
  siege->siege = true;
  siege->mobId = 90;

  struct Case {
    CharacterBehavior* who;
    const char *clan, *team, *land;
    bool active;
    Type type;
    int32_t card;
    bool siegeUnit, summoned;
  };
  // The ram is given UndeadLand although Make stood it at kPlain, so landId has to come from the
  // field and not from the position. The building row leaves team and land empty and is the
  // inactive one.
  const Case cases[] = {
      {player, "Wolves", "red", "CenterLand", true, Type::Player, 0, false, false},
      {building, "Wolves", "", "", false, Type::Building, GameConst::MAIN_BUILDING_ID, false, false},
      {trap, "", "blue", "CenterLand", true, Type::Trap, 375, false, false},
      {siege, "Bears", "", "UndeadLand", true, Type::Mob, 90, true, true},
  };
  for (const Case& c : cases) {
    c.who->clanId = Str(c.clan);
    c.who->teamId = Str(c.team);
    // An empty land in the table is stored as a null text, not an empty one. The port still has to
    // answer "", since a std::string cannot be null.
    c.who->landId = *c.land ? Str(c.land) : Str::Null();
    c.who->isActive = c.active;
    // One object is taken as two interfaces. Clan and team exist in both, so each is asked of
    // both.
    const ICharacterBehavior& port = c.who->Ports();
    const IMarkerCharacter& marker = c.who->Ports();
    const std::string name = c.who->userName.Value();
    EXPECT_EQ(port.characterType(), c.type) << name;
    EXPECT_EQ(port.mobId(), c.card) << name;
    EXPECT_EQ(port.clanId(), c.clan) << name;
    EXPECT_EQ(marker.clanId(), c.clan) << name;
    EXPECT_EQ(port.GetTeamId(), c.team) << name;
    EXPECT_EQ(marker.GetTeamId(), c.team) << name;
    EXPECT_EQ(port.landId(), c.land) << name;
    EXPECT_EQ(port.isActive(), c.active) << name;
    EXPECT_EQ(port.IsSiegeUnit(), c.siegeUnit) << name;
    EXPECT_EQ(port.IsSummonMob(), c.summoned) << name;
  }
  // Nothing is kept: a later change of the character shows at once.
  player->clanId = Str("Bears");
  player->teamId = Str("green");
  EXPECT_EQ(player->Ports().clanId(), "Bears");
  EXPECT_EQ(player->Ports().GetTeamId(), "green");
}

// Sets the clan through the port and checks three effects: the field's value, its dirty bit and
// the team that the area hands out.
TEST_F(CharacterPortsTest, AClanGivenThroughThePortIsReplicatedAndTheAreaEntryRunsAgain) {
  PlayerBehavior* inClanArea = Make<PlayerBehavior>("alice", Type::Player, kClanArea);
  PlayerBehavior* elsewhere = Make<PlayerBehavior>("bob", Type::Player, kPlain);
  CharacterBehavior* building = Make<CharacterBehavior>("5_1_1_3", Type::Building, kClanArea);
  // Set after Make has placed him, so the team is there to be lost if the clan change wrongly
  // touched it.
  elsewhere->teamId = Str("red");

  struct Case {
    CharacterBehavior* who;
    const char* team;  // after the change
  };
  // Alice and the building stand in the clan area, so their team becomes Wolves. Bob stands in the
  // plain area and keeps red, although his clan changes too.
  const Case cases[] = {{inClanArea, "Wolves"}, {elsewhere, "red"}, {building, "Wolves"}};
  for (const Case& c : cases) {
    c.who->Ports().UpdateClanId("Wolves");
    const std::string name = c.who->userName.Value();
    EXPECT_EQ(c.who->clanId.Value(), Str("Wolves")) << name;
    // The character's mask holds one bit for each replicated field. If the bit of clanId is not
    // set, the next delta leaves the new clan out.
    EXPECT_NE(c.who->syncVarDirtyBits() & c.who->clanId.dirtyBit(), 0u) << name << ": sent to the clients";
    EXPECT_EQ(std::string(c.who->teamId.Value()), c.team) << name;
  }
  // Leaving the clan: the area gives the player's own team again.
  inClanArea->Ports().UpdateClanId("");
  EXPECT_EQ(inClanArea->clanId.Value(), Str(""));
  // With no clan left to hand out, the team is "player_" followed by the userName, here alice.
  EXPECT_EQ(std::string(inClanArea->teamId.Value()), "player_alice");
}

TEST_F(CharacterPortsTest, TheServersChangesReachTheCharacter) {
  PlayerBehavior* building = Make<PlayerBehavior>("5_m_3", Type::Building);
  building->mobId = GameConst::MACHANDISE_BUILDING;
  // Starts at 30 so that the 0 expected below proves a write and not an untouched default.
  building->NetworkpreparationSafeTime(30);
  // The skill sits on a child object, so OnDestroyBuilding has to look below the building's own
  // object to find it.
  auto* caravan = platform::GameObject::Create("Skill", &building->gameObject())->AddComponent<Caravan>();
  CharacterBehavior* mob = Make<CharacterBehavior>("wolf", Type::Mob);

  ICharacterBehavior& port = building->Ports();
  // The first value is the preparation time and the second the protection time. Using 0 and 600
  // makes a swap of the two visible.
  port.SetProtectionTimes(0, 600);
  EXPECT_FLOAT_EQ(building->preparationSafeTime.Value(), 0);
  EXPECT_FLOAT_EQ(building->protectionTime.Value(), 600);
  EXPECT_FLOAT_EQ(building->GetProtectionTime(), 600);
  port.SetHealth(0);
  EXPECT_EQ(building->GetComponent<chartest::FakeHealth>()->value, 0);
  port.OnDestroyBuilding();
  EXPECT_EQ(caravan->destroyed, 1) << "the merchandise skill ends its run";

  // A character that is no player object holds no protection times and no skill.
  mob->Ports().SetProtectionTimes(5, 6);
  mob->Ports().OnDestroyBuilding();
  // Neither this call nor the two before it has a result to check on a mob. They pass by returning
  // normally, here with an empty record.
  mob->Ports().LogicLoadCharacterData(std::make_shared<BM::CharacterData>(), false);
  // Health is not tied to player objects: the port reaches the health component beside any
  // character, so the mob takes the 40.
  mob->Ports().SetHealth(40);
  EXPECT_EQ(mob->GetComponent<chartest::FakeHealth>()->value, 40);
}

TEST_F(CharacterPortsTest, ASummonNamesItsSummonerThroughThePort) {
  PlayerBehavior* owner = Make<PlayerBehavior>("alice", Type::Player);
  Summon* pet = Make<Summon>("pet", Type::Mob);
  pet->by = owner;
  pet->byName = "alice";
  // The port answers with the summoner's port, not with the component, so the addresses compared
  // are those of two ports.
  EXPECT_EQ(pet->Ports().summoner(), &owner->Ports());
  EXPECT_EQ(pet->Ports().summonerName(), "alice");
  EXPECT_TRUE(pet->Ports().IsSummonMob());
  EXPECT_FALSE(pet->Ports().IsSiegeUnit());
  pet->by = nullptr;
  EXPECT_EQ(pet->Ports().summoner(), nullptr) << "its summoner gone, the name stays";
  EXPECT_EQ(pet->Ports().summonerName(), "alice");
  // A character that was not summoned answers null and an empty name.
  EXPECT_EQ(owner->Ports().summoner(), nullptr);
  EXPECT_EQ(owner->Ports().summonerName(), "");
}

TEST_F(CharacterPortsTest, TheMarkerSaysWhereTheCharacterStands) {
  PlayerBehavior* player = Make<PlayerBehavior>("alice", Type::Player);
  struct Case {
    const char* where;
    Vector2 at;
    bool freeForAll, undead;
  };
  const Case cases[] = {{"an ordinary area", kPlain, false, false},
                        {"a free-for-all arena", kFreeForAll, true, false},
                        {"the undead land", kUndead, false, true},
                        {"outside every land", {5000, 5000}, false, false}};
  // Taken once, before the first move. The answers below must therefore be worked out on each call
  // and not when the port is handed out.
  const IMarkerCharacter& marker = player->Ports();
  for (const Case& c : cases) {
    // The same player walks through the rows in order, so each step also checks that the last
    // answer is dropped: free-for-all turns false again in the undead land, and undead turns false
    // again outside.
    StandAt(player, c.at);
    EXPECT_EQ(marker.IsStandingOnFreeForAll(), c.freeForAll) << c.where;
    EXPECT_EQ(marker.IsInUndeadLand(), c.undead) << c.where;
  }
}

// Compares addresses, so a lookup that returned another object with equal answers would still
// fail.
TEST_F(CharacterPortsTest, TheLookupsFindTheCharacterAndPreferAComponentThatImplementsAPort) {
  PlayerBehavior* player = Make<PlayerBehavior>("alice", Type::Player);
  auto* direct = platform::GameObject::Create("direct")->AddComponent<DirectCharacter>();
  MarkedMob* marked = Make<MarkedMob>("marked", Type::Mob);
  platform::GameObject* bare = platform::GameObject::Create("bare");
  // A component that is no character and implements neither port. It also makes sure that the bare
  // object is not simply empty.
  platform::Component* other = bare->AddComponent<chartest::FakeHealth>();

  struct Case {
    const char* name;
    platform::Component* component;
    const ICharacterBehavior* behavior;
    const IMarkerCharacter* marker;
  };
  // A direct implementation is preferred for each port separately: the marked mob is its own
  // marker, while its behavior still comes from Ports(). The direct character has no
  // CharacterBehavior to fall back on, so its marker is null. A null component is allowed and
  // finds nothing.
  const Case cases[] = {
      {"a player", player, &player->Ports(), &player->Ports()},
      {"a component implementing ICharacterBehavior", direct, direct, nullptr},
      {"a character implementing IMarkerCharacter", marked, &marked->Ports(), marked},
      {"another component", other, nullptr, nullptr},
      {"none", static_cast<platform::Component*>(nullptr), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CharacterPorts::BehaviorOf(c.component), c.behavior) << c.name;
    EXPECT_EQ(CharacterPorts::MarkerOf(c.component), c.marker) << c.name;
    // Selects the lookup for a const component, which has to give the same addresses as the other.
    const platform::Component* constant = c.component;
    EXPECT_EQ(CharacterPorts::BehaviorOf(constant), c.behavior) << c.name;
    EXPECT_EQ(CharacterPorts::MarkerOf(constant), c.marker) << c.name;
  }

  // From an object: the component that answers, and its port.
  EXPECT_EQ(CharacterPorts::BehaviorHolder(player->gameObject()), player);
  EXPECT_EQ(CharacterPorts::BehaviorOf(player->gameObject()), &player->Ports());
  // The holder is the component and BehaviorOf its port. Here both are one object seen through two
  // of its base classes.
  EXPECT_EQ(CharacterPorts::BehaviorHolder(direct->gameObject()), direct);
  EXPECT_EQ(CharacterPorts::BehaviorOf(direct->gameObject()), direct);
  EXPECT_EQ(CharacterPorts::BehaviorHolder(*bare), nullptr);
  EXPECT_EQ(CharacterPorts::BehaviorOf(*bare), nullptr);
}

}  // namespace character_ports_test
