// The login initialisation: after the local player's character data arrived, the steps that fetch
// and check what the player needs before acting, each with its time-out and retry rule, published
// as progress for the loading overlay. Critical failures send the UI back to the login view.
#include <algorithm>
#include <cmath>
#include <exception>

#include "core/log/BattleManagerLog.h"
#include "core/utils/Numeric.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/Clan.h"
#include "data/records/ServerConfig.h"
#include "data/records/WalletData.h"
#include "events/ClientMailManager.h"
#include "events/ClientQuestManager.h"
#include "events/ClientWindows.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using BM::QuestCategory;

namespace {

// One line of the loading overlay. key is the name the flow passes to UpdateStepStatus, and label
// is the text shown to the player. critical is copied into the step record, while the waits take
// their own critical argument, so a change of the rule has to be made in both places.
struct StepRow {
  const char* key;
  const char* label;
  bool critical;
};

// The order here is the order of the lines in the summary, and the number of rows is the divisor
// of the progress: with 14 rows, one finished step is worth about 7%. A key must match the text
// used in the flow exactly, because UpdateStepStatus drops a key it does not find.
constexpr StepRow kSteps[] = {
    {"authenticated", "Authenticated", true},  {"character", "Character Data", true},
    {"server_config", "Server Config", true},  {"world_config", "World Config", true},
    {"create_world", "Create World", true},    {"game_config", "Game Data Config", false},
    {"general_quest", "General Quest", false}, {"cyclic_quest", "Cyclic Quest", false},
    {"event_data", "Event Data", false},       {"clan_data", "Clan Data", false},
    {"mail_data", "Mailbox", false},           {"account_sync", "Sync Account Info", false},
    {"player_sync", "Player Sync", true},      {"wallet_sync", "Wallet Sync", false},
};

// Shared by the general quest step and by ChangeLandType, so a player who leaves the beginner land
// asks for the same categories as one who logs in outside it. The cyclic quests themselves have a
// request of their own; just their points are asked for here.
const std::vector<QuestCategory> kGeneralQuestCategories = {
    QuestCategory::DailyQuest,       QuestCategory::DailyQuestPoint,
    QuestCategory::ContinuousLogin,  QuestCategory::ContinuousLoginQuestPoint,
    QuestCategory::Achivement,       QuestCategory::AchievementQuestPoint,
    QuestCategory::CyclicQuestPoint, QuestCategory::Tutorial,
    QuestCategory::ClanDailyQuest,   QuestCategory::ClanDailyQuestPoint,
};

// A null result is a valid answer, so the caller has to test it before appending it to a string.
const char* Marker(LoginInitStepStatus status) {
  switch (status) {
    case LoginInitStepStatus::Pending: return "[ ]";
    case LoginInitStepStatus::InProgress: return nullptr;  // carries the overall percentage
    case LoginInitStepStatus::Retrying: return "<color=yellow>[\u27F3]</color>";
    case LoginInitStepStatus::Success: return "<color=green>[\u2714]</color>";
    case LoginInitStepStatus::Failed: return "<color=red>[\u2716]</color>";
    case LoginInitStepStatus::Skipped: return "[\u23ED]";
  }
  // Reached for a value outside the enumeration, which is then shown like a pending step.
  return "[ ]";
}

BM::IDataHub* Hub() { return platform::Service<BM::IDataHub>::Get(); }

// Absent is accepted just for containers the caller allows to be missing; for the others it counts
// as not ready, and the sync step goes on waiting.
bool ContainerReady(const ILocalPlayer& player, PlayerContainer container, bool mayBeAbsent) {
  const ContainerSync sync = player.GetContainerSync(container);
  return sync == ContainerSync::Completed || (mayBeAbsent && sync == ContainerSync::Absent);
}

}  // namespace

// ---- starting and stopping

void ClientManager::StartLoginInit(platform::Component& character) {
  const bool running = loginInitCoroutine_.IsRunning();
  // A repeated call for the same character changes nothing while its run is going or after it
  // completed. A failed run is not in this test, so once its coroutine has ended the same
  // character can start again. Another character gets past this line in every case.
  if (loginInitCharacter_.get() == &character && (running || isLoginInitInProgress_ || isLoginInitCompleted_)) return;
  // Stopping comes first because it raises loginInitRun_ and clears loginInitCharacter_. The new
  // run must read the raised number and store its character after the clearing.
  StopLoginInitCoroutine();
  loginInitCharacter_ = &character;
  loginInitCoroutine_ = StartCoroutine(LoginInitWrapper(platform::Ref<platform::Component>(&character), loginInitRun_));
}

