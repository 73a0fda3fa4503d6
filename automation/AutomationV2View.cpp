/*
 * Runs the automation window: it switches tabs, guards unsaved drafts, sends them to the server
 * and passes the replies to the panels. A click on a tab goes through the draft guard, then
 * SelectTab, then OnTabChange, which loads what the tab shows. SaveDraft sends a panel's elements
 * and lists the panel in awaitingReply_; a loaded or updated setting takes it off the list as
 * clean, a failure takes it off as dirty. InitializePanels hands the panels their callbacks once,
 * so the panels have to be set before it runs.
 */
#include "automation/AutomationV2View.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "automation/BuyAutoPanel.h"
#include "automation/MergeIngredientAutoPanel.h"
#include "automation/PlayerAuto.h"
#include "automation/SettingAutoPanel.h"
#include "automation/SettingAutoSellEquipmentPanel.h"
#include "automation/SettingAutoSellIngredientPanel.h"
#include "characters/PlayerBehavior.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Tween.h"
#include "session/ClientManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::AutoType;

namespace {

bool IsMergePanelKind(AutoType autoType) {
  switch (autoType) {
    case AutoType::AutoMergeIngredient:
    case AutoType::MergeByRarity:
    case AutoType::MixIngredient:
    case AutoType::MixRarity:
    case AutoType::AutoMergeAllowedIngredientLevel:
    case AutoType::AutoMergeAllowedEventItem:
    case AutoType::AutoMergeAllowedEventItemLevel: return true;
    default: return false;
  }
}

bool IsSellIngredientKind(AutoType autoType) {
  return autoType == AutoType::AutoSellEventItem || autoType == AutoType::AutoSellIngredient;
}

// Takes whatever IsAutoSellType accepts minus the two kinds of the ingredient tab, so a kind newly
// accepted there falls to the equipment panel unless IsSellIngredientKind names it.
bool IsSellEquipmentKind(AutoType autoType) {
  return AutomationKinds::IsAutoSellType(autoType) && !IsSellIngredientKind(autoType);
}

// Kinds that no panel shows.
bool IsUnshownKind(AutoType autoType) {
  switch (autoType) {
    case AutoType::AutoShieldActivated:
    case AutoType::TargetFarmX:
    case AutoType::TargetFarmY:
    case AutoType::TargetMoveX:
    case AutoType::TargetMoveY:
    case AutoType::AutoMove:
    case AutoType::GoldPreferMergeLevel:
    case AutoType::DiamondPreferMergeLevel:
    case AutoType::MixEventItem:
    case AutoType::AutoMergeAllowedIngredient: return true;
    default: return false;
  }
}

// The local player object; null before it was handed over.
PlayerBehavior* WindowLocalPlayer() {
  // The cast also gives null when the session's object is not a PlayerBehavior, so callers need
  // one null check for both cases.
  const ClientManager* session = ClientManager::Instance();
  return session ? dynamic_cast<PlayerBehavior*>(session->myCharacterObject()) : nullptr;
}

}  // namespace

// ---- tabs

IAutomationDraftPanel* AutomationV2View::PanelOfTab(int tab) const {
  // The auto tab and the packages tab keep no draft. Null therefore means there is nothing to
  // guard, save or discard, and callers test for it.
  switch (tab) {
    case TAB_SELL_EQUIPMENT: return autoSellEquipmentPanel;
    case TAB_SELL_INGREDIENT: return autoSellIngredientPanel;
    case TAB_MERGE_INGREDIENT: return mergeIngredientAutoPanel;
    default: return nullptr;
  }
}

bool AutomationV2View::IsCurrentDraftDirty() const {
  const IAutomationDraftPanel* panel = PanelOfTab(CurrentTab());
  return panel && panel->HasDirtyChanges();
}

// Looks at the three list panels whatever tab is shown, because closing the window ends the edits
// on hidden tabs too; a tab change asks about the current tab alone.
bool AutomationV2View::IsAnyDraftDirty() const {
  for (const IAutomationDraftPanel* panel : {autoSellEquipmentPanel, autoSellIngredientPanel, mergeIngredientAutoPanel})
    if (panel && panel->HasDirtyChanges()) return true;
  return false;
}

