/*
 * Builds a small server world with one area for each kind of ground and asks its characters
 * whether they may fight. The main table changes one condition per row, hands the resulting
 * attacker and target to CanAttack and compares the answer, so each refusal is tied to a step of
 * the rule. The same fixture then holds the cheaper ZoneMayAllow against the full check and covers
 * team assignment, auto shields and CanAttackPlayer. The data hub, final war and area clash are
 * fakes that take effect through service bindings, so making or dropping a binding switches that
 * influence on or off. The closing test calls static functions for icons and draw order and needs
 * no world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "PlayerTestFakes.h"
#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/IAreaClashManager.h"
#include "characters/testing/NullAreaClashManager.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/testing/NullDataHolder.h"
#include "data/testing/NullDataHub.h"
#include "events/ports/IPlayerAuto.h"
#include "events/testing/NullPlayerAuto.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"
#include "ui/ports/IFinalWarManager.h"
#include "ui/testing/NullFinalWarManager.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

using KDR::DataModels::BaseModels::IDataHub;

namespace combat_eligibility_test {

using platform::Str;
using platform::Vector2;
namespace BM = KDR::DataModels::BaseModels;
using Type = BM::CharacterType;
using Zone = BM::CombatZoneType;
using AreaType = BM::RuntimeAreaType;
using Team = BM::AssignTeamType;

// A mob whose mob-class answers are fields.
class TestMob : public CharacterBehavior {
 public:
  // By default this is a plain mob that may attack neither other mobs nor buildings and has no
  // shield or protection. A test sets just the answers its rule depends on.
  bool mob = true, siege = false, summoned = false, otherMobs = false, shield = false, buildings = false;
  float protection = 0;
  CharacterBehavior* summonerObject = nullptr;
  bool IsMobBehavior() const override { return mob; }
  bool IsSiegeUnit() const override { return siege; }
  bool IsSummonMob() const override { return summoned; }
  CharacterBehavior* GetSummoner() const override { return summonerObject; }
  bool CanAttackOtherMob() const override { return otherMobs; }
  bool HasMobAutoShield() const override { return shield; }
  float GetMobProtectionTime() const override { return protection; }
  bool CanAttackBuildingAsMob() const override { return buildings; }
};

// Being a component as well as the automation port lets a test add it to a player's object, or
// destroy it there, as TheAutoShieldFollowsTheAutomationComponent does.
class TestAuto : public platform::Component, public NullPlayerAuto {
 public:
  bool shield = false;
  bool IsAutoShieldActived() const override { return shield; }
  bool IsAutoMode() const override { return false; }
};

// The defaults describe a running game that is not in maintenance, so the hub refuses nothing
// until a row changes one of its two fields.
class Hub : public KDR::DataModels::BaseModels::NullDataHub {
 public:
  bool HasGameLogic() const override { return true; }
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return nullptr; }
  int32_t GetIngredientId(float, float, const RuntimeLandData&) const override { return -1; }
  std::string GetBuildingId(const BM::VillageBuilding&) const override { return {}; }
  bool IsMaintenance() const override { return maintenance; }
  // Only the clan named in protectedClan gets the state with flags set. Other clans get the
  // default state, which the last row of step 22 relies on for its allowed attack.
  ClanVillageState GetClanVillageState(std::string_view clan) const override {
    return clan == protectedClan ? ClanVillageState{true, true, true, false} : ClanVillageState{};
  }
  bool maintenance = false;
  std::string protectedClan;
};

// Blocks each pair it is asked about, so a row that creates it must come out as refused whatever
// the characters look like.
class War : public NullFinalWarManager {
 public:
  const RuntimeAreaController* GetProtectedVillage(const CharacterBehavior&, std::string_view) const override {
    return nullptr;
  }
  std::optional<Vector2> ResolveVillagePosition(const RuntimeAreaController*, const RuntimeLandData*, Vector2,
                                                Vector2 target, bool, bool) const override {
    return target;
  }
  bool BlocksCombat(const CharacterBehavior&, const CharacterBehavior&) const override { return true; }
  // The binding is a member, so constructing a War is enough to bring the final war into force and
  // destroying it ends that. No separate call is needed.
  platform::ServiceBinding<IFinalWarManager> binding_{this};
};

// Allows each pair it is asked about. An allowed attack on safe ground therefore shows that the
// clash's answer was taken in place of the zone's.
class Clash : public NullAreaClashManager {
 public:
  bool CanAttackAreaClash(const CharacterBehavior&, const CharacterBehavior&) const override { return true; }
  platform::ServiceBinding<IAreaClashManager> binding_{this};
};

// Where each kind of ground lies on the test land.
const Vector2 kPvp{-60, 0}, kSafe{-30, 0}, kPve{0, 0}, kProtected{30, 0}, kClanPvp{60, 0}, kFreeForAll{0, 40},
    kNowhere{0, -60};

// The registry's card table, as these rules read it.
class CardTable : public BM::NullDataHolder {
 public:
  // An id without a card gives null, not an empty card. The fixture adds just card 900, so mobs
  // with other ids have no combat plane to look up.
  std::shared_ptr<BM::Card> GetCard(int32_t id) const override {
    auto it = cards.find(id);
    return it == cards.end() ? nullptr : it->second;
  }
  // Reading card->id here is sound because std::move is only a cast. The pointer is emptied inside
  // the assignment, after the key has been worked out. A second card with the same id replaces the
  // first.
  void Add(std::shared_ptr<BM::Card> card) { cards[card->id] = std::move(card); }
  std::map<int32_t, std::shared_ptr<BM::Card>> cards;

 private:
  platform::ServiceBinding<BM::IDataHolder> binding_{this};
};

class CombatEligibility : public ::testing::Test {
 public:
  // The engine scope is entered in the initializer list, so WorldManager::Instance() in the body
  // is already asked within this engine.
  CombatEligibility() : scope_(engine_) {
    world_ = WorldManager::Instance();
    land_ = world_->GenerateNewLand(world_test::Land("Field", {0, 0}, 10, 30, 30, 20, 10), {0, 0}, false, 1).get();
    Area(kPvp, Zone::PVP);
    Area(kSafe, Zone::Safe);
    Area(kPve, Zone::PVE);
    Area(kProtected, Zone::PVPWithProtection);
    // Differs from kPvp only in its team rule, so rows 16-17 can put down a changed answer to the
    // team rather than to the zone.
    Area(kClanPvp, Zone::PVP).SetOnEnterAssignTeamType(Team::Clan);
    // The zone is PVP like kPvp and only the area type differs, which is what the merchandise
    // building's row depends on.
    Area(kFreeForAll, Zone::PVP, AreaType::ArenaFreeForAll);
    // The one air card. A mob becomes an air target by taking 900 as its mobId, as the bird in
    // step 10 does.
    auto air = std::make_shared<BM::Card>();
    air->id = 900;
    air->combatPlane = BM::CombatPlane::Air;
    catalog_.Add(air);
  }

  // The areas reach 10 by 10 and their centres lie at least 30 apart, so no point belongs to two
  // of them. Nothing is created at kNowhere, which gives the tests a spot on no area. The returned
  // reference lets the caller go on to set the team rule.
  RuntimeAreaController& Area(Vector2 at, Zone zone, AreaType type = AreaType::General) {
    return *land_->CreateAreaController(false, "", type, 0, true, true, 0, at, {10, 10}, 0, zone, false, false, false);
  }

  // The C++ class and the character type are chosen separately, so a PlayerBehavior can be made as
  // a Building, as rows 12 and 22 do. Health starts at 100, well above the limit of step 9, and
  // the name becomes the userName that the area-clash rule reads.
  template <class T>
  T* Make(const char* name, Type type, Vector2 at) {
    platform::GameObject* o = platform::GameObject::Create(name);
    o->AddComponent<platform::NetworkIdentity>();
    o->AddComponent<chartest::FakeHealth>()->value = 100;
    T* c = o->AddComponent<T>();
    c->characterType = type;
    c->userName = Str(name);
    o->transform().SetPosition({at.x, at.y, 0});
    return c;
  }
  // Adds the automation component that Shield later looks up. Other characters made through Make
  // do not have one.
  PlayerBehavior* Player(const char* name, Vector2 at = kPvp) {
    PlayerBehavior* p = Make<PlayerBehavior>(name, Type::Player, at);
    p->gameObject().AddComponent<TestAuto>();
    return p;
  }
  // The land data is refreshed at once, so a CanAttack that follows judges the new ground and not
  // the one the character came from.
  static void MoveTo(CharacterBehavior* c, Vector2 at) {
    c->transform().SetPosition({at.x, at.y, 0});
    c->UpdateLandData(true);
  }
  // Valid only for a character made by Player that still has its TestAuto, since the component is
  // used without a check for null.
  static void Shield(CharacterBehavior* c) { c->GetComponent<TestAuto>()->shield = true; }

  // The order of these members matters. The engine and its scope come first, so the bindings below
  // are made while the scope is active, and on teardown they are released before the scope and the
  // engine go.
  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
  CardTable catalog_;
  WorldManager* world_ = nullptr;
  RuntimeLandData* land_ = nullptr;
  Hub hub_;
  // Held by pointer so that a row can take the hub away altogether. That is a different case from
  // a hub that is present but in maintenance, and step 5 tests both.
  std::unique_ptr<platform::ServiceBinding<IDataHub>> hubBinding_ =
      std::make_unique<platform::ServiceBinding<IDataHub>>(&hub_);
  // Both stay null unless a test creates them, so by default no final war blocks a fight and no
  // clash decides one.
  std::unique_ptr<War> war_;
  std::unique_ptr<Clash> clash_;
};

// One row per step of the rule, in its order: each row starts from two clanless players on PVP
// ground, who may fight, and changes what that step looks at.
TEST_F(CombatEligibility, DecisionTableInStepOrder) {
  struct Row {
    const char* step;
    // Receives the prepared target and returns the one to use, which may be a new character or
    // null. The attacker comes by reference so that a row can replace it with a mob or a building.
    std::function<CharacterBehavior*(CombatEligibility&, CharacterBehavior*& attacker, CharacterBehavior* target)> set;
    bool expected;
  };
  using F = CombatEligibility;
  // The order of the rows follows the steps. A row must not trip an earlier step by accident, or
  // its refusal would say nothing about its own, so most rows leave everything else at the allowed
  // default.
  const Row rows[] = {
      {"1 a building never attacks a trap",
       [](F& f, CharacterBehavior*& a, CharacterBehavior*) {
         a = f.Make<CharacterBehavior>("b", Type::Building, kPvp);
         return f.Make<CharacterBehavior>("trap", Type::Trap, kPvp);
       },
       false},
      {"2 a plain mob never attacks a trap",
       [](F& f, CharacterBehavior*& a, CharacterBehavior*) {
         a = f.Make<TestMob>("m", Type::Mob, kPvp);
         return f.Make<CharacterBehavior>("trap", Type::Trap, kPvp);
       },
       false},
      {"3 no target", [](F&, CharacterBehavior*&, CharacterBehavior*) -> CharacterBehavior* { return nullptr; }, false},
      {"4 the final war blocks the fight",
       [](F& f, CharacterBehavior*&, CharacterBehavior* t) {
         f.war_ = std::make_unique<War>();
         return t;
       },
       false},
      {"5 no data hub",
       [](F& f, CharacterBehavior*&, CharacterBehavior* t) {
         f.hubBinding_.reset();
         return t;
       },
       false},
      {"5 the hub is in maintenance",
       [](F& f, CharacterBehavior*&, CharacterBehavior* t) {
         f.hub_.maintenance = true;
         return t;
       },
       false},
      {"6 an inactive target",
       [](F&, CharacterBehavior*&, CharacterBehavior* t) {
         t->isActive = false;
         return t;
       },
       false},
      {"7 the attacker watches an ad",
       [](F&, CharacterBehavior*& a, CharacterBehavior* t) {
         a->AsPlayer()->isWatchingAd = true;
         return t;
       },
       false},
      {"8 an NPC target",
       [](F&, CharacterBehavior*&, CharacterBehavior* t) {
         // Only the type changes. The target is still a healthy player object on PVP ground, so
         // the refusal comes from the type alone.
         t->characterType = Type::Npc;
         return t;
       },
       false},
      {"9 a target below 1 health",
       [](F&, CharacterBehavior*&, CharacterBehavior* t) {
         // The limit is 1, so 0 counts as dead here although the object is still active.
         t->GetComponent<chartest::FakeHealth>()->value = 0;
         return t;
       },
       false},
      {"10 a player cannot reach an air target",
       [](F& f, CharacterBehavior*&, CharacterBehavior*) {
         // The bird stands on PVP ground and is an ordinary mob apart from its card. Step 21
         // allows a player to attack a mob without that card, so the air plane makes the
         // difference.
         TestMob* bird = f.Make<TestMob>("bird", Type::Mob, kPvp);
         bird->mobId = 900;
         return bird;
       },
       false},
      {"11 an area-clash target without the clash",
       [](F&, CharacterBehavior*&, CharacterBehavior* t) {
         // The userName marks an area-clash target. The character type is still Player, so this
         // rule does not look for a building.
         t->userName = Str("area_clash_pool_1");
         return t;
       },
       false},
      {"11 an area-clash target decided by the clash, even on safe ground",
       [](F& f, CharacterBehavior*&, CharacterBehavior* t) {
         // With the clash bound, its answer is final and step 13 is not reached. The same move to
         // kSafe without the pool name is refused two rows further down.
         f.clash_ = std::make_unique<Clash>();
         t->userName = Str("area_clash_pool_1");
         MoveTo(t, kSafe);
         return t;
       },
       true},
      {"12 a clanless player attacks a building",
       [](F& f, CharacterBehavior*&, CharacterBehavior*) { return f.Make<PlayerBehavior>("b", Type::Building, kPvp); },
       false},
      {"13 the target stands on safe ground",
       [](F&, CharacterBehavior*&, CharacterBehavior* t) {
         MoveTo(t, kSafe);
         return t;
       },
       false},
      {"14 a mob attacks a mob",
       [](F& f, CharacterBehavior*& a, CharacterBehavior*) {
         a = f.Make<TestMob>("m1", Type::Mob, kPvp);
         return f.Make<TestMob>("m2", Type::Mob, kPvp);
       },
       false},
      {"14 a mob that may attack other mobs",
       [](F& f, CharacterBehavior*& a, CharacterBehavior*) {
         TestMob* m = f.Make<TestMob>("m1", Type::Mob, kPvp);
         // The row before has the same two mobs without this flag and is refused, so the
         // attacker's permission alone turns the answer.
         m->otherMobs = true;
         a = m;
         return f.Make<TestMob>("m2", Type::Mob, kPvp);
       },
       true},
      {"15 the target stands in no area",
       [](F&, CharacterBehavior*&, CharacterBehavior* t) {
         MoveTo(t, kNowhere);
         return t;
       },
       false},
      {"16-17 clan mates on ground whose rule gives the clan as team",
       [](F&, CharacterBehavior*& a, CharacterBehavior* t) {
         // The area's rule gives both of them the team "Wolves", and members of one team may not
         // fight.
         a->clanId = Str("Wolves");
         t->clanId = Str("Wolves");
         MoveTo(a, kClanPvp);
         MoveTo(t, kClanPvp);
         return t;
       },
       false},
      {"16-17 clanless players there get their own teams",
       [](F&, CharacterBehavior*& a, CharacterBehavior* t) {
         // Without a clan the rule builds a team from the user name, so these two get "player_a"
         // and "player_t". The teams differ and the attack is allowed on the ground that protects
         // clan mates.
         MoveTo(a, kClanPvp);
         MoveTo(t, kClanPvp);
         return t;
       },
       true},
      {"18 the target player's auto shield",
       [](F&, CharacterBehavior*&, CharacterBehavior* t) {
         Shield(t);
         return t;
       },
       false},
      {"19 a shielded summoned mob as target",
       [](F& f, CharacterBehavior*&, CharacterBehavior*) {
         TestMob* m = f.Make<TestMob>("pet", Type::Mob, kPvp);
         // The shield is the mob's own answer here and needs no TestAuto. The next row gives the
         // same pet the attacker's role, since the shield stops fights in both directions.
         m->summoned = m->shield = true;
         return m;
       },
       false},
      {"20 a shielded summoned mob as attacker",
       [](F& f, CharacterBehavior*& a, CharacterBehavior* t) {
         TestMob* m = f.Make<TestMob>("pet", Type::Mob, kPvp);
         m->summoned = m->shield = true;
         a = m;
         return t;
       },
       false},
      {"21 a shielded player attacks the mob that spares shields",
       [](F& f, CharacterBehavior*& a, CharacterBehavior*) {
         Shield(a);
         TestMob* m = f.Make<TestMob>("m", Type::Mob, kPvp);
         // A shielded attacker is refused only against this mob id. The next row keeps the shield,
         // leaves the id at its default and is allowed.
         m->mobId = CharacterBehavior::ShieldIgnoringMobId;
         return m;
       },
       false},
      {"21 a shielded player attacks any other mob",
       [](F& f, CharacterBehavior*& a, CharacterBehavior*) {
         Shield(a);
         return f.Make<TestMob>("m", Type::Mob, kPvp);
       },
       true},
      {"22 a player of an NPC clan attacks a building",
       [](F& f, CharacterBehavior*& a, CharacterBehavior*) {
         // Belonging to a clan gets the player past step 12, which stops clanless ones. This name
         // counts as an NPC clan, while "Frost Viking" in the rows below counts as a clan of
         // users.
         a->clanId = Str("Orc Revenge");
         return f.Make<PlayerBehavior>("b", Type::Building, kPvp);
       },
       false},
      {"22 the merchandise building in a free-for-all arena",
       [](F& f, CharacterBehavior*& a, CharacterBehavior*) {
         a->clanId = Str("Frost Viking");
         // Attacker and building both stand in the arena, and the building carries the merchandise
         // id. The last row of step 22 has the same clan and is allowed against an ordinary
         // building on kPvp.
         MoveTo(a, kFreeForAll);
         PlayerBehavior* b = f.Make<PlayerBehavior>("caravan", Type::Building, kFreeForAll);
         b->mobId = CharacterBehavior::MerchandiseBuildingMobId;
         return b;
       },
       false},
      {"22 the attacker's own village is protected",
       [](F& f, CharacterBehavior*& a, CharacterBehavior*) {
         a->clanId = Str("Frost Viking");
         // The protection belongs to the attacker's clan and not to the building's. Who lives
         // under protection may not attack buildings either.
         f.hub_.protectedClan = "Frost Viking";
         return f.Make<PlayerBehavior>("b", Type::Building, kPvp);
       },
       false},
      {"22 a mob that may not attack buildings",
       [](F& f, CharacterBehavior*& a, CharacterBehavior*) {
         // The refusal comes from the default buildings = false of TestMob. A mob has no need of a
         // clan here, since step 12 concerns players.
         a = f.Make<TestMob>("m", Type::Mob, kPvp);
         return f.Make<PlayerBehavior>("b", Type::Building, kPvp);
       },
       false},
      {"22 a player of a user clan attacks an unprotected building",
       [](F& f, CharacterBehavior*& a, CharacterBehavior*) {
         a->clanId = Str("Frost Viking");
         return f.Make<PlayerBehavior>("b", Type::Building, kPvp);
       },
       true},
      {"24 the target stands on PVE ground",
       [](F&, CharacterBehavior*&, CharacterBehavior* t) {
         MoveTo(t, kPve);
         return t;
       },
       false},
      {"24 the attacker has protection time left",
       [](F&, CharacterBehavior*& a, CharacterBehavior* t) {
         // Only the attacker stands in the protected zone, and the target stays on kPvp. The time
         // left on the attacker's side is enough to refuse.
         MoveTo(a, kProtected);
         a->AsPlayer()->protectionTime = 5.0f;
         return t;
       },
       false},
      {"24 protection time at exactly 0",
       [](F&, CharacterBehavior*& a, CharacterBehavior* t) {
         // The protection time keeps its default of 0, and the zone alone does not refuse.
         // Protection holds only while the time is above 0.
         MoveTo(a, kProtected);
         return t;
       },
       true},
      {"25 a protected summoned mob",
       [](F& f, CharacterBehavior*&, CharacterBehavior*) {
         // The summoned pet is judged by its own protection time of 3, while the attacking player
         // stands on PVP ground and has none.
         TestMob* m = f.Make<TestMob>("pet", Type::Mob, kProtected);
         m->summoned = true;
         m->protection = 3;
         return m;
       },
       false},
      {"26 two clanless players on PVP ground", [](F&, CharacterBehavior*&, CharacterBehavior* t) { return t; }, true},
  };
  for (const Row& row : rows) {
    CombatEligibility& f = *this;
    // Rows change these shared fakes, so each pass starts by restoring them. The hub is
    // overwritten in place, which keeps its address valid for bindings, and its binding is made
    // anew because the "no data hub" row drops it.
    f.hub_ = Hub{};
    f.hubBinding_ = std::make_unique<platform::ServiceBinding<IDataHub>>(&f.hub_);
    f.war_.reset();
    f.clash_.reset();
    // Each row gets a new pair of players, so health, clans and shields set by earlier rows do not
    // carry over.
    CharacterBehavior* attacker = Player("a");
    CharacterBehavior* target = row.set(f, attacker, Player("t"));
    EXPECT_EQ(attacker->CanAttack(target), row.expected) << row.step;
  }
}

// The zone shortcut a crowd's scan takes turns away only targets the full check refuses, and it
// does turn away the pairs a safe or PVE zone keeps apart.
TEST_F(CombatEligibility, TheZoneShortcutRefusesOnlyWhatTheFullCheckRefuses) {
  // Without the clash the full check would refuse the pool's targets everywhere, and a shortcut
  // that wrongly turned them away would go unnoticed.
  clash_ = std::make_unique<Clash>();
  struct Kind {
    const char* name;
    Type type;
  };
  // The name is passed to Make and becomes the userName, which is how the last kind turns into an
  // area-clash target. It shares the Building type with the second kind.
  const Kind kinds[] = {{"player", Type::Player},
                        {"building", Type::Building},
                        {"mob", Type::Mob},
                        {"area_clash_pool_1", Type::Building}};
  const Vector2 places[] = {kPvp, kSafe, kPve, kProtected, kNowhere};
  // The loops try 5 * 4 * 5 = 100 pairs, and the shortcut must turn away 40 of them. An exact
  // count is needed because a shortcut that allowed everything would pass the implication inside
  // the loop.
  int keptApart = 0;
  for (const Vector2 own : places)
    for (const Kind& kind : kinds)
      for (const Vector2 theirs : places) {
        PlayerBehavior* attacker = Player("a", own);
        CharacterBehavior* target = kind.type == Type::Mob ? Make<TestMob>(kind.name, kind.type, theirs)
                                                           : Make<CharacterBehavior>(kind.name, kind.type, theirs);
        // A player who stands in no area is treated as if on safe ground, so kNowhere and kSafe
        // give the same count of refusals.
        const Zone zone = attacker->GetCombatZone().value_or(Zone::Safe);
        const bool mayAllow = attacker->ZoneMayAllow(zone, *target);
        const bool canAttack = attacker->CanAttack(target);
        // Reads as an implication: whoever can be attacked must pass the shortcut. The reverse is
        // not required, since the full check refuses for many more reasons.
        EXPECT_TRUE(mayAllow || !canAttack)
            << kind.name << " at " << theirs.x << "," << theirs.y << " from " << own.x << "," << own.y;
        keptApart += mayAllow ? 0 : 1;
      }
  // Where the attacker stands in a safe zone or in none, everyone but the pool; in a PVE zone the
  // player and the building.
  EXPECT_EQ(keptApart, (2 * 3 + 2) * 5);
  PlayerBehavior* inPve = Player("p", kPve);
  EXPECT_TRUE(inPve->ZoneMayAllow(Zone::PVE, *Make<TestMob>("m", Type::Mob, kPve)));
  // The zone is an argument and is not read from the player, who stands on PVE ground here. The
  // pool's target passes even with Safe.
  EXPECT_TRUE(inPve->ZoneMayAllow(Zone::Safe, *Make<CharacterBehavior>("area_clash_pool_2", Type::Building, kSafe)));
  EXPECT_TRUE(inPve->CanAttack(Make<CharacterBehavior>("area_clash_pool_3", Type::Building, kSafe)));
}

// On this ground the check has to work out a team for both players. It must do so without storing
// the result, because a question about a possible attack may not change state that is sent to
// clients.
TEST_F(CombatEligibility, TheCheckWritesNoTeam) {
  PlayerBehavior* a = Player("a", kClanPvp);
  PlayerBehavior* t = Player("t", kClanPvp);
  a->clanId = Str("Wolves");
  EXPECT_TRUE(a->CanAttack(t));
  EXPECT_EQ(a->teamId.Value(), Str(""));
  EXPECT_EQ(t->teamId.Value(), Str(""));
  // The dirty bit marks a synchronized field as changed, so it has to stay clear along with the
  // value.
  EXPECT_EQ(a->syncVarDirtyBits() & a->teamId.dirtyBit(), 0u);
}

// The automation component a player's checks ask is the one it has now, when one is removed or
// another is added after a first check.
TEST_F(CombatEligibility, TheAutoShieldFollowsTheAutomationComponent) {
  PlayerBehavior* p = Player("p");
  // This first call gives the player a chance to remember its component. The later calls would
  // fail if it went on using the one that is destroyed next.
  EXPECT_FALSE(p->IsAutoShieldActived());
  platform::DestroyImmediate(p->GetComponent<TestAuto>());
  EXPECT_FALSE(p->IsAutoShieldActived()) << "none";
  p->gameObject().AddComponent<TestAuto>()->shield = true;
  EXPECT_TRUE(p->IsAutoShieldActived()) << "a new one, shielding";
}

TEST_F(CombatEligibility, AreaTeamRules) {
  PlayerBehavior* clanless = Player("solo");
  PlayerBehavior* member = Player("member");
  member->clanId = Str("Wolves");
  TestMob* pet = Make<TestMob>("pet", Type::Mob, kPvp);
  pet->summoned = true;
  // A summoned mob has no clan of its own set here and takes "Wolves" from its summoner. The wild
  // mob has no summoner, so the clan rule leaves its team as it is.
  pet->summonerObject = member;
  TestMob* wild = Make<TestMob>("wild", Type::Mob, kPvp);
  wild->teamId = Str("pack");

  struct Case {
    CharacterBehavior* who;
    Team rule;
    const char* expected;
  };
  const Case cases[] = {
      {clanless, Team::Clan, "player_solo"},
      {member, Team::Clan, "Wolves"},
      {pet, Team::Clan, "Wolves"},
      {wild, Team::Clan, "pack"},
      {wild, Team::Reset, ""},
      {wild, Team::None, "pack"},
  };
  for (const Case& c : cases) {
    // Sets the starting team again before each case, because the Reset case empties the wild mob's
    // team and the None case after it expects "pack".
    c.who->teamId = Str(c.who == wild ? "pack" : "");
    c.who->AssignTeamByType(c.rule);
    EXPECT_EQ(std::string(c.who->teamId.Value()), c.expected) << c.who->userName.Value();
  }

  // Random: a fresh "Manual_" team, kept when the rule runs again.
  clanless->AssignTeamByType(Team::Random);
  const std::string manual = clanless->teamId.Value();
  EXPECT_EQ(manual.rfind("Manual_", 0), 0u);
  // The prefix "Manual_" has 7 characters and the generated part after it has 36.
  EXPECT_EQ(manual.size(), 7u + 36u);
  // Running the rule again must not draw a new team, or a player would change sides each time it
  // is applied.
  clanless->AssignTeamByType(Team::Random);
  EXPECT_EQ(std::string(clanless->teamId.Value()), manual);
}

TEST_F(CombatEligibility, AttackingPlayersWhereOneStands) {
  struct Case {
    Vector2 at;
    float protection;
    bool shield, expected;
  };
  // Here the player is checked without an opponent. Protected ground allows attacks at time 0 and
  // refuses them at 1, a shield refuses even on PVP ground, and so does standing in no area.
  const Case cases[] = {{kPvp, 0, false, true},        {kPve, 0, false, false}, {kProtected, 0, false, true},
                        {kProtected, 1, false, false}, {kPvp, 0, true, false},  {kNowhere, 0, false, false}};
  for (const Case& c : cases) {
    PlayerBehavior* p = Player("p", c.at);
    p->protectionTime = c.protection;
    if (c.shield) Shield(p);
    EXPECT_EQ(p->CanAttackPlayer(), c.expected) << c.at.x << "," << c.at.y;
  }
}

}  // namespace combat_eligibility_test

namespace combat_eligibility_test {

TEST(CharacterPresentation, StatusIconAndDepth) {
  using Icon = CharacterBehavior::StatusIcon;
  struct Case {
    const char* name;
    bool ad, arena, beginner, eventProtection;
    float protection;
    // An empty value means that the character stands in no area, which gives no icon. Safe ground
    // is a different case and shows Protection.
    std::optional<Zone> zone;
    bool building;
    Icon expected;
  };
  // Several rows set more than one condition to fix which one wins. Watching an ad beats the
  // arena, and the arena beats the Wanted icon of PVP ground. A building with 5 left shows
  // Protection, but the same building under the event shows Wanted.
  const Case cases[] = {
      {"watching an ad in an arena", true, true, false, false, 0, Zone::PVP, false, Icon::WatchAd},
      {"in an arena", false, true, false, false, 0, Zone::PVP, false, Icon::Arena},
      {"beginner land", false, false, true, false, 0, Zone::PVP, false, Icon::Protection},
      {"protected zone with time left", false, false, false, false, 3, Zone::PVPWithProtection, false,
       Icon::Protection},
      {"protected zone at 0", false, false, false, false, 0, Zone::PVPWithProtection, false, Icon::None},
      {"safe ground", false, false, false, false, 0, Zone::Safe, false, Icon::Protection},
      {"a building under a village-protection event", false, false, false, true, 5, Zone::PVP, true, Icon::Wanted},
      {"a protected building", false, false, false, false, 5, Zone::PVP, true, Icon::Protection},
      {"PVP ground", false, false, false, false, 0, Zone::PVP, false, Icon::Wanted},
      {"no area", false, false, false, false, 0, std::nullopt, false, Icon::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CharacterBehavior::ChooseStatusIcon(c.ad, c.arena, c.beginner, c.eventProtection, c.protection, c.zone,
                                                  c.building),
              c.expected)
        << c.name;
  struct Depth {
    float y;
    int32_t order;
  };
  // The order is y times -10, rounded to the nearest whole number with halves going to the even
  // one: 0.25 gives -2.5 and so -2, while 0.75 gives -7.5 and so -8. A smaller y gives a larger
  // order, as -1.05 with its 10 shows.
  for (const Depth& d : {Depth{0.25f, -2}, Depth{0.75f, -8}, Depth{-1.05f, 10}, Depth{0, 0}})
    EXPECT_EQ(CharacterBehavior::DepthSortingOrder(d.y), d.order) << d.y;
}

}  // namespace combat_eligibility_test
