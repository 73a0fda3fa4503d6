// The login initialisation on the engine's manual clock, with a local player that answers (or
// leaves unanswered) each request the flow makes: the steps' order and markers, the retry
// timeline of a step that is never answered, the critical time-out that sends the UI back to the
// login view, and the guards of a run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/WalletData.h"
#include "events/ClientMailManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/testing/NullLocalPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/services/CredentialStore.h"
#include "platform/testing/DataFolderTest.h"
#include "session/ClientManager.h"
#include "ui/UIManager.h"
#include "ui/testing/NullCharacterCamera.h"

namespace login_init_flow_test {

// One frame at 60 frames per second; Tick and RunToEnd turn seconds into frames with the same
// rate.
constexpr float kDt = 1.0f / 60.0f;

// The local player object: each request is answered at once unless its switch is off; the times
// of the game data configuration requests are kept.
class FakeCharacter : public platform::Component, public NullLocalPlayer {
 public:
  // The requests use this pointer and the clock without a check, so both have to be set before the
  // character is handed to the session.
  ClientManager* session = nullptr;
  const double* clock = nullptr;
  // With a switch off the request still arrives but no marker goes back, so the step waits until
  // it times out.
  bool answerWorld = true, answerGameConfig = true, answerEvents = true, answerMail = true;
  bool beginnerLand = true, initialized = true;
  ContainerSync containers = ContainerSync::Completed;
  std::string clan;
  std::vector<double> gameConfigRequests;
  int questRequests = 0, serverTimeRequests = 0;

  std::string userName() const override { return "ann_s1"; }
  std::string clanId() const override { return clan; }
  bool isInitialized() const override { return initialized; }
  bool isDataInitialized() const override { return true; }
  bool IsInBeginnerLand() const override { return beginnerLand; }
  int32_t GetApiToken() const override { return 7; }
  ContainerSync GetContainerSync(PlayerContainer container) const override {
    // Collection stays Absent whatever `containers` says. The run still completes, so an absent
    // container does not hold up the player sync.
    return container == PlayerContainer::Collection ? ContainerSync::Absent : containers;
  }
  bool walletSynced = true;
  bool IsWalletSynced() const override { return walletSynced; }

  void RequestWorldConfig() override {
    // The bracketed marker is the answer itself: it is how the waiting step learns that its
    // request was served.
    if (answerWorld) session->AddLoadingProgress("[World Map config Init]");
  }
  void RequestGetGameDataConfig(int32_t) override {
    // The time is kept before the answer is decided, so unanswered attempts are counted as well.
    gameConfigRequests.push_back(*clock);
    if (answerGameConfig) session->AddLoadingProgress("[Get Game data config Init]");
  }
  void RequestGetServerTime() override { ++serverTimeRequests; }
  void RequestGetQuest(int32_t, const std::vector<KDR::DataModels::BaseModels::QuestCategory>&, bool) override {
    // Quest requests are only counted and get no marker, so outside the beginner land both quest
    // steps end as skipped.
    ++questRequests;
  }
  void RequestGetOrAddQuestCyclic(int32_t, bool) override { ++questRequests; }
  void RequestGetGameEventDatas() override {
    if (answerEvents) session->AddLoadingProgress("[Event Init]");
  }
  void RequestInitGetMailDatas(const std::string&, int32_t) override {
    if (answerMail) session->AddLoadingProgress("[Mail Init]");
  }
};

// Start hands the fake character to the session, which begins the run, and Tick moves the engine
// and the `now` clock together. Each progress report is stored with the clock time at which it
// came, and the cases look reports up by step and detail to check order, text and delays.
class LoginInitFlow : public platform::testing::DataFolderTest {
 protected:
  LoginInitFlow() {
    env().SetVariable("ENCRYPTION_PASSWORD", "login-init-test-password");
    session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
    // The server configuration counts as present, so its step passes unless a case clears this.
    session->serverConfigHaveData = true;
    session->myWalletData = std::make_shared<KDR::DataModels::BaseModels::WalletData>();
    platform::GameObject::Create("ClientMailManager")->AddComponent<ClientMailManager>();
    character = platform::GameObject::Create("Player")->AddComponent<FakeCharacter>();
    character->session = session;
    // The character reads the fixture's own clock, so request times and report times can be
    // subtracted from each other.
    character->clock = &now;
    listener = session->AddLoginInitProgressListener([this](const LoginInitProgressInfo* info) {
      // The report is copied because the listener gets only a pointer; the stored values stay as
      // they were at this moment.
      reports.push_back({*info, now});
    });
  }

