// The player object's land teleports: the request wrappers, the server's handlers (which weigh every
// rule themselves) and the client's replies.
#include <cmath>
#include <string>

#include "characters/LandReturnRules.h"
#include "characters/LandTeleportRules.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/PlayerCaptcha.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/CharacterData.h"
#include "data/records/QuestWireRecords.h"
#include "data/rules/BeginnerLine.h"
#include "events/ports/IUIManager.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/SideGuards.h"
#include "session/ports/IAnalyticsManager.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

using LandType = KDR::DataModels::BaseModels::LandType;

// One land command in its three spellings: name goes to the token check and the log, signature is
// what is sent and hashed, and request is what the client guard is given.
struct LandCommand {
  std::string_view name;
  std::string_view signature;
  std::string_view request;
};

// Indexed by LandTeleport.
constexpr LandCommand kCommands[] = {
    {"CmdTeleportToCenterLand", "System.Void PlayerBehavior::CmdTeleportToCenterLand(System.Int32)",
     "System.Void PlayerBehavior::RequestTeleportToCenterLand(System.Int32)"},
    {"CmdTeleportToUndeadLand", "System.Void PlayerBehavior::CmdTeleportToUndeadLand(System.Int32,System.Int32)",
     "System.Void PlayerBehavior::RequestTeleportToUndeadLand(System.Int32,System.Int32)"},
    {"CmdBackToCenterLand", "System.Void PlayerBehavior::CmdBackToCenterLand(System.Int32)",
     "System.Void PlayerBehavior::RequestBackToCenterLand(System.Int32)"},
    {"CmdTeleportToWarLand", "System.Void PlayerBehavior::CmdTeleportToWarLand(System.Int32,System.Int32)",
     "System.Void PlayerBehavior::RequestTeleportToWarLand(System.Int32,System.Int32)"},
    {"CmdWarLandToCenterLand", "System.Void PlayerBehavior::CmdWarLandToCenterLand(System.Int32)",
     "System.Void PlayerBehavior::RequestWarLandToCenterLand(System.Int32)"},
    {"CmdTeleportToSurvivalLand", "System.Void PlayerBehavior::CmdTeleportToSurvivalLand(System.Int32,System.Int32)",
     "System.Void PlayerBehavior::RequestTeleportToSurvivalLand(System.Int32,System.Int32)"},
    {"CmdSurvivalLandToCenterLand", "System.Void PlayerBehavior::CmdSurvivalLandToCenterLand(System.Int32)",
     "System.Void PlayerBehavior::RequestSurvivalLandToCenterLand(System.Int32)"},
    {"CmdTeleportToShipLand", "System.Void PlayerBehavior::CmdTeleportToShipLand(System.Int32,System.Int32)",
     "System.Void PlayerBehavior::RequestTeleportShipLand(System.Int32,System.Int32)"},
    {"CmdShipLandToCenterLand", "System.Void PlayerBehavior::CmdShipLandToCenterLand(System.Int32)",
     "System.Void PlayerBehavior::RequestShipLandToCenterLand(System.Int32)"},
};

// The enum value is used as the index with no range check. A new LandTeleport needs its row at the
// matching position in the table, or commands would be sent under another land's signature.
const LandCommand& CommandOf(LandTeleport teleport) { return kCommands[static_cast<std::size_t>(teleport)]; }

// Lets the player go only on a record that says so: with no data hub or no character record the
// answer is false and the teleport is refused.
bool BeginnerLineLetsLeave(const PlayerBehavior& player) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = hub ? hub->GetCharacterData(player.GetUserName()) : nullptr;
  return record && BM::BeginnerLineLetsLeave(record->beginnerQuestData.get());
}

// The line's last step is reaching the centre land: the arrival counts it, and the owner's quest
// window, told at once, claims it.
void CountBeginnerArrival(PlayerBehavior& player) {
  // Each lookup falls back to null, so a missing hub, record or quest all meet in the one test
  // below. A quest that is not null also means that hub and record were found.
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = hub ? hub->GetCharacterData(player.GetUserName()) : nullptr;
  const auto quest = record ? record->beginnerQuestData : nullptr;
  // The raw pointer may be null here, and the next line relies on that case being answered with
  // false.
  if (!BM::BeginnerLineAwaitsArrival(quest.get())) return;
  // Sets the progress to exactly what the step requires: with requireValue 1 it becomes 1. A
  // repeated arrival does not add up beyond it.
  quest->completedStep = quest->requireValue;
  hub->SaveCharacterData(*record);
  BM::UpdateMultiQuestData update;
  update.Category = BM::QuestCategory::Beginner;
  update.QuestDataChange = BM::QuestDataList{};
  update.QuestDataChange.push_back(quest);
  // The client hears of the step only after it has been stored, so it never sees progress that a
  // failed write lost. The callback keeps its own copy of the update and a reference to the
  // player, who may have left by then.
  hub->WhenStored([ref = platform::Ref<PlayerBehavior>(&player), update](bool stored) {
    if (stored && ref) ref->SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcSimpleQuestData"), update);
  });
}

