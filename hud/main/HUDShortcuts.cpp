/*
 * Handles the HUD's shortcut and interaction buttons: which ones show, which sprite they carry and
 * which window a click opens. RefreshZoneButtons chooses the craft, watch and hidden-body buttons
 * from the area under the player, while the click handlers check their conditions and then hand
 * over to UIManager. Two-state buttons change their state first and pick their sprite from the new
 * value. The rest switches notification dots and shows the first-visit warnings, whose flags
 * LoadSettingIsFirstAnyZone must load before OnCheckWarning can act on them. Widgets and services
 * are looked up at each use and skipped when absent.
 */
#include "hud/main/HUDShortcuts.h"

#include <algorithm>

#include "core/time/DataUtilsDuration.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Item.h"
#include "data/records/WorldTypes.h"
#include "events/ClientWindows.h"
#include "hud/framework/HUDLogger.h"
#include "hud/main/HUDView.h"
#include "hud/main/WarningUI.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "hud/windows/HelpView.h"
#include "platform/engine/Camera.h"
#include "platform/media/Animator.h"
#include "ui/BaseView.h"
#include "ui/TweenUI.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/ports/IAutomationWindow.h"
#include "ui/ports/ICharacterInfoWindow.h"
#include "ui/ports/IChatWindow.h"
#include "ui/ports/ICollectionWindow.h"
#include "ui/ports/IIngredientWindow.h"
#include "ui/ports/IMarketPlaceWindow.h"
#include "ui/ports/INavigationManager.h"
#include "ui/ports/ISeasonWindows.h"
#include "ui/ports/ISettingWindow.h"
#include "ui/ports/IShopWindow.h"
#include "ui/ports/IWalletWindow.h"
#include "ui/ports/IWorldMapWindow.h"
#include "ui/ports/IWorldPlacementController.h"

using namespace hudfeature;
namespace BM = KDR::DataModels::BaseModels;
using Id = HUDElementId;

namespace {

bool IsWatchMode() {
  const UIManager* ui = UIManager::instance();
  return ui && ui->IsWatchMode();
}

bool IsPlacing() {
  const auto* placement = platform::Service<IWorldPlacementController>::Get();
  return placement && placement->IsPlacing();
}

void NoteClick() {
  if (UIManager* ui = UIManager::instance()) ui->SetLastTimeClick();
}

void MiddleNotice(int dialogId) {
  if (INoticeManager* notices = Notices()) notices->ShowMiddleNotice(hudfeature::Dialog(dialogId));
}

// Uses activeInHierarchy, so a button under an inactive parent counts as not shown even if it is
// active itself.
bool ActiveInScene(const TabButtonUI* button) { return button && button->gameObject().activeInHierarchy(); }

// Expects a pair of sprites: index 0 for the first state, index 1 for the second. With fewer than
// two the current image stays.
void SetSprite(TabButtonUI* button, const std::vector<platform::SpriteRef>& pair, bool first) {
  if (!button || !button->uiImage || pair.size() < 2) return;
  button->uiImage->SetSprite(pair[first ? 0 : 1]);
}

// Animates only the x scale. A negative from means "start at the current scale", which lets a
// tween take over from a half-finished one without a jump. The callback holds a Ref and checks it
// on every step, and the link ties the tween to the button's object.
platform::Tween ScaleX(TabButtonUI& button, float from, float to) {
  platform::Transform& t = button.gameObject().transform();
  if (from >= 0) t.SetLocalScale(t.localScale().WithX(from));
  platform::Ref<TabButtonUI> ref(&button);
  return platform::Tweens::Value(
             t.localScale().x, to, UIManager::TweenDuration,
             [ref](float x) {
               if (TabButtonUI* b = ref.get())
                 b->gameObject().transform().SetLocalScale(b->gameObject().transform().localScale().WithX(x));
             })
      .SetLink(&button.gameObject());
}

}  // namespace

// ---- by the area under the player

