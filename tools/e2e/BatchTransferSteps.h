#pragma once
// The transfer step of the batch session, for servers on one database: in the centre land the
// player walks to the ship NPC, taps the HUD's NPC button and the ship window's trip; in the ship
// land it walks to the harbour master, taps the NPC button again, picks the destination in the
// window's server list, reads the price (redeeming the run's gift code when its premium balance is
// short of it), taps the transfer button and confirms the notice. The server moves the character;
// the client, told so, follows the route to the destination and logs in there. The destination
// step then walks the player a few units on the new server. The destination is the first server of
// the client's list other than the one it plays on, and a later run finds the character where this
// one moved it (kKeptFile in the client folder), then moves it on.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"
#include "tools/e2e/BatchAccountSteps.h"

namespace Corvane::Testing {

namespace TransferSteps {

// In the client folder, beside the password file: the server id the character was moved to.
constexpr const char* kKeptFile = "last-transfer";

// The server a transfer from `current` goes to: the first of `servers` other than it; empty when
// there is none.
std::string DestinationFor(std::string_view current, const std::vector<std::string>& servers);
// The kept server id; none for text this client did not write (read back as outside input).
std::optional<std::string> ParseKept(std::string_view text);

}  // namespace TransferSteps

class BatchTransferStep {
 public:
  struct Setup {
    std::string folder;  // the client folder
    // Holds the stick toward `target`; true once the player stands within `within` of it.
    std::function<bool(platform::Vector2 target, float within)> walk;
    // Releases the stick.
    std::function<void()> stand;
    // Game seconds for each answer of the server, for each walk, and for the route and the login
    // on the destination.
    float answerSeconds = 15;
    float walkSeconds = 60;
    float routeSeconds = 90;
  };
  explicit BatchTransferStep(Setup setup);
  ~BatchTransferStep();
  BatchTransferStep(const BatchTransferStep&) = delete;
  BatchTransferStep& operator=(const BatchTransferStep&) = delete;

  // One frame of the transfer step; one of the step on the destination once it passed.
  AccountStepVerdict Update(float deltaTime);
  AccountStepVerdict UpdateDestination(float deltaTime);

 private:
  enum class Phase {
    Start,
    WalkToShip,
    PressShip,
    AwaitShipLand,
    WalkToMaster,
    PressMaster,
    PickServer,
    Price,
    Funds,
    Confirm,
    AwaitRoute,
    AwaitLogin
  };
  AccountStepVerdict Enter(Phase phase);
  AccountStepVerdict Start();
  AccountStepVerdict WalkToShip(Phase next, const char* who);
  AccountStepVerdict PressShip(bool master);
  AccountStepVerdict PickServer();
  AccountStepVerdict Price();
  AccountStepVerdict Funds(float deltaTime);
  AccountStepVerdict Confirm();
  AccountStepVerdict AwaitRoute();
  AccountStepVerdict AwaitLogin();
  AccountStepVerdict Fail(std::string detail) const;

  Setup setup_;
  Phase phase_ = Phase::Start;
  float phaseTime_ = 0;
  float sinceAsk_ = 0;
  std::string source_;
  std::string destination_;
  std::string character_;
  std::string foundText_;
  std::string priceText_;
  int32_t price_ = 0;
  int64_t balanceBefore_ = -1;
  bool codeSent_ = false;
  StepSupport::TapSequence taps_;
  bool tapped_ = false;
  bool confirmed_ = false;
  bool disconnected_ = false;
  bool loginDone_ = false;
  int progressListener_ = 0;
  // The arrival step: where the walk began and where it goes.
  std::optional<platform::Vector2> walkFrom_;
  platform::Vector2 walkTo_;
  float destinationTime_ = 0;
};

}  // namespace Corvane::Testing