void AutomationV2View::SelectTab(int tab) {
  if (tab < 0 || tab >= TabCount) return;
  // With a tab bar, setting currentTab_ and running OnTabChange is left to the listener bound in
  // BindTabs. Without one, both steps are done directly below.
  if (tabsUI) {
    tabsUI->SetTab(tab);
    return;
  }
  currentTab_ = tab;
  OnTabChange(tab);
}

void AutomationV2View::OnTabChange(int tab) {
  if (IAutomationDraftPanel* panel = PanelOfTab(tab)) panel->OnLoadDataUI();
  if (SettingAutoPanel* settings = settingAutoPanel.get()) {
    settings->gameObject().SetActive(tab == TAB_AUTO);
    if (tab == TAB_AUTO) settings->OnLoadDataUI();
  }
  if (BuyAutoPanel* packages = buyAutoPanel.get()) {
    packages->gameObject().SetActive(tab == TAB_BUY_AUTO);
    if (tab == TAB_BUY_AUTO) {
      packages->OnLoadDataUI();
      packages->OnLoadUIComplete();
    }
  }
  if (mergeIngredientAutoPanel) mergeIngredientAutoPanel->SetShown(tab == TAB_MERGE_INGREDIENT);
  // The package duration belongs to the two sell tabs. There the AutoSellIngredient package
  // decides whether it shows; on the other tabs it is hidden outright.
  if (tab == TAB_SELL_EQUIPMENT || tab == TAB_SELL_INGREDIENT)
    RefreshPackageDuration();
  else if (packageDuration)
    packageDuration->SetActive(false);
}

bool AutomationV2View::IsPackageDurationShown() const { return packageDuration && packageDuration->activeSelf(); }

void AutomationV2View::RefreshPackageDuration() {
  if (!packageDuration) return;
  packageDuration->SetActive(
      AutomationPanelSource::Game().HasPackageStat(KDR::DataModels::BaseModels::VipBonusType::AutoSellIngredient));
}

void AutomationV2View::BindTabs() {
  // Initialization and loading both call this. The flag keeps a second listener from being added,
  // which would run OnTabChange twice per change. As long as no tab bar is set the flag stays
  // false, so a later call can still bind.
  if (!tabsUI || tabsBound_) return;
  tabsBound_ = true;
  tabsUI->OnTabChange.AddListener([this](int tab) {
    currentTab_ = tab;
    OnTabChange(tab);
  });
  tabsUI->CanChangeTab = [this](int next) { return CanChangeAutomationTab(next); };
}

void AutomationV2View::ClickTab(int tab) {
  // Hidden tabs are refused here because SelectTab checks the range alone.
  if (tab < 0 || tab >= TabCount || !tabVisible_[tab] || tab == CurrentTab()) return;
  if (!CanChangeAutomationTab(tab)) return;
  SelectTab(tab);
}

void AutomationV2View::OnLoadDataUI(BaseViewParamRef param) {
  BaseView::OnLoadDataUI(std::move(param));
  BindTabs();
  if (loading) loading->SetActive(false);
  ILocalPlayer* player = myCharacter();
  if (!player) {
    platform::Debug::LogWarning("[AutomationV2View] OnLoadDataUI: myCharacter is null, skipping load");
    return;
  }
  platform::CanvasGroup* content = fadeGroupParent.get();
  // Disabled only after the player check, so the early return above cannot leave the content
  // disabled; it is enabled again once the tabs are set up.
  if (content) content->SetEnabled(false);
  const bool beginner = player->IsInBeginnerLand();
  for (int tab = 0; tab < TabCount; ++tab) {
    // In the beginner land just the two sell tabs stay visible, and SelectTab below then moves the
    // player to the equipment tab even if another one was current.
    tabVisible_[tab] = !beginner || tab == TAB_SELL_EQUIPMENT || tab == TAB_SELL_INGREDIENT;
    if (tabsUI) tabsUI->SetTabVisible(tab, tabVisible_[tab]);
    // The button list may be shorter than TabCount or hold empty entries, so both are checked for
    // each tab.
    if (tab < static_cast<int>(tabButtons.size()) && tabButtons[static_cast<std::size_t>(tab)])
      tabButtons[static_cast<std::size_t>(tab)]->SetActive(tabVisible_[tab]);
  }
  SelectTab(beginner ? TAB_SELL_EQUIPMENT : CurrentTab());
  StartCoroutine(FitTabMarkerCO());
  if (content) content->SetEnabled(true);
}

