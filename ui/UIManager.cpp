// The UI manager's start-up, view registry and frame update.
#include "ui/UIManager.h"

#include <chrono>

#include "core/ports/ISoundManager.h"
#include "core/scene/SceneUtilsWidgets.h"
#include "core/storage/LocalPrefKeys.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "events/EventDispatcher.h"
#include "events/IShopPanel.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "ui/IHelpPopup.h"
#include "ui/KDRCoroutines.h"
#include "ui/ports/IAutomationShortcutWindow.h"
#include "ui/ports/ICharacterCamera.h"
#include "ui/ports/ICharacterObjects.h"
#include "ui/ports/ICharacterWindow.h"
#include "ui/ports/IIngredientWindow.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/ports/ILoginWindow.h"
#include "ui/ports/INavigationManager.h"
#include "ui/ports/IPackageSuggestWindow.h"
#include "ui/ports/IRateUsWindow.h"
#include "ui/ports/ITooltipWindow.h"
#include "ui/ports/IWorldView.h"

using platform::Ref;
using platform::Routine;
namespace Numeric = KDR::Numeric;

namespace {

// State kept per context rather than per process. The size of 11 is the portrait value and holds
// until SetUpScreenOrientation has run.
struct ManagerSlot {
  Ref<UIManager> instance;
  float orthographicSizeDefault = 11;
};

// The static object is only the key; Get answers the current context's own slot, so managers in
// different contexts do not see each other.
ManagerSlot& Slot() {
  static const platform::ContextLocal<ManagerSlot> slot;
  return slot.Get();
}

// A steady clock, so that a change of the system time cannot distort the step timings or the frame
// budget in Boot.
double SteadyMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The events layer's view of this UI manager: windows by interface and object name, the shop panels
// and the dialog texts. Bound while this is the context's UI manager.
class UIManager::LowerLayers : public IUIManager {
 public:
  explicit LowerLayers(UIManager& m) : m_(m) {}
  IShopPanel* GetShopUI(ShopId shopId) override {
    return dynamic_cast<IShopPanel*>(m_.GetShopUI(static_cast<int>(shopId)));
  }
  std::string GetDialog(int32_t dialogId) override { return UIManager::GetDialog(dialogId); }

 protected:
  // The type index is not used: the cast function decides whether a view fits, and its result is
  // returned as it is, already adjusted to the requested interface. An empty name accepts any
  // object name, and the first match in list order wins.
  void* FindViewAs(std::type_index, Cast as, std::string_view name) override {
    for (const Ref<BaseView>& ref : m_.Views()) {
      BaseView* view = ref.get();
      if (!view || (!name.empty() && view->gameObject().name() != name)) continue;
      if (void* found = as(*view)) return found;
    }
    return nullptr;
  }

 private:
  UIManager& m_;
  // Declared after m_, so the manager reference is set before the service can be found, and the
  // binding is released first on destruction.
  platform::ServiceBinding<IUIManager> binding_{this};
};

UIManager::UIManager() : clock_(&SteadyMs) { stringBuilder.reserve(20); }
// Defaulted here rather than in the header because LowerLayers is a complete type only in this
// file.
UIManager::~UIManager() = default;

// Null until a manager has awoken in this context, and again after it is destroyed.
UIManager* UIManager::instance() { return Slot().instance.get(); }
float UIManager::orthographicSizeDefault() { return Slot().orthographicSizeDefault; }

double UIManager::Now() const { return clock_ ? clock_() : SteadyMs(); }

IHud* UIManager::HUDSystem() const { return dynamic_cast<IHud*>(hudSystem.get()); }

IBadWordFilter* UIManager::BadWordFilter() const { return platform::Service<IBadWordFilter>::Get(); }

ILocalPlayer* UIManager::LocalPlayer() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->myCharacter() : nullptr;
}

// ---- start-up