platform::Routine ClientManager::LoginInitWrapper(platform::Ref<platform::Component> character, uint32_t run) {
  platform::Routine flow = StartLoginInitFlow(character, run);
  co_yield std::move(flow);
  // The handle is cleared just when this run is still the current one. Otherwise a late end of an
  // old run would wipe the handle of the run that replaced it, and StopLoginInitCoroutine could no
  // longer stop that one.
  if (loginInitRun_ == run) loginInitCoroutine_ = {};
}

void ClientManager::StopLoginInitCoroutine() {
  // A flow compares this number with the one it was started with, so raising it makes an older
  // flow end at its next check. The steps and the three state flags stay as they are;
  // ResetLoginInitState clears those.
  ++loginInitRun_;
  if (loginInitCoroutine_) StopCoroutine(loginInitCoroutine_);
  loginInitCoroutine_ = {};
  loginInitCharacter_ = nullptr;
}

void ClientManager::ResetLoginInitState() {
  // Signals are kept until this point, so one left from an earlier run would complete its step in
  // the next run without a reply. ReloginCoroutine also depends on the reset: it calls this before
  // StartClient, since its wait ends as soon as the completed or the failed flag is set.
  loginInitSignals_.clear();
  loginInitSteps_.clear();
  loginInitStepsByKey_.clear();
  isLoginInitInProgress_ = isLoginInitCompleted_ = isLoginInitFailed_ = false;
  loginInitFailReason_.clear();
}

void ClientManager::ChangeLandType(BM::LandType landType) {
  // Taken before myLandType is overwritten, as the old value is needed. In the beginner land the
  // two quest steps complete without sending a request, so leaving it after the login is the
  // moment to send them.
  const bool leftBeginner = myLandType == BM::LandType::BeginnerLand && landType != BM::LandType::BeginnerLand;
  myLandType = landType;
  // Before the log-in's quest steps ran they ask for themselves.
  if (!leftBeginner || !isLoginInitCompleted_) return;
  ILocalPlayer* player = myCharacter();
  if (!player) return;
  player->RequestGetQuest(player->GetApiToken(), kGeneralQuestCategories, false);
  player->RequestGetOrAddQuestCyclic(player->GetApiToken(), false);
}

// ---- signals, statuses and progress

void ClientManager::AddLoadingProgress(std::string_view source) {
  // The counter rises on every call, also for a repeated source. The steps do not read it: they
  // look for the source text among the signals, so the text must equal the step's signal to the
  // letter, brackets included.
  ++loadingProgress;
  TrackLoginInitSignal(source);
  BattleManagerLog::Log(GameLogType::GameInit, "[ClientManager] " + std::string(source) + " Add loading progress " +
                                                   std::to_string(loadingProgress) + "/" + std::to_string(maxProgress));
}

// A signal may come before its step begins. It stays in the set, and the step then completes at
// its first look.
void ClientManager::TrackLoginInitSignal(std::string_view signal) { loginInitSignals_.emplace(signal); }

void ClientManager::UpdateStepStatus(std::string_view key, LoginInitStepStatus status, std::string_view detail,
                                     int32_t attempt) {
  auto it = loginInitStepsByKey_.find(key);
  // A key without a row is ignored and nothing is published. The wait for the API token relies on
  // this, as "api_token" is not in kSteps.
  if (it == loginInitStepsByKey_.end()) return;
  LoginInitUiStep& step = loginInitSteps_[it->second];
  step.Status = status;
  step.Attempt = attempt;
  PublishLoginInitProgress(step.Label, detail);
}

float ClientManager::LoginInitProgress01() const {
  // Before the first run there are no steps, and the division below would be zero by zero.
  if (loginInitSteps_.empty()) return 0;
  // Skipped counts as finished, so an optional step that timed out does not hold the bar back.
  // With 7 of 14 steps succeeded or skipped the result is 0.5; failed and retrying steps add
  // nothing.
  const auto finished = std::count_if(loginInitSteps_.begin(), loginInitSteps_.end(), [](const LoginInitUiStep& s) {
    return s.Status == LoginInitStepStatus::Success || s.Status == LoginInitStepStatus::Skipped;
  });
  return static_cast<float>(finished) / static_cast<float>(loginInitSteps_.size());
}

