// Password recovery from the login view against a real server: the e-mail step, the code step,
// and what the server refuses (a wrong code, a used code, an old code, too many wrong codes), and
// that an unknown account gets the answer a known one gets.
#include <gtest/gtest.h>

#include "data/records/AccountInfo.h"
#include "platform/widgets/UIBuilder.h"
#include "server/tests/LoginTestWorld.h"
#include "session/LoginView.h"
#include "session/OtpSecurityRules.h"
#include "ui/UIManager.h"
#include "ui/manager/ViewRegistry.h"

namespace password_recovery_test {

using namespace login_test;
using BM::ErrorType;
using BM::LoginType;

// Runs a LoginView against a started server and checks three things: the notices shown, the codes
// mailed and which password logs in afterwards. Account stores a user with its e-mail, AskForCode
// and SubmitCode each send one form and wait until the connection has dropped, and CanLogIn tells
// which password is in force. The mailed code is read from the admin double between the two steps,
// so a request must come before a submit. Client work runs inside the client's context and server
// work inside the server's, through LogicWorld::In. Notices, errors and log lines pile up during a
// test, so checks use the latest entry or a count taken before.
constexpr const char* kEmail = "ann@example.com";

class PasswordRecoveryTest : public ::testing::Test {
 protected:
  // The server is started before the client is added. The view's panels and fields are attached by
  // hand, since no scene is loaded here to supply them.
  PasswordRecoveryTest() {
    world.StartServer();
    client = &world.AddClient();
    LogicWorld::In(*client->context, [&] {
      platform::Canvas* canvas = platform::UIBuilder::CreateCanvas("Login");
      platform::GameObject* root = &canvas->gameObject();
      platform::GameObject* viewObject = platform::GameObject::Create("LoginView", root);
      view = viewObject->AddComponent<LoginView>();
      view->emailForgotPassword.root = platform::GameObject::Create("EmailPanel", root);
      view->emailForgotPassword.email = platform::UIBuilder::CreateInputField("Email", root);
      view->emailForgotPassword.username = platform::UIBuilder::CreateInputField("User", root);
      view->otpForgotPassword.root = platform::GameObject::Create("CodePanel", root);
      view->otpForgotPassword.newPassword = platform::UIBuilder::CreateInputField("New", root);
      view->otpForgotPassword.confirmPassword = platform::UIBuilder::CreateInputField("Again", root);
      // The answers find the view through the UI manager, as the boot would have collected it.
      UIManager::instance()->Registry().Collect({platform::Ref<platform::Canvas>(canvas)});
    });
  }

