#pragma once
// The UI manager's blocking loading overlay: its state label, the login initialisation's progress,
// and the hand-over to the login window once that window is ready.
#include <string>

#include "events/ports/ISession.h"
#include "platform/engine/Component.h"
#include "platform/records/Nullable.h"
#include "ui/UIManager.h"

class LoadingOverlay {
 public:
  explicit LoadingOverlay(UIManager& m) : m_(m) {}

  static std::string GetLoadingStateLabel(LoadingState state);
  void ShowBlockingLoading(LoadingState state, const platform::Str& stateLabel);
  void HideLoading();
  void SetGlobalLoadingActive(bool active);
  void RefreshLoadingUi(const std::string& step, const std::string& summary, float progress01);
  // The overlay's ILoadingView component, found once under the authored root.
  void EnsureLoadingViewRef();
  platform::Component* LoadingView() const { return loadingView.get(); }
  // At the end of the boot: whether the login window will tell when it is ready.
  void ExpectLoginViewReady(bool waiting) { waitingLoginViewReady = waiting; }
  void NotifyLoginViewReady(bool keepLoading, LoadingState keepState, const platform::Str& keepLabel);
  void ResetLoadingProgressUi();
  void OnLoginInitProgressChanged(const LoginInitProgressInfo* info);
  LoadingState currentLoadingState() const { return loadingState; }
  bool waitingForLoginViewReady() const { return waitingLoginViewReady; }

 private:
  UIManager& m_;
  platform::Ref<platform::Component> loadingView;  // an ILoadingView component
  LoadingState loadingState = LoadingState::None;
  bool waitingLoginViewReady = false;
};
