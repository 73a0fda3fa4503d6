// The login view on the manual clock: its 30-second watch of an attempt (unscaled time, a strict
// limit), what the time-out stops, and the early refusals of the login methods.
#include <gtest/gtest.h>

#include "core/storage/LocalPrefKeys.h"
#include "core/storage/LocalPrefs.h"
#include "platform/widgets/UIBuilder.h"
#include "server/tests/LoginTestWorld.h"
#include "session/LoginView.h"

namespace login_view_test {

using namespace login_test;
using BM::LoginType;

// A server whose authenticator never answers: every attempt waits for its time-out.
class SilentAuthenticator : public platform::NetworkAuthenticator {
 public:
  void OnServerAuthenticate(platform::RemoteClient*) override {}
};

class LoginViewTest : public ::testing::Test {
 protected:
  // The silent authenticator is in place before StartServer and before the client is added, so the
  // client's first attempt already gets no answer. The view is put together by hand with just the
  // five widgets these tests touch, all created in the client's context.
  LoginViewTest() {
    LogicWorld::In(*world.server, [&] {
      auto* silent = world.serverNetwork->gameObject().AddComponent<SilentAuthenticator>();
      world.serverNetwork->authenticator = silent;
    });
    world.StartServer();
    client = &world.AddClient();
    LogicWorld::In(*client->context, [&] {
      platform::Canvas* canvas = platform::UIBuilder::CreateCanvas("Login");
      view = platform::GameObject::Create("LoginView")->AddComponent<LoginView>();
      view->inputField = platform::UIBuilder::CreateInputField("Name", &canvas->gameObject());
      view->passwordField = platform::UIBuilder::CreateInputField("Password", &canvas->gameObject());
      view->loginButton = platform::UIBuilder::CreateButton("Login", &canvas->gameObject());
      view->registerButton = platform::UIBuilder::CreateButton("Register", &canvas->gameObject());
      view->quickLogin = platform::UIBuilder::CreateButton("Quick", &canvas->gameObject());
    });
  }
  // Only fills the two fields. A test still has to call a login method itself, and the view then
  // reads the name and password from the widgets as it would for a player.
  void Type(const std::string& name, const std::string& password) {
    LogicWorld::In(*client->context, [&] {
      view->inputField->SetText(name);
      view->passwordField->SetText(password);
    });
  }
  // Frames of the client only (and the server, so the connection stays up), `dt` each.
  void Frames(int count, float dt) {
    // Both engines move by the same step, so count * dt is the time that passes on each side:
    // Frames(31, 1.0f) is 31 s.
    for (int i = 0; i < count; ++i) {
      world.server->engine.Tick(dt);
      client->context->engine.Tick(dt);
    }
  }
  // Looks through the whole list of notices, so a match tells that the text was shown at some
  // point in the test, not when or how often.
  bool Notified(const std::string& text) {
    const auto& n = client->notices->notices;
    return std::find(n.begin(), n.end(), text) != n.end();
  }

