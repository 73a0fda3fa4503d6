// The account-link window against a real server over loopback: an empty field sends nothing, a
// taken name fails and resets the window, a free one links the account and the player logs in
// again with the new name.
#include <gtest/gtest.h>

#include "data/records/WalletData.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/UIBuilder.h"
#include "server/tests/LoginTestWorld.h"
#include "session/LinkAccountView.h"

namespace link_account_view_test {

using namespace login_test;
using BM::ErrorType;
using BM::LoginType;

// Two clients share one loopback server: the second device registers "bob", the name that will be
// taken, and the first is logged in as "ann" with the window built in its own context. Client
// objects are touched inside that context, while ticking the world carries requests and answers
// across. The tests press the button, tick until an error or a disconnect arrives, then call the
// window's failure or success handler themselves.
class LinkAccountViewTest : public ::testing::Test {
 protected:
  LinkAccountViewTest() {
    Client& other = world.AddClient("device-2");
    world.Login(other, "bob", "pw", LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(other, "bob_s1"));
    world.Login(c, "ann", "secret", LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(c, "ann_s1"));
    LogicWorld::In(*c.context, [&] {
      platform::Canvas* canvas = platform::UIBuilder::CreateCanvas("Settings");
      view = platform::GameObject::Create("LinkAccountView", &canvas->gameObject())->AddComponent<LinkAccountView>();
      view->newUsernameField = platform::UIBuilder::CreateInputField("Name", &canvas->gameObject());
      view->newPasswordField = platform::UIBuilder::CreateInputField("Password", &canvas->gameObject());
      view->linkAccount = platform::UIBuilder::CreateButton("Link", &canvas->gameObject());
      // A wallet has to be present here for the success test to show that it gets dropped.
      c.session->myWalletData = std::make_shared<BM::WalletData>();
    });
  }
  // Calls the handler directly, so a disabled button would not stop it; tests check the button's
  // state separately.
  void Press(const std::string& name, const std::string& password) {
    LogicWorld::In(*c.context, [&] {
      view->newUsernameField->SetText(name);
      view->newPasswordField->SetText(password);
      view->OnLinkAccount();
    });
  }
  bool Notified(const std::string& text) const {
    const auto& n = c.notices->notices;
    return std::find(n.begin(), n.end(), text) != n.end();
  }
  bool ButtonEnabled() {
    return LogicWorld::In(*c.context, [&] { return view->linkAccount->interactable(); });
  }

  // Must stay declared before the client reference, whose initializer starts this world's server.
  LoginWorld world{"loopback"};
  // Made once the server listens: a client's region carries the server's port.
  Client& c = (world.StartServer(), world.AddClient("device-1"));
  LinkAccountView* view = nullptr;
};

TEST_F(LinkAccountViewTest, AnEmptyFieldShowsItsNoticeAndSendsNothing) {
  for (const auto& [name, password] : {std::pair{"zoe", ""}, std::pair{"", "pw"}}) {
    // Cleared in each round, so the second round cannot pass on the first one's notice.
    c.notices->notices.clear();
    Press(name, password);
    EXPECT_TRUE(Notified("d30"));
    EXPECT_TRUE(ButtonEnabled());
  }
  // Thirty frames leave time for an answer to come back if a request had been sent after all.
  world.Tick(30);
  EXPECT_TRUE(c.errors.empty());
  EXPECT_TRUE(LoginWorld::Connected(c));
}

TEST_F(LinkAccountViewTest, ATakenNameFailsAndTheWindowIsReset) {
  Press("bob", "pw2");
  // Checked before any tick: the press itself disables the button, without waiting for the server.
  EXPECT_FALSE(ButtonEnabled()) << "no second request while one is out";
  ASSERT_TRUE(world.TickUntil([&] { return !c.errors.empty(); }));
  EXPECT_EQ(c.errors.back(), ErrorType::LinkAccountFail);
  LogicWorld::In(*c.context, [&] {
    // The failure handler both empties the fields and enables the button again.
    view->OnFail();
    EXPECT_TRUE(view->newUsernameField->text().empty());
    EXPECT_TRUE(view->newPasswordField->text().empty());
  });
  EXPECT_TRUE(ButtonEnabled());
  EXPECT_TRUE(LoginWorld::Connected(c));
}

TEST_F(LinkAccountViewTest, AFreeNameLinksTheAccountAndTheNextLoginUsesIt) {
  Press("zoe", "pw3");
  // Success arrives as a disconnect, not as an answer on a live connection; the reason checked
  // next tells it from other drops.
  ASSERT_TRUE(world.Dropped(c));
  EXPECT_EQ(c.disconnects.back(), ClientDisconnectReason::LinkAccount);
  EXPECT_TRUE(Notified("d232"));
  LogicWorld::In(*c.context, [&] {
    view->OnSuccess();
    EXPECT_TRUE(view->linkAccount->interactable());
    EXPECT_FALSE(c.session->myWalletData) << "the old account's wallet is dropped";
  });
  // The same client logs in with the new name and password, and the server joins it as "zoe_s1"
  // instead of "ann_s1".
  world.Login(c, "zoe", "pw3");
  EXPECT_TRUE(world.JoinedAs(c, "zoe_s1"));
}

}  // namespace link_account_view_test
