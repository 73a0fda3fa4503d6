// The player object's client routines over frames of the manual clock: the stored hide choices
// sent after the character loaded, the faction-war display after an arena reconnect, the reward
// toast that waits for the loading overlay, the clan-invitation accept, the trap explosion effect
// and the two set and quest filters.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "PlayerLoopback.h"
#include "core/ports/IAutoDestroy.h"
#include "core/storage/LocalPrefs.h"
#include "core/testing/NullAutoDestroy.h"
#include "data/ports/ICharacterVisual.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterRecords.h"
#include "data/records/GameDataConfig.h"
#include "data/records/QuestData.h"
#include "data/testing/NullCharacterVisual.h"
#include "data/testing/NullDataHub.h"
#include "events/NoticeViews.h"
#include "events/ports/ISession.h"
#include "events/testing/NullSession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/ObjectPool.h"
#include "ui/ports/IFactionWarHudWindow.h"
#include "ui/ports/INewArenaManagerClient.h"
#include "ui/testing/NullArenaProxy.h"
#include "ui/testing/NullFactionWarHudWindow.h"
#include "ui/testing/NullNewArenaManagerClient.h"

namespace player_client_routines_test {

using namespace rt;
namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

// The server refuses a player clan on this path: its refusal shows the request arrived.
constexpr const char* kNotServedJoin = "CmdJoinClan refused";

class FakeVisual : public platform::Component, public NullCharacterVisual {
 public:
  std::map<EquipmentType, bool> worn;  // type -> hidden
  // An entry in the map means worn, whatever its value; the value only tells whether the item is
  // hidden.
  bool HasEquipment(EquipmentType type) const override { return worn.count(type) != 0; }
  // A type that is not worn counts as not hidden, so callers need HasEquipment to tell the two
  // apart.
  bool IsEquipmentHidden(EquipmentType type) const override {
    auto it = worn.find(type);
    return it != worn.end() && it->second;
  }
};

class FakeSession : public NullSession {
 public:
  // Also the first part of the key for stored hide choices: "ann" and the helmet give "annHelmet".
  std::string user = "ann";
  // Asked on each call, so the session follows the client's current token instead of a copy taken
  // at set-up. Without a function the token is 0.
  std::function<int32_t()> token;
  std::string userName() const override { return user; }
  int32_t GetApiToken() const override { return token ? token() : 0; }

 private:
  platform::ServiceBinding<ISession> binding_{this};
};

class FakeProxy : public NullArenaProxy {
 public:
  int32_t currentPhase = 3;
  // An arbitrary value that has to turn up unchanged in the notice of the war display.
  float remain = 42;
  std::map<std::string, std::string> teams;
  int32_t phase() const override { return currentPhase; }
  float remainingPhaseTime() const override { return remain; }
  int32_t memberCount(int) const override { return 0; }
  int32_t score(int) const override { return 0; }
  int32_t GetAliveMobCount(int) const override { return 0; }
  // No value means the player is not registered in the arena, which the reconnect reports
  // differently from being registered with another team.
  std::optional<std::string> TryGetMemberTeam(const std::string& username) const override {
    auto it = teams.find(username);
    if (it == teams.end()) return std::nullopt;
    return it->second;
  }
};

class FakeArenas : public NullNewArenaManagerClient {
 public:
  FakeProxy proxy;
  // The proxy is there from this check on (counted from 1); never with 0.
  int availableFromCheck = 1;
  // Mutable because the lookup is const but has to be counted. The timeout test reads the number
  // of tries from it.
  mutable int checks = 0;
  const IArenaProxy* TryGetProxy(int32_t arenaId) const override {
    ++checks;
    // Only arena 5 exists. With availableFromCheck at 2 the first check gives null and the second
    // gives the proxy.
    if (arenaId != 5 || availableFromCheck == 0 || checks < availableFromCheck) return nullptr;
    // Points into this object, so the proxy is valid only as long as the fake itself.
    return &proxy;
  }

