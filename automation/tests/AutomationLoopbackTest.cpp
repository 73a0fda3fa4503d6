// Automation over a real server and client on the loopback transport: the client loads its stored
// settings, switches what its bonuses allow, is refused (its copy unchanged, a notice shown) for
// what they do not, the server's own flag, a target that is not a number and an oversized batch;
// stored settings survive a restart; a lost bonus switches auto-play off; auto-sell sells an
// incoming item at its sell price and the toast reaches the client.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "automation/AutomationCommands.h"
#include "automation/PlayerAuto.h"
#include "data/records/CharacterRecords.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "events/ports/ISession.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/PeerConnection.h"
#include "server/tests/LoginTestWorld.h"
#include "session/ClientConnectionService.h"

namespace automation_loopback_test {

using namespace login_test;
namespace AC = AutomationCommands;
using BM::AutoType;
using BM::ErrorCode;
using BM::RareType;
using BM::VipBonusType;

// Runs a server and a client in one process and follows each automation request from the client's
// call to the stored record and back. Most tests load the snapshot first, send a request, tick the
// world until the reply shows, then compare the client's copy, the hub's record and the notices.
// The setting's version is the common yardstick: it rises with accepted changes and stands still
// on a refusal. The last two tests call the client's receive functions directly instead. This id
// ties the catalogue's card to the helmets offered for sale.
constexpr int32_t kHelmetCard = 41;

// Both sides share one process, so code for the client goes through InClient and code for the
// server through InServer, each running in its own logic world. The fixture leaves a logged-in
// player with one bonus and a PlayerAuto on the client's object; the server's object gets one only
// in the tests that add it.
class AutomationLoopback : public ::testing::Test {
 protected:
  template <class F>
  auto InClient(F f) {
    return LogicWorld::In(*c->context, f);
  }
  template <class F>
  auto InServer(F f) {
    return LogicWorld::In(*world.server, f);
  }
  AutomationLoopback() {
    world.StartServer();
    c = &world.AddClient();
    world.Login(*c, "ann", "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(*c, "ann_s1"));
    // Joining does not yet mean the token is there. Requests carry it, so the set-up waits until
    // it is no longer 0. These checks are EXPECT because gtest's ASSERT macros cannot be used in a
    // constructor.
    EXPECT_TRUE(world.TickUntil([&] { return InClient([&] { return c->session->GetApiToken() != 0; }); }));
    AC::ServeAutomationCalls();
    InServer([&] {
      cards = std::make_unique<records_test::InMemoryCardCatalog>();
      auto helmet = std::make_shared<BM::Card>();
      helmet->id = kHelmetCard;
      helmet->equipmentType = BM::EquipmentType::Helmet;
      helmet->cost.push_back(std::make_shared<BM::CurrencyData>(100, BM::CurrencyID::Gold));
      cards->Add(helmet);
    });
    // The single bonus given here is enough for the auto-farm and auto-sell switches used below,
    // while AutoAttackMonster is refused without a bonus of its own.
    GiveBonus(VipBonusType::AutoMove);
    InClient([&] {
      player = LoginWorld::LocalPlayer(*c);
      autoPlay = player->gameObject().AddComponent<PlayerAuto>();
    });
  }
  ~AutomationLoopback() override {
    // The catalogue was made in the server's world and is released there too. Left to the member's
    // own destructor, it would go outside that world.
    InServer([&] { cards.reset(); });
  }

  void GiveBonus(VipBonusType bonus) {
    InServer([&] {
      world.hub->GetCharacterData("ann_s1")->playerVipStats.push_back(std::make_shared<BM::PlayerVipStat>(bonus, 1, 1));
    });
  }
  // Hands out the hub's own record, not the client's copy, so checks on it show what the server
  // holds.
  std::shared_ptr<BM::CharacterData> Record() {
    return InServer([&] { return world.hub->GetCharacterData("ann_s1"); });
  }
  // The server's object of the client's player.
  PlayerBehavior* ServerPlayer() {
    // Returns the first connection's player that has one, which is the right one as long as a
    // single client is connected. Connections without an identity are skipped, and the result is
    // null when no player is found.
    return InServer([]() -> PlayerBehavior* {
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections()) {
        platform::NetworkIdentity* identity = connection ? connection->identity() : nullptr;
        if (auto* p = identity ? identity->GetComponent<PlayerBehavior>() : nullptr) return p;
      }
      return nullptr;
    });
  }
  int32_t Token() {
    return InClient([&] { return c->session->GetApiToken(); });
  }
  int32_t ClientVersion() {
    // -1 stands for no data at all, which keeps it apart from version 0, the state of a loaded
    // snapshot with nothing stored.
    return InClient([&] { return autoPlay->ClientData() ? autoPlay->ClientData()->GetVersion() : -1; });
  }
  std::size_t Notices() {
    return InClient([&] { return c->notices->notices.size(); });
  }
  bool LoadSnapshot() {
    // The log keeps growing through a test, so a second load would be satisfied at once by the
    // first one's line. Comparing with the count taken before the request makes it wait for a new
    // line.
    const std::size_t before = log.Count("[AutomationV2] Received snapshot");
    InClient([&] { AC::RequestGetAutomationSetting(*player, Token()); });
    return world.TickUntil([&] { return log.Count("[AutomationV2] Received snapshot") > before; }, 600);
  }
  // Leaves and logs in again with the remembered login; the new player object gets its component.
  bool Relog() {
    InClient([&] { ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false); });
    if (!world.Dropped(*c)) return false;
    // The server must have let go of the old player before the next login, or the new session
    // could meet the old one still online.
    if (!world.TickUntil([&] { return world.serverNetwork->onlinePlayers.empty(); })) return false;
    world.Login(*c, "ann", "", BM::LoginType::Login);
    if (!world.JoinedAs(*c, "ann_s1")) return false;
    if (!world.TickUntil([&] { return InClient([&] { return c->session->GetApiToken() != 0; }); })) return false;
    InClient([&] {
      // Both pointers referred to the object of the ended session, so they are taken again from
      // the new one. Pointers to the server's player need the same care after a relog.
      player = LoginWorld::LocalPlayer(*c);
      autoPlay = player->gameObject().AddComponent<PlayerAuto>();
    });
    return true;
  }
  // Only sends: the answer arrives in later ticks, so the caller has to tick the world before
  // checking. The defaults of -1 and Common address the switches that are not tied to an item or
  // rarity.
  void Set(AutoType type, float value, int32_t item = -1, RareType rarity = RareType::Common) {
    InClient([&] { AC::RequestSetAutomationSetting(*player, Token(), type, value, item, rarity); });
  }
  // The caller takes the count before sending; taken afterwards, it could already include the
  // notice and the wait would run out.
  bool NoticeArrives(std::size_t before) {
    return world.TickUntil([&] { return Notices() > before; }, 600);
  }