void UIManager::Awake() {
  // A second manager in the same context destroys its object and leaves before it binds the
  // service or starts Boot, so the first one stays in charge.
  if (instance() && instance() != this) {
    platform::Destroy(&gameObject());
    return;
  }
  Slot().instance = this;
  lowerLayers_ = std::make_unique<LowerLayers>(*this);
  // The helper gets a Ref instead of a bare pointer, so a call after the manager has gone answers
  // null.
  animationHelper = std::make_unique<AnimationHelper>([self = Ref<UIManager>(this)](int32_t itemId) {
    UIManager* m = self.get();
    return m ? m->GetCard(itemId) : nullptr;
  });
  initializedComplete = false;
  initializationStepLabel = "Awake";
  // Drawing the effects over the world is the renderer's business; the headless platform has none.
  platform::DontDestroyOnLoad(&gameObject());
  StartCoroutine(Boot());
}

// Also has to suit a duplicate that Awake turned away: it never subscribed, and the check on the
// slot keeps it from clearing the surviving manager. The listener is removed only if it was added,
// and lowerLayers_ is reset so that the events layer no longer finds this manager.
void UIManager::OnDestroy() {
  UnregisterEvents();
  if (progressSubscribed)
    if (ISession* session = platform::Service<ISession>::Get())
      session->RemoveLoginInitProgressListener(progressListener);
  progressSubscribed = false;
  lowerLayers_.reset();
  if (Slot().instance.get() == this) Slot().instance = nullptr;
}

// Logs the time since stepStart and moves stepStart to now, so that consecutive steps are measured
// without gaps. A null `next` leaves the label unchanged.
void UIManager::EndStep(const char* label, double& stepStart, const char* next) {
  const double now = Now();
  platform::Debug::Log(Numeric::FormatText("[UIManager] Init step '{0}' took {1:F1} ms", label, now - stepStart));
  stepStart = now;
  if (next) initializationStepLabel = next;
}

