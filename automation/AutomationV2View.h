#pragma once
// The automation window: five tabs (sell equipment, sell ingredients, auto-play settings, merge
// ingredients, buy packages), of which the three list tabs edit drafts. A dirty draft is saved or
// discarded before the player leaves its tab or the window; both auto-sell drafts go in one
// request. A sent draft stays dirty until the server's reply confirms it, so a save the player
// object dropped (not connected, character dead) or the server refused is never shown as saved.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "automation/AutomationCommands.h"
#include "data/records/AutomationSetting.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/CanvasGroup.h"
#include "ui/BaseView.h"
#include "ui/ports/IAutomationWindow.h"
#include "ui/widgets/TabsUI.h"

class SettingAutoPanel;
class BuyAutoPanel;
class SettingAutoSellEquipmentPanel;
class SettingAutoSellIngredientPanel;
class MergeIngredientAutoPanel;

// What the window asks of each of its list tabs (the sell-equipment, sell-ingredient and merge
// panels).
class IAutomationDraftPanel {
 public:
  virtual ~IAutomationDraftPanel() = default;
  virtual bool HasDirtyChanges() const = 0;
  // The draft as the elements to save.
  virtual AutomationCommands::ElementList BuildDraftElements() const = 0;
  virtual void MarkDraftClean() = 0;
  virtual void MarkDraftDirty() = 0;
  // Reloads the client copy (which leaves the draft clean).
  virtual void DiscardDraft() = 0;
  virtual void SelectAllDraft() = 0;
  virtual void DeselectAllDraft() = 0;
  // Shows the client copy again.
  virtual void LoadSettings() = 0;
  virtual void OnLoadDataUI() {}
  // One stored setting of the panel's kinds changed on the server.
  virtual void OnSettingUpdated(const KDR::DataModels::BaseModels::AutoSettingElement& element) { (void)element; }
  // Wires the shop and buy-confirmation callbacks and the four bar actions, once.
  virtual void Initialize(std::function<void(int32_t)> onNavigationToShop, std::function<void()> onConfirm,
                          std::function<void()> enableAll, std::function<void()> disableAll, std::function<void()> save,
                          std::function<void()> discard) {
    (void)onNavigationToShop, (void)onConfirm, (void)enableAll, (void)disableAll, (void)save, (void)discard;
  }
  // The session ended: forget the client copy shown.
  virtual void OnManagerReload() {}
  // Shows or hides the panel's content as its tab is entered or left.
  virtual void SetShown(bool shown) { (void)shown; }
};

class AutomationV2View : public BaseView, public IAutomationWindow {
 public:
  using AutoSettingElement = KDR::DataModels::BaseModels::AutoSettingElement;
  using ElementList = AutomationCommands::ElementList;

  static constexpr int TAB_SELL_EQUIPMENT = 0;
  static constexpr int TAB_SELL_INGREDIENT = 1;
  static constexpr int TAB_AUTO = 2;
  static constexpr int TAB_MERGE_INGREDIENT = 3;
  static constexpr int TAB_BUY_AUTO = 4;
  static constexpr int TabCount = 5;
  static constexpr int32_t UnsavedChangesDialog = 1313;
  static constexpr const char* kUnsavedChangesText = "You have unsaved changes. Save changes before leaving?";

  platform::Ref<TabsUI> tabsUI;
  // The three list tabs; the window's children, so they live as long as it.
  IAutomationDraftPanel* autoSellEquipmentPanel = nullptr;
  IAutomationDraftPanel* autoSellIngredientPanel = nullptr;
  IAutomationDraftPanel* mergeIngredientAutoPanel = nullptr;
  platform::Ref<SettingAutoPanel> settingAutoPanel;
  platform::Ref<BuyAutoPanel> buyAutoPanel;
  platform::Ref<platform::GameObject> packageDuration;
  platform::Ref<platform::GameObject> loading;
  // The content group, held off while an opening rearranges the tabs.
  platform::Ref<platform::CanvasGroup> fadeGroupParent;
  // The tab buttons when the window has no tab bar (shown as their tabs are).
  std::vector<platform::Ref<platform::GameObject>> tabButtons;

