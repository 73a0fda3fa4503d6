/*
 * Applies the server's building replies on the client. Refusals end in a notice, while accepted
 * parts go through AcceptParts into the shared BuildingEquipmentCache and then to the window. The
 * caller passes the window in; when it is null, accepted parts are still cached.
 */
#include "clans/BuildingReplies.h"

#include "appearance/VfxManager.h"
#include "clans/BuildingEquipmentCache.h"
#include "clans/BuildingNotices.h"
#include "clans/BuildingRules.h"
#include "data/records/Clan.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ports/IBuildingWindow.h"

namespace BM = KDR::DataModels::BaseModels;

namespace BuildingReplies {
namespace {

// The cache is written first, so a window that reads it while handling the reply finds the new
// parts.
void AcceptParts(const BuildingResponse& response, IBuildingWindow* window) {
  BuildingEquipmentCache::Set(response.Id.str(), response.Equipments);
  if (window) window->HandleServerCallback(response);
}

}  // namespace

void PlayBlessingReceived() {
  if (UIManager* ui = UIManager::instance()) {
    ui->DisableBuildingButton();
    ui->DisableNpcButton();
  }
  ISession* session = platform::Service<ISession>::Get();
  const ILocalPlayer* me = session ? session->myCharacter() : nullptr;
  VfxManager* vfx = VfxManager::instance();
  // The buttons are folded away before this check, so that happens even when there is no effect
  // manager or local character.
  if (!vfx || !me) return;
  const platform::Vector2 at = me->position();
  vfx->OnReceiveBlessingBuff({at.x, at.y, 0});
}

IBuildingWindow* FindBuildingWindow() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->FindViewWith<IBuildingWindow>() : nullptr;
}

std::string RepairCooldownText(const std::string& dialog, int32_t seconds) {
  return dialog + " " + BuildingRules::CooldownText(seconds);
}

void HandleBuildingResponse(const BuildingResponse& response, ClanData* clanData, IBuildingWindow* window) {
  // A blessing returns before the steps below, so its reply changes neither the clan's diamonds
  // nor the cached parts.
  if (response.Type == BM::BuildingResponseType::ReceiveBlessingBuff) {
    if (response.ErrorCode != BM::ErrorCode::Success) return BuildingNotices::NoticeError(response.ErrorCode);
    PlayBlessingReceived();
    return;
  }
  if (response.ErrorCode != BM::ErrorCode::Success) {
    // With this error the reply's Level field carries the seconds left, not a level: 90 is shown
    // as 01:30.
    if (response.ErrorCode == BM::ErrorCode::RepairOnCooldown)
      BuildingNotices::Toast(RepairCooldownText(BuildingNotices::Dialog(kRepairCooldownDialog), response.Level));
    else
      BuildingNotices::NoticeError(response.ErrorCode);
    return;
  }
  // The reply holds the new total, not a difference, so handling the same reply twice leaves the
  // same value.
  if (clanData) clanData->diamond = response.ClanDiamond;
  AcceptParts(response, window);
}

void HandleGetClanBuildingEquipments(const GetBuildingEquipmentResponse& response, IBuildingWindow* window) {
  for (const BuildingResponse& element : response.datas) {
    // A failed element is skipped without a notice and the others are still applied.
    if (element.ErrorCode != BM::ErrorCode::Success) continue;
    // The element is const, so a copy is retagged: the window sees a plain Get whatever type the
    // element came with.
    BuildingResponse get = element;
    get.Type = BM::BuildingResponseType::Get;
    AcceptParts(get, window);
  }
}

void HandleProtectClan(bool success, IBuildingWindow* window) {
  if (!success) return BuildingNotices::Notice(BuildingNotices::Dialog(kProtectionFailedDialog));
  if (window) window->CloseBuildingWindow();
}

void HandleClanUpdate(IBuildingWindow* window) {
  if (!window) return;
  // The window is what tells which building to drop, so its name is read before the window closes.
  BuildingEquipmentCache::Remove(window->TargetBuildingUserName());
  window->CloseBuildingWindow();
}

}  // namespace BuildingReplies
