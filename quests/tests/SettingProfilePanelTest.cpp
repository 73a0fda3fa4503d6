// The settings window's profile tab: a guest account gets the link-account page in place of the
// password and e-mail pages, the forgot-PIN button follows the PIN and the account's e-mail, and the
// identity button stays hidden while the tuning values have not arrived.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/AccountInfo.h"
#include "hud/tests/ViewTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Selectable.h"
#include "quests/profile/Setting_ProfilePanel.h"
#include "ui/UIElementHost.h"

namespace setting_profile_panel_test {

namespace BM = KDR::DataModels::BaseModels;

// A window session whose name, region, login kind and account record are plain fields, so each
// case can set them between calls. The PIN flag is inherited from the base session.
class AccountSession : public hudtest::WindowSession {
 public:
  std::string user, region;
  bool quickLogin = false;
  std::shared_ptr<BM::AccountInfo> account;
  std::string userName() const override { return user; }
  bool IsQuickLoginAccount() const override { return quickLogin; }
  std::string activeRegionId() const override { return region; }
  std::shared_ptr<BM::AccountInfo> myAccountInfo() const override { return account; }
};

class SettingProfilePanelTest : public hudtest::ViewTest {
 protected:
  // The binding to the account session is a member and so already in force when this body runs.
  // The buttons are registered first and the host is assigned before InitializePanel, which needs
  // them; the short run then lets the first frame pass before a test looks at the buttons.
  SettingProfilePanelTest() {
    auto* go = platform::GameObject::Create("Profile");
    auto* host = go->AddComponent<UIElementHost>();
    auto button = [&](UIElementType type) {
      auto* b = platform::GameObject::Create("Button", go)->AddComponent<platform::Button>();
      host->AddButton(b, type);
      return b;
    };
    linkAccount = button(UIElementType::Account);
    password = button(UIElementType::Password);
    pin = button(UIElementType::PIN);
    email = button(UIElementType::Email);
    identity = button(UIElementType::Identity);
    panel = go->AddComponent<Setting_ProfilePanel>();
    panel->uiElementHost = host;
    panel->InitializePanel([this] { ++closed; });
    Run(0.1f);
  }

  // Declared before its binding, which points at it, so the session is still alive when the
  // binding is released.
  AccountSession account;
  platform::ServiceBinding<ISession> accountBinding{&account};
  Setting_ProfilePanel* panel = nullptr;
  platform::Button *linkAccount = nullptr, *password = nullptr, *pin = nullptr, *email = nullptr, *identity = nullptr;
  int closed = 0;
};

TEST_F(SettingProfilePanelTest, AGuestSeesTheLinkAccountPageAndARegisteredAccountThePasswordPages) {
  EXPECT_FALSE(linkAccount->gameObject().activeSelf()) << "hidden from the start";
  EXPECT_FALSE(identity->gameObject().activeSelf());
  struct Case {
    std::string user, region;
    bool guest;
    // Logged in by a quick login: the server names the account after the guest name and the
    // installation's mark.
    bool quickLogin = false;
  };
  // Without a quick login, a guest name needs the prefix, an acceptable middle part and the active
  // region at its end. "Guest_1a2b3_S1" passes in S1, the same name ending in S2 or without a
  // region does not, and "XYZ12" fails even with the right region. A quick login makes the last
  // name a guest although it has no region.
  const std::vector<Case> cases = {
      {"Guest_1a2b3_S1", "S1", true},
      {"Guest_1a2b37_S1", "S1", true},
      {"bob_S1", "S1", false},
      {"Guest_1a2b3", "S1", false},
      {"Guest_1a2b3_S2", "S1", false},
      {"Guest_XYZ12_S1", "S1", false},
      {"Guest_6aa39d7f267", "S1", true, true},
  };
  // One panel serves all the rows, which go from guest to registered and back, so opening the
  // window has to show and hide the pages in both directions.
  for (const Case& c : cases) {
    account.user = c.user;
    account.region = c.region;
    account.quickLogin = c.quickLogin;
    EXPECT_EQ(Setting_ProfilePanel::IsGuestAccount(), c.guest) << c.user;
    panel->OnWindowOpened();
    EXPECT_EQ(linkAccount->gameObject().activeSelf(), c.guest) << c.user;
    EXPECT_EQ(password->gameObject().activeSelf(), !c.guest) << c.user;
    EXPECT_EQ(email->gameObject().activeSelf(), !c.guest) << c.user;
  }
  panel->OnLoadDataUI();
  EXPECT_FALSE(identity->gameObject().activeSelf()) << "no tuning values yet";
}

TEST_F(SettingProfilePanelTest, TheForgotPinButtonNeedsAPinAndAnEmailAddress) {
  struct Case {
    bool hasPin;
    bool accountArrived;
    std::string mail;
    bool shownBefore, shown;
  };
  // In the first three rows the button starts in the opposite state from the expected one, so a
  // refresh that did nothing would fail. In the last two the account record has not arrived, and
  // the button must keep whatever state it had, shown or hidden.
  const std::vector<Case> cases = {
      {false, true, "a@b.example", true, false},
      {true, true, "a@b.example", false, true},
      {true, true, "", true, false},
      {true, false, "", true, true},
      {true, false, "", false, false},
  };
  for (const Case& c : cases) {
    // The PIN flag is set on both sessions, the base fixture's and the account one, so the result
    // does not depend on which of them is asked.
    windowSession.hasPin = c.hasPin;
    account.hasPin = c.hasPin;
    // Cleared first, so that a record from the previous row cannot pass for one that has arrived
    // in this row.
    account.account = nullptr;
    if (c.accountArrived) {
      account.account = std::make_shared<BM::AccountInfo>();
      account.account->email = c.mail;
    }
    pin->gameObject().SetActive(c.shownBefore);
    panel->RefreshForgotPinButton();
    EXPECT_EQ(pin->gameObject().activeSelf(), c.shown) << c.hasPin << c.accountArrived << c.mail << c.shownBefore;
  }
}

}  // namespace setting_profile_panel_test