  void Start() { session->SetMyCharacter(*character, *character); }
  void Tick(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product slightly below a whole number does not
    // lose one: 0.5 s gives 30 frames and kDt gives one.
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) {
      engine_.Tick(kDt);
      // The clock moves after the engine, so whatever happens within one tick carries the same
      // time.
      now += kDt;
    }
  }
  // Ticks until the run ended, for at most `seconds`.
  bool RunToEnd(double seconds) {
    for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
      // A failed run counts as ended too, so a true result does not yet mean that the login
      // completed. The check comes before the tick, and a run that has already ended costs no
      // frame.
      if (session->IsLoginInitCompleted() || session->IsLoginInitFailed()) return true;
      Tick(kDt);
    }
    // The last tick of the loop may have ended the run, so the state is read once more.
    return session->IsLoginInitCompleted() || session->IsLoginInitFailed();
  }
  const LoginInitUiStep& Step(const std::string& key) const {
    for (const auto& step : session->LoginInitSteps())
      if (step.Key == key) return step;
    // The method returns a reference, so an unknown key throws and fails the case.
    throw std::runtime_error("no step " + key);
  }
  // The first report of `current` with that detail; null when none.
  const LoginInitProgressInfo* Report(const std::string& current, const std::string& detail,
                                      double* at = nullptr) const {
    for (const auto& [info, time] : reports)
      if (info.CurrentStep == current && info.Detail == detail) {
        // The caller's time is written only on a match, so its starting value stays when no report
        // is found.
        if (at) *at = time;
        // The pointer leads into `reports`. A further report may move the vector's storage, so it
        // must not be kept across a tick.
        return &info;
      }
    return nullptr;
  }

  // The binding below takes a raw pointer, so this owner is declared first and is destroyed after
  // it.
  std::shared_ptr<platform::MemoryCredentialStore> credentials = std::make_shared<platform::MemoryCredentialStore>();
  platform::ServiceBinding<platform::ICredentialStore> credentialBinding{credentials.get()};
  ClientManager* session = nullptr;
  FakeCharacter* character = nullptr;
  double now = 0;
  int listener = 0;
  std::vector<std::pair<LoginInitProgressInfo, double>> reports;
};

TEST_F(LoginInitFlow, EveryAnsweredStepSucceedsInOrderAndTheRunCompletes) {
  Start();
  EXPECT_EQ(character->serverTimeRequests, 1) << "adopting the character asks for the server time";
  ASSERT_TRUE(RunToEnd(5));
  EXPECT_TRUE(session->IsLoginInitCompleted());
  EXPECT_FALSE(session->IsLoginInitInProgress());
  for (const auto& step : session->LoginInitSteps()) EXPECT_EQ(step.Status, LoginInitStepStatus::Success) << step.Key;
  EXPECT_EQ(character->questRequests, 0) << "in the beginner land the quest steps answer themselves";
  ASSERT_FALSE(reports.empty());
  const LoginInitProgressInfo& last = reports.back().first;
  EXPECT_EQ(last.CurrentStep, "Completed");
  EXPECT_EQ(last.Detail, "Login initialization completed");
  EXPECT_TRUE(last.IsCompleted);
  EXPECT_FLOAT_EQ(last.Progress01, 1.0f);
  EXPECT_EQ(last.Summary.substr(0, last.Summary.find('\n')), "<color=green>[\u2714]</color> Authenticated");
  // There are fourteen steps, so thirteen line breaks separate them.
  EXPECT_EQ(std::count(last.Summary.begin(), last.Summary.end(), '\n'), 13) << "one line per step, none after the last";
  EXPECT_EQ(engine_.targetFrameRate(), 60);
}

// The world camera follows the character as it arrives, snapping to it.
class FollowingCamera : public NullCharacterCamera {
 public:
  int follows = 0;
  // This starts as true, so reading false later proves that the call itself asked for no
  // smoothing.
  bool smooth = true;
  void FollowLocalPlayer(bool smoothly, float) override {
    ++follows;
    smooth = smoothly;
  }
};

TEST_F(LoginInitFlow, TheCameraFollowsTheArrivingCharacter) {
  FollowingCamera camera;
  platform::ServiceBinding<ICharacterCamera> binding(&camera);
  // No tick follows: the camera call happens while the character is being adopted, not in the
  // later steps.
  Start();
  EXPECT_EQ(camera.follows, 1);
  EXPECT_FALSE(camera.smooth);
}