// Start-up as one coroutine spread over frames: loading screen, wait for the core services,
// collect the views, start them, register events, open the core views. Each stage relies on the
// ones before it, and Update does nothing until the flag near the end is set. The step label tells
// where a stalled start is waiting.
Routine UIManager::Boot() {
  const double bootStart = Now();
  double stepStart = bootStart;

  initializationStepLabel = "FrameSync";
  co_yield platform::WaitForEndOfFrame{};
  EndStep("FrameSync", stepStart, "PrepareLoadingUI");

  EnsureLoadingViewRef();
  if (ISession* session = platform::Service<ISession>::Get()) {
    // Drops an earlier subscription first, so that progress is not reported twice and the old
    // listener's handle is not lost.
    if (progressSubscribed) session->RemoveLoginInitProgressListener(progressListener);
    // The session may keep the listener longer than this manager lives, hence the Ref and the
    // check inside the lambda.
    Ref<UIManager> self(this);
    progressListener = session->AddLoginInitProgressListener([self](const LoginInitProgressInfo* info) {
      if (UIManager* m = self.get()) m->OnLoginInitProgressChanged(info);
    });
    progressSubscribed = true;
  }
  ShowBlockingLoading(LoadingState::Connecting, platform::Str("Preparing UI..."));
  if (!platform::Service<ICharacterCamera>::Get())
    platform::Debug::LogWarning("[UIManager] Camera.main is null - running in headless mode?");
  SetIconFocus(nullptr);
  KDR::Scene::SceneUtils::SetActive(logo18, false);
  LoadDeviceLocalSetting();
  if (IDevice* device = platform::Service<IDevice>::Get()) device->SetNeverSleep();
  KDR::Scene::SceneUtils::SetActive(tipsAndTrick, true);
  EndStep("PrepareLoadingUI", stepStart, "WaitCoreManagers");

  while (!platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get()) co_yield nullptr;
  while (!platform::Service<ISoundManager>::Get()) co_yield nullptr;
  EndStep("WaitCoreManagers", stepStart, "CollectViews");

  // Reached only when both the data hub and the sound manager exist; the two loops above wait for
  // them without a time limit.
  RefreshDataCaches();
  viewInitCompleted = 0;
  views.clear();
  // The gate canvas comes first, and this order matters later: searches through `views` return the
  // first match.
  for (const Ref<platform::Canvas>& canvas : {gateCanvas, loginCanvas})
    if (platform::Canvas* c = canvas.get())
      for (BaseView* view : c->gameObject().GetComponentsInChildren<BaseView>(true)) views.emplace_back(view);
  // Done before any view starts, so that a view can already look up another one during its own
  // initialisation.
  RebuildViewLookupCache();
  EndStep("CollectViews", stepStart, "InitHudSystem");

  if (IHud* hud = HUDSystem()) hud->Initialize();
  EndStep("InitHudSystem", stepStart, "InitializeViews");

  double frameStart = Now();
  // The list may not change while the views start; a copy keeps the walk safe.
  const std::vector<Ref<BaseView>> toStart = views;
  // Views initialise side by side, not one after the other. The loop only spreads their starts:
  // once kFrameBudgetMs is used up it yields and goes on in the next frame. One slow start can
  // still exceed the budget, since the time is checked between views.
  for (const Ref<BaseView>& view : toStart) {
    if (view) {
      view->gameObject().SetActive(true);
      StartCoroutine(InitView(view));
    } else {
      ++viewInitCompleted;  // gone before it could start
    }
    if (Now() - frameStart > kFrameBudgetMs) {
      frameStart = Now();
      co_yield nullptr;
    }
  }
  while (viewInitCompleted < static_cast<int>(views.size())) co_yield nullptr;
  // Waits until here because InitView closes the views it has started; what remains listed is the
  // open views and those that update while closed.
  RebuildViewUpdateList();
  EndStep("InitializeViews", stepStart, "RegisterEvents");

  Register();
  initializationStepLabel = "LoadBadWordFilter";
  if (IBadWordFilter* filter = BadWordFilter()) filter->Load();
  EndStep("RegisterAndFilters", stepStart, "OpenCoreViews");

  SetUpScreenOrientation();
  co_yield nullptr;
  BaseView* login = nullptr;
  BaseView* hudView = nullptr;
  // Both pointers are needed afterwards: the HUD view goes to the navigation manager, and the
  // login view decides below who takes the loading screen down.
  OpenCoreViews(login, hudView);
  if (INavigationManager* nav = platform::Service<INavigationManager>::Get()) nav->SetHudView(hudView);
  if (IHud* hud = HUDSystem()) hud->NotifyInitialLayoutLoadComplete();
  EndStep("OpenCoreViews", stepStart, nullptr);

  // From here on Update runs, so everything it reads, such as updateViews and the screen
  // orientation, must be set up by now.
  initializedComplete = true;
  initializationStepLabel = "Completed";
  isSleep = false;
  // With a login view the loading screen stays up and this flag records that its readiness is
  // awaited. Without one nothing would be awaited, so the loading screen is hidden at once.
  waitingLoginViewReady = login != nullptr;
  if (!login) HideLoading();
  platform::Debug::Log(Numeric::FormatText("[UIManager] Initialize completed in {0:F1} ms (views: {1}/{2})",
                                           Now() - bootStart, viewInitCompleted, static_cast<int>(views.size())));
}

// Takes the Ref by value so that the coroutine owns its copy; the caller's list may be gone by the
// time it resumes.
Routine UIManager::InitView(Ref<BaseView> view) {
  // The view's own routine, so that it stops if the view goes during its start-up.
  platform::RoutineHandle handle = view->StartCoroutine(view->InitializeInternal(this));
  if (handle.IsRunning()) {
    // A named wait: the compiler mishandles a braced temporary with a lambda inside co_yield.
    platform::WaitUntil finished{[handle] { return !handle.IsRunning(); }};
    co_yield std::move(finished);
  }
  // No longer running but not done means the routine was stopped early. Such a view is logged and
  // not closed.
  if (!handle.IsDone()) {
    platform::Debug::LogWarning("[UIManager] A view did not finish its initialisation");
  } else if (BaseView* v = view.get()) {
    v->Close();
  }
  // Counted on every path, failed or not: Boot waits for this number to reach the number of views
  // and would otherwise wait forever.
  ++viewInitCompleted;
}

