// The captcha maze's replies to the captured player's own client, and the rule that exempts a
// player by where it stands. When to capture and how to judge the escape are the server's own.
#include <algorithm>
#include <memory>
#include <string>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCaptcha.h"
#include "characters/PlayerJail.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/replication/SideGuards.h"
#include "ui/ports/ICaptchaWindow.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// Each reply is a pair: a TargetOn method sends its arguments under a signature string, and the
// UserCode method registered under that same string runs on the receiving client and drives the
// captcha window. Capture, reconnect and maze reset also wall the maze there before the window is
// touched. On the server, ServerEndCaptcha turns a finished capture into updated counters, an
// audit entry and, after enough failures in a row, a jail sentence, and then sends the release
// reply.
constexpr std::string_view kCaptured = "System.Void PlayerBehavior::TargetOnCaptchaCaptured(System.Single)";
constexpr std::string_view kReconnect =
    "System.Void PlayerBehavior::TargetOnCaptchaReconnect(System.Single,System.Single)";
constexpr std::string_view kUpdate = "System.Void PlayerBehavior::TargetOnCaptchaUpdate(System.Single)";
constexpr std::string_view kResetMaze = "System.Void PlayerBehavior::TargetOnCaptchaResetMaze(System.Single)";
constexpr std::string_view kRelease =
    "System.Void PlayerBehavior::TargetOnCaptchaRelease(System.Boolean,System.Int32,System.Int32)";

// The window, on a client with a UI; null (after the error line) where no client runs.
ICaptchaWindow* Window(std::string_view reply) {
  if (!platform::NetworkClient::active()) {
    platform::Debug::LogError(std::string("TargetRPC ") + std::string(reply) + " called on server.");
    return nullptr;
  }
  IUIManager* ui = platform::Service<IUIManager>::Get();
  // A missing UI service and a missing window both give null, and the callers then drop the reply
  // without a log line.
  return ui ? ui->FindViewWith<ICaptchaWindow>() : nullptr;
}

}  // namespace

// The constant supplies both the name and its hash, and RegisterCaptchaCalls uses it too, so
// sender and receiver cannot drift apart when the signature text changes.
void PlayerBehavior::TargetOnCaptchaCaptured(float duration) {
  SendTargetRpc(nullptr, kCaptured, platform::Fnv1a32(kCaptured), kCallChannel, duration);
}

void PlayerBehavior::TargetOnCaptchaReconnect(float maxDuration, float currentDuration) {
  SendTargetRpc(nullptr, kReconnect, platform::Fnv1a32(kReconnect), kCallChannel, maxDuration, currentDuration);
}

void PlayerBehavior::TargetOnCaptchaUpdate(float currentDuration) {
  SendTargetRpc(nullptr, kUpdate, platform::Fnv1a32(kUpdate), kCallChannel, currentDuration);
}

void PlayerBehavior::TargetOnCaptchaResetMaze(float newDuration) {
  SendTargetRpc(nullptr, kResetMaze, platform::Fnv1a32(kResetMaze), kCallChannel, newDuration);
}

void PlayerBehavior::TargetOnCaptchaRelease(bool escapeSuccess, int32_t errorAmount, int32_t errorLeftToJail) {
  SendTargetRpc(nullptr, kRelease, platform::Fnv1a32(kRelease), kCallChannel, escapeSuccess, errorAmount,
                errorLeftToJail);
}

void PlayerBehavior::UserCode_TargetOnCaptchaCaptured(float duration) {
  // Window tests for a client as well, but only afterwards; without this test the maze would be
  // walled even where no client runs. A client whose window is missing still gets its walls.
  if (platform::NetworkClient::active()) PlayerCaptcha::WallMaze();
  if (ICaptchaWindow* w = Window("TargetOnCaptchaCaptured")) w->OnCaptchaCapture(duration, false);
}

void PlayerBehavior::UserCode_TargetOnCaptchaReconnect(float maxDuration, float currentDuration) {
  if (platform::NetworkClient::active()) PlayerCaptcha::WallMaze();
  // The window takes the current duration first, the reverse of the order sent. Both are floats,
  // so a swap would compile unnoticed.
  if (ICaptchaWindow* w = Window("TargetOnCaptchaReconnect")) w->OnCaptchaReconnect(currentDuration, maxDuration);
}

void PlayerBehavior::UserCode_TargetOnCaptchaUpdate(float currentDuration) {
  if (ICaptchaWindow* w = Window("TargetOnCaptchaUpdate")) w->OnCaptchaUpdate(currentDuration);
}

void PlayerBehavior::UserCode_TargetOnCaptchaResetMaze(float newDuration) {
  if (platform::NetworkClient::active()) PlayerCaptcha::WallMaze();
  // A reset reuses the capture call; the true flag is what tells it from a first capture.
  if (ICaptchaWindow* w = Window("TargetOnCaptchaResetMaze")) w->OnCaptchaCapture(newDuration, true);
}

void PlayerBehavior::UserCode_TargetOnCaptchaRelease(bool escapeSuccess, int32_t errorAmount, int32_t errorLeftToJail) {
  if (ICaptchaWindow* w = Window("TargetOnCaptchaRelease"))
    w->OnCaptchaRelease(escapeSuccess, errorAmount, errorLeftToJail);
}

bool PlayerBehavior::InZoneIgnoreCaptcha() {
  using Area = KDR::DataModels::BaseModels::RuntimeAreaType;
  // An empty optional equals none of the listed areas, so a player without an area falls through
  // to the land and village tests.
  const std::optional<Area> area = GetRuntimeAreaType();
  if (area == Area::Arena || area == Area::ArenaFreeForAll || area == Area::Jail || area == Area::RegisterZone)
    return true;
  // Outside the center land every position is exempt; inside it, only the listed areas and village
  // ground are.
  if (!IsInLand(WorldManager::CENTER_LAND_NAME)) return true;
  return IsStandingOn(RuntimeZoneType::Village);
}

