/*
 * Implements the window lifecycle and the helpers that derived views share. The UI manager
 * initialises a view once, then Load and Close switch viewState between Open and Ready, and
 * UpdateInternal paces OnUpdate. Each switch changes viewState first and then asks the manager to
 * refresh the view's update registration, before the virtual hooks run. Services and the manager
 * are fetched at each use, and a step whose service is absent is skipped. Notices, time texts and
 * the button blocker at the end work independently of the lifecycle.
 */
#include "ui/BaseView.h"

#include <algorithm>
#include <cmath>

#include "core/ports/ISoundManager.h"
#include "core/utils/Numeric.h"
#include "core/utils/TypeName.h"
#include "data/ports/INoticeManager.h"
#include "events/EventDispatcher.h"
#include "events/ports/ISession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Tween.h"
#include "ui/IHelpTabs.h"
#include "ui/KDRCoroutines.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/ViewOrder.h"
#include "ui/ViewSessionInputGate.h"
#include "ui/ports/IAvatarVisualHost.h"
#include "ui/ports/IHud.h"
#include "ui/ports/ILanguageLabel.h"
#include "ui/ports/IWidthAdjuster.h"
#include "ui/ports/IWorldPlacementController.h"

using platform::Ref;
using platform::Routine;
using platform::TimeSpan;
namespace Numeric = KDR::Numeric;

// ---- player and session

namespace {
ISession* Session() { return platform::Service<ISession>::Get(); }
}  // namespace

ILocalPlayer* BaseView::myCharacter() const {
  ISession* session = Session();
  return session ? session->myCharacter() : nullptr;
}

KDR::DataModels::BaseModels::IDataHub* BaseView::battleManager() const {
  return platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
}

bool BaseView::HasReadyPlayer() const {
  ILocalPlayer* player = myCharacter();
  // All four conditions must hold: a player object can exist before it is initialised or has its
  // inventory and map.
  return player && player->isInitialized() && player->HasCharacterInventory() && player->HasCharacterMap();
}

std::string BaseView::Password() const {
  ISession* session = Session();
  return session ? session->GetPassword() : std::string();
}

std::string BaseView::WalletPasscode() const {
  ISession* session = Session();
  return session ? session->walletPassCode() : std::string();
}

// ---- lifecycle

Routine BaseView::InitializeInternal(UIManager* uIManager) {
  // Any state but None means initialisation has begun or is over, so a second call does nothing.
  if (viewState != ViewState::None) co_return;
  uiManager = uIManager;
  ViewSessionInputGate::Install(*this);
  if (!rectArea.IsNull()) {
    // Runs parallel to rectArea by index, so a null rectangle gets a zero position as a
    // placeholder instead of being left out.
    rectPositionOriginal = platform::List<platform::Vector2>();
    for (const auto& rect : rectArea)
      rectPositionOriginal.push_back(rect ? rect->anchoredPosition() : platform::Vector2{});
  }
  // Set before the widgets are looked up. Load does nothing during set-up, because it needs Ready,
  // and the Close that follows set-up takes effect, because it needs Open.
  viewState = ViewState::Open;
  if (UIManager* m = uiManager.get()) m->RefreshViewUpdateRegistration(this);
  GetUIDependency();
  co_yield OnInitialize();
  // Installed again now that CachingUIElementType and OnInitialize have run, so the gate sees the
  // view as they left it.
  ViewSessionInputGate::Install(*this);
  RegisterHUDPanels();
}

void BaseView::GetUIDependency() {
  UIElementHost* host = uiElementHost.get();
  // The flag is raised only while CachingUIElementType runs, so lookups made later through the
  // host are not under it.
  if (host) host->isCheckNull = true;
  CachingUIElementType();
  if (host) host->isCheckNull = false;
}