  // Declared before the world, the capture exists before the server and client start and outlives
  // them, so it also hears what they log while being set up.
  platform::LogCapture log;
  LoginWorld world{"loopback"};
  Client* c = nullptr;
  PlayerBehavior* player = nullptr;
  PlayerAuto* autoPlay = nullptr;
  std::unique_ptr<records_test::InMemoryCardCatalog> cards;
};

// The version traces the whole test: 0 after the first snapshot, 1 after auto-farm, still 1 after
// the refusals, 3 after an array of two and 4 after the farm target is cleared. Both coordinates
// of that target together cost a single step.
TEST_F(AutomationLoopback, TheClientSwitchesWhatItsBonusesAllowAndIsRefusedTheRest) {
  ASSERT_TRUE(LoadSnapshot());
  EXPECT_EQ(ClientVersion(), 0);
  // The server's player object answers from what it stored, not from a copy of its own.
  const auto serverAutoFarm = [&] {
    const IPlayerBehavior* port = ServerPlayer();
    return port && InServer([&] { return port->IsAutoFarm() && port->IsAnyAutoMode(); });
  };
  EXPECT_FALSE(serverAutoFarm());

  Set(AutoType::AutoFarm, 1);
  ASSERT_TRUE(world.TickUntil([&] { return InClient([&] { return player->IsAutoFarm(); }); }, 600));
  EXPECT_EQ(ClientVersion(), 1);
  EXPECT_EQ(Record()->automationSetting->version, 1);
  EXPECT_TRUE(world.TickUntil([&] {
    return InClient([&] { return player->automationState.Value() == BM::AutomationState::AutoFarm; });
  })) << "the synchronised state follows the stored switches";
  EXPECT_TRUE(serverAutoFarm());

  // The shield rule: on with auto-farm running where automation is ignored (here: outside the
  // centre land) is not sent; the notice says why.
  const std::size_t beforeShield = Notices();
  Set(AutoType::AutoShield, 1);
  // No tick runs between the call and this check, so the notice has to come from the client
  // itself, without a server reply.
  EXPECT_EQ(InClient([&] { return c->notices->notices.back(); }), "d940");
  EXPECT_EQ(Notices(), beforeShield + 1);

  struct Refused {
    const char* what;
    std::function<void()> send;
    std::string notice;
  };
  // NaN compares false with every number, so a plain range check written as "below minimum or
  // above maximum" would let it through.
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Refused> refusals{
      {"a kind whose bonus the player lacks", [&] { Set(AutoType::AutoAttackMonster, 1); }, "VipRequire"},
      {"the server's own flag", [&] { Set(AutoType::AutoShieldActivated, 1); }, "DontHavePermissionToDoAction"},
      {"a number naming no kind", [&] { Set(static_cast<AutoType>(43), 1); }, "InvalidParams"},
      {"a target coordinate that is no number", [&] { Set(AutoType::TargetMoveX, kNaN); }, "InvalidParams"},
      {"a target that is no number", [&] { InClient([&] {
                                             AC::RequestSetTargetMove(*player, Token(), {kNaN, 2});
                                           }); },
       "InvalidPosition"},
      // The player stands outside the centre land, where automation is ignored.
      {"a target where automation is ignored",
       [&] { InClient([&] {
               AC::RequestSetTargetFarm(*player, Token(), {3, -4});
             }); }, "InvalidPosition"},
      {"a batch of 1,025",
       [&] {
         InClient([&] {
           // Both lists have the same length and hold values that are valid elsewhere, which
           // leaves the size as the reason for the refusal.
           AC::RequestBatchSetAutomation(*player, Token(), AutoType::AutoSellHelmet, true,
                                         platform::List<int32_t>(1025, -1),
                                         platform::List<RareType>(1025, RareType::Common));
         });
       },
       "InvalidParams"},
      {"a batch with one bad rarity",
       [&] {
         InClient([&] {
           platform::List<RareType> rarities(3, RareType::Rare);
           // The two entries before the bad one are valid. The later check that no Rare helmet
           // switch exists shows that the batch is stored whole or not at all, never up to the
           // first bad entry.
           rarities[2] = static_cast<RareType>(9);
           AC::RequestBatchSetAutomation(*player, Token(), AutoType::AutoSellHelmet, true,
                                         platform::List<int32_t>(3, -1), rarities);
         });
       },
       "InvalidParams"},
  };
  for (const Refused& r : refusals) {
    SCOPED_TRACE(r.what);
    const std::size_t before = Notices();
    r.send();
    ASSERT_TRUE(NoticeArrives(before));
    EXPECT_EQ(InClient([&] { return c->notices->notices.back(); }), r.notice);
    EXPECT_EQ(ClientVersion(), 1) << "the client copy keeps its values";
    EXPECT_EQ(Record()->automationSetting->version, 1) << "nothing stored";
  }
  // HasValue asks whether an element exists at all, so it would also catch a refused request that
  // left a switched-off entry behind.
  EXPECT_FALSE(Record()->automationSetting->HasValue(AutoType::AutoShieldActivated));
  EXPECT_FALSE(Record()->automationSetting->HasValue(AutoType::AutoSellHelmet, -1, RareType::Rare));

  // A saved array: every element stored with its own version, each answered.
  InClient([&] {
    AC::ElementList sell;
    sell.push_back(std::make_shared<BM::AutoSettingElement>(AutoType::AutoSellBoot, 1, -1, RareType::Common));
    sell.push_back(std::make_shared<BM::AutoSettingElement>(AutoType::AutoSellBoot, 1, -1, RareType::Rare));
    AC::RequestSaveAutoSellSettings(*player, Token(), sell);
  });
  ASSERT_TRUE(world.TickUntil([&] { return ClientVersion() == 3; }, 600));
  EXPECT_TRUE(InClient([&] { return autoPlay->ClientData()->IsEnabled(AutoType::AutoSellBoot, -1, RareType::Rare); }));

  // An empty array is not sent: no answer, no refusal.
  const std::size_t beforeEmpty = Notices();
  InClient([&] { AC::RequestSaveAutoSellSettings(*player, Token(), {}); });
  // Absence cannot be waited for, so a fixed number of ticks gives a wrong answer time to arrive.
  world.Tick(30);
  EXPECT_EQ(Notices(), beforeEmpty);

  // Clearing the farm target is allowed anywhere: stored, answered with its version; auto-farm on
  // starts its machine again.
  InClient([&] { autoPlay->SetState(PlayerAuto::State::Move); });
  InClient([&] { AC::RequestSetTargetFarm(*player, Token(), {0, 0}); });
  ASSERT_TRUE(world.TickUntil([&] { return ClientVersion() == 4; }, 600));
  EXPECT_EQ(InClient([&] { return autoPlay->AutoState(); }), PlayerAuto::State::None);
  EXPECT_TRUE(Record()->automationSetting->HasValue(AutoType::TargetFarmX));

  // Stored, so the new player object starts from it and a new login's snapshot holds it.
  ASSERT_TRUE(Relog());
  PlayerBehavior* serverPlayer = ServerPlayer();
  ASSERT_TRUE(serverPlayer);
  InServer([&] { serverPlayer->gameObject().AddComponent<PlayerAuto>(); });
  EXPECT_TRUE(world.TickUntil([&] {
    return InClient([&] { return player->automationState.Value() == BM::AutomationState::AutoFarm; });
  })) << "loaded at spawn, before any request";
  ASSERT_TRUE(LoadSnapshot());
  EXPECT_EQ(ClientVersion(), 4);
  EXPECT_TRUE(InClient([&] { return player->IsAutoFarm(); }));
  EXPECT_TRUE(InClient([&] { return autoPlay->ClientData()->IsEnabled(AutoType::AutoSellBoot, -1, RareType::Rare); }));

  world.WithRestartedHub([](BattleManager& hub) {
    // An ASSERT that fails in here leaves only the lambda, not the test. It still keeps the lines
    // below from reading a null record.
    auto record = hub.GetCharacterData("ann_s1");
    ASSERT_TRUE(record && record->automationSetting);
    EXPECT_TRUE(record->automationSetting->IsEnabled(AutoType::AutoFarm));
    EXPECT_TRUE(record->automationSetting->IsEnabled(AutoType::AutoSellBoot, -1, RareType::Rare));
    EXPECT_TRUE(record->automationSetting->HasValue(AutoType::TargetFarmY));
    EXPECT_EQ(record->automationSetting->version, 4);
  });
}

