/*
 * Drives the blocking overlay through its ILoadingView component, or by switching the authored
 * root when there is none. Showing, hiding and progress all go through SetGlobalLoadingActive or
 * RefreshLoadingUi, which look the view up first. The stored state follows the last blocking step
 * or login progress.
 */
#include "ui/manager/LoadingOverlay.h"

#include "platform/engine/GameObject.h"
#include "ui/ports/ILoadingView.h"

std::string LoadingOverlay::GetLoadingStateLabel(LoadingState state) {
  switch (state) {
    case LoadingState::Connecting: return "Connecting to server...";
    case LoadingState::Routing: return "Routing to server...";
    case LoadingState::Reconnecting: return "Reconnecting...";
    case LoadingState::LoginInitProgress: return "Initializing...";
    default: return "";
  }
}

// The first match is kept, so the search runs again only while no view is held. Inactive children
// are searched too, as the overlay may be hidden at that time.
void LoadingOverlay::EnsureLoadingViewRef() {
  if (loadingView) return;
  platform::GameObject* root = m_.loading.get();
  if (!root) return;
  for (platform::Component* c : root->GetComponentsInChildren<platform::Component>(true))
    if (dynamic_cast<ILoadingView*>(c)) {
      loadingView = c;
      return;
    }
}

void LoadingOverlay::SetGlobalLoadingActive(bool active) {
  EnsureLoadingViewRef();
  if (auto* view = dynamic_cast<ILoadingView*>(loadingView.get()))
    view->SetLoadingRootActive(active);
  else if (platform::GameObject* root = m_.loading.get())
    root->SetActive(active);
}

// The overlay is activated first, which also finds the view used below. A null label takes the
// state's standard text; an empty but non-null one is shown as it is.
void LoadingOverlay::ShowBlockingLoading(LoadingState state, const platform::Str& stateLabel) {
  loadingState = state;
  SetGlobalLoadingActive(true);
  if (auto* view = dynamic_cast<ILoadingView*>(loadingView.get()))
    view->ShowBlockingStep(stateLabel.IsNull() ? GetLoadingStateLabel(state) : std::string(stateLabel));
}

void LoadingOverlay::HideLoading() {
  loadingState = LoadingState::None;
  SetGlobalLoadingActive(false);
}

void LoadingOverlay::RefreshLoadingUi(const std::string& step, const std::string& summary, float progress01) {
  EnsureLoadingViewRef();
  if (auto* view = dynamic_cast<ILoadingView*>(loadingView.get())) view->ShowProgress(step, summary, progress01);
}

void LoadingOverlay::ResetLoadingProgressUi() { RefreshLoadingUi("Idle", "", 0); }

// Null info leaves the overlay as it is, and a completed one hides it without showing a last step.
void LoadingOverlay::OnLoginInitProgressChanged(const LoginInitProgressInfo* info) {
  if (!info) return;
  if (info->IsCompleted) {
    HideLoading();
    return;
  }
  loadingState = LoadingState::LoginInitProgress;
  SetGlobalLoadingActive(true);
  RefreshLoadingUi(info->CurrentStep, info->Summary, info->Progress01);
}

// Works once for each ExpectLoginViewReady(true): the flag is cleared at once, so a repeated call
// cannot hide or reopen the overlay. Keeping it with state None leaves the current state and text
// alone.
void LoadingOverlay::NotifyLoginViewReady(bool keepLoading, LoadingState keepState, const platform::Str& keepLabel) {
  if (!waitingLoginViewReady) return;
  waitingLoginViewReady = false;
  if (keepLoading && keepState != LoadingState::None)
    ShowBlockingLoading(keepState, keepLabel);
  else if (keepLoading)
    SetGlobalLoadingActive(true);
  else
    HideLoading();
}