void BaseView::RegisterHUDPanels() {
  if (hudPanels.empty()) return;
  UIManager* m = uiManager.get();
  IHud* hud = m ? m->HUDSystem() : nullptr;
  if (!hud) return;
  for (const auto& panel : hudPanels)
    if (platform::Component* p = panel.get()) hud->RegisterPanel(*p);
}

Routine BaseView::OnInitialize() {
  // Sized like viewRenderObject and filled with null, so index i means the same object in both
  // lists. An object without an IViewRender keeps its null, and users of the list must expect it.
  viewRenders.assign(viewRenderObject.size(), nullptr);
  for (std::size_t i = 0; i < viewRenderObject.size(); ++i)
    if (platform::GameObject* go = viewRenderObject[i].get())
      for (const auto& c : go->components())
        if (auto* render = dynamic_cast<IViewRender*>(c.get())) {
          viewRenders[i] = render;
          // Takes the first IViewRender on the object; further ones are not recorded.
          break;
        }
  platform::Canvas* main = uiManager ? uiManager->mainCanvas.get() : nullptr;
  for (const auto& a : adjustWidths)
    if (auto* adjuster = dynamic_cast<IWidthAdjuster*>(a.get())) adjuster->Init(main);
  co_yield DisableComponent();
}

Routine BaseView::DisableComponent() {
  // The components stay enabled for the first 0.2 s after set-up. Load and Close do not switch
  // them on again.
  co_yield KDRCoroutines::WaitFor(0.2f);
  for (const auto& behaviour : disableLayout)
    if (platform::Component* c = behaviour.get()) c->SetEnabled(false);
}

void BaseView::Load(BaseViewParamRef param) {
  // Comes before the state tests, so a placement is cancelled even when the load is then refused.
  if (IWorldPlacementController* placement = platform::Service<IWorldPlacementController>::Get())
    placement->CancelForOpenedView(*this);
  if (viewState != ViewState::Ready) return;
  // A refusal leaves the view Ready, so the same load can succeed later, once the player is ready.
  if (!CanLoadBeforePlayer() && !HasReadyPlayer()) return;
  viewState = ViewState::Open;
  // Before it fills: a window it opens as it fills comes in front of it.
  view_order::BringToFront(*this);
  if (UIManager* m = uiManager.get()) m->RefreshViewUpdateRegistration(this);
  // Only the first entry is played; an empty list makes the window open silently.
  if (!uiSound.empty())
    if (ISoundManager* sound = platform::Service<ISoundManager>::Get()) sound->PlayUISound(uiSound[0], 0);
  for (const auto& a : animators)
    if (platform::Component* c = a.get()) c->SetEnabled(true);
  // Runs with the view already Open, so IsOpen holds inside it and a nested Load of this view
  // returns at once. Help comes afterwards, when the contents and any tab choice are in place.
  OnLoadDataUI(std::move(param));
  TryAutoOpenFirstHelp();
}

void BaseView::Close() {
  if (viewState != ViewState::Open) return;
  if (IAvatarVisualHost* avatars = platform::Service<IAvatarVisualHost>::Get())
    avatars->ReleaseInHierarchy(transform());
  // Set before OnClosed, so a Close called from there returns at once.
  viewState = ViewState::Ready;
  if (UIManager* m = uiManager.get()) {
    m->RefreshViewUpdateRegistration(this);
    m->SetLastTimeClick();
  }
  // The focus belongs to the manager and is shared, so closing any view clears it.
  DisableIconFocus();
  for (const auto& a : animators)
    if (platform::Component* c = a.get()) c->SetEnabled(false);
  OnClosed();
}

void BaseView::UpdateInternal() {
  if (RequiresPlayerForInput() && !HasReadyPlayer()) return;
  // A closed view goes on only with UpdateOnClose. Time spent behind either test is not added to
  // the timer.
  if (!UpdateOnClose() && !IsOpen()) return;
  timer += platform::Time::deltaTime();
  // updatePerSecond is an interval, not a rate. With 1 and frames of 0.3 s the timer reads 0.3,
  // 0.6, 0.9 and 1.2, so OnUpdate runs on the fourth frame. The extra 0.2 is dropped, and a long
  // frame still gives one call.
  if (timer > updatePerSecond) {
    timer = 0;
    OnUpdate();
  }
}