TEST_F(AutomationLoopback, ALostBonusSwitchesAutoPlayOffAndTheShieldCooldownIsOnlyReRead) {
  ASSERT_TRUE(LoadSnapshot());
  Set(AutoType::AutoMove, 1);
  ASSERT_TRUE(world.TickUntil([&] { return InClient([&] { return player->IsAutoMove(); }); }, 600));

  InServer([&] {
    auto record = world.hub->GetCharacterData("ann_s1");
    // The bonuses vanish from the record while the switch stays on. The check requested by the
    // client afterwards is what compares the two and turns auto-move off.
    record->playerVipStats.clear();
    record->autoShieldRemainingSeconds = 120;
  });
  InClient([&] { AC::RequestCheckAuto(*player); });
  ASSERT_TRUE(world.TickUntil([&] { return InClient([&] { return !player->IsAutoMove(); }); }, 600));
  EXPECT_FALSE(Record()->automationSetting->IsEnabled(AutoType::AutoMove));
  EXPECT_TRUE(world.TickUntil(
      [&] { return InClient([&] { return player->automationState.Value() == BM::AutomationState::None; }); }));

  // Despite the call's name the stored 120 seconds must survive: the client ends up showing 120,
  // not 0.
  InClient([&] { AC::RequestResetAutoShieldCooldown(*player, Token()); });
  EXPECT_TRUE(world.TickUntil([&] { return InClient([&] { return autoPlay->ShieldCooldownSeconds() == 120; }); }, 600))
      << "the stored remaining seconds, through the synchronised value and its hook";
}

