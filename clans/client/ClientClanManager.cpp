/*
 * Keeps the clan record, village centre and member list that the client last received, and passes
 * clan replies on to the open windows. Awake claims the single instance and the service binding,
 * Start subscribes the handlers to the event bus, and OnDestroy undoes both. A reply handler first
 * updates the held state through SetClanData or the member list, then tells the windows, so that a
 * window reading back sees the new data. Windows are looked up at each reply and may be absent, in
 * which case the state is still kept.
 */
#include "clans/client/ClientClanManager.h"

#include <utility>

#include "characters/PlayerBehavior.h"
#include "clans/BuildingEquipmentCache.h"
#include "clans/BuildingReplies.h"
#include "clans/protocol/ClanMembershipCommands.h"
#include "clans/rules/VillagePlacementRules.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/Clan.h"
#include "data/records/MapRecords.h"
#include "events/EventDispatcher.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "session/ClientManager.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/manager/VillageLookup.h"
#include "ui/ports/IBuildingListWindow.h"
#include "ui/ports/IBuildingWindow.h"
#include "ui/ports/IChatWindow.h"
#include "ui/ports/IClanWindow.h"
#include "ui/ports/IHatchPetWindow.h"
#include "ui/ports/IWorldPlacementController.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ErrorCode;

namespace {

IUIManager* ClanUi() { return platform::Service<IUIManager>::Get(); }

// Finds the view that implements the port I, or null when there is no UI manager or no such view,
// so callers test the result before use.
template <class I>
I* FindClanView() {
  IUIManager* ui = ClanUi();
  return ui ? ui->FindViewWith<I>() : nullptr;
}

void NotifyClanError(ErrorCode code) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(code);
}

void ClanToast(const std::string& text) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->OnToastView(text);
}

std::string ClanDialog(int32_t id) {
  IUIManager* ui = ClanUi();
  return ui ? ui->GetDialog(id) : std::string();
}

// The local player object; null before it has spawned.
PlayerBehavior* LocalClanPlayer() {
  // The session hands out its character through a more general type, so the cast also gives null
  // when that object is not a PlayerBehavior.
  ClientManager* session = ClientManager::Instance();
  return session ? dynamic_cast<PlayerBehavior*>(session->myCharacterObject()) : nullptr;
}

}  // namespace

void ClientClanManager::Awake() {
  // A second copy leaves before it takes the instance or the binding, so the first manager stays
  // the one that the service lookup finds.
  if (Instance() && Instance() != this) {
    platform::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
  binding_.emplace(this);
}

void ClientClanManager::Start() {
  // A rejected copy is not the instance and so does not subscribe. Its registered_ stays false,
  // which makes OnDestroy leave the bus alone. The flag also keeps a repeated Start from adding
  // every handler twice.
  if (Instance() != this || registered_) return;
  registered_ = true;
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientClanManager::HandleGetClanBuildingEquipments));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientClanManager::HandleBuildingResponse));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientClanManager::HandleClanResponse));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientClanManager::OnInitClanData));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientClanManager::OnCreateBuilding));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientClanManager::OnKickMember));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientClanManager::OnLeaveClan));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientClanManager::OnClanQuestPoint));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientClanManager::OnClanMembers));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientClanManager::OnClanShopReload));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientClanManager::OnClanPetStable));
}

void ClientClanManager::OnDestroy() {
  // The bus holds this object by owner: a destroyed manager must not be called.
  if (registered_) {
    // This list must match the one in Start: a handler added there and forgotten here would leave
    // the bus calling a destroyed object.
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientClanManager::HandleGetClanBuildingEquipments));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientClanManager::HandleBuildingResponse));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientClanManager::HandleClanResponse));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientClanManager::OnInitClanData));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientClanManager::OnCreateBuilding));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientClanManager::OnKickMember));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientClanManager::OnLeaveClan));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientClanManager::OnClanQuestPoint));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientClanManager::OnClanMembers));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientClanManager::OnClanShopReload));
    EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientClanManager::OnClanPetStable));
  }
  binding_.reset();
  ClearInstanceIf(this);
}

// ---- the state