 private:
  platform::ServiceBinding<INewArenaManagerClient> binding_{this};
};

class FakeWarHud : public platform::Component, public NullFactionWarHudWindow {
 public:
  // Each notice as its type and the remaining time, in order of arrival.
  std::vector<std::pair<int32_t, float>> notices;
  void OnNotify(int32_t type, float remain) override { notices.emplace_back(type, remain); }
};

class FakeToast : public platform::Component, public IToastView {
 public:
  int shown = 0;
  bool IsOpen() const override { return false; }
  void Load(const std::string&) override {}
  // Counts only toasts loaded from notify data with the rare colour, so a reward shown in the
  // plain style would leave the count at 0.
  void Load(const BM::NotifyData&, bool useRareColor) override {
    if (useRareColor) ++shown;
  }
};

// The UI of these tests: a loading overlay that can be shown, the war HUD and the left toast.
class RoutineUi : public chartest::FakeUi {
 public:
  using FakeUi::FakeUi;
  bool loading = false;
  // Counts every view that is opened, whichever it is. Tests set it back to 0 for each case.
  int opened = 0;
  FakeWarHud* hud = nullptr;
  FakeToast* toast = nullptr;
  bool IsLoadingShown() const override { return loading; }
  bool OpenView(platform::Component&) override {
    ++opened;
    return true;
  }

 protected:
  // The result travels as void*, so each fake is first cast to the interface that was asked for.
  // These classes have several bases, and the address of the interface part can differ from that
  // of the object.
  void* FindViewAs(std::type_index type, Cast, std::string_view name) override {
    if (type == typeid(IFactionWarHudWindow) && hud) return static_cast<IFactionWarHudWindow*>(hud);
    // The toast is handed out only under its view name; a request for a toast by another name
    // finds nothing.
    if (type == typeid(IToastView) && toast && name == std::string_view("ToastViewLeft"))
      return static_cast<IToastView*>(toast);
    return nullptr;
  }
};

class ConfigHub : public BM::NullDataHub {
 public:
  // Null until a test sets it, which stands for a configuration that has not been loaded.
  std::shared_ptr<const BM::GameDataConfig> config;
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return config; }

 private:
  platform::ServiceBinding<BM::IDataHub> binding_{this};
};

class PlayerClientRoutines : public chartest::PlayerLoopback {
 protected:
  void SetUp() override {
    PlayerLoopback::SetUp();
    world_.a.In([&] {
      visual_ = client_->gameObject().AddComponent<FakeVisual>();
      session_ = std::make_unique<FakeSession>();
      session_->token = [this] { return client_->GetApiToken(); };
      // The UI of the base fixture is released before its replacement is made, so the two never
      // exist side by side.
      ui_.reset();
      routineUi_ = std::make_unique<RoutineUi>(log_);
    });
  }
  // The fakes are released inside the client's context and before the base fixture shuts down,
  // because that context is needed to release them. Left to the destructor, they would outlive the
  // shutdown.
  void TearDown() override {
    world_.a.In([&] {
      routineUi_.reset();
      arenas_.reset();
      hub_.reset();
      session_.reset();
    });
    PlayerLoopback::TearDown();
  }
  // Takes a function that makes the routine, not the routine itself, so that it is both created
  // and started in the client's context.
  template <class R>
  void Start(R routine) {
    world_.a.In([&] { client_->StartCoroutine(routine()); });
  }
  // Client and server frames of game time.
  void Seconds(float seconds) { world_.Tick(static_cast<int>(seconds / World::kDt + 0.5f)); }

  // The player's team as the server sets it, once it reached the client.
  void JoinTeam(const std::string& team) {
    world_.server.In([&] { server_->teamId = Str(team); });
    // The value needs some frames to get from server to client. A failed ASSERT leaves only this
    // helper, so the calling test would still run on.
    ASSERT_TRUE(world_.TickUntil([&] { return world_.a.In([&] { return client_->GetTeamId().str() == team; }); }));
  }

