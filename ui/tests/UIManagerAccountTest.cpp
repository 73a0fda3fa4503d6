/*
 * Drives the manager's account flows in a scene of recording views and fakes: paying with a PIN,
 * replies about email and phone changes, identity checks and the ways into the shop. Tests set the
 * local account, balance or server config, call the manager and compare the ordered log of what
 * was opened, closed or notified. The log runs on between calls, so it is cleared before a further
 * comparison, and views are opened or closed beforehand where the expected lines depend on it.
 */
#include <gtest/gtest.h>

#include "UIManagerScene.h"
#include "data/records/AccountInfo.h"
#include "data/testing/NullNoticeManager.h"
#include "ui/ViewParams.h"

namespace ui_manager_account_test {

using namespace svctest;
using namespace KDR::DataModels::BaseModels;

class UIManagerAccountTest : public UIManagerSceneTest {
 protected:
  void SetUp() override {
    UIManagerSceneTest::SetUp();
    asker = AddView<RecordingView>("Asker");
    shop = AddView<ShopView>("PremiumShopView");
    pin = AddView<PinView>("Pin");
    otp = AddView<OTPView>("Otp");
    identity = AddView<AccountIdentityView>("Identity");
    setting = AddView<SettingView>("Setting");
    // The payment test compares the whole log without clearing it first, so booting has to leave
    // the log empty.
    ASSERT_TRUE(BootAndClear());
  }
  // Runs the OK of the last notice the fake was given.
  void Pay(int64_t balance, int32_t cost, bool hasPin, const std::string& enteredPin) {
    more.localPlayer.token = balance;
    more.account.hasPin = hasPin;
    fakes.session.walletPin = enteredPin;
    // Emptying ran first means a value found later was set by this call. The last argument, 55, is
    // the number that comes back in the log as d55.
    ran.clear();
    manager->TryDoActionPayQM(
        asker, cost, [this] { ran = "withPin"; }, [this] { ran = "withoutPin"; }, 55);
  }
  void VietnamSetup(const char* publisher, const char* country) {
    // The publisher comes from the server config and the country from the account; they are set
    // separately because a rule such as the market block needs both.
    fakes.battle.config->publishers = publisher;
    more.account.country = country;
  }