void ClientManager::PublishLoginInitProgress(std::string_view currentStep, std::string_view detail) {
  if (progressListeners_.empty()) return;
  // The listeners get a pointer to this local record, so it is valid just during the call; a
  // listener that needs the data later has to copy it.
  LoginInitProgressInfo info;
  info.CurrentStep = std::string(currentStep);
  info.Detail = std::string(detail);
  info.Progress01 = LoginInitProgress01();
  info.Summary = BuildStepSummary(info.Progress01);
  info.IsCompleted = isLoginInitCompleted_;
  info.IsFailed = isLoginInitFailed_;
  // A listener may remove itself.
  const auto listeners = progressListeners_;
  for (const auto& [id, listener] : listeners)
    if (listener) listener(&info);
}

std::string ClientManager::BuildStepSummary(float overallProgress) const {
  std::string out;
  for (std::size_t i = 0; i < loginInitSteps_.size(); ++i) {
    const LoginInitUiStep& step = loginInitSteps_[i];
    if (i > 0) out += '\n';
    // A step in progress has no marker and shows the overall progress instead of its own. With 3
    // of 14 steps finished, the fourth line reads "[21%] World Config".
    if (const char* marker = Marker(step.Status))
      out += marker;
    else
      out += KDR::Numeric::FormatText("[{0:0}%]", static_cast<double>(overallProgress) * 100.0);
    out += ' ';
    out += step.Label;
    if (step.Attempt > 0) out += " (retry " + std::to_string(step.Attempt) + ")";
  }
  return out;
}

void ClientManager::HandleCriticalLoginInitFailure(std::string_view reason) {
  // The first failure wins: a later one neither replaces the reason nor reloads the UI a second
  // time.
  if (isLoginInitFailed_) return;
  isLoginInitInProgress_ = false;
  // Set before publishing, so that listeners receive IsFailed as true. The flow learns of the
  // failure through this flag too, since the waits return no result.
  isLoginInitFailed_ = true;
  loginInitFailReason_ = std::string(reason);
  BattleManagerLog::Log(GameLogType::Warning, "[ClientManager] Login initialization failed: " + loginInitFailReason_);
  PublishLoginInitProgress("Critical Failure", reason);
  UIManager* ui = UIManager::instance();
  // A reload that is already under way is left alone.
  if (ui && !ui->IsReloading()) {
    ui->HideLoading();
    ui->Reload();
  }
}

bool ClientManager::IsPlayerSyncCompleted() const {
  const ILocalPlayer* player = myCharacter();
  if (!player || !player->isInitialized()) return false;
  // A missing hub does not block the step, but a hub that is present must have the character
  // loaded. The world manager below is stricter: without one the sync is not complete.
  if (const BM::IDataHub* hub = Hub(); hub && !hub->IsCharacterLoaded()) return false;
  const WorldManager* world = WorldManager::Existing();
  if (!world || !world->IsMapInitialized()) return false;
  return ContainerReady(*player, PlayerContainer::Equipment, false) &&
         ContainerReady(*player, PlayerContainer::Inventory, false) &&
         ContainerReady(*player, PlayerContainer::Ingredient, false) &&
         ContainerReady(*player, PlayerContainer::Collection, true) &&
         ContainerReady(*player, PlayerContainer::TitleEquipment, true);
}

// ---- the waits

platform::Routine ClientManager::WaitForPredicate(std::string key, std::function<bool()> condition, float timeout,
                                                  bool critical, std::string failure) {
  // The condition is tested before the clock, so one that already holds finishes without waiting a
  // frame, and it gets at least one test whatever the time-out is.
  float elapsed = 0;
  for (;;) {
    if (condition()) {
      UpdateStepStatus(key, LoginInitStepStatus::Success, "Completed", 0);
      co_return;
    }
    elapsed += platform::Time::deltaTime();
    if (elapsed >= timeout) {
      if (critical) {
        UpdateStepStatus(key, LoginInitStepStatus::Failed, failure, 0);
        HandleCriticalLoginInitFailure(failure);
      } else {
        // An optional wait that runs out is marked Skipped and the flow carries on; the failure
        // flag stays untouched.
        UpdateStepStatus(key, LoginInitStepStatus::Skipped, failure, 0);
      }
      co_return;
    }
    co_yield nullptr;
  }
}