  FakeVisual* visual_ = nullptr;
  std::unique_ptr<FakeSession> session_;
  std::unique_ptr<RoutineUi> routineUi_;
  std::unique_ptr<FakeArenas> arenas_;
  std::unique_ptr<ConfigHub> hub_;
  platform::LogCapture capture_;
};

// A request goes out only if a choice is stored, the item is worn and its state differs from the
// choice. Stored 1 with a shown helmet sends one, while stored 1 with a hidden helmet sends none.
TEST_F(PlayerClientRoutines, StoredHideChoicesAreSentOnlyWhereTheyDiffer) {
  struct Case {
    const char* what;
    // 1 asks for hidden and 0 for shown; with no value the key is deleted, so nothing carries over
    // from the case before.
    std::optional<int32_t> stored;
    std::optional<bool> wornHidden;  // none: not worn
    std::size_t requests;
  } cases[] = {
      {"hide a shown helmet", 1, false, 1},         {"already hidden", 1, true, 0},
      {"show a hidden helmet", 0, true, 1},         {"nothing worn", 1, std::nullopt, 0},
      {"no stored choice", std::nullopt, false, 0},
  };
  for (const Case& c : cases) {
    world_.a.In([&] {
      const std::string key = PlayerBehavior::HideEquipmentPrefKey("ann", EquipmentType::Helmet);
      EXPECT_EQ(key, "annHelmet");
      if (c.stored)
        LocalPrefs::Save<int32_t>(key, *c.stored);
      else
        LocalPrefs::DeleteKey(key);
      visual_->worn.clear();
      if (c.wornHidden) visual_->worn[EquipmentType::Helmet] = *c.wornHidden;
    });
    // Sent commands add up over all cases, so each case is judged by the difference.
    const std::size_t before = SentCommands("CmdHideEquipment");
    Start([&] { return client_->ApplyLocalVisualPrefsAfterLoad(); });
    world_.Tick(30);
    EXPECT_EQ(SentCommands("CmdHideEquipment") - before, c.requests) << c.what;
  }
}

// Phases 2, 3 and 4 all open the display, but only phase 2 also passes on a notice with the
// remaining time.
TEST_F(PlayerClientRoutines, AReconnectOpensTheWarDisplayHalfASecondAfterTheProxyAppears) {
  const std::string user = world_.a.In([&] { return client_->userName.Value().str(); });
  struct Case {
    int32_t phase;
    std::size_t notices;
  } cases[] = {{2, 1}, {3, 0}, {4, 0}};
  JoinTeam("red");
  for (const Case& c : cases) {
    world_.a.In([&] {
      arenas_ = std::make_unique<FakeArenas>();
      // The first check fails and the second, one 0.1 s step later, succeeds, so the routine has
      // to go through its waiting loop.
      arenas_->availableFromCheck = 2;
      arenas_->proxy.currentPhase = c.phase;
      // Registers the player with its own team; any other team would end the reconnect before the
      // display.
      arenas_->proxy.teams[user] = client_->GetTeamId().str();
      // A new display for each case starts with an empty list of notices, and the UI hands out the
      // latest one.
      routineUi_->hud = client_->gameObject().AddComponent<FakeWarHud>();
      routineUi_->opened = 0;
    });
    Start([&] { return client_->HandleReconnectCO(5); });
    // The display is due at 0.1 + 0.5 = 0.6 s, so 0.55 s is just too early.
    Seconds(0.55f);
    EXPECT_EQ(routineUi_->opened, 0) << "the proxy came at 0.1 s; the display waits 0.5 s more";
    EXPECT_TRUE(world_.TickUntil([&] { return routineUi_->opened > 0; }, 60)) << c.phase;
    EXPECT_EQ(routineUi_->opened, 1) << c.phase;
    // An ASSERT, because the next step reads the first notice and must not do so on an empty list.
    ASSERT_EQ(routineUi_->hud->notices.size(), c.notices) << c.phase;
    if (c.notices) {
      EXPECT_EQ(routineUi_->hud->notices[0], (std::pair<int32_t, float>{1, 42}));
    }
  }
}