  LoginWorld world{"loopback"};
  // Both pointers are null until the constructor body has built the client and its view. Test
  // bodies run after that and use them unchecked.
  Client* client = nullptr;
  LoginView* view = nullptr;
};

TEST_F(LoginViewTest, AnAttemptTimesOutOnlyAfterMoreThanThirtySecondsOfUnscaledTime) {
  Type("ann", "secret");
  LogicWorld::In(*client->context, [&] {
    platform::Time::SetTimeScale(0);  // a paused game still times out
    view->OnLoginClick();
    EXPECT_TRUE(view->islogging);
    EXPECT_FALSE(view->loginButton->interactable());
    EXPECT_TRUE(view->passwordField->text().empty()) << "the typed password leaves the field";
  });
  // 0.5 has an exact binary form, so 60 steps add up to 30 without rounding error. That is what
  // lets the test stand right on the limit.
  Frames(60, 0.5f);  // exactly 30 s
  EXPECT_TRUE(LoginWorld::Connected(*client));
  LogicWorld::In(*client->context, [&] { EXPECT_TRUE(view->islogging) << "30 s is not more than 30 s"; });
  // One more frame makes 30.5 s, the first value here above the limit.
  Frames(1, 0.5f);
  LogicWorld::In(*client->context, [&] {
    EXPECT_FALSE(view->islogging);
    EXPECT_EQ(view->timeLogin, 0);
    EXPECT_TRUE(view->loginButton->interactable());
  });
  EXPECT_TRUE(Notified(LoginView::kTimeoutText));
  // ASSERT, because the next line reads the last recorded disconnect and needs at least one to
  // exist.
  ASSERT_TRUE(world.Dropped(*client));
  EXPECT_EQ(client->disconnects.back(), ClientDisconnectReason::Error);
}

TEST_F(LoginViewTest, ALocalHostAttemptNamesTheLocalServer) {
  Type("ann", "secret");
  LogicWorld::In(*client->context, [&] {
    // Set before the click. The course of the attempt is the same as with a remote server; what
    // differs at the end is the text of the notice.
    client->session->isLocalHost = true;
    view->OnLoginClick();
  });
  Frames(31, 1.0f);
  EXPECT_TRUE(Notified(LoginView::kLocalTimeoutText));
}

TEST_F(LoginViewTest, ARecoveryAttemptThatTimesOutStopsTheClientEvenUnconnected) {
  // No click here: the session, the network client and the flag are set one by one, so the watch
  // is shown to depend on islogging and not on how the attempt began.
  LogicWorld::In(*client->context, [&] {
    client->session->loginType = LoginType::ForgetPass;
    // The port is changed before SetServerIP and StartClient, so that the client starts out with
    // the dead port.
    client->session->activeRegion.tcpPort = 1;  // nobody listens: the client stays unconnected
    client->session->SetServerIP();
    client->network->StartClient();
    view->islogging = true;
  });
  Frames(31, 1.0f);
  // Active, not Connected: this client never got a connection, so what has to end is its running
  // attempt to get one.
  EXPECT_FALSE(LoginWorld::Active(*client));
  EXPECT_TRUE(Notified(LoginView::kTimeoutText));
}

TEST_F(LoginViewTest, RegistrationIsRefusedOnTheDevelopmentRegionsBeforeAnythingHappens) {
  for (const char* region : {"Dev", "Beta"}) {
    // Both fields are filled on each pass, so the refusal can't be put down to empty credentials.
    Type("ann", "secret");
    LogicWorld::In(*client->context, [&] {
      client->session->activeRegion.RegionId = region;
      view->OnRegisterClick();
      EXPECT_FALSE(view->islogging);
      // The missing key shows that registration stops before the name is stored. The login with an
      // empty password, tested next, does store it.
      EXPECT_FALSE(LocalPrefs::KeyExists(std::string(LocalPrefKeys::kUserName) + client->session->originalServer));
    });
    EXPECT_TRUE(Notified("d1222"));
    EXPECT_FALSE(LoginWorld::Active(*client));
  }
}

TEST_F(LoginViewTest, EmptyCredentialsAreRefusedAfterTheNameIsRemembered) {
  Type("ann", "");
  LogicWorld::In(*client->context, [&] {
    view->OnLoginClick();
    EXPECT_FALSE(view->islogging);
    // The default is an empty string, so a name that was not saved would fail the comparison with
    // "ann".
    EXPECT_EQ(LocalPrefs::Load<platform::Str>(std::string(LocalPrefKeys::kUserName) + "s1", platform::Str("")), "ann");
  });
  EXPECT_TRUE(Notified("d34"));
  EXPECT_FALSE(LoginWorld::Active(*client));
}

TEST_F(LoginViewTest, RememberedCredentialsFillTheNameButNeverThePassword) {
  LogicWorld::In(*client->context, [&] {
    view->SetUsernamePassword();
    EXPECT_EQ(view->selectedTab, 1) << "nothing remembered: the second tab";
    LocalPrefs::Save<platform::Str>(std::string(LocalPrefKeys::kUserName) + "s1", platform::Str("ann"));
    client->session->SaveLocalLoginAccount(BM::AuthenticateMethod::Corvane, "ann", "0123456789abcdef0123456789abcdef",
                                           "s1", "", "");
    // The same call as above, now with a name and an account stored for server "s1": the first tab
    // opens. The stored secret is reachable through the session alone, and the field stays empty.
    view->SetUsernamePassword();
    EXPECT_EQ(view->selectedTab, 0);
    EXPECT_EQ(view->inputField->text(), "ann");
    EXPECT_TRUE(view->passwordField->text().empty());
    EXPECT_TRUE(client->session->HasCredential());
    EXPECT_EQ(client->session->GetPassword(), "0123456789abcdef0123456789abcdef");
  });
}

TEST_F(LoginViewTest, APhoneCodeRequestEndsTheWaitAndAnEmptyCodeIsRefused) {
  LogicWorld::In(*client->context, [&] {
    view->islogging = true;
    // Any value but 0 would do; it makes the reset to 0 visible.
    view->timeLogin = 12;
    view->OnPhoneOtpRequired();
    EXPECT_FALSE(view->islogging);
    EXPECT_EQ(view->timeLogin, 0);
    // A refused code must not start a new wait, so islogging stays false after the call.
    view->OnPhoneVerifyOtp("");
    EXPECT_FALSE(view->islogging);
    view->OnPhoneLogin("12");
  });
  EXPECT_TRUE(Notified("OtpInvalid"));
  EXPECT_TRUE(Notified("d946"));
}

}  // namespace login_view_test