TEST_F(LoginInitFlow, AfterTheFirstFiveStepsTheFractionIsFiveOfFourteen) {
  // The unanswered sixth step holds the flow there, with five of fourteen steps done: 5 / 14 is
  // 0.357, shown as 36%.
  character->answerGameConfig = false;
  Start();
  Tick(0.5);
  const LoginInitProgressInfo* created = Report("Create World", "Completed");
  ASSERT_TRUE(created);
  EXPECT_FLOAT_EQ(created->Progress01, 5.0f / 14.0f);
  const LoginInitProgressInfo* loading = Report("Game Data Config", "Loading");
  ASSERT_TRUE(loading);
  EXPECT_NE(loading->Summary.find("[36%] Game Data Config"), std::string::npos) << loading->Summary;
}

TEST_F(LoginInitFlow, AnUnansweredStepIsTriedThreeTimesThenSkippedWithItsRetriesShown) {
  character->answerGameConfig = false;
  Start();
  ASSERT_TRUE(RunToEnd(60));
  ASSERT_EQ(character->gameConfigRequests.size(), 3u);
  // Delays are measured from the first request, because the steps before it take some frames of
  // their own.
  const double first = character->gameConfigRequests[0];
  // 8 s wait + 2 s pause, then 8 s wait + 4 s pause; one frame of slack for the frame sums.
  EXPECT_NEAR(character->gameConfigRequests[1] - first, 10.0, 2 * kDt);
  EXPECT_NEAR(character->gameConfigRequests[2] - first, 22.0, 2 * kDt);
  double skippedAt = 0;
  const LoginInitProgressInfo* skipped = Report("Game Data Config", "Game data config timeout", &skippedAt);
  ASSERT_TRUE(skipped);
  // The third request goes out at 22 s and waits its 8 s, and no pause follows the last attempt,
  // which makes 30 s.
  EXPECT_NEAR(skippedAt - first, 30.0, 2 * kDt);
  EXPECT_NE(skipped->Summary.find("[\u23ED] Game Data Config (retry 2)"), std::string::npos) << skipped->Summary;
  const LoginInitProgressInfo* retrying = Report("Game Data Config", "Retrying");
  ASSERT_TRUE(retrying);
  EXPECT_NE(retrying->Summary.find("<color=yellow>[\u27F3]</color> Game Data Config (retry 1)"), std::string::npos);
  EXPECT_EQ(Step("game_config").Status, LoginInitStepStatus::Skipped);
  // The number counts retries from 0, so three tries end at 2, the same number the summary shows.
  EXPECT_EQ(Step("game_config").Attempt, 2);
  EXPECT_TRUE(session->IsLoginInitCompleted()) << "a skipped step lets the flow go on";
  EXPECT_EQ(Step("wallet_sync").Status, LoginInitStepStatus::Success);
}

TEST_F(LoginInitFlow, APlayerSyncTimeOutFailsTheRunAndSendsTheUiBackToTheLoginView) {
  // With a UI manager present the critical failure leads to a reload that resets the flow. The
  // case on the names of critical time-outs has none, and there the failed state stays readable.
  platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
  character->containers = ContainerSync::Pending;
  Start();
  // A fixed time is used instead of RunToEnd: the reload returns the flow to idle, so neither of
  // the end flags could be relied on to stop the loop.
  Tick(30);
  double startedAt = 0, failedAt = 0;
  ASSERT_TRUE(Report("Sync Account Info", "Sent", &startedAt));
  const LoginInitProgressInfo* failure = Report("Critical Failure", "Player sync timeout", &failedAt);
  ASSERT_TRUE(failure);
  // The 12 s are counted from the report that the sync request was sent, not from the start of the
  // run.
  EXPECT_NEAR(failedAt - startedAt, 12.0, 2 * kDt);
  EXPECT_TRUE(failure->IsFailed);
  EXPECT_NE(failure->Summary.find("<color=red>[\u2716]</color> Player Sync"), std::string::npos);
  EXPECT_NE(failure->Summary.find("[ ] Wallet Sync"), std::string::npos) << "the wallet step never runs";
  EXPECT_EQ(session->myCharacter(), nullptr) << "the reload back to the login view ended the session";
  EXPECT_FALSE(session->IsLoginInitInProgress());
  EXPECT_FALSE(session->IsLoginInitFailed()) << "the reload returned the flow to idle";
}

