// The client a person plays in a window (WindowedClientFixture.h): logging in, walking, tapping
// the world and the HUD, at the phone's portrait size, at a landscape size and at another aspect
// ratio, each tap aimed at what the frame drew there; the quick login; the focus lost and
// regained.
#include "apps/tests/WindowedClientFixture.h"

#include <cctype>
#include <functional>

#include "characters/AuthorativePlayerMovement.h"
#include "core/ports/IDevice.h"
#include "core/scene/SceneUtilsDevice.h"
#include "events/IngameNotifyManager.h"
#include "events/NoticeViews.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/Camera.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/PeerConnection.h"
#include "platform/routines/Routine.h"
#include "session/AccountNames.h"
#include "session/ClientConnectionService.h"
#include "ui/UIElementHost.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IIngredientWindow.h"

namespace windowed_client_test {

namespace {

class WindowedClientTest : public WindowedClientFixture {};

class WindowSizesTest : public WindowedClientFixture, public ::testing::WithParamInterface<WindowSize> {};

// `show` run within the next frame, as the game's own notices come (the back key knows the windows
// that came on the screen within a frame).
platform::Routine WithinTheNextFrame(std::function<void()> show) {
  co_yield nullptr;
  show();
}

}  // namespace

TEST_P(WindowSizesTest, APlayerLogsInWalksTapsAndOpensTheBagWithTheKeyboardAndMouse) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow(GetParam()));
  ASSERT_NO_FATAL_FAILURE(RegisterAccount("winnie", "pw-winnie"));
  ASSERT_NO_FATAL_FAILURE(StartClient());
  const platform::Rect screen{0, 0, static_cast<float>(window->width()), static_cast<float>(window->height())};
  LoginView* login = parts.loginView;
  ASSERT_NE(login, nullptr);
  ASSERT_TRUE(Frames(600, [&] {
    return parts.ui->InitializedComplete() && login->IsOpen() && login->panelLogin->activeInHierarchy();
  })) << "the login view shows its panel";
  EXPECT_GT(window->drawStats().canvases, 0) << "the window shows the UI";

  // The password recovery's first step opens over the login panel, and its Back button closes it.
  platform::GameObject* recovery = login->emailForgotPassword.root.get();
  ASSERT_NE(recovery, nullptr);
  platform::Button* forgot = ButtonNamed(login->panelLogin.get(), "ForgotPassword");
  ASSERT_NE(forgot, nullptr);
  Click(DrawnTapPoint(&forgot->gameObject()));
  EXPECT_TRUE(recovery->activeInHierarchy()) << "the recovery's e-mail step";
  platform::Button* back = ButtonNamed(recovery, "Close");
  ASSERT_NE(back, nullptr);
  Click(DrawnTapPoint(&back->gameObject()));
  EXPECT_FALSE(recovery->activeInHierarchy()) << "back at the login panel";

  // The account and password typed into the login view's fields.
  platform::InputField* account = login->inputField.get();
  platform::InputField* password = login->passwordField.get();
  const uint64_t emptyFields = PictureDigest(*window, screen);
  Click(DrawnTapPoint(&account->gameObject()));
  EXPECT_TRUE(InClient([&] { return account->isFocused(); })) << "a click focuses the account field";
  Type("winnie");
  Key(SDLK_LEFT, true);  // an arrow in a field moves nobody
  Frames(1);
  Key(SDLK_LEFT, false);
  Click(DrawnTapPoint(&password->gameObject()));
  EXPECT_TRUE(InClient([&] { return password->isFocused() && !account->isFocused(); }));
  Type("pw-winnie");
  Frames(2);
  EXPECT_EQ(InClient([&] { return account->text(); }), "winnie");
  EXPECT_EQ(InClient([&] { return password->text(); }), "pw-winnie");
  const uint64_t typed = PictureDigest(*window, screen);
  EXPECT_NE(typed, emptyFields) << "what was typed shows";
  Screenshot("typed");

  // The login button; then the HUD.
  Click(DrawnTapPoint(&login->loginButton->gameObject()));
  ASSERT_TRUE(
      Frames(60 * 60, [&] { return parts.session->IsLoginInitCompleted() || parts.session->IsLoginInitFailed(); }));
  ASSERT_TRUE(InClient([&] { return parts.session->IsLoginInitCompleted(); })) << "the login initialisation";
  BaseView* hud = InClient([&] { return parts.ui->FindBaseViewWith<IHudWindow>(); });
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(Frames(120, [&] { return hud->IsOpen() && !login->IsOpen(); })) << "the HUD replaces the login view";
  EXPECT_EQ(InClient([] { return ClientManager::Instance()->myUsername; }), "winnie");
  Frames(5);
  EXPECT_NE(PictureDigest(*window, screen), typed) << "the login panel is gone from the picture";
  Screenshot("hud");

  // The arrow keys walk: the server moves the player.
  auto serverPosition = [&] {
    return InClient([] {
      platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
      auto* movement = local ? local->GetComponent<AuthorativePlayerMovement>() : nullptr;
      return movement && movement->hasServerPosition ? movement->latestServerPosition : platform::Vector2{};
    });
  };
  Frames(30);
  const platform::Vector2 start = serverPosition();
  const uint64_t before = PictureDigest(*window, screen);
  Key(SDLK_RIGHT, true);
  Frames(90);
  Key(SDLK_RIGHT, false);
  Frames(30);
  const platform::Vector2 walked = serverPosition();
  EXPECT_GT(walked.x - start.x, 0.5f) << "from " << start.x << "," << start.y << " to " << walked.x << "," << walked.y;
  ExpectPictureChanged(before, PictureDigest(*window, screen), "the world moved on the screen");
  Screenshot("walked");

  // A tap on a tile goes to the world, not to a window.
  // A point of the world no window covers, round the middle of the screen.
  platform::Vector2 tile{-1, -1};
  InClient([&] {
    for (float fy : {0.33f, 0.4f, 0.6f, 0.25f, 0.7f})
      for (float fx : {0.5f, 0.3f, 0.7f})
        if (const platform::Vector2 at{std::round(window->width() * fx), std::round(window->height() * fy)};
            tile.x < 0 && platform::EventSystem::Instance()->RaycastAll(at).empty())
          tile = at;
  });
  const bool overUi = tile.x < 0;
  if (!overUi) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = window->windowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(tile.x);
    e.button.y = static_cast<Sint32>(static_cast<float>(window->height()) - tile.y);
    Push(e);
    ASSERT_NO_FATAL_FAILURE(Frames(1));
    EXPECT_TRUE(InClient([&] {
      IDevice* device = platform::Service<IDevice>::Get();
      return device && device->GetPrimaryDown() && device->GetPrimaryHeld() && device->pointerPosition() == tile;
    })) << "the world's pointer is pressed where the tap is";
    e.type = SDL_MOUSEBUTTONUP;
    Push(e);
    ASSERT_NO_FATAL_FAILURE(Frames(1));
    EXPECT_TRUE(InClient([&] {
      IDevice* device = platform::Service<IDevice>::Get();
      return device && device->GetPrimaryUp() && !device->GetPrimaryHeld();
    }));
    EXPECT_TRUE(InClient([&] { return hud->IsOpen() && !parts.ui->FindBaseViewWith<IIngredientWindow>()->IsOpen(); }));
  } else {
    ADD_FAILURE() << "the UI covers the world where a tile should be tapped";
  }

  // The bag by its HUD button; Escape closes it.
  BaseView* bag = InClient([&] { return parts.ui->FindBaseViewWith<IIngredientWindow>(); });
  ASSERT_NE(bag, nullptr);
  platform::GameObject* bagButton =
      InClient([&] { return &hud->uiElementHost->FindButtonUI(UIElementType::Bag)->gameObject(); });
  const uint64_t withoutBag = PictureDigest(*window, screen);
  Click(DrawnTapPoint(bagButton));
  ASSERT_TRUE(Frames(30, [&] { return bag->IsOpen(); })) << "the bag button opens the bag";
  ExpectPictureChanged(withoutBag, PictureDigest(*window, screen), "the bag shows");
  Screenshot("bag");
  Press(SDLK_ESCAPE);
  EXPECT_TRUE(Frames(10, [&] { return !bag->IsOpen(); })) << "Escape closes the bag";
  EXPECT_TRUE(InClient([&] { return hud->IsOpen(); })) << "and leaves the HUD";
  // Its keyboard shortcut opens it again.
  Press(SDLK_b);
  EXPECT_TRUE(Frames(10, [&] { return bag->IsOpen(); })) << "B opens the bag";
  Press(SDLK_ESCAPE);
  EXPECT_TRUE(Frames(10, [&] { return !bag->IsOpen(); }));
  Screenshot("closed");
}

