#pragma once
// The UI manager's session ends and starts: the reload back to the login window whatever ended the
// session, and the routine after login that waits for the character and the game configuration,
// asks a new player for a name, loads the account's options and closes the login window.
#include "platform/routines/Routine.h"
#include "ui/ports/UIForward.h"

class LoginFlow {
 public:
  explicit LoginFlow(UIManager& m) : m_(m) {}

  void Reload();
  bool IsReloading() const { return isReloading; }
  void ClearTransientSessionState();
  void OnSetMyCharacter();

 private:
  platform::Routine AfterLogin();
  void CloseLoginWindowAndOverlay();

  UIManager& m_;
  bool isReloading = false;
};
