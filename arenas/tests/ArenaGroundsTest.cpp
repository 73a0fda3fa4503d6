// What a scheduled arena puts on the ground of a server: its walls' trigger and the heal areas of
// its register zone follow the open flag, the zone's waiting players are the living ones the areas
// hold, its NPC stands at the revive point, and the clan war's totems and orcs are spawned through
// the mob manager for each side and sent back to their pools, leaving alone a mob taken since. On a
// client the walls put back an intruder who is in no arena.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "arenas/arena/ArenaBehavior.h"
#include "arenas/arena/ClanWarArenaBehavior.h"
#include "arenas/events/EventManager.h"
#include "arenas/tests/EventTestSupport.h"
#include "characters/CharacterBody.h"
#include "data/model/GameConst.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullDataHub.h"
#include "mobs/HealAreaSkill.h"
#include "mobs/NpcTemplates.h"
#include "mobs/tests/MobTestWorld.h"

namespace arena_grounds_test {

using namespace mobtest;
using BM::ArenaState;

constexpr int32_t kTotem = GameConst::CLAN_WAR_TOTEM_ID;
constexpr int32_t kOrc = GameConst::CLAN_WAR_ORC_ID;

// Opens the clan war's match hooks to the test.
class OpenClanWar : public ClanWarArenaBehavior {
 public:
  using ClanWarArenaBehavior::OnPreparationEndMatch;
  using ClanWarArenaBehavior::OnPreparationStartMatch;
};

// Adds the cards and pools of the two clan war mobs to the mob world. It makes no arena and no
// record itself, so a test chooses whether to call AddRecord, Arena, both or neither before it
// sets anything up.
class ArenaGrounds : public MobWorld {
 protected:
  ArenaGrounds() {
    cards->Add(MobCard(kTotem, "Clan Totem", 500, 0, 0));
    cards->Add(MobCard(kOrc, "Clan Orc", 300, 20, 2));
    Pools({{kTotem, Still()}, {kOrc, Still()}});
  }
  // The arena's record in the static data, which then answers for the cards too: the tests that
  // spawn mobs do without it.
  void AddRecord() {
    // The record is kept in the fixture because the tests pass its id to Init and change its
    // fields later. Its revive point (12, 7) lies far from the arena at (100, 50), so a position
    // alone tells whether something stands at one or the other.
    record = BM::DataHolder::Instance().AddData<BM::Arena>();
    record->arenaType = BM::ArenaType::PvP;
    record->revivePosX = 12;
    record->revivePosY = 7;
  }
  // The arena of the template, 20 x 30 at (100, 50).
  ArenaBehavior* Arena() {
    // Position and sizes are set before the arena is handed out, because the tests call Init next
    // and then expect walls of exactly 20 x 30. A second call makes a second, separate arena,
    // which the NPC test relies on.
    platform::GameObject* go = ArenaBehavior::Template().create();
    go->transform().SetPosition({100, 50, 0});
    auto* arena = go->GetComponent<ArenaBehavior>();
    arena->obstacleData.sizeX = 20;
    arena->obstacleData.sizeY = 30;
    return arena;
  }
  // The side's names follow its id: 1 gives "Clan1". The member list is set to an empty list so
  // that a test can push names into it straight away.
  static std::shared_ptr<BM::ArenaTeamData> Side(int32_t id) {
    auto team = std::make_shared<BM::ArenaTeamData>();
    team->id = id;
    team->stringId = "Clan" + std::to_string(id);
    team->members = platform::List<platform::Str>{};
    return team;
  }
  // Turns the war's held references into plain pointers and drops those whose mob is gone, so the
  // size of the result counts existing mobs. A dropped entry shifts the later ones, which is why
  // the tests assert the size before they index.
  static std::vector<MobBehavior*> Live(const std::vector<platform::Ref<MobBehavior>>& held) {
    std::vector<MobBehavior*> out;
    for (const auto& ref : held)
      if (MobBehavior* mob = ref.get()) out.push_back(mob);
    return out;
  }