// The window's focus lost and regained reaches the session as a phone's app going away and
// coming back: with the connection too slow (a round trip over a second) the relogin closes it
// and logs the player in again with what the session holds; with the connection lost and the
// loss noticed while away, the client is back at the login view and the regained focus logs
// nobody in.
// The back key answers a notice as a tap on one of its buttons does, so that what the caller bound
// to it runs: its Cancel where it shows one, else its OK; a plain notice only closes.
TEST_F(WindowedClientTest, TheBackKeyAnswersANoticeWithItsCancelElseItsOk) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  ASSERT_NO_FATAL_FAILURE(StartClient());
  ASSERT_TRUE(Frames(600, [&] { return parts.loginView && parts.loginView->IsOpen(); })) << "the login view shows";
  const struct {
    const char* name;
    bool ok, cancel;
    const char* answered;  // the action the key ran; "" for none
  } cases[] = {
      {"OK and Cancel", true, true, "cancel"}, {"OK alone", true, false, "ok"}, {"no action", false, false, ""}};
  for (const auto& c : cases) {
    std::string answered;
    const auto notice = [] {
      UIManager* ui = UIManager::instance();
      return ui ? ui->FindViewWith<INotificationView>(IngameNotifyManager::NOTICE_VIEW) : nullptr;
    };
    InClient([&] {
      parts.ui->StartCoroutine(WithinTheNextFrame([&] {
        IngameNotifyManager* notices = IngameNotifyManager::Instance();
        ASSERT_NE(notices, nullptr);
        if (!c.ok && !c.cancel) return notices->Notify(std::string("a plain notice"));
        const INotificationView::Action ok = [&] { answered += "ok"; };
        const INotificationView::Action cancel = [&] { answered += "cancel"; };
        notices->Notify("a question", ok, c.cancel ? cancel : nullptr, nullptr);
      }));
    });
    ASSERT_TRUE(Frames(60, [&] { return notice() && notice()->IsOpen(); })) << c.name << ": the notice shows";
    Frames(30);
    Press(SDLK_ESCAPE);
    EXPECT_TRUE(Frames(60, [&] { return !notice()->IsOpen(); })) << c.name << ": the back key closes the notice";
    EXPECT_EQ(answered, c.answered) << c.name;
  }
}

