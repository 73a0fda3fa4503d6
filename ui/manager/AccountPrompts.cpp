/*
 * Checks whether the account has the identity that the wallet or market asks for, sends the player
 * to the window that supplies it, and gates premium-currency payments. The Ensure methods return
 * true when nothing is missing; otherwise they close the caller's view, prompt and return false,
 * so a caller goes on only after true. An email or phone change takes two replies: the first
 * records a state in the session and prepares the code window, the second clears that state and
 * closes the window. Services are looked up on use and may be absent.
 */
#include "ui/manager/AccountPrompts.h"

#include "data/ports/INoticeManager.h"
#include "data/records/AccountInfo.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/ViewParams.h"
#include "ui/manager/WalletIdentity.h"
#include "ui/ports/IAccountIdentityWindow.h"
#include "ui/ports/IAutomationWindow.h"
#include "ui/ports/IOtpWindow.h"
#include "ui/ports/IPinWindow.h"
#include "ui/ports/ISettingWindow.h"
#include "ui/ports/IShopWindow.h"

using namespace KDR::DataModels::BaseModels;

namespace {

ISession* Account() { return platform::Service<ISession>::Get(); }

// Without a notice manager nothing is shown and neither callback runs, so an action handed over as
// onOk is dropped.
void Notice(int dialogId, std::function<void()> onOk = nullptr, std::function<void()> onCancel = nullptr) {
  if (INoticeManager* n = platform::Service<INoticeManager>::Get())
    n->Notify(UIManager::GetDialog(dialogId), std::move(onOk), std::move(onCancel));
}

void NoticeText(const std::string& text) {
  if (INoticeManager* n = platform::Service<INoticeManager>::Get()) n->Notify(text, nullptr, nullptr);
}

void ShowErrorNotice(ErrorCode code, std::function<void()> onOk = nullptr) {
  if (INoticeManager* n = platform::Service<INoticeManager>::Get()) n->NotifyErrorCode(code, std::move(onOk));
}

// Casts from a view to the window interface it implements. A null view gives null, so the result
// of a failed open or find can be passed straight in.
template <class I>
I* As(BaseView* view) {
  return dynamic_cast<I*>(view);
}

}  // namespace

// Until the game data config is available the answer is false, and every check built on this one
// treats the publisher as not Vietnamese.
bool AccountPrompts::IsServerPublisherVietnam() const {
  const auto config = KDR::DataModels::BaseModels::TryGetGameDataConfig();
  return config && config->IsVietnamPublisher();
}

bool AccountPrompts::IsRemoteCountryVietnam() const {
  ISession* account = Account();
  return account && WalletIdentity::IsVietnamCode(account->LoadRemoteConfigCountryFromCache());
}

// Both the server's config and the cached remote country must say Vietnam. If only one does,
// PromptMissingWalletIdentity takes the email path instead of the phone path.
bool AccountPrompts::IsPublisherVn() const { return IsServerPublisherVietnam() && IsRemoteCountryVietnam(); }

// The account itself plays no part; publisher and country alone decide.
bool AccountPrompts::IsVietnamWalletIdentityRequired(const AccountInfo*) const { return IsPublisherVn(); }

// Blocked only when a config is present, its market flag is off and both Vietnam checks hold. A
// missing config does not block.
bool AccountPrompts::IsMarketVietnamBlocked() const {
  const auto config = KDR::DataModels::BaseModels::TryGetGameDataConfig();
  return config && !config->isOpenMarketVietnam && IsPublisherVn();
}

bool AccountPrompts::HasRequiredWalletIdentity(const AccountInfo* accountInfo) const {
  return WalletIdentity::HasRequired(accountInfo, IsVietnamWalletIdentityRequired(accountInfo));
}

// The caller's view, which may be null, is told to close before the prompt opens the next window.
bool AccountPrompts::EnsureWalletIdentityOrPrompt(BaseView* viewToClose) {
  ISession* account = Account();
  const auto info = account ? account->myAccountInfo() : nullptr;
  if (HasRequiredWalletIdentity(info.get())) return true;
  if (viewToClose) viewToClose->Close();
  PromptMissingWalletIdentity(info.get());
  return false;
}

void AccountPrompts::PromptMissingWalletIdentity(const AccountInfo* accountInfo) {
  if (IsVietnamWalletIdentityRequired(accountInfo)) {
    Notice(954);
    OpenRequiredPhoneIdentityView();
    return;
  }
  PromptMissingMarketplaceEmail();
}

// Unlike the wallet check, this one asks for a valid email whatever the publisher and country.
bool AccountPrompts::EnsureMarketplaceEmailOrPrompt(BaseView* viewToClose) {
  ISession* account = Account();
  const auto info = account ? account->myAccountInfo() : nullptr;
  if (WalletIdentity::HasValidEmail(info.get())) return true;
  if (viewToClose) viewToClose->Close();
  PromptMissingMarketplaceEmail();
  return false;
}