// The reply of a granted teleport; none for the returns to the centre.
std::string_view ReplyOf(LandTeleport teleport) {
  // The four returns to the centre fall to the default, and ServerLandTeleport reads the empty
  // text as nothing to send.
  switch (teleport) {
    case LandTeleport::ToCenterLand: return "System.Void PlayerBehavior::RpctTeleportToCenterLand(RemoteClient)";
    case LandTeleport::ToUndeadLand: return "System.Void PlayerBehavior::RpctTeleportToUndeadLand(RemoteClient)";
    case LandTeleport::ToWarLand: return "System.Void PlayerBehavior::RpcTeleportToWarLand(RemoteClient)";
    case LandTeleport::ToSurvivalLand: return "System.Void PlayerBehavior::RpcTeleportToSurvivalLand(RemoteClient)";
    case LandTeleport::ToShipLand: return "System.Void PlayerBehavior::RpcTeleportToShipLand(RemoteClient)";
    default: return {};
  }
}

constexpr std::string_view kUndeadLandFail =
    "System.Void PlayerBehavior::RpcOnTeleportToUndeadLandFail(RemoteClient,System.Single)";

// The wrapper's guard "active only": it sends while a client is active, connected or not.
bool ActiveOnly(std::string_view requestSignature) { return platform::GuardClient(requestSignature); }

// The UI manager's reaction to reaching a land: the log line first, then the land type.
void ReachedLand(LandType landType, std::string_view logLine) {
  // Without a UI manager the log line is left out as well. An empty logLine means that the land
  // has no message.
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!ui) return;
  if (!logLine.empty()) platform::Debug::Log(std::string(logLine));
  ui->OnLocalPlayerLandTypeChange(landType);
}

}  // namespace

// ---- request wrappers ----

void PlayerBehavior::RequestTeleportToCenterLand(int32_t apiToken) {
  // This request goes through SendRequest, whereas the ones made by the macros below guard and
  // send for themselves.
  const LandCommand& c = CommandOf(LandTeleport::ToCenterLand);
  SendRequest(c.request, c.signature, apiToken);
}

// Defines a whole request method from its name and a LandTeleport name. The guard is given the
// request signature, while the command is sent and hashed under the command signature; both come
// from the same table row.
#define GAME_LAND_REQUEST_WITH_INDEX(Request, Teleport)                                               \
  void PlayerBehavior::Request(int32_t apiToken, int32_t posIndex) {                                  \
    const LandCommand& c = CommandOf(LandTeleport::Teleport);                                         \
    if (!ActiveOnly(c.request)) return;                                                               \
    SendCommand(c.signature, platform::Fnv1a32(c.signature), kCallChannel, true, apiToken, posIndex); \
  }
// The same for lands without a choice of position. The command then carries the token alone, as
// its signature has a single Int32.
#define GAME_LAND_REQUEST(Request, Teleport)                                                \
  void PlayerBehavior::Request(int32_t apiToken) {                                          \
    const LandCommand& c = CommandOf(LandTeleport::Teleport);                               \
    if (!ActiveOnly(c.request)) return;                                                     \
    SendCommand(c.signature, platform::Fnv1a32(c.signature), kCallChannel, true, apiToken); \
  }

// The first argument must be the method name that the table row's request text holds.
// RequestTeleportShipLand, for one, has no "To", although its command and its LandTeleport value
// do.
GAME_LAND_REQUEST_WITH_INDEX(RequestTeleportToUndeadLand, ToUndeadLand)
GAME_LAND_REQUEST(RequestBackToCenterLand, BackToCenterLand)
GAME_LAND_REQUEST_WITH_INDEX(RequestTeleportToWarLand, ToWarLand)
GAME_LAND_REQUEST(RequestWarLandToCenterLand, WarLandToCenterLand)
GAME_LAND_REQUEST_WITH_INDEX(RequestTeleportToSurvivalLand, ToSurvivalLand)
GAME_LAND_REQUEST(RequestSurvivalLandToCenterLand, SurvivalLandToCenterLand)
GAME_LAND_REQUEST_WITH_INDEX(RequestTeleportShipLand, ToShipLand)
GAME_LAND_REQUEST(RequestShipLandToCenterLand, ShipLandToCenterLand)

#undef GAME_LAND_REQUEST_WITH_INDEX
#undef GAME_LAND_REQUEST