  // An account with that e-mail, registered and left.
  void Account(const std::string& user, const std::string& password) {
    // The account key is the user name with "_s1" behind it: "ann" joins and is stored as
    // "ann_s1". An ASSERT in a helper ends the helper, not the test that called it.
    world.Login(*client, user, password, LoginType::Register);
    ASSERT_TRUE(world.JoinedAs(*client, user + "_s1"));
    LogicWorld::In(*client->context,
                   [&] { ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false); });
    ASSERT_TRUE(world.Dropped(*client));
    // The registration above passes no e-mail, so the address is written into the server's record
    // directly. Without it no user and e-mail pair could match.
    LogicWorld::In(*world.server, [&] {
      auto account = world.hub->GetAccountInfo(user + "_s1");
      ASSERT_TRUE(account);
      account->email = kEmail;
      world.hub->SaveAccount(account);
    });
  }
  void AskForCode(const std::string& user, const std::string& email = kEmail) {
    LogicWorld::In(*client->context, [&] {
      view->OnClickForgotPassword();
      view->emailForgotPassword.username->SetText(user);
      // The blanks around the address are deliberate input: the mail must still go to the bare
      // address, which the first test compares with kEmail.
      view->emailForgotPassword.email->SetText("  " + email + " ");
      view->OnClickSubmitEmailForgotPassword();
    });
    // The request has a connection of its own. Waiting for its end lets the next step start from a
    // disconnected client.
    ASSERT_TRUE(world.Dropped(*client));
  }
  // The code step; the server's answer is waited for.
  void SubmitCode(const std::string& code, const std::string& password) {
    LogicWorld::In(*client->context, [&] {
      // Each submit starts from the same flag, whatever the step before left in it.
      view->islogging = false;
      view->otpForgotPassword.code.OnChangeInputOTP(code);
      view->otpForgotPassword.newPassword->SetText(password);
      // Both fields get the same text, so the form's own comparison cannot be what turns the
      // submit down.
      view->otpForgotPassword.confirmPassword->SetText(password);
      view->OnClickSubmitOTPForgotPassword();
    });
    // The client is still disconnected from the step before. Waiting for Dropped at once could
    // succeed before this attempt had begun, so the connection is first given time to become
    // active.
    world.TickUntil([&] { return LoginWorld::Active(*client); }, 60);
    ASSERT_TRUE(world.Dropped(*client));
  }
  bool CanLogIn(const std::string& user, const std::string& password) {
    world.Login(*client, user, password);
    // The wait ends either way: the player has arrived under its account key, or the client has
    // gone inactive because the login was refused.
    const bool joined = world.TickUntil([&] {
      PlayerBehavior* p = LoginWorld::LocalPlayer(*client);
      return (p && p->userName.Value() == user + "_s1") || !LoginWorld::Active(*client);
    });
    // A refused login also ends the wait with true, so a live connection and a local player are
    // required as well.
    const bool in = joined && LoginWorld::Connected(*client) && LoginWorld::LocalPlayer(*client);
    // A successful login is closed again, so that the caller can go on with another login or
    // recovery step.
    if (LoginWorld::Active(*client)) {
      LogicWorld::In(*client->context,
                     [&] { ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false); });
      world.Dropped(*client);
    }
    return in;
  }
  bool Notified(const std::string& text) const {
    const auto& n = client->notices->notices;
    return std::find(n.begin(), n.end(), text) != n.end();
  }
  // Once a text has been shown, Notified stays true for the rest of the test. Comparing counts
  // before and after a step shows that the step itself produced it.
  std::size_t Count(const std::string& text) const {
    const auto& n = client->notices->notices;
    return static_cast<std::size_t>(std::count(n.begin(), n.end(), text));
  }
  // Gives a well-formed code that differs from the last one mailed: "111111" in general, "222222"
  // when "111111" is the right one. A code must have been mailed before.
  std::string WrongCode() const {
    const std::string right = world.admin->LastCode();
    return right == "111111" ? "222222" : "111111";
  }

  // Declared before the world, so it is built first and destroyed last, and captures the lines of
  // the server's start as well.
  platform::LogCapture log;
  LoginWorld world{"loopback"};
  Client* client = nullptr;
  LoginView* view = nullptr;
};

TEST_F(PasswordRecoveryTest, TheCodeSetsTheNewPasswordOnceAndIsNeverLogged) {
  Account("ann", "old-secret");
  AskForCode("ann");
  EXPECT_TRUE(Notified("d411"));
  // Fatal on failure, because back() on an empty list would be undefined.
  ASSERT_EQ(world.admin->sent.size(), 1u);
  EXPECT_EQ(world.admin->sent.back().to, kEmail);
  const std::string code = world.admin->LastCode();
  LogicWorld::In(*client->context, [&] {
    EXPECT_TRUE(view->recoveryPanelOpen);
    EXPECT_EQ(view->otpForgotPassword.username, "ann") << "the user name, not the account key";
    EXPECT_EQ(view->otpForgotPassword.email, kEmail);
    EXPECT_EQ(client->session->accountInfoLocal.state, BM::AccountInfoState::ForgetPass);
  });

  SubmitCode(code, "new-secret");
  EXPECT_TRUE(Notified("d37"));
  // An accepted code closes the panel, ends the ForgetPass state and blanks the typed password.
  LogicWorld::In(*client->context, [&] {
    EXPECT_FALSE(view->recoveryPanelOpen);
    EXPECT_EQ(client->session->accountInfoLocal.state, BM::AccountInfoState::None);
    EXPECT_TRUE(view->otpForgotPassword.newPassword->text().empty());
  });
  EXPECT_TRUE(CanLogIn("ann", "new-secret"));
  EXPECT_FALSE(CanLogIn("ann", "old-secret"));
  // Scanned after the request, the submit and both logins, so the lines of all these steps are
  // covered.
  for (const auto& line : log.Texts()) {
    EXPECT_EQ(line.find(code), std::string::npos) << line;
    EXPECT_EQ(line.find("new-secret"), std::string::npos) << line;
  }

  // The same code a second time.
  SubmitCode(code, "third-secret");
  EXPECT_EQ(client->errors.back(), ErrorType::VerifyForgetPassFail);
  // The refused repeat must not have stored "third-secret" either.
  EXPECT_TRUE(CanLogIn("ann", "new-secret"));
}