  // Null until AddRecord has run; tests that read its id or fields must call that first.
  std::shared_ptr<BM::Arena> record;
};

TEST_F(ArenaGrounds, TheWallsAndTheRegisterZoneFollowTheOpenFlag) {
  AddRecord();
  ArenaBehavior* arena = Arena();
  auto* zone = GameObject::Create("Zone");
  zone->transform().SetPosition({12, 7, 0});
  // A circle of radius 3 around (12, 7). Ann at (12, 8) and Cid at (11, 7) are 1 unit from its
  // centre, Bob at (30, 7) is 18 away, so Bob is left out by distance and Cid can be left out by
  // his state alone.
  auto* circle = zone->AddComponent<platform::CircleCollider2D>();
  circle->isTrigger = true;
  circle->SetRadius(3);
  auto* area = zone->AddComponent<VillageHealAreaSkill>();
  area->SetEnabled(false);  // closed, as the template holds it
  arena->registerHealArea = {platform::Ref<VillageHealAreaSkill>(area)};
  arena->Init(std::make_shared<BM::ArenaData>(), record->id);
  platform::BoxCollider2D* walls = arena->boxCollider2D.get();
  ASSERT_TRUE(walls);
  EXPECT_TRUE(walls->isTrigger);
  EXPECT_EQ(walls->size(), (Vector2{20, 30}));

  // Opening does three things at once that are checked straight after, with no frame in between:
  // the state goes to FindMatch, the walls are enabled and the register zone's area is enabled.
  arena->SetActive(true, nullptr);
  EXPECT_EQ(arena->State(), ArenaState::FindMatch);
  EXPECT_TRUE(walls->enabled());
  EXPECT_TRUE(area->enabled());
  PlayerBehavior* ann = Player("ann", {12, 8});
  Player("bob", {30, 7});
  PlayerBehavior* cid = Player("cid", {11, 7});
  cid->characterState = CharacterState::Dead;
  // The players are created after the zone has opened, so frames are run before the queries to let
  // the area pick them up.
  Tick(2);
  EXPECT_EQ(arena->GetPlayersInRegisterZone(), (std::set<PlayerBehavior*>{ann})) << "the living in the areas only";
  EXPECT_TRUE(arena->PlayerInMyRegisterZone("ann"));
  EXPECT_FALSE(arena->PlayerInMyRegisterZone("bob"));
  EXPECT_FALSE(arena->PlayerInMyRegisterZone("cid"));

  // No tick follows the closing either. The area's targets must be emptied by SetActive itself,
  // otherwise the players gathered above would still count as waiting in a closed zone.
  arena->SetActive(false, nullptr);
  EXPECT_EQ(arena->State(), ArenaState::DeActive);
  EXPECT_FALSE(walls->enabled());
  EXPECT_FALSE(area->enabled());
  EXPECT_TRUE(area->targets.empty()) << "a closed zone holds nobody";
  EXPECT_TRUE(arena->GetPlayersInRegisterZone().empty());
}

// The window closes on a match under way: its fighters leave the arena unbound, at the revive point.
TEST_F(ArenaGrounds, AWindowClosingOnAMatchSendsItsFightersOut) {
  AddRecord();
  ArenaBehavior* arena = Arena();
  arena->Init(std::make_shared<BM::ArenaData>(), record->id);
  arena->SetActive(true, nullptr);
  // Both fighters start in the middle of the arena, about 98 units from the revive point, so the
  // 2.1 units allowed at the end can be met only if they have been moved.
  PlayerBehavior* ann = Player("ann", {100, 50});
  PlayerBehavior* bob = Player("bob", {101, 50});
  // A fighter is bound from two sides: the team lists the user name, and the player carries the
  // arena id and the team id as text. Both halves are set here because the closing has to undo
  // both.
  for (const auto& [teamId, player] : {std::pair{1, ann}, std::pair{2, bob}}) {
    auto team = Side(teamId);
    team->members.push_back(Str(player->GetUserName()));
    arena->AddTeamToArena(team);
    player->SetArenaId(record->id);
    player->SetTeamId(Str(std::to_string(teamId)));
  }
  // The state is set directly, which skips matching and preparation. The teams and the players'
  // ids therefore had to be in place beforehand.
  arena->SetState(ArenaState::Playing);
  arena->SetActive(false, nullptr);
  EXPECT_EQ(arena->State(), ArenaState::DeActive);
  EXPECT_TRUE(arena->arenaTeamDatas.empty());
  for (PlayerBehavior* player : {ann, bob}) {
    // An arena id of -1 means in no arena. Zero would not do, since 0 is the id of a real arena.
    EXPECT_EQ(player->GetArenaId(), -1) << player->GetUserName();
    EXPECT_EQ(player->GetTeamId(), Str("")) << player->GetUserName();
    EXPECT_LT((player->Position2D() - Vector2{12, 7}).magnitude(), 2.1f) << "at the revive point";
  }
}

TEST_F(ArenaGrounds, TheArenasNpcStandsAtTheRevivePoint) {
  AddRecord();
  auto* events = GameObject::Create("EventManager")->AddComponent<EventManager>();
  std::vector<std::string> asked;
  // Stands in for the building of NPCs: it notes the name asked for and returns a bare networked
  // object. The position argument is ignored, so the place checked at the end must have been given
  // to the object after the factory returned.
  events->npcFactory = [&](const std::string& name, Vector2) {
    asked.push_back(name);
    GameObject* go = GameObject::Create(name);
    go->AddComponent<platform::NetworkIdentity>();
    return go;
  };
  ArenaBehavior* without = Arena();
  without->Init(std::make_shared<BM::ArenaData>(), record->id);
  EXPECT_TRUE(asked.empty()) << "a record without an NPC places none";

  // Both arenas share this record. The name is filled in after the first arena's Init, so the one
  // request noted below comes from the second arena's Init.
  record->npcPrefabName = "Arena Keeper";
  ArenaBehavior* arena = Arena();
  arena->Init(std::make_shared<BM::ArenaData>(), record->id);
  ASSERT_EQ(asked, (std::vector<std::string>{"Arena Keeper"}));
  // Init has already placed the NPC, so this second request must hand back the existing one. The
  // list of names asked for still holds one entry afterwards.
  GameObject* npc = arena->SpawnArenaNpc();
  ASSERT_TRUE(npc);
  EXPECT_EQ(npc->transform().position(), (Vector3{12, 7, 0}));
  EXPECT_EQ(asked.size(), 1u) << "one NPC per arena";
}

TEST_F(ArenaGrounds, EachSideGetsItsTotemsTheTrailingSideItsOrcsAndTheEndTakesThemBack) {
  // The war is neither made from its template nor given to Init, so the hooks run on what is set
  // by hand here: arena id, height, land name, teams and trophy differences. All of it must be set
  // before the preparation hook is called.
  auto* war = GameObject::Create("ClanWar")->AddComponent<OpenClanWar>();
  war->transform().SetPosition({0, 0, 0});
  war->arenaId = 1;
  war->obstacleData.sizeY = 10;
  war->landName = "Field";
  war->AddTeamToArena(Side(1));
  war->AddTeamToArena(Side(2));
  war->trophyDiffTeam1 = 250;  // clan 1 trails by 250 trophies
  war->trophyDiffTeam2 = -250;
  // The hook reads the two differences to decide on the orcs: 250 behind gives 250 / 100 = 2 full
  // steps for side 1, and -250 gives none for side 2. Both sides get totems whatever the
  // difference.
  war->OnPreparationStartMatch();

  for (int32_t team : {1, 2}) {
    const auto totems = Live(war->Totems().at(team));
    ASSERT_EQ(totems.size(), 2u) << "team " << team;
    for (int32_t i = 0; i < 2; ++i) {
      // The expected place comes from the war's own method, so this checks that totem i of the
      // list stands at spot i of its side, not what the coordinates are.
      const Vector2 at = war->GetTotemPos(team, i, 2);
      EXPECT_EQ(totems[static_cast<std::size_t>(i)]->transform().position(), (Vector3{at.x, at.y, 0}));
      EXPECT_EQ(totems[static_cast<std::size_t>(i)]->GetArenaId(), 1);
      EXPECT_EQ(totems[static_cast<std::size_t>(i)]->teamId.Value(), Str(std::to_string(team)));
    }
  }
  const auto orcs = Live(war->Orcs());
  // An assertion rather than an expectation, because the first orc is indexed below.
  ASSERT_EQ(orcs.size(), 2u) << "one per full 100 trophies behind";
  for (MobBehavior* orc : orcs) EXPECT_EQ(orc->teamId.Value(), Str("1"));
  // Unlike the totems' places, this one is written out as numbers, so a change to the layout of
  // the orcs for a war at the origin with height 10 shows up here.
  EXPECT_EQ(orcs[0]->transform().position(), (Vector3{-1, -3, 0}));

  // A totem taken by another owner meanwhile is not the war's to send back.
  MobBehavior* taken = Live(war->Totems().at(2))[1];
  // The war has arena id 1. Giving the mob id 6 marks it as another's, and at the end of the match
  // that id is what tells the war to leave it alone.
  taken->SetArenaId(6);
  // The end hook empties the war's lists, so the pointers in orcs and taken had to be collected
  // before it. They can still be read afterwards because the mobs are switched off and kept in
  // their pools, not destroyed.
  war->OnPreparationEndMatch();
  EXPECT_TRUE(war->Totems().empty());
  EXPECT_TRUE(war->Orcs().empty());
  for (MobBehavior* orc : orcs) {
    EXPECT_EQ(orc->GetArenaId(), -1);
    EXPECT_FALSE(orc->gameObject().activeInHierarchy()) << "back in its pool";
  }
  // The taken totem has left the war's list like the others, yet it keeps its new arena id and
  // stays active in the scene.
  EXPECT_EQ(taken->GetArenaId(), 6);
  EXPECT_TRUE(taken->gameObject().activeInHierarchy());
}

TEST_F(ArenaGrounds, OrcsComeOnePerFullOrcTrophyBehindUpToAFew) {
  auto& war = *GameObject::Create("ClanWar")->AddComponent<ClanWarArenaBehavior>();
  const struct {
    int32_t orcTrophy, diff, orcs;
  } cases[] = {{100, 0, 0},   {100, 99, 0},   {100, 100, 1},
               {100, 250, 2}, {100, -300, 0}, {100, 10000, ClanWarArenaBehavior::kMaxOrcsPerSide},
               {0, 500, 0}};
  // The count is the difference divided by orcTrophy, rounded down: 99 gives 0, 100 gives 1, 250
  // gives 2. A side that is ahead gets 0 instead of a negative count, 10000 would give 100 and is
  // cut to kMaxOrcsPerSide, and an orcTrophy of 0 gives 0 instead of a division by zero.
  for (const auto& c : cases) {
    war.orcTrophy = c.orcTrophy;
    EXPECT_EQ(war.OrcCount(c.diff), c.orcs) << c.orcTrophy << " " << c.diff;
  }
}

// A clan war taken up at start in a match state (its record stored as Playing, Red 250 trophies
// behind Blue) skips the activation that puts the ground up: its first open frame does it, once.
TEST_F(ArenaGrounds, AClanWarTakenUpMidMatchPutsItsGroundBackOnItsFirstOpenFrame) {
  // Noon on 5 March is four days after the season's start on 1 March, within days 0 to 30, and
  // lies between 00:00 and 23:59, so the window counts as open in the first frame.
  const auto now = event_test::Utc(2024, 3, 5, 12);
  hub.seasonStartDate = event_test::Utc(2024, 3, 1);
  // This local is the record, not the behaviour; the fixture's own record stays null in this test.
  auto war = BM::DataHolder::Instance().AddData<BM::Arena>();
  war->arenaType = BM::ArenaType::ClanWar;
  war->matchDuration = 600;
  war->winScore = 10;
  war->startDay = 0;
  war->endDay = 30;
  war->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
  war->gameEventTimes.push_back(event_test::Window("00:00:00.000Z", "23:59:00.000Z"));
  // The static data now answers for the cards: the war's mobs are given to it as well.
  records_test::InMemoryCardCatalog warCards;
  warCards.Add(cards->GetCard(kTotem));
  warCards.Add(cards->GetCard(kOrc));
  // No trophy differences are set by hand here, so they have to come from these clans: Red has 100
  // and Blue 350, which puts Red 250 behind and gives it two orcs.
  for (const auto& [name, trophy] : {std::pair{"Red", 100}, std::pair{"Blue", 350}}) {
    auto clan = std::make_shared<BM::ClanData>();
    clan->clanName = name;
    clan->trophy = trophy;
    hub.AddClan(clan);
  }
  auto stored = std::make_shared<BM::ArenaData>();
  stored->arenaState = ArenaState::Playing;
  stored->arenaTeamDatas = platform::List<std::shared_ptr<BM::ArenaTeamData>>{};
  for (const auto& [id, clan, member] : {std::tuple{1, "Red", "ann"}, std::tuple{2, "Blue", "bob"}}) {
    auto team = Side(id);
    // Replaces the "Clan1" given by Side with the name under which the clan was added to the hub,
    // so that the team and its trophies can be brought together.
    team->stringId = clan;
    team->members.push_back(Str(member));
    stored->arenaTeamDatas.push_back(team);
  }
  GameObject* go = ArenaBehavior::ClanWarTemplate().create();
  // The cast is unchecked and relies on the clan war template carrying a ClanWarArenaBehavior as
  // its arena component.
  auto* arena = static_cast<ClanWarArenaBehavior*>(go->GetComponent<ArenaBehavior>());
  arena->obstacleData.sizeY = 10;
  arena->landName = "Field";
  arena->clock = [now] { return now; };
  auto* zone = GameObject::Create("Zone");
  zone->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
  auto* area = zone->AddComponent<VillageHealAreaSkill>();
  area->SetEnabled(false);
  arena->registerHealArea = {platform::Ref<VillageHealAreaSkill>(area)};
  // Init takes over the stored state and teams as they are but spawns nothing. The assertions
  // after it fix that starting point, so what stands later is the work of the first frame.
  arena->Init(stored, war->id);
  ASSERT_EQ(arena->State(), ArenaState::Playing);
  ASSERT_EQ(arena->arenaTeamDatas.size(), 2u);
  EXPECT_TRUE(arena->Totems().empty()) << "nothing stands before the first frame";

  // The arena becomes active, yet the state must stay Playing. An ordinary opening goes to
  // FindMatch, which here would drop the match that was taken up.
  arena->ServerTick(kDt, now);
  ASSERT_TRUE(arena->isActive.Value()) << "the window is open";
  EXPECT_EQ(arena->State(), ArenaState::Playing);
  EXPECT_TRUE(arena->boxCollider2D->enabled());
  EXPECT_TRUE(area->enabled()) << "the register zone is open again";
  for (int32_t team : {1, 2}) {
    ASSERT_TRUE(arena->Totems().count(team)) << "team " << team;
    EXPECT_EQ(Live(arena->Totems().at(team)).size(), 2u) << "team " << team;
  }
  const auto orcs = Live(arena->Orcs());
  ASSERT_EQ(orcs.size(), 2u) << "the trailing clan's orcs, as at the match's start";
  for (MobBehavior* orc : orcs) EXPECT_EQ(orc->teamId.Value(), Str("1"));

  // The same moment again, with the ground already up. The raw lists are counted this time, not
  // the live mobs, so a second set would show as four totems even if the first had gone.
  arena->ServerTick(kDt, now);
  EXPECT_EQ(arena->Totems().at(1).size(), 2u) << "put up once";
  EXPECT_EQ(arena->Orcs().size(), 2u);
}

// The built-in tables: each scheduled arena's keeper is an NPC card offering the arena's window,
// and the arenas made from the templates keep their walls apart, with the register zone on the
// revive point outside them, closed until the arena opens.
TEST(ArenaBuiltInData, EachArenaHasItsKeeperAndTheWallsStandApart) {
  // This test has no fixture, so it makes its own engine and enters its scope before the data
  // holder and the templates' objects are created.
  platform::Engine engine{platform::EngineOptions{"arena-data", true, -1}};
  platform::EngineScope scope{engine};
  BM::DataHolder& data = BM::DataHolder::CreateInstance();
  data.Init(true);
  const auto kinds = NpcTemplates::LoadKinds();
  const struct {
    int32_t arenaId;
    BM::NpcType service;
  } arenas[] = {{0, BM::NpcType::Colosseum}, {1, BM::NpcType::ClanWar}, {2, BM::NpcType::Colosseum}};
  // Holds the walls of the arenas checked so far. Each new arena is compared with those before it,
  // which covers the pairs 0-1, 0-2 and 1-2 once each.
  std::vector<BM::ObstacleData> walls;
  for (const auto& c : arenas) {
    const auto record = data.GetData<BM::Arena>(c.arenaId);
    ASSERT_TRUE(record && !record->npcPrefabName.IsNullOrEmpty()) << c.arenaId;
    std::shared_ptr<BM::Card> keeper;
    // The link from arena to keeper is the name alone: the record's NPC name must equal the name
    // of a card of type Npc. The card's id then leads to the NPC kind, which says which window is
    // offered.
    for (const auto& card : data.GetCards())
      if (card && card->equipmentType == BM::EquipmentType::Npc && card->GetName(0) == record->npcPrefabName)
        keeper = card;
    ASSERT_TRUE(keeper) << "an NPC card named " << record->npcPrefabName.str();
    const auto kind = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.cardId == keeper->id; });
    ASSERT_NE(kind, kinds.end()) << record->npcPrefabName.str();
    EXPECT_EQ(kind->npcType, c.service) << record->npcPrefabName.str();