TEST_F(LoginInitFlow, TheReloadAfterACriticalFailureStopsTheRunInItsOwnStep) {
  platform::GameObject::Create("UIManager")->AddComponent<UIManager>();
  character->answerWorld = false;
  Start();
  Tick(15);
  std::size_t failures = 0;
  // The comparison adds 1 for each matching report and 0 for the others.
  for (const auto& [info, time] : reports) failures += info.CurrentStep == "Critical Failure";
  EXPECT_EQ(failures, 1u) << "only the first failure counts, and nothing is asked after it";
  ASSERT_TRUE(Report("Critical Failure", "World config timeout"));
  // This reason and the world generation below would be reported if the run went on past its
  // time-out, so their absence shows that it stopped inside the step.
  EXPECT_FALSE(Report("Critical Failure", "World config unavailable"));
  EXPECT_FALSE(Report("Create World", "Generating world"));
}

TEST_F(LoginInitFlow, CriticalTimeOutsNameTheirStep) {
  struct Case {
    const char* name;
    bool serverConfig, worldAnswered;
    const char* reason;
  };
  const Case cases[] = {
      {"no server configuration", false, true, "Server config timeout"},
      {"no world configuration", true, false, "World config timeout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Old reports are dropped so that the failure of the previous case cannot satisfy the search
    // below.
    reports.clear();
    // The reload returns the session to idle, which lets the same character begin a new run. The
    // switches are set after it and before Start.
    session->OnReload();
    session->serverConfigHaveData = c.serverConfig;
    character->answerWorld = c.worldAnswered;
    Start();
    ASSERT_TRUE(RunToEnd(30));
    // The reason can be read here because this case creates no UI manager, whose reload would have
    // reset it.
    EXPECT_EQ(session->LoginInitFailReason(), c.reason);
    EXPECT_TRUE(Report("Critical Failure", c.reason));
    session->serverConfigHaveData = true;
    character->answerWorld = true;
  }
}

// The reply came with the world configuration, before its own step began.
class EarlyAnswer : public FakeCharacter {
 public:
  void RequestWorldConfig() override {
    // The world configuration is answered first and the marker of the later step follows within
    // the same call.
    FakeCharacter::RequestWorldConfig();
    session->AddLoadingProgress("[Get Game data config Init]");
  }
};

TEST_F(LoginInitFlow, ASignalThatArrivedBeforeItsStepCountsInTheStepsFirstFrame) {
  auto* early = platform::GameObject::Create("Player")->AddComponent<EarlyAnswer>();
  early->session = session;
  early->clock = &now;
  // The step's own request gets no answer, so only the early marker can complete it.
  early->answerGameConfig = false;
  session->SetMyCharacter(*early, *early);
  ASSERT_TRUE(RunToEnd(5));
  EXPECT_EQ(Step("game_config").Status, LoginInitStepStatus::Success);
  // The request is still sent once although its answer has already come.
  EXPECT_EQ(early->gameConfigRequests.size(), 1u);
  // The two starting values differ, so reports that were not found could not pass as simultaneous.
  double loadingAt = -1, doneAt = -2;
  ASSERT_TRUE(Report("Game Data Config", "Loading", &loadingAt));
  ASSERT_TRUE(Report("Game Data Config", "Completed", &doneAt));
  // Equal times mean that both reports came within one tick, so the step did not wait at all.
  EXPECT_EQ(loadingAt, doneAt);
}

TEST_F(LoginInitFlow, OutsideTheBeginnerLandQuestsAreAskedAndAPlayerWithoutClanPassesAtOnce) {
  character->beginnerLand = false;
  Start();
  // After a second only the first quest request is out: the steps run one after another, and the
  // cyclic quest is asked only when the general one has been given up.
  Tick(1);
  EXPECT_EQ(character->questRequests, 1);
  EXPECT_EQ(Step("general_quest").Status, LoginInitStepStatus::InProgress);
  ASSERT_TRUE(RunToEnd(30));
  EXPECT_EQ(character->questRequests, 2);
  EXPECT_EQ(Step("general_quest").Status, LoginInitStepStatus::Skipped);
  EXPECT_EQ(Step("cyclic_quest").Status, LoginInitStepStatus::Skipped);
  // The character's clan is empty, so there is nothing to wait for and the step succeeds.
  EXPECT_EQ(Step("clan_data").Status, LoginInitStepStatus::Success);
}

// The log-in in the beginner land skips the general and cyclic quests; the daily quest window
// outside it needs them, so leaving the beginner land asks for both, once.
TEST_F(LoginInitFlow, LeavingTheBeginnerLandAsksForTheQuestsTheLogInSkipped) {
  using L = KDR::DataModels::BaseModels::LandType;
  // The land is set before the login, so the later change to CenterLand counts as leaving the
  // beginner land.
  session->ChangeLandType(L::BeginnerLand);
  Start();
  ASSERT_TRUE(RunToEnd(5));
  ASSERT_EQ(character->questRequests, 0);
  session->ChangeLandType(L::BeginnerLand);
  EXPECT_EQ(character->questRequests, 0) << "staying in the beginner land asks nothing";
  session->ChangeLandType(L::CenterLand);
  EXPECT_EQ(character->questRequests, 2) << "the general quests and the cyclic quest";
  session->ChangeLandType(L::UndeadLand);
  EXPECT_EQ(character->questRequests, 2) << "a trip between the other lands asks nothing";
}

TEST_F(LoginInitFlow, ASecondStartForTheSameCharacterChangesNothing) {
  Start();
  Tick(kDt);
  const std::size_t before = reports.size();
  // The run is already going for this character. If the call began it anew, a second Authenticated
  // report would follow and the count below would be 2.
  session->StartLoginInit(*character);
  Tick(kDt);
  std::size_t authenticated = 0;
  for (const auto& [info, time] : reports) authenticated += info.CurrentStep == "Authenticated";
  EXPECT_EQ(authenticated, 1u);
  EXPECT_GE(reports.size(), before);
  ASSERT_TRUE(RunToEnd(5));
  EXPECT_TRUE(session->IsLoginInitCompleted());
}

TEST_F(LoginInitFlow, ACharacterReplacedBeforeTheFirstStepEndsTheRunSilently) {
  Start();
  // The reload comes before the first tick, so the run loses its character before it has published
  // a step, and the reports stay empty.
  session->OnReload();
  Tick(0.5);
  EXPECT_TRUE(reports.empty());
  EXPECT_FALSE(session->IsLoginInitInProgress());
}

TEST_F(LoginInitFlow, AnUnknownStepKeyChangesAndPublishesNothing) {
  Start();
  ASSERT_TRUE(RunToEnd(5));
  const std::size_t before = reports.size();
  // No step has this key, so the call returns without a report, even though it names a failure.
  session->UpdateStepStatus("api_token", LoginInitStepStatus::Failed, "x", 0);
  EXPECT_EQ(reports.size(), before);
}

}  // namespace login_init_flow_test
using namespace login_init_flow_test;  // the code below reads the helpers above

