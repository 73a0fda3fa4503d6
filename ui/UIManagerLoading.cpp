// The UI manager's loading overlay, the return to the login window and the after-login routine.
#include "core/ports/IDevice.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IMmoApiManager.h"
#include "data/ports/INoticeManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "ui/KDRCoroutines.h"
#include "ui/UIManager.h"
#include "ui/ports/IAssetManager.h"
#include "ui/ports/IAvatarVisualHost.h"
#include "ui/ports/IChangeNameWindow.h"
#include "ui/ports/ICharacterObjects.h"
#include "ui/ports/ILoadingView.h"
#include "ui/ports/ILoginWindow.h"
#include "ui/ports/INavigationManager.h"
#include "ui/ports/IWorldPlacementController.h"
#include "ui/ports/IWorldView.h"

using platform::Ref;
using platform::Routine;

// States without a text, LoadingState::None among them, give an empty string rather than an error.
std::string UIManager::GetLoadingStateLabel(LoadingState state) {
  switch (state) {
    case LoadingState::Connecting: return "Connecting to server...";
    case LoadingState::Routing: return "Routing to server...";
    case LoadingState::Reconnecting: return "Reconnecting...";
    case LoadingState::LoginInitProgress: return "Initializing...";
    default: return "";
  }
}

// Finds the view under the loading root once and keeps it. Every user of loadingView calls this
// first, directly or through SetGlobalLoadingActive, and must still allow for an empty result when
// there is no root or no matching component.
void UIManager::EnsureLoadingViewRef() {
  if (loadingView) return;
  platform::GameObject* root = loading.get();
  if (!root) return;
  for (platform::Component* c : root->GetComponentsInChildren<platform::Component>(true))
    if (dynamic_cast<ILoadingView*>(c)) {
      loadingView = c;
      return;
    }
}

// Prefers the view's own switch and toggles the root object only when no view was found, so the
// overlay can still be shown or hidden without one.
void UIManager::SetGlobalLoadingActive(bool active) {
  EnsureLoadingViewRef();
  if (auto* view = dynamic_cast<ILoadingView*>(loadingView.get()))
    view->SetLoadingRootActive(active);
  else if (platform::GameObject* root = loading.get())
    root->SetActive(active);
}

void UIManager::ShowBlockingLoading(LoadingState state, const platform::Str& stateLabel) {
  loadingState = state;
  SetGlobalLoadingActive(true);
  // A null label and an empty one differ: null selects the default text for the state, while an
  // empty label is shown as given. Reconnecting with a null label shows "Reconnecting...".
  if (auto* view = dynamic_cast<ILoadingView*>(loadingView.get()))
    view->ShowBlockingStep(stateLabel.IsNull() ? GetLoadingStateLabel(state) : std::string(stateLabel));
}

void UIManager::HideLoading() {
  loadingState = LoadingState::None;
  SetGlobalLoadingActive(false);
}

void UIManager::RefreshLoadingUi(const std::string& step, const std::string& summary, float progress01) {
  EnsureLoadingViewRef();
  if (auto* view = dynamic_cast<ILoadingView*>(loadingView.get())) view->ShowProgress(step, summary, progress01);
}

void UIManager::ResetLoadingProgressUi() { RefreshLoadingUi("Idle", "", 0); }

// Progress reports drive the overlay: each unfinished one shows it again and updates the step,
// summary and bar, and the completed one hides it. A null report changes nothing.
void UIManager::OnLoginInitProgressChanged(const LoginInitProgressInfo* info) {
  if (!info) return;
  if (info->IsCompleted) {
    HideLoading();
    return;
  }
  loadingState = LoadingState::LoginInitProgress;
  SetGlobalLoadingActive(true);
  RefreshLoadingUi(info->CurrentStep, info->Summary, info->Progress01);
}

// Works once per wait: the flag is cleared at once, so a repeated call cannot hide or change an
// overlay that something else has shown since.
void UIManager::NotifyLoginViewReady(bool keepLoading, LoadingState keepState, const platform::Str& keepLabel) {
  if (!waitingLoginViewReady) return;
  waitingLoginViewReady = false;
  // With keepLoading and a real state, the overlay is shown again with that state's label. With
  // keepLoading and None, it stays up and loadingState is left untouched. Without keepLoading it
  // is hidden.
  if (keepLoading && keepState != LoadingState::None)
    ShowBlockingLoading(keepState, keepLabel);
  else if (keepLoading)
    SetGlobalLoadingActive(true);
  else
    HideLoading();
}

// The signal is shared state, not a member of one window, so this drops all its subscribers;
// whoever wants name-hiding changes after a reload has to subscribe again.
void UIManager::ClearTransientSessionState() {
  backView = nullptr;
  OnFontSizeZero().Clear();
}

