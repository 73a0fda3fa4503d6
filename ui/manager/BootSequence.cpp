/*
 * Brings the UI up in a coroutine spread over frames: loading screen, wait for the core services,
 * start-up of the collected views, then the core views. Each view starts in a routine of its own,
 * and the shared counter viewInitCompleted tells Boot when all have ended. The step label names
 * the stage in progress, while EndStep logs how long each took. Stop takes back the login progress
 * listener that Boot adds.
 */
#include "ui/manager/BootSequence.h"

#include <chrono>

#include "core/ports/IDevice.h"
#include "core/ports/ISoundManager.h"
#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "events/ports/ISession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/manager/LoadingOverlay.h"
#include "ui/manager/ViewRegistry.h"
#include "ui/ports/IAutomationShortcutWindow.h"
#include "ui/ports/ICharacterCamera.h"
#include "ui/ports/ICharacterWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/ports/ILoginWindow.h"
#include "ui/ports/INavigationManager.h"
#include "ui/ports/IPackageSuggestWindow.h"
#include "ui/ports/ITooltipWindow.h"

using platform::Ref;
using platform::Routine;
namespace Numeric = KDR::Numeric;

namespace {
double SteadyMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

BootSequence::BootSequence(UIManager& m) : m_(m), clock_(&SteadyMs) {}

// An empty clock_ falls back to the steady clock, which does not jump when the system time is
// changed.
double BootSequence::Now() const { return clock_ ? clock_() : SteadyMs(); }

void BootSequence::Start() {
  initializedComplete = false;
  initializationStepLabel = "Awake";
  // Drawing the effects over the world is the renderer's business; the headless platform has none.
  platform::DontDestroyOnLoad(&m_.gameObject());
  m_.StartCoroutine(Boot());
}

void BootSequence::Stop() {
  if (progressSubscribed)
    if (ISession* session = platform::Service<ISession>::Get())
      session->RemoveLoginInitProgressListener(progressListener);
  // Cleared even when the session is gone, as there is then nothing left to remove the listener
  // from.
  progressSubscribed = false;
}

// One clock reading both ends this step and starts the next, so no time is lost between them. A
// null next keeps the current label, as after the last step.
void BootSequence::EndStep(const char* label, double& stepStart, const char* next) {
  const double now = Now();
  platform::Debug::Log(Numeric::FormatText("[UIManager] Init step '{0}' took {1:F1} ms", label, now - stepStart));
  stepStart = now;
  if (next) initializationStepLabel = next;
}

Routine BootSequence::Boot() {
  const double bootStart = Now();
  double stepStart = bootStart;
  ViewRegistry& registry = m_.Registry();

  initializationStepLabel = "FrameSync";
  co_yield platform::WaitForEndOfFrame{};
  EndStep("FrameSync", stepStart, "PrepareLoadingUI");

  m_.EnsureLoadingViewRef();
  if (ISession* session = platform::Service<ISession>::Get()) {
    // Booting again without a Stop would otherwise leave two listeners reporting the same
    // progress.
    if (progressSubscribed) session->RemoveLoginInitProgressListener(progressListener);
    // The session may outlive the manager, so the listener holds a reference it can test and does
    // not capture this.
    Ref<UIManager> self(&m_);
    progressListener = session->AddLoginInitProgressListener([self](const LoginInitProgressInfo* info) {
      if (UIManager* m = self.get()) m->OnLoginInitProgressChanged(info);
    });
    progressSubscribed = true;
  }
  m_.ShowBlockingLoading(LoadingState::Connecting, platform::Str("Preparing UI..."));
  if (!platform::Service<ICharacterCamera>::Get())
    platform::Debug::LogWarning("[UIManager] Camera.main is null - running in headless mode?");
  m_.SetIconFocus(nullptr);
  KDR::Scene::SceneUtils::SetActive(m_.logo18, false);
  m_.LoadDeviceLocalSetting();
  if (IDevice* device = platform::Service<IDevice>::Get()) device->SetNeverSleep();
  KDR::Scene::SceneUtils::SetActive(m_.tipsAndTrick, true);
  EndStep("PrepareLoadingUI", stepStart, "WaitCoreManagers");

  while (!platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get()) co_yield nullptr;
  // A batch client plays no sound: no sound manager will come.
  while (!platform::Service<ISoundManager>::Get() && !platform::Engine::Current().isBatchMode()) co_yield nullptr;
  EndStep("WaitCoreManagers", stepStart, "CollectViews");

  // Placed after the wait above, which guarantees that the data hub exists.
  m_.RefreshDataCaches();
  // Reset before any InitView can add to it.
  viewInitCompleted = 0;
  registry.Collect({m_.gateCanvas, m_.loginCanvas});
  EndStep("CollectViews", stepStart, "InitHudSystem");

  if (IHud* hud = m_.HUDSystem()) hud->Initialize();
  EndStep("InitHudSystem", stepStart, "InitializeViews");

  double frameStart = Now();
  // The list may not change while the views start; a copy keeps the walk safe.
  const std::vector<Ref<BaseView>> toStart = registry.Views();
  for (const Ref<BaseView>& view : toStart) {
    if (view) {
      view->gameObject().SetActive(true);
      // Not awaited: the views start up side by side, and the loop after this one waits for them
      // together.
      m_.StartCoroutine(InitView(view));
    } else {
      // It must still be counted, because the wait below compares against the whole registry and
      // would otherwise never end.
      ++viewInitCompleted;  // gone before it could start
    }
    // The budget is checked between views, so a single slow view can exceed it; the rest then wait
    // for the next frame.
    if (Now() - frameStart > kFrameBudgetMs) {
      frameStart = Now();
      co_yield nullptr;
    }
  }
  while (viewInitCompleted < static_cast<int>(registry.Views().size())) co_yield nullptr;
  registry.RebuildViewUpdateList();
  EndStep("InitializeViews", stepStart, "RegisterEvents");

  m_.Register();
  initializationStepLabel = "LoadBadWordFilter";
  if (IBadWordFilter* filter = m_.BadWordFilter()) filter->Load();
  EndStep("RegisterAndFilters", stepStart, "OpenCoreViews");

  m_.SetUpScreenOrientation();
  co_yield nullptr;
  BaseView* login = nullptr;
  BaseView* hudView = nullptr;
  // There is no yield from here to the end, so the raw view pointers are used in the same run that
  // obtained them.
  OpenCoreViews(login, hudView);
  if (INavigationManager* nav = platform::Service<INavigationManager>::Get()) nav->SetHudView(hudView);
  if (IHud* hud = m_.HUDSystem()) hud->NotifyInitialLayoutLoadComplete();
  EndStep("OpenCoreViews", stepStart, nullptr);

  initializedComplete = true;
  initializationStepLabel = "Completed";
  isSleep = false;
  m_.Loading().ExpectLoginViewReady(login != nullptr);
  // With no login view to wait for, the loading screen is taken down here.
  if (!login) m_.HideLoading();
  platform::Debug::Log(Numeric::FormatText("[UIManager] Initialize completed in {0:F1} ms (views: {1}/{2})",
                                           Now() - bootStart, viewInitCompleted,
                                           static_cast<int>(registry.Views().size())));
}

// The view is taken by value because the coroutine lives on after the call that starts it, and a
// reference could dangle.
Routine BootSequence::InitView(Ref<BaseView> view) {
  // The view's own routine, so that it stops if the view goes during its start-up.
  platform::RoutineHandle handle = view->StartCoroutine(view->InitializeInternal(&m_));
  // A view whose start-up finishes at once needs no wait.
  if (handle.IsRunning()) {
    // A named wait: the compiler mishandles a braced temporary with a lambda inside co_yield.
    platform::WaitUntil finished{[handle] { return !handle.IsRunning(); }};
    co_yield std::move(finished);
  }
  // Neither running nor done means the routine was cut short, for example because its view went
  // away.
  if (!handle.IsDone()) {
    platform::Debug::LogWarning("[UIManager] A view did not finish its initialisation");
  } else if (BaseView* v = view.get()) {
    // Views are activated for their start-up only; closing them here leaves OpenCoreViews to
    // choose which ones show.
    v->Close();
  }
  // Reached on success and failure alike, since one missing count would hold Boot in its wait for
  // good.
  ++viewInitCompleted;
}

// Either output is null when its view cannot be opened; Boot checks login for that before it
// decides about the loading screen.
void BootSequence::OpenCoreViews(BaseView*& login, BaseView*& hudView) {
  login = m_.OpenViewWith<ILoginWindow>();
  m_.OpenViewWith<ICharacterWindow>();
  m_.OpenViewWith<IInventoryWindow>();
  m_.OpenViewWith<ITooltipWindow>();
  m_.OpenViewWith<IPackageSuggestWindow>();
  m_.OpenViewWith<IAutomationShortcutWindow>();
  hudView = m_.OpenViewWith<IHudWindow>();
}