  RecordingView* asker = nullptr;
  ShopView* shop = nullptr;
  PinView* pin = nullptr;
  OTPView* otp = nullptr;
  AccountIdentityView* identity = nullptr;
  SettingView* setting = nullptr;
  std::string ran;
};

TEST_F(UIManagerAccountTest, ThePaymentGateChecksBalanceThenPin) {
  // Not enough: the error notice; nothing to confirm.
  Pay(9, 10, false, "");
  // 9 against a cost of 10 falls short and ends in error 19, with no confirmation offered.
  EXPECT_EQ(Calls(), (uitesting::CallLog{"notice.error 19"}));

  // Once the balance is enough, the PIN decides: with one set but not yet entered, the PIN window
  // takes the place of the confirmation.
  struct Case {
    int64_t balance;
    bool hasPin;
    std::string entered;
    uitesting::CallLog log;
  } cases[] = {
      {10, false, "", {"notice d55 +ok +cancel"}},     // equal to the cost passes
      {50, true, "4321", {"notice d55 +ok +cancel"}},  // PIN already entered this session
      {50, true, "", {"open Pin"}},                    // PIN set but not entered
  };
  for (const Case& c : cases) {
    fakes.log.clear();
    Pay(c.balance, 10, c.hasPin, c.entered);
    EXPECT_EQ(Calls(), c.log) << c.balance << " " << c.hasPin;
  }
  // The PIN window holds the action with the PIN.
  ASSERT_TRUE(pin->onSuccess);
  pin->onSuccess();
  EXPECT_EQ(ran, "withPin");
}

// The fake notice manager drops the actions; this one keeps the last OK.
class KeepingNotices : public NullNoticeManager {
 public:
  std::function<void()> ok;
  std::string last;
  void Notify(const std::string& m, std::function<void()> onOk, std::function<void()>) override {
    last = m;
    ok = std::move(onOk);
  }
  void NotifyErrorCode(ErrorCode code, std::function<void()> onOk) override {
    last = "error " + std::to_string(static_cast<int>(code));
    ok = std::move(onOk);
  }
  void Toast(const std::string&) override {}
  void ShowMiddleNotice(const std::string&) override {}
};

TEST_F(UIManagerAccountTest, ConfirmingRunsTheChosenActionAndAShortBalanceLeadsToTheShop) {
  KeepingNotices notices;
  // The manager now reaches this local object through the service. The fakes' own notices are
  // bound again at the end, since the binding would otherwise point to a destroyed object during
  // teardown.
  fakes.Bind<INoticeManager>(&notices);
  Pay(50, 10, true, "4321");
  ASSERT_TRUE(notices.ok);
  notices.ok();
  EXPECT_EQ(ran, "withPin");
  Pay(50, 10, false, "");
  notices.ok();
  EXPECT_EQ(ran, "withoutPin");

  asker->Load();
  fakes.log.clear();
  Pay(0, 1, false, "");
  EXPECT_EQ(notices.last, "error 19");
  // A balance of 0 against 1 ends in the error notice, whose OK opens the shop, scrolls it, closes
  // the asker and remembers a view to go back to.
  notices.ok();
  EXPECT_EQ(Calls(), (uitesting::CallLog{"open PremiumShopView", "shop.ScrollBottom", "close Asker"}));
  EXPECT_TRUE(manager->HaveBackView());
  fakes.Bind<INoticeManager>(&fakes.notices);
}

TEST_F(UIManagerAccountTest, AccountInfoRepliesFollowTheirTable) {
  // A successful request moves the account to the pending state and opens the OTP window; a
  // successful verification returns it to None and closes that window. Failures leave the state as
  // it was, and a failed verification also clears the OTP view while keeping it open.
  struct Case {
    AccountInfoResponseType type;
    ErrorCode code;
    AccountInfoState stateAfter;
    uitesting::CallLog log;
  } cases[] = {
      {AccountInfoResponseType::AddEmail,
       ErrorCode::Success,
       AccountInfoState::AddEmail,
       {"notice d411", "otp.state VerifyAddEmail", "open Otp"}},
      {AccountInfoResponseType::RemoveEmail,
       ErrorCode::Success,
       AccountInfoState::RemoveEmail,
       {"notice d411", "otp.state VerifyRemoveEmail", "open Otp"}},
      {AccountInfoResponseType::AddPhone,
       ErrorCode::Success,
       AccountInfoState::AddPhone,
       {"notice d956", "otp.state VerifyAddPhone", "open Otp"}},
      {AccountInfoResponseType::RemovePhone,
       ErrorCode::Success,
       AccountInfoState::RemovePhone,
       {"notice d956", "otp.state VerifyRemovePhone", "open Otp"}},
      {AccountInfoResponseType::AddPhone,
       ErrorCode::DataAlreadyExisted,
       AccountInfoState::ForgetPass,
       {"notice Số điện thoại này đã được sử dụng"}},
      {AccountInfoResponseType::AddEmail, ErrorCode::InvalidIndex, AccountInfoState::ForgetPass, {"notice.error 15"}},
      {AccountInfoResponseType::VerifyAddEmail,
       ErrorCode::Success,
       AccountInfoState::None,
       {"notice d414", "close Otp", "identity.email verified"}},
      {AccountInfoResponseType::VerifyRemoveEmail,
       ErrorCode::Success,
       AccountInfoState::None,
       {"notice d417", "close Otp", "identity.email emptied"}},
      {AccountInfoResponseType::VerifyAddPhone,
       ErrorCode::Success,
       AccountInfoState::None,
       {"notice d957", "close Otp", "identity.phone verified"}},
      {AccountInfoResponseType::VerifyRemovePhone,
       ErrorCode::Success,
       AccountInfoState::None,
       {"identity.phone emptied", "notice d958", "close Otp"}},
      {AccountInfoResponseType::VerifyAddPhone,
       ErrorCode::InvalidIndex,
       AccountInfoState::ForgetPass,
       {"notice.error 15", "otp.clear"}},
      {AccountInfoResponseType::ForgotPassword, ErrorCode::Success, AccountInfoState::ForgetPass, {}},
  };
  identity->Load();
  for (const Case& c : cases) {
    // A verification reply arrives while the OTP window is open and a request reply while it is
    // closed, so each case starts from the window state its log expects to change.
    const bool verifying =
        c.type == AccountInfoResponseType::VerifyAddEmail || c.type == AccountInfoResponseType::VerifyRemoveEmail ||
        c.type == AccountInfoResponseType::VerifyAddPhone || c.type == AccountInfoResponseType::VerifyRemovePhone;
    if (verifying)
      otp->Load();
    else
      otp->Close();
    // No email or phone success in the table ends in ForgetPass, so finding it afterwards means
    // the reply left the state alone.
    more.account.state = AccountInfoState::ForgetPass;
    fakes.log.clear();
    AccountInfoResponse r;
    r.ResponseType = c.type;
    r.ErrorCode = c.code;
    manager->HandleAccountInfoResponse(r);
    // The comparison is ordered, and the order is not uniform: removing a phone updates the
    // identity window before the notice, the other three verifications after the OTP window
    // closes.
    EXPECT_EQ(Calls(), c.log) << KDR::EnumName(c.type) << " " << static_cast<int>(c.code);
    EXPECT_EQ(more.account.state, c.stateAfter) << KDR::EnumName(c.type);
  }
  // Account information in the reply becomes the local account's.
  AccountInfoResponse withInfo;
  withInfo.AccountInfo = std::make_shared<AccountInfo>();
  withInfo.AccountInfo->email = "new@example.com";
  manager->HandleAccountInfoResponse(withInfo);
  EXPECT_EQ(more.account.account->email, "new@example.com");
}

TEST_F(UIManagerAccountTest, APendingChangeIsReenteredAfterARestart) {
  // An empty line marks a state with nothing to re-enter: the call must then log nothing at all.
  const std::pair<AccountInfoState, std::string> cases[] = {
      {AccountInfoState::AddEmail, "otp.state VerifyAddEmail"},
      {AccountInfoState::RemovePhone, "otp.state VerifyRemovePhone"},
      {AccountInfoState::PhoneLogin, ""},
      {AccountInfoState::ForgetPass, ""}};
  for (const auto& [state, line] : cases) {
    more.account.state = state;
    fakes.log.clear();
    manager->CheckAccountInfoState();
    EXPECT_EQ(Logged(line), !line.empty()) << KDR::EnumName(state);
    if (line.empty()) {
      EXPECT_TRUE(Calls().empty());
    }
  }
}

TEST_F(UIManagerAccountTest, IdentityChecksPromptForTheMissingContact) {
  auto& account = *more.account.account;
  // An email that is present but malformed counts as missing. The sender is closed before the
  // prompt, and with a null sender that step just falls away.
  account.email = "not-an-address";
  asker->Load();
  fakes.log.clear();
  EXPECT_FALSE(manager->EnsureWalletIdentityOrPrompt(asker));
  EXPECT_EQ(Calls(), (uitesting::CallLog{"close Asker", "notice d926", "open Setting"}));

  setting->Close();
  fakes.log.clear();
  EXPECT_FALSE(manager->EnsureMarketplaceEmailOrPrompt(nullptr));
  EXPECT_EQ(Calls(), (uitesting::CallLog{"notice d926", "open Setting"}));

  account.email = "player@example.com";
  EXPECT_TRUE(manager->EnsureWalletIdentityOrPrompt(nullptr));
  EXPECT_TRUE(manager->EnsureMarketplaceEmailOrPrompt(nullptr));

  // Vietnam (case ignored): a phone number is what counts.
  VietnamSetup("vietNAM", "vn");
  EXPECT_TRUE(manager->IsPublisherVn());
  fakes.log.clear();
  EXPECT_FALSE(manager->EnsureWalletIdentityOrPrompt(nullptr));
  EXPECT_EQ(Calls(), (uitesting::CallLog{"notice d954", "open Identity"}));
  auto param = std::dynamic_pointer_cast<AccountIdentityViewParam>(identity->lastParam);
  ASSERT_TRUE(param);
  EXPECT_TRUE(param->ForcePhoneRequired);
  account.phoneNumber = "0900000000";
  EXPECT_TRUE(manager->EnsureWalletIdentityOrPrompt(nullptr));

  // Outside Vietnam, a Vietnamese account or one with a phone and no country needs the phone.
  VietnamSetup("Global", "US");
  account.phoneNumber = "";
  account.countryCode = "Vn";
  // The email is valid throughout: with country code Vn it does not count and the missing phone
  // decides, while an empty code and no phone let the email pass.
  EXPECT_FALSE(manager->HasRequiredWalletIdentity(&account));
  account.countryCode = "";
  EXPECT_TRUE(manager->HasRequiredWalletIdentity(&account));
  EXPECT_FALSE(manager->HasRequiredWalletIdentity(nullptr));
}

TEST_F(UIManagerAccountTest, TheMarketIsBlockedOnlyForTheVietnamesePublisherWhenClosed) {
  VietnamSetup("VietNam", "VN");
  // The market counts as open in the fixture's config, and closing it blocks only when publisher
  // and country are both Vietnamese.
  EXPECT_FALSE(manager->IsMarketVietnamBlocked());
  fakes.battle.config->isOpenMarketVietnam = false;
  EXPECT_TRUE(manager->IsMarketVietnamBlocked());
  VietnamSetup("VietNam", "US");
  EXPECT_FALSE(manager->IsMarketVietnamBlocked());
  fakes.battle.config = nullptr;
  EXPECT_FALSE(manager->IsServerPublisherVietnam());
}

TEST_F(UIManagerAccountTest, ThePhonePromptNeedsEveryCondition) {
  auto& account = *more.account.account;
  VietnamSetup("VietNam", "VN");
  account.phoneNumber = "0900000000";
  // The account starts complete, with a phone and a full name. Emptying the name is not enough
  // while the land is wrong; only with the centre land as well does the prompt appear, and just
  // once while its window stays open.
  account.identityInfo = std::make_shared<IdentityInfo>();
  account.identityInfo->fullName = "Nguyen Van A";
  manager->TryPromptRequiredPhoneIdentity(&account);
  EXPECT_TRUE(Calls().empty()) << "nothing missing";

  account.identityInfo->fullName = "";
  more.localPlayer.landKind = LandKind::Undead;
  manager->TryPromptRequiredPhoneIdentity(&account);
  EXPECT_TRUE(Calls().empty()) << "outside the centre land";

  more.localPlayer.landKind = LandKind::Center;
  manager->TryPromptRequiredPhoneIdentity(&account);
  EXPECT_EQ(Calls(), (uitesting::CallLog{"notice d954", "open Identity"}));
  fakes.log.clear();
  manager->TryPromptRequiredPhoneIdentity(&account);
  EXPECT_TRUE(Calls().empty()) << "the identity window is already open";
  manager->TryPromptRequiredPhoneIdentity(nullptr);
  EXPECT_TRUE(Calls().empty());
}

TEST_F(UIManagerAccountTest, ShopShortcutsRememberTheSender) {
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[this] { manager->NavigationToBuyQM(asker); }, "shop.ScrollBottom"},
      {[this] { manager->NavigationToSpendQM(asker); }, "shop.ScrollQMBottom"},
      {[this] { manager->NavigationToShopQMSkipAd(asker); }, "shop.ScrollToSkipAd"}};
  for (const auto& c : cases) {
    // Closing the shop and dropping the back view each round makes sure that the opening and the
    // remembered view come from the call under test.
    shop->Close();
    manager->SetBackView(nullptr);
    fakes.log.clear();
    c.first();
    EXPECT_EQ(Calls(), (uitesting::CallLog{"open PremiumShopView", c.second}));
    EXPECT_TRUE(manager->HaveBackView());
  }
}

}  // namespace ui_manager_account_test
