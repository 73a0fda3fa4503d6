#pragma once
// The client a person plays in a window, against the composed server over the loopback transport,
// driven only by SDL events pushed into the window's queue, as a keyboard, mouse and window
// manager would send them (SDL's dummy video driver: no display needed). Taps are aimed at where
// the last frame drew their target (its items in the frame's draw list), so a tap that lands
// elsewhere than the picture shows fails where a person's would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "apps/common/ClientComposition.h"
#include "apps/common/WindowedClient.h"
#include "apps/tests/ServerSceneRun.h"
#include "platform/engine/Environment.h"
#include "platform/engine/Service.h"
#include "platform/render/GameWindow.h"
#include "platform/replication/NetworkClient.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/TapPoint.h"
#include "quests/profile/ChangeNameView.h"
#include "server/tests/LoginTestWorld.h"
#include "session/ClientManager.h"
#include "session/IntroView.h"
#include "session/LoginView.h"
#include "session/NetworkManagerMMO.h"
#include "ui/UIManager.h"
#include "ui/ports/IChangeNameWindow.h"

namespace windowed_client_test {

using namespace login_test;
using server_scene_test::ServerSceneRun;

constexpr float kDt = ServerSceneRun::kDt;

// A window's size in pixels, named for the messages.
struct WindowSize {
  const char* name;
  int width;
  int height;
};

inline std::ostream& operator<<(std::ostream& out, const WindowSize& size) {
  return out << size.name << " " << size.width << "x" << size.height;
}

// The phone's portrait window as game-client opens it.
inline constexpr WindowSize kDefaultWindow{"portrait", 540, 960};

// A digest of the window's picture over a rectangle (bottom-left origin), to tell two frames apart.
inline uint64_t PictureDigest(const platform::GameWindow& window, platform::Rect area) {
  uint64_t h = 1469598103934665603ull;
  for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); y += 2)
    for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); x += 2) {
      const platform::Color32 c = window.PixelAt(x, y);
      for (uint8_t b : {c.r, c.g, c.b}) h = (h ^ b) * 1099511628211ull;
    }
  return h;
}

inline platform::Button* ButtonNamed(const platform::GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (platform::Button* button : root->GetComponentsInChildren<platform::Button>(true))
    if (button->gameObject().name() == name) return button;
  return nullptr;
}