platform::Routine AutomationV2View::FitTabMarkerCO() {
  co_yield platform::NextFrame{};
  // The tab bar, marker and button are looked up after the wait, so no pointer to them is carried
  // across the frame.
  TabsUI* tabs = tabsUI.get();
  platform::RectTransform* marker = tabs ? tabs->buttonTweenObj.get() : nullptr;
  TabButtonUI* first = tabs && !tabs->buttons.empty() ? tabs->buttons.front().get() : nullptr;
  if (!marker || !first) co_return;
  // The marker's width follows the first button, measured on its own rect when no rectArea is set;
  // the marker keeps its height.
  platform::RectTransform* rect =
      first->rectArea ? first->rectArea.get() : first->gameObject().GetComponent<platform::RectTransform>();
  if (!rect) co_return;
  // The bar's slide toward the current button would otherwise keep resizing the marker to the full
  // button for its remaining time.
  platform::Tweens::Kill(marker, true);
  marker->SetSizeDelta({rect->sizeDelta().x - kTabMarkerInset, marker->sizeDelta().y});
}

// ---- the draft guard

void AutomationV2View::ShowUnsavedChangesDialog(std::function<void()> save, std::function<void()> discard) {
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (!notices) {
    // Nowhere to ask: the draft is kept and the player stays where they are.
    platform::Debug::LogWarning("[AutomationV2View] no notice manager to ask about unsaved changes");
    return;
  }
  IUIManager* ui = platform::Service<IUIManager>::Get();
  std::string text = ui ? ui->GetDialog(UnsavedChangesDialog) : std::string();
  if (text.empty()) text = kUnsavedChangesText;
  // The two answers sit in the first and third callback slots with null between them. Swapping
  // them would make the save answer drop the draft.
  notices->Notify(text, std::move(save), nullptr, std::move(discard));
}

// True means the tab may change at once. With a dirty draft it returns false right away, and the
// dialog's answer later saves or drops the draft and makes the move itself through SelectTab.
bool AutomationV2View::CanChangeAutomationTab(int next) {
  if (!IsCurrentDraftDirty()) return true;
  // The panel is fetched now and captured, since the answer comes later and must act on the draft
  // the question was about.
  IAutomationDraftPanel* panel = PanelOfTab(CurrentTab());
  ShowUnsavedChangesDialog(
      [this, panel, next] {
        SaveDraft(panel);
        SelectTab(next);
      },
      [this, panel, next] {
        panel->DiscardDraft();
        SelectTab(next);
      });
  return false;
}

// With no dirty draft the action runs within this call. Otherwise it runs after either answer, and
// not at all when there is no notice manager to ask. On the save path it does not wait for the
// server's reply.
void AutomationV2View::RunAfterCurrentAutoSellDraftResolved(std::function<void()> action) {
  if (!IsCurrentDraftDirty()) return action();
  IAutomationDraftPanel* panel = PanelOfTab(CurrentTab());
  ShowUnsavedChangesDialog(
      [this, panel, action] {
        SaveDraft(panel);
        action();
      },
      [panel, action] {
        panel->DiscardDraft();
        action();
      });
}

void AutomationV2View::OnClickClose() {
  if (!IsAnyDraftDirty()) return CloseWindow();
  ShowUnsavedChangesDialog(
      [this] {
        SaveAllDrafts();
        CloseWindow();
      },
      [this] {
        DiscardAllDrafts();
        CloseWindow();
      });
}

void AutomationV2View::CloseWindow() { Close(); }

// Drafts that were not sent are dropped here without a question, so the player has to be asked
// earlier, as OnClickClose does.
void AutomationV2View::OnClosed() {
  if (SettingAutoPanel* settings = settingAutoPanel.get()) settings->OnClose();
  // A sent draft waits for its reply; the rest is dropped.
  for (IAutomationDraftPanel* panel : {autoSellEquipmentPanel, autoSellIngredientPanel, mergeIngredientAutoPanel})
    if (panel && panel->HasDirtyChanges() &&
        std::find(awaitingReply_.begin(), awaitingReply_.end(), panel) == awaitingReply_.end())
      panel->DiscardDraft();
  if (PlayerBehavior* player = WindowLocalPlayer())
    if (PlayerAuto* playerAuto = player->GetComponent<PlayerAuto>()) {
      const ISession* session = platform::Service<ISession>::Get();
      playerAuto->ProcessAllAutoSellSettings(session ? session->GetClientToken() : std::string());
    }
  if (loading) loading->SetActive(false);
  BaseView::OnClosed();
}

