// The scheduled arena's own rules without a network: the registration table of the point arenas,
// the closing of registration before the window's end, the matchmaking windows, the stored state
// at start, activation with and without early registration, the start positions, the winner, the
// kill gate and the area look-ups.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "arenas/arena/ArenaBehavior.h"
#include "arenas/arena/ClanWarArenaBehavior.h"
#include "characters/PlayerBehavior.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Stat.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullDataHub.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace arena_rules_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::ArenaState;
using BM::ErrorCode;
using platform::DateTime;

// A data hub whose answers are plain fields. The arenas reach it through the binding in the
// fixture, so a test edits a field and the next read sees it without the arena being rebuilt.
class ArenaConfigHub : public BM::NullDataHub {
 public:
  std::shared_ptr<BM::GameDataConfig> config = std::make_shared<BM::GameDataConfig>();
  // Time stands still at noon UTC. The activation test needs that: noon lies inside its window and
  // twelve hours after the window's start.
  DateTime now = DateTime(2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc);
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return config; }
  DateTime ServerNow() const override { return now; }
  std::map<std::string, std::shared_ptr<BM::CharacterData>, std::less<>> records;
  std::shared_ptr<BM::CharacterData> GetCharacterData(std::string_view userName) override {
    auto it = records.find(userName);
    return it == records.end() ? nullptr : it->second;
  }
  bool canPay = false;
  bool HaveEnoughCurrencyData(std::string_view, const BM::CurrencyData&, bool) const override { return canPay; }
};

// Opens the arena's kill hook to the test: counts the kills that pass the gate.
class CountingArena : public ArenaBehavior {
 public:
  int kills = 0;
  // Both characters are ignored, so tests may pass null for them; what is measured is whether
  // OnKill gets this far.
  void LogicOnKill(CharacterBehavior*, CharacterBehavior*) override { ++kills; }
};

// Starts the arena as a client would, without a network.
class JoiningArena : public ArenaBehavior {
 public:
  void Join() { OnStartClient(); }
};

class ArenaRules : public ::testing::Test {
 protected:
  // Builds an arena 20 wide and 30 high with a padding of 1, centred on (100, 50) unless told
  // otherwise. The expected start positions are worked out from these numbers, so changing one
  // moves them.
  template <class A>
  A* Make(int32_t id, platform::Vector2 at = {100, 50}) {
    auto* go = platform::GameObject::Create("Arena");
    go->transform().SetPosition(platform::Vector3{at.x, at.y, 0});
    auto* arena = go->AddComponent<A>();
    arena->obstacleData.sizeX = 20;
    arena->obstacleData.sizeY = 30;
    arena->obstacleData.pading = 1;
    arena->arenaId = id;
    return arena;
  }
  static std::shared_ptr<BM::ArenaTeamData> Team(int32_t id, int32_t score) {
    auto team = std::make_shared<BM::ArenaTeamData>();
    team->id = id;
    team->score = score;
    team->members = platform::List<platform::Str>{};
    return team;
  }

  // Declaration order matters. The engine exists before its scope and the hub before the binding
  // that points to it; destruction runs the other way, so the binding goes before the hub it names
  // and the scope before the engine.
  platform::Engine engine{platform::EngineOptions{"arenas", true}};
  platform::EngineScope scope{engine};
  ArenaConfigHub hub;
  platform::ServiceBinding<BM::IDataHub> binding{&hub};
};

