// The hub's accounts: the login message's size rules, the decisions of logins, registrations and
// quick logins on the file store, the failure limit, the account data a login refreshes, the send
// limit of phone one-time codes, the administrator and the identity the wallet needs.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/utils/DataUtilsCommon.h"
#include "data/persistence/SecretHash.h"
#include "data/ports/IDataHub.h"
#include "data/records/AccountInfo.h"
#include "data/records/AuthMessages.h"
#include "data/records/GameDataConfig.h"
#include "platform/engine/Service.h"
#include "server/tests/ServerTestSupport.h"

namespace battle_manager_accounts_test {

using namespace server_test;
using BM::AuthenticateMethod;
using BM::ErrorType;
using BM::LoginType;

constexpr const char* kAddress = "10.0.0.5";

std::string Digest(const std::string& user, const std::string& password) {
  return KDR::DataModel::Utils::DataUtils::Md5Sum(user + password);
}

BM::Login1Msg Message(const std::string& user, const std::string& password, LoginType type = LoginType::Login,
                      AuthenticateMethod method = AuthenticateMethod::Corvane) {
  BM::Login1Msg msg;
  msg.account = user + "_s1";
  msg.password = Digest(user, password);
  msg.version = "1.0.0";
  msg.platform = "Android";
  msg.originalServer = "s1";
  msg.devideId = "device-a";
  msg.ipAddress = "203.0.113.9";  // what the client claims; the hub keeps the connection's address
  msg.loginType = type;
  msg.authenticateMethod = method;
  return msg;
}

class AccountsTest : public ::testing::Test {
 protected:
  AccountsTest() {
    UseFileStore(context.DataFolder());
    hub = MakeHub(&clock);
    hub->serverConfig->serverIndex = "s1";
    hub->secretIterations = 1;
  }
  BM::LoginValidationResult Try(const BM::Login1Msg& msg, const std::string& address = kAddress) {
    return hub->ValidateLoginOrRegister(msg, address);
  }

