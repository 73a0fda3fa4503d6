#pragma once
// The shortcut that opens the automation window; it shows the gears while auto-farm runs and the
// auto icon otherwise, never both. It may be loaded before the local player exists.
#include "platform/engine/GameObject.h"
#include "ui/BaseView.h"
#include "ui/ports/IAutomationShortcutWindow.h"

class AutomationShortcutView : public BaseView, public IAutomationShortcutWindow {
 public:
  platform::Ref<platform::GameObject> iconAuto;
  platform::Ref<platform::GameObject> iconGears;

  AutomationShortcutView() { updatePerSecond = 0; }
  bool RequiresPlayerForInput() const override { return false; }
  void OnClickAutoButton();
  // Shows the icon of what runs now.
  void RefreshIcons();

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override { RefreshIcons(); }

 private:
  void ShowIcons(bool gears);
};
