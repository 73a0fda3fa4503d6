// The client. Without a mode it opens a window and a person plays: the boot and login views
// first, then the HUD and the game's windows, on the server the options name:
//   game-client [-serverAddress=localhost] [-port=7777] [-region=LocalServer] [-screenshot=<file>]
// With no display it stops at once (exit code 5) and names the batch modes below instead.
//
// With "-connect=" it is the join check: connects to a server, logs in through the game's
// handshake, waits until the server has made its player, then leaves. It is what the main job
// and server operators use to check that a server takes players.
//   game-client -connect=127.0.0.1 [-port=7777] [-quitAfter=30] [-region=LocalServer]
//               [-username=<name> [-password=<password>]]
// With a user name it logs in, registering the account on its first run (a refused login is
// followed by a registration, which tells an unknown account from a wrong password); the password may come
// from the variable GAME_CLIENT_PASSWORD instead, so that it is not in the process list. Without
// one it logs in quickly with this installation's own secret. The password is never logged.
//
// With "-e2eAutoLogin" it runs the end-to-end session instead, through the login view as a player
// would: connect, log in (registering the account on its first run), the login initialisation,
// the world, a short walk and a clean logout, then prints a summary and exits with the verdict:
//   game-client -e2eAutoLogin -username=<name> [-password=<password> | -passwordFile=<file>]
//               [-serverAddress=localhost] [-port=7777] [-region=LocalServer] [-quitAfter=120]
//               [-e2ePartner=<the other player's account>] [-e2eMeetAt=<x>,<y>]
//               [-servers=<id>@<host>:<port>,...] [-e2eTransfer | -e2eWalkOnly]
// -servers= names the other servers of the region list (by their server index), to which a login
// is routed when the account lives there. With -e2eTransfer the session plays on to the centre
// land, moves its character to the first other server through the ship land's transfer window,
// follows the route there and walks a step; with -e2eWalkOnly it logs in, walks and logs out.
// Exit codes: 0 every step passed or was skipped, 1 a step failed, 2 bad options, 3 the server
// refused the login, 4 no server answered. "--help" lists the options; any other option is refused.
//
// With "-gallery=<folder>" the end-to-end session, before its logout, opens each window of the game
// in turn with the session's data, draws it off screen into <folder>/<window>.png and closes it.
//
// With "-screenshot=<file>" the client draws its screen off screen (no display needed) and writes
// it as a PNG: the end-to-end session's last screen before it logs out (or the last one, when the
// session ends before), the join check's when it stops, the window's last frame when it closes.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "apps/common/AppCommon.h"
#include "apps/common/ClientComposition.h"
#include "apps/common/WindowGallery.h"
#include "apps/common/WindowedClient.h"
#include "core/scene/SceneUtilsDevice.h"
#include "core/utils/EnumNames.h"
#include "data/records/AuthMessages.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/GameWindow.h"
#include "platform/render/ScreenCapture.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/transport/TcpTransport.h"
#include "session/AccountNames.h"
#include "session/ClientConnectionService.h"
#include "session/ClientManager.h"
#include "session/NetworkManagerMMO.h"
#include "tools/e2e/BatchSessionJourney.h"
#include "tools/e2e/HeadlessE2EClientBootstrap.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

constexpr const char* kPasswordVariable = "GAME_CLIENT_PASSWORD";

struct Credentials {
  std::string username;
  std::string password;
};

// Logs in (registering on the first run), then leaves once the player is there.
class BatchLogin : public platform::Component {
 public:
  Credentials credentials;
  platform::Ref<NetworkManagerMMO> network;
  platform::Ref<ClientManager> session;

 protected:
  void Start() override {
    errors_ = NetworkManagerMMO::OnErrorReceived().Subscribe([this](const BM::ErrorMsg& msg) { OnError(msg); });
    disconnects_ =
        ClientConnectionService::Disconnected().Subscribe([this](ClientDisconnectReason) { OnDisconnected(); });
    Attempt(BM::LoginType::Login);
  }
  void OnDestroy() override {
    NetworkManagerMMO::OnErrorReceived().Unsubscribe(errors_);
    ClientConnectionService::Disconnected().Unsubscribe(disconnects_);
  }
  void Update() override {
    if (startRegistration_) {
      // Out of the disconnect's own call: the old connection is wound up by now.
      startRegistration_ = false;
      Attempt(BM::LoginType::Register);
      return;
    }
    if (joined_) return;
    if (platform::NetworkIdentity* player = platform::NetworkClient::localPlayer()) {
      joined_ = true;
      platform::Debug::Log("[GameClient] Joined the server as player " + std::to_string(player->netId()));
      ClientConnectionService::Disconnect(ClientDisconnectReason::Manual, false);
      engine().Quit(0);
    }
  }

