// The player object's routines that wait across frames, the callbacks its replies leave behind, and
// two small effect replies handled on the client (a trap's explosion, a broadcast heal).
#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "core/ports/IAutoDestroy.h"
#include "core/storage/LocalPrefs.h"
#include "core/utils/EnumNames.h"
#include "data/ports/ICharacterVisual.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/CharacterRecords.h"
#include "data/records/GameDataConfig.h"
#include "data/records/QuestData.h"
#include "events/IngameNotifyManager.h"
#include "events/NoticeViews.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/RemoteCalls.h"
#include "session/ports/IAdManager.h"
#include "ui/ports/IFactionWarHudWindow.h"
#include "ui/ports/INewArenaManagerClient.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using BM::GameLogType;

namespace {

// The coroutines wait for something the client may not have yet, such as an arena proxy or a
// hidden loading overlay, and fetch services again after a wait instead of keeping pointers across
// it. Saved equipment choices are compared with the look on screen and reach the server as
// requests only where they differ. The other methods answer a clan invitation, test quest and
// equipment data, and play a pooled effect when the trap reply arrives.
constexpr std::string_view kCmdHideEquipment =
    "System.Void PlayerBehavior::CmdHideEquipment(System.Boolean,KDR.DataModels.BaseModels.EquipmentType,System.Int32)";
constexpr std::string_view kRpcTrapExplosionVfx =
    "System.Void PlayerBehavior::RpcTrapExplosionVfx(RemoteClient,System.Int32,Vector3,System.Single,System.String)";
// The types whose saved choice is replayed after a load; a type missing here keeps whatever state
// it loaded with.
constexpr EquipmentType kHideableTypes[] = {EquipmentType::Hair, EquipmentType::FaceHair, EquipmentType::Helmet};
// Arena phases: Closing 0, Init 1, Matchmaking 2, Battle 3, End 4.
constexpr int32_t kPhaseMatchmaking = 2, kPhaseBattle = 3, kPhaseEnd = 4;
constexpr int32_t kNotifyRegister = 1;
constexpr std::string_view kCmdJoinClan =
    "System.Void PlayerBehavior::CmdJoinClan(System.String,System.String,System.Int32)";

// The request wrapper's own signature, as its warning names it.
std::string RequestSignature(std::string_view method, std::string_view params) {
  return "System.Void PlayerBehavior::" + std::string(method) + "(" + std::string(params) + ")";
}

// Null marks a phase without a name, and the caller then prints the number instead.
const char* PhaseName(int32_t phase) {
  switch (phase) {
    case 0: return "Closing";
    case 1: return "Init";
    case kPhaseMatchmaking: return "Matchmaking";
    case kPhaseBattle: return "Battle";
    case kPhaseEnd: return "End";
    default: return nullptr;
  }
}

}  // namespace

// The name and the type are joined without a separator, so user1 and Helmet give user1Helmet. The
// user name keeps the choices of several accounts on one device apart.
std::string PlayerBehavior::HideEquipmentPrefKey(std::string_view userName, EquipmentType equipmentType) {
  return std::string(userName) + KDR::EnumName(equipmentType);
}

void PlayerBehavior::RequestHideEquipment(bool hide, EquipmentType equipmentType, int32_t apiToken) {
  const ICharacterVisual* look = gameObject().GetComponentInChildren<ICharacterVisual>(true);
  // A type that the look does not wear has nothing to hide, so no request is sent for it.
  if (!look || !look->HasEquipment(equipmentType)) return;
  SendRequest(
      RequestSignature("RequestHideEquipment", "System.Boolean,KDR.DataModels.BaseModels.EquipmentType,System.Int32"),
      kCmdHideEquipment, hide, equipmentType, apiToken);
}

bool PlayerBehavior::IsEquipmentHidden(EquipmentType equipmentType) const {
  const ICharacterVisual* look = gameObject().GetComponentInChildren<ICharacterVisual>(true);
  // Without a look the answer is false, which means not hidden.
  return look && look->IsEquipmentHidden(equipmentType);
}

