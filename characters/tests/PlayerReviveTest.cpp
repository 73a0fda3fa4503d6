/*
 * Drives the server and client halves of one player in a loopback world and checks what revives,
 * heals and server replies change on each side. A test prepares or calls a half inside that side's
 * `In`, then `Tick` carries the messages across before anything is expected of the other half.
 * Calls that reach the interface or the analytics end as lines in the shared `log_`, while bus
 * events are gathered by a listener, so expectations compare exact text or whole lists.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerLoopback.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "session/ports/IAnalyticsManager.h"
#include "session/testing/NullAnalyticsManager.h"

namespace player_revive_test {

using namespace rt;
using chartest::CallLog;
using chartest::Logged;

class FakeAnalytics : public NullAnalyticsManager {
 public:
  explicit FakeAnalytics(CallLog& log) : log_(log) {}
  void BeginInitialization() override {}
  void ReportCenterLandReached() override { log_.push_back("analytics.centerLand"); }
  void ReportPremiumSpending(int32_t amount, std::string_view destination) override {
    // The amount comes before the destination, as in "analytics.spend 30 revive_clan_village";
    // tests match the whole line, so a change of format here breaks them.
    log_.push_back("analytics.spend " + std::to_string(amount) + " " + std::string(destination));
  }

 private:
  CallLog& log_;
  // The binding lives as long as the object, which is why the test both makes and resets it inside
  // the client's `In`.
  platform::ServiceBinding<IAnalyticsManager> binding_{this};
};

struct HeardOnBus {
  std::vector<int32_t> heals;
  std::vector<bool> skillsLocal;
  void OnHeal(CharacterHealthEvents::OnAddHealthValue e) { heals.push_back(e.Value); }
  void OnSkill(CharacterBehaviorEvents::OnSendStatSkill e) { skillsLocal.push_back(e.isLocalPlayer); }
  // Handlers are registered with this object's address, so it must stay in place while events can
  // still arrive.
  void Listen() {
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &HeardOnBus::OnHeal));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &HeardOnBus::OnSkill));
  }
};

class PlayerRevive : public chartest::PlayerLoopback {
 protected:
  // The two sides hold separate health objects, so a value seen on one says nothing of the other
  // and both are checked.
  chartest::FakeHealth& ClientHealth() { return *client_->GetComponent<chartest::FakeHealth>(); }
  chartest::FakeHealth& ServerHealth() { return *server_->GetComponent<chartest::FakeHealth>(); }
};

TEST_F(PlayerRevive, TheServersReviveRestoresTheHealthOnBothSides) {
  world_.server.In([&] {
    ServerHealth().value = 0;
    // 250 differs from the fake's default maximum of 100, so a revive that ignored the maximum
    // would show.
    ServerHealth().maxValue = 250;
    server_->SetCharacterState(CharacterState::Dead);
  });
  world_.a.In([&] {
    // The client's half is made dead by hand, because the fake health does not travel between the
    // sides.
    ClientHealth().value = 0;
    ClientHealth().maxValue = 250;
    client_->isDead = true;
    client_->ClientSetCharacterState(CharacterState::Dead);
  });
  world_.server.In([&] { server_->LogicRevive(false); });
  world_.Tick(5);
  EXPECT_EQ(ServerHealth().value, 250);
  EXPECT_FALSE(server_->IsCharacterState(CharacterState::Dead));
  EXPECT_EQ(ClientHealth().value, 250) << "the maximum the Health stat gave";
  EXPECT_FALSE(client_->isDead);
  EXPECT_FALSE(client_->IsCharacterState(CharacterState::Dead));
  EXPECT_TRUE(Logged(log_, "ui.revive"));

  // A living player is not revived again.
  log_.clear();
  world_.server.In([&] { server_->LogicRevive(false); });
  world_.Tick(5);
  EXPECT_FALSE(Logged(log_, "ui.revive"));
}

TEST_F(PlayerRevive, ClientRulesOfRegenerationAndTheClanReviveLimit) {
  // The regained health is maximum times fraction, cut to a whole number, with a floor of 10: 333
  // x 0.5 = 166.5 gives 166, and 5000 x 0.001 = 5 gives 10. Zero and NaN also end at the floor.
  struct Case {
    int32_t maxValue;
    float value;
    int32_t expected;
  } cases[] = {{5000, 0.001f, 10}, {5000, 0.5f, 2500}, {333, 0.5f, 166}, {5000, 0, 10}, {100, std::nanf(""), 10}};
  world_.a.In([&] {
    for (const Case& c : cases) {
      // The health is left over from the case before, so the exact match also shows that RegenHP
      // sets the value and does not add to it: after 10 comes 2500, not 2510.
      ClientHealth().maxValue = c.maxValue;
      client_->RegenHP(c.value);
      EXPECT_EQ(ClientHealth().value, c.expected) << c.maxValue << " x " << c.value;
    }
    // No session, no VIP bonus.
    EXPECT_EQ(client_->ClientGetMaxReviveClan(), 5);
  });
}

TEST_F(PlayerRevive, RepliesAroundCombatReachTheirListeners) {
  std::unique_ptr<FakeAnalytics> analytics;
  HeardOnBus heard;
  world_.a.In([&] {
    analytics = std::make_unique<FakeAnalytics>(log_);
    heard.Listen();
  });
  world_.server.In([&] {
    auto send = [&](std::string_view signature, auto... args) {
      // The hash is computed from the same text that is sent, so the two cannot disagree.
      // Arguments keep the type they are passed with, hence the explicit `int32_t{...}` and
      // `90.5f` to match the signature.
      server_->SendTargetRpc(nullptr, signature, platform::Fnv1a32(signature), 0, args...);
    };
    send("System.Void PlayerBehavior::RpcReviveClanVillageWithQM(RemoteClient,System.Int32)", int32_t{30});
    send("System.Void PlayerBehavior::RpcReviveClanVillageWithQM(RemoteClient,System.Int32)", int32_t{0});
    send("System.Void PlayerBehavior::RpcAddLimitReviveClanWithQM(RemoteClient,System.Int32)", int32_t{10});
    send("System.Void PlayerBehavior::RpcGetTimeReviveClan(RemoteClient,System.Single,System.String)", 90.5f,
         Str("2026-12-27T07:00:00.000Z"));
    const auto heal = std::string_view("System.Void PlayerBehavior::RpcAddHeal(System.Int32)");
    server_->SendRpc(heal, platform::Fnv1a32(heal), 0, true, int32_t{12});
    server_->SendRpc(heal, platform::Fnv1a32(heal), 0, true, int32_t{-4});
    const auto skill =
        std::string_view("System.Void PlayerBehavior::RpcUseSkill(Vector2,KDR.DataModels.BaseModels.Equipment)");
    server_->SendRpc(skill, platform::Fnv1a32(skill), 0, true, platform::Vector2{1, 2},
                     std::make_shared<KDR::DataModels::BaseModels::Equipment>());
  });
  world_.Tick(5);
  EXPECT_TRUE(Logged(log_, "analytics.spend 30 revive_clan_village"));
  EXPECT_TRUE(Logged(log_, "analytics.spend 10 add_limit_revive_clan"));
  EXPECT_EQ(std::count_if(log_.begin(), log_.end(), [](const std::string& l) { return l.starts_with("analytics"); }), 2)
      << "nothing is reported for a cost of 0";
  EXPECT_TRUE(Logged(log_, "ui.reviveClanTime 90 2026-12-27T07:00:00.000Z"));
  EXPECT_EQ(heard.heals, std::vector<int32_t>{12}) << "a negative heal shows nothing";
  EXPECT_EQ(heard.skillsLocal, std::vector<bool>{true});
  world_.a.In([&] { analytics.reset(); });
}

TEST_F(PlayerRevive, AnArenaPlacementConfirmationLeavesTheWatchModeOnlyWhenAsked) {
  using Mode = PlayerBehavior::TeleportMode;
  // The unasked case goes first, while the log is still empty; after the second call it would
  // already hold the exit line.
  world_.server.In([&] { server_->TargetCompleteSetPosition_Internal(Mode::Arena, false); });
  world_.Tick(3);
  EXPECT_TRUE(log_.empty());
  world_.server.In([&] { server_->TargetCompleteSetPosition_Internal(Mode::Arena, true); });
  world_.Tick(3);
  EXPECT_TRUE(Logged(log_, "ui.exitWatch"));
}

}  // namespace player_revive_test
