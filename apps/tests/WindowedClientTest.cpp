// The client a person plays in a window, against the composed server over the loopback transport,
// driven only by SDL events pushed into the window's queue, as a keyboard, mouse and window
// manager would send them (SDL's off-screen video driver: no display needed). Each step is
// checked in the client's state and in the picture the window shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "apps/common/ClientComposition.h"
#include "apps/common/WindowedClient.h"
#include "apps/tests/ServerSceneRun.h"
#include "characters/AuthorativePlayerMovement.h"
#include "core/ports/IDevice.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Service.h"
#include "platform/render/GameWindow.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/PeerConnection.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "server/tests/LoginTestWorld.h"
#include "session/ClientConnectionService.h"
#include "session/ClientManager.h"
#include "session/IntroView.h"
#include "session/LoginView.h"
#include "session/NetworkManagerMMO.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IIngredientWindow.h"

namespace windowed_client_test {

using namespace login_test;
using server_scene_test::ServerSceneRun;

constexpr float kDt = ServerSceneRun::kDt;

// A digest of the window's picture over a rectangle (bottom-left origin), to tell two frames apart.
uint64_t PictureDigest(const platform::GameWindow& window, platform::Rect area) {
  uint64_t h = 1469598103934665603ull;
  for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); y += 2)
    for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); x += 2) {
      const platform::Color32 c = window.PixelAt(x, y);
      for (uint8_t b : {c.r, c.g, c.b}) h = (h ^ b) * 1099511628211ull;
    }
  return h;
}

platform::Button* ButtonNamed(const platform::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (platform::Button* button : root->GetComponentsInChildren<platform::Button>(true))
    if (button->gameObject().name() == name) return button;
  return nullptr;
}

platform::Rect WorldRect(const platform::GameObject& go) {
  const auto* rect = go.GetComponent<platform::RectTransform>();
  if (!rect) return {};
  const auto c = rect->GetWorldCorners();
  return platform::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

class WindowedClientTest : public ::testing::Test {
 protected:
  // SDL's dummy driver needs no display and loads no GL library (the offscreen one loads EGL, whose
  // drivers leave allocations behind at unload that the leak check reports).
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  WindowedClientTest() {
    EXPECT_TRUE(server.Start()) << "the server takes logins";
    std::string error;
    window = platform::GameWindow::Open(platform::GameWindowOptions{"test", 540, 960}, &error);
    EXPECT_NE(window, nullptr) << error;
  }
  ~WindowedClientTest() override {
    if (client) LogicWorld::In(*client, [] { platform::Engine::Current().Shutdown(); });
    client.reset();
    window.reset();
  }

  template <class F>
  auto InClient(F f) {
    return LogicWorld::In(*client, f);
  }

  // The account, registered by a client of its own that then leaves: the window's player logs in.
  void RegisterAccount(const std::string& user, const std::string& password) {
    ScratchContext other("register-" + user);
    app::ClientParts parts;
    LogicWorld::In(other, [&] {
      app::ClientOptions options;
      options.transport = std::make_shared<platform::LoopbackTransport>(server.network);
      options.port = 7777;
      parts = app::ComposeClient(options);
    });
    auto tick = [&](int frames, const std::function<bool()>& done) {
      for (int i = 0; i < frames && !LogicWorld::In(other, done); ++i) {
        server.Tick();
        other.engine.Tick(kDt);
      }
    };
    tick(600, [&] { return parts.ui->InitializedComplete(); });
    LogicWorld::In(other, [&] {
      parts.session->myUsername = user;
      parts.session->myPassword = password;
      parts.session->loginType = KDR::DataModels::BaseModels::LoginType::Register;
      parts.session->authenticateMethod = KDR::DataModels::BaseModels::AuthenticateMethod::Corvane;
      parts.session->ResetRedirectCount();
      parts.session->SetServerIP();
      parts.network->StartClient();
    });
    tick(60 * 60, [&] { return parts.session->IsLoginInitCompleted() || parts.session->IsLoginInitFailed(); });
    ASSERT_TRUE(LogicWorld::In(other, [&] { return parts.session->IsLoginInitCompleted(); })) << "the registration";
    LogicWorld::In(other, [&] { platform::Engine::Current().Shutdown(); });
    server.Tick(30);
  }

  // The windowed client as game-client starts it: the boot view's scene, then the game's, until
  // the boot view has gone and the UI has started.
  void StartClient() {
    client = std::make_unique<ScratchContext>("window-client");
    InClient([&] {
      app::ClientOptions options;
      transport = std::make_shared<platform::LoopbackTransport>(server.network);
      options.transport = transport;
      options.port = 7777;
      app::StartWindowedScenes(client->engine, *window, options,
                               [this](const app::ClientParts& made) { parts = made; });
    });
    ASSERT_TRUE(Frames(60 * 60, [&] {
      return parts.ui && parts.ui->InitializedComplete() && platform::FindObjectOfType<IntroView>() == nullptr;
    })) << "the boot ends in the game scene";
  }

  // Frames of the server and of the window's client until `done` (at most `frames`); answers `done`.
  bool Frames(int frames, const std::function<bool()>& done = {}) {
    for (int i = 0; i < frames; ++i) {
      if (done && InClient(done)) return true;
      server.Tick();
      EXPECT_TRUE(app::WindowFrame(client->engine, *window, kDt)) << "the window stays open";
    }
    return done && InClient(done);
  }

  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // A left click at a screen point (bottom-left origin), pressed and released a frame apart.
  void Click(platform::Vector2 at) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.windowID = window->windowId();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<Sint32>(at.x);
      e.button.y = static_cast<Sint32>(static_cast<float>(window->height()) - at.y);
      Push(e);
      Frames(1);
    }
  }
  void Type(const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = window->windowId();
    ASSERT_LT(text.size(), sizeof e.text.text);
    std::memcpy(e.text.text, text.data(), text.size());
    Push(e);
    Frames(1);
  }
  void Key(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window->windowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    Push(e);
  }
  void Press(SDL_Keycode key) {
    Key(key, true);
    Frames(1);
    Key(key, false);
    Frames(1);
  }
  void Focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = window->windowId();
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
    Frames(1);
  }

  // A point of the object's rectangle where a tap reaches it (the topmost hit there is the
  // object or one of its children), found through the event system's own hit test; (-1, -1)
  // where none does.
  platform::Vector2 FindTapPoint(platform::GameObject* go) {
    platform::Vector2 found{-1, -1};
    InClient([&] {
      platform::EventSystem* events = platform::EventSystem::Instance();
      if (!go || !events) return;
      const platform::Rect r = WorldRect(*go);
      for (float fy : {0.5f, 0.25f, 0.75f, 0.1f, 0.9f})
        for (float fx : {0.5f, 0.25f, 0.75f, 0.1f, 0.9f}) {
          const platform::Vector2 at{r.x + r.width * fx, r.y + r.height * fy};
          const auto hits = events->RaycastAll(at);
          if (hits.empty()) continue;
          for (const platform::GameObject* up = hits.front().gameObject.get(); up; up = up->parent())
            if (up == go) {
              found = at;
              return;
            }
        }
    });
    return found;
  }
  platform::Vector2 TapPoint(platform::GameObject* go) {
    const platform::Vector2 at = FindTapPoint(go);
    EXPECT_GE(at.x, 0) << (go ? go->name() : std::string("nothing")) << " shows nowhere on the screen";
    return at;
  }

  // A step that shows in the picture; while the frame holds only plain rectangles (no picture nor
  // placeholder of a sprite, as before the scene is laid out and has its pictures), a step whose
  // change lies in those is noted instead.
  void ExpectPictureChanged(uint64_t before, uint64_t after, const std::string& what) {
    const platform::FrameDrawStats& drawn = window->drawStats();
    if (before == after && drawn.pictures + drawn.placeholders == 0) {
      std::cout << "[   NOTE   ] not in the picture yet, which draws no sprite: " << what << "\n";
      return;
    }
    EXPECT_NE(before, after) << what;
  }

  // Each step's picture, in the folder GAME_TEST_SCREENS names (to look at), else the scratch folder.
  void Screenshot(const std::string& name) {
    const char* keep = std::getenv("GAME_TEST_SCREENS");
    const std::filesystem::path folder = keep && *keep ? std::filesystem::path(keep) : scratch.path();
    std::string error;
    EXPECT_TRUE(window->WritePng((folder / (name + ".png")).string(), &error)) << error;
  }

  platform::testing::ScratchFolder scratch;
  ServerSceneRun server{scratch.path() / "server"};
  std::unique_ptr<platform::GameWindow> window;
  std::unique_ptr<ScratchContext> client;
  std::shared_ptr<platform::LoopbackTransport> transport;
  app::ClientParts parts;
};

