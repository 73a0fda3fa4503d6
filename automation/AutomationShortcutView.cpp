/*
 * Switches between the auto icon and the gears by what the session says of auto-farm, where no
 * session counts as not running, and opens the automation window on a click.
 */
#include "automation/AutomationShortcutView.h"

#include <utility>

#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "ui/ports/IAutomationWindow.h"

void AutomationShortcutView::ShowIcons(bool gears) {
  if (iconAuto) iconAuto->SetActive(!gears);
  if (iconGears) iconGears->SetActive(gears);
}

void AutomationShortcutView::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  ShowIcons(false);
}

void AutomationShortcutView::RefreshIcons() {
  const ISession* session = platform::Service<ISession>::Get();
  ShowIcons(session && session->IsRunningAutoFarm());
}

void AutomationShortcutView::OnClickAutoButton() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  // The search goes by interface while OpenView is given a component, so a null from either step
  // ends in the warning.
  auto* window = ui ? dynamic_cast<platform::Component*>(ui->FindViewWith<IAutomationWindow>()) : nullptr;
  if (!window) {
    platform::Debug::LogWarning("[AutomationShortcutView] no automation window to open");
    return;
  }
  ui->OpenView(*window);
}