std::optional<platform::Vector2Int> ClientClanManager::BaseCenter() const {
  // Both coordinates at zero stand for "no centre". A centre of (0, 5) is returned as it is, while
  // (0, 0) gives nullopt.
  if (baseCenter_.x == 0 && baseCenter_.y == 0) return std::nullopt;
  return baseCenter_;
}

std::shared_ptr<BM::CharacterBrief> ClientClanManager::FindClanMember(std::string_view name) const {
  // Compares the account id and not the character name, and steps over null entries in the list.
  for (const auto& member : clanMembers_)
    if (member && member->id.str() == name) return member;
  return nullptr;
}

void ClientClanManager::SetClanMembers(CharacterBriefList list) {
  if (list.IsNull())
    clanMembers_.clear();
  else
    clanMembers_ = std::move(list);
}

int32_t ClientClanManager::GetBuildingNumber() const { return clanData_ ? clanData_->GetBuildingNumber() : 0; }

// The player's own clan id is checked as well as the held record, so the answer is false for a
// player without a clan even while a record is still held. It is also false until a clan reply has
// arrived.
bool ClientClanManager::IsLocalPlayerHaveClanVillage() const {
  ClientManager* session = ClientManager::Instance();
  const ILocalPlayer* local = session ? session->myCharacter() : nullptr;
  if (!local || local->clanId().empty() || !haveData_ || !clanData_) return false;
  return clanData_->HasVillage();
}

bool ClientClanManager::IsPositionInsideVillage(const BM::VillageData& village, platform::Vector2 position) const {
  return VillagePlacementRules::IsPositionInsideVillage(village, position);
}

// The one place where the record and the centre change together. The centre is cleared first, so a
// null clan, a clan without a village or a village that the lookup does not know all end with no
// centre. For example, after a village centred at (120, 80), a record without a village brings
// baseCenter_ back to (0, 0) and BaseCenter to nullopt.
void ClientClanManager::SetClanData(std::shared_ptr<ClanData> clan) {
  clanData_ = std::move(clan);
  baseCenter_ = {0, 0};
  if (!clanData_ || !clanData_->HasVillage()) return;
  if (auto village = VillageLookup::Find(clanData_->villageId.str()))
    baseCenter_ = {village->centerPosX, village->centerPosY};
}

// Returns to the state before any clan reply: no record, no centre, no cached building equipment,
// and HaveData false. OnLeaveClan uses it too when the local player is the one who left.
void ClientClanManager::OnReload() {
  baseCenter_ = {0, 0};
  BuildingEquipmentCache::Clear();
  SetClanData(nullptr);
  haveData_ = false;
}

std::string ClientClanManager::LocalCharacterName() const {
  ClientManager* session = ClientManager::Instance();
  const ILocalPlayer* local = session ? session->myCharacter() : nullptr;
  return local ? local->characterName() : std::string();
}

// Edits the member entry inside the held record, so others sharing that record see the new
// permission at once. The entry is looked up by account name, and nothing happens if the clan, the
// player or the entry is absent. No request is sent from here.
void ClientClanManager::SetLocalStorePermission(bool granted) {
  ClientManager* session = ClientManager::Instance();
  const ILocalPlayer* local = session ? session->myCharacter() : nullptr;
  if (!clanData_ || !local) return;
  if (auto entry = clanData_->GetClanMember(local->userName())) entry->storePermission = granted;
}

// ---- the login's requests

void ClientClanManager::RequestInitGetClanData() {
  PlayerBehavior* local = LocalClanPlayer();
  // Before the player has spawned, or while its networked clan id is empty, no request goes out.
  if (!local || local->NetworkclanId().empty()) return;
  ClientManager* session = ClientManager::Instance();
  ClanMembershipCommands::RequestInitGetClanData(*local, local->NetworkclanId().str(),
                                                 session ? session->GetApiToken() : local->GetApiToken());
}

void ClientClanManager::RequestGetClanBuildingEquipments() {
  ClientManager* session = ClientManager::Instance();
  ILocalPlayer* local = session ? session->myCharacter() : nullptr;
  if (!local || local->clanId().empty()) return;
  // The session needs no test of its own here, because a non-null local player can only have come
  // from it.
  local->RequestGetClanBuildingEquipments(session->GetApiToken());
}