    const bool clanWar = record->arenaType == BM::ArenaType::ClanWar;
    GameObject* go = (clanWar ? ArenaBehavior::ClanWarTemplate() : ArenaBehavior::Template()).create();
    // The arena is put on its record's centre before Init, because the borders compared below are
    // places in the world and not sizes.
    go->transform().SetPosition({record->centerX, record->centerY, 0});
    auto* arena = go->GetComponent<ArenaBehavior>();
    arena->Init(std::make_shared<BM::ArenaData>(), c.arenaId);
    const BM::ObstacleData& box = arena->obstacleData;
    // The padding is taken off at both ends and more than 2 units must remain: with a padding of 1
    // the side has to be longer than 4.
    EXPECT_GT(box.sizeX, 2 * box.pading + 2) << c.arenaId;
    EXPECT_GT(box.sizeY, 2 * box.pading + 2) << c.arenaId;
    // Two boxes are apart when one ends before the other begins on either axis. Sharing a border
    // is allowed, since equal edges pass.
    for (const auto& other : walls)
      EXPECT_TRUE(box.maxX <= other.minX || other.maxX <= box.minX || box.maxY <= other.minY || other.maxY <= box.minY)
          << "arenas " << other.id << " and " << box.id << " overlap";
    walls.push_back(box);
    ASSERT_EQ(arena->registerHealArea.size(), 1u);
    VillageHealAreaSkill* zone = arena->registerHealArea[0].get();
    ASSERT_TRUE(zone);
    EXPECT_FALSE(zone->enabled()) << "closed until the arena opens";
    EXPECT_EQ(zone->transform().position(), (Vector3{record->revivePosX, record->revivePosY, 0}));
    const auto* circle = zone->GetComponent<platform::CircleCollider2D>();
    ASSERT_TRUE(circle && circle->isTrigger);
    const Vector2 at{record->revivePosX, record->revivePosY};
    // The circle is treated as the square around it, which is slightly stricter than needed: a
    // circle close to a corner of the walls could be rejected without touching them.
    const bool outside = at.x + circle->radius() <= box.minX || at.x - circle->radius() >= box.maxX ||
                         at.y + circle->radius() <= box.minY || at.y - circle->radius() >= box.maxY;
    EXPECT_TRUE(outside) << "the zone of arena " << c.arenaId << " lies outside its walls";
    // The fighters' start positions are inside the walls.
    for (int32_t team : {1, 2}) {
      const Vector2 start = arena->GetTeleportPosition(team, 0, 1);
      EXPECT_TRUE(start.x > box.minX && start.x < box.maxX && start.y > box.minY && start.y < box.maxY)
          << "arena " << c.arenaId << " team " << team;
    }
  }
}