// ---- the list-tab actions

void AutomationV2View::OnClickEnableAllSetting() {
  if (IAutomationDraftPanel* panel = PanelOfTab(CurrentTab())) panel->SelectAllDraft();
}

void AutomationV2View::OnClickDisableAllSetting() {
  if (IAutomationDraftPanel* panel = PanelOfTab(CurrentTab())) panel->DeselectAllDraft();
}

void AutomationV2View::OnClickSaveSetting() { SaveDraft(PanelOfTab(CurrentTab())); }

void AutomationV2View::OnClickDiscardChangeSetting() {
  if (IAutomationDraftPanel* panel = PanelOfTab(CurrentTab())) panel->DiscardDraft();
}

// ---- saving

bool AutomationV2View::Send(bool merge, const ElementList& elements) {
  // An empty draft sends nothing and returns false, which keeps its panel off the waiting list.
  // True means the request was handed over, not that the server accepted it.
  if (elements.empty()) return false;
  // A sender that is set replaces the whole player and command path, so no local player is needed
  // then.
  if (saveSender) {
    saveSender(merge, elements);
    return true;
  }
  PlayerBehavior* player = WindowLocalPlayer();
  if (!player) return false;
  const int32_t token = player->GetApiToken();
  if (merge)
    AutomationCommands::RequestSaveAutoMergeSettings(*player, token, elements);
  else
    AutomationCommands::RequestSaveAutoSellSettings(*player, token, elements);
  return true;
}

bool AutomationV2View::SaveDraft(IAutomationDraftPanel* panel) {
  if (!panel) return false;
  // The merge panel has a request of its own; the equipment and ingredient panels share the
  // auto-sell one.
  const bool merge = panel == mergeIngredientAutoPanel;
  const ElementList elements = panel->BuildDraftElements();
  if (merge)
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const auto& e = elements[i];
      std::string text = "[AutomationV2View] SaveAutoMergeDraft[" + std::to_string(i) + "] ";
      if (e)
        text += KDR::Numeric::FormatText("type={0}, itemId={1}, rareType={2}, value={3}", e->autoType, e->itemId,
                                         e->rareType, e->value);
      else
        text += "null";
      platform::Debug::Log(text);
    }
  if (!Send(merge, elements)) return false;
  // A panel is listed once even when it is saved again before the reply, and the searches
  // elsewhere rely on finding it by its pointer.
  if (std::find(awaitingReply_.begin(), awaitingReply_.end(), panel) == awaitingReply_.end())
    awaitingReply_.push_back(panel);
  return true;
}

void AutomationV2View::SaveAllDrafts() {
  // The two sell drafts travel in one request, equipment first. Drafts of 3 and 2 elements make
  // one list of 5, and both panels then wait for a reply. The merge draft follows as a separate
  // request.
  ElementList sell;
  std::vector<IAutomationDraftPanel*> sellPanels;
  for (IAutomationDraftPanel* panel : {autoSellEquipmentPanel, autoSellIngredientPanel}) {
    if (!panel || !panel->HasDirtyChanges()) continue;
    for (const auto& e : panel->BuildDraftElements()) sell.push_back(e);
    sellPanels.push_back(panel);
  }
  if (Send(false, sell))
    for (IAutomationDraftPanel* panel : sellPanels)
      if (std::find(awaitingReply_.begin(), awaitingReply_.end(), panel) == awaitingReply_.end())
        awaitingReply_.push_back(panel);
  if (mergeIngredientAutoPanel && mergeIngredientAutoPanel->HasDirtyChanges()) SaveDraft(mergeIngredientAutoPanel);
}

void AutomationV2View::DiscardAllDrafts() {
  for (IAutomationDraftPanel* panel : {autoSellEquipmentPanel, autoSellIngredientPanel, mergeIngredientAutoPanel})
    if (panel && panel->HasDirtyChanges()) panel->DiscardDraft();
}

IAutomationDraftPanel* AutomationV2View::PanelOfKind(AutoType autoType) const {
  if (IsSellEquipmentKind(autoType)) return autoSellEquipmentPanel;
  if (IsSellIngredientKind(autoType)) return autoSellIngredientPanel;
  // A reply carrying AutoMergeAllowedIngredient changes no control, yet it still confirms the
  // merge draft, so the kind is added here although IsMergePanelKind leaves it out.
  if (IsMergePanelKind(autoType) || autoType == AutoType::AutoMergeAllowedIngredient) return mergeIngredientAutoPanel;
  return nullptr;
}

