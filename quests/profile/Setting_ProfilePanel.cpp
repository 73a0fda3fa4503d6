/*
 * Runs the account section of the settings window and decides which buttons and pages a guest or a
 * normal account sees. InitializePanel finds the buttons and starts a coroutine that prepares the
 * password and link-account pages one after the other. Each opening then goes through
 * OnWindowOpened, which picks the layout, while OnLoadDataUI and tab changes load the PIN or
 * e-mail page. Outcomes are passed on to the page concerned, and OnClosed resets the pages.
 */
#include "quests/profile/Setting_ProfilePanel.h"

#include "data/records/AccountInfo.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Selectable.h"
#include "quests/profile/ChangePassView.h"
#include "session/AccountNames.h"
#include "session/LinkAccountView.h"
#include "social/settings/ProfileSecurityPanels.h"
#include "ui/UIElementHost.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/ports/IAccountIdentityWindow.h"
#include "ui/widgets/TabsUI.h"

namespace {

// Accepts null, so callers can pass a reference's pointer without testing it.
void ShowButton(platform::Button* button, bool on) {
  if (button) button->gameObject().SetActive(on);
}

ISession* ProfileSession() { return platform::Service<ISession>::Get(); }

}  // namespace

void Setting_ProfilePanel::CachingUIElementType() {
  // Falls back to a host on the same object when none was assigned. With neither, the button
  // references stay as they were.
  UIElementHost* host = uiElementHost ? uiElementHost.get() : gameObject().GetComponent<UIElementHost>();
  if (!host) return;
  linkAccountButton = host->FindButton(UIElementType::Account);
  changePasswordButton = host->FindButton(UIElementType::Password);
  forgetPINButton = host->FindButton(UIElementType::PIN);
  linkEmailButton = host->FindButton(UIElementType::Email);
  identityButton = host->FindButton(UIElementType::Identity);
}

// The buttons must be found before the coroutine starts, because Initialize hides some of them and
// adds a listener to one.
void Setting_ProfilePanel::InitializePanel(std::function<void()> close) {
  closeWindow = std::move(close);
  CachingUIElementType();
  StartCoroutine(Initialize(UIManager::instance()));
}

platform::Routine Setting_ProfilePanel::Initialize(UIManager* uiManager) {
  // The listeners capture this reference instead of the bare pointer and test it on each call, so
  // a callback that outlives the panel does nothing.
  const platform::Ref<Setting_ProfilePanel> self(this);
  // A default id means no listener has been added yet. Testing it keeps a second initialisation
  // from adding the listener twice, which would load a page twice per tab change.
  if (TabsUI* tabs = tabProfile.get(); tabs && tabListener_ == platform::UIListenerId{})
    tabListener_ = tabs->OnTabChange.AddListener([self](int index) {
      if (Setting_ProfilePanel* panel = self.get()) panel->OnProfileTabChange(index);
    });
  ShowButton(linkAccountButton.get(), false);
  ShowButton(forgetPINButton.get(), false);
  if (ChangePassView* view = changePassView.get()) {
    view->gameObject().SetActive(true);
    co_yield view->InitializeInternal(uiManager);
  }
  // The reference is read again after the wait, because the page may have gone while the coroutine
  // was suspended.
  if (ChangePassView* view = changePassView.get()) view->Load();
  if (LinkAccountView* view = linkAccountView.get()) {
    view->gameObject().SetActive(true);
    co_yield view->InitializeInternal(uiManager);
  }
  if (LinkAccountView* view = linkAccountView.get()) view->Load();
  if (platform::Button* identity = identityButton.get()) {
    if (identityListener_ == platform::UIListenerId{})
      identityListener_ = identity->onClick.AddListener([self] {
        if (Setting_ProfilePanel* panel = self.get()) panel->OnClickIdentityButton();
      });
    // Stays hidden until OnLoadDataUI has the tuning values that decide whether it is shown.
    identity->gameObject().SetActive(false);
  }
  if (TabsUI* tabs = tabProfile.get()) {
    tabs->Initialize();
    tabs->SetTab(TAB_CHANGE_PASS);
  }
  if (PinUi* pin = pinUi.get()) pin->InitTab();
}

// Uses the ids kept by Initialize, since the tab bar and the button would otherwise hold on to the
// callbacks.
void Setting_ProfilePanel::OnDestroy() {
  if (TabsUI* tabs = tabProfile.get()) tabs->OnTabChange.RemoveListener(tabListener_);
  if (platform::Button* identity = identityButton.get()) identity->onClick.RemoveListener(identityListener_);
}

// Without a session the answer is false, so the normal layout is used.
bool Setting_ProfilePanel::IsGuestAccount() {
  ISession* session = ProfileSession();
  if (!session) return false;
  // The server names a quick login's account after the guest name and the installation's mark.
  if (session->IsQuickLoginAccount()) return true;
  const std::string user = session->userName();
  const std::string region = session->activeRegionId();
  const std::string name = AccountNames::StripRegionSuffix(user, region);
  // The name must have changed when the suffix was stripped, which shows that it really ended in
  // the active region. A guest-like name without that suffix is therefore not taken for a guest.
  return !region.empty() && name != user && AccountNames::IsGuestUserName(name);
}

