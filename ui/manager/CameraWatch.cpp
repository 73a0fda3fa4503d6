/*
 * Moves the camera between following the local player and locking on an arena or a building spot,
 * and keeps the HUD, the default view and the joystick in step. Watching an arena runs as a
 * routine that closes the default view, waits briefly and then locks the camera; the methods that
 * leave stop this routine before they bring the views and controls back. Arena and building
 * watching share one flag, so neither Enter method for watching does anything while it is set. The
 * arena, the camera and the HUD are looked up at each use, and a null one skips its part.
 */
#include "ui/manager/CameraWatch.h"

#include "data/records/ArenaReplies.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ports/ICharacterCamera.h"
#include "ui/ports/IHUDView.h"

using namespace KDR::DataModels::BaseModels;

namespace {
constexpr int32_t kArenaTypeClanWar = 3;
}

IHudArenaControls* CameraWatch::HudArena() const { return m_.FindViewWith<IHudArenaControls>(); }

// Unlike the zoom setter, this informs the HUD even when the value has not changed.
void CameraWatch::SetIsWatchMode(bool value) {
  isWatchMode = value;
  if (IHudArenaControls* hud = HudArena()) hud->OnWatchModeChange(value);
}

void CameraWatch::SetIsCameraZoomIn(bool value) {
  // An unchanged value ends here, so the session is asked to save the setting only on a real
  // change.
  if (value == isCameraZoomIn) return;
  isCameraZoomIn = value;
  if (ISession* account = platform::Service<ISession>::Get()) account->SaveSettingCameraZoom(value);
}

void CameraWatch::FollowLocalPlayer(bool smooth) const {
  if (ICharacterCamera* camera = platform::Service<ICharacterCamera>::Get())
    camera->FollowLocalPlayer(smooth, UIManager::orthographicSizeDefault());
}

void CameraWatch::LockOnArena(IArenaLocal& arena) const {
  if (ICharacterCamera* camera = platform::Service<ICharacterCamera>::Get())
    camera->SetMode(arena.arenaType() == kArenaTypeClanWar ? FlowMode::LockArenaClanWar : FlowMode::LockArenaPVP,
                    arena.position(), arena.cameraSize());
}

namespace {
IArenaLocal* LocalArena(int32_t id) {
  IEventManager* events = platform::Service<IEventManager>::Get();
  return events ? events->GetArenaBehaviorLocal(id) : nullptr;
}
}  // namespace

// A toggle: the flag is flipped first, and its new value decides between leaving and starting the
// routine.
void CameraWatch::SetWatchMode() {
  SetIsWatchMode(!isWatchMode);
  if (!isWatchMode) {
    // A routine still in its wait would otherwise lock the camera on the arena again after the
    // player has left.
    m_.StopCoroutine(watchRoutine);
    FollowLocalPlayer(false);
    if (IHudArenaControls* hud = HudArena()) hud->DisableArenaUI();
    m_.LoadDefaultView();
    m_.EnableJoystick(true);
    return;
  }
  watchRoutine = m_.StartCoroutine(WatchCO(arenaId));
}

platform::Routine CameraWatch::WatchCO(int32_t watchedArenaId) {
  // SetWatchMode has already set the flag. It is taken back until the arena is known to exist, so
  // a missing arena ends with watch mode off and with the joystick and default view untouched.
  SetIsWatchMode(false);
  if (!LocalArena(watchedArenaId)) co_return;
  m_.EnableJoystick(false);
  SetIsWatchMode(true);
  m_.CloseDefaultView();
  co_yield platform::WaitForSeconds{0.2f};
  // The arena may have gone during the wait.
  IArenaLocal* arena = LocalArena(watchedArenaId);
  if (!arena) co_return;
  LockOnArena(*arena);
  // The arena's present state is packed as a successful ChangeState reply, so it goes through
  // HandleArenaResponse like any other reply.
  ArenaResponse state;
  state.ArenaID = watchedArenaId;
  state.ResponseType = ArenaResponseType::ChangeState;
  state.ArenaState = static_cast<ArenaState>(arena->ClientGetState());
  state.IntParam = 0;
  state.ErrorCode = ErrorCode::Success;
  m_.HandleArenaResponse(state);
}