  ScratchContext context{"accounts"};
  DateTime clock = Noon();
  BattleManager* hub = nullptr;
};

TEST(LoginMessageSizes, FollowTheRulesOfEachField) {
  struct Case {
    const char* what;
    std::function<void(BM::Login1Msg&)> change;
    bool valid;
  };
  const Case cases[] = {
      {"as sent", [](BM::Login1Msg&) {}, true},
      {"empty account", [](BM::Login1Msg& m) { m.account = ""; }, false},
      {"129-character account", [](BM::Login1Msg& m) { m.account = std::string(129, 'a'); }, false},
      {"7-character version", [](BM::Login1Msg& m) { m.version = "1.0.0.1"; }, false},
      {"7-character code", [](BM::Login1Msg& m) { m.otp = "1234567"; }, false},
      {"no code", [](BM::Login1Msg& m) { m.otp = nullptr; }, true},
      {"no e-mail", [](BM::Login1Msg& m) { m.email = nullptr; }, true},
      {"no password", [](BM::Login1Msg& m) { m.password = ""; }, false},
      {"phone without password",
       [](BM::Login1Msg& m) {
         m.password = "";
         m.authenticateMethod = AuthenticateMethod::Phone;
       },
       true},
      {"quick login type without password",
       [](BM::Login1Msg& m) {
         m.password = "";
         m.loginType = LoginType::QuickLogin;
       },
       true},
      {"21-character phone", [](BM::Login1Msg& m) { m.phoneNumber = std::string(21, '1'); }, false},
      {"46-character address", [](BM::Login1Msg& m) { m.ipAddress = std::string(46, '1'); }, false},
  };
  for (const Case& c : cases) {
    BM::Login1Msg msg = Message("ann", "pw");
    c.change(msg);
    EXPECT_EQ(BattleManager::ValidateLoginMsg(msg), c.valid) << c.what;
  }
}

TEST_F(AccountsTest, OriginalServerIsTheLastPieceOfTheName) {
  EXPECT_EQ(hub->GetOriginalServer("knight_3"), "3");
  EXPECT_EQ(hub->GetOriginalServer("knight"), "s1");
  EXPECT_EQ(hub->GetOriginalServer("a_b_c"), "c");
  EXPECT_EQ(hub->GetOriginalServer("a_"), "");
}

TEST_F(AccountsTest, TheAdministratorIsTheConfiguredNameExactly) {
  hub->adminName = "boss_1";
  EXPECT_TRUE(hub->IsAdminAccountName("boss_1"));
  EXPECT_FALSE(hub->IsAdminAccountName("boss_9")) << "no prefix match";
  EXPECT_FALSE(hub->IsAdminAccountName("Boss_1"));
  hub->adminName = "";
  EXPECT_FALSE(hub->IsAdminAccountName(""));
}

TEST_F(AccountsTest, RegisterThenLogInKeepsOnlyASaltedHashOfTheDigest) {
  const auto registered = Try(Message("ann", "secret", LoginType::Register));
  ASSERT_TRUE(registered.Success) << registered.LogReason;
  const auto account = registered.AccountInfo;
  EXPECT_EQ(account->username, "ann_s1");
  EXPECT_TRUE(KDR::Persistence::IsHashedSecret(account->password));
  EXPECT_EQ(account->ip, kAddress) << "the connection's address, not the message's";
  EXPECT_EQ(account->originalServer, "s1");
  EXPECT_EQ(account->currentServer, "s1");

  EXPECT_TRUE(Try(Message("ann", "secret")).Success);
  EXPECT_EQ(Try(Message("ann", "Secret")).ErrorType, ErrorType::LoginFail);
  EXPECT_EQ(Try(Message("bob", "secret")).ErrorType, ErrorType::AccountNotExist);
  EXPECT_EQ(Try(Message("ann", "other", LoginType::Register)).ErrorType, ErrorType::AccountExisted);

  hub->FlushSaveQueues();
  const std::string stored = StoredText(context.DataFolder(), "accounts.json");
  EXPECT_NE(stored.find("ann_s1"), std::string::npos);
  EXPECT_EQ(stored.find(Digest("ann", "secret")), std::string::npos);
  EXPECT_EQ(stored.find("secret"), std::string::npos);
}

TEST_F(AccountsTest, WrongPasswordsLockThePairThenTheAddress) {
  ASSERT_TRUE(Try(Message("ann", "secret", LoginType::Register)).Success);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Try(Message("ann", "nope")).ErrorType, ErrorType::LoginFail) << i;
  EXPECT_EQ(Try(Message("ann", "nope")).ErrorType, ErrorType::PasswordLimited);
  EXPECT_EQ(Try(Message("ann", "secret")).ErrorType, ErrorType::PasswordLimited) << "locked for the right one too";
  EXPECT_TRUE(Try(Message("ann", "secret"), "10.0.0.6").Success) << "another address is not locked";
  clock = clock.AddSeconds(901);
  EXPECT_TRUE(Try(Message("ann", "secret")).Success);

  hub->loginLimits.maxAddressFailures = 3;
  for (int i = 0; i < 3; ++i) Try(Message("nobody" + std::to_string(i), "x"), "10.0.0.7");
  EXPECT_EQ(Try(Message("ann", "secret"), "10.0.0.7").ErrorType, ErrorType::IPLimited);
}

TEST_F(AccountsTest, AnAcceptedLoginForgetsThePairsFailures) {
  ASSERT_TRUE(Try(Message("ann", "secret", LoginType::Register)).Success);
  for (int i = 0; i < 4; ++i) Try(Message("ann", "nope"));
  auto accepted = Try(Message("ann", "secret"));
  ASSERT_TRUE(accepted.Success);
  hub->OnLoginAccepted(Message("ann", "secret"), *accepted.AccountInfo, kAddress);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Try(Message("ann", "nope")).ErrorType, ErrorType::LoginFail) << i;
}

