// The wallet PIN and e-mail panels on a logged-in client: the order of the PIN checks (the length
// before the password, the password before the repetition), the password check against the
// session's digest, the e-mail trimmed before it is checked and sent, and the forgotten-password
// form's first fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/InputField.h"
#include "session/AccountPasswordCheck.h"
#include "session/ClientManager.h"
#include "social/settings/ProfileSecurityPanels.h"
#include "social/tests/SocialLoopbackWorld.h"

namespace profile_security_panels_test {

using namespace social_loopback;

// Each field gets an object of its own, so setting the text of one cannot touch another.
platform::Ref<platform::InputField> NewField(const char* name) {
  return platform::Ref<platform::InputField>(platform::GameObject::Create(name)->AddComponent<platform::InputField>());
}

// One player is joined before the panels are built, and the panels are created and used inside
// that player's client, where ClientManager::Instance() gives the logged-in manager they need.
class ProfileSecurityPanels : public SocialLoopback {
 protected:
  ProfileSecurityPanels() : ann(Join("ann")) {
    InClient(ann, [&] {
      pin = platform::GameObject::Create("PinUi")->AddComponent<PinUi>();
      pin->passwordField = NewField("password");
      pin->currentPinField = NewField("current");
      pin->pinField1 = NewField("pin1");
      pin->pinField2 = NewField("pin2");
      pin->removeField1 = NewField("remove1");
      pin->removeField2 = NewField("remove2");
      mail = platform::GameObject::Create("LinkEmailUI")->AddComponent<LinkEmailUI>();
      mail->inputField = NewField("email");
      mail->inputFieldUsername = NewField("username");
      mail->link = platform::GameObject::Create("link")->AddComponent<platform::CanvasGroup>();
      mail->remove = platform::GameObject::Create("remove")->AddComponent<platform::CanvasGroup>();
    });
  }
  // The notices the action showed.
  std::vector<std::string> Shown(const std::function<void()>& action) {
    // Older notices are cleared first and the world settles before the list is read, so the result
    // holds what this action caused, including notices that arrive with a reply.
    ann.notices().clear();
    InClient(ann, action);
    Settle();
    return ann.notices();
  }
  bool HasPinOnServer() {
    return OnServer([&] {
      // Reads the server's own wallet, not the client's copy; a missing wallet counts as having no
      // PIN.
      auto wallet = world.hub->GetWalletData(ann.account);
      return wallet && !wallet->passCode.empty();
    });
  }