platform::Routine ClientManager::RunSignalStep(std::string key, std::string signal, float timeout, int32_t maxRetries,
                                               bool critical, std::function<void()> request,
                                               std::function<void(bool)> result, std::string failure) {
  // Counts the time-outs so far. With maxRetries 2 the request goes out up to three times, for
  // attempt 0, 1 and 2; with 0 it goes out once.
  int32_t attempt = 0;
  for (;;) {
    if (attempt == 0)
      UpdateStepStatus(key, LoginInitStepStatus::InProgress, "Loading", 0);
    else
      UpdateStepStatus(key, LoginInitStepStatus::Retrying, "Retrying", attempt);
    // Runs before the first look at the signals, so a request that raises the signal itself
    // completes the step at once, without a yield. The beginner-land and no-clan cases work this
    // way.
    if (request) request();
    float elapsed = 0;
    while (elapsed < timeout) {
      if (loginInitSignals_.contains(signal)) {
        UpdateStepStatus(key, LoginInitStepStatus::Success, "Completed", attempt);
        if (result) result(true);
        co_return;
      }
      elapsed += platform::Time::deltaTime();
      co_yield nullptr;
    }
    ++attempt;
    if (attempt > maxRetries) break;
    // The pause doubles with each retry up to a ceiling: 2 seconds after the first time-out, 4
    // after the second, 8 from the third on. A signal that arrives during the pause is kept and
    // ends the next attempt at its first check.
    co_yield platform::WaitForSeconds{static_cast<float>(std::min(1 << std::min(attempt, 3), 8))};
  }
  // The step shows the retries made, not the attempts: a third time-out reads "(retry 2)".
  const int32_t retries = attempt - 1;
  if (critical) {
    UpdateStepStatus(key, LoginInitStepStatus::Failed, failure, retries);
    // The caller hears of the failure before the UI is sent back to the login.
    if (result) result(false);
    HandleCriticalLoginInitFailure(failure);
  } else {
    UpdateStepStatus(key, LoginInitStepStatus::Skipped, failure, retries);
    if (result) result(false);
  }
}

// ---- the flow

