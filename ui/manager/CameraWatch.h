/*
 * Holds the camera state that outlives a single call: the chosen arena, the watch, zoom and
 * minimise flags, and the handle of the watch routine. The arena id has to be set before the arena
 * methods are used, since they look the arena up by it.
 */
#pragma once
// The UI manager's camera modes: watching an arena from outside, placing a clan building and
// playing inside a match, with the HUD layout and the joystick switched to match.
#include <cstdint>

#include "core/utils/Signal.h"
#include "platform/routines/Routine.h"
#include "ui/ports/UIForward.h"

class IArenaLocal;
class IHudArenaControls;

class CameraWatch {
 public:
  explicit CameraWatch(UIManager& m) : m_(m) {}

  bool IsWatchMode() const { return isWatchMode; }
  void SetIsWatchMode(bool value);
  bool IsCameraZoomIn() const { return isCameraZoomIn; }
  void SetIsCameraZoomIn(bool value);
  bool IsMinimizeMode() const { return isMinimizeMode; }
  KDR::Signal<bool>& OnMinimizeModeChange() { return onMinimizeModeChange; }
  void SetWatchMode();
  void EnterWatchMode();
  void ExitWatchMode();
  void ExitPlacementWatchMode();
  void EnterPlacementWatchMode(float x, float y, float cameraSize);
  void EnterInMatchMode();
  void SetUpCameraInfo();
  void SetUpCameraInMatch();
  void SetCameraInMatchMode(IArenaLocal* arenaBehaviorLocal);
  void OnClickCameraZoom();
  // Takes over a stored value without saving it back, which SetIsCameraZoomIn would do on a
  // change.
  void LoadSettingCameraZoom(bool value) { isCameraZoomIn = value; }
  void SetMinimizeMode(bool minimizeMode);
  int32_t GetArenaId() const { return arenaId; }
  void SetArenaId(int32_t value) { arenaId = value; }
  void OnArenaToastView(int dialogId);
  bool WatchRoutineRunning() const { return watchRoutine.IsRunning(); }

 private:
  // Takes the id by value, so a later SetArenaId does not redirect a routine that is already
  // waiting.
  platform::Routine WatchCO(int32_t watchedArenaId);
  void FollowLocalPlayer(bool smooth) const;
  void LeaveWatchMode(bool smooth);
  void LockOnArena(IArenaLocal& arena) const;
  IHudArenaControls* HudArena() const;

  UIManager& m_;
  int32_t arenaId = 0;
  bool isWatchMode = false;
  bool isCameraZoomIn = false;
  bool isMinimizeMode = false;
  KDR::Signal<bool> onMinimizeModeChange;
  // Kept so that leaving can stop the routine during its wait.
  platform::RoutineHandle watchRoutine;
};