void CameraWatch::EnterWatchMode() {
  if (isWatchMode) return;
  m_.SetLastTimeClick();
  SetWatchMode();
}

// Does not test the flag, so it restores the normal view even when watch mode was already off. The
// routine is stopped first because its later steps could set the flag or lock the camera again.
void CameraWatch::LeaveWatchMode(bool smooth) {
  m_.StopCoroutine(watchRoutine);
  SetIsWatchMode(false);
  if (UIManager::LocalPlayer()) FollowLocalPlayer(smooth);
  if (IHudArenaControls* hud = HudArena()) hud->DisableArenaUI();
  m_.LoadDefaultView();
  m_.EnableJoystick(true);
}

void CameraWatch::ExitWatchMode() { LeaveWatchMode(false); }
void CameraWatch::ExitPlacementWatchMode() { LeaveWatchMode(true); }

// Needs no arena and no routine: the camera locks on the given point at once.
void CameraWatch::EnterPlacementWatchMode(float x, float y, float cameraSize) {
  if (isWatchMode) return;
  m_.SetLastTimeClick();
  m_.EnableJoystick(false);
  SetIsWatchMode(true);
  m_.CloseDefaultView();
  if (ICharacterCamera* camera = platform::Service<ICharacterCamera>::Get())
    camera->SetMode(FlowMode::LockPlacementVillage, platform::Vector2{x, y}, cameraSize);
}

// Restores much the same as LeaveWatchMode but does not call DisableArenaUI on the HUD.
void CameraWatch::EnterInMatchMode() {
  m_.StopCoroutine(watchRoutine);
  SetIsWatchMode(false);
  // Without a local character there is no one to follow; the camera stays where it is.
  if (UIManager::LocalPlayer()) FollowLocalPlayer(false);
  m_.LoadDefaultView();
  m_.EnableJoystick(true);
}

void CameraWatch::SetUpCameraInfo() {
  IArenaLocal* arena = LocalArena(arenaId);
  if (!arena) return;
  if (IHudArenaControls* hud = HudArena()) hud->SetIsInMatch(true);
  LockOnArena(*arena);
}

void CameraWatch::SetUpCameraInMatch() {
  if (IArenaLocal* arena = LocalArena(arenaId)) SetCameraInMatchMode(arena);
}

// Zoomed in, the camera follows the player; zoomed out, it locks on the arena. Zoomed out with a
// null arena, the camera keeps its mode, though the HUD is still put in its match state.
void CameraWatch::SetCameraInMatchMode(IArenaLocal* arenaBehaviorLocal) {
  if (IHudArenaControls* hud = HudArena()) hud->SetIsInMatch(true);
  if (isCameraZoomIn)
    FollowLocalPlayer(false);
  else if (arenaBehaviorLocal)
    LockOnArena(*arenaBehaviorLocal);
}

void CameraWatch::OnClickCameraZoom() {
  IArenaLocal* arena = LocalArena(arenaId);
  // Tested before the flip, so a click without an arena neither changes nor saves the zoom.
  if (!arena) return;
  SetIsCameraZoomIn(!isCameraZoomIn);
  SetCameraInMatchMode(arena);
}

void CameraWatch::SetMinimizeMode(bool minimizeMode) {
  isMinimizeMode = minimizeMode;
  onMinimizeModeChange.Raise(minimizeMode);
}

void CameraWatch::OnArenaToastView(int dialogId) {
  IHudArenaControls* hud = HudArena();
  // Dialogs 368, 369 and 372 select result banners 0, 1 and 2. Whatever the id, even an unlisted
  // one, the camera goes back to the player afterwards.
  switch (dialogId) {
    case 368:
      if (hud) hud->ShowResultBanner(0);
      break;
    case 369:
      if (hud) hud->ShowResultBanner(1);
      break;
    case 372:
      if (hud) hud->ShowResultBanner(2);
      break;
    case 1008:
      if (hud) hud->SetMiddleNotice(m_.GetDialog(1008));
      break;
    default: break;
  }
  FollowLocalPlayer(false);
}