void AccountPrompts::PromptMissingMarketplaceEmail() {
  Notice(926);
  if (BaseView* setting = m_.OpenViewWith<ISettingWindow>())
    if (auto* s = As<ISettingWindow>(setting)) s->NavigationToLinkEmail();
}

// Prompts only when each test passes, and otherwise returns without a notice. A phone number
// without a full name still counts as incomplete, as does a name without a number.
void AccountPrompts::TryPromptRequiredPhoneIdentity(const AccountInfo* accountInfo) {
  if (!accountInfo) return;
  const bool hasName = accountInfo->identityInfo && !accountInfo->identityInfo->fullName.empty();
  if (!accountInfo->phoneNumber.empty() && hasName) return;
  if (!IsServerPublisherVietnam() || !IsRemoteCountryVietnam()) return;
  ILocalPlayer* player = UIManager::LocalPlayer();
  if (!player || player->land() != LandKind::Center) return;
  // An identity window already open ends the call, so repeated calls do not pile up notices over
  // it.
  if (BaseView* identity = m_.FindBaseViewWith<IAccountIdentityWindow>(); identity && identity->IsOpen()) return;
  Notice(954);
  OpenRequiredPhoneIdentityView();
}

BaseView* AccountPrompts::OpenRequiredPhoneIdentityView() {
  auto param = std::make_shared<AccountIdentityViewParam>();
  param->ForcePhoneRequired = true;
  return m_.OpenViewWith<IAccountIdentityWindow>({}, param);
}

// Turns the state kept in the session back into a first-step reply and feeds it to the common
// handler, so a pending change takes the same path as a fresh one. Only the response type is set;
// the other fields keep their defaults. With no change pending nothing happens.
void AccountPrompts::CheckAccountInfoState() {
  ISession* account = Account();
  if (!account) return;
  AccountInfoResponse pending;
  switch (account->accountInfoState()) {
    case AccountInfoState::AddEmail: pending.ResponseType = AccountInfoResponseType::AddEmail; break;
    case AccountInfoState::RemoveEmail: pending.ResponseType = AccountInfoResponseType::RemoveEmail; break;
    case AccountInfoState::AddPhone: pending.ResponseType = AccountInfoResponseType::AddPhone; break;
    case AccountInfoState::RemovePhone: pending.ResponseType = AccountInfoResponseType::RemovePhone; break;
    default: return;
  }
  HandleAccountInfoResponse(pending);
}

void AccountPrompts::HandleAccountInfoResponse(const AccountInfoResponse& response) {
  ISession* account = Account();
  // New account data is stored before the reply is examined, whatever its error code; a reply
  // without data leaves the session's record alone.
  if (response.AccountInfo && account) account->SetMyAccountInfo(response.AccountInfo);
  BaseView* otpView = m_.FindBaseViewWith<IOtpWindow>();
  // The same view seen through two types: otpView for loading and closing, otp for the
  // code-specific calls. Both may be null, and then the state and the notices are still handled.
  IOtpWindow* otp = As<IOtpWindow>(otpView);
  const bool ok = response.ErrorCode == ErrorCode::Success;
  auto setState = [account](AccountInfoState s) {
    if (account) account->SetAccountInfoState(s);
  };
  // The first step of an add or remove: the code window waits for its verification.
  auto begin = [&](AccountInfoState state, int dialogId, AccountInfoResponseType verify) {
    setState(state);
    Notice(dialogId);
    // Set before Load, so the window already knows which verification it waits for when it loads.
    if (otp) otp->SetVerifyState(verify);
    if (otpView) otpView->Load();
  };
  // A wrong code leaves the session state and the code window as they are and only clears the
  // input, so the player can type again.
  auto failVerify = [&] {
    ShowErrorNotice(response.ErrorCode);
    if (otp) otp->ClearInput();
  };
  // The search can return a view that is closed, so IsOpen decides whether there is a window to
  // update.
  auto identityWindow = [this]() -> IAccountIdentityWindow* {
    BaseView* v = m_.FindBaseViewWith<IAccountIdentityWindow>();
    return v && v->IsOpen() ? As<IAccountIdentityWindow>(v) : nullptr;
  };
  auto closeOtp = [&] {
    if (otpView) otpView->Close();
  };

  switch (response.ResponseType) {
    case AccountInfoResponseType::AddEmail:
      if (!ok)
        ShowErrorNotice(response.ErrorCode);
      else
        begin(AccountInfoState::AddEmail, 411, AccountInfoResponseType::VerifyAddEmail);
      break;
    case AccountInfoResponseType::RemoveEmail:
      if (!ok)
        ShowErrorNotice(response.ErrorCode);
      else
        begin(AccountInfoState::RemoveEmail, 411, AccountInfoResponseType::VerifyRemoveEmail);
      break;
    case AccountInfoResponseType::AddPhone:
      // Tested ahead of the general failure branch, which would also catch this code and show the
      // standard error instead of this text.
      if (response.ErrorCode == ErrorCode::DataAlreadyExisted)
        NoticeText("Số điện thoại này đã được sử dụng");
      else if (!ok)
        ShowErrorNotice(response.ErrorCode);
      else
        begin(AccountInfoState::AddPhone, 956, AccountInfoResponseType::VerifyAddPhone);
      break;
    case AccountInfoResponseType::RemovePhone:
      if (!ok)
        ShowErrorNotice(response.ErrorCode);
      else
        begin(AccountInfoState::RemovePhone, 956, AccountInfoResponseType::VerifyRemovePhone);
      break;
    case AccountInfoResponseType::VerifyAddEmail:
      if (!ok) return failVerify();
      // Clearing the state marks the change as finished; CheckAccountInfoState would otherwise
      // start its first step again.
      setState(AccountInfoState::None);
      Notice(414);
      closeOtp();
      if (auto* w = identityWindow()) w->SetEmailVerified(true);
      break;
    case AccountInfoResponseType::VerifyRemoveEmail:
      if (!ok) return failVerify();
      setState(AccountInfoState::None);
      Notice(417);
      closeOtp();
      if (auto* w = identityWindow()) w->SetEmailVerified(false);
      break;
    case AccountInfoResponseType::VerifyAddPhone:
      if (!ok) return failVerify();
      setState(AccountInfoState::None);
      Notice(957);
      closeOtp();
      if (auto* w = identityWindow()) w->SetPhoneVerified(true);
      break;
    case AccountInfoResponseType::VerifyRemovePhone:
      if (!ok) return failVerify();
      if (auto* w = identityWindow()) w->SetPhoneVerified(false);
      setState(AccountInfoState::None);
      Notice(958);
      closeOtp();
      break;
    default: break;
  }
}