TEST_F(AccountsTest, RefusalsOfAFoundAccountComeAfterItsPassword) {
  ASSERT_TRUE(Try(Message("ann", "secret", LoginType::Register)).Success);
  auto account = hub->GetAccountInfo("ann_s1");
  struct Case {
    const char* what;
    std::function<void(BM::AccountInfo&)> change;
    ErrorType error;
  };
  const Case cases[] = {
      {"deleted", [](BM::AccountInfo& a) { a.deleted = true; }, ErrorType::AccountDeleted},
      {"banned", [](BM::AccountInfo& a) { a.banned = true; }, ErrorType::AccountBanned},
      {"moving", [](BM::AccountInfo& a) { a.accountState = BM::AccountInfo::AccountState::TRANSFER_PENDING; },
       ErrorType::TransferInProgress},
      {"inactive", [](BM::AccountInfo& a) { a.accountState = BM::AccountInfo::AccountState::InActive; },
       ErrorType::AccountLocked},
  };
  for (const Case& c : cases) {
    const BM::AccountInfo saved = *account;
    c.change(*account);
    EXPECT_EQ(Try(Message("ann", "secret")).ErrorType, c.error) << c.what;
    EXPECT_EQ(Try(Message("ann", "guess"), "10.0.1.1").ErrorType, ErrorType::LoginFail) << c.what << ": not told";
    *account = saved;
  }
  account->currentServer = "s2";
  const auto moved = Try(Message("ann", "secret"));
  EXPECT_TRUE(moved.Redirect);
  EXPECT_EQ(moved.RedirectServer, "s2");
}

TEST_F(AccountsTest, RegistrationFollowsTheServersSettings) {
  hub->canRegister = false;
  auto editor = Message("dev", "pw", LoginType::Register);
  editor.platform = "LinuxEditor";
  EXPECT_EQ(Try(editor).ErrorType, ErrorType::RegisterDisabled) << "the client's platform text decides nothing";
  hub->allowDevelopmentPlatforms = true;
  EXPECT_TRUE(Try(editor).Success);
  hub->adminName = "boss_s1";
  EXPECT_TRUE(Try(Message("boss", "pw", LoginType::Register)).Success);

  hub->canRegister = true;
  hub->maxDeviceSameIP = 2;
  EXPECT_TRUE(Try(Message("a1", "pw", LoginType::Register), "10.2.0.1").Success);
  EXPECT_TRUE(Try(Message("a2", "pw", LoginType::Register), "10.2.0.1").Success);
  EXPECT_EQ(Try(Message("a3", "pw", LoginType::Register), "10.2.0.1").ErrorType, ErrorType::IPLimited);
  EXPECT_EQ(hub->GetNumberIP("10.2.0.1"), 2);
}

TEST_F(AccountsTest, QuickLoginFindsTheAccountByItsCredentialNotItsName) {
  const std::string guest = "Guest_1a2b3";
  auto install = [&](const std::string& secret) {
    return Message(guest, secret, LoginType::Login, AuthenticateMethod::QuickLogin);
  };
  const auto first = Try(install("install-secret-one"));
  ASSERT_TRUE(first.Success) << first.LogReason;
  EXPECT_EQ(first.AccountInfo->username, guest + "_s1");
  EXPECT_EQ(Try(install("install-secret-one")).AccountInfo, first.AccountInfo) << "the same install, the same account";

  const auto second = Try(install("install-secret-two"));
  ASSERT_TRUE(second.Success);
  EXPECT_EQ(second.AccountInfo->username, guest + "1_s1") << "another install gets a name of its own";
  EXPECT_EQ(Try(install("install-secret-two")).AccountInfo, second.AccountInfo);

  auto notGuest = install("x");
  notGuest.account = "ann_s1";
  EXPECT_EQ(Try(notGuest).ErrorType, ErrorType::UsernameFormatFail);
  hub->canQuickLogin = false;
  EXPECT_EQ(Try(install("install-secret-one")).ErrorType, ErrorType::QuickLoginDisabled);
}

