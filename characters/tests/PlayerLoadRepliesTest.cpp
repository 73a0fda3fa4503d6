// The client side of the character and configuration replies, the request wrappers with no client
// running, the server's hand-over of the account, and the map counters, on one player object in
// its own context with a recording session and data hub.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/testing/NullDataHub.h"
#include "events/ports/ISession.h"
#include "events/testing/NullSession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"

namespace player_load_replies_test {

namespace BM = KDR::DataModels::BaseModels;
using platform::Str;

// Stands in for the session and keeps what the player object reports to it, so a test can compare
// the calls afterwards. It overrides just the three calls the replies are checked for; the rest
// stay with NullSession.
class RecordingSession : public NullSession {
 public:
  std::vector<std::string> signals;
  // Borrowed, not owned. Null means no player was handed over, which is how the dropped reply is
  // recognised.
  ILocalPlayer* adopted = nullptr;
  // Empty until a land is reported, so a missing call can't pass for some default land.
  std::optional<BM::LandType> land;

  void SetMyCharacter(platform::Component&, ILocalPlayer& player) override { adopted = &player; }
  // Copies the text, because a string_view may not outlive the call that passed it.
  void AddLoadingProgress(std::string_view source) override { signals.emplace_back(source); }
  void SetMyLandType(BM::LandType landType) override { land = landType; }

 private:
  // Declared after the recorded fields, so it is built once they exist and destroyed before they
  // go.
  platform::ServiceBinding<ISession> binding_{this};
};

class RecordingHub : public BM::NullDataHub {
 public:
  // `configSet` is separate from `config` because a null record can be stored too: the pointer
  // alone can't tell "set to null" from "not set".
  bool characterLoaded = false, offsetSynced = false, configSet = false;
  std::shared_ptr<BM::GameDataConfig> config;
  int32_t offsetHours = 0;
  std::string serverTime;

  void SetCharacterLoaded(bool loaded) override { characterLoaded = loaded; }
  void SetGameDataConfig(std::shared_ptr<BM::GameDataConfig> c) override {
    configSet = true;
    config = std::move(c);
  }
  // Keeps the text as it arrived and computes no offset, so the clock test compares the raw
  // argument.
  void CalculateOffsetTime(std::string_view text) override { serverTime = std::string(text); }
  void SetServerOffsetTime(int32_t hours) override { offsetHours = hours; }
  bool IsServerOffsetTimeSynced() const override { return offsetSynced; }
  // Feeds the flag that IsServerOffsetTimeSynced reads back, so a change made through the hub is
  // visible to both the player code and the test.
  void SetServerOffsetTimeSynced(bool synced) override { offsetSynced = synced; }

 private:
  platform::ServiceBinding<BM::IDataHub> binding_{this};
};

// Builds one player object by hand with no transport. The tests call the UserCode_ bodies
// directly, as if a reply had just arrived.
class PlayerLoadReplies : public ::testing::Test {
 protected:
  PlayerLoadReplies() : scope_(engine_) {
    platform::GameObject* p = platform::GameObject::Create("Player");
    p->AddComponent<platform::NetworkIdentity>();
    player_ = p->AddComponent<PlayerBehavior>();
    map_ = p->AddComponent<PlayerMap>();
    // The counters reach the map through this pointer, so it is linked here by hand; without it
    // they read 0, as the last test shows.
    player_->characterMap = map_;
    session_ = std::make_unique<RecordingSession>();
    hub_ = std::make_unique<RecordingHub>();
  }

