#pragma once
// The UI manager's repair button for the player's own traps: the traps in reach, the one the button
// acts on (refreshed every TrapRepairChooser::kRefreshInterval), the pending request and its reply.
#include "platform/engine/Component.h"
#include "ui/manager/TrapRepairChooser.h"
#include "ui/ports/UIForward.h"

class TrapRepairButton {
 public:
  explicit TrapRepairButton(UIManager& m) : m_(m) {}

  // An ITrap component.
  void OnEnterTrap(platform::Component* trap);
  void OnExitTrap(platform::Component* trap);
  void UpdateTrapRepairButton();
  void OnRepairTrap();
  void OnRepairTrapResult(TrapRepairResult result);
  void ClearTrapRepairInteraction();
  const TrapRepairChooser& Chooser() const { return trapRepair; }

 private:
  UIManager& m_;
  TrapRepairChooser trapRepair;
};