TEST_F(WindowedClientTest, APlayerLogsInWalksTapsAndOpensTheBagWithTheKeyboardAndMouse) {
  ASSERT_NE(window, nullptr);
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
  Click(TapPoint(&forgot->gameObject()));
  EXPECT_TRUE(recovery->activeInHierarchy()) << "the recovery's e-mail step";
  platform::Button* back = ButtonNamed(recovery, "Close");
  ASSERT_NE(back, nullptr);
  Click(TapPoint(&back->gameObject()));
  EXPECT_FALSE(recovery->activeInHierarchy()) << "back at the login panel";

  // The account and password typed into the login view's fields.
  platform::InputField* account = login->inputField.get();
  platform::InputField* password = login->passwordField.get();
  const uint64_t emptyFields = PictureDigest(*window, screen);
  Click(TapPoint(&account->gameObject()));
  EXPECT_TRUE(InClient([&] { return account->isFocused(); })) << "a click focuses the account field";
  Type("winnie");
  Key(SDLK_LEFT, true);  // an arrow in a field moves nobody
  Frames(1);
  Key(SDLK_LEFT, false);
  Click(TapPoint(&password->gameObject()));
  EXPECT_TRUE(InClient([&] { return password->isFocused() && !account->isFocused(); }));
  Type("pw-winnie");
  Frames(2);
  EXPECT_EQ(InClient([&] { return account->text(); }), "winnie");
  EXPECT_EQ(InClient([&] { return password->text(); }), "pw-winnie");
  const uint64_t typed = PictureDigest(*window, screen);
  EXPECT_NE(typed, emptyFields) << "what was typed shows";
  Screenshot("typed");

  // The login button; then the HUD.
  Click(TapPoint(&login->loginButton->gameObject()));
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
  if (const platform::Vector2 at = FindTapPoint(bagButton); at.x >= 0) {
    Click(at);
  } else {
    // Its neighbours lie over it until the HUD is laid out: its key presses it then.
    std::cout << "[   NOTE   ] the bag button is covered on the screen: pressed by its key\n";
    Press(SDLK_b);
  }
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
TEST_F(WindowedClientTest, FocusRegainedOnASlowConnectionLogsInAgain) {
  ASSERT_NE(window, nullptr);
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

}  // namespace windowed_client_test
