#pragma once
// The automation shortcut (`AutomationShortcutView`). The UI manager finds and opens it by this interface.
class IAutomationShortcutWindow {
 public:
  virtual ~IAutomationShortcutWindow() = default;
};