// ---- the replies

void ClientClanManager::HandleGetClanBuildingEquipments(const BM::GetBuildingEquipmentResponse& response) {
  BuildingReplies::HandleGetClanBuildingEquipments(response, BuildingReplies::FindBuildingWindow());
}

void ClientClanManager::HandleBuildingResponse(const BM::BuildingResponse& response) {
  BuildingReplies::HandleBuildingResponse(response, clanData_.get(), BuildingReplies::FindBuildingWindow());
}

// The second argument is ignored; the success flag alone is passed on to the building window.
void ClientClanManager::HandleProtectClan(bool success, bool) {
  BuildingReplies::HandleProtectClan(success, BuildingReplies::FindBuildingWindow());
}

// Dispatches on the reply type. Update only informs the building window, Get and Create replace
// the held record, and any other type is written to the error log without touching the state.
void ClientClanManager::HandleClanResponse(const BM::ClanResponse& response) {
  switch (response.ResponseType) {
    case BM::ClanResponseType::Update:
      platform::Debug::Log("[OnUpdateClanData]");
      BuildingReplies::HandleClanUpdate(BuildingReplies::FindBuildingWindow());
      return;
    case BM::ClanResponseType::Get: {
      platform::Debug::Log("[OnGetClanData]");
      // An error reply carries no record: it must not wipe the clan held.
      if (response.ErrorCode != ErrorCode::Success) return NotifyClanError(response.ErrorCode);
      haveData_ = true;
      SetClanData(response.ClanData);
      // The record is already stored at this point, so a client without a UI manager still holds
      // the new clan and only the window refresh is skipped.
      if (!ClanUi()) return;
      if (IClanWindow* clan = FindClanView<IClanWindow>()) clan->RequestClanDataCallback(clanData_);
      if (IBuildingWindow* building = BuildingReplies::FindBuildingWindow()) building->Reload();
      if (IBuildingListWindow* list = FindClanView<IBuildingListWindow>()) list->UpdateClanData(clanData_);
      return;
    }
    case BM::ClanResponseType::Create:
      // A failed creation shows a fixed dialog text instead of the error code's notice, and leaves
      // the held state as it was.
      if (response.ErrorCode != ErrorCode::Success) {
        if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->OnToastView(kCreateFailedDialog);
        return;
      }
      haveData_ = true;
      SetClanData(response.ClanData);
      return;
    default:
      BattleManagerLog::Log(BM::GameLogType::Error,
                            "ClanResponseType not implement " + std::string(KDR::EnumName(response.ResponseType)));
  }
}

void ClientClanManager::OnInitClanData(const BM::InitClanDataResponse& response) {
  // Set even when the reply is an error: HaveData then means that the login's question has been
  // answered, and a null record beside it means that there is no clan.
  haveData_ = true;
  SetClanData(response.ClanData);
  // Loading progress is reported before the error check, so a failed reply still counts as a
  // finished loading step.
  if (ClientManager* session = ClientManager::Instance()) session->AddLoadingProgress("[Clan Init]");
  // ClanNotJoin is an ordinary answer for a player without a clan, so it raises no notice.
  if (response.ErrorCode != ErrorCode::Success && response.ErrorCode != ErrorCode::ClanNotJoin)
    NotifyClanError(response.ErrorCode);
}

void ClientClanManager::OnCreateBuilding(const BM::CreateBuildingResponse& response) {
  // The placement controller hears of the result before the error return below, so a placement in
  // progress learns of a refusal as well as a success.
  if (auto* placement = platform::Service<IWorldPlacementController>::Get(); placement && placement->IsPlacing())
    placement->HandleCreateBuildingResponse(response.ErrorCode);
  if (response.ErrorCode != ErrorCode::Success) return NotifyClanError(response.ErrorCode);
  // Only a successful creation gets this far; after an error the building buttons keep their
  // state.
  if (IUIManager* ui = ClanUi()) ui->DisableNpcButton();
  if (UIManager* manager = UIManager::instance()) manager->SuppressBuildingButtonUntilExit();
}

void ClientClanManager::OnKickMember(const BM::KickClanMemberResponse& response) {
  if (IClanWindow* clan = FindClanView<IClanWindow>()) clan->OnKickMemberCallback();
  ClanToast(response.memberCharacterName.str() + ClanDialog(kKickedMemberDialog));
}