// Null settles every waiting panel, otherwise just the named one. With equipment and merge waiting
// and merge named, equipment is skipped and merge is marked clean and removed. A panel that is not
// waiting is left alone, so a reply does not clear edits that were never sent.
void AutomationV2View::SettleAwaitingReply(IAutomationDraftPanel* only) {
  for (auto it = awaitingReply_.begin(); it != awaitingReply_.end();) {
    if (only && *it != only) {
      ++it;
      continue;
    }
    (*it)->MarkDraftClean();
    it = awaitingReply_.erase(it);
  }
}

// ---- the server's replies

void AutomationV2View::SwitchToBuyTab(int32_t vipBonusType) {
  RunAfterCurrentAutoSellDraftResolved([this, vipBonusType] {
    // The tab is selected before the scroll because the tab change is what activates and loads the
    // packages panel.
    SelectTab(TAB_BUY_AUTO);
    if (BuyAutoPanel* packages = buyAutoPanel.get())
      packages->ScrollTo(static_cast<KDR::DataModels::BaseModels::VipBonusType>(vipBonusType));
    else
      platform::Debug::Log("[AutomationV2View] no packages panel to scroll to the package of bonus " +
                           std::to_string(vipBonusType));
  });
}

void AutomationV2View::ClickBuyAutomationTile() {
  RunAfterCurrentAutoSellDraftResolved([this] {
    SelectTab(TAB_BUY_AUTO);
    if (BuyAutoPanel* packages = buyAutoPanel.get()) {
      packages->ScrollToFirstAvailableByCurrency(KDR::DataModels::BaseModels::CurrencyID::AutomationTile);
      packages->HightLightTargetBox(0.5f);
    }
  });
}

void AutomationV2View::ClickDialogBuyNavigation() {
  if (BuyAutoPanel* packages = buyAutoPanel.get()) packages->HightLightTargetBox(0.2f);
}

void AutomationV2View::UpdateShieldCooldownUI() {
  if (SettingAutoPanel* settings = settingAutoPanel.get()) settings->OnUpdate();
}

void AutomationV2View::Update() {
  // The settings panel is active on the auto tab alone, so no other tab needs its cooldown
  // refreshed.
  if (IsOpen() && CurrentTab() == TAB_AUTO) UpdateShieldCooldownUI();
}

void AutomationV2View::InitSetting() {
  if (PlayerBehavior* player = WindowLocalPlayer())
    AutomationCommands::RequestGetAutomationSetting(*player, player->GetApiToken());
}

void AutomationV2View::OnTargetFarmUpdated(float x, float y) {
  (void)x, (void)y;
  // The coordinates are not passed on; the panel is told to reload its selected ingredient
  // instead. On another tab this can be skipped, since returning to the auto tab loads the panel
  // anyway.
  if (CurrentTab() == TAB_AUTO)
    if (SettingAutoPanel* settings = settingAutoPanel.get()) settings->ReloadIngredientSelected();
}

// The window shows no move target: the auto-play keeps the stored one in its copy of the settings.
void AutomationV2View::OnTargetMoveUpdated(float x, float y) { (void)x, (void)y; }

void AutomationV2View::ReLoad() {
  if (!IsOpen()) return;
  if (!myCharacter()) {
    platform::Debug::LogWarning("[AutomationV2View] ReLoad: myCharacter is null, skipping reload");
    return;
  }
  // List drafts survive a reload: the sell tabs refresh the package duration alone and the merge
  // tab nothing. The auto tab goes through a coroutine because the player's data may not be ready
  // yet.
  switch (CurrentTab()) {
    case TAB_SELL_EQUIPMENT:
    case TAB_SELL_INGREDIENT: RefreshPackageDuration(); break;
    case TAB_AUTO: StartCoroutine(ReloadAutoPanelCO()); break;
    case TAB_BUY_AUTO:
      if (BuyAutoPanel* packages = buyAutoPanel.get()) packages->Reload();
      break;
    default: break;
  }
}

