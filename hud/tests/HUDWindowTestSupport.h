/*
 * Puts in-memory fakes behind the UI manager, the notice manager and the arena client, and binds
 * them for as long as one test's fixture lives. A test first sets the public fields of the fakes,
 * such as the phase, the members or the missing-arena switches, then drives a window. Notices and
 * player requests come back as lists of short texts in the order they were made, so one comparison
 * checks both content and order. The arena fake plays both the client and the proxy the client
 * hands out, so both views share one state.
 */
#pragma once
// Fakes for the in-game windows: dialog texts "<D id>", recorded notices, the arena registry with
// one survival arena, and a local player that records its requests.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "HUDTestSupport.h"
#include "data/ports/INoticeManager.h"
#include "data/records/NewArenaConfig.h"
#include "data/testing/NullNoticeManager.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullUIManager.h"
#include "ui/ports/INewArenaManagerClient.h"
#include "ui/testing/NullArenaProxy.h"
#include "ui/testing/NullNewArenaManagerClient.h"

namespace hudtest {

// Lets a test write D(12) where a window should show dialog 12, which reads "<D12>", with no
// dialog data loaded.
inline std::string D(int id) { return "<D" + std::to_string(id) + ">"; }

class FakeUI : public NullUIManager {
 public:
  IShopPanel* GetShopUI(KDR::DataModels::BaseModels::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t dialogId) override { return D(dialogId); }

 protected:
  // Every lookup of a view fails, so code that looks for another window through this fake gets
  // null.
  void* FindViewAs(std::type_index, Cast, std::string_view) override { return nullptr; }
};

class FakeNotices : public NullNoticeManager {
 public:
  std::vector<std::string> shown;
  // The callbacks are dropped, so whatever should follow the player's answer does not happen here.
  // A plain message is stored without a prefix; the other kinds begin with "error ", "toast " or
  // "middle ".
  void Notify(const std::string& message, std::function<void()>, std::function<void()>) override {
    shown.push_back(message);
  }
  void NotifyErrorCode(BM::ErrorCode errorCode, std::function<void()>) override {
    shown.push_back("error " + std::to_string(static_cast<int>(errorCode)));
  }
  void Toast(const std::string& message) override { shown.push_back("toast " + message); }
  void ShowMiddleNotice(const std::string& text) override { shown.push_back("middle " + text); }
};

struct FakeMember {
  std::string name;
  // An empty team or score reads the same through the getters as a member who is not in the arena:
  // both give nullopt.
  std::optional<BM::TeamState> team;
  std::optional<int32_t> score;
  BM::MemberInBattleState state = BM::MemberInBattleState::Active;
};

class FakeArenas : public NullNewArenaManagerClient, public NullArenaProxy {
 public:
  bool hasProxy = true, hasArena = true;
  BM::ArenaPhase currentPhase = BM::ArenaPhase::Init;
  float remain = 30;
  std::vector<FakeMember> members;
  BM::NewArenaConfig arena;

  // The id 6 is repeated in TryGetProxy and GetArenaConfig, so a change here must be made there
  // too or both lookups return null. The cost list has one entry, so 0 is its single valid index.
  FakeArenas() {
    arena.arenaId = 6;
    arena.registerDuration = 60;
    arena.matchmakingDuration = 20;
    arena.battleDuration = 300;
    arena.endDuration = 10;
    arena.teamConfig.minTeams = 4;
    arena.entryCost.cost = {std::make_shared<BM::CurrencyData>(30, BM::CurrencyID::Diamond)};
  }
  // Proxy and configuration are switched separately, so a test can have a configured arena with no
  // running proxy, or the reverse.
  const IArenaProxy* TryGetProxy(int32_t arenaId) const override { return hasProxy && arenaId == 6 ? this : nullptr; }
  const BM::NewArenaConfig* GetArenaConfig(int32_t arenaId) const override {
    return hasArena && arenaId == 6 ? &arena : nullptr;
  }
  int32_t phase() const override { return static_cast<int32_t>(currentPhase); }
  float remainingPhaseTime() const override { return remain; }
  int32_t memberCount(int) const override { return static_cast<int32_t>(members.size()); }
  int32_t score(int) const override { return 0; }
  int32_t GetAliveMobCount(int) const override { return 0; }
  std::vector<std::string> memberUsernames() const override {
    std::vector<std::string> out;
    for (const auto& m : members) out.push_back(m.name);
    return out;
  }
  // Walks the members in the same order as memberUsernames, so index i means the same member in
  // both lists.
  std::vector<BM::MemberInBattleState> GetInBattleStates() const override {
    std::vector<BM::MemberInBattleState> out;
    for (const auto& m : members) out.push_back(m.state);
    return out;
  }
  // The first member with the name wins, so duplicate names hide the later ones.
  std::optional<int32_t> GetMemberScore(const std::string& username) const override {
    for (const auto& m : members)
      if (m.name == username) return m.score;
    return std::nullopt;
  }
  std::optional<BM::TeamState> GetMemberTeamState(const std::string& username) const override {
    for (const auto& m : members)
      if (m.name == username) return m.team;
    return std::nullopt;
  }
};

// The local player with its requests recorded as text.
class RecordingPlayer : public FakePlayer {
 public:
  std::vector<std::string> requests;
  bool initialized = true;
  bool isInitialized() const override { return initialized; }
  void RequestRegisterNewArena(int32_t apiToken, int32_t arenaId, int32_t costIndex,
                               int32_t requeueCostIndex) override {
    // Token, arena, cost index and requeue cost index follow in that order with single spaces, as
    // in "register 5 6 0 1".
    requests.push_back("register " + std::to_string(apiToken) + " " + std::to_string(arenaId) + " " +
                       std::to_string(costIndex) + " " + std::to_string(requeueCostIndex));
  }
  void RequestUnregisterNewArena(int32_t apiToken, int32_t arenaId) override {
    requests.push_back("unregister " + std::to_string(apiToken) + " " + std::to_string(arenaId));
  }
  void RequestClaimDailyReward(int32_t apiToken, int32_t itemId) override {
    requests.push_back("claim " + std::to_string(apiToken) + " " + std::to_string(itemId));
  }
};

class HUDWindowTest : public HUDTest {
 protected:
  HUDWindowTest() { session.player = &me; }

  RecordingPlayer me;
  FakeUI ui;
  FakeNotices notices;
  FakeArenas arenas;
  // The bindings are declared after the fakes, so they are destroyed before them and do not
  // outlive the objects they point to.
  platform::ServiceBinding<IUIManager> uiBinding{&ui};
  platform::ServiceBinding<INoticeManager> noticeBinding{&notices};
  platform::ServiceBinding<INewArenaManagerClient> arenaBinding{&arenas};
};

}  // namespace hudtest
