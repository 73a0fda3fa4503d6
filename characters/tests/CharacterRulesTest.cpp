/*
 * Checks the rules of characters and players that can be worked out without a running server or
 * client: clans and teams, invincibility, trophies, counters, request tokens, audit records and
 * the price of a rename. Most tests share a fixture with one player object that has a PlayerMap
 * and one mob that has none, so the same call can be checked with and without the map. The static
 * rules need no engine and run as plain tests over tables. Tests that need a data hub or a logger
 * bind their own for as long as they use it, and time moves on through the engine's Tick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "characters/CharacterBody.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "core/log/BattleManagerLog.h"
#include "core/log/ILogger.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/testing/NullDataHub.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkWriter.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"

namespace character_rules_test {

using platform::Str;
using CharacterType = KDR::DataModels::BaseModels::CharacterType;

class CharacterRules : public ::testing::Test {
 protected:
  // The mob gets no PlayerMap on purpose: it is the character on which the counters must answer
  // their fallbacks.
  CharacterRules() : scope_(engine_) {
    platform::GameObject* p = platform::GameObject::Create("Player");
    p->AddComponent<platform::NetworkIdentity>();
    map_ = p->AddComponent<PlayerMap>();
    player_ = p->AddComponent<PlayerBehavior>();
    platform::GameObject* m = platform::GameObject::Create("Mob");
    m->AddComponent<platform::NetworkIdentity>();
    mob_ = m->AddComponent<CharacterBehavior>();
    mob_->characterType = CharacterType::Mob;
  }

  // With the manual clock a test decides how much time passes, so an invincibility does not run
  // out while the checks are still going on.
  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
  PlayerBehavior* player_ = nullptr;
  PlayerMap* map_ = nullptr;
  CharacterBehavior* mob_ = nullptr;
};

TEST(CharacterClans, RaidPointsAndClanKinds) {
  struct PointCase {
    float power;
    int32_t points;
  };
  // The results fit one point plus one for each full 50 of power, held between 1 and 10: 449.9
  // holds eight full fifties and gives 9, while 450 holds nine and gives 10. NaN needs its own row
  // because it compares false with every bound.
  const PointCase points[] = {{0, 1},     {-5, 1},   {std::numeric_limits<float>::quiet_NaN(), 1},
                              {49.9f, 1}, {50, 2},   {449.9f, 9},
                              {450, 10},  {1e9f, 10}};
  for (const PointCase& c : points) EXPECT_EQ(CharacterBehavior::GetClanRaidPoint(c.power), c.points) << c.power;

  struct ClanCase {
    const char* name;
    bool user, raid;
  };
  // Orc Revenge and Orc Lovers differ only in their second word, so the first word cannot decide
  // the kind. Frost Viking and Orc Lovers are user clans that still take no part as raid players.
  const ClanCase clans[] = {{"", false, false},
                            {"Assassin", false, false},
                            {"Royal Force", false, false},
                            {"Orc Revenge", false, false},
                            {"Frost Viking", true, false},
                            {"Orc Lovers", true, false},
                            {"Wolves", true, true}};
  for (const ClanCase& c : clans) {
    EXPECT_EQ(CharacterBehavior::IsUserClan(c.name), c.user) << c.name;
    // The two questions are exact opposites, so an empty clan name counts as an NPC clan.
    EXPECT_EQ(CharacterBehavior::IsNpcClan(c.name), !c.user) << c.name;
    EXPECT_EQ(CharacterBehavior::IsClanRaidPlayerClan(c.name), c.raid) << c.name;
  }
}

// Pins the starting values, which other code can take as meaning "not set yet": -1 for ids and the
// cooldown, a null name, and an empty team.
TEST_F(CharacterRules, ANewPlayerObject) {
  EXPECT_EQ(player_->arenaId.Value(), -1);
  EXPECT_EQ(player_->teamId.Value(), Str(""));
  EXPECT_TRUE(player_->characterName->IsNull());
  EXPECT_EQ(player_->jailId.Value(), -1);
  EXPECT_EQ(player_->shieldCooldownSeconds.Value(), -1);
  EXPECT_EQ(player_->maxDelayHeal, 60.0f);
  EXPECT_EQ(player_->lastHitTimeForAd.Value(), -999.0);
  EXPECT_EQ(player_->playerRole, PlayerRole::Player);
  EXPECT_EQ(player_->GetMemberRole(), KDR::DataModels::BaseModels::MemberRole::Member);
  // At an infinite position no real place can equal the cached one, so the first comparison finds
  // a change.
  EXPECT_TRUE(std::isinf(player_->lastCachePosition.x));
  EXPECT_EQ(player_->GetApiToken(), 0);
  EXPECT_FALSE(player_->IsRevived());
  // Being revived has no flag of its own here: setting revivedHP is enough to turn the answer.
  player_->revivedHP = 0.5f;
  EXPECT_TRUE(player_->IsRevived());
  EXPECT_EQ(player_->range, 0.75f);
  EXPECT_EQ(player_->maxSummonStat, 1800.0f);
  EXPECT_EQ(player_->lastDirection, Direction::L);
}

TEST_F(CharacterRules, TeamsAndClanMates) {
  EXPECT_FALSE(player_->IsSameTeam(""));  // no team is nobody's team
  // The team is still empty here, so the plain check fails, while the one that includes the clan
  // falls back on Wolves.
  player_->NetworkclanId(Str("Wolves"));
  EXPECT_FALSE(player_->IsSameTeam("Wolves"));
  EXPECT_TRUE(player_->IsSameTeamIncludeClan("Wolves"));
  // From here on the player has a team. The clan is then no longer consulted, and Wolves stops
  // matching although the clan has not changed.
  player_->SetTeamId(Str("player_ann"));
  EXPECT_TRUE(player_->IsSameTeam("player_ann"));
  EXPECT_FALSE(player_->IsSameTeamIncludeClan("Wolves"));  // the team wins over the clan
  // Mates are found by clan alone: the player's team is player_ann and the mob has none, yet they
  // match.
  mob_->NetworkclanId(Str("Wolves"));
  EXPECT_TRUE(player_->IsClanMate(*mob_));
  mob_->NetworkclanId(Str(""));
  player_->NetworkclanId(Str(""));
  EXPECT_FALSE(player_->IsClanMate(*mob_));  // two without a clan are no mates
}

// The label over the figure follows the character's name as it arrives and as it changes.
TEST_F(CharacterRules, TheNameLabelShowsTheCharactersName) {
  // The figure is a child of the player object, and the label in turn a child of the figure.
  platform::GameObject* figure = platform::GameObject::Create("Body", &player_->gameObject());
  auto* body = figure->AddComponent<CharacterBody>();
  platform::Text* label = platform::UIBuilder::CreateText("PlayerName", figure, "");
  body->playerNameText = label;
  // Loaded while the name is still null, so the texts expected below can reach the label only
  // through later changes.
  body->LoadData(player_);
  // As a client's copy takes the value from the server.
  const auto arrive = [&](const char* name) {
    // Writes the name as wire bytes and reads it into the field, which takes the path of a
    // received value and not that of the local setter.
    platform::NetworkWriter w;
    w.Write(Str(name));
    const auto bytes = w.ToArray();
    platform::NetworkReader r(bytes);
    player_->characterName.ReadValue(r);
  };
  arrive("Ann");
  EXPECT_EQ(label->text(), "Ann");
  arrive("Bea");
  EXPECT_EQ(label->text(), "Bea") << "a rename shows at once";
}

TEST_F(CharacterRules, TemporaryInvincibility) {
  // Zero and negative durations start nothing, so the player is still vulnerable after both calls.
  player_->SetTemporaryInvincible(0);
  player_->SetTemporaryInvincible(-2);
  EXPECT_FALSE(player_->IsTemporaryInvincible());
  player_->SetTemporaryInvincible(1.0f);
  EXPECT_TRUE(player_->IsTemporaryInvincible());
  // Keeps the end time, not the length. A second call for 0.25 seconds would end earlier than the
  // running second, so the later end has to stay.
  const float until = player_->temporaryInvincibleTime;
  player_->SetTemporaryInvincible(0.25f);  // a shorter one never shortens it
  EXPECT_EQ(player_->temporaryInvincibleTime, until);

  // An invincible player deals no damage to players, a mob still does, nobody hurts the invincible.
  platform::GameObject* o = platform::GameObject::Create("Other");
  o->AddComponent<platform::NetworkIdentity>();
  auto* other = o->AddComponent<PlayerBehavior>();
  // The other player has no invincibility of its own, so between two players one invincible side
  // is enough to block. With the mob the direction matters: the next two lines swap receiver and
  // argument and get opposite answers.
  EXPECT_TRUE(player_->ShouldBlockDamageByTemporaryInvincible(other));
  EXPECT_FALSE(player_->ShouldBlockDamageByTemporaryInvincible(mob_));
  EXPECT_TRUE(mob_->ShouldBlockDamageByTemporaryInvincible(player_));
  EXPECT_FALSE(mob_->ShouldBlockDamageByTemporaryInvincible(other));
  // A null argument is allowed and blocks nothing.
  EXPECT_FALSE(mob_->ShouldBlockDamageByTemporaryInvincible(nullptr));

  // Seventy ticks of a sixtieth make about 1.17 seconds, a little past the one second given above.
  for (int i = 0; i < 70; ++i) engine_.Tick(1.0f / 60.0f);
  EXPECT_FALSE(player_->IsTemporaryInvincible());
}

TEST_F(CharacterRules, StatesAndTrophies) {
  // A negative trophy count is held at 0.
  player_->SetTrophy(-3);
  EXPECT_EQ(player_->GetTrophy(), 0);
  player_->SetTrophy(12);
  EXPECT_EQ(player_->GetTrophy(), 12);
  // The mob takes the call without failing, but its trophies still read 0.
  mob_->SetTrophy(5);
  EXPECT_EQ(mob_->GetTrophy(), 0);

  // Marks a death whose trophies are already settled. It has to last through Dead and be cleared
  // on the way out, or the next death would find it still set.
  player_->trophyDeathSettled = true;
  player_->SetCharacterState(CharacterState::Run);  // Idle to Run keeps it
  EXPECT_TRUE(player_->trophyDeathSettled);
  player_->SetCharacterState(CharacterState::Dead);
  EXPECT_TRUE(player_->IsCharacterState(CharacterState::Dead));
  EXPECT_TRUE(player_->trophyDeathSettled);
  // Uses the client's setter, so leaving Dead clears the mark on this path too and not just
  // through SetCharacterState.
  player_->ClientSetCharacterState(CharacterState::Idle);  // leaving Dead clears it
  EXPECT_FALSE(player_->trophyDeathSettled);
}

TEST_F(CharacterRules, CountersLiveOnThePlayerMap) {
  // Awake is called by hand, and the check after it makes sure the player has found its map before
  // any counter is read through map_.
  player_->Awake();
  ASSERT_EQ(player_->GetPlayerMap(), map_);
  player_->SetClanScore(10);
  player_->AddClanScore(5);
  EXPECT_EQ(map_->clanScore.Value(), 15);
  player_->AddProgress(3);
  player_->AddCraftNumber(2);
  // The largest 32-bit value, so that the next single kill must wrap to -2147483648.
  player_->AddKillMobNumber(std::numeric_limits<int32_t>::max());
  player_->AddKillMobNumber(1);  // wraps as the 32-bit counter does
  EXPECT_EQ(player_->GetProgress(), 3);
  EXPECT_EQ(player_->GetCraftNumber(), 2);
  EXPECT_EQ(player_->GetKillMobNumber(), std::numeric_limits<int32_t>::min());
  // With a map an untouched count is 0. Further down, the mob without one answers -1, which keeps
  // "none bought" apart from "not known".
  EXPECT_EQ(player_->GetClanPurchasePet(), 0);
  player_->SetLeaveClanTime(Str("2024-05-06T07:08:09.000Z"));
  EXPECT_EQ(player_->GetLeaveClanTime(), Str("2024-05-06T07:08:09.000Z"));

  // A character without a PlayerMap answers the fallbacks and keeps nothing.
  mob_->AddClanScore(5);
  mob_->SetChestNumber(4);
  // This count is a field of the character itself, so it is kept although the mob has no map.
  mob_->killBossNumber = 6;
  EXPECT_EQ(mob_->GetClanScore(), 0);
  EXPECT_EQ(mob_->GetChestNumber(), 0);
  EXPECT_EQ(mob_->GetKillBossNumber(), 6);
  EXPECT_EQ(mob_->GetClanPurchasePet(), -1);
  EXPECT_EQ(mob_->GetLeaveClanTime(), Str(""));
}

// A building counts chests in its stored record: without one it keeps 0, whatever its map holds.
class RecordHub : public KDR::DataModels::BaseModels::NullDataHub {
 public:
  // Knows a single name and answers null for any other, which gives the test a building with a
  // record and one without.
  std::shared_ptr<KDR::DataModels::BaseModels::CharacterData> GetCharacterData(std::string_view name) override {
    return name == "0_caravan_0" ? record : nullptr;
  }
  // Keeps the address of each saved record, so the list counts the saves. The parameter hides the
  // member of the same name, hence this->.
  void SaveCharacterData(KDR::DataModels::BaseModels::CharacterData& saved) override { this->saved.push_back(&saved); }
  std::shared_ptr<KDR::DataModels::BaseModels::CharacterData> record =
      std::make_shared<KDR::DataModels::BaseModels::CharacterData>();
  std::vector<const KDR::DataModels::BaseModels::CharacterData*> saved;
};

TEST_F(CharacterRules, ABuildingsChestsAreItsStoredRecordsOrNone) {
  RecordHub hub;
  // Declared after the hub, so the binding is released before the hub it points to is destroyed.
  platform::ServiceBinding<KDR::DataModels::BaseModels::IDataHub> binding{&hub};
  player_->characterType = CharacterType::Building;
  player_->userName = Str("0_stray_0");  // no record
  player_->SetChestNumber(4);
  player_->AddChestNumber(2);
  EXPECT_EQ(player_->GetChestNumber(), 0);
  EXPECT_EQ(map_->chestNumber.Value(), 0) << "the map does not count a building's chests";
  EXPECT_TRUE(hub.saved.empty());

  player_->userName = Str("0_caravan_0");
  // Setting 4 and adding 2 gives 6 and two saves, one for each call.
  player_->SetChestNumber(4);
  player_->AddChestNumber(2);
  EXPECT_EQ(player_->GetChestNumber(), 6);
  EXPECT_EQ(hub.record->chestNumber, 6);
  EXPECT_EQ(hub.saved.size(), 2u) << "each change is saved";

  // Only the type changes, and the same calls now go to the map: the player reads 3 while the
  // stored record keeps its 6.
  player_->characterType = CharacterType::Player;
  player_->SetChestNumber(3);
  EXPECT_EQ(player_->GetChestNumber(), 3) << "a player counts in its map";
  EXPECT_EQ(hub.record->chestNumber, 6);
}

TEST_F(CharacterRules, RequestTokenChoice) {
  struct Case {
    int32_t current, previous, sent;
  };
  // The current token is sent unless it is 0, and then the previous one: (0, 5) sends 5 and (7, 5)
  // sends 7. Zero alone means "none", so -3 is a token like any other.
  const Case cases[] = {{0, 0, 0}, {0, 5, 5}, {7, 0, 7}, {7, 5, 7}, {-3, 5, -3}};
  EXPECT_FALSE(player_->apiTokenInitialized);
  EXPECT_EQ(player_->GetApiToken(), 0);
  for (const Case& c : cases) {
    // Calls the body of the message directly, since no connection exists to carry it.
    player_->UserCode_TargetSyncApiToken(c.current, c.previous);
    EXPECT_TRUE(player_->apiTokenInitialized);
    EXPECT_EQ(player_->GetApiToken(), c.sent) << c.current << "," << c.previous;
  }
}

// Server operations called where no server runs answer their defaults with the side warning.
TEST_F(CharacterRules, ServerOperationsNeedTheServer) {
  platform::LogCapture log;
  player_->apiTokenCurrent = 41;
  // The token does match the 41 set above, so the refusal can come only from the missing server.
  EXPECT_FALSE(player_->ServerValidateApiToken(41, "CmdRevive"));
  EXPECT_TRUE(
      log.Contains("[Server] function 'System.Boolean PlayerBehavior::ServerValidateApiToken(System.Int32,"
                   "System.String)' called when server was not active"));
  player_->Dead();
  EXPECT_FALSE(player_->IsCharacterState(CharacterState::Dead));
  EXPECT_TRUE(log.Contains("[Server] function 'System.Void PlayerBehavior::Dead()' called when server was not active"));
  // Must leave the 41 alone, which shows that the side check comes before the change.
  player_->ResetApiToken();
  EXPECT_EQ(player_->apiTokenCurrent, 41);

  // The request wrapper with no client names its own signature and sends nothing.
  log.Clear();
  // Given two signatures, the request's and the command's. The warning has to name the first. The
  // whole log is compared, so any further line would fail, and the Clear above removes the earlier
  // warnings.
  player_->SendRequest("System.Void PlayerBehavior::RequestRevive(System.Boolean,System.Int32)",
                       "System.Void PlayerBehavior::CmdRevive(System.Boolean,System.Int32)", true, int32_t{5});
  EXPECT_EQ(log.Texts(),
            std::vector<std::string>{"[Client] function 'System.Void PlayerBehavior::RequestRevive(System.Boolean,"
                                     "System.Int32)' called when client was not active"});
}

class AuditSink : public platform::Component, public KDR::Log::ILogger {
 public:
  std::vector<AuditLogEntry> audits;
  // Copies the entry, so it can still be read after the call that logged it has returned.
  void LogAudit(const AuditLogEntry& e) override { audits.push_back(e); }
  void LogSystem(const SystemLogEntry&) override {}
};

TEST_F(CharacterRules, AuditRecordsNameThePlayer) {
  auto* sink = platform::GameObject::Create("Hub")->AddComponent<AuditSink>();
  {
    // Bound for this block alone. The entries are checked after the binding has ended, since the
    // sink keeps them itself.
    platform::ServiceBinding<KDR::Log::ILogger> audit(sink);
    player_->NetworkuserName(Str("ann_1"));
    player_->NetworkcharacterName(Str("Ann"));
    // The three texts after the action become description, object and value in that order. User
    // name and character name are not passed: they come from the player.
    player_->Log(KDR::DataModels::BaseModels::LogAction::CreatePin, "pin:set", "wallet", "1");
  }
  ASSERT_EQ(sink->audits.size(), 1u);
  const auto& e = sink->audits[0];
  EXPECT_EQ(e.Username, Str("ann_1"));
  EXPECT_EQ(e.CharacterName, Str("Ann"));
  EXPECT_EQ(e.ActionType, KDR::DataModels::BaseModels::LogAction::CreatePin);
  EXPECT_EQ(e.Description, Str("pin:set"));
  EXPECT_EQ(e.ActionObject, Str("wallet"));
  EXPECT_EQ(e.ActionValue, Str("1"));
}

// The price is the factor times the square of the count, held between 0 and the largest 32-bit
// value: 4634 squared is 21473956, which at 100 each gives 2147395600. One more rename gives
// 2148322500 and is held. For the largest factor and count even 64 bits are too few for the full
// product.
TEST(PlayerPrices, RenameCostIsWorkedIn64BitsAndHeld) {
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t factor, count;
    int64_t cost;
  };
  const Case cases[] = {
      {100, 0, 0},        {100, 1, 100},  {100, 3, 900}, {100, 4634, 2147395600},  // just below the 32-bit limit
      {100, 4635, kMax},                   // 32 bits would wrap to a negative price
      {100, 65536, kMax},                  // n² alone is 2^32
      {kMax, kMax, kMax}, {100, -3, 900},  // a negative count from a damaged record still squares
      {-100, 3, 0},                        // never a price that pays the player
      {0, 50, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlayerBehavior::GetChangeNameCost(c.factor, c.count), c.cost) << c.factor << " x " << c.count;
}

TEST_F(CharacterRules, InitializeWithoutABodyStaysUninitialised) {
  platform::LogCapture log;
  // Makes sure Initialize has its work still to do, whatever the object's creation has already
  // set.
  player_->isInitialized = false;
  player_->Initialize();
  // The second call has to try again, because the first did not reach the end. That is why the
  // message below is expected twice.
  player_->Initialize();
  EXPECT_FALSE(player_->isInitialized);
  EXPECT_EQ(log.Count("[PlayerBehavior] characterBody is null after LoadCharacterBody() - running in headless mode?"),
            2u);
  EXPECT_TRUE(log.Contains("\"Characters\" was not found"));
}

}  // namespace character_rules_test