TEST_F(ArenaRules, PointArenaRegistrationTable) {
  BM::GameDataConfig config;
  config.minTrophyRequire = 10;
  config.minPlayerArenaRequire = 80;
  config.minArenaPowerRequire = 0;
  // With these limits the two arenas split the scale: arena 0 takes points from 10 to below 80 and
  // arena 2 takes 80 and up. Exactly 1 point is looked at before the minimums, which is why it
  // reports 2 where 5 points report 10 or 80. In the other refusals intParam is the number named
  // in the notice.
  const struct {
    int32_t arena, points;
    float power;
    int32_t minPower;
    bool refused;
    int32_t intParam;
    ErrorCode code;
    const char* notice;
  } cases[] = {
      {0, 0, 0, 0, false, 0, ErrorCode::Success, ""},  // unplayed counts as 10
      {0, 1, 0, 0, true, 2, ErrorCode::PlayerArenaInvalid,
       "You have been eliminated from the arena. Come back next event."},
      {2, 1, 0, 0, true, 2, ErrorCode::PlayerArenaInvalid,
       "You have been eliminated from the arena. Come back next event."},
      {0, 80, 0, 0, true, 80, ErrorCode::PlayerArenaInvalid, "You need less than 80 Player Arena Points to join."},
      {2, 80, 0, 0, false, 0, ErrorCode::Success, ""},
      {2, 79, 0, 0, true, 80, ErrorCode::PlayerArenaInvalid, "You need 80 Player Arena Points to join."},
      {0, 5, 0, 0, true, 10, ErrorCode::PlayerArenaInvalid, "You need 10 Player Arena Points to join."},
      {2, 5, 0, 0, true, 80, ErrorCode::PlayerArenaInvalid, "You need 80 Player Arena Points to join."},
      {0, 50, 149.9f, 150, true, 150, ErrorCode::PowerInvalid, "You need 150 Power to join."},
      {0, 50, 150.0f, 150, false, 0, ErrorCode::Success, ""},
  };
  for (const auto& c : cases) {
    config.minArenaPowerRequire = c.minPower;
    const auto refusal = ArenaBehavior::PointArenaRefusal(c.arena, c.points, c.power, &config);
    SCOPED_TRACE("arena " + std::to_string(c.arena) + " points " + std::to_string(c.points));
    ASSERT_EQ(refusal.has_value(), c.refused);
    if (refusal) {
      EXPECT_EQ(refusal->intParam, c.intParam);
      EXPECT_EQ(refusal->errorCode, c.code);
      EXPECT_EQ(refusal->notice, c.notice);
    }
  }
}