 private:
  void Attempt(BM::LoginType type) {
    ClientManager* s = session.get();
    NetworkManagerMMO* n = network.get();
    if (!s || !n) return;
    if (credentials.username.empty()) {
      const std::string secret = ClientManager::QuickLoginSecret();
      if (secret.empty()) {
        platform::Debug::LogError("[GameClient] No quick-login secret could be kept");
        engine().Quit(1);
        return;
      }
      s->myUsername = AccountNames::GuestUserName(KDR::Scene::SceneUtils::GetDeviceID());
      s->myPassword = secret;
      s->authenticateMethod = BM::AuthenticateMethod::QuickLogin;
    } else {
      s->myUsername = credentials.username;
      s->myPassword = credentials.password;
      s->authenticateMethod = BM::AuthenticateMethod::Corvane;
    }
    s->loginType = type;
    s->ResetRedirectCount();
    s->SetServerIP();
    platform::Debug::Log(std::string("[GameClient] ") +
                         (type == BM::LoginType::Register ? "Registering " : "Logging in ") + s->myUsername + " at " +
                         n->networkAddress + ":" + std::to_string(n->port));
    n->StartClient();
  }
  void OnError(const BM::ErrorMsg& msg) {
    // The server answers an unknown account as a wrong password: the first refusal may mean there
    // is no account yet, which a registration finds out.
    const bool mayBeMissing =
        msg.errorType == BM::ErrorType::LoginFail || msg.errorType == BM::ErrorType::AccountNotExist;
    if (mayBeMissing && !registered_ && !credentials.username.empty()) {
      platform::Debug::Log("[GameClient] No account yet, or a wrong password: registering it");
      firstRefusal_ = msg.errorType;
      registerNext_ = true;
      return;
    }
    // The account exists after all: the login was refused for its password.
    const BM::ErrorType reason =
        registered_ && firstRefusal_ && msg.errorType == BM::ErrorType::AccountExisted ? *firstRefusal_ : msg.errorType;
    platform::Debug::LogError("[GameClient] The server refused the login: " + KDR::EnumName(reason));
    failed_ = true;
    engine().Quit(1);
  }
  void OnDisconnected() {
    if (joined_ || failed_) return;
    if (registerNext_) {
      registerNext_ = false;
      registered_ = true;
      startRegistration_ = true;
      return;
    }
    platform::Debug::LogError("[GameClient] Disconnected before joining");
    engine().Quit(1);
  }

  bool joined_ = false;
  bool registerNext_ = false;
  bool registered_ = false;
  bool startRegistration_ = false;
  bool failed_ = false;
  std::optional<BM::ErrorType> firstRefusal_;
  int errors_ = 0;
  int disconnects_ = 0;
};

// Fails the run when the time limit passes before the player joined.
class JoinDeadline : public app::RunLifetime {
 protected:
  void Update() override {
    if (quitAfter >= 0 && engine().realtimeSinceStartup() >= quitAfter) {
      platform::Debug::LogError("[GameClient] No player after " + std::to_string(quitAfter) + " s");
      engine().Quit(1);
      return;
    }
    RunLifetime::Update();
  }
};

// "-screenshot=": the screen written once, as a PNG; a picture that cannot be written is an error
// line, and the run's verdict stands.
void WriteScreen(platform::Engine& engine, const std::string& path) {
  const std::string error = platform::ScreenCapture::WritePng(engine, path);
  if (error.empty())
    platform::Debug::Log("[GameClient] The screen was written to " + path);
  else
    platform::Debug::LogError("[GameClient] The screen was not written to " + path + ": " + error);
}