// Checks the balance, then the PIN, then asks for confirmation. With a balance of 30 and a cost of
// 50 the player is offered the shop and neither action runs. A missing player counts as a balance
// of 0.
void AccountPrompts::TryDoActionPayQM(BaseView* sender, int32_t cost, std::function<void()> actionPassCode,
                                      std::function<void()> actionWithOutPassCode, int dialogId) {
  ILocalPlayer* player = UIManager::LocalPlayer();
  const int64_t balance = player ? player->walletToken() : 0;
  if (balance < cost) {
    // The notice is answered later, when the sender or the manager may be gone, so the callback
    // holds references it can test instead of raw pointers.
    platform::Ref<BaseView> from(sender);
    platform::Ref<UIManager> self(&m_);
    ShowErrorNotice(ErrorCode::InsufficientMoney, [self, from] {
      UIManager* m = self.get();
      if (!m) return;
      // Navigation comes first because it records the sender as the back view; only then is the
      // sender closed.
      m->NavigationToBuyQM(from.get());
      if (BaseView* v = from.get()) v->Close();
    });
    return;
  }
  std::function<void()> action = std::move(actionWithOutPassCode);
  ISession* account = Account();
  // Three outcomes: with no PIN set, the dialog confirms actionWithOutPassCode; with a PIN already
  // held by the session, it confirms actionPassCode; with a PIN set but not yet entered, the PIN
  // window takes actionPassCode and the dialog is skipped.
  if (account && account->isHaveDataWalletPassCode()) {
    ISession* session = platform::Service<ISession>::Get();
    if (!session || session->walletPassCode().empty()) {
      CheckPin(std::move(actionPassCode));
      return;
    }
    action = std::move(actionPassCode);
  }
  Notice(dialogId, std::move(action), [] {});
}

void AccountPrompts::CheckPin(std::function<void()> onSuccess) {
  BaseView* pin = m_.OpenViewWith<IPinWindow>();
  // If the window does not open, onSuccess is dropped and the payment does not go ahead.
  if (auto* p = As<IPinWindow>(pin)) p->SetPendingSuccess(std::move(onSuccess));
}

namespace {

IShopWindow* LoadPremiumShop(UIManager& m) {
  return dynamic_cast<IShopWindow*>(m.OpenViewWith<IShopWindow>("PremiumShopView"));
}

}  // namespace

void AccountPrompts::NavigationToBuyQM(BaseView* sender) {
  // The back view is recorded before the shop opens; the two methods below keep the same order.
  m_.SetBackView(sender);
  if (IShopWindow* shop = LoadPremiumShop(m_)) shop->ScrollBottom();
}

void AccountPrompts::NavigationToSpendQM(BaseView* sender) {
  m_.SetBackView(sender);
  if (IShopWindow* shop = LoadPremiumShop(m_)) shop->ScrollQMBottom();
}

void AccountPrompts::NavigationToShopQMSkipAd(BaseView* sender) {
  m_.SetBackView(sender);
  if (IShopWindow* shop = LoadPremiumShop(m_)) shop->ScrollToSkipAd();
}

// The sender is ignored: unlike the shop routes, this one records no back view.
void AccountPrompts::NavigationToBuyAuto(BaseView*, int32_t vipBonusType) {
  if (auto* automation = dynamic_cast<IAutomationWindow*>(m_.OpenViewWith<IAutomationWindow>()))
    automation->SwitchToBuyTab(vipBonusType);
}