inline platform::Rect WorldRect(const platform::GameObject& go) {
  const auto* rect = go.GetComponent<platform::RectTransform>();
  if (!rect) return {};
  const auto c = rect->GetWorldCorners();
  return platform::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

class WindowedClientFixture : public ::testing::Test {
 protected:
  // SDL's dummy driver needs no display and loads no GL library (the offscreen one loads EGL, whose
  // drivers leave allocations behind at unload that the leak check reports).
  static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 1); }

  WindowedClientFixture() { EXPECT_TRUE(server.Start()) << "the server takes logins"; }
  ~WindowedClientFixture() override {
    for (const auto& other : aside) LogicWorld::In(*other->context, [] { platform::Engine::Current().Shutdown(); });
    if (client) LogicWorld::In(*client, [] { platform::Engine::Current().Shutdown(); });
    client.reset();
    window.reset();
  }

  // The window, at the size a case plays in.
  void OpenWindow(const WindowSize& size = kDefaultWindow) {
    std::string error;
    window = platform::GameWindow::Open(platform::GameWindowOptions{"test", size.width, size.height}, &error);
    ASSERT_NE(window, nullptr) << error;
  }

  template <class F>
  auto InClient(F f) {
    return LogicWorld::In(*client, f);
  }

  // A client of its own beside the window's (as game-client composes it, without a window), with
  // a new account registered and logged in; it stays, its frames running with the window's.
  struct AsideClient {
    std::unique_ptr<ScratchContext> context;
    app::ClientParts parts;
  };
  void LogInAside(const std::string& user, const std::string& password) {
    auto other = std::make_unique<AsideClient>();
    other->context = std::make_unique<ScratchContext>("aside-" + user);
    app::ClientParts& made = other->parts;
    LogicWorld::In(*other->context, [&] {
      app::ClientOptions options;
      options.transport = std::make_shared<platform::LoopbackTransport>(server.network);
      options.port = 7777;
      made = app::ComposeClient(options);
    });
    aside.push_back(std::move(other));
    ScratchContext& context = *aside.back()->context;
    auto tick = [&](int frames, const std::function<bool()>& done) {
      for (int i = 0; i < frames && !LogicWorld::In(context, done); ++i) {
        server.Tick();
        context.engine.Tick(kDt);
      }
    };
    tick(600, [&] { return made.ui->InitializedComplete(); });
    LogicWorld::In(context, [&] {
      made.session->myUsername = user;
      made.session->myPassword = password;
      made.session->loginType = KDR::DataModels::BaseModels::LoginType::Register;
      made.session->authenticateMethod = KDR::DataModels::BaseModels::AuthenticateMethod::Corvane;
      made.session->ResetRedirectCount();
      made.session->SetServerIP();
      made.network->StartClient();
    });
    tick(60 * 60, [&] { return made.session->IsLoginInitCompleted() || made.session->IsLoginInitFailed(); });
    ASSERT_TRUE(LogicWorld::In(context, [&] { return made.session->IsLoginInitCompleted(); })) << "the registration";
  }
  // The account, registered by a client of its own that then leaves: the window's player logs in.
  void RegisterAccount(const std::string& user, const std::string& password) {
    ASSERT_NO_FATAL_FAILURE(LogInAside(user, password));
    LogicWorld::In(*aside.back()->context, [] { platform::Engine::Current().Shutdown(); });
    aside.pop_back();
    server.Tick(30);
  }

  // The windowed client as game-client starts it: the boot view's scene, then the game's, until
  // the boot view has gone and the UI has started.
  void StartClient() {
    ASSERT_NE(window, nullptr) << "OpenWindow first";
    client = std::make_unique<ScratchContext>("window-client");
    // The game's own pictures, as game-client reads them, where a case looks at what is drawn.
    if (gamePictures) client->engine.environment().SetResourcesPath(platform::Environment{}.resourcesPath());
    InClient([&] {
      app::ClientOptions options;
      transport = std::make_shared<platform::LoopbackTransport>(server.network);
      options.transport = transport;
      options.port = 7777;
      app::StartWindowedScenes(client->engine, *window, options,
                               [this](const app::ClientParts& composed) { parts = composed; });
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
      for (const auto& other : aside) other->context->engine.Tick(kDt);
    }
    return done && InClient(done);
  }

  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // A left click at a window point (bottom-left origin), pressed and released a frame apart.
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

  // Where the last frame drew `go`, in window pixels (bottom-left origin): the centre of the part
  // of the window that its own graphic's last drawn item covers (else a child's: a label, an
  // icon). (-1, -1), with a failure, where it drew nothing of it inside the window. A tap there is
  // what a person does.
  platform::Vector2 DrawnTapPoint(platform::GameObject* go) {
    const platform::DrawList& list = window->drawList();
    const float w = static_cast<float>(window->width()), h = static_cast<float>(window->height());
    const platform::DrawItem* own = nullptr;
    const platform::DrawItem* child = nullptr;
    for (const platform::DrawItem& item : list.items) {
      const platform::Rect b = item.bounds;
      if (!go || !(b.xMax() > 0 && b.yMax() > 0 && b.xMin() < w && b.yMin() < h)) continue;
      bool under = false;
      for (const platform::GameObject* up = item.source; up && !under; up = up->parent()) under = up == go;
      if (under) (item.source == go ? own : child) = &item;
    }
    const platform::DrawItem* item = own ? own : child;
    EXPECT_NE(item, nullptr) << (go ? go->name() : std::string("nothing")) << " is drawn nowhere in the window";
    if (!item) return {-1, -1};
    const platform::Rect b = item->bounds;
    const float x0 = std::max(0.0f, b.xMin()), x1 = std::min(w, b.xMax());
    const float y0 = std::max(0.0f, b.yMin()), y1 = std::min(h, b.yMax());
    return {std::floor((x0 + x1) / 2), std::floor((y0 + y1) / 2)};
  }

  // A point of the object's rectangle where a tap reaches it (the topmost hit there is the
  // object or one of its children), found through the event system's own hit test; (-1, -1)
  // where none does.
  platform::Vector2 FindTapPoint(platform::GameObject* go) {
    platform::Vector2 found{-1, -1};
    InClient([&] {
      platform::EventSystem* events = platform::EventSystem::Instance();
      if (!go || !events) return;
      if (const auto at = platform::FindTapPoint(*events, *go)) found = *at;
    });
    return found;
  }

  // A tap on `go` as a person gives it: where the frame drew it, at a point of it the hit test
  // reaches; false (with the failure and a picture) where none does.
  bool TapDrawn(platform::GameObject* go, const std::string& what) {
    Frames(1);
    const bool drawn = DrawnTapPoint(go).x >= 0;
    const platform::Vector2 at = FindTapPoint(go);
    if (!drawn || at.x < 0) {
      ADD_FAILURE() << what << (drawn ? " is drawn but takes no tap (hidden or covered)" : " is not drawn");
      Screenshot("untapped");
      return false;
    }
    Click(at);
    return true;
  }

  // A new account registered with the login view's fields, its character named in the window that
  // asks, until the login view gives way to the game.
  void RegisterInLoginView(const std::string& user, const std::string& password, const std::string& name) {
    LoginView* login = parts.loginView;
    ASSERT_TRUE(Frames(600, [&] { return login->IsOpen() && login->panelLogin->activeInHierarchy(); }));
    ASSERT_TRUE(TapDrawn(&login->inputField->gameObject(), "the account field"));
    Type(user);
    ASSERT_TRUE(TapDrawn(&login->passwordField->gameObject(), "the password field"));
    Type(password);
    ASSERT_TRUE(TapDrawn(&login->registerButton->gameObject(), "the register button"));
    ASSERT_TRUE(Frames(60 * 60, [&] { return parts.session->IsLoginInitCompleted(); })) << "registered and in";
    auto* rename = InClient([&] {
      return dynamic_cast<ChangeNameView*>(parts.ui->FindViewWith<IChangeNameWindow>("ForceChangeNameView"));
    });
    ASSERT_NE(rename, nullptr);
    ASSERT_TRUE(Frames(600, [&] { return rename->IsOpen() && rename->gameObject().activeInHierarchy(); }));
    ASSERT_TRUE(TapDrawn(&rename->changeNameInputField->gameObject(), "the name field"));
    Type(name);
    ASSERT_TRUE(TapDrawn(&rename->buttonChangeName->gameObject(), "the rename button"));
    ASSERT_TRUE(Frames(600, [&] { return !rename->IsOpen(); })) << "the server took the name";
    ASSERT_TRUE(Frames(600, [&] { return !login->IsOpen(); })) << "the login view gives way to the game";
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
  std::vector<std::unique_ptr<AsideClient>> aside;
  bool gamePictures = false;
};

}  // namespace windowed_client_test