void HUDShortcuts::RefreshZoneButtons() {
  const ILocalPlayer* player = LocalPlayer();
  if (!player) return;
  TabButtonUI* craft = view_.craftButton.get();
  TabButtonUI* protection = view_.skills.endProtectionButton.get();
  // The order of the areas matters: FireCraft is tested first and returns, so a player standing on
  // both kinds gets the FireCraft layout.
  if (player->IsStandingOn(BM::RuntimeAreaType::FireCraft)) {
    // The NPC button takes precedence: while it is on screen the craft button is hidden at once,
    // without a scale-out.
    if (ActiveInScene(view_.buttonNPC.get())) {
      craftTween.Kill();
      craftScalingOut_ = false;
      SetActive(craft, false);
    } else if (player->health() >= 1 && craft && !ActiveInScene(craft)) {
      // A running scale-out has to stop first; it would keep writing the same scale and hide the
      // button when it ends.
      craftTween.Kill();
      SetActive(craft, true);
      craftTween = ScaleX(*craft, kCraftScaleFrom, 1);
      craftScalingOut_ = false;
    }
    view_.SetHUDTabButtonActive(Id::ProtectionSkill, protection, false);
    view_.SetHUDTabButtonActive(Id::WatchMode, view_.watchButtonUI.get(), false);
    view_.SetHUDTabButtonActive(Id::HiddenBody, view_.hidenBodyButtonUI.get(), false);
    // The watch button has just been hidden, so watch mode ends with it. Otherwise the player
    // would stay in the mode without its button.
    if (UIManager* ui = UIManager::instance(); ui && ui->IsWatchMode()) ui->ExitWatchMode();
    return;
  }
  if (player->IsStandingOn(BM::RuntimeAreaType::RegisterZone)) {
    view_.SetHUDTabButtonActive(Id::HiddenBody, view_.hidenBodyButtonUI.get(), true);
    view_.SetHUDTabButtonActive(Id::WatchMode, view_.watchButtonUI.get(), true);
    craftTween.Kill();
    craftScalingOut_ = false;
    SetActive(craft, false);
    view_.SetHUDTabButtonActive(Id::ProtectionSkill, protection, false);
    // This call settles the watch button in a RegisterZone: it is hidden only on War land while
    // watch mode is off. If the mode is already on, the button stays so that it can be switched
    // off.
    view_.SetHUDTabButtonActive(Id::WatchMode, view_.watchButtonUI.get(),
                                player->land() != LandKind::War || IsWatchMode());
    return;
  }
  // A scale-out already on its way is left to finish.
  if (ActiveInScene(craft) && !(craftScalingOut_ && craftTween.IsActive())) {
    craftTween.Kill();
    // The Ref lets the completion handler find out whether the button still exists. Passing -1
    // starts the shrink from the present scale, for example 0.6 if the scale-in had only got that
    // far.
    platform::Ref<TabButtonUI> ref(craft);
    craftTween = ScaleX(*craft, -1, 0).OnComplete([ref] { SetActive(ref.get(), false); });
    craftScalingOut_ = true;
  }
  // Outside both areas the watch button remains only while watch mode is on, and gives way while
  // something is being placed.
  view_.SetHUDTabButtonActive(Id::WatchMode, view_.watchButtonUI.get(), IsWatchMode() && !IsPlacing());
  view_.SetHUDTabButtonActive(Id::HiddenBody, view_.hidenBodyButtonUI.get(), false);
}

// ---- camera, watch and hidden bodies

void HUDShortcuts::OnClickZoomCameraNormal() {
  ILocalPlayer* player = LocalPlayer();
  // A bonus of 0 means the player lacks the camera feature. The dialog then offers to go and buy
  // it, and declining shows a short notice. The camera itself does not change in this method: the
  // request is sent, and OnRequestUseExpandCameraCallback toggles it.
  if (player && player->GetTotalVipStatValue(BM::VipBonusType::ExpandCamera) == 0) {
    if (INoticeManager* notices = Notices())
      notices->Notify(
          hudfeature::Dialog(1403),
          [] {
            if (UIManager* ui = UIManager::instance())
              ui->NavigationToBuyAuto(nullptr, static_cast<int32_t>(BM::VipBonusType::ExpandCamera));
          },
          [] { MiddleNotice(1395); });
    return;
  }
  if (player) player->RequestUseExpandCamera(ApiToken());
}

void HUDShortcuts::OnRequestUseExpandCameraCallback(bool allowed) {
  if (allowed)
    ChangeStateCamera(!view_.isNormalCamera);
  else
    MiddleNotice(1395);
}

// Sets the flag, the camera size and the button sprite together so that they agree. A missing
// camera or resource database skips only its own step.
void HUDShortcuts::ChangeStateCamera(bool normal) {
  view_.isNormalCamera = normal;
  const BM::IDataHub* hub = Hub();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  // Declared in this scope because values may refer to it until the end of the method when no
  // config is loaded.
  const BM::GameDataConfig defaults;
  const BM::GameDataConfig& values = config ? *config : defaults;
  if (platform::Camera* camera = platform::Camera::main())
    camera->orthographicSize = static_cast<float>(normal ? values.CameraZoomValueDefault : values.CameraZoomInValue);
  if (const UIResourceDatabase* db = UIRes::DB())
    SetSprite(view_.cameraZoomNormalButtonUI.get(), db->zoomCameraNormalIcon, normal);
}

