// The UI manager's camera modes: watching an arena from outside, placing a clan building and
// playing inside a match, with the HUD layout and the joystick switched to match.
#include "data/records/ArenaReplies.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ports/ICharacterCamera.h"

using namespace KDR::DataModels::BaseModels;

namespace {
constexpr int32_t kArenaTypeClanWar = 3;
}

// The lookup runs again on each call and gives null while no window implements the interface, so
// callers test the result.
IHudArenaControls* UIManager::HudArena() const { return FindViewWith<IHudArenaControls>(); }

void UIManager::SetIsWatchMode(bool value) {
  isWatchMode = value;
  if (IHudArenaControls* hud = HudArena()) hud->OnWatchModeChange(value);
}

// Returns before the save when the value is unchanged, so the session stores the setting only on a
// real switch. The camera is not moved here; OnClickCameraZoom does that as its next step.
void UIManager::SetIsCameraZoomIn(bool value) {
  if (value == isCameraZoomIn) return;
  isCameraZoomIn = value;
  if (ISession* account = platform::Service<ISession>::Get()) account->SaveSettingCameraZoom(value);
}

void UIManager::FollowLocalPlayer(bool smooth) const {
  if (ICharacterCamera* camera = platform::Service<ICharacterCamera>::Get())
    camera->FollowLocalPlayer(smooth, orthographicSizeDefault());
}

// The arena supplies position and size, and its type only picks the mode: type 3 gives
// LockArenaClanWar, any other type LockArenaPVP.
void UIManager::LockOnArena(IArenaLocal& arena) const {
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

// A toggle: the flag is flipped first and the rest acts on the new value. Turning it off stops a
// WatchCO still in its wait, which would otherwise lock the camera on the arena after it had gone
// back to the player.
void UIManager::SetWatchMode() {
  SetIsWatchMode(!isWatchMode);
  if (!isWatchMode) {
    StopCoroutine(watchRoutine);
    FollowLocalPlayer(false);
    if (IHudArenaControls* hud = HudArena()) hud->DisableArenaUI();
    LoadDefaultView();
    EnableJoystick(true);
    return;
  }
  watchRoutine = StartCoroutine(WatchCO(arenaId));
}

platform::Routine UIManager::WatchCO(int32_t watchedArenaId) {
  // SetWatchMode has already raised the flag, so it is lowered until the arena is known to exist.
  // With no arena the routine ends here, the default view and the joystick untouched.
  SetIsWatchMode(false);
  if (!LocalArena(watchedArenaId)) co_return;
  EnableJoystick(false);
  SetIsWatchMode(true);
  CloseDefaultView();
  co_yield platform::WaitForSeconds{0.2f};
  // The arena may have gone during the wait.
  IArenaLocal* arena = LocalArena(watchedArenaId);
  if (!arena) co_return;
  LockOnArena(*arena);
  // A reply built locally from the arena's present state. It takes the same path as a server
  // reply, so the arena window learns the state without waiting for the next change.
  ArenaResponse state;
  state.ArenaID = watchedArenaId;
  state.ResponseType = ArenaResponseType::ChangeState;
  state.ArenaState = static_cast<ArenaState>(arena->ClientGetState());
  state.IntParam = 0;
  state.ErrorCode = ErrorCode::Success;
  HandleArenaResponse(state);
}

void UIManager::EnterWatchMode() {
  if (isWatchMode) return;
  SetLastTimeClick();
  SetWatchMode();
}

// Does not test the flag, so calling it while nobody is watching still resets the camera, HUD and
// joystick. The routine is stopped first so that it cannot resume and undo the steps below.
void UIManager::LeaveWatchMode(bool smooth) {
  StopCoroutine(watchRoutine);
  SetIsWatchMode(false);
  if (LocalPlayer()) FollowLocalPlayer(smooth);
  if (IHudArenaControls* hud = HudArena()) hud->DisableArenaUI();
  LoadDefaultView();
  EnableJoystick(true);
}

void UIManager::ExitWatchMode() { LeaveWatchMode(false); }
void UIManager::ExitPlacementWatchMode() { LeaveWatchMode(true); }

void UIManager::EnterPlacementWatchMode(float x, float y, float cameraSize) {
  if (isWatchMode) return;
  SetLastTimeClick();
  EnableJoystick(false);
  SetIsWatchMode(true);
  CloseDefaultView();
  if (ICharacterCamera* camera = platform::Service<ICharacterCamera>::Get())
    camera->SetMode(FlowMode::LockPlacementVillage, platform::Vector2{x, y}, cameraSize);
}

// Takes the steps of LeaveWatchMode except DisableArenaUI, so the arena HUD is left as it is for
// the match.
void UIManager::EnterInMatchMode() {
  StopCoroutine(watchRoutine);
  SetIsWatchMode(false);
  // Without a local character there is no one to follow; the camera stays where it is.
  if (LocalPlayer()) FollowLocalPlayer(false);
  LoadDefaultView();
  EnableJoystick(true);
}

void UIManager::SetUpCameraInfo() {
  IArenaLocal* arena = LocalArena(arenaId);
  if (!arena) return;
  if (IHudArenaControls* hud = HudArena()) hud->SetIsInMatch(true);
  LockOnArena(*arena);
}

void UIManager::SetUpCameraInMatch() {
  if (IArenaLocal* arena = LocalArena(arenaId)) SetCameraInMatchMode(arena);
}

// Zoomed in, the camera follows the player and the arena is not needed. Zoomed out it locks on the
// arena, and a null arena leaves the camera where it was.
void UIManager::SetCameraInMatchMode(IArenaLocal* arenaBehaviorLocal) {
  if (IHudArenaControls* hud = HudArena()) hud->SetIsInMatch(true);
  if (isCameraZoomIn)
    FollowLocalPlayer(false);
  else if (arenaBehaviorLocal)
    LockOnArena(*arenaBehaviorLocal);
}

void UIManager::OnClickCameraZoom() {
  IArenaLocal* arena = LocalArena(arenaId);
  if (!arena) return;
  // The flag must flip before the next call, which reads it to choose between player and arena.
  SetIsCameraZoomIn(!isCameraZoomIn);
  SetCameraInMatchMode(arena);
}

void UIManager::SetMinimizeMode(bool minimizeMode) {
  // Stored before the event is raised, so a listener that reads the field sees the new value.
  isMinimizeMode = minimizeMode;
  onMinimizeModeChange.Raise(minimizeMode);
}

void UIManager::OnArenaToastView(int dialogId) {
  IHudArenaControls* hud = HudArena();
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
      if (hud) hud->SetMiddleNotice(GetDialog(1008));
      break;
    default: break;
  }
  // Reached for every dialog id, also those without a banner or notice, so any arena toast returns
  // the camera to the player.
  FollowLocalPlayer(false);
}