// Through the shared canvas operations, so that the view's input gate keeps what is asked while it
// blocks.
void BaseView::OnLoadDataUI(BaseViewParamRef) { UIExtension::EnableCanvas(FadeGroup.get()); }

void BaseView::OnClosed() {
  // A fade-in still playing would show the closed window again.
  platform::Tweens::Kill(FadeGroup.get());
  UIExtension::DisableCanvas(FadeGroup.get());
}

void BaseView::ChangeLanguage() {
  for (auto* list : {&uis, &uisDes})
    for (const auto& label : *list)
      if (auto* l = dynamic_cast<ILanguageLabel*>(label.get())) l->ChangeLanguage();
}

bool BaseView::TryResolveHelpDialog(FAQDataSORef& helpDialog) {
  // The view's own page is the starting point, and it stands when there is no tab bar or the tab
  // answers Inherit.
  helpDialog = dialogSO;
  auto* tabs = dynamic_cast<IHelpTabs*>(helpTabsUI.get());
  if (!tabs) return helpDialog != nullptr;
  FAQDataSORef page;
  switch (tabs->ResolveCurrentHelp(page)) {
    case HelpResolveResult::Resolved: helpDialog = page; break;
    // A disabled tab suppresses the view's own page as well, instead of falling back to it.
    case HelpResolveResult::Disabled: helpDialog = nullptr; return false;
    case HelpResolveResult::Inherit: break;
  }
  return helpDialog != nullptr;
}

void BaseView::TryAutoOpenFirstHelp() {
  UIManager* m = uiManager.get();
  FAQDataSORef page;
  if (!m || !TryResolveHelpDialog(page)) return;
  // The id is what CanOpenFirstHelp is asked about, so a page without a positive one is logged and
  // not opened automatically. OnClickHelp has no such test and shows the page whatever its id.
  if (page->dialogId < 1) {
    platform::Debug::LogError(
        KDR::Numeric::FormatText("[{0}] Invalid dialogId on dialogSO '{1}' ({2}), skip first-open help.",
                                 TypeShortName(typeid(*this)), page->name, page->dialogId));
    return;
  }
  if (m->CanOpenFirstHelp(page->dialogId)) m->DisplayWiki(page, false, this);
}

// ---- shared operations

void BaseView::LoadDefaultView() {
  if (UIManager* m = uiManager.get()) m->LoadDefaultView();
}

void BaseView::CloseDefaultView() {
  if (UIManager* m = uiManager.get()) m->CloseDefaultView();
}

void BaseView::DisableIconFocus() {
  if (UIManager* m = uiManager.get()) m->SetIconFocus(nullptr);
}

void BaseView::OnClickHelp() {
  UIManager* m = uiManager.get();
  FAQDataSORef page;
  if (m && TryResolveHelpDialog(page)) m->DisplayWiki(page, false, this);
}

void BaseView::OnScreenOrientationChange() {
  platform::Canvas* main = uiManager ? uiManager->mainCanvas.get() : nullptr;
  for (const auto& a : adjustWidths)
    if (auto* adjuster = dynamic_cast<IWidthAdjuster*>(a.get())) adjuster->Adjust(main);
}

void BaseView::EnsureRectPositionOriginal() {
  if (rectArea.IsNull()) {
    rectPositionOriginal = platform::List<platform::Vector2>();
    return;
  }
  // Positions are taken again only when missing or when the count differs, so a moved rectangle
  // keeps its original as the reference.
  if (!rectPositionOriginal.IsNull() && rectPositionOriginal.size() == rectArea.size()) return;
  rectPositionOriginal = platform::List<platform::Vector2>();
  for (const auto& rect : rectArea)
    rectPositionOriginal.push_back(rect ? rect->anchoredPosition() : platform::Vector2{});
}