platform::Routine PlayerBehavior::ApplyLocalVisualPrefsAfterLoad() {
  co_yield nullptr;
  ISession* session = platform::Service<ISession>::Get();
  // Tested after the one-frame wait. Only the local player's object may replay the choices,
  // because the saved keys belong to the account of this client's session.
  if (!isLocalPlayer() || !session) co_return;
  const std::string user = session->userName();
  for (EquipmentType type : kHideableTypes) {
    const std::string key = HideEquipmentPrefKey(user, type);
    const ICharacterVisual* look = gameObject().GetComponentInChildren<ICharacterVisual>(true);
    // A missing key means that no choice was saved, and the state that was loaded then stands.
    // Reading the default 0 instead would ask to show the item.
    if (!LocalPrefs::KeyExists(key) || !look || !look->HasEquipment(type)) continue;
    const bool hidden = LocalPrefs::Load<int32_t>(key, 0) > 0;
    // A saved 1 on a visible helmet requests hiding, a saved 0 on a hidden one requests showing,
    // and a match sends nothing.
    if (hidden != look->IsEquipmentHidden(type)) RequestHideEquipment(hidden, type, session->GetApiToken());
  }
}

platform::Routine PlayerBehavior::HandleReconnectCO(int32_t arenaId) {
  float elapsed = 0;
  // The proxy is looked up anew on each call, so no pointer is held while the routine sleeps.
  auto proxy = [arenaId]() -> const IArenaProxy* {
    const INewArenaManagerClient* arenas = platform::Service<INewArenaManagerClient>::Get();
    return arenas ? arenas->TryGetProxy(arenaId) : nullptr;
  };
  while (!proxy()) {
    co_yield platform::WaitForSeconds{ReconnectStep};
    // A fixed step, so the number of checks does not depend on the frame times.
    elapsed += ReconnectStep;
    // With a step of 0.5 and a timeout of 10, for example, the routine would give up after the
    // 20th wait.
    if (elapsed >= ReconnectTimeout) {
      platform::Debug::LogWarning("[Reconnect] Timeout waiting for proxy " + std::to_string(arenaId));
      co_return;
    }
  }
  co_yield platform::WaitForSeconds{ReconnectOpenDelay};
  // The proxy found by the loop may have gone during the opening delay, so it is fetched and
  // tested again.
  const IArenaProxy* arena = proxy();
  if (!arena) {
    platform::Debug::LogWarning("[Reconnect] Cannot get proxy " + std::to_string(arenaId));
    co_return;
  }
  const std::string team = GetTeamId().str();
  if (team.empty()) {
    BattleManagerLog::Log(GameLogType::Debug, "[Reconnect] Player not in any team, skip opening UI");
    co_return;
  }
  const std::string user = userName.Value().str();
  const std::optional<std::string> memberTeam = arena->TryGetMemberTeam(user);
  if (!memberTeam) {
    platform::Debug::LogWarning("[Reconnect] Player " + user + " not registered in arena " + std::to_string(arenaId));
    co_return;
  }
  // The player's own team and the arena's entry for the user must agree before the window opens; a
  // mismatch ends the routine with a warning.
  if (*memberTeam != team) {
    platform::Debug::LogWarning("[Reconnect] Player " + user + " team mismatch");
    co_return;
  }
  const int32_t phase = arena->phase();
  // Only these three phases have a window to restore. Phase 1 is logged as Init, and an unlisted
  // phase such as 7 as its number.
  if (phase != kPhaseMatchmaking && phase != kPhaseBattle && phase != kPhaseEnd) {
    const char* name = PhaseName(phase);
    BattleManagerLog::Log(
        GameLogType::Debug,
        "[Reconnect] Current phase " + (name ? std::string(name) : std::to_string(phase)) + " does not require UI");
    co_return;
  }
  IUIManager* ui = platform::Service<IUIManager>::Get();
  IFactionWarHudWindow* hud = ui ? ui->FindViewWith<IFactionWarHudWindow>() : nullptr;
  if (!hud) co_return;
  // OpenView takes a component, so the interface has to be cast across to one first.
  if (auto* view = dynamic_cast<platform::Component*>(hud)) ui->OpenView(*view);
  // Matchmaking alone passes on its remaining time; in the battle and end phases the window is
  // just opened.
  if (phase == kPhaseMatchmaking) hud->OnNotify(kNotifyRegister, arena->remainingPhaseTime());
}