void UIManager::Reload() {
  // A step below that leads back into Reload, such as a view's OnManagerReload, returns here
  // instead of starting a nested teardown.
  if (isReloading) return;
  isReloading = true;
  // However a step ends, a later reload must not be locked out.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{isReloading};

  ISession* session = platform::Service<ISession>::Get();
  if (auto* provider = platform::Service<IAvatarVisualHost>::Get()) provider->ReleaseAll();
  // The login routine is stopped before the data it works with is cleared.
  if (session) session->StopLoginInitRoutine();

  // The event needs the current character and account, so it is sent before session->OnReload and
  // the destruction of character objects. User "anna" on server "s1" is reported as "anna_s1".
  if (session && session->myCharacter()) {
    if (IMmoApiManager* api = platform::Service<IMmoApiManager>::Get())
      api->SendAnalyticsEvent("StopPlay", session->userName() + "_" + session->originalServer(),
                              session->myCharacter()->playTime());
  }

  if (auto* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get()) {
    // AfterLogin waits on this hub's configuration, so clearing it makes the next login wait for a
    // new one instead of going on with the old.
    hub->ClearGameDataConfig();
    hub->SetCharacterLoaded(false);
  }
  if (session) session->OnReload();
  if (auto* provider = platform::Service<IWorldPlacementController>::Get()) provider->CleanupActivePlacement();

  // Iterates over a copy, because a view may add or remove entries in views while it handles the
  // reload. The references are resolved one at a time, so a view destroyed by an earlier one is
  // skipped.
  const std::vector<Ref<BaseView>> all = views;
  for (const auto& view : all)
    if (BaseView* v = view.get()) v->OnManagerReload();

  ExitWatchMode();
  ClearTrapRepairInteraction();
  clickStrategies.Clear();
  ClearTransientSessionState();
  EnableJoystick(true);
  ClearPlayerLocalSetting();

  if (auto* provider = platform::Service<ICharacterObjects>::Get()) provider->DestroyAllCharacterObjects();

  SetIconFocus(nullptr);
  rateUsTime = 0;
  if (auto* provider = platform::Service<INavigationManager>::Get()) provider->Stop();
  if (auto* provider = platform::Service<IWorldView>::Get()) provider->ResetMap();
  // Comes last, once views, characters and the map have let go of what they used; earlier, those
  // assets would still count as in use.
  if (auto* provider = platform::Service<IAssetManager>::Get()) provider->UnloadUnusedAssets();
}

void UIManager::CloseLoginWindowAndOverlay() {
  if (BaseView* login = FindBaseViewWith<ILoginWindow>()) login->Close();
  HideLoading();
}

void UIManager::OnSetMyCharacter() { StartCoroutine(AfterLogin()); }

// Runs as a coroutine in fixed stages: wait for a named character, wait for the game
// configuration, load the account's options, wait for a forced rename to end, then ask for quest
// data and lift the overlay.
Routine UIManager::AfterLogin() {
  // Session and player are looked up afresh at each use. The routine is suspended many times, and
  // a pointer kept across a wait could outlive its object.
  auto session = [] { return platform::Service<ISession>::Get(); };
  auto player = [session]() -> ILocalPlayer* { return session() ? session()->myCharacter() : nullptr; };

  // Bot sessions skip the waits, the local options and the quest request; only the login window
  // and overlay are closed.
  if (session() && session()->IsBotSession()) {
    CloseLoginWindowAndOverlay();
    co_return;
  }
  while (!player() || player()->characterName().empty()) co_yield platform::WaitForSeconds{0.2f};
  // Read once the character is there and kept in a local, so the decision below does not depend on
  // what the session says after the configuration wait.
  const bool registration = session() && session()->IsRegistration();

  auto hub = [] { return platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get(); };
  while (!(hub() && hub()->HasGameDataConfig())) co_yield nullptr;

  if (registration) OpenViewWith<IChangeNameWindow>("ForceChangeNameView");

  co_yield KDRCoroutines::WaitFor(0.2f);
  LoadPlayerLocalSetting();
  co_yield KDRCoroutines::WaitFor(0.1f);

  // The character can disappear during the waits above, for example through a reload, so it is
  // checked again before the remaining steps.
  if (!player()) {
    if (INoticeManager* notices = platform::Service<INoticeManager>::Get())
      notices->Notify("Set Character error. Character data null", nullptr, nullptr);
    co_return;
  }

  // The window is looked up again on each pass, so the loop ends both when it is closed and when
  // it is gone. If no rename window is open, it is passed without waiting.
  for (BaseView* rename = FindBaseViewWith<IChangeNameWindow>(); rename && rename->IsOpen();
       rename = FindBaseViewWith<IChangeNameWindow>())
    co_yield nullptr;

  // The session needs no check of its own here: player() returns non-null only when there is a
  // session.
  if (ILocalPlayer* p = player()) p->RequestBeginnerQuestData(session()->GetApiToken());
  CloseLoginWindowAndOverlay();
  if (ILocalPlayer* p = player(); p && p->HasBody()) p->RecomputeStats();
}