void BaseView::MoveYRect(float value) {
  EnsureRectPositionOriginal();
  // The offset is added to the remembered y, not the current one, so calls don't add up: from 100,
  // MoveYRect(40) called twice gives 140 both times. The current x is kept, whereas ResetYRect
  // puts back both coordinates.
  for (std::size_t i = 0; i < rectArea.size(); ++i)
    if (platform::RectTransform* rect = rectArea[i].get())
      rect->SetAnchoredPosition({rect->anchoredPosition().x, rectPositionOriginal[i].y + value});
}

void BaseView::ResetYRect() {
  EnsureRectPositionOriginal();
  for (std::size_t i = 0; i < rectArea.size(); ++i)
    if (platform::RectTransform* rect = rectArea[i].get()) rect->SetAnchoredPosition(rectPositionOriginal[i]);
}

Routine BaseView::InitItemView(BaseView* itemView, bool closeAfterInit) {
  Ref<BaseView> item(itemView);
  if (!item || item->viewState != ViewState::None) co_return;
  item->gameObject().SetActive(true);
  co_yield item->InitializeInternal(uiManager.get());
  // The item is tested again because it may have been destroyed while its initialisation was under
  // way. Closing leaves it Ready, the state Load needs.
  if (closeAfterInit && item) item->Close();
}

namespace {

INoticeManager* Notices() { return platform::Service<INoticeManager>::Get(); }

}  // namespace

void BaseView::NotifyDialog(int dialog, bool, std::function<void()> onClickOk) {
  if (INoticeManager* n = Notices()) n->Notify(UIManager::GetDialog(dialog), std::move(onClickOk), nullptr);
}

void BaseView::Notify(const std::string& message) { Notify(message, std::function<void()>()); }

void BaseView::Notify(const std::string& message, std::function<void()> onClickOk) {
  if (INoticeManager* n = Notices()) n->Notify(message, std::move(onClickOk), nullptr);
}

void BaseView::Notify(KDR::DataModels::BaseModels::ErrorCode errorCode) { Notify(errorCode, std::function<void()>()); }

void BaseView::Notify(KDR::DataModels::BaseModels::ErrorCode errorCode, std::function<void()> onClickOk) {
  using KDR::DataModels::BaseModels::ErrorCode;
  // These two codes are dropped together with onClickOk, so a caller can't rely on that action
  // running.
  if (errorCode == ErrorCode::Unknown || errorCode == ErrorCode::UnknownError) return;
  if (INoticeManager* n = Notices()) n->NotifyErrorCode(errorCode, std::move(onClickOk));
}

void BaseView::Notify(int dialog, std::function<void()> onClickOk, std::function<void()> cancel) {
  if (INoticeManager* n = Notices()) n->Notify(UIManager::GetDialog(dialog), std::move(onClickOk), std::move(cancel));
}

void BaseView::ToastView(int id) {
  if (INoticeManager* n = Notices()) n->Toast(UIManager::GetDialog(id));
}

bool BaseView::DontHaveClan() const {
  ILocalPlayer* player = myCharacter();
  // Without a player the answer is false, while IsClanDataInvalid answers true in the same case;
  // the two are not opposites.
  return player && player->clanId().empty();
}

bool BaseView::IsClanDataInvalid() const {
  ILocalPlayer* player = myCharacter();
  if (!player || player->clanId().empty()) return true;
  ISession* session = Session();
  return !session || !session->HasMyClanData();
}

// ---- time-span texts