TEST_F(PlayerClientRoutines, AReconnectGivesUpAfterThreeSecondsWithoutAProxy) {
  world_.a.In([&] {
    arenas_ = std::make_unique<FakeArenas>();
    arenas_->availableFromCheck = 0;
  });
  Start([&] { return client_->HandleReconnectCO(5); });
  // Checked on both sides of the limit: no message at 2.8 s, and the message is there by 3.3 s.
  Seconds(2.8f);
  EXPECT_FALSE(capture_.Contains("[Reconnect] Timeout waiting for proxy 5"));
  Seconds(0.5f);
  EXPECT_TRUE(capture_.Contains("[Reconnect] Timeout waiting for proxy 5"));
  // One check at the start and one per 0.1 s step, counted in single precision, not timed.
  EXPECT_GE(arenas_->checks, 30);
  EXPECT_LE(arenas_->checks, 31);
}

TEST_F(PlayerClientRoutines, AReconnectOfAnotherTeamOrAnUnregisteredPlayerOpensNothing) {
  JoinTeam("red");
  const std::string user = world_.a.In([&] { return client_->userName.Value().str(); });
  struct Case {
    std::optional<std::string> team;
    int32_t phase;
    const char* line;
  } cases[] = {{std::nullopt, 3, "not registered in arena 5"},
               {"someone_else", 3, "team mismatch"},
               {"", 1, nullptr}};  // a phase without a display is a debug line only
  for (const Case& c : cases) {
    world_.a.In([&] {
      arenas_ = std::make_unique<FakeArenas>();
      arenas_->proxy.currentPhase = c.phase;
      // No team leaves the player out of the proxy. An empty one is replaced by the player's own,
      // so the last case gets past the team check and is stopped by its phase alone.
      if (c.team) arenas_->proxy.teams[user] = c.team->empty() ? client_->GetTeamId().str() : *c.team;
      routineUi_->hud = client_->gameObject().AddComponent<FakeWarHud>();
      routineUi_->opened = 0;
    });
    // Drops the lines of the case before, which could otherwise satisfy the check of this one.
    capture_.Clear();
    Start([&] { return client_->HandleReconnectCO(5); });
    // The proxy is there at the first check, so a display would have opened after about 0.5 s,
    // well within this second.
    Seconds(1);
    EXPECT_EQ(routineUi_->opened, 0) << c.phase;
    if (c.line) {
      EXPECT_TRUE(capture_.Contains(c.line)) << c.line;
    }
  }
}

// An overlay of 2 s only delays the toast. One of 6 s outlasts the limit of 5 s, and the toast is
// then dropped for good: it does not appear when the overlay closes.
TEST_F(PlayerClientRoutines, ARewardToastWaitsForTheOverlayAtMostFiveSeconds) {
  struct Case {
    float overlaySeconds;
    int shown;
  } cases[] = {{0, 1}, {2, 1}, {6, 0}};
  for (const Case& c : cases) {
    world_.a.In([&] {
      // A new toast for each case, so its count starts at 0.
      routineUi_->toast = client_->gameObject().AddComponent<FakeToast>();
      routineUi_->loading = c.overlaySeconds > 0;
    });
    Start([&] { return client_->DisplayRewardCO(BM::NotifyData{}); });
    // With 0 s this runs no frame at all, as 0 + 0.5 is cut to 0.
    Seconds(c.overlaySeconds);
    world_.a.In([&] { routineUi_->loading = false; });
    // Gives the waiting routine some frames to notice that the overlay is gone.
    Seconds(0.5f);
    EXPECT_EQ(routineUi_->toast->shown, c.shown) << c.overlaySeconds;
  }
}