// Holds the session before its logout until the screen is written and the gallery is drawn, so
// the pictures show the player in the world rather than the login window it goes back to.
class ScreenBeforeLogout : public platform::Component {
 public:
  platform::Ref<Corvane::Testing::BatchSessionJourney> journey;
  std::string path;
  std::string galleryFolder;
  bool written = false;

 protected:
  void LateUpdate() override {
    auto* session = journey.get();
    if (written || !session || !session->Holding()) return;
    written = true;
    if (!path.empty()) WriteScreen(engine(), path);
    if (galleryFolder.empty()) {
      session->ReleaseLogout();
      return;
    }
    auto* gallery = platform::GameObject::Create("WindowGallery")->AddComponent<app::WindowGallery>();
    gallery->folder = galleryFolder;
    gallery->done = [session = journey] {
      if (auto* s = session.get()) s->ReleaseLogout();
    };
  }
};

// The end-to-end session through the login view; its summary on standard output.
// "<x>,<y>" as a point of the world; none when it is not two finite numbers.
std::optional<platform::Vector2> ParsePoint(const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  float xy[2];
  const std::string parts[2] = {text.substr(0, comma), text.substr(comma + 1)};
  for (int i = 0; i < 2; ++i) {
    char* end = nullptr;
    xy[i] = std::strtof(parts[i].c_str(), &end);
    if (parts[i].empty() || end != parts[i].c_str() + parts[i].size() || !std::isfinite(xy[i])) return std::nullopt;
  }
  return platform::Vector2(xy[0], xy[1]);
}

int RunEndToEnd(platform::Engine& engine, uint16_t port) {
  using Corvane::Testing::HeadlessE2EClientBootstrap;
  using Journey = Corvane::Testing::BatchSessionJourney;
  platform::Environment& env = engine.environment();
  const std::string username = HeadlessE2EClientBootstrap::GetArgument("-username=");
  std::string passwordError;
  const bool hasPassword = !HeadlessE2EClientBootstrap::ReadPassword(&passwordError).empty();
  if (!AccountNames::IsAllowedAccountName(username)) {
    platform::Debug::LogError("[GameClient] -username= takes letters, digits and _ only, at most 16 before a _");
    return Journey::kBadCommandLine;
  }
  if (!hasPassword) {
    platform::Debug::LogError("[GameClient] " + (passwordError.empty() ? std::string("no password") : passwordError) +
                              ": give -password=, -passwordFile= or " + HeadlessE2EClientBootstrap::kPasswordVariable);
    return Journey::kBadCommandLine;
  }
  const std::string partner = HeadlessE2EClientBootstrap::GetArgument("-e2ePartner=");
  if (!partner.empty() && (!AccountNames::IsAllowedAccountName(partner) || partner == username)) {
    platform::Debug::LogError("[GameClient] -e2ePartner= names another account, in letters, digits and _");
    return Journey::kBadCommandLine;
  }
  Corvane::Testing::BatchClientOptions options;
  options.partner = partner;
  if (auto at = env.ArgValue("-e2eMeetAt=")) {
    options.meetAt = ParsePoint(*at);
    if (!options.meetAt) {
      platform::Debug::LogError("[GameClient] -e2eMeetAt= takes a point of the world as <x>,<y>");
      return Journey::kBadCommandLine;
    }
  }
  options.transport = std::make_shared<platform::TcpTransport>();
  options.regionId = env.ArgValue("-region=").value_or(ClientManager::LocalServerRegionId);
  std::string address = HeadlessE2EClientBootstrap::GetArgument("-serverAddress=");
  options.address = address.empty() ? ClientManager::LocalServerHost : address;
  options.port = port;
  if (!app::ReadServers(env, options.otherServers)) return Journey::kBadCommandLine;
  options.transfer = HeadlessE2EClientBootstrap::HasArgument("-e2eTransfer");
  options.walkOnly = HeadlessE2EClientBootstrap::HasArgument("-e2eWalkOnly");
  if (options.transfer && options.otherServers.empty()) {
    platform::Debug::LogError("[GameClient] -e2eTransfer needs the servers to move to: -servers=<id>@<host>:<port>");
    return Journey::kBadCommandLine;
  }
  if (auto v = env.ArgValue("-quitAfter=")) options.timeLimit = std::atof(v->c_str());
  const std::string screenshot = env.ArgValue("-screenshot=").value_or("");
  const std::string gallery = env.ArgValue("-gallery=").value_or("");
  if (!gallery.empty()) {
    std::error_code failed;
    std::filesystem::create_directories(gallery, failed);
    if (failed || !std::filesystem::is_directory(gallery)) {
      platform::Debug::LogError("[GameClient] -gallery= names a folder that cannot be made: " + gallery);
      return Journey::kBadCommandLine;
    }
  }
  Journey* journey = nullptr;
  platform::Ref<ScreenBeforeLogout> screen;
  engine.scenes().RegisterScene("Client", [&](platform::Scene&) {
    // SIGINT and SIGTERM end the run; the session then counts as failed.
    platform::GameObject::Create("ClientLifetime")->AddComponent<app::RunLifetime>()->tag = "GameClient";
    journey = app::ComposeBatchClient(options).journey;
    if (journey && (!screenshot.empty() || !gallery.empty())) {
      journey->holdBeforeLogout = true;
      auto* capture = platform::GameObject::Create("ScreenBeforeLogout")->AddComponent<ScreenBeforeLogout>();
      capture->journey = journey;
      capture->path = screenshot;
      capture->galleryFolder = gallery;
      screen = capture;
    }
  });
  engine.scenes().LoadScene("Client");
  int code = engine.Run();
  if (!screenshot.empty() && !(screen && screen->written)) WriteScreen(engine, screenshot);
  if (journey) {
    code = journey->Finished() ? journey->ExitCode() : Journey::kStepFailed;
    std::fputs(("\nEnd-to-end session of " + username + "\n" + journey->Summary()).c_str(), stdout);
    std::fflush(stdout);
  }
  engine.Shutdown();
  return code;
}