// ---- server handlers ----

void PlayerBehavior::ServerLandTeleport(LandTeleport teleport, int32_t apiToken, int32_t posIndex) {
  // All nine commands end here. Facts are gathered first, then the rules are weighed, and the
  // player is moved only when nothing has refused. The client supplies just the token and the
  // position index; everything else is read from the server's own state.
  const LandCommand& command = CommandOf(teleport);
  LandTeleportFacts facts;
  // A bad token does not end the method at once. It is recorded as a fact like the others and
  // weighed by Check.
  facts.tokenValid = ServerValidateApiToken(apiToken, command.name);
  facts.alive = IsAlive();
  facts.arenaId = arenaId.Value();
  // The arena would look for a queued player at its register zone.
  if (const IEventManager* events = platform::Service<IEventManager>::Get())
    facts.waitingForArena = events->IsWaitingForArena(GetUserName());
  facts.jailId = jailId.Value();
  facts.placementPending = IsAwaitingPlacementReport();
  // The land data is brought up to date before it is read, because both the rules and the captcha
  // test depend on where the player stands now.
  UpdateLandData(false);
  const RuntimeLandData* here = GetRuntimeLandData();
  // An empty name stands for no known land. The name is kept in a local because it is compared
  // again after Check.
  const std::string currentLand = here ? std::string(here->LandName()) : std::string();
  facts.currentLand = currentLand;
  facts.posIndex = posIndex;
  const WorldManager* world = WorldManager::Existing();
  // A world that does not exist yet counts as a missing target land; Existing is asked, and its
  // null is handled here.
  facts.targetLandExists = world && world->GetLandData(LandTeleportRules::To(teleport)) != nullptr;

  // From here on each test acts only while refusal is still None. The first refusal therefore
  // stands, and why describes that one in the log.
  LandTeleportRefusal refusal = LandTeleportRules::Check(teleport, facts);
  std::string why = KDR::EnumName(refusal);
  // The maze holds a captured player until the captcha ends, whatever land the command names.
  const bool captured = PlayerCaptcha::IsCaptured(GetUserName());
  // Decided by the land aimed at, not by the command, so every teleport whose target is the centre
  // takes the return rule.
  const bool toCentre = LandTeleportRules::To(teleport) == WorldManager::CENTER_LAND_NAME;
  // On the way to the centre, the return rule weighs whether the player is in the land this
  // command leaves from together with the capture. Towards other lands the capture alone holds the
  // player.
  const bool held =
      toCentre ? !LandReturnRules::CanReturnToCenterLand(currentLand == LandTeleportRules::From(teleport), captured)
               : captured;
  if (refusal == LandTeleportRefusal::None && held) {
    // The captcha has no refusal value of its own here: it shares WrongLand, and only the text in
    // why tells the two apart in the log.
    refusal = LandTeleportRefusal::WrongLand;
    why = "held by the captcha";
  }
  // The beginner land is left once its line is paid out or stands at its last step, which is
  // reaching the centre land.
  if (refusal == LandTeleportRefusal::None && teleport == LandTeleport::ToCenterLand && !BeginnerLineLetsLeave(*this)) {
    // The test applies to ToCenterLand only. The returns from other lands, such as
    // BackToCenterLand, do not look at the beginner quest line.
    refusal = LandTeleportRefusal::WrongLand;
    why = "the beginner quest line is not at its last step";
  }
  // The move itself happens inside this condition. The && keeps TeleportToLand from running after
  // a refusal, so it has to stay behind the None test and after all other checks. If it answers
  // false, the refusal becomes NoTargetLand.
  if (refusal == LandTeleportRefusal::None &&
      !TeleportToLand(Str(std::string(LandTeleportRules::To(teleport))), Str(""), {0, 0}, false, TeleportMode::Normal,
                      LandTeleportLockSeconds, false)) {
    refusal = LandTeleportRefusal::NoTargetLand;
    why = KDR::EnumName(refusal);
  }
  // A refusal is logged on the server, and of all the lands only the undead land tells the client.
  // Its -1 is no waiting time: the client handler then shows the plain dialog instead of a
  // countdown.
  if (refusal != LandTeleportRefusal::None) {
    platform::Debug::LogWarning("[PlayerBehavior] " + std::string(command.name) + " from " + userName.Value().str() +
                                " refused: " + why);
    if (teleport == LandTeleport::ToUndeadLand) RpcOnTeleportToUndeadLandFail(-1);
    return;
  }
  // Reached only after the teleport went through, so a reply means that the player was really
  // moved.
  const std::string_view reply = ReplyOf(teleport);
  if (!reply.empty()) SendTargetRpc(nullptr, reply, platform::Fnv1a32(reply), kCallChannel);
  // The beginner step is counted last, once the arrival is a fact; a refused teleport has returned
  // before this and counts nothing.
  if (teleport == LandTeleport::ToCenterLand) CountBeginnerArrival(*this);
}