// ---- view registry

std::string UIManager::TypeNameOf(const BaseView& view) { return TypeShortName(typeid(view)); }

// Type and object name joined by '|': a type Foo on an object named Main gives "Foo|Main".
std::string UIManager::GetViewCacheKey(std::type_index type, std::string_view name) {
  std::string key = KDR::Demangle(type.name());
  key += '|';
  key += name;
  return key;
}

// Files each view under its concrete type only. Entries that CacheView made for interfaces are
// dropped and come back when ScanFor next finds them. Of two views with the same type and name,
// the first keeps the named entry.
void UIManager::RebuildViewLookupCache() {
  viewsByType.clear();
  viewsByTypeAndName.clear();
  for (const Ref<BaseView>& ref : views) {
    BaseView* view = ref.get();
    if (!view) continue;
    const std::type_index type(typeid(*view));
    viewsByType[type].push_back(ref);
    viewsByTypeAndName.try_emplace(GetViewCacheKey(type, view->gameObject().name()), ref);
  }
}

// The requested type is usually an interface the view implements, so one view can be listed under
// several types. The walk keeps it from being listed twice under the same one; an existing named
// entry is not replaced.
void UIManager::CacheView(std::type_index requestedType, BaseView* view) {
  if (!view) return;
  auto& list = viewsByType[requestedType];
  bool listed = false;
  for (const auto& v : list) listed = listed || v.get() == view;
  if (!listed) list.emplace_back(view);
  viewsByTypeAndName.try_emplace(GetViewCacheKey(requestedType, view->gameObject().name()), view);
}

// The slow path: walks all views with the type test `is`, then caches the hit under the requested
// type. A miss is not cached, so a view added later can still be found.
BaseView* UIManager::ScanFor(std::type_index type, bool (*is)(const BaseView*), std::string_view name) {
  for (const Ref<BaseView>& ref : views) {
    BaseView* view = ref.get();
    if (!view || !is(view)) continue;
    if (!name.empty() && view->gameObject().name() != name) continue;
    CacheView(type, view);
    return view;
  }
  return nullptr;
}

void UIManager::OpenCoreViews(BaseView*& login, BaseView*& hudView) {
  login = OpenViewWith<ILoginWindow>();
  OpenViewWith<ICharacterWindow>();
  OpenViewWith<IInventoryWindow>();
  OpenViewWith<ITooltipWindow>();
  OpenViewWith<IPackageSuggestWindow>();
  OpenViewWith<IAutomationShortcutWindow>();
  hudView = OpenViewWith<IHudWindow>();
}

// Preload must come first, as Load is the step that receives the parameters. They are moved, so
// the caller's copy is spent.
void UIManager::OpenLoaded(BaseView& view, BaseViewParamRef param) {
  view.Preload();
  view.Load(std::move(param));
}

// ---- update list

void UIManager::RefreshViewUpdateRegistration(BaseView* view) {
  // Removes the view before deciding whether to add it, so it is listed at most once and calling
  // this repeatedly is harmless. Views outside the registry are ignored. A view that is added
  // again goes to the end and is updated last.
  if (!view) return;
  bool known = false;
  for (const auto& v : views) known = known || v.get() == view;
  if (!known) return;
  for (auto it = updateViews.begin(); it != updateViews.end(); ++it)
    if (it->get() == view) {
      updateViews.erase(it);
      break;
    }
  if (view->UpdateOnClose() || view->IsOpen()) updateViews.emplace_back(view);
}

void UIManager::RebuildViewUpdateList() {
  updateViews.clear();
  for (const auto& ref : views)
    if (BaseView* v = ref.get(); v && (v->UpdateOnClose() || v->IsOpen())) updateViews.push_back(ref);
}

// ---- opening and closing