// The client side: a hub that clamps every point 20 units down.
class ClampHub : public BM::NullDataHub {
 public:
  // The shift does not depend on the player and is large enough to tell apart from standing still:
  // (3, 4) becomes (3, -16).
  Vector2 ClampPosition(const IPlayerBehavior&, Vector2 p) const override { return {p.x, p.y - 20}; }
};

TEST(ArenaWalls, AnIntruderInNoArenaIsPutBackWhereTheHubClampsIt) {
  platform::Engine engine{platform::EngineOptions{"arena-client", true}};
  platform::EngineScope scope{engine};
  ClampHub hub;
  // The hub is declared before the binding, so it is destroyed after it and the service does not
  // point at a dead hub.
  platform::ServiceBinding<BM::IDataHub> binding{&hub};
  auto* arena = GameObject::Create("Arena")->AddComponent<ArenaBehavior>();
  // Arena 0 counts as being in an arena, so its player stays; a test for ids above zero would push
  // him out. In the last row the player is in no arena but has no CharacterBody, and he stays as
  // well.
  const struct {
    int32_t arenaId;
    bool body;
    bool moved;
  } cases[] = {{-1, true, true}, {0, true, false}, {5, true, false}, {-1, false, false}};
  for (const auto& c : cases) {
    GameObject* go = GameObject::Create("Hero");
    auto* player = go->AddComponent<PlayerBehavior>();
    if (c.body) GameObject::Create("Body", go)->AddComponent<CharacterBody>();
    player->SetArenaId(c.arenaId);
    go->transform().SetPosition({3, 4, 0});
    // The return value and the position are checked together, so a push that is reported but not
    // carried out fails, and so does one carried out without being reported.
    EXPECT_EQ(arena->PushBackIntruder(*player), c.moved) << c.arenaId << " " << c.body;
    EXPECT_EQ(go->transform().position(), (c.moved ? Vector3{3, -16, 0} : Vector3{3, 4, 0}));
  }
}

}  // namespace arena_grounds_test
