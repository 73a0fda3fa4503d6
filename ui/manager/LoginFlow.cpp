/*
 * Takes the client from one session to the next. Reload tears the old session down in steps:
 * session and analytics first, then game data, views, manager state and world objects.
 * OnSetMyCharacter starts AfterLogin, a coroutine that waits across frames for the character, the
 * game configuration and any open rename window before it closes the login window. In Reload a
 * service that is not registered just skips its step.
 */
#include "ui/manager/LoginFlow.h"

#include "data/ports/IDataHub.h"
#include "data/ports/IMmoApiManager.h"
#include "data/ports/INoticeManager.h"
#include "events/ports/ISession.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "ui/KDRCoroutines.h"
#include "ui/UIManager.h"
#include "ui/manager/ClickStrategies.h"
#include "ui/manager/FrameUpdate.h"
#include "ui/ports/IAssetManager.h"
#include "ui/ports/IAvatarVisualHost.h"
#include "ui/ports/IChangeNameWindow.h"
#include "ui/ports/ICharacterObjects.h"
#include "ui/ports/ILoginWindow.h"
#include "ui/ports/INavigationManager.h"
#include "ui/ports/IWorldPlacementController.h"
#include "ui/ports/IWorldView.h"

using platform::Ref;
using platform::Routine;

void LoginFlow::ClearTransientSessionState() {
  m_.SetBackView(nullptr);
  UIManager::OnFontSizeZero().Clear();
}

void LoginFlow::Reload() {
  // A call that arrives while a reload is running, for example from a view's OnManagerReload,
  // returns here instead of starting a second teardown inside the first.
  if (isReloading) return;
  isReloading = true;
  // However a step ends, a later reload must not be locked out.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{isReloading};

  ISession* session = platform::Service<ISession>::Get();
  if (auto* provider = platform::Service<IAvatarVisualHost>::Get()) provider->ReleaseAll();
  if (session) session->StopLoginInitRoutine();

  // Sent before session->OnReload(), because the report reads the user name, server and play time
  // of the session that is ending.
  if (session && session->myCharacter()) {
    if (IMmoApiManager* api = platform::Service<IMmoApiManager>::Get())
      api->SendAnalyticsEvent("StopPlay", session->userName() + "_" + session->originalServer(),
                              session->myCharacter()->playTime());
  }

  if (auto* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get()) {
    hub->ClearGameDataConfig();
    hub->SetCharacterLoaded(false);
  }
  if (session) session->OnReload();
  if (auto* provider = platform::Service<IWorldPlacementController>::Get()) provider->CleanupActivePlacement();

  // Iterates over a copy, since a view may close and change the manager's list while it handles
  // the reload. The Ref is checked for each view because an earlier one may have destroyed it.
  const std::vector<Ref<BaseView>> all = m_.Views();
  for (const auto& view : all)
    if (BaseView* v = view.get()) v->OnManagerReload();

  m_.ExitWatchMode();
  m_.ClearTrapRepairInteraction();
  m_.Clicks().Clear();
  ClearTransientSessionState();
  m_.EnableJoystick(true);
  m_.ClearPlayerLocalSetting();

  if (auto* provider = platform::Service<ICharacterObjects>::Get()) provider->DestroyAllCharacterObjects();

  m_.SetIconFocus(nullptr);
  m_.Frame().ResetRatePrompt();
  if (auto* provider = platform::Service<INavigationManager>::Get()) provider->Stop();
  if (auto* provider = platform::Service<IWorldView>::Get()) provider->ResetMap();
  if (auto* provider = platform::Service<IAssetManager>::Get()) provider->UnloadUnusedAssets();
}

void LoginFlow::CloseLoginWindowAndOverlay() {
  if (BaseView* login = m_.FindBaseViewWith<ILoginWindow>()) login->Close();
  m_.HideLoading();
}

void LoginFlow::OnSetMyCharacter() { m_.StartCoroutine(AfterLogin()); }

Routine LoginFlow::AfterLogin() {
  // The session and player are looked up anew after each wait. A pointer kept across a co_yield
  // could outlive its object.
  auto session = [] { return platform::Service<ISession>::Get(); };
  auto player = [session]() -> ILocalPlayer* { return session() ? session()->myCharacter() : nullptr; };

  if (session() && session()->IsBotSession()) {
    CloseLoginWindowAndOverlay();
    co_return;
  }
  while (!player() || player()->characterName().empty()) co_yield platform::WaitForSeconds{0.2f};
  const bool registration = session() && session()->IsRegistration();

  auto hub = [] { return platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get(); };
  while (!(hub() && hub()->HasGameDataConfig())) co_yield nullptr;

  if (registration) m_.OpenViewWith<IChangeNameWindow>("ForceChangeNameView");

  co_yield KDRCoroutines::WaitFor(0.2f);
  m_.LoadPlayerLocalSetting();
  co_yield KDRCoroutines::WaitFor(0.1f);

  // The character existed when the first loop ended, but it may have gone during the waits since
  // then.
  if (!player()) {
    if (INoticeManager* notices = platform::Service<INoticeManager>::Get())
      notices->Notify("Set Character error. Character data null", nullptr, nullptr);
    co_return;
  }

  // The window is searched for again each frame, so the wait ends both when it closes and when it
  // is destroyed.
  for (BaseView* rename = m_.FindBaseViewWith<IChangeNameWindow>(); rename && rename->IsOpen();
       rename = m_.FindBaseViewWith<IChangeNameWindow>())
    co_yield nullptr;

  // A non-null player implies a session, because player() returns null without one, so the token
  // call needs no check of its own.
  if (ILocalPlayer* p = player()) p->RequestBeginnerQuestData(session()->GetApiToken());
  CloseLoginWindowAndOverlay();
  if (ILocalPlayer* p = player(); p && p->HasBody()) p->RecomputeStats();
}