void HUDShortcuts::OnClickWatch() {
  const ILocalPlayer* player = LocalPlayer();
  // Auto mode blocks watching: the player gets a notice and nothing else changes.
  if (player && player->IsAutoMode()) return MiddleNotice(1370);
  // The camera returns to its normal size before the watch mode call, whichever zoom was in use.
  ChangeStateCamera(true);
  NoteClick();
  if (UIManager* ui = UIManager::instance()) ui->SetWatchMode();
  // Must follow SetWatchMode, because the sprite is chosen from the mode as it is at that moment.
  OnWatchModeChange();
}

void HUDShortcuts::OnWatchModeChange() {
  if (const UIResourceDatabase* db = UIRes::DB()) SetSprite(view_.watchButtonUI.get(), db->watchIcon, IsWatchMode());
}

void HUDShortcuts::OnClickHidenBody() {
  NoteClick();
  // The flag is flipped first, so the sprite below follows the new state: the first sprite while
  // bodies are visible, the second while they are hidden.
  UIManager::SetIsHidenBody(!UIManager::IsHidenBody());
  if (const UIResourceDatabase* db = UIRes::DB())
    SetSprite(view_.hidenBodyButtonUI.get(), db->hidenBodyIcon, !UIManager::IsHidenBody());
}

void HUDShortcuts::OnChangeSpriteHiddenName(bool hidden) {
  if (const UIResourceDatabase* db = UIRes::DB()) SetSprite(view_.hidenNameButtonUI.get(), db->hidenNameIcon, !hidden);
}

// ---- interaction buttons

void HUDShortcuts::SetActiveBuildButtonUI(bool active) {
  view_.SetHUDTabButtonActive(Id::Build, view_.buildButtonUI.get(), active);
}

namespace {

// Shared by both callers. An empty sprite is replaced by the default icon, which is how
// ResetButtonBuildingBlessingBuff clears the offer. Without a config the old price text stays.
void ShowBlessingOffer(HUDShortcuts& shortcuts, platform::SpriteRef sprite) {
  if (!sprite)
    if (const UIResourceDatabase* db = UIRes::DB()) sprite = db->defaultIcon;
  if (platform::Image* icon = shortcuts.iconStatBlessingBuff.get()) icon->SetSprite(std::move(sprite));
  const BM::IDataHub* hub = Hub();
  if (const auto config = hub ? hub->GetGameDataConfig() : nullptr)
    SetText(shortcuts.costReceiveBlessingBuff.get(), std::to_string(config->CostReceiveBlessingBuff));
}

}  // namespace

void HUDShortcuts::OnLoadDataToButtonBuilding(BM::StatType stat) {
  ShowBlessingOffer(*this, UIRes::FindUIElement<BM::StatType, platform::SpriteRef>(stat));
}

void HUDShortcuts::ResetButtonBuildingBlessingBuff() { ShowBlessingOffer(*this, nullptr); }

int64_t HUDShortcuts::GetTrapRepairNowUnixSeconds() {
  const BM::IDataHub* hub = Hub();
  // The hub's clock is preferred, and the device's UTC time is the fallback.
  const platform::DateTime now = hub ? hub->CurrentTime() : platform::DateTime::UtcNow();
  // Integer division drops the part of a second: 1999 ms gives 1.
  return now.ToUnixTimeMilliseconds() / 1000;
}

// A deadline of 1000 at time 940 formats 60 seconds; at time 1010 the difference of -10 is raised
// to 0.
std::string HUDShortcuts::FormatTrapRepairTimeLeft(int64_t deadline, int64_t now) {
  return KDR::DataModel::Utils::DataUtils::GetTimeFormatFromTotalSeconds(
      static_cast<double>(std::max<int64_t>(0, deadline - now)), false, true);
}

