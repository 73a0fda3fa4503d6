#pragma once
// The composed client against the composed server (as game-server starts it, on the built-in
// world) over the loopback transport: a client registered and logged in as a player's client is.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "apps/common/AppCommon.h"
#include "apps/common/ClientComposition.h"
#include "apps/common/WindowedClient.h"
#include "apps/tests/HudFrame.h"
#include "apps/tests/ServerSceneRun.h"
#include "characters/PlayerBehavior.h"
#include "platform/engine/Environment.h"
#include "platform/render/FrameRenderer.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Screen.h"
#include "quests/profile/ChangeNameView.h"
#include "server/tests/LoginTestWorld.h"
#include "session/LoginView.h"
#include "ui/UIManager.h"
#include "ui/ports/IChangeNameWindow.h"

namespace client_loopback {

using login_test::LogicWorld;
using login_test::ScratchContext;
using server_scene_test::ServerSceneRun;

class ClientLoopback : public ::testing::Test {
 protected:
  ClientLoopback() { EXPECT_TRUE(server.Start()) << "the server takes logins"; }
  ~ClientLoopback() override {
    if (client) LogicWorld::In(*client, [] { platform::Engine::Current().Shutdown(); });
  }

  template <class F>
  auto InClient(F f) {
    return LogicWorld::In(*client, f);
  }
  // The client as game-client composes it, up to its login view.
  void Compose(const std::string& user, bool builtInResources = false) {
    if (client) LogicWorld::In(*client, [] { platform::Engine::Current().Shutdown(); });
    client = std::make_unique<ScratchContext>("client-" + user);
    InClient([&] {
      platform::Engine::Current().SetBatchMode(true);
      if (builtInResources)
        platform::Engine::Current().environment().SetResourcesPath(platform::Environment().resourcesPath());
      app::ClientOptions options;
      options.transport = std::make_shared<platform::LoopbackTransport>(server.network);
      options.address = "localhost";
      options.port = 7777;
      parts = app::ComposeClient(options);
    });
    // The built-in resources take longer to load than a scratch context's.
    Tick(60 * 10, [&] { return parts.ui->InitializedComplete(); });
  }
  // The client as game-client composes it, registered and logged in as a player does, through the
  // session's login fields, until its login initialisation has completed.
  // With `builtInResources` it reads the source tree's resources, as game-client does, instead of
  // the scratch context's own.
  void LogIn(const std::string& user, bool builtInResources = false) {
    ASSERT_NO_FATAL_FAILURE(Compose(user, builtInResources));
    InClient([&] {
      parts.session->myUsername = user;
      parts.session->myPassword = "pw-" + user;
      parts.session->loginType = KDR::DataModels::BaseModels::LoginType::Register;
      parts.session->authenticateMethod = KDR::DataModels::BaseModels::AuthenticateMethod::Corvane;
      parts.session->ResetRedirectCount();
      parts.session->SetServerIP();
      parts.network->StartClient();
    });
    Tick(60 * 60, [&] { return parts.session->IsLoginInitCompleted() || parts.session->IsLoginInitFailed(); });
    ASSERT_TRUE(InClient([&] { return parts.session->IsLoginInitCompleted(); })) << "the login initialisation";
  }
  // The name a new account gives its character in the window that asks for it, typed into its
  // field and sent by a tap on its button, until the server's answer closes it: until then the HUD
  // stays minimised (its stats hidden) under the window.
  void NameNewCharacter(const std::string& name) {
    ChangeNameView* window = nullptr;
    Tick(600, [&] {
      window = dynamic_cast<ChangeNameView*>(parts.ui->FindViewWith<IChangeNameWindow>("ForceChangeNameView"));
      return window && window->IsOpen();
    });
    ASSERT_TRUE(window && InClient([&] { return window->IsOpen(); })) << "a new account is asked to name its character";
    InClient([&] {
      window->changeNameInputField->SetText(name);
      platform::Canvas::ForceUpdateCanvases();
      platform::EventSystem::Instance()->Tap(
          platform::RectTransform::Of(window->buttonChangeName->gameObject())->worldRect().center());
    });
    Tick(600, [&] { return !window->IsOpen(); });
    ASSERT_FALSE(InClient([&] { return window->IsOpen(); })) << "the server took the name";
    // The login view goes with it, and the game's windows behind it come in sight and reach.
    Tick(600, [&] { return !parts.loginView->IsOpen(); });
    ASSERT_FALSE(InClient([&] { return parts.loginView->IsOpen(); })) << "the login view gives way to the game";
  }
  // Logged in as a new player, its character named, until the HUD shows the character's stats.
  void LogInAndName(const std::string& user, const std::string& character) {
    ASSERT_NO_FATAL_FAILURE(LogIn(user, /*builtInResources=*/true));
    ASSERT_NO_FATAL_FAILURE(NameNewCharacter(character));
    const auto statsShow = [&] { return hud_frame::StatsShow(*parts.ui); };
    Tick(60 * 60, statsShow);
    ASSERT_TRUE(InClient(statsShow)) << "the HUD shows the character's stats";
  }
  // Frames of the server and the client until `done` (at most `frames`).
  void Tick(int frames, const std::function<bool()>& done = {}) {
    for (int i = 0; i < frames && !(done && LogicWorld::In(*client, done)); ++i) {
      server.Tick();
      client->engine.Tick(ServerSceneRun::kDt);
    }
  }
  // The stick a keyboard player walks with (the window's, here with no keys held but those set
  // through the UI manager), as the HUD's stick.
  void GiveStick() {
    InClient([&] {
      auto* stick = platform::GameObject::Create("KeyboardJoystick")->AddComponent<app::KeyboardJoystick>();
      UIManager* ui = UIManager::instance();
      const platform::Ref<platform::Component> asComponent(stick);
      ui->fixedJoystick = ui->floatingJoystick = ui->dynamicJoystick = asComponent;
      ui->LoadJoyStick(JoystickType::Fixed);
    });
  }
  // The client's screen as it stands, drawn off screen; null (with a failure) when it cannot be.
  // Call it on the client's thread.
  std::unique_ptr<platform::FrameRenderer> DrawnFrame() {
    std::string error;
    auto frame =
        platform::FrameRenderer::CreateOffscreen(platform::Screen::width(), platform::Screen::height(), &error);
    EXPECT_NE(frame, nullptr) << error;
    if (!frame) return frame;
    platform::Canvas::ForceUpdateCanvases();
    frame->Draw(client->engine);
    return frame;
  }
  PlayerBehavior* Player() {
    return InClient([] {
      platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
      return local ? local->GetComponent<PlayerBehavior>() : nullptr;
    });
  }

  platform::testing::ScratchFolder scratch;
  ServerSceneRun server{scratch.path() / "server"};
  std::unique_ptr<ScratchContext> client;
  app::ClientParts parts;
};

}  // namespace client_loopback