  void SetListPanels(IAutomationDraftPanel* equipment, IAutomationDraftPanel* ingredient, IAutomationDraftPanel* merge);
  // Wires the panels once (the window's initialisation runs it).
  void InitializePanels();

  // Sends a save: the auto-sell list, or the auto-merge list when `merge`. Defaults to the local
  // player object's request; a test replaces it.
  std::function<void(bool merge, const ElementList& elements)> saveSender;

  bool RequiresPlayerForInput() const override { return false; }

  int CurrentTab() const { return tabsUI ? tabsUI->Current() : currentTab_; }
  bool IsTabVisible(int tab) const { return tab >= 0 && tab < TabCount && tabVisible_[tab]; }
  // A player's click on a tab: through the draft guard.
  void ClickTab(int tab);
  bool CanChangeAutomationTab(int next);
  void RunAfterCurrentAutoSellDraftResolved(std::function<void()> action);
  void OnClickClose();
  void OnClickEnableAllSetting();
  void OnClickDisableAllSetting();
  void OnClickSaveSetting();
  void OnClickDiscardChangeSetting();
  void MoveToTabAuto() { ClickTab(TAB_AUTO); }
  void SwitchTabBuyAuto(int32_t vipBonusType) { SwitchToBuyTab(vipBonusType); }
  void ClickBuyAutomationTile();
  void ClickDialogBuyNavigation();
  void UpdateShieldCooldownUI();
  // Gives up after five checks for the auto-play component, then loads the panel all the same.
  platform::Routine ReloadAutoPanelCO();
  // One frame after an opening the tab marker takes the first tab button's width less this inset;
  // the tab bar's own marker slide is completed first, so it cannot widen the marker afterwards.
  static constexpr float kTabMarkerInset = 5;
  platform::Routine FitTabMarkerCO();
  bool IsPackageDurationShown() const;

  // ---- IAutomationWindow
  void SwitchToBuyTab(int32_t vipBonusType) override;
  void OnAutomationSettingLoaded() override;
  void OnAutomationSettingUpdated(const AutoSettingElement& element) override;
  void OnAutomationSettingFailed() override;
  void Reload() override { ReLoad(); }
  void ReLoad();
  void InitSetting() override;
  void OnTargetFarmUpdated(float x, float y) override;
  void OnTargetMoveUpdated(float x, float y) override;
  void OnManagerReload() override;
  void UpdateUIForElement(const AutoSettingElement& element);

 protected:
  // Opening: in "BeginnerLand" only the two auto-sell tabs show and tab 0 is selected.
  void OnLoadDataUI(BaseViewParamRef param) override;
  // Closing drops what was not sent.
  void OnClosed() override;
  platform::Routine OnInitialize() override;
  void Update() override;

 private:
  IAutomationDraftPanel* PanelOfTab(int tab) const;
  bool IsCurrentDraftDirty() const;
  bool IsAnyDraftDirty() const;
  void ShowUnsavedChangesDialog(std::function<void()> save, std::function<void()> discard);
  // Follows the tab bar's changes through the draft guard; binds once.
  void BindTabs();
  void SelectTab(int tab);
  void OnTabChange(int tab);
  // True when the request was handed on (the draft then waits for the server's reply).
  bool SaveDraft(IAutomationDraftPanel* panel);
  bool Send(bool merge, const ElementList& elements);
  void SaveAllDrafts();
  void DiscardAllDrafts();
  void CloseWindow();
  IAutomationDraftPanel* PanelOfKind(KDR::DataModels::BaseModels::AutoType autoType) const;
  // The sent drafts (of that panel only, when given) were stored.
  void SettleAwaitingReply(IAutomationDraftPanel* only = nullptr);
  void RefreshPackageDuration();

  int currentTab_ = TAB_SELL_EQUIPMENT;
  bool tabsBound_ = false;
  bool tabVisible_[TabCount] = {true, true, true, true, true};
  // Panels whose sent draft the server has not answered yet.
  std::vector<IAutomationDraftPanel*> awaitingReply_;
  bool panelsInitialized_ = false;
};