TEST_F(PasswordRecoveryTest, AWrongCodeIsRefusedAndTheRightOneStillWorks) {
  Account("bea", "old-secret");
  AskForCode("bea");
  // Kept for the second submit: one wrong attempt must not use up the mailed code.
  const std::string code = world.admin->LastCode();
  SubmitCode(WrongCode(), "new-secret");
  EXPECT_EQ(client->errors.back(), ErrorType::VerifyForgetPassFail);
  EXPECT_TRUE(CanLogIn("bea", "old-secret"));
  SubmitCode(code, "new-secret");
  EXPECT_TRUE(Notified("d37"));
  EXPECT_TRUE(CanLogIn("bea", "new-secret"));
}

TEST_F(PasswordRecoveryTest, AnOldCodeIsRefused) {
  Account("cid", "old-secret");
  AskForCode("cid");
  const std::string code = world.admin->LastCode();
  // Moves the server's clock instead of waiting. The code was made before this point, so it is now
  // at least one second past its lifetime.
  LogicWorld::In(*world.server,
                 [&] { world.clock() = world.clock().AddSeconds(OtpSecurityRules::OtpLifetimeSeconds + 1); });
  SubmitCode(code, "new-secret");
  EXPECT_EQ(client->errors.back(), ErrorType::VerifyForgetPassFail);
  EXPECT_TRUE(CanLogIn("cid", "old-secret"));
}

TEST_F(PasswordRecoveryTest, TooManyWrongCodesLockTheRecovery) {
  Account("dan", "old-secret");
  AskForCode("dan");
  const std::string code = world.admin->LastCode();
  // Uses up the whole allowance of wrong attempts, so the right code that follows meets the lock.
  for (int i = 0; i < OtpSecurityRules::MaxFailedAttempts; ++i) SubmitCode(WrongCode(), "new-secret");
  SubmitCode(code, "new-secret");
  EXPECT_EQ(client->errors.back(), ErrorType::VerifyForgetPassFail) << "the right code after the lock";
  EXPECT_FALSE(Notified("d37"));
  EXPECT_TRUE(CanLogIn("dan", "old-secret"));
}

TEST_F(PasswordRecoveryTest, AnUnknownAccountOrAnotherEmailGetsTheSameAnswer) {
  Account("eve", "old-secret");
  // One pair has an unknown user with a registered address, the other a real user with a foreign
  // address.
  struct Case {
    const char* user;
    const char* email;
  } cases[] = {{"nobody", kEmail}, {"eve", "other@example.com"}};
  for (const Case& c : cases) {
    const std::size_t before = Count("d411");
    AskForCode(c.user, c.email);
    EXPECT_EQ(Count("d411"), before + 1) << c.user << " " << c.email;
    EXPECT_TRUE(world.admin->sent.empty()) << "no code is made";
    LogicWorld::In(*client->context, [&] { EXPECT_TRUE(view->recoveryPanelOpen); });
  }
  // A refused pair must not show up as an error, since that would tell it from a matching one.
  EXPECT_TRUE(client->errors.empty());

  // A second request for a real account within the cool-down: the same answer, and the first code
  // still stands.
  AskForCode("eve");
  ASSERT_EQ(world.admin->sent.size(), 1u);
  const std::string code = world.admin->LastCode();
  const std::size_t before = Count("d411");
  AskForCode("eve");
  EXPECT_EQ(Count("d411"), before + 1);
  EXPECT_EQ(world.admin->sent.size(), 1u) << "no second code within the cool-down";
  EXPECT_TRUE(client->errors.empty());
  // The code mailed first is the one submitted, which shows that the second request did not
  // replace it.
  SubmitCode(code, "new-secret");
  EXPECT_TRUE(Notified("d37"));
  EXPECT_TRUE(CanLogIn("eve", "new-secret"));
}