// Waits one frame, then checks up to five times with a frame between checks, five frames at most.
// Data that is ready on the third check is logged as 2 retries, since the count starts at 0.
platform::Routine AutomationV2View::ReloadAutoPanelCO() {
  constexpr int kMaxChecks = 5;
  co_yield platform::NextFrame{};
  AutomationPanelSource& game = AutomationPanelSource::Game();
  for (int check = 0; check < kMaxChecks; ++check) {
    // Panel and source are read anew at each check, as either may change during a wait. Without a
    // panel the game's source is asked, and once it is ready the loop ends with nothing to load.
    SettingAutoPanel* settings = settingAutoPanel.get();
    AutomationPanelSource& source = settings ? *settings->source : game;
    if (source.HasPlayer() && source.HasAutoPlay() && source.Data()) {
      if (settings) settings->OnLoadDataUI();
      platform::Debug::Log(
          KDR::Numeric::FormatText("[AutomationV2View] ReloadAutoPanelCO: Reloaded after {0} retries", check));
      co_return;
    }
    if (check + 1 < kMaxChecks) co_yield platform::NextFrame{};
  }
  platform::Debug::LogWarning(
      "[AutomationV2View] ReloadAutoPanelCO: playerAuto not ready after max retries, attempting reload anyway");
  SettingAutoPanel* settings = settingAutoPanel.get();
  // The last attempt asks for a player only, so the panel's load may run while auto-play or the
  // settings data is still absent.
  if (settings && settings->source->HasPlayer()) settings->OnLoadDataUI();
}

// Call this before InitializePanels: that method runs once, and a panel set afterwards gets no
// callbacks from it.
void AutomationV2View::SetListPanels(IAutomationDraftPanel* equipment, IAutomationDraftPanel* ingredient,
                                     IAutomationDraftPanel* merge) {
  autoSellEquipmentPanel = equipment;
  autoSellIngredientPanel = ingredient;
  mergeIngredientAutoPanel = merge;
}

void AutomationV2View::InitializePanels() {
  if (panelsInitialized_) return;
  panelsInitialized_ = true;
  if (packageDuration) packageDuration->SetActive(false);
  BindTabs();
  if (BuyAutoPanel* packages = buyAutoPanel.get()) packages->Initialize();
  const auto shop = [this](int32_t bonus) { SwitchTabBuyAuto(bonus); };
  const auto confirm = [this] { ClickDialogBuyNavigation(); };
  const auto enableAll = [this] { OnClickEnableAllSetting(); };
  const auto disableAll = [this] { OnClickDisableAllSetting(); };
  const auto save = [this] { OnClickSaveSetting(); };
  const auto discard = [this] { OnClickDiscardChangeSetting(); };
  // The list panels can share the same callbacks because these act on the panel of the current
  // tab, not on the one that called.
  for (IAutomationDraftPanel* panel : {autoSellIngredientPanel, autoSellEquipmentPanel})
    if (panel) panel->Initialize(shop, confirm, enableAll, disableAll, save, discard);
  if (SettingAutoPanel* settings = settingAutoPanel.get())
    settings->Initialize(this, shop, confirm, [this] { ClickBuyAutomationTile(); });
  if (mergeIngredientAutoPanel)
    mergeIngredientAutoPanel->Initialize(shop, confirm, enableAll, disableAll, save, discard);
}

platform::Routine AutomationV2View::OnInitialize() {
  InitializePanels();
  co_yield BaseView::OnInitialize();
}

void AutomationV2View::OnManagerReload() {
  BaseView::OnManagerReload();
  for (IAutomationDraftPanel* panel : {autoSellEquipmentPanel, autoSellIngredientPanel})
    if (panel) panel->OnManagerReload();
  if (SettingAutoPanel* settings = settingAutoPanel.get()) settings->OnManagerReload();
  if (mergeIngredientAutoPanel) mergeIngredientAutoPanel->OnManagerReload();
  if (BuyAutoPanel* packages = buyAutoPanel.get()) packages->OnManagerReload();
}

void AutomationV2View::OnAutomationSettingLoaded() {
  // Settling comes before the open check because a draft sent just before closing is still waiting
  // when the window is shut.
  SettleAwaitingReply();
  if (!IsOpen()) return;
  if (SettingAutoPanel* settings = settingAutoPanel.get()) {
    settings->ReloadSettingFromServer();
    settings->FinishAutoFarmRequest();
  }
  for (IAutomationDraftPanel* panel : {autoSellEquipmentPanel, autoSellIngredientPanel})
    if (panel) panel->LoadSettings();
  if (mergeIngredientAutoPanel) mergeIngredientAutoPanel->OnLoadDataUI();
  platform::Debug::Log("[AutomationV2View] Settings loaded from server");
}

