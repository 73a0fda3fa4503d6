/*
 * Drives an unattended login through the ordinary login view. Once the session and network
 * singletons exist, Update reads the command line and environment a single time, points the
 * session at the server and starts a coroutine that looks for the view. SubmitThroughView then
 * records the identity and the pending submission, and PressSubmit retries it frame by frame until
 * the button takes the tap or the time runs out. The submission fields are shared by the
 * coroutine's call and by Update, so the order is configure, find the view, submit, retry.
 */
#include "tools/e2e/HeadlessE2EClientBootstrap.h"

#include <fstream>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "session/ClientManager.h"
#include "session/LoginView.h"
#include "session/NetworkManagerMMO.h"
#include "tools/e2e/BatchStepSupport.h"
#include "tools/e2e/TextChecks.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;

namespace Corvane::Testing {
namespace {

const std::vector<std::string>& Arguments() { return platform::Engine::Current().environment().GetCommandLineArgs(); }

std::optional<std::string> Variable(const char* name) {
  return platform::Engine::Current().environment().GetVariable(name);
}

}  // namespace

HeadlessE2EClientBootstrap* HeadlessE2EClientBootstrap::Install() {
  if (!platform::Engine::Current().isBatchMode() || !HasArgument("-e2eAutoLogin")) return nullptr;
  platform::GameObject* go = platform::GameObject::Create(kObjectName);
  platform::DontDestroyOnLoad(go);
  return go->AddComponent<HeadlessE2EClientBootstrap>();
}

bool HeadlessE2EClientBootstrap::HasArgument(std::string_view name) {
  for (const std::string& arg : Arguments()) {
    if (TextChecks::EqualsIgnoreCase(arg, name)) return true;
    // The size test keeps the index in range and demands "=" right after the name, so
    // "-e2eAutoLogin=1" counts while "-e2eAutoLoginX" does not.
    if (arg.size() > name.size() && TextChecks::StartsWithIgnoreCase(arg, name) && arg[name.size()] == '=') return true;
  }
  return false;
}

std::string HeadlessE2EClientBootstrap::GetArgument(std::string_view prefix) {
  for (const std::string& arg : Arguments()) {
    // Callers include the "=" in the prefix, which keeps "-passwordFile=x" from being taken for
    // "-password=".
    if (!TextChecks::StartsWithIgnoreCase(arg, prefix)) continue;
    std::string_view value = std::string_view(arg).substr(prefix.size());
    while (!value.empty() && value.front() == '"') value.remove_prefix(1);
    while (!value.empty() && value.back() == '"') value.remove_suffix(1);
    return std::string(value);
  }
  return {};
}

// The first source that is named decides. Once a file is named, a failure to read it returns empty
// and does not fall through to the password variable; an empty first line also stands as the
// answer.
std::string HeadlessE2EClientBootstrap::ReadPassword(std::string* error) {
  if (std::string given = GetArgument("-password="); !given.empty()) return given;
  std::string file = GetArgument("-passwordFile=");
  if (file.empty()) file = Variable(kPasswordFileVariable).value_or("");
  if (!file.empty()) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) {
      if (error) *error = "cannot read the password file " + file;
      return {};
    }
    // The binary read keeps the carriage return of a CRLF line, which would otherwise become part
    // of the password.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }
  return Variable(kPasswordVariable).value_or("");
}

void HeadlessE2EClientBootstrap::Update() {
  // Runs ahead of the guard below, because a submission may still be pending in the frames after
  // `configured` is set.
  PressSubmit();
  ClientManager* session = ClientManager::Instance();
  NetworkManagerMMO* network = NetworkManagerMMO::Instance();
  if (configured || !session || !network) return;
  configured = true;
  username = GetArgument("-username=");
  password = ReadPassword();
  serverAddress = GetArgument("-serverAddress=");
  region = GetArgument("-region=");

  session->isLocalHost = true;
  session->isHostModeInEditor = false;
  session->isAutoLogin = false;
  // The ports come from the active region; the address is the one given.
  session->SetServerIP();
  network->networkAddress = serverAddress.empty() ? std::string(ClientManager::LocalServerHost) : serverAddress;
  if (!TextChecks::EqualsIgnoreCase(network->networkAddress, ClientManager::LocalServerHost)) {
    // The login view would put "localhost" back for a local-host session: another address is
    // taken through the active region instead.
    session->isLocalHost = false;
    // SubmitThroughView reads the address back from here when it switches regions.
    session->activeRegion.ServerIp = network->networkAddress;
  }
  platform::Debug::Log("[HeadlessE2E] Client configured for local Server at " + network->networkAddress + ".");
  StartCoroutine(RequestLoginWhenViewReady());
}

