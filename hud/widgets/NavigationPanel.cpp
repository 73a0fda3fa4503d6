/*
 * Shows and hides the auto-walk banner and raises onClickStop when it is tapped; the listeners of
 * that signal have to end the walk, since the panel only closes itself.
 */
#include "hud/widgets/NavigationPanel.h"

#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"

void NavigationPanel::Open(int32_t autoType) {
  const int32_t dialog = autoType == AutoFarmKind   ? AutoFarmTitleDialog
                         : autoType == AutoMoveKind ? AutoMoveTitleDialog
                                                    : -1;
  if (dialog >= 0 && title)
    if (IUIManager* ui = platform::Service<IUIManager>::Get()) title->SetText(ui->GetDialog(dialog));
  if (parent) parent->SetActive(true);
}

void NavigationPanel::OnUpdate(int32_t distanceValue) {
  if (!distanceDisplay) return;
  std::string text = std::to_string(distanceValue);
  text += " m";
  distanceDisplay->SetText(text);
}

void NavigationPanel::Close() {
  if (parent) parent->SetActive(false);
  // Blanked so that the next Open does not show the previous walk's distance until OnUpdate runs.
  if (distanceDisplay) distanceDisplay->SetText("");
}

void NavigationPanel::OnClick() {
  const ISession* session = platform::Service<ISession>::Get();
  // Without a session, listeners receive an empty token.
  onClickStop.Raise(session ? session->GetClientToken() : std::string());
  Close();
}