void AutomationV2View::OnAutomationSettingUpdated(const AutoSettingElement& element) {
  // The stored element confirms the draft of its panel.
  if (IAutomationDraftPanel* panel = PanelOfKind(element.autoType)) SettleAwaitingReply(panel);
  UpdateUIForElement(element);
  platform::Debug::Log("[AutomationV2View] Setting updated: " + KDR::EnumName(element.autoType));
}

void AutomationV2View::OnAutomationSettingFailed() {
  SettingAutoPanel* settings = settingAutoPanel.get();
  // The auto-farm request is finished on failure as on success and whatever tab is shown, so it
  // does not stay pending after a refusal.
  if (settings) settings->FinishAutoFarmRequest();
  if (settings && CurrentTab() == TAB_AUTO) settings->ReloadSettingFromServer();
  std::vector<IAutomationDraftPanel*> refused;
  // The swap empties the waiting list at once. The refused panels no longer count as sent, so a
  // later reply does not mark them clean, and closing drops their drafts unless they are saved
  // again.
  refused.swap(awaitingReply_);
  std::vector<IAutomationDraftPanel*> reloaded;
  if (CurrentTab() == TAB_MERGE_INGREDIENT && mergeIngredientAutoPanel) {
    mergeIngredientAutoPanel->OnLoadDataUI();
    reloaded.push_back(mergeIngredientAutoPanel);
  }
  // Both sell panels are reloaded whichever request failed.
  for (IAutomationDraftPanel* panel : {autoSellEquipmentPanel, autoSellIngredientPanel})
    if (panel) {
      panel->LoadSettings();
      reloaded.push_back(panel);
    }
  // A refused draft shows what the server holds and stays unsaved.
  for (IAutomationDraftPanel* panel : refused) {
    // The list keeps a panel from being loaded twice. If a merge draft is refused while the
    // equipment tab is shown, merge was not reloaded above and is loaded here. Marking it dirty
    // comes last, after the load.
    if (std::find(reloaded.begin(), reloaded.end(), panel) == reloaded.end()) panel->LoadSettings();
    panel->MarkDraftDirty();
  }
  platform::Debug::LogWarning("[AutomationV2View] Setting update failed, reverted to server state");
}

void AutomationV2View::UpdateUIForElement(const AutoSettingElement& element) {
  // This test comes before the panel lookup because PanelOfKind would find the merge panel for
  // AutoMergeAllowedIngredient.
  if (IsUnshownKind(element.autoType)) {
    platform::Debug::Log("[AutomationV2View] Unhandled autoType: " + KDR::EnumName(element.autoType));
    return;
  }
  // Kinds of the list panels leave here, so the switch below serves the auto tab's controls only.
  if (IAutomationDraftPanel* panel = PanelOfKind(element.autoType)) return panel->OnSettingUpdated(element);
  SettingAutoPanel* settings = settingAutoPanel.get();
  if (!settings) return;
  // Switches are stored as floats: 1 reads as on, 0 as off, and exactly 0.5 still as off. The
  // sliders below take the raw value instead.
  const bool on = element.value > 0.5f;
  switch (element.autoType) {
    case AutoType::AutoFarm: settings->UpdateAutoFarmToggle(on); break;
    case AutoType::AutoAttackMonster: settings->UpdateAttackMonsterToggle(on); break;
    case AutoType::AutoUseHp: settings->UpdateUseHpToggle(on); break;
    case AutoType::AutoShield: settings->UpdateShieldToggle(on); break;
    case AutoType::AutoWatchAd: settings->UpdateWatchAdToggle(on); break;
    case AutoType::BackToMainVillage: settings->UpdateBackToVillageToggle(on); break;
    case AutoType::FarmRadius: settings->UpdateFarmRadiusSlider(element.value); break;
    case AutoType::UsePotionAtHP: settings->UpdateUsePotionAtHPSlider(element.value); break;
    case AutoType::TargetIngredient:
      // Infinity and NaN have no integer to round to, so they become -1, while 12.0 becomes 12.
      settings->UpdateTargetIngredient(std::isfinite(element.value) ? KDR::Numeric::RoundToInt(element.value) : -1);
      break;
    default: break;
  }
}