// The button and the time text are separate. A pending request blocks the button but leaves the
// countdown running, and the countdown also needs a trap that awaits repair and has a deadline
// above 0.
void HUDShortcuts::SetTrapRepairButtonState(bool visible, bool pending, const TrapRepairState* trap) {
  TabButtonUI* button = buttonTrapRepair.get();
  if (button) {
    SetActive(button, visible);
    SetText(button->text.get(), std::to_string(kRepairPrice));
    if (button->blockInteractable) button->blockInteractable->SetPending(pending);
    // A hidden or pending button does not take clicks, so a second repair cannot be started from
    // it while the first is under way.
    if (button->uiButton) button->uiButton->SetInteractable(visible && !pending);
  }
  const bool showTime = visible && trap && trap->state == TrapRepairState::kAwaitingRepair && button &&
                        trap->repairDeadlineUnixSeconds > 0;
  platform::Text* text = trapRepairTimeLeft.get();
  SetActive(text, showTime);
  if (!showTime) {
    SetText(text, "");
    // Time left is never below 0, so -1 matches no real value and the next showing is certain to
    // write its text.
    lastTrapRepairSeconds = -1;
    return;
  }
  const int64_t now = GetTrapRepairNowUnixSeconds();
  const int64_t left = std::max<int64_t>(0, trap->repairDeadlineUnixSeconds - now);
  // Calls within the same second stop here and spare the formatting and the text update.
  if (left == lastTrapRepairSeconds) return;
  SetText(text, FormatTrapRepairTimeLeft(trap->repairDeadlineUnixSeconds, now));
  lastTrapRepairSeconds = left;
}

// ---- shortcut buttons

namespace {

void Notice(int dialogId) {
  if (INoticeManager* notices = Notices()) notices->Notify(Dialog(dialogId), nullptr, nullptr);
}

// With no local player the answer is false, so the checks built on it let the click through.
bool InShipLand() {
  const ILocalPlayer* player = LocalPlayer();
  return player && player->IsInShipLand();
}

}  // namespace

void HUDShortcuts::OnClickBag() {
  if (InShipLand()) return Notice(1053);
  NoteClick();
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  // The same button opens and closes: an open ingredient window is closed, otherwise it is opened.
  if (BaseView* ingredients = ui->FindBaseViewWith<IIngredientWindow>(); ingredients && ingredients->IsOpen())
    ingredients->Close();
  else
    ui->OnIngredientView();
}

void HUDShortcuts::OnClickWallet() {
  const ILocalPlayer* player = LocalPlayer();
  // Both an arenaId of 5 and ship land lead to the same notice instead of the wallet.
  if ((player && player->arenaId() == 5) || InShipLand()) return Notice(831);
  if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<IWalletWindow>();
}

void HUDShortcuts::OnClickAutoButton() {
  if (InShipLand()) return Notice(899);
  if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<IAutomationWindow>();
}

void HUDShortcuts::OnClickCraft() {
  NoteClick();
  if (UIManager* ui = UIManager::instance()) ui->OnCraftView();
}

void HUDShortcuts::OnClickBuilding() {
  if (UIManager* ui = UIManager::instance()) ui->OnOpenBuildingListView();
}

void HUDShortcuts::OnClickAnnouncement() {
  if (UIManager* ui = UIManager::instance()) ui->OpenAnnouncementView();
}

void HUDShortcuts::OnClickHistoryReward() {
  if (UIManager* ui = UIManager::instance()) ui->OpenHistoryRewardView();
}

void HUDShortcuts::OnClickSeasonInfo() {
  if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<ISeasonInfoWindow>();
}

void HUDShortcuts::OnClickSeasonProgress() {
  if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<ISeasonProgressWindow>();
}

void HUDShortcuts::OnClickClanRaidEvent() {
  UIManager* ui = UIManager::instance();
  // The tab can be selected only on an open window, so a failed opening ends the click here.
  if (!ui || !ui->OpenViewWith<ISeasonProgressWindow>()) return;
  if (ISeasonProgressWindow* progress = ui->FindViewWith<ISeasonProgressWindow>()) progress->SelectSeasonTab();
}

void HUDShortcuts::OnClickMapPos() {
  const ILocalPlayer* player = LocalPlayer();
  // The map opens only for an initialized player who has a character map and is on Center land. In
  // other cases the click is silently ignored, unlike OnClickAreaClash, which opens the same
  // window without these checks.
  if (!player || !player->isInitialized() || !player->HasCharacterMap() || player->land() != LandKind::Center) return;
  if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<IWorldMapWindow>();
}

void HUDShortcuts::OnClickAreaClash() {
  if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<IWorldMapWindow>();
}

void HUDShortcuts::OnClickChat() {
  if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<IChatWindow>();
}

void HUDShortcuts::OnClickSetting() {
  if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<ISettingWindow>();
}

void HUDShortcuts::OnClickHelp() {
  if (UIManager* ui = UIManager::instance()) ui->OpenView<HelpView>();
}