  platform::Engine engine_{{.name = "client", .manualClock = true}};
  // Must follow `engine_`, which it takes by reference. Destruction runs in reverse: hub, session,
  // scope, then engine, so both fakes go while the scope still stands.
  platform::EngineScope scope_;
  PlayerBehavior* player_ = nullptr;
  PlayerMap* map_ = nullptr;
  std::unique_ptr<RecordingSession> session_;
  std::unique_ptr<RecordingHub> hub_;
};

TEST_F(PlayerLoadReplies, TheCharacterReplyPlacesTheObjectAndHandsItToTheSession) {
  // Starts away from the reply's (5.5, -3) with a z of 7, so both the move in x and y and the
  // untouched z show.
  player_->transform().SetPosition({1, 2, 7});
  player_->UserCode_RpcLoadCharacterData(nullptr, Str("2026-01-02T03:04:05.000Z"), BM::LandType::UndeadLand, {5.5f, -3},
                                         platform::List<Str>::Null());
  const platform::Vector3 at = player_->transform().position();
  EXPECT_EQ(at.x, 5.5f);
  EXPECT_EQ(at.y, -3.0f);
  EXPECT_EQ(at.z, 7.0f) << "the reply moves the object in x and y only";
  EXPECT_TRUE(player_->isDataInitialized);
  EXPECT_EQ(player_->createdDate, "2026-01-02T03:04:05.000Z");
  EXPECT_FALSE(player_->claimedSocialRewards.IsNull()) << "no array gives an empty list, not an absent one";
  EXPECT_TRUE(player_->claimedSocialRewards.empty());
  EXPECT_TRUE(hub_->characterLoaded);
  EXPECT_EQ(session_->land, BM::LandType::UndeadLand);
  EXPECT_EQ(session_->adopted, &player_->LocalPlayer());
  // Compares the whole list, so a second signal or a different text fails as well.
  EXPECT_EQ(session_->signals, std::vector<std::string>{"[Load Character Data Init]"});
  EXPECT_TRUE(player_->LocalPlayer().isInitialized()) << "headless: set up for the session without a body";
  EXPECT_FALSE(player_->isInitialized) << "the object itself still has no body";
}

TEST_F(PlayerLoadReplies, TheCharacterReplyKeepsTheSocialRewardsInOrder) {
  platform::List<Str> rewards{};
  rewards.push_back(Str("fb"));
  rewards.push_back(Str("yt"));
  player_->UserCode_RpcLoadCharacterData(nullptr, Str(""), BM::LandType::BeginnerLand, {0, 0}, rewards);
  ASSERT_EQ(player_->claimedSocialRewards.size(), 2u);
  EXPECT_EQ(player_->claimedSocialRewards[0], "fb");
  EXPECT_EQ(player_->claimedSocialRewards[1], "yt");
  EXPECT_TRUE(player_->LocalPlayer().IsInBeginnerLand());
}

// Just x is bad here while y is a valid 0: one unusable coordinate is enough to drop the whole
// reply, before the initialized flag is set or the session gets the player.
TEST_F(PlayerLoadReplies, ACharacterAtAPositionThatIsNotANumberIsDropped) {
  platform::LogCapture log;
  player_->UserCode_RpcLoadCharacterData(nullptr, Str(""), BM::LandType::CenterLand,
                                         {std::numeric_limits<float>::quiet_NaN(), 0}, {});
  EXPECT_FALSE(player_->isDataInitialized);
  EXPECT_EQ(session_->adopted, nullptr);
  EXPECT_TRUE(log.Contains("not a number"));
}

TEST_F(PlayerLoadReplies, TheConfigurationReplyInstallsAndSignalsAndAnUnreadableOneStillSignals) {
  int raised = 0;
  std::shared_ptr<BM::GameDataConfig> seen;
  // The handler captures locals by reference, so the event must not be raised once this body has
  // ended.
  player_->MarketFilterConfigReceived.Subscribe([&](const std::shared_ptr<BM::GameDataConfig>& c) {
    ++raised;
    seen = c;
  });
  BM::GameDataConfig sent;
  sent.costChangeName = 250;
  player_->UserCode_RpcGetGameDataConfig(nullptr, Str(sent.ToClientJson()));
  ASSERT_TRUE(hub_->config);
  EXPECT_EQ(hub_->config->costChangeName, 250);
  // Compares pointers: subscribers receive the very record the hub stores, not an equal copy.
  EXPECT_EQ(seen, hub_->config);

  platform::LogCapture log;
  // The hub still holds the record with 250 at this point, so the null below proves that the bad
  // text replaced it. Subscribers are raised again, with null, and must cope with that.
  player_->UserCode_RpcGetGameDataConfig(nullptr, Str("{not json"));
  EXPECT_TRUE(hub_->configSet);
  EXPECT_EQ(hub_->config, nullptr) << "a text that yields no record stores none";
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(seen, nullptr);
  EXPECT_EQ(session_->signals,
            (std::vector<std::string>{"[Get Game data config Init]", "[Get Game data config Init]"}));
}

TEST_F(PlayerLoadReplies, TheClockRepliesReachTheHub) {
  player_->UserCode_RpcGetServerTimeCallback(nullptr, Str("2026-12-27T07:00:00.000Z"));
  EXPECT_EQ(hub_->serverTime, "2026-12-27T07:00:00.000Z");
  // One reply sets both the hours and the synced flag, which starts false. The negative value
  // shows that the sign survives.
  player_->UserCode_RpcGetServerOffsetTime(nullptr, -5);
  EXPECT_EQ(hub_->offsetHours, -5);
  EXPECT_TRUE(hub_->offsetSynced);
}

TEST_F(PlayerLoadReplies, WrappersWithNoClientRunningWarnWithTheirOwnSignatureAndSendNothing) {
  platform::LogCapture log;
  // Preset to true, since a flag that was already false couldn't show whether the wrapper had
  // cleared it.
  hub_->offsetSynced = true;
  player_->RequestGetServerOffsetTime();
  EXPECT_TRUE(hub_->offsetSynced) << "nothing sent: the synced flag stays";
  player_->RequestGetServerTime();
  player_->RequestGetGameDataConfig(3);
  EXPECT_TRUE(log.Contains(
      "[Client] function 'System.Void PlayerBehavior::RequestGetServerTime()' called when client was not active"));
  // The warning spells out the full signature, parameter types included, so the text must match to
  // the character.
  EXPECT_TRUE(
      log.Contains("[Client] function 'System.Void PlayerBehavior::RequestGetGameDataConfig(System.Int32)' "
                   "called when client was not active"));
  EXPECT_TRUE(log.Contains("'System.Void PlayerBehavior::RequestGetServerOffsetTime()' called when client"));
}

// One call feeds three readers: the `userName` field, the authenticated account and GetUserName.
TEST_F(PlayerLoadReplies, TheServerHandsOverTheAccountItAnswersFor) {
  player_->SetAuthenticatedAccount("ann_s1");
  EXPECT_EQ(player_->userName.Value(), "ann_s1");
  EXPECT_EQ(player_->authenticatedAccount(), "ann_s1");
  EXPECT_EQ(player_->GetUserName(), "ann_s1");
}

TEST_F(PlayerLoadReplies, MapCountersWriteThePlayerMapAndNothingWithoutOne) {
  player_->SetTeamBattleArenaCount(1);
  // Adding 2 twice to a start of 1 gives 1 + 2 + 2 = 5, so an add that overwrote would leave 2
  // instead.
  player_->AddTeamBattleArenaCount(2);
  player_->AddTeamBattleArenaCount(2);
  EXPECT_EQ(player_->GetTeamBattleArenaCount(), 5);
  player_->SetKillPlayerInTeamBattle(4);
  player_->AddKillPlayerInTeamBattle(1);
  EXPECT_EQ(player_->GetKillPlayerInTeamBattle(), 5);
  BM::CharacterData record;
  record.todayHitMapNumber = 17;
  record.mergeNumber = 9;
  player_->SetTodayHitMapNumber(record, false);
  player_->SetMergeNumber(record);
  EXPECT_EQ(map_->syncTodayHitMapNumber.Value(), 17);
  EXPECT_EQ(map_->syncMergeNumber.Value(), 9);

  // From here the setters must do nothing and the getters answer 0, rather than follow a null
  // pointer.
  player_->characterMap = nullptr;
  player_->SetTeamBattleArenaCount(8);
  player_->AddKillPlayerInTeamBattle(8);
  EXPECT_EQ(player_->GetTeamBattleArenaCount(), 0);
  EXPECT_EQ(player_->GetKillPlayerInTeamBattle(), 0);
  // Read through the fixture's own pointer, because the getter now gives 0 whatever the map holds.
  // The earlier 5 remains, so the 8 was not written.
  EXPECT_EQ(map_->syncTeamBattleArenaCount.Value(), 5);
}

}  // namespace player_load_replies_test