  SocialPlayer& ann;
  PinUi* pin = nullptr;
  LinkEmailUI* mail = nullptr;
};

using Notices = std::vector<std::string>;

TEST_F(ProfileSecurityPanels, ThePinChecksComeInTheirOrder) {
  InClient(ann, [&] {
    ASSERT_NE(ClientManager::Instance(), nullptr);
    EXPECT_TRUE(MatchesAccountPassword(*ClientManager::Instance(), "secret"));
    // The check is case-sensitive, and an empty password does not match either.
    EXPECT_FALSE(MatchesAccountPassword(*ClientManager::Instance(), "Secret"));
    EXPECT_FALSE(MatchesAccountPassword(*ClientManager::Instance(), ""));
    pin->Load();
  });
  struct Case {
    const char* what;
    const char* password;
    const char* pin1;
    const char* pin2;
    const char* dialog;
  };
  // Several rows break two rules at once to show which comes first. With wrong and 123 the length
  // notice d465 appears, not d464; with wrong and 1234 against 4321 the password notice d464
  // appears, not d466.
  const Case cases[] = {
      {"no password", "", "1234", "1234", "d463"},
      {"no repetition", "secret", "1234", "", "d462"},
      {"three characters, before the password", "wrong", "123", "123", "d465"},
      {"five characters", "wrong", "12345", "12345", "d465"},
      {"a wrong password, before the repetition", "wrong", "1234", "4321", "d464"},
      {"the repetition differs", "secret", "1234", "4321", "d466"},
  };
  for (const Case& c : cases) {
    // All three fields are written for each case, since the panel is reused and would otherwise
    // keep the texts of the case before.
    const Notices shown = Shown([&] {
      pin->passwordField->SetText(c.password);
      pin->pinField1->SetText(c.pin1);
      pin->pinField2->SetText(c.pin2);
      pin->OnClickButtonUpdate();
    });
    EXPECT_EQ(shown, Notices{c.dialog}) << c.what;
    // A refusal must leave the panel unlocked, or the next case would not reach its checks.
    EXPECT_FALSE(InClient(ann, [&] { return pin->isClick; })) << c.what;
  }
  // Read once after the loop: none of the six refusals may have stored a PIN.
  EXPECT_FALSE(HasPinOnServer());

  // All checks passed: the PIN is created once, and the panel stays locked until it is reset.
  EXPECT_TRUE(Shown([&] {
                pin->passwordField->SetText("secret");
                pin->pinField1->SetText("2468");
                pin->pinField2->SetText("2468");
                pin->OnClickButtonUpdate();
              }).size() <= 1u);
  EXPECT_TRUE(InClient(ann, [&] { return pin->isClick; }));
  // The PIN gets to the server through the simulated connection, so the test keeps ticking until
  // it is there.
  EXPECT_TRUE(world.TickUntil([&] { return HasPinOnServer(); }));
}

TEST_F(ProfileSecurityPanels, TheEmailIsTrimmedAndCheckedBeforeItIsSent) {
  // The account data arrives some time after the login, and the panel is loaded only once the
  // client has it, so the question about a missing e-mail has an answer.
  ASSERT_TRUE(
      world.TickUntil([&] { return InClient(ann, [] { return ClientManager::Instance()->isMyAccountHaveData; }); }));
  InClient(ann, [&] { mail->Load(); });
  EXPECT_TRUE(InClient(ann, [&] { return mail->IsDontHaveEmail(); }));

  const Notices invalid = Shown([&] {
    // Spaces on both sides and no valid address: the field must come back trimmed even though the
    // address is refused.
    mail->inputField->SetText("  not-an-address ");
    mail->OnClickButtonLink();
  });
  EXPECT_EQ(invalid.size(), 1u);
  EXPECT_EQ(InClient(ann, [&] { return mail->inputField->text(); }), "not-an-address") << "trimmed in place";
  EXPECT_FALSE(InClient(ann, [&] { return mail->isClick; })) << "a refusal unlocks the panel";

  // The forgotten-password form names only the first fault.
  const Notices both = Shown([&] {
    // Both fields are empty, which makes two faults, yet a single notice is expected.
    mail->inputField->SetText("");
    mail->inputFieldUsername->SetText("");
    EXPECT_FALSE(mail->CheckEmailForgotPassword());
  });
  EXPECT_EQ(both.size(), 1u);
  const Notices noUser = Shown([&] {
    // The address is now valid once the space and the tab are trimmed, so the empty user name is
    // the only fault left.
    mail->inputField->SetText(" ann@example.com\t");
    EXPECT_FALSE(mail->CheckEmailForgotPassword());
  });
  ASSERT_EQ(noUser.size(), 1u);
  EXPECT_NE(noUser, both) << "a missing user name has its own notice";
  EXPECT_TRUE(Shown([&] {
                mail->inputFieldUsername->SetText("ann");
                EXPECT_TRUE(mail->CheckEmailForgotPassword());
                EXPECT_EQ(mail->inputField->text(), "ann@example.com");
              }).empty());

  // A valid address goes out trimmed and locks the panel.
  EXPECT_TRUE(Shown([&] {
                mail->inputField->SetText("  ann@example.com  ");
                mail->OnClickButtonLink();
              }).size() <= 1u);
  // The lock stays on after a valid address was sent, unlike after the refusal above.
  EXPECT_TRUE(InClient(ann, [&] { return mail->isClick; }));
  EXPECT_EQ(InClient(ann, [&] { return mail->inputField->text(); }), "ann@example.com");
}

}  // namespace profile_security_panels_test