void HUDShortcuts::OnClickCollection() {
  if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<ICollectionWindow>();
}

void HUDShortcuts::OnClickClanLeaderboard() {
  if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<ILeaderboardWindow>();
}

void HUDShortcuts::OnClickAvatar() {
  // Ignored while something is being placed, before the click is even noted.
  if (IsPlacing()) return;
  NoteClick();
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  ui->OpenViewWith<ICharacterInfoWindow>();
  // The ingredient window is closed after the character window opens, so the two do not stay open
  // together.
  if (BaseView* ingredients = ui->FindBaseViewWith<IIngredientWindow>(); ingredients && ingredients->IsOpen())
    ingredients->Close();
}

void HUDShortcuts::OnClickClan() {
  if (UIManager* ui = UIManager::instance()) ui->OnClickClan(-1);
}

void HUDShortcuts::OnClickMarket() {
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  // Tested before the config, so a blocked market shows its own notice even when the config is
  // missing too.
  if (ui->IsMarketVietnamBlocked()) return Notice(1387);
  const BM::IDataHub* hub = Hub();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  // A missing config is treated like a closed market: the window stays shut until the config
  // allows it.
  if (!config || !config->canCheckMarket || InShipLand()) return Notice(1052);
  ui->OpenViewWith<IMarketPlaceWindow>();
}

void HUDShortcuts::OnClickShop() {
  if (UIManager* ui = UIManager::instance()) ui->OpenViewWith<IShopWindow>("ShopIAPView");
}

void HUDShortcuts::OnClickZoomCameraArena() {
  NoteClick();
  if (UIManager* ui = UIManager::instance()) ui->OnClickCameraZoom();
}

void HUDShortcuts::OnClickHidenName() {
  NoteClick();
  UIManager* ui = UIManager::instance();
  PlayerLocalSetting* setting = ui ? ui->playerSetting() : nullptr;
  if (!setting) return;
  setting->SetIsHiddenName(!setting->IsHiddenName());
  // Reads the setting back after the flip, so the font handling gets the new state.
  UIManager::OnClickFontSizeZero(setting->IsHiddenName());
}

void HUDShortcuts::OnClickDailyQuest() {
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  ui->SetIconFocus(nullptr);
  NoteClick();
  IDailyQuestsWindow* quests = ui->FindViewWith<IDailyQuestsWindow>();
  if (!quests) return;
  quests->OpenFromMenu();
  // The tab change is delayed and runs on the view, so this click handler returns at once.
  view_.StartCoroutine(MoveQuestWindowToMainTab());
}

platform::Routine HUDShortcuts::MoveQuestWindowToMainTab() {
  co_yield platform::WaitForSeconds{kQuestTabDelay};
  UIManager* ui = UIManager::instance();
  // The window is fetched again after the wait instead of being carried across it, as it may be
  // gone by then.
  IDailyQuestsWindow* quests = ui ? ui->FindViewWith<IDailyQuestsWindow>() : nullptr;
  // Only tab 1 is moved to tab 0. If the window stands on another tab, it is left there.
  if (!quests || quests->TabIndex() != 1) co_return;
  HUDLogger::Log("View", "Move to tab daily");
  quests->MoveToTab(0);
}

void HUDShortcuts::OnClickStopNavigation() {
  NoteClick();
  if (INavigationManager* navigation = platform::Service<INavigationManager>::Get()) navigation->Stop();
}

void HUDShortcuts::OnClickTrapRepairPanel() {
  if (UIManager* ui = UIManager::instance()) ui->OnRepairTrap();
}

void HUDShortcuts::OnNavigationGo(const std::string& clientToken) {
  const ISession* session = Session();
  // The cyclic quest marker appears only if the token belongs to this session. OnNavigationStop
  // takes no token and hides the marker in each case.
  if (session && session->IsCorrectClientToken(clientToken)) SetActive(view_.revive.cyclicQuestNavigation.get(), true);
}

void HUDShortcuts::OnNavigationStop() { SetActive(view_.revive.cyclicQuestNavigation.get(), false); }

// ---- dots and notices

void HUDShortcuts::ActiveNewNotifyHUDMenu(bool active) { SetActive(view_.menuButtonNotifyDot.get(), active); }

void HUDShortcuts::SetActiveShortcutNotify(UIElementType type, bool active) {
  SetActive(GetShortcutNotifyDot(type), active);
}