// Looks up to 30 times, a second apart, and ends as soon as a view is found; from then on Update
// carries the retries.
platform::Routine HeadlessE2EClientBootstrap::RequestLoginWhenViewReady() {
  attempt_ = 0;
  while (attempt_ < kLookups) {
    LoginView* view = nullptr;
    if (UIManager* ui = UIManager::instance()) view = ui->FindView<LoginView>();
    if (view) {
      SubmitThroughView(*view, BM::LoginType::Login);
      co_return;
    }
    co_yield platform::WaitForSeconds{1};
    ++attempt_;
  }
  // A submission made directly through SubmitThroughView may have succeeded meanwhile, in which
  // case there is nothing to report.
  if (!loginRequested) platform::Debug::LogError("[HeadlessE2E] LoginView was not ready within 30 seconds.");
}

// A new call replaces a submission still pending and restarts its clock. Without a session nothing
// is recorded, so no retry follows.
void HeadlessE2EClientBootstrap::SubmitThroughView(LoginView& view, BM::LoginType type) {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  session->loginType = type;
  session->authenticateMethod = BM::AuthenticateMethod::Corvane;
  session->myUsername = username;
  session->myPassword = password;
  if (!region.empty()) {
    for (const ServerRegion& candidate : session->serverRegions) {
      // A region id that matches no candidate leaves the active region as it was.
      if (candidate.RegionId.IsNull() || candidate.RegionId.str() != region) continue;
      const std::string address = session->activeRegion.ServerIp.str();
      session->activeRegion = candidate;
      // Copying the candidate overwrites the address chosen in Update, so it is put back for a
      // session that is not local-host.
      if (!session->isLocalHost) session->activeRegion.ServerIp = address;
      break;
    }
  }
  submitting_ = type;
  // Held as a Ref because the view may go away between frames; PressSubmit checks it for null at
  // each try.
  submitView_ = platform::Ref<LoginView>(&view);
  submitSeconds_ = 0;
  submitMiss.clear();
  PressSubmit();
}

void HeadlessE2EClientBootstrap::PressSubmit() {
  // One try a frame.
  if (!submitting_ || submitFrame_ == platform::Time::frameCount()) return;
  // Marked before the try, so calls from Update and SubmitThroughView within one frame add that
  // frame's time only once.
  submitFrame_ = platform::Time::frameCount();
  const bool registration = *submitting_ == BM::LoginType::Register;
  const char* control = registration ? "register" : "login";
  LoginView* view = submitView_.get();
  // The view takes the identity from its two fields for a player's client: they carry it, typed
  // as a keyboard does, and then its button takes the tap.
  const auto typed = [](platform::InputField* field, const std::string& text) {
    // A field the view lacks counts as filled, and one that already holds the text is not typed
    // into again on a retry.
    return !field || field->text() == text || StepSupport::TypeInto(field, text);
  };
  // The conditions run left to right: the tap is tried only when the view is open and active and
  // both fields hold the identity.
  if (view && view->IsOpen() && view->gameObject().activeInHierarchy() && typed(view->inputField.get(), username) &&
      typed(view->passwordField.get(), password) &&
      StepSupport::TapButton(registration ? view->registerButton.get() : view->loginButton.get())) {
    submitting_.reset();
    loginRequested = true;
    platform::Debug::Log(std::string("[HeadlessE2E] Auto-") + (registration ? "registration" : "login") +
                         " requested through LoginView for the isolated identity.");
    return;
  }
  // Only failed tries add time, and kLookups serves here as a limit in seconds: at 30 the
  // submission is dropped and the reason kept in `submitMiss`.
  submitSeconds_ += platform::Time::deltaTime();
  if (submitSeconds_ < kLookups) return;
  submitting_.reset();
  submitMiss = std::string("the login view's ") + control + " button took no tap within " + std::to_string(kLookups) +
               " s (" +
               (!view                             ? std::string("the login view went")
                : !view->IsOpen()                 ? std::string("the login view did not open")
                : StepSupport::LastMiss().empty() ? std::string("its fields did not take the identity")
                                                  : StepSupport::LastMiss()) +
               ")";
  platform::Debug::LogError("[HeadlessE2E] " + submitMiss + ".");
}

}  // namespace Corvane::Testing