namespace {

// The UI manager's shared builder when there is one.
std::string& Builder(std::string& fallback) {
  UIManager* m = UIManager::instance();
  std::string& sb = m ? m->StringBuilder() : fallback;
  // Clearing wipes what an earlier caller wrote to the shared builder, so a text must be copied or
  // handed on before Builder is called again.
  sb.clear();
  return sb;
}

void AppendClock(std::string& sb, std::initializer_list<int64_t> parts) {
  bool first = true;
  for (int64_t p : parts) {
    if (!first) sb += ':';
    first = false;
    Numeric::AppendD(sb, p, 2);
  }
}

void AppendHms(std::string& sb, int64_t h, int64_t m, int64_t s) {
  Numeric::AppendD(sb, h, 2);
  sb += 'h';
  Numeric::AppendD(sb, m, 2);
  sb += 'm';
  Numeric::AppendD(sb, s, 2);
  sb += 's';
}

}  // namespace

std::string BaseView::ConvertTimeSpanToString(TimeSpan timeSpan, bool hms, bool ms, bool s) {
  std::string local;
  std::string& sb = Builder(local);
  // Uses the components, not totals: 26 hours shows as "02:00:00", and 1:02:03 with `ms` alone
  // shows as "02:03".
  if (hms)
    AppendClock(sb, {timeSpan.Hours(), timeSpan.Minutes(), timeSpan.Seconds()});
  else if (ms)
    AppendClock(sb, {timeSpan.Minutes(), timeSpan.Seconds()});
  else if (s)
    sb += Numeric::ToText(timeSpan.TotalSeconds());
  return sb;
}

void BaseView::DisplayTextTime(platform::Text* text, TimeSpan timeSpan, bool hms, bool ms, bool s) {
  if (text) text->SetText(ConvertTimeSpanToString(timeSpan, hms, ms, s));
}

void BaseView::DisplayTextTime(platform::Text* text, TimeSpan timeSpan) {
  if (!text) return;
  std::string local;
  std::string& sb = Builder(local);
  AppendHms(sb, timeSpan.Hours(), timeSpan.Minutes(), timeSpan.Seconds());
  text->SetText(sb);
}

void BaseView::DisplayTextTimeTotalHours(platform::Text* text, TimeSpan timeSpan) {
  if (!text) return;
  // Clamped before it is split, since each part of a negative span could carry its own sign.
  if (timeSpan < TimeSpan::Zero()) timeSpan = TimeSpan::Zero();
  std::string local;
  std::string& sb = Builder(local);
  // Whole hours by integer division of the ticks: one day and 02:03:04 shows as "26h03m04s", where
  // the other form shows "02h03m04s".
  AppendHms(sb, timeSpan.ticks / TimeSpan::kTicksPerHour, timeSpan.Minutes(), timeSpan.Seconds());
  text->SetText(sb);
}

// ---- BlockInteractable

void BlockInteractable::SetUp() {
  // Cleared first, so a repeated call rebuilds the list instead of doubling it.
  graphics.clear();
  for (platform::Graphic* g : gameObject().GetComponentsInChildren<platform::Graphic>(true)) graphics.emplace_back(g);
}

void BlockInteractable::Enable(bool changeMaterial) {
  if (platform::Selectable* s = selectable.get()) s->SetInteractable(true);
  if (changeMaterial)
    if (UIManager* m = UIManager::instance()) m->SetMaterialDefault(graphics);
}

void BlockInteractable::Disable(bool changeMaterial) {
  if (platform::Selectable* s = selectable.get()) s->SetInteractable(false);
  if (changeMaterial)
    if (UIManager* m = UIManager::instance()) m->SetMaterialGrey(graphics);
}

void BlockInteractable::SetPending(bool isPending) {
  // A second SetPending(true) must not get past here: the button is already off by then, and the
  // remembered value would be overwritten with false.
  if (isPending == pending) return;
  if (isPending) {
    // Read before Disable changes it. Without a selectable it is false, so the graphics stay grey
    // when the pending state ends.
    interactableBeforePending = selectable && selectable->interactable();
    pending = true;
    Disable(true);
  } else {
    pending = false;
    if (interactableBeforePending)
      Enable(true);
    else
      Disable(true);
  }
}
