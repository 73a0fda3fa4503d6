// The UI manager's loading overlay, the return to the login window and the after-login routine.
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "ui/KDRCoroutines.h"
#include "ui/UIManager.h"

using platform::Ref;
using platform::Routine;

std::string UIManager::GetLoadingStateLabel(LoadingState state) {
  switch (state) {
    case LoadingState::Connecting: return "Connecting to server...";
    case LoadingState::Routing: return "Routing to server...";
    case LoadingState::Reconnecting: return "Reconnecting...";
    case LoadingState::LoginInitProgress: return "Initializing...";
    default: return "";
  }
}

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

void UIManager::NotifyLoginViewReady(bool keepLoading, LoadingState keepState, const platform::Str& keepLabel) {
  if (!waitingLoginViewReady) return;
  waitingLoginViewReady = false;
  if (keepLoading && keepState != LoadingState::None)
    ShowBlockingLoading(keepState, keepLabel);
  else if (keepLoading)
    SetGlobalLoadingActive(true);
  else
    HideLoading();
}

void UIManager::ClearTransientSessionState() {
  backView = nullptr;
  OnFontSizeZero().Clear();
}

void UIManager::Reload() {
  if (isReloading) return;
  isReloading = true;
  // However a step ends, a later reload must not be locked out.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{isReloading};

  UIServices& services = UIServices::Current();
  IClientManager* session = services.clientManager;
  if (services.avatars) services.avatars->ReleaseAll();
  if (session) session->StopLoginInitRoutine();

  if (session && session->myCharacter()) {
    if (services.gameApi)
      services.gameApi->SendAnalyticsEvent("StopPlay", session->userName() + "_" + session->originalServer(),
                                           session->myCharacter()->playTime());
  }

  if (services.battleManager) {
    services.battleManager->ClearGameDataConfig();
    services.battleManager->SetCharacterLoaded(false);
  }
  if (session) session->OnReload();
  if (services.placement) services.placement->CleanupActivePlacement();

  const std::vector<Ref<BaseView>> all = views;
  for (const auto& view : all)
    if (BaseView* v = view.get()) v->OnManagerReload();

  ExitWatchMode();
  ClearTrapRepairInteraction();
  clickStrategies.Clear();
  ClearTransientSessionState();
  EnableJoystick(true);
  ClearPlayerLocalSetting();

  if (services.characters) services.characters->DestroyAllCharacterObjects();

  SetIconFocus(nullptr);
  rateUsTime = 0;
  if (services.navigation) services.navigation->Stop();
  if (services.map) services.map->ResetMap();
  if (services.assets) services.assets->UnloadUnusedAssets();
}

void UIManager::CloseLoginWindowAndOverlay() {
  if (BaseView* login = FindViewByTypeName("LoginView")) login->Close();
  HideLoading();
}

void UIManager::OnSetMyCharacter() { StartCoroutine(AfterLogin()); }

Routine UIManager::AfterLogin() {
  auto session = [] { return UIServices::Current().clientManager; };
  auto player = [session]() -> IPlayerBehavior* { return session() ? session()->myCharacter() : nullptr; };

  if (session() && session()->IsBotSession()) {
    CloseLoginWindowAndOverlay();
    co_return;
  }
  while (!player() || player()->characterName().empty()) co_yield platform::WaitForSeconds{0.2f};
  const bool registration = session() && session()->IsRegistration();

  while (!(UIServices::Current().battleManager && UIServices::Current().battleManager->HasGameDataConfig()))
    co_yield nullptr;

  if (registration) OpenViewByTypeName("ChangeNameView", "ForceChangeNameView");

  co_yield KDRCoroutines::WaitFor(0.2f);
  LoadPlayerLocalSetting();
  co_yield KDRCoroutines::WaitFor(0.1f);

  if (!player()) {
    if (INoticeManager* notices = UIServices::Current().notices)
      notices->Notify("Set Character error. Character data null", nullptr, nullptr);
    co_return;
  }

  for (BaseView* rename = FindViewByTypeName("ChangeNameView"); rename && rename->IsOpen();
       rename = FindViewByTypeName("ChangeNameView"))
    co_yield nullptr;

  if (IPlayerBehavior* p = player()) p->RequestBeginnerQuestData(session()->GetApiToken());
  CloseLoginWindowAndOverlay();
  if (IPlayerBehavior* p = player(); p && p->HasBody()) p->RecomputeStats();
}