void ClientClanManager::OnLeaveClan(const BM::LeaveClanResponse& response) {
  const std::string name = response.memberCharacterName.str();
  // LocalCharacterName is also empty when there is no local player, so without this return an
  // empty name would match it and wipe the held clan.
  if (name.empty()) return;
  // For another member the toast is that name followed by the dialog text, and the held state is
  // not touched.
  if (name != LocalCharacterName()) return ClanToast(name + ClanDialog(kLeftDialog));
  // The state is reset before the clan window is called, so the window finds no clan if it reads
  // the manager from its callback.
  OnReload();
  ClanToast(ClanDialog(kLeftDialog));
  if (IClanWindow* clan = FindClanView<IClanWindow>()) clan->RequestLeaveClanCallback();
}

void ClientClanManager::OnClanQuestPoint(const BM::ClanQuestPointResponse& response) {
  // The points live in the clan record, so a value that arrives while no clan is held is dropped.
  if (clanData_) clanData_->clanDailyQuestPoint = response.Value;
}

void ClientClanManager::OnClanMembers(const GetClanMemberResponse& response) {
  // Stored before the callbacks, since both windows are handed the held list rather than the
  // reply's own.
  clanMembers_ = response.characterBriefs;
  if (IClanWindow* clan = FindClanView<IClanWindow>()) clan->RequestGetClanMemberCallback(clanMembers_);
  if (IChatWindow* chat = FindClanView<IChatWindow>()) chat->RequestGetClanMemberCallback(clanMembers_);
}

void ClientClanManager::OnClanShopReload(const ClanShopReloadResponse&) {
  if (IClanWindow* clan = FindClanView<IClanWindow>()) clan->OnShopClanChange();
}

// Sorts a pet stable reply into three cases: a hatch refused for lack of points, any other error,
// and success. The hatch window and the building window are served separately, as either may be
// absent.
void ClientClanManager::OnClanPetStable(const BM::ClanPetStableResponse& response) {
  IBuildingWindow* window = BuildingReplies::FindBuildingWindow();
  // The reply names its building. The open window counts only if it shows that same building, so a
  // late reply for stable A does not redraw the slots of stable B. The empty test keeps a window
  // without a target from matching a reply with an empty id.
  const bool showsIt = window && window->IsBuildingWindowOpen() && !window->TargetBuildingUserName().empty() &&
                       window->TargetBuildingUserName() == response.BuildingId.str();
  IBuildingWindow* stable = showsIt ? window : nullptr;
  const bool hatch = response.Type == BM::ClanPetStableResponseType::HatchEgg;
  // This refusal goes to the hatch window and the slot instead of raising the general notice. The
  // same error code on another reply type falls through to the notice below.
  if (response.ErrorCode == ErrorCode::NotEnoughStandardPointRequire && hatch) {
    if (!ClanUi()) return;
    if (auto* view = FindClanView<IHatchPetWindow>()) view->HandleHatchPetResponse(response);
    if (stable) stable->ReloadPetStableSlot(response);
    return;
  }
  if (response.ErrorCode != ErrorCode::Success) {
    NotifyClanError(response.ErrorCode);
    // A failed speed-up clears the window's pending state; otherwise it would stay pending, since
    // this path does not reload the slot.
    if (response.Type == BM::ClanPetStableResponseType::SpeedUpEgg && stable) stable->SetSpeedUpPending(false);
    return;
  }
  if (!ClanUi()) return;
  switch (response.Type) {
    case BM::ClanPetStableResponseType::HatchEgg:
      // A hatched egg concerns both windows: the hatch view gets the result here, then control
      // falls into the shared case that reloads the slot.
      if (auto* view = FindClanView<IHatchPetWindow>()) view->HandleHatchPetResponse(response);
      [[fallthrough]];
    case BM::ClanPetStableResponseType::Get:
    case BM::ClanPetStableResponseType::PutEgg:
    case BM::ClanPetStableResponseType::FeedEgg:
    case BM::ClanPetStableResponseType::SpeedUpEgg:
      if (stable) stable->ReloadPetStableSlot(response);
      return;
    default: return;
  }
}