TEST_F(AccountsTest, QuickLoginNamesOfOneGuestAreBounded) {
  hub->maxQuickLoginAccountsPerGuestName = 2;
  hub->maxDeviceSameIP = 100;
  auto install = [&](int n) {
    return Message("Guest_1a2b3", "secret" + std::to_string(n), LoginType::Login, AuthenticateMethod::QuickLogin);
  };
  EXPECT_TRUE(Try(install(1)).Success);
  EXPECT_TRUE(Try(install(2)).Success);
  EXPECT_EQ(Try(install(3)).ErrorType, ErrorType::QuickLoginDisabled);
}

TEST_F(AccountsTest, ALoginRefreshesTheAccountButKeepsAKnownDeviceId) {
  auto registered = Try(Message("ann", "secret", LoginType::Register)).AccountInfo;
  ASSERT_TRUE(registered);
  auto msg = Message("ann", "secret");
  msg.devideId = "";
  msg.version = "1.2.0";
  clock = clock.AddHours(1);
  hub->OnLoginAccepted(msg, *registered, "::ffff:10.9.8.7");
  EXPECT_EQ(registered->deviceId, "device-a");
  EXPECT_EQ(registered->version, "1.2.0");
  EXPECT_EQ(registered->ip, "10.9.8.7");
  EXPECT_EQ(registered->lastlogin, Stamp(clock));
  EXPECT_TRUE(hub->saveAccountInfos.Contains(registered.get()));
}

TEST_F(AccountsTest, AccountsAreReadBackFromTheStoreWhenNotLoaded) {
  ASSERT_TRUE(Try(Message("ann", "secret", LoginType::Register)).Success);
  hub->FlushSaveQueues();
  hub->accountInfos.clear();
  auto again = hub->GetAccountInfo("ann_s1");
  ASSERT_TRUE(again);
  EXPECT_EQ(hub->GetAccountInfo("ann_s1"), again) << "one live record";
  EXPECT_TRUE(Try(Message("ann", "secret")).Success);
  hub->BlockAccount("ann_s1", true);
  EXPECT_EQ(Try(Message("ann", "secret")).ErrorType, ErrorType::AccountBanned);
}

TEST_F(AccountsTest, RenamingMovesTheAccountAndLeavesTheOldNameDeleted) {
  ASSERT_TRUE(Try(Message("Guest_1a2b3", "s", LoginType::Login, AuthenticateMethod::QuickLogin)).Success);
  AddCharacter(*hub, "Guest_1a2b3_s1", 0);
  ASSERT_TRUE(hub->RenameAccount("Guest_1a2b3_s1", "ann_s1"));
  EXPECT_TRUE(hub->GetAccountInfo("Guest_1a2b3_s1")->deleted);
  EXPECT_EQ(hub->GetAccountInfo("ann_s1")->username, "ann_s1");
  EXPECT_TRUE(hub->GetCharacterData("ann_s1"));
  EXPECT_FALSE(hub->RenameAccount("nobody_s1", "x_s1"));
  EXPECT_FALSE(hub->RenameAccount("ann_s1", "Guest_1a2b3_s1")) << "a taken name";
}

TEST_F(AccountsTest, ThePortAnswersForTheHubOfItsContext) {
  ASSERT_TRUE(Try(Message("Guest_1a2b3", "s", LoginType::Login, AuthenticateMethod::QuickLogin)).Success);
  BM::IDataHub* port = platform::Service<BM::IDataHub>::Get();
  ASSERT_NE(port, nullptr);
  const auto account = hub->GetAccountInfo("Guest_1a2b3_s1");
  ASSERT_TRUE(account);
  EXPECT_EQ(port->GetAccountInfo("Guest_1a2b3_s1"), account) << "the one live record, not a copy";
  ScratchContext other("other");
  EXPECT_EQ(platform::Service<BM::IDataHub>::Get(), nullptr);
}

