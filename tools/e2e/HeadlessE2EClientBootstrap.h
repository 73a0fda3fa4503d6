#pragma once
// Lets a client started in batch mode with "-e2eAutoLogin" log in by itself with the identity on
// its command line ("-username=", "-password=", "-serverAddress=", "-region="). It adds no login
// path of its own: it configures the session for the local server, waits for the login view and
// taps its login button, so a batch run travels the same road as a player.
//
// The password may also come from the file named by "-passwordFile=" or GAME_CLIENT_PASSWORD_FILE,
// or from GAME_CLIENT_PASSWORD, so that it need not stand in the process list; it never reaches a
// log line.
#include <optional>
#include <string>
#include <string_view>

#include "data/records/AuthMessages.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/routines/Routine.h"

class LoginView;

namespace Corvane::Testing {

class HeadlessE2EClientBootstrap : public platform::Component {
 public:
  static constexpr const char* kObjectName = "HeadlessE2EClientBootstrap";
  static constexpr const char* kPasswordVariable = "GAME_CLIENT_PASSWORD";
  static constexpr const char* kPasswordFileVariable = "GAME_CLIENT_PASSWORD_FILE";
  static constexpr int32_t kLookups = 30;

  bool configured = false;
  bool loginRequested = false;
  std::string username;
  std::string password;
  std::string serverAddress;
  std::string region;

  // In batch mode with "-e2eAutoLogin" (bare, or with "=" and anything): a new object that
  // survives scene changes, carrying the bootstrap. Otherwise nothing; null then.
  static HeadlessE2EClientBootstrap* Install();
  // Some argument equals `name`, or begins with `name` and "=" (ASCII case ignored).
  static bool HasArgument(std::string_view name);
  // The first argument that begins with `prefix` (case ignored), without it and without the double
  // quotes at either end; empty when there is none.
  static std::string GetArgument(std::string_view prefix);
  // "-password=", else the first line of "-passwordFile=" / GAME_CLIENT_PASSWORD_FILE, else
  // GAME_CLIENT_PASSWORD; empty when none gives one. `error` says why a named file was unreadable.
  static std::string ReadPassword(std::string* error = nullptr);

  // Writes the identity into the session, then, once the view shows (this frame or a later one),
  // types it into the view's two fields and taps its login (or, for Register, its register)
  // button. `loginRequested` once the button took the tap; `submitMiss` says why it took none
  // within kLookups seconds.
  void SubmitThroughView(LoginView& view, KDR::DataModels::BaseModels::LoginType type);
  std::string submitMiss;

 protected:
  void Update() override;

 private:
  platform::Routine RequestLoginWhenViewReady();
  // One frame's try of the submission under way.
  void PressSubmit();
  int32_t attempt_ = 0;
  std::optional<KDR::DataModels::BaseModels::LoginType> submitting_;
  platform::Ref<LoginView> submitView_;
  float submitSeconds_ = 0;
  int submitFrame_ = -1;
};

}  // namespace Corvane::Testing