void Setting_ProfilePanel::OnWindowOpened() {
  // The layout is chosen before the loop below, because it switches pages on or off and the loop
  // reopens active pages only. For a guest the password page is inactive by then and stays closed.
  if (IsGuestAccount())
    LoadGuest();
  else
    LoadNormalUser();
  // A page closed with every other window (as a trip closes them) shows again with the settings;
  // one not yet initialised opens as its initialisation ends.
  for (BaseView* page : {static_cast<BaseView*>(changePassView.get()), static_cast<BaseView*>(linkAccountView.get())})
    if (page && page->gameObject().activeSelf() && page->GetState() != ViewState::None && !page->IsOpen()) page->Load();
}

// The button needs both a wallet passcode and an e-mail on the account. No session or no passcode
// hides it at once; with a passcode, a null or empty e-mail hides it too.
void Setting_ProfilePanel::RefreshForgotPinButton() {
  platform::Button* button = forgetPINButton.get();
  if (!button) return;
  ISession* session = ProfileSession();
  if (!session || !session->isHaveDataWalletPassCode()) {
    button->gameObject().SetActive(false);
    return;
  }
  // Until the account's data arrives the button stays as it is.
  if (auto account = session->myAccountInfo())
    button->gameObject().SetActive(!account->email.IsNull() && !account->email.empty());
}

void Setting_ProfilePanel::LoadNormalUser() {
  ShowButton(linkAccountButton.get(), false);
  ShowButton(changePasswordButton.get(), true);
  ShowButton(linkEmailButton.get(), true);
  if (ChangePassView* view = changePassView.get()) view->gameObject().SetActive(true);
  RefreshForgotPinButton();
}

// The mirror image of LoadNormalUser for the link, e-mail and password buttons. The tab is
// switched last, when the link-account page is already active.
void Setting_ProfilePanel::LoadGuest() {
  ShowButton(linkAccountButton.get(), true);
  ShowButton(linkEmailButton.get(), false);
  ShowButton(changePasswordButton.get(), false);
  if (ChangePassView* view = changePassView.get()) view->gameObject().SetActive(false);
  // Its page is the guest's, shown again with the settings after every window was closed.
  if (LinkAccountView* view = linkAccountView.get()) view->gameObject().SetActive(true);
  RefreshForgotPinButton();
  if (TabsUI* tabs = tabProfile.get()) tabs->SetTab(TAB_LINK_ACCOUNT);
}

void Setting_ProfilePanel::OnLoadDataUI() {
  RefreshForgotPinButton();
  // Until the tuning values have arrived the identity button keeps its current state.
  if (UIExtension::TuningValues())
    if (UIManager* manager = UIManager::instance()) ShowButton(identityButton.get(), manager->IsPublisherVn());
  TabsUI* tabs = tabProfile.get();
  // Only the e-mail tab loads the e-mail page. Any other current tab loads the PIN page, even when
  // that is not the one on show.
  if (tabs && tabs->Current() == TAB_LINK_EMAIL) {
    if (LinkEmailUI* email = linkEmailUI.get()) email->Load();
  } else if (PinUi* pin = pinUi.get()) {
    pin->Load();
  }
}

// Only the PIN and e-mail pages are loaded on a tab change; the password and link-account pages
// are loaded by Initialize and OnWindowOpened.
void Setting_ProfilePanel::OnProfileTabChange(int index) {
  if (index == TAB_PIN) {
    if (PinUi* pin = pinUi.get()) pin->Load();
  } else if (index == TAB_LINK_EMAIL) {
    if (LinkEmailUI* email = linkEmailUI.get()) email->Load();
  }
}

void Setting_ProfilePanel::OnSetTabLinkEmail() {
  if (TabsUI* tabs = tabProfile.get()) tabs->SetTab(TAB_LINK_EMAIL);
}

void Setting_ProfilePanel::OnClickIdentityButton() {
  // The settings close before the identity window opens. The test matters because calling an empty
  // std::function throws.
  if (closeWindow) closeWindow();
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (auto* window = ui ? ui->FindViewWith<IAccountIdentityWindow>() : nullptr)
    if (auto* view = dynamic_cast<platform::Component*>(window)) ui->OpenView(*view);
}

// This handler and the three after it pass a result to the page that shows it, and do nothing when
// that page is absent.
void Setting_ProfilePanel::OnChangePassSuccess() {
  if (ChangePassView* view = changePassView.get()) view->OnSuccess();
}
void Setting_ProfilePanel::OnChangePassFail() {
  if (ChangePassView* view = changePassView.get()) view->OnFail();
}
void Setting_ProfilePanel::OnLinkAccountViewSuccess() {
  if (LinkAccountView* view = linkAccountView.get()) view->OnSuccess();
}
void Setting_ProfilePanel::OnLinkAccounFail() {
  if (LinkAccountView* view = linkAccountView.get()) view->OnFail();
}

void Setting_ProfilePanel::OnManagerReload() {
  if (TabsUI* tabs = tabProfile.get()) tabs->SetTab(TAB_CHANGE_PASS);
}

// Resets all four pages, so what was entered or chosen in one visit is not carried into the next.
void Setting_ProfilePanel::OnClosed() {
  if (PinUi* pin = pinUi.get()) pin->ResetParam();
  if (LinkEmailUI* email = linkEmailUI.get()) email->ResetParam();
  if (LinkAccountView* view = linkAccountView.get()) view->ResetParam();
  if (ChangePassView* view = changePassView.get()) view->ResetParam();
}