// The text is taken by value because the coroutine outlives the call that starts it; a reference
// could dangle after the wait.
platform::Routine PlayerBehavior::ShowAd(std::string customData) {
  co_yield platform::WaitForSeconds{0.1f};
  if (IAdManager* ads = platform::Service<IAdManager>::Get()) ads->ShowAd(customData);
}

platform::Routine PlayerBehavior::DisplayRewardCO(BM::NotifyData notifyData) {
  auto overlayShown = [] {
    const IUIManager* ui = platform::Service<IUIManager>::Get();
    return ui && ui->IsLoadingShown();
  };
  float waited = 0;
  // Waits frame by frame while the loading overlay is up, for about RewardToastWait at most. With
  // no UI service the overlay counts as hidden and the loop ends at once.
  while (overlayShown() && waited < RewardToastWait) {
    co_yield nullptr;
    waited += platform::Time::deltaTime();
  }
  // If the overlay outlasts the wait, the toast is dropped, not shown late.
  if (overlayShown()) co_return;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!ui) co_return;
  if (IToastView* toast = ui->FindViewWith<IToastView>(IngameNotifyManager::TOAST_VIEW_LEFT))
    toast->Load(notifyData, true);
}

platform::Routine PlayerBehavior::CmdInputCodeCouroutine(std::string code) {
  co_yield nullptr;
  // The server's handling of a gift code comes with the shop's rules.
  (void)code;
}

void PlayerBehavior::AcceptClanInvitation(const std::string& clanName, const std::string& senderUsername) {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::shared_ptr<const BM::GameDataConfig> config = hub ? hub->GetGameDataConfig() : nullptr;
  // Joining is blocked only by a loaded config that forbids it; with no hub or config the request
  // still goes out.
  if (!config || config->canJoinClan) {
    ISession* session = platform::Service<ISession>::Get();
    // The session's token is preferred, and the object's own is used where no session service
    // exists.
    SendRequest(RequestSignature("RequestJoinClan", "System.String,System.String,System.Int32"), kCmdJoinClan,
                Str(clanName), Str(senderUsername), session ? session->GetApiToken() : GetApiToken());
    return;
  }
  INoticeManager* notices = platform::Service<INoticeManager>::Get();
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (notices) notices->Toast(ui ? ui->GetDialog(ClanJoinClosedDialog) : std::string());
}

bool PlayerBehavior::IsClanDailyQuestPointQuest(const BM::QuestData& quest) {
  return quest.questId == ClanDailyQuestPointQuestId;
}

bool PlayerBehavior::HasEquipmentTypeInSet(const platform::List<std::shared_ptr<BM::EquipmentInSet>>& equipments,
                                           EquipmentType equipmentType) {
  // Null entries are skipped, and an empty list gives false.
  for (const auto& entry : equipments)
    if (entry && entry->equipmentType == equipmentType) return true;
  return false;
}

void PlayerBehavior::UserCode_RpcTrapExplosionVfx(platform::RemoteClient*, int32_t, platform::Vector3 position, float,
                                                  Str explosionVfxTemplateName) {
  if (explosionVfxTemplateName.IsNullOrEmpty()) return;
  // The effects are pooled per template name; a headless client has none of them.
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  const std::string name = explosionVfxTemplateName.str();
  // Asking first keeps Get from being called for a template that has no pool here.
  if (!pools.HasPool(name)) return;
  platform::GameObject* effect = pools.Get(name, position);
  if (!effect) return;
  if (IAutoDestroy* autoDestroy = effect->GetComponent<IAutoDestroy>()) autoDestroy->PlayVFX();
}

// Has to use the same constant as the sender of the reply, since the signature is what ties a call
// to its handler.
void PlayerBehavior::RegisterClientRoutineCalls() {
  platform::RemoteProcedureCalls::RegisterTargetRpc(kRpcTrapExplosionVfx,
                                                    &PlayerBehavior::UserCode_RpcTrapExplosionVfx);
}