// Exit code of a window that cannot open.
constexpr int kNoDisplay = 5;

// A person's client in a window, until the window closes or the game quits.
int RunInWindow(platform::Engine& engine, uint16_t port) {
  platform::Environment& env = engine.environment();
  std::string error;
  platform::GameWindowOptions look;
  look.title = platform::Application::productName();
  auto window = platform::GameWindow::Open(look, &error);
  if (!window) {
    platform::Debug::LogError(
        "[GameClient] No window can open (" + error +
        "). Without a display, play the end-to-end session instead: game-client -e2eAutoLogin "
        "-username=<name> -password=<password> -screenshot=<file.png> draws its screen off "
        "screen and writes it as a PNG (or give SDL_VIDEODRIVER=offscreen, or run under xvfb-run)");
    return kNoDisplay;
  }
  engine.SetBatchMode(false);
  app::ClientOptions options;
  options.transport = std::make_shared<platform::TcpTransport>();
  options.regionId = env.ArgValue("-region=").value_or(ClientManager::LocalServerRegionId);
  const std::string address = env.ArgValue("-serverAddress=").value_or("");
  options.address = address.empty() ? ClientManager::LocalServerHost : address;
  options.port = port;
  if (!app::ReadServers(env, options.otherServers)) return 2;
  app::StartWindowedScenes(engine, *window, options);
  platform::Debug::Log("[GameClient] Playing in a window on " + options.address + ":" + std::to_string(port));
  const int code = app::RunWindowed(engine, *window);
  if (auto path = env.ArgValue("-screenshot=")) {
    if (window->WritePng(*path, &error))
      platform::Debug::Log("[GameClient] The screen was written to " + *path);
    else
      platform::Debug::LogError("[GameClient] The screen was not written to " + *path + ": " + error);
  }
  engine.Shutdown();
  window.reset();
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  static constexpr app::Flag kFlags[] = {
      {"-connect=", "run the join check on the server at that address"},
      {"-serverAddress=", "the server's address, as the end-to-end session names it"},
      {"-port=", "the server's port (1-65535, default 7777)"},
      {"-region=", "the region to log in to"},
      {"-servers=", "the other servers a login may be routed to: <id>@<host>:<port>, comma-separated"},
      {"-quitAfter=", "give up after that many seconds"},
      {"-username=", "log in as that account (registered on its first run)"},
      {"-password=", "its password (or the variable GAME_CLIENT_PASSWORD)"},
      {"-passwordFile=", "a file holding its password (end-to-end session)"},
      {"-e2eAutoLogin", "run the end-to-end session and print its summary"},
      {"-e2ePartner=", "the account of a second player of the session, to meet in the world"},
      {"-e2eMeetAt=", "x,y: where the session walks to meet its partner while it is out of sight"},
      {"-e2eTransfer", "end-to-end session: move the character to another of -servers= through the ship land"},
      {"-e2eWalkOnly", "end-to-end session: log in, walk and log out"},
      {"-screenshot=", "write the last screen as a PNG file (drawn off screen in the batch modes)"},
      {"-gallery=", "end-to-end session: before the logout, draw each window into that folder as <window>.png"},
  };
  if (auto code = app::CheckCommandLine(argc, argv, "Usage: game-client [options]", kFlags)) return *code;
  app::InstallSignalHandlers();
  app::InitWire();

  platform::Engine engine(platform::EngineOptions{"client", false, 60});
  platform::EngineScope scope(engine);
  engine.SetBatchMode(true);
  engine.environment().SetCommandLineArgs(argc, argv);
  platform::Environment& env = engine.environment();
  if (auto path = env.ArgValue("-screenshot="); path && path->empty()) {
    platform::Debug::LogError("[GameClient] -screenshot= names the PNG file to write");
    return 2;
  }
  if (Corvane::Testing::HeadlessE2EClientBootstrap::HasArgument("-e2eAutoLogin")) {
    uint16_t port = 0;
    if (!app::ReadPort(env, port)) return Corvane::Testing::BatchSessionJourney::kBadCommandLine;
    const int code = RunEndToEnd(engine, port);
    platform::Debug::Log("[GameClient] Stopped");
    return code;
  }
  if (!env.ArgValue("-connect=")) {
    uint16_t port = 0;
    if (!app::ReadPort(env, port)) return 2;
    const int code = RunInWindow(engine, port);
    platform::Debug::Log("[GameClient] Stopped");
    return code;
  }

  const std::string address = env.ArgValue("-connect=").value_or(env.ArgValue("-serverAddress=").value_or("127.0.0.1"));
  const std::string region = env.ArgValue("-region=").value_or(ClientManager::LocalServerRegionId);
  double quitAfter = 30;
  if (auto v = env.ArgValue("-quitAfter=")) quitAfter = std::atof(v->c_str());
  uint16_t port = 0;
  if (!app::ReadPort(env, port)) return 2;
  std::vector<ServerRegion> otherServers;
  if (!app::ReadServers(env, otherServers)) return 2;
  Credentials credentials;
  credentials.username = env.ArgValue("-username=").value_or("");
  credentials.password = env.ArgValue("-password=").value_or(env.GetVariable(kPasswordVariable).value_or(""));
  if (!credentials.username.empty() && !AccountNames::IsAllowedAccountName(credentials.username)) {
    platform::Debug::LogError("[GameClient] -username= takes letters, digits and _ only, at most 16 before a _");
    return 2;
  }
  if (!credentials.username.empty() && credentials.password.empty()) {
    platform::Debug::LogError(std::string("[GameClient] A user name needs a password: -password= or ") +
                              kPasswordVariable);
    return 2;
  }

  engine.scenes().RegisterScene("Client", [=](platform::Scene&) {
    auto* deadline = platform::GameObject::Create("ClientLifetime")->AddComponent<JoinDeadline>();
    deadline->quitAfter = quitAfter;
    deadline->tag = "GameClient";
    app::ClientOptions options;
    options.transport = std::make_shared<platform::TcpTransport>();
    options.regionId = region;
    options.address = address;
    options.port = port;
    options.otherServers = otherServers;
    const app::ClientParts parts = app::ComposeClient(options);
    auto* login = platform::GameObject::Create("BatchLogin")->AddComponent<BatchLogin>();
    login->credentials = credentials;
    login->network = parts.network;
    login->session = parts.session;
  });
  engine.scenes().LoadScene("Client");
  int code = engine.Run();
  if (auto path = env.ArgValue("-screenshot=")) WriteScreen(engine, *path);
  engine.Shutdown();
  platform::Debug::Log("[GameClient] Stopped");
  return code;
}