TEST_F(ArenaRules, TheNoviceArenasPowerRuleReadsTheLiveCharacterNotItsStoredRecord) {
  hub.config->minTrophyRequire = 10;
  hub.config->minPlayerArenaRequire = 80;
  hub.config->minArenaPowerRequire = 150;
  // Payment is answered with yes, so that power is left as what separates the rows.
  hub.canPay = true;
  auto* arena = Make<ArenaBehavior>(0);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // 5000 health gives 100 power and 375 damage gives 50, just the 150 required; 374.25 damage
  // gives 49.9 and falls short. In each row the stored power points to the opposite answer, so a
  // rule that read the record would fail. Ordered comparisons with NaN are false, so a plain test
  // for power below 150 would let the broken stat pass.
  const struct {
    const char* name;
    bool refreshed;        // whether the character's stats were ever worked out
    float health, damage;  // 50 health and 7.5 damage are one power each
    float storedPower;     // what the last save wrote in the record
    ErrorCode code;
  } cases[] = {
      {"stats never worked out", false, 0, 0, 300, ErrorCode::PowerInvalid},
      {"149.9 live, 300 stored", true, 5000, 374.25f, 300, ErrorCode::PowerInvalid},
      {"150 live, nothing stored", true, 5000, 375, 0, ErrorCode::Success},
      {"far above live", true, 20000, 1500, 0, ErrorCode::Success},
      {"a broken stat", true, nan, 375, 300, ErrorCode::PowerInvalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* player = platform::GameObject::Create("Ann")->AddComponent<PlayerBehavior>();
    player->userName = platform::Str("ann");
    auto record = std::make_shared<BM::CharacterData>();
    record->power = c.storedPower;
    hub.records["ann"] = record;
    if (c.refreshed) {
      player->statData = std::make_shared<BM::StatData>();
      BM::StatValueList worn;
      for (auto [type, value] :
           {std::pair{BM::StatType::Health, c.health}, std::pair{BM::StatType::Damage, c.damage}}) {
        auto stat = std::make_shared<BM::StatValue>();
        stat->statType = type;
        stat->value = value;
        worn.push_back(stat);
      }
      player->statData->AddStats(worn, BM::EquipmentType::All);
    }
    const auto answer = arena->TryRegister(player);
    EXPECT_EQ(answer.ErrorCode, c.code);
    if (c.code == ErrorCode::PowerInvalid) {
      EXPECT_EQ(answer.IntParam, 150);
    }
    // Removed at once rather than at the end of a frame, so the next row's player of the same name
    // does not share the scene with this one.
    platform::ObjectOps::DestroyImmediate(&player->gameObject());
  }
}

// A match of 300 seconds plus 60 puts the limit at 360 seconds left, and the limit itself is
// already closed: 361 still registers. The first argument tells whether the arena is open, and
// false outweighs the time left.
TEST_F(ArenaRules, RegistrationClosesOneMatchAndAMinuteBeforeTheWindowEnds) {
  EXPECT_FALSE(ArenaBehavior::RegistrationOpen(true, 359, 300));
  EXPECT_FALSE(ArenaBehavior::RegistrationOpen(true, 360, 300));
  EXPECT_TRUE(ArenaBehavior::RegistrationOpen(true, 361, 300));
  EXPECT_FALSE(ArenaBehavior::RegistrationOpen(false, 10000, 300)) << "a closed arena";
}

TEST_F(ArenaRules, MatchmakingWindowsStayInTheirBounds) {
  auto* arena = Make<ArenaBehavior>(0);
  // low is the window after a reset, high is where it stops growing. Negative settings count as 0,
  // and a maximum below the start is lifted to the start: 150 with a maximum of 100 stays at 150
  // instead of shrinking.
  const struct {
    int32_t diff, diffMax, low, high;
  } cases[] = {{100, 150, 100, 150}, {150, 100, 150, 150}, {-20, -5, 0, 0}, {-20, 3, 0, 3}};
  for (const auto& c : cases) {
    hub.config->arenaMatchmakingPowerDiff = c.diff;
    hub.config->arenaMatchmakingPowerDiffMax = c.diffMax;
    arena->ResetPlayerArenaMatchmakingDifference();
    EXPECT_EQ(arena->MatchmakingDifference(), c.low);
    // More steps than these rows need to reach the cap, so the window also pushes against it; the
    // next row's reset must bring it back.
    for (int i = 0; i < 200; ++i) arena->IncreasePlayerArenaMatchmakingDifference();
    EXPECT_EQ(arena->MatchmakingDifference(), c.high) << c.diff << " " << c.diffMax;
  }
  auto* war = Make<ClanWarArenaBehavior>(1);
  // The clan window is held between 0 and 50, so 80 becomes 50 and -5 becomes 0. The setting is
  // changed before ResetData, which takes it up.
  const struct { int32_t configured, window; } clans[] = {{80, 50}, {-5, 0}, {30, 30}};
  for (const auto& c : clans) {
    hub.config->clanTrophyMatchMaking = c.configured;
    war->ResetData();
    EXPECT_EQ(war->ClanMatchmakingDifference(), c.window) << c.configured;
  }
}

TEST_F(ArenaRules, MatchmakingPairsTheFirstPlayerWithAnOpponentWithinTheWindow) {
  using Pair = std::optional<std::pair<int32_t, int32_t>>;
  // The pair holds positions in scores, not the scores. The window includes its edge: 50 and 60
  // are 10 apart and pair at 10 but not at 5. When the first player finds nobody the next one is
  // tried, so 100 is passed over and 0 pairs with 3.
  const struct {
    std::vector<int32_t> scores;
    int32_t window;
    Pair pair;
  } cases[] = {
      {{50, 90, 60}, 5, std::nullopt},
      {{50, 90, 60}, 10, std::make_pair(0, 2)},
      {{10, 20, 15}, 5, std::make_pair(0, 2)},  // the closest
      {{10, 15, 5}, 5, std::make_pair(0, 1)},   // equal distances: the earlier
      {{100, 0, 3}, 5, std::make_pair(1, 2)},   // the first has nobody near
      {{7}, 100, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ArenaBehavior::PairWithinWindow(c.scores, c.window), c.pair);
}

TEST_F(ArenaRules, StoredStateAndActivation) {
  auto& data = BM::DataHolder::Instance();
  auto record = data.AddData<BM::Arena>();
  record->arenaType = BM::ArenaType::PvP;
  record->earlyRegistrationTime = 300;
  // The id is read from the record because the holder is a shared instance; a fixed number would
  // depend on what was added before.
  const int32_t id = record->id;
  const auto stored = [](ArenaState state) {
    auto d = std::make_shared<BM::ArenaData>();
    d->arenaState = state;
    return d;
  };
  auto* fresh = Make<ArenaBehavior>(id);
  fresh->Init(stored(ArenaState::None), id);
  EXPECT_EQ(fresh->State(), ArenaState::DeActive);
  auto* playing = Make<ArenaBehavior>(id);
  playing->Init(stored(ArenaState::Playing), id);
  EXPECT_EQ(playing->State(), ArenaState::Playing);
  playing->SetActive(true, nullptr);
  EXPECT_EQ(playing->State(), ArenaState::Playing) << "opening acts on a closed arena only";

  // The window started at midnight: early registration is over.
  fresh->clock = [&] { return hub.now; };
  // Set after Init so that it differs from the record's 300; finding 120 below shows that opening
  // with a window neither clears nor reloads it.
  fresh->earlyRegistrationTime = 120;
  auto window = std::make_shared<BM::GameEventTime>();
  window->timeStart = "00:00:00.000Z";
  window->timeEnd = "23:59:00.000Z";
  fresh->SetActive(true, window);
  EXPECT_EQ(fresh->State(), ArenaState::FindMatch);
  EXPECT_EQ(fresh->earlyRegistrationTime.Value(), 120) << "left as it was";
  fresh->SetActive(false, nullptr);
  EXPECT_EQ(fresh->State(), ArenaState::DeActive);
  // Without a window there is no start to measure from. The arena goes to FindMatch here too, but
  // now early registration is set to 0.
  fresh->SetActive(true, nullptr);
  EXPECT_EQ(fresh->State(), ArenaState::FindMatch);
  EXPECT_EQ(fresh->earlyRegistrationTime.Value(), 0);
}

TEST_F(ArenaRules, StartPositionsFaceEachOther) {
  auto* duel = Make<ArenaBehavior>(0);
  // Members 0 and 3 get the same spot: a duel places teams, not members. Half the width of 20 less
  // the padding of 1 is 9, so the teams stand at x 100 + 9 and 100 - 9.
  for (int member : {0, 3}) {
    EXPECT_EQ(duel->GetTeleportPosition(2, member, 4), (platform::Vector2{109, 50}));
    EXPECT_EQ(duel->GetTeleportPosition(1, member, 4), (platform::Vector2{91, 50}));
  }
  auto* war = Make<ClanWarArenaBehavior>(1);
  // The clans face each other along the height: half of 30 less the padding is 14. Team 2's member
  // 0 stands on that line at y 64, and team 1's member 7 stands 2 inside its own, at 50 - 14 + 2 =
  // 38.
  const float half = 30 * 0.5f - 1;
  EXPECT_EQ(war->GetTeleportPosition(1, 7, 12), (platform::Vector2{98, 50 - half + 2}));
  EXPECT_EQ(war->GetTeleportPosition(2, 0, 12), (platform::Vector2{96, 50 + half}));
  // The two totem places lie evenly about the centre, at x 96 and 104, and 13.5 from the middle,
  // half a unit nearer than the front line of 14.
  EXPECT_EQ(war->GetTotemPos(1, 0, 2), (platform::Vector2{96, 50 - 13.5f}));
  EXPECT_EQ(war->GetTotemPos(2, 1, 2), (platform::Vector2{104, 50 + 13.5f}));
  EXPECT_EQ(war->GetOrcPos(2, 0, 3, 2), (platform::Vector2{98, 53}));
}

TEST_F(ArenaRules, TheHigherScoreWinsAndKillsCountOnlyWhilePlaying) {
  auto& data = BM::DataHolder::Instance();
  auto record = data.AddData<BM::Arena>();
  record->arenaType = BM::ArenaType::PvP;
  record->winScore = 10;
  auto* arena = Make<CountingArena>(record->id);
  arena->Init(std::make_shared<BM::ArenaData>(), record->id);
  arena->arenaTeamDatas.Add(1, Team(1, 10));
  arena->arenaTeamDatas.Add(2, Team(2, 12));
  ASSERT_TRUE(arena->GetWinner());
  EXPECT_EQ(arena->GetWinner()->id, 2) << "12 beats 10 though both reached the win score";
  arena->arenaTeamDatas.Set(2, Team(2, 10));
  EXPECT_EQ(arena->GetWinner()->id, 1) << "equal scores: the first team";
  // Both teams are now below the win score of 10, so leading by 9 to 3 is not enough.
  arena->arenaTeamDatas.Set(1, Team(1, 9));
  arena->arenaTeamDatas.Set(2, Team(2, 3));
  EXPECT_FALSE(arena->GetWinner());

  // The gate needs both isActive and the state Playing. Each is missing once while the other
  // holds, and only the kill between those two cases counts.
  arena->isActive = true;
  arena->SetState(ArenaState::PreparationStartMatch);
  arena->OnKill(nullptr, nullptr);
  EXPECT_EQ(arena->kills, 0);
  arena->SetState(ArenaState::Playing);
  arena->OnKill(nullptr, nullptr);
  EXPECT_EQ(arena->kills, 1);
  arena->isActive = false;
  arena->OnKill(nullptr, nullptr);
  EXPECT_EQ(arena->kills, 1) << "a closed arena scores nothing";
}

TEST_F(ArenaRules, AMatchUnderWayTellsHowLongTheServerMustWaitForIt) {
  auto record = BM::DataHolder::Instance().AddData<BM::Arena>();
  record->arenaType = BM::ArenaType::PvP;
  auto* arena = Make<ArenaBehavior>(record->id);
  arena->Init(std::make_shared<BM::ArenaData>(), record->id);
  arena->preparationTime = 10;
  arena->matchDuration = 300;
  arena->endMatchDuration = 5;
  // No time passes between SetState and the reading, so each figure is the full length still
  // ahead: 10 + 300 + 5 from the preparation, 300 + 5 from the match and 5 once it is over.
  // Outside a match there is nothing to wait for.
  const struct {
    ArenaState state;
    float seconds;
  } cases[] = {{ArenaState::FindMatch, 0}, {ArenaState::PreparationStartMatch, 315}, {ArenaState::Playing, 305},
               {ArenaState::Rewarding, 5}, {ArenaState::PreparationEndMatch, 5},     {ArenaState::CooldownMatch, 0},
               {ArenaState::DeActive, 0}};
  for (const auto& c : cases) {
    arena->SetState(c.state);
    EXPECT_FLOAT_EQ(arena->RemainingMatchSeconds(), c.seconds) << KDR::EnumName(c.state);
  }
}

TEST_F(ArenaRules, AJoiningClientHearsEachTeamThenEachQueuedEntryInOrder) {
  auto* arena = Make<JoiningArena>(0);
  arena->arenaTeamDatas.Add(1, Team(1, 0));
  arena->arenaTeamDatas.Add(2, Team(2, 0));
  for (const char* id : {"a", "b", "c"}) {
    auto brief = std::make_shared<BM::CharacterBrief>();
    brief->id = id;
    arena->registerPlayers.Add(brief);
  }
  std::vector<BM::ArenaResponse> heard;
  // Connected after the teams and entries are in place, so what it hears comes from the join.
  arena->onNotice = [&](const BM::ArenaResponse& r) { heard.push_back(r); };
  arena->Join();
  ASSERT_EQ(heard.size(), 5u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(heard[i].ResponseType, BM::ArenaResponseType::UpdateArenaTeamDatas);
    EXPECT_EQ(heard[i].ArenaTeamDatas.size(), 2u);
  }
  // The two team notices come first, hence the offset of 2. IntParam is the entry's position in
  // the queue, while the list sent along holds the whole queue of three each time.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(heard[2 + i].ResponseType, BM::ArenaResponseType::AddRegisterPlayer);
    EXPECT_EQ(heard[2 + i].IntParam, i);
    EXPECT_EQ(heard[2 + i].PlayerBehaviors.size(), 3u);
    EXPECT_EQ(heard[2 + i].ArenaID, 0);
  }
}

// An id without an area gives an empty name, and an unknown name gives -1. Both parts must match:
// one of the last two lines has a wrong arena, the other a wrong land. The number in a name is not
// the id, as Arena_1 is arena 0.
TEST_F(ArenaRules, AreaLookUps) {
  EXPECT_EQ(ArenaBehavior::FindAreaId(5), "");
  EXPECT_EQ(ArenaBehavior::FindAreaId(1), "Arena_Clan");
  EXPECT_EQ(ArenaBehavior::FindAreaByArenaId(2), (std::pair<std::string, std::string>{"CenterLand", "Arena_2"}));
  EXPECT_EQ(ArenaBehavior::FindArenaIdByAreaId("CenterLand", "Arena_1"), 0);
  EXPECT_EQ(ArenaBehavior::FindArenaIdByAreaId("CenterLand", "Arena_9"), -1);
  EXPECT_EQ(ArenaBehavior::FindArenaIdByAreaId("WarLand", "Arena_1"), -1);
}

}  // namespace arena_rules_test