TEST_F(AutomationLoopback, AnIncomingItemASwitchCoversIsSoldAtItsPriceAndToasted) {
  ASSERT_TRUE(LoadSnapshot());
  Set(AutoType::AutoSellHelmet, 1, -1, RareType::Rare);
  ASSERT_TRUE(world.TickUntil([&] { return ClientVersion() == 1; }, 600));

  const int32_t goldBefore = Record()->gold;
  PlayerBehavior* serverPlayer = ServerPlayer();
  ASSERT_TRUE(serverPlayer);
  // The id is built from rarity and lock, so the locked and the unlocked Rare helmet differ:
  // "helmet-1-locked" and "helmet-1". The itemId leads to the card whose cost sets the price.
  const auto item = [](RareType rarity, bool locked) {
    auto e = std::make_shared<BM::Equipment>();
    e->id = "helmet-" + std::to_string(static_cast<int>(rarity)) + (locked ? "-locked" : "");
    e->itemId = kHelmetCard;
    e->equipmentType = BM::EquipmentType::Helmet;
    e->rareType = rarity;
    e->isLock = locked;
    return e;
  };
  // Through the player object's port, as tile loot asks it; the port reaches the auto-play component
  // every player object carries.
  InServer([&] {
    IPlayerBehavior& port = *serverPlayer;
    EXPECT_FALSE(port.TryAutoSellIncomingEquipment(item(RareType::Rare, false))) << "no auto-play component";
    serverPlayer->gameObject().AddComponent<PlayerAuto>();
    EXPECT_FALSE(port.TryAutoSellIncomingEquipment(item(RareType::Common, false))) << "no switch for Common";
    EXPECT_FALSE(port.TryAutoSellIncomingEquipment(item(RareType::Rare, true))) << "locked";
    // The same kind of helmet was turned down before the component was added. Of the four offers
    // this one alone may bring in gold, which the exact total at the end confirms.
    EXPECT_TRUE(port.TryAutoSellIncomingEquipment(item(RareType::Rare, false)));
  });
  ASSERT_TRUE(world.TickUntil([&] { return InClient([&] { return !c->notices->richToasts.empty(); }); }, 600));
  const BM::NotifyData toast = InClient([&] { return c->notices->richToasts.back(); });
  EXPECT_EQ(toast.NotifyType, BM::NotifyType::SoldItem);
  EXPECT_EQ(toast.RareType, RareType::Rare);
  // Half the card's first cost, times (rarity + 1).
  EXPECT_EQ(toast.IntParam, 100);
  EXPECT_EQ(Record()->gold, goldBefore + 100);
}

