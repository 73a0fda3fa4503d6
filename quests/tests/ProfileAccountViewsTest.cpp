// The rename and password views: the account-name rule, the rename price, and the password forms'
// checks in their order, the one-time code's six places included.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "quests/profile/ChangeNameView.h"
#include "quests/profile/ChangePassView.h"
#include "server/tests/ServerTestSupport.h"
#include "session/OTPView.h"
#include "ui/testing/UIFakes.h"

namespace profile_account_views_test {

using server_test::ScratchContext;

// Checks the name rule and the rename price as plain static calls, and the password forms on a
// view put together by hand from input fields, a button and a code view. Fake UI services write
// what would be shown into a log. Fill empties that log and types the passwords, the test triggers
// the form, and Notice reads the outcome back.
TEST(ChangeNameRules, TheAccountsOwnNameIsRefusedWithOrWithoutItsRegion) {
  struct Case {
    const char* name;
    const char* account;
    bool refused;
  };
  // The account "ann_s1" is the name "ann" with the region "s1" after an underscore, and both
  // spellings are refused. "Ann" passes because letter case counts, and "ann_s" because it is
  // neither the whole account nor the part before the region.
  const Case cases[] = {
      {"ann", "ann", true},      {"ann", "ann_s1", true},  {"ann_s1", "ann_s1", true},
      {"anne", "ann_s1", false}, {"Ann", "ann_s1", false}, {"ann_s", "ann_s1", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChangeNameView::IsAccountName(c.name, "s1", c.account), c.refused) << c.name << " / " << c.account;
  EXPECT_EQ(PlayerBehavior::GetChangeNameCost(100, 2), 400) << "100 x n x n";
  EXPECT_EQ(PlayerBehavior::GetChangeNameCost(100, 0), 0);
}

class PasswordForms : public ::testing::Test {
 protected:
  PasswordForms() {
    fakes = std::make_unique<uitesting::UIFakes>();
    view = platform::GameObject::Create("ChangePassView")->AddComponent<ChangePassView>();
    // The loop runs over the addresses of the view's pointers, so that each one is filled in
    // place.
    for (auto* field : {&view->passwordField, &view->newPasswordField1, &view->newPasswordField2})
      *field = platform::GameObject::Create("field")->AddComponent<platform::InputField>();
    view->changePass = platform::GameObject::Create("change")->AddComponent<platform::Button>();
    otp = platform::GameObject::Create("OTPView")->AddComponent<OTPView>();
    view->oTPView = otp;
  }
  void Fill(const char* current, const char* first, const char* second) {
    // Emptying the log first keeps a notice from an earlier case from counting for this one.
    fakes->log.clear();
    view->passwordField->SetText(current);
    view->newPasswordField1->SetText(first);
    view->newPasswordField2->SetText(second);
  }
  // The one notice shown, or empty.
  std::string Notice() const {
    // A second notice turns the result into "two notices", which fits none of the outcomes
    // expected of the forgotten-password form, so reporting twice fails there.
    std::string shown;
    for (const std::string& line : fakes->log)
      if (line.rfind("notice", 0) == 0) shown = shown.empty() ? line : "two notices";
    return shown;
  }

  ScratchContext context{"password-forms"};
  std::unique_ptr<uitesting::UIFakes> fakes;
  ChangePassView* view = nullptr;
  OTPView* otp = nullptr;
};

TEST_F(PasswordForms, TheForgottenPasswordFormWantsMatchingPasswordsAndAWholeCode) {
  struct Case {
    const char* what;
    const char* first;
    const char* second;
    const char* code;
    bool accepted;
    const char* notice;
  };
  const Case cases[] = {
      {"an empty field", "", "new", "123456", false, "dialog"},
      {"passwords differ", "new", "other", "123456", false, "dialog"},
      {"five places filled", "new", "new", "12345-", false, "notice.error 29"},
      {"no code", "new", "new", "------", false, "notice.error 29"},
      {"six places filled", "new", "new", "123456", true, ""},
  };
  for (const Case& c : cases) {
    Fill("", c.first, c.second);
    // The code comes as six characters with a dash for a place not filled, so "12345-" has the
    // full length but only five digits.
    otp->OnChangeInputOTP(c.code);
    EXPECT_EQ(view->OnClickSubmitOTPForgotPassword(), c.accepted) << c.what;
    const std::string shown = Notice();
    // "dialog" is not a logged text: it accepts a line that starts with "notice " and a space,
    // while the other outcomes must match whole.
    if (std::string(c.notice) == "dialog")
      EXPECT_EQ(shown.rfind("notice ", 0), 0u) << c.what << ": " << shown;
    else
      EXPECT_EQ(shown, c.notice) << c.what;
  }
}

TEST_F(PasswordForms, AChangeNeedsEveryFieldAndMatchingNewPasswords) {
  // Each row breaks one rule only: the first lacks the current password although the new ones
  // match, and the second has two different new ones.
  for (auto [current, first, second] : {std::tuple{"", "a", "a"}, std::tuple{"old", "a", "b"}}) {
    Fill(current, first, second);
    view->OnChangePass();
    EXPECT_FALSE(Notice().empty()) << current << first << second;
    EXPECT_TRUE(view->changePass->interactable()) << "a refused change keeps the button";
    EXPECT_EQ(view->passwordField->text(), current) << "the fields keep what was typed";
  }
  view->ResetParam();
  EXPECT_TRUE(view->newPasswordField1->text().empty());
}

}  // namespace profile_account_views_test