// The wallet step: a synchronised player without a vault record gets an empty one (no address), a
// held record is kept as it is, and a wallet that never synchronises is skipped after 8 s.
TEST_F(LoginInitFlow, TheWalletStepTellsAVaultFromNoVaultAndSkipsAWalletThatNeverArrives) {
  struct Case {
    const char* name;
    bool synced;
    bool held;
    LoginInitStepStatus status;
  };
  const Case cases[] = {
      {"no vault", true, false, LoginInitStepStatus::Success},
      {"a held vault", true, true, LoginInitStepStatus::Success},
      {"never synchronised", false, false, LoginInitStepStatus::Skipped},
  };
  for (const Case& k : cases) {
    // The old run is stopped before its state is reset, so that it cannot write into the state of
    // the next pass.
    session->StopLoginInitCoroutine();
    session->ResetLoginInitState();
    std::shared_ptr<KDR::DataModels::BaseModels::WalletData> held;
    if (k.held) {
      held = std::make_shared<KDR::DataModels::BaseModels::WalletData>();
      held->address = "vault-1";
    }
    // This also replaces the wallet from the fixture or the previous pass; except in the held case
    // the step starts with no record.
    session->myWalletData = held;
    character->walletSynced = k.synced;
    Start();
    ASSERT_TRUE(RunToEnd(40)) << k.name;
    EXPECT_TRUE(session->IsLoginInitCompleted()) << k.name;
    EXPECT_EQ(Step("wallet_sync").Status, k.status) << k.name;
    if (k.held) {
      // The shared pointers are compared, so the record must be the same object and not an equal
      // copy.
      EXPECT_EQ(session->myWalletData, held) << k.name;
    } else if (k.synced) {
      ASSERT_TRUE(session->myWalletData) << k.name;
      // The record made for a player without a vault carries the character's user name, and its
      // empty address marks that there is no vault.
      EXPECT_EQ(session->myWalletData->userName.str(), "ann_s1");
      EXPECT_TRUE(session->myWalletData->address.empty());
    } else {
      EXPECT_EQ(session->myWalletData, nullptr) << k.name << ": nothing is made for a wallet still on its way";
    }
  }
}