TEST_F(WindowedClientTest, FocusRegainedOnASlowConnectionLogsInAgain) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  ASSERT_NO_FATAL_FAILURE(RegisterAccount("rory", "pw-rory"));
  ASSERT_NO_FATAL_FAILURE(StartClient());
  const struct {
    const char* name;
    bool lost;  // the link breaks; else it only slows down
    bool relogin;
  } cases[] = {{"a slow connection", false, true}, {"a lost connection", true, false}};
  for (const auto& c : cases) {
    InClient([&] {
      parts.session->myUsername = "rory";
      parts.session->myPassword = "pw-rory";
      parts.session->loginType = KDR::DataModels::BaseModels::LoginType::Login;
      parts.session->authenticateMethod = KDR::DataModels::BaseModels::AuthenticateMethod::Corvane;
      parts.session->ResetRedirectCount();
      parts.session->SetServerIP();
      parts.network->StartClient();
    });
    ASSERT_TRUE(Frames(60 * 60, [&] { return parts.session->IsLoginInitCompleted(); })) << c.name << ": logged in";
    platform::LogCapture log;
    Focus(false);
    EXPECT_FALSE(window->hasFocus()) << c.name;
    EXPECT_TRUE(log.Contains("Screen Off True")) << c.name << ": the session notes it was in the game";
    if (c.lost) {
      InClient([&] { transport->SimulateConnectionLoss(); });
      ASSERT_TRUE(Frames(60, [&] { return !platform::NetworkClient::isConnected() && parts.loginView->IsOpen(); }))
          << c.name << ": back at the login view";
    } else {
      InClient([] {
        platform::PeerConnection* connection = platform::NetworkClient::connection();
        ASSERT_NE(connection, nullptr);
        for (int i = 0; i < 200; ++i) connection->AddRttSample(1.5);
      });
    }
    Focus(true);
    EXPECT_TRUE(window->hasFocus()) << c.name;
    EXPECT_TRUE(log.Contains("Check ReLogin")) << c.name << ": the session checks its connection";
    EXPECT_EQ(Frames(60, [&] { return log.Contains("Relogin start"); }), c.relogin) << c.name;
    if (c.relogin) {
      EXPECT_TRUE(Frames(60 * 60, [&] { return log.Contains("Relogin End"); })) << c.name << ": logged in again";
      EXPECT_TRUE(InClient([&] {
        return platform::NetworkClient::isConnected() && parts.session->IsLoginInitCompleted();
      })) << c.name;
      InClient([] { ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, true); });
      ASSERT_TRUE(Frames(60, [&] { return !platform::NetworkClient::isConnected(); }));
    }
  }
}