void PlayerBehavior::CheckCaptcha() {
  if (!platform::GuardServer("System.Void PlayerBehavior::CheckCaptcha()")) return;
  PlayerCaptcha::CountMapHit(*this);
}

void PlayerBehavior::SetTimeCaptcha() {
  if (!platform::GuardServer("System.Void PlayerBehavior::SetTimeCaptcha()")) return;
  // On the server's game clock: the mark is taken again at each login, so it never outlives the session.
  newCaptchaTime = PlayerCaptcha::Now() + captchaTimeThreshold;
}

// Settles one finished capture in a fixed order: reload the stored counts, add the result, save,
// then reply. Every path past the server guard leads to the release reply, but with a record it
// waits for the store to answer.
void PlayerBehavior::ServerEndCaptcha(bool escapeSuccess) {
  if (!platform::GuardServer("System.Void PlayerBehavior::ServerEndCaptcha(System.Boolean)")) return;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // Without a hub or a record the counts held on this object are used as they stand, and nothing
  // is saved.
  const std::shared_ptr<BM::CharacterData> record = hub ? hub->GetCharacterData(GetUserName()) : nullptr;
  if (record) {
    // The stored counts are the ones that last: a relog must not start the count towards jail again.
    totalCaptcha = std::max(record->totalCaptcha, 0);
    totalCorrectCaptcha = std::max(record->totalCorrectCaptcha, 0);
    totalWrongCaptcha = std::max(record->totalWrongCaptcha, 0);
    currentWrongCaptcha = std::max(record->currentWrongCaptcha, 0);
  }
  ++totalCaptcha;
  int32_t errors = 0;
  int32_t left = kCaptchaFailuresToJail;
  if (escapeSuccess) {
    ++totalCorrectCaptcha;
    // Only the run of failures is cleared by an escape; the total of wrong answers stays.
    currentWrongCaptcha = 0;
    BattleManagerLog::LogAudit(LogScope::Player, GetUserName(), std::string_view(characterName.Value()),
                               BM::LogAction::CaptchaSuccess,
                               std::string("Total:") + std::to_string(totalCorrectCaptcha), "", "");
  } else {
    ++totalWrongCaptcha;
    // With a limit of 3, for example, a first failure gives errors 1, left 2 and a kept run of 1.
    // A third in a row gives errors 3, left 0 and a kept run of 0, so counting starts afresh after
    // the sentence.
    errors = std::max(currentWrongCaptcha, 0) + 1;
    left = std::max(kCaptchaFailuresToJail - errors, 0);
    currentWrongCaptcha = left == 0 ? 0 : errors;
    BattleManagerLog::LogAudit(
        LogScope::Player, GetUserName(), std::string_view(characterName.Value()), BM::LogAction::CaptchaFailed,
        std::string("Errors:") + std::to_string(errors) + "|Left:" + std::to_string(left), "", "");
    // The sentence is tried only when no failures are left. The hub test comes first so that a
    // null hub is never dereferenced and ends in the same warning as a refused sentence.
    if (left == 0 && (!hub || !PlayerJail::Sentence(*hub, GetUserName(), kCaptchaJailHours, BM::BannedReason::Captcha,
                                                    0, "Captcha")))
      BattleManagerLog::Log(BM::GameLogType::Warning,
                            std::string("[Captcha] ") + GetUserName() + " failed the captcha, but could not be jailed");
  }
  // With nothing to store there is no answer to wait for, so the window is released at once.
  if (!hub || !record) return TargetOnCaptchaRelease(escapeSuccess, errors, left);
  record->totalCaptcha = totalCaptcha;
  record->totalCorrectCaptcha = totalCorrectCaptcha;
  record->totalWrongCaptcha = totalWrongCaptcha;
  record->currentWrongCaptcha = currentWrongCaptcha;
  // The four counters must be copied into the record before this call, since the record is what
  // gets saved.
  hub->SaveCharacterData(*record);
  // The capture is over on the server either way, so the window closes even when the store failed.
  hub->WhenStored(
      [ref = platform::Ref<platform::Component>(this), user = GetUserName(), escapeSuccess, errors, left](bool stored) {
        if (!stored)
          BattleManagerLog::Log(BM::GameLogType::Error,
                                std::string("[Captcha] The captcha counters of ") + user + " were not stored");
        // The player object may be gone by the time the store answers. The reference is resolved
        // only here, and a null result drops the reply; the copied user name still lets the error
        // line above name the account.
        if (auto* player = dynamic_cast<PlayerBehavior*>(ref.get()))
          player->TargetOnCaptchaRelease(escapeSuccess, errors, left);
      });
}

void PlayerBehavior::RegisterCaptchaCalls() {
  using platform::RemoteProcedureCalls;
  RemoteProcedureCalls::RegisterTargetRpc(kCaptured, &PlayerBehavior::UserCode_TargetOnCaptchaCaptured);
  RemoteProcedureCalls::RegisterTargetRpc(kReconnect, &PlayerBehavior::UserCode_TargetOnCaptchaReconnect);
  RemoteProcedureCalls::RegisterTargetRpc(kUpdate, &PlayerBehavior::UserCode_TargetOnCaptchaUpdate);
  RemoteProcedureCalls::RegisterTargetRpc(kResetMaze, &PlayerBehavior::UserCode_TargetOnCaptchaResetMaze);
  RemoteProcedureCalls::RegisterTargetRpc(kRelease, &PlayerBehavior::UserCode_TargetOnCaptchaRelease);
}