// The handlers only pick the LandTeleport value. Commands without a position index pass 0 in its
// place.
void PlayerBehavior::UserCode_CmdTeleportToCenterLand(int32_t apiToken) {
  ServerLandTeleport(LandTeleport::ToCenterLand, apiToken, 0);
}
// The index comes from the client and is passed on unchecked by the handler; it reaches the rules
// as facts.posIndex.
void PlayerBehavior::UserCode_CmdTeleportToUndeadLand(int32_t apiToken, int32_t posIndex) {
  ServerLandTeleport(LandTeleport::ToUndeadLand, apiToken, posIndex);
}
void PlayerBehavior::UserCode_CmdBackToCenterLand(int32_t apiToken) {
  ServerLandTeleport(LandTeleport::BackToCenterLand, apiToken, 0);
}
void PlayerBehavior::UserCode_CmdTeleportToWarLand(int32_t apiToken, int32_t posIndex) {
  ServerLandTeleport(LandTeleport::ToWarLand, apiToken, posIndex);
}
void PlayerBehavior::UserCode_CmdWarLandToCenterLand(int32_t apiToken) {
  ServerLandTeleport(LandTeleport::WarLandToCenterLand, apiToken, 0);
}
void PlayerBehavior::UserCode_CmdTeleportToSurvivalLand(int32_t apiToken, int32_t posIndex) {
  ServerLandTeleport(LandTeleport::ToSurvivalLand, apiToken, posIndex);
}
void PlayerBehavior::UserCode_CmdSurvivalLandToCenterLand(int32_t apiToken) {
  ServerLandTeleport(LandTeleport::SurvivalLandToCenterLand, apiToken, 0);
}
void PlayerBehavior::UserCode_CmdTeleportToShipLand(int32_t apiToken, int32_t posIndex) {
  ServerLandTeleport(LandTeleport::ToShipLand, apiToken, posIndex);
}
void PlayerBehavior::UserCode_CmdShipLandToCenterLand(int32_t apiToken) {
  ServerLandTeleport(LandTeleport::ShipLandToCenterLand, apiToken, 0);
}

// The argument is the waiting time that the client turns into text; a negative one asks for the
// message without a time.
void PlayerBehavior::RpcOnTeleportToUndeadLandFail(float nextTime) {
  SendTargetRpc(nullptr, kUndeadLandFail, platform::Fnv1a32(kUndeadLandFail), kCallChannel, nextTime);
}

// ---- client replies ----

void PlayerBehavior::UserCode_RpctTeleportToCenterLand(platform::RemoteClient*) {
  // Reported before ReachedLand and apart from it, so reaching the centre is counted even when
  // there is no UI manager.
  if (IAnalyticsManager* analytics = platform::Service<IAnalyticsManager>::Get()) analytics->ReportCenterLandReached();
  ReachedLand(LandType::CenterLand, "Teleport to CenterLand successfully!");
}

void PlayerBehavior::UserCode_RpctTeleportToUndeadLand(platform::RemoteClient*) {
  // The empty log line means that only the land type change is passed to the UI.
  ReachedLand(LandType::UndeadLand, {});
}

void PlayerBehavior::UserCode_RpcTeleportToWarLand(platform::RemoteClient*) {
  ReachedLand(LandType::WarLand, "Teleport to WarLand successfully!");
}

void PlayerBehavior::UserCode_RpcTeleportToSurvivalLand(platform::RemoteClient*) {
  ReachedLand(LandType::SurvivalLand, "Teleport to SurvivalLand successfully!");
}

void PlayerBehavior::UserCode_RpcTeleportToShipLand(platform::RemoteClient*) {
  ReachedLand(LandType::ShipLand, "Teleport to ShipLand successfully!");
}

void PlayerBehavior::UserCode_RpcOnTeleportToUndeadLandFail(platform::RemoteClient*, float nextTime) {
  // The UI manager supplies the dialog texts as well as the window, so without it nothing can be
  // shown.
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!ui) return;
  // A missing notice manager skips only the message; the teleport window is still closed below.
  if (INoticeManager* notice = platform::Service<INoticeManager>::Get()) {
    // A time that is not a number counts as no waiting time: it would make no countdown text.
    if (!(nextTime >= 0))
      notice->Notify(ui->GetDialog(1325), {}, {});
    else
      notice->Notify(ui->GetDialog(727) + "\n" + ui->GetTimeText(nextTime), {}, {});
  }
  ui->CloseUndeadTeleportWindow();
}
