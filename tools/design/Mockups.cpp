/*
 * Opens the season event window from a mock screen, doing nothing when the manager or window is
 * absent.
 */
#include "tools/design/Mockups.h"

#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "ui/ports/ISeasonEventWindow.h"

void EventViewMockup::OpenView() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!ui) return;
  if (ISeasonEventWindow* view = ui->FindViewWith<ISeasonEventWindow>()) view->Open();
}