TEST_F(AccountsTest, PhoneCodeSendsAreLimitedPerAddressAndPerNumber) {
  using R = BM::PhoneOtpRateLimitResult;
  for (int i = 0; i < 5; ++i) {
    ASSERT_EQ(hub->GetPhoneOtpZnsRateLimit(kAddress, "09" + std::to_string(i)), R::Success);
    hub->RecordPhoneOtpZnsSent(kAddress, "09" + std::to_string(i));
    clock = clock.AddSeconds(1);
  }
  EXPECT_EQ(hub->GetPhoneOtpZnsRateLimit(kAddress, "0999"), R::IpLimited);
  EXPECT_EQ(hub->GetPhoneOtpZnsRateLimit(kAddress, "090"), R::IpLimited) << "the address test comes first";
  EXPECT_EQ(hub->GetPhoneOtpZnsRateLimit("10.0.0.6", "090"), R::PhoneCooldown) << "from any address";
  EXPECT_EQ(hub->GetPhoneOtpZnsRateLimit("10.0.0.6", "   "), R::Success) << "a blank number never cools down";
  clock = clock.AddSeconds(55);  // 60 s after the first send
  EXPECT_EQ(hub->GetPhoneOtpZnsRateLimit(kAddress, "0999"), R::Success);
  EXPECT_EQ(hub->GetPhoneOtpZnsRateLimit(" ", "0999"), hub->GetPhoneOtpZnsRateLimit("", "0999"));
}

TEST(PhoneCodeLimiter, KeepsItsTablesBoundedAndPrunesWhatNoLongerLimits) {
  PhoneOtpLimiter limiter(4);
  const PhoneOtpLimiter::Limits limits;
  const DateTime t0 = Noon();
  for (int i = 0; i < 10; ++i) limiter.Record("10.0.0." + std::to_string(i), "09" + std::to_string(i), limits, t0);
  EXPECT_EQ(limiter.IpKeyCount(), 4u);
  EXPECT_EQ(limiter.PhoneKeyCount(), 4u);
  EXPECT_EQ(limiter.Check("10.0.0.9", "099", limits, t0), PhoneOtpLimiter::Result::PhoneCooldown)
      << "the latest keys stay";
  limiter.Check("10.1.1.1", "", limits, t0.AddSeconds(120));
  EXPECT_EQ(limiter.IpKeyCount(), 0u);
  EXPECT_EQ(limiter.PhoneKeyCount(), 0u);
}

TEST_F(AccountsTest, TheWalletNeedsAPhoneOnVietnameseAccountsElseAnEmail) {
  auto config = std::make_shared<BM::GameDataConfig>();
  config->publishers = "vietNAM";
  hub->SetGameDataConfig(config);
  BM::AccountInfo vn;
  vn.countryCode = "vn";
  EXPECT_FALSE(BattleManager::HasRequiredWalletIdentity(&vn, false));
  vn.phoneNumber = "0912345678";
  EXPECT_TRUE(BattleManager::HasRequiredWalletIdentity(&vn, false));

  BM::AccountInfo phoneOnly;
  phoneOnly.phoneNumber = "0912345678";
  EXPECT_TRUE(BattleManager::HasRequiredWalletIdentity(&phoneOnly, false));

  BM::AccountInfo abroad;
  abroad.countryCode = "FR";
  abroad.publisher = "Other";
  abroad.phoneNumber = "0912345678";
  EXPECT_FALSE(BattleManager::HasRequiredWalletIdentity(&abroad, false));
  abroad.email = "ann@example.com";
  EXPECT_TRUE(BattleManager::HasRequiredWalletIdentity(&abroad, false));
  abroad.phoneNumber = "";
  EXPECT_FALSE(BattleManager::HasRequiredWalletIdentity(&abroad, true)) << "the fallback asks for the phone";
  EXPECT_FALSE(BattleManager::HasRequiredWalletIdentity(nullptr, false));
}

}  // namespace battle_manager_accounts_test