TEST_F(AutomationLoopback, TheSessionFollowsAutoFarmAndItsStopSwitchesItOffForItsOwnTokenOnly) {
  ASSERT_TRUE(LoadSnapshot());
  const auto sessionFarms = [&] {
    return InClient([&] { return platform::Service<ISession>::Get()->IsRunningAutoFarm(); });
  };
  EXPECT_FALSE(sessionFarms());
  Set(AutoType::AutoMove, 1);
  Set(AutoType::AutoFarm, 1);
  ASSERT_TRUE(world.TickUntil([&] { return ClientVersion() == 2; }, 600));
  EXPECT_TRUE(sessionFarms()) << "the session answers the auto-play's stored switch";
  // The stop is matched against the session's client token, a different value from the number
  // Token() sends with requests. A wrong one must leave the version at 2.
  InClient([&] { platform::Service<ISession>::Get()->StopGoTo("not-the-token"); });
  world.Tick(30);
  EXPECT_EQ(ClientVersion(), 2);
  InClient([&] {
    ISession* session = platform::Service<ISession>::Get();
    session->StopGoTo(session->GetClientToken());
  });
  // Stopping switches off auto-farm and auto-move, one version step each, hence 2 + 2 = 4.
  ASSERT_TRUE(world.TickUntil([&] { return ClientVersion() == 4; }, 600));
  EXPECT_FALSE(InClient([&] { return player->IsAutoMode(); }));
  EXPECT_FALSE(sessionFarms());
}