// Without a configuration joining counts as allowed and the request goes out. Only a loaded
// configuration with canJoinClan off holds it back, and then the player gets a toast instead.
TEST_F(PlayerClientRoutines, AClanInvitationIsAcceptedUnlessTheConfigurationForbidsJoining) {
  struct Case {
    bool haveConfig, canJoin;
    std::size_t requests;
    bool toast;
  } cases[] = {{false, false, 1, false}, {true, true, 1, false}, {true, false, 0, true}};
  for (const Case& c : cases) {
    world_.a.In([&] {
      hub_ = std::make_unique<ConfigHub>();
      if (c.haveConfig) {
        auto config = std::make_shared<BM::GameDataConfig>();
        config->canJoinClan = c.canJoin;
        hub_->config = config;
      }
      log_.clear();
      client_->AcceptClanInvitation("Wolves", "bob");
    });
    capture_.Clear();
    world_.Tick(30);
    // The request is counted by the server's refusal in the log, which arrives during the frames
    // run just before.
    EXPECT_EQ(capture_.Count(kNotServedJoin), c.requests) << c.haveConfig << c.canJoin;
    EXPECT_EQ(chartest::Logged(log_, "toast d1214"), c.toast) << c.haveConfig << c.canJoin;
  }
}

class FakeEffect : public platform::Component, public NullAutoDestroy {
 public:
  int played = 0;
  void PlayVFX() override { ++played; }
};

TEST_F(PlayerClientRoutines, ATrapExplosionPlaysItsPooledEffectAtThePosition) {
  world_.a.In([&] {
    // Set when the pool builds an effect. As long as it is null, no effect has been taken from the
    // pool.
    FakeEffect* made = nullptr;
    platform::ObjectPools::Current().CreatePool("BoomVfx", [&made] {
      platform::GameObject* go = platform::GameObject::Create("BoomVfx");
      made = go->AddComponent<FakeEffect>();
      return go;
    });
    // Calls the client-side handler directly, so no server or message is involved.
    client_->UserCode_RpcTrapExplosionVfx(nullptr, 7, {1, 2, 0}, 3, platform::Str(""));
    client_->UserCode_RpcTrapExplosionVfx(nullptr, 7, {1, 2, 0}, 3, platform::Str("Unknown"));
    EXPECT_EQ(made, nullptr) << "no name, or a name without a pool, shows nothing";
    client_->UserCode_RpcTrapExplosionVfx(nullptr, 7, {1, 2, 0}, 3, platform::Str("BoomVfx"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->played, 1);
    EXPECT_EQ(made->transform().position().x, 1);
    EXPECT_EQ(made->transform().position().y, 2);
  });
}

TEST(PlayerFilters, TheClanQuestPointQuestAndTheEquipmentSetEntries) {
  // The number next to the matching id is included to show that the match is exact and not a
  // range.
  for (auto [id, expected] : {std::pair{566, true}, {565, false}, {-1, false}}) {
    BM::QuestData quest;
    quest.questId = id;
    EXPECT_EQ(PlayerBehavior::IsClanDailyQuestPointQuest(quest), expected) << id;
  }
  platform::List<std::shared_ptr<BM::EquipmentInSet>> set;
  EXPECT_FALSE(PlayerBehavior::HasEquipmentTypeInSet(set, EquipmentType::Helmet));
  // A set may hold empty entries. The search has to step over this one to reach the hair behind
  // it.
  set.push_back(nullptr);
  auto hair = std::make_shared<BM::EquipmentInSet>();
  hair->equipmentType = EquipmentType::Hair;
  set.push_back(hair);
  EXPECT_TRUE(PlayerBehavior::HasEquipmentTypeInSet(set, EquipmentType::Hair));
  EXPECT_FALSE(PlayerBehavior::HasEquipmentTypeInSet(set, EquipmentType::Helmet));
}

}  // namespace player_client_routines_test