void UIManager::BackView() {
  BaseView* view = backView.get();
  // Cleared before Load, so that a back view set while loading is not wiped afterwards.
  backView = nullptr;
  if (view) view->Load(nullptr);
}

IHudWindow* UIManager::HudWindow() const { return FindViewWith<IHudWindow>(); }

// Layout mode 0 here and mode 1 in CloseDefaultView form a pair; a minimised HUD is left alone by
// both.
void UIManager::LoadDefaultView() {
  if (IHudWindow* hud = HudWindow(); hud && !hud->IsMinimizeMode()) hud->ApplyLayoutMode(0);
}

void UIManager::CloseDefaultView() {
  if (IHudWindow* hud = HudWindow(); hud && !hud->IsMinimizeMode()) hud->ApplyLayoutMode(1);
  if (BaseView* ingredients = FindBaseViewWith<IIngredientWindow>()) ingredients->Close();
}

// With includeDefaultView set every open view is closed. Otherwise default views stay, and so does
// a view that any of the keepOpenOnCloseAll_ tests accepts.
void UIManager::CloseAllView(bool includeDefaultView) {
  // Works on a copy, because closing a view may change the registry during the walk.
  const std::vector<Ref<BaseView>> all = views;
  for (const auto& ref : all) {
    BaseView* view = ref.get();
    if (!view || !view->IsOpen()) continue;
    if (!includeDefaultView) {
      if (view->IsDefaultView()) continue;
      bool keep = false;
      for (const auto& kept : keepOpenOnCloseAll_) keep = keep || kept(view);
      if (keep) continue;
    }
    view->Close();
  }
}

// No device counts as portrait. The size, 11 for portrait and 5 for anything else, is stored in
// the slot even without a camera, so that later readers get the right default. Recording the
// orientation at the end stops Update from calling this again every frame.
void UIManager::SetUpScreenOrientation() {
  IDevice* device = platform::Service<IDevice>::Get();
  const ScreenOrientation orientation = device ? device->orientation() : ScreenOrientation::Portrait;
  const bool portrait =
      orientation == ScreenOrientation::Portrait || orientation == ScreenOrientation::PortraitUpsideDown;
  const float size = portrait ? 11.0f : 5.0f;
  Slot().orthographicSizeDefault = size;
  if (ICharacterCamera* camera = platform::Service<ICharacterCamera>::Get()) camera->SetOrthographicSize(size);
  if (IWorldView* map = platform::Service<IWorldView>::Get()) map->ReloadMap();
  lastScreenOrientation = orientation;
}

// Without a device service the network is taken as reachable, so the session is not ended for lack
// of a device.
void UIManager::CheckInternet() {
  IDevice* device = platform::Service<IDevice>::Get();
  IsHaveInternet(!device || device->IsNetworkReachable());
}

// Does nothing on success. On failure it tells the player, if notices are available, and ends the
// client session in either case.
void UIManager::IsHaveInternet(bool result) {
  if (result) return;
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get())
    notices->Notify(GetDialog(537), nullptr, nullptr);
  if (ISession* session = platform::Service<ISession>::Get()) session->EndQuitClient();
}

void UIManager::DisplayWiki(const FAQDataSORef& page, bool displayAtTop, BaseView* sender) {
  if (auto* popup = FindViewWith<IHelpPopup>()) popup->DisplayWiki(page, displayAtTop, sender);
}

// ---- frame update