// A new player taps Quick Login and plays: the server makes the installation's own account, which
// the guest name only leads to, and loads that account's character; a relogin after the app comes
// back on a slow connection goes by the account's name and finds the same account.
TEST_F(WindowedClientTest, QuickLoginReachesTheGameAndLogsInAgain) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow());
  ASSERT_NO_FATAL_FAILURE(StartClient());
  LoginView* login = parts.loginView;
  ASSERT_NE(login, nullptr);
  ASSERT_TRUE(Frames(600, [&] { return login->IsOpen() && login->panelLogin->activeInHierarchy(); }));
  Click(DrawnTapPoint(&login->quickLogin->gameObject()));
  ASSERT_TRUE(
      Frames(60 * 60, [&] { return parts.session->IsLoginInitCompleted() || parts.session->IsLoginInitFailed(); }));
  ASSERT_TRUE(InClient([&] { return parts.session->IsLoginInitCompleted(); })) << "the quick login's initialisation";
  BaseView* hud = InClient([&] { return parts.ui->FindBaseViewWith<IHudWindow>(); });
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(Frames(120, [&] { return hud->IsOpen() && !login->IsOpen(); })) << "the HUD replaces the login view";
  const std::string guest = InClient([] { return AccountNames::GuestUserName(KDR::Scene::SceneUtils::GetDeviceID()); });
  const std::string account = InClient([&] { return parts.session->myUsername; });
  EXPECT_EQ(account.substr(0, guest.size()), guest) << account;
  EXPECT_GT(account.size(), guest.size()) << "the session goes by the account the server made";
  EXPECT_TRUE(InClient([&] {
    auto* mine = parts.session->myCharacter();
    return mine && mine->userName() == AccountNames::AccountKey(account, parts.session->originalServer);
  })) << "the character is the account's";

  // Away and back on a slow connection: logged in again under the account's name.
  platform::LogCapture log;
  Focus(false);
  InClient([] {
    platform::PeerConnection* connection = platform::NetworkClient::connection();
    ASSERT_NE(connection, nullptr);
    for (int i = 0; i < 200; ++i) connection->AddRttSample(1.5);
  });
  Focus(true);
  ASSERT_TRUE(Frames(60, [&] { return log.Contains("Relogin start"); }));
  EXPECT_TRUE(Frames(60 * 60, [&] { return log.Contains("Relogin End"); }));
  EXPECT_TRUE(InClient([&] { return platform::NetworkClient::isConnected() && parts.session->IsLoginInitCompleted(); }))
      << "logged in again";
  EXPECT_EQ(InClient([&] { return parts.session->myUsername; }), account) << "the same account";
  EXPECT_FALSE(server.log.Contains("CmdLoadCharacterData refused")) << "every character request was the account's";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowSizesTest,
                         ::testing::Values(kDefaultWindow, WindowSize{"landscape", 960, 540},
                                           WindowSize{"four by three", 600, 800}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

}  // namespace windowed_client_test