TEST_F(AutomationLoopback, AFailureShowsTheServersTextOnlyForACooldown) {
  struct Case {
    ErrorCode code;
    std::string text;
    std::string notice;
  };
  // The rows separate the two conditions: a cooldown with text shows the text, a cooldown without
  // text falls back to the code's name, and another code shows its name even though text came with
  // it. That text still reaches the log, as checked after the loop.
  for (const Case& k : std::vector<Case>{{ErrorCode::RequestOnCooldown, "wait 3 s", "wait 3 s"},
                                         {ErrorCode::RequestOnCooldown, "", "RequestOnCooldown"},
                                         {ErrorCode::InvalidParams, "bad radius", "InvalidParams"}}) {
    InClient([&] { AC::ReceiveSetAutomationSettingFailed(*player, nullptr, k.code, platform::Str(k.text)); });
    EXPECT_EQ(InClient([&] { return c->notices->notices.back(); }), k.notice) << k.text;
  }
  EXPECT_TRUE(log.Contains("[AutomationV2][Client] Set automation failed: InvalidParams | bad radius"));
}

TEST_F(AutomationLoopback, TheFarmTargetReplyRestartsTheFarmMachineOnlyWhileAutoFarmRuns) {
  InClient([&] {
    autoPlay->SetState(PlayerAuto::State::BreakBlock);
    // The reply is handed straight to the client, with auto-farm off. The target must be stored
    // all the same, while the machine keeps its state.
    AC::ReceiveTargetFarmUpdated(*player, nullptr, {1, 2}, 5);
    EXPECT_EQ(autoPlay->AutoState(), PlayerAuto::State::BreakBlock) << "auto-farm off: only stored";
    EXPECT_EQ(autoPlay->ClientData()->GetTargetFarm(), (platform::Vector2{1, 2}));
    AC::ReceiveAutomationSettingUpdated(
        *player, nullptr, std::make_shared<BM::AutoSettingElement>(AutoType::AutoFarm, 1, -1, RareType::Common), 6);
    // The state is set again because switching auto-farm on may itself have moved the machine. The
    // None expected next then comes from the target reply.
    autoPlay->SetState(PlayerAuto::State::BreakBlock);
    AC::ReceiveTargetFarmUpdated(*player, nullptr, {5, 6}, 7);
    EXPECT_EQ(autoPlay->AutoState(), PlayerAuto::State::None);
    EXPECT_EQ(autoPlay->ClientData()->GetVersion(), 7);
  });
}

}  // namespace automation_loopback_test