// Searches the list in order. If a type is entered twice the first entry wins, and a type without
// an entry gives null.
platform::GameObject* HUDShortcuts::GetShortcutNotifyDot(UIElementType type) const {
  for (const auto& entry : shortcutNotifyDots)
    if (entry.elementType == type) return entry.dot.get();
  return nullptr;
}

void HUDShortcuts::NotifyMenuPanel(int32_t kind, bool active) {
  switch (kind) {
    case kTutorial:
      if (UIElementHost* host = view_.Host())
        if (platform::GameObject* quest = host->FindSceneObject(UIElementType::Quest)) {
          // The quest object and its animator are switched together, so the animation runs only
          // while the tutorial hint is active.
          SetActive(quest, active);
          if (auto* animator = quest->GetComponent<platform::Animator>()) animator->SetEnabled(active);
        }
      break;
    case kNewQuest: {
      const ILocalPlayer* player = LocalPlayer();
      // In beginner land, or without a player, the dot is not touched at all, so a request to turn
      // it off is skipped as well.
      if (!player || player->IsInBeginnerLand()) break;
      platform::GameObject* dot = GetShortcutNotifyDot(UIElementType::Quest);
      SetActive(dot, active);
      // The dot is scaled only when it is being turned on and has a TweenUI. Turning it off just
      // hides it.
      if (TweenUI* tween = dot && active ? dot->GetComponent<TweenUI>() : nullptr) tween->TweenScale();
      break;
    }
    case kNewRequestJoinClan:
      SetActive(GetShortcutNotifyDot(UIElementType::Clan), active);
      // For a join request the clan button itself is animated, not the dot.
      if (TabButtonUI* clan = view_.clanButtonUI.get(); clan && active && clan->tweenUI) clan->tweenUI->TweenScale();
      break;
    default: break;
  }
}

void HUDShortcuts::OnNotifyMiddle(const std::string& text) {
  if (INoticeManager* notices = Notices()) notices->ShowMiddleNotice(text);
}

// ---- first visits

void HUDShortcuts::LoadSettingIsFirstAnyZone() {
  const ISession* session = Session();
  // Without a session both flags become false, so OnCheckWarning finds no first visit to report.
  isFirstOnGreyZone = session && session->isFirstOnGreyZone();
  isFirstOnWhiteZone = session && session->isFirstOnWhiteZone();
}

void HUDShortcuts::OnCheckWarning() {
  WarningUI* warning = warningUI.get();
  ISession* session = Session();
  const BM::IDataHub* hub = Hub();
  // Waits while a banner is showing or the first-visit flags are still loading, and stays quiet in
  // tournaments. These checks come before the flags are used, so a visit at such a moment does not
  // use up its warning.
  if ((warning && warning->IsShowing()) || !session || session->isLoadingIsFirstOnAnyZone() ||
      (hub && hub->IsTournament()))
    return;
  const ILocalPlayer* player = LocalPlayer();
  if (!player || player->land() != LandKind::Center) return;
  const auto zone = player->zoneType();
  std::optional<BM::RuntimeZoneType> kind;
  // The grey-zone flag goes with the Undead zone type. Clearing the member stops the next check
  // from warning again, and saving through the session records the visit beyond this object.
  if (isFirstOnGreyZone && zone == BM::RuntimeZoneType::Undead) {
    isFirstOnGreyZone = false;
    session->SaveIsFirstOnGreyZone(false);
    kind = BM::RuntimeZoneType::Undead;
  } else if (isFirstOnWhiteZone && zone == BM::RuntimeZoneType::White) {
    isFirstOnWhiteZone = false;
    session->SaveIsFirstOnWhiteZone(false);
    kind = BM::RuntimeZoneType::White;
  }
  // Nothing to warn about: the anchors stay where they are and no empty banner shows.
  if (!kind || !warning) return;
  // Remembers which WarningUI already has the handler. Without this test each warning would
  // subscribe again, and closing one banner would reopen the anchors several times. A replaced
  // WarningUI gets its own subscription.
  if (hookedWarning_.get() != warning) {
    hookedWarning_ = warning;
    warning->onBannerClosed.Subscribe([self = platform::Ref<HUDView>(&view_)] {
      // The banner may close after the view is gone, so the handler checks the Ref before using
      // it.
      if (HUDView* view = self.get()) view->OnOpenLeftRightAnchor();
    });
  }
  // The side anchors close before the banner loads its content, and the onBannerClosed handler
  // opens them again.
  view_.OnCloseLeftRightAnchor();
  warning->OnLoadDataUI_LandType(*kind);
}