// The answer goes out before any store work, whether or not the pair matches: the store cannot
// make one slower than the other. Where it cannot keep the code (a full disk), a matching pair is
// answered as every other one and no code is mailed; a code is mailed only once it is stored.
TEST_F(PasswordRecoveryTest, TheAnswerDoesNotWaitForTheStore) {
  Account("fay", "old-secret");
  // The new account is written out while the disk still accepts data. Otherwise its own save would
  // meet the full disk too.
  LogicWorld::In(*world.server, [&] { world.hub->FlushSaveQueues(); });
  world.servers.front()->disk->full = true;
  struct Case {
    const char* user;
    const char* email;
  } cases[] = {{"fay", kEmail}, {"nobody", kEmail}, {"fay", "other@example.com"}};
  for (const Case& c : cases) {
    const std::size_t before = Count("d411");
    AskForCode(c.user, c.email);
    // The store works after the answer has gone out, so a few more ticks give a late mail or error
    // time to appear before the checks.
    world.Tick(3);
    EXPECT_EQ(Count("d411"), before + 1) << c.user << " " << c.email;
  }
  EXPECT_TRUE(client->errors.empty()) << "the same answer for the pair the store failed to keep";
  EXPECT_TRUE(world.admin->sent.empty()) << "a code that could not be stored is not mailed";
  EXPECT_TRUE(log.Contains("The recovery code of fay_s1 could not be stored; none was sent"));

  world.servers.front()->disk->full = false;
  // Steps past the cool-down, so that it cannot be the reason for a missing code in the next
  // request.
  LogicWorld::In(*world.server, [&] {
    world.clock() = world.clock().AddSeconds(NetworkAuthenticatorMMO::kRecoveryCodeCooldownSeconds + 1);
  });
  AskForCode("fay");
  world.Tick(3);
  ASSERT_EQ(world.admin->sent.size(), 1u) << "mailed once stored";
  SubmitCode(world.admin->LastCode(), "new-secret");
  EXPECT_TRUE(Notified("d37"));
  EXPECT_TRUE(CanLogIn("fay", "new-secret"));
}

TEST_F(PasswordRecoveryTest, TheFormsAreCheckedBeforeAnyConnection) {
  LogicWorld::In(*client->context, [&] {
    view->OnClickForgotPassword();
    // The first submit has a good user and a malformed address, the second a good address and a
    // user made of blanks.
    view->emailForgotPassword.username->SetText("ann");
    view->emailForgotPassword.email->SetText("not an address");
    view->OnClickSubmitEmailForgotPassword();
    view->emailForgotPassword.email->SetText(kEmail);
    view->emailForgotPassword.username->SetText("   ");
    view->OnClickSubmitEmailForgotPassword();
    // Opens the code panel directly, since no request has reached a server that could open it.
    view->EnablePanelOTPForgotPassword("ann_s1", kEmail);
    // The rows fail one by one on an empty password, on two different passwords and on a code of
    // three digits instead of six.
    struct Case {
      const char* first;
      const char* second;
      const char* code;
    } cases[] = {{"", "x", "123456"}, {"abc", "abd", "123456"}, {"abc", "abc", "123"}};
    for (const Case& c : cases) {
      view->otpForgotPassword.newPassword->SetText(c.first);
      view->otpForgotPassword.confirmPassword->SetText(c.second);
      view->otpForgotPassword.code.OnChangeInputOTP(c.code);
      view->OnClickSubmitOTPForgotPassword();
    }
    EXPECT_FALSE(platform::NetworkClient::active());
    EXPECT_FALSE(view->islogging);
  });
  EXPECT_TRUE(Notified("d30"));
  EXPECT_TRUE(Notified("d29"));
}

}  // namespace password_recovery_test