platform::Routine ClientManager::StartLoginInitFlow(platform::Ref<platform::Component> expected, uint32_t run) {
  // A frame passes before the character is checked, so a run whose character was replaced in the
  // meantime ends here without touching the state of the login.
  co_yield nullptr;
  if (!expected || myCharacterObject_ != expected || !myCharacter()) co_return;
  // Has to be asked after every awaited step. A critical time-out and a newer run are both visible
  // just through these members, and without the check the flow would go on to the next request.
  auto over = [this, run] { return isLoginInitFailed_ || loginInitRun_ != run; };

  ResetLoginInitState();
  for (const StepRow& row : kSteps) {
    // The index is taken before the row is appended, so it is the position the row is about to
    // get. An index also stays valid when the vector grows, which a pointer to the step would not.
    loginInitStepsByKey_.emplace(row.key, loginInitSteps_.size());
    loginInitSteps_.push_back(LoginInitUiStep{row.key, row.label, row.critical});
  }
  isLoginInitInProgress_ = true;
  // The mailbox and the quest book live as long as the session; a scene without them gets them on
  // the session's object, early enough to hear the replies of their steps.
  if (!ClientMailManager::Instance()) gameObject().AddComponent<ClientMailManager>();
  if (!ClientQuestManager::Instance()) gameObject().AddComponent<ClientQuestManager>();
  // The character this run is for; every step reads it anew, since it may go at any time.
  auto character = [this, &expected]() -> ILocalPlayer* {
    // Null once the session holds another character. The predicates then answer false and the
    // requests are not sent, so a step that depends on the character runs into its time-out
    // instead of acting for the wrong player.
    return expected && myCharacterObject_ == expected ? myCharacter() : nullptr;
  };

  UpdateStepStatus("authenticated", LoginInitStepStatus::Success, "Authenticated", 0);

  UpdateStepStatus("character", LoginInitStepStatus::InProgress, "Waiting for character data", 0);
  // The predicate refers to locals of this flow. That holds because the flow stays suspended in
  // the co_yield, with its locals alive, until the wait has ended.
  platform::Routine step1 = WaitForPredicate(
      "character",
      [&character] {
        const ILocalPlayer* player = character();
        const BM::IDataHub* hub = Hub();
        return player && player->isDataInitialized() && (!hub || hub->IsCharacterLoaded());
      },
      kCharacterTimeout, true, "Character data timeout");
  co_yield std::move(step1);
  if (over()) co_return;

  UpdateStepStatus("server_config", LoginInitStepStatus::InProgress, "Waiting for server config", 0);
  platform::Routine step2 = WaitForPredicate(
      "server_config", [this] { return serverConfigHaveData; }, kServerConfigTimeout, true, "Server config timeout");
  co_yield std::move(step2);
  if (over()) co_return;

  bool worldOk = false;
  // No retry here: one request, one time-out, and then the whole login fails.
  platform::Routine step3 = RunSignalStep(
      "world_config", "[World Map config Init]", kWorldConfigTimeout, 0, true,
      [&character] {
        if (ILocalPlayer* player = character()) player->RequestWorldConfig();
      },
      [&worldOk](bool ok) { worldOk = ok; }, "World config timeout");
  co_yield std::move(step3);
  if (over()) co_return;

  if (!worldOk) {
    UpdateStepStatus("create_world", LoginInitStepStatus::Failed, "World config unavailable", 0);
    HandleCriticalLoginInitFailure("World config unavailable");
    co_return;
  }
  UpdateStepStatus("create_world", LoginInitStepStatus::InProgress, "Generating world", 0);
  // The world manager builds the client's lands from the configuration just received.
  WorldManager::Instance()->InitializeMapData(true, serverConfig ? serverConfig->seasonId : 0);
  if (ILocalPlayer* player = character()) player->UpdateLandData(false);
  platform::Routine step4 = WaitForPredicate(
      "create_world",
      [] {
        const WorldManager* world = WorldManager::Existing();
        return world && world->IsMapInitialized();
      },
      kCreateWorldTimeout, true, "Create world timeout");
  co_yield std::move(step4);
  if (over()) co_return;

  // The beginner-quest window is made ready once the world stands; what it shows is the quest
  // subsystem's, and a failure there never stops the login.
  if (UIManager* views = UIManager::instance();
      BaseView* beginner = views ? views->FindBaseViewWith<IBeginnerQuestWindow>() : nullptr) {
    try {
      beginner->Load();
    } catch (const std::exception& e) {
      BattleManagerLog::Log(GameLogType::Warning,
                            std::string("[ClientManager] The beginner quest window could not load: ") + e.what());
    }
  }

  // The quest, game data and account requests below all pass the token, so none of them may go out
  // while it is still 0. The step has no line in the overlay; a time-out shows itself through the
  // critical failure alone.
  platform::Routine step5 = WaitForPredicate(
      "api_token",
      [&character] {
        const ILocalPlayer* player = character();
        return player && player->GetApiToken() != 0;
      },
      kApiTokenTimeout, true, "API token timeout");
  co_yield std::move(step5);
  if (over()) co_return;

  // Up to three requests, with pauses of 2 and 4 seconds between them. If all time out, the step
  // is skipped and the login continues. The token is read anew for each attempt.
  platform::Routine step6 = RunSignalStep(
      "game_config", "[Get Game data config Init]", kGameConfigTimeout, 2, false,
      [&character] {
        if (ILocalPlayer* player = character()) player->RequestGetGameDataConfig(player->GetApiToken());
      },
      {}, "Game data config timeout");
  co_yield std::move(step6);
  if (over()) co_return;

  platform::Routine step7 = RunSignalStep(
      "general_quest", "[General Quest Init]", kQuestTimeout, 0, false,
      [this, &character] {
        ILocalPlayer* player = character();
        if (!player) return;
        // In the beginner land nothing is asked of the server. The step raises its own signal and
        // succeeds in the same pass, and ChangeLandType sends the request when the player leaves
        // that land.
        if (player->IsInBeginnerLand())
          AddLoadingProgress("[General Quest Init]");
        else
          player->RequestGetQuest(player->GetApiToken(), kGeneralQuestCategories, true);
      },
      {}, "General quest init timeout");
  co_yield std::move(step7);
  if (over()) co_return;

  platform::Routine step8 = RunSignalStep(
      "cyclic_quest", "[Cyclic Quest Init]", kQuestTimeout, 0, false,
      [this, &character] {
        ILocalPlayer* player = character();
        if (!player) return;
        if (player->IsInBeginnerLand())
          AddLoadingProgress("[Cyclic Quest Init]");
        else
          player->RequestGetOrAddQuestCyclic(player->GetApiToken(), true);
      },
      {}, "Cyclic quest init timeout");
  co_yield std::move(step8);
  if (over()) co_return;

  platform::Routine step9 = RunSignalStep(
      "event_data", "[Event Init]", kEventTimeout, 2, false,
      [&character] {
        if (ILocalPlayer* player = character()) player->RequestGetGameEventDatas();
      },
      {}, "Event data timeout");
  co_yield std::move(step9);
  if (over()) co_return;

  // These four requests have no step of their own, and the flow does not wait here for their
  // replies.
  if (ILocalPlayer* player = character()) {
    player->RequestGetServerOffsetTime();
    player->RequestGetMyPlayerInfoInit(player->userName());
    player->RequestGetAccountInfo(player->GetApiToken());
    player->RequestGetEquipmentSets(player->GetApiToken());
  }

  platform::Routine step10 = RunSignalStep(
      "clan_data", "[Clan Init]", kClanTimeout, 0, false,
      [this, &character] {
        ILocalPlayer* player = character();
        if (!player) return;
        // A player without a clan has nothing to fetch, so the signal is raised on the spot. With
        // a clan but no clan manager nothing is sent, and the step ends as skipped after its
        // time-out.
        if (BM::ClanData::IsNoClanOrClanNPC(platform::Str(player->clanId())))
          AddLoadingProgress("[Clan Init]");
        else if (IClientClanManager* clans = platform::Service<IClientClanManager>::Get())
          clans->RequestInitGetClanData();
      },
      [&character](bool) {
        // The outcome is ignored on purpose of the empty parameter: the clan's building equipment
        // is requested after a time-out as well as after a success.
        const ILocalPlayer* player = character();
        if (!player || BM::ClanData::IsNoClanOrClanNPC(platform::Str(player->clanId()))) return;
        if (IClientClanManager* clans = platform::Service<IClientClanManager>::Get())
          clans->RequestGetClanBuildingEquipments();
      },
      "Clan data timeout");
  co_yield std::move(step10);
  if (over()) co_return;

  platform::Routine step11 = RunSignalStep(
      "mail_data", "[Mail Init]", kMailTimeout, 0, false,
      [&character] {
        if (ClientMailManager* mail = ClientMailManager::Instance()) mail->RequestInitGetMailDatas(character());
      },
      {}, "Mailbox timeout");
  co_yield std::move(step11);
  if (over()) co_return;

  UpdateStepStatus("account_sync", LoginInitStepStatus::InProgress, "Syncing profile info", 0);
  TrySyncRemoteConfigCountryToServer();
  // Success means here that the sync call was made; no reply is awaited.
  UpdateStepStatus("account_sync", LoginInitStepStatus::Success, "Sent", 0);

  platform::Routine step12 = WaitForPredicate(
      "player_sync", [this] { return IsPlayerSyncCompleted(); }, kPlayerSyncTimeout, true, "Player sync timeout");
  co_yield std::move(step12);
  if (over()) co_return;

  // Not critical: when the wallet does not arrive in time the login still completes, and
  // myWalletData stays as it was.
  platform::Routine step13 = WaitForPredicate(
      "wallet_sync",
      [this, &character] {
        const ILocalPlayer* player = character();
        if (!player || !player->IsWalletSynced()) return false;
        // Synchronised and still no record: the server sent no vault, so the player has none (a
        // record without an address).
        if (!myWalletData) {
          myWalletData = std::make_shared<BM::WalletData>();
          myWalletData->userName = player->userName();
        }
        return true;
      },
      kWalletSyncTimeout, false, "Wallet sync timeout");
  co_yield std::move(step13);
  if (over()) co_return;

  if (UIManager* ui = UIManager::instance()) {
    ui->OnSetMyCharacter();
    ui->HideLoading();
  }
  engine().SetTargetFrameRate(60);
  // Both flags change before the last publish, so the listeners get IsCompleted as true. The
  // completed flag also ends the wait in ReloginCoroutine and lets ChangeLandType send its quest
  // requests.
  isLoginInitInProgress_ = false;
  isLoginInitCompleted_ = true;
  // The final war's phase is shown once now that the player may act.
  if (BM::IDataHub* hub = Hub(); hub && hub->HasGameLogic()) hub->ApplyFinalWarPhase();
  PublishLoginInitProgress("Completed", "Login initialization completed");
}