void UIManager::Update() {
  if (!initializedComplete) return;
  // Walks by index and reads the size each time, since a view's update may open or close views and
  // so change this list, which would invalidate an iterator.
  for (std::size_t i = 0; i < updateViews.size(); ++i)
    if (BaseView* view = updateViews[i].get()) view->UpdateInternal();
  UpdateVillageBuildButton(platform::Time::deltaTime());
  UpdateTrapRepairButton();

  const float dt = platform::Time::deltaTime();
  time += dt;

  timeCheckInternet += dt;
  // The interval is timeOut plus one second: with a timeOut of 10 the check runs once more than 11
  // seconds have built up. The counter restarts at 0, dropping the excess.
  if (timeCheckInternet > static_cast<float>(timeOut + 1)) {
    timeCheckInternet = 0;
    CheckInternet();
  }

  UpdateRatePrompt(dt);

  const KDR::DataModels::BaseModels::IDataHub* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  const ISession* session = platform::Service<ISession>::Get();
  // A loaded character without a connected session means the connection was lost during play; a
  // missing session counts as not connected.
  if (hub && hub->IsCharacterLoaded() && !(session && session->IsClientConnected())) Reload();

  bool stopped = false;
  HandleTouch(dt, stopped);
  // A tap that the world did not take ends this frame's update, so a change of orientation is
  // noticed one frame later.
  if (stopped) return;

  IDevice* device = platform::Service<IDevice>::Get();
  if (device && device->orientation() != lastScreenOrientation) SetUpScreenOrientation();
}

// Counts play time up to the session's threshold, then waits until the player stands in the
// village zone. Time goes on counting during that wait. Once the stored RateUs key exists nothing
// opens; until then each prompt restarts the count from 0.
void UIManager::UpdateRatePrompt(float dt) {
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* player = session ? session->myCharacter() : nullptr;
  const float threshold = session ? session->rateUsTime() : 0;
  if (rateUsTime <= threshold || !player || !player->IsInVillageZone()) {
    rateUsTime += dt;
    return;
  }
  if (!LocalPrefKeys::RateUs().Exists()) {
    rateUsTime = 0;
    OpenViewWith<IRateUsWindow>();
  }
}

// Turns a press and its release into a tap when the pointer moved less than 0.3 and the hold
// lasted at most threshHoldMouseDown. The frame's dt is added on the press frame as well, so a
// press and release within one frame still count as one frame long. `stopped` is set only for a
// tap that HandleWorldTap refuses; drags and long holds pass quietly.
void UIManager::HandleTouch(float dt, bool& stopped) {
  IDevice* pointer = platform::Service<IDevice>::Get();
  if (!pointer) return;
  if (pointer->GetPrimaryDown()) {
    timeMouseDown = 0;
    isMouseDown = true;
    mouseDownPos = pointer->pointerPosition();
  }
  if (!isMouseDown) return;
  timeMouseDown += dt;
  if (!pointer->GetPrimaryUp()) return;
  isMouseDown = false;
  const platform::Vector2 up = pointer->pointerPosition();
  if (platform::Vector2::Distance(up, mouseDownPos) < 0.3f && timeMouseDown <= threshHoldMouseDown &&
      !HandleWorldTap(up)) {
    stopped = true;
    return;
  }
  timeMouseDown = 0;
}

// Answers false when the interface has priority or the world handler declines, and true when the
// handler accepts or there is none. The cheap checks on the interface come first, so the handler
// sees only taps meant for the world.
bool UIManager::HandleWorldTap(platform::Vector2 screenPoint) {
  if (IHudWindow* hud = HudWindow(); hud && hud->IsMenuPanelOpen()) return false;
  for (const auto& ref : views) {
    BaseView* view = ref.get();
    // An open window keeps the tap from the world unless it is a default view or has
    // isBlockManagerRayscast set.
    if (view && view->IsOpen() && !view->isBlockManagerRayscast && !view->IsDefaultView()) return false;
  }
  // Ignores a tap within 0.1 seconds of a click on the interface. `time` is the sum of frame times
  // kept by Update, so lastTimeClickUI must be taken from the same counter.
  if (time - lastTimeClickUI < 0.1f) return false;
  PlayerLocalSetting* setting = playerLocalSetting.get();
  if (!setting) return false;
  // With both kinds of target blocked by the player's settings, the handler is not asked at all.
  if (setting->IsBlockOtherPlayerClick() && setting->IsBlockBuildingClick()) return false;
  ICharacterObjects* handler = platform::Service<ICharacterObjects>::Get();
  return !handler ||
         handler->OnWorldTap(screenPoint, setting->IsBlockOtherPlayerClick(), setting->IsBlockBuildingClick());
}
