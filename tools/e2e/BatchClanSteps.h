#pragma once
// The clan step of the batch session, between the two players of a run, in the centre land where
// the clan manager stands: one player walks to the clan manager, presses the NPC button and founds
// a clan through the clan manager window's create tab (its diamonds, when short of the price, from a
// community page's one-off reward in the community window); the other finds that clan through the
// window's search, opens its detail and applies; the founder sees the application in the clan
// window's recruitment tab and accepts it. Both then read each other in the clan window's member
// list, and a line the founder says in the clan chat reaches the other. A later run finds the clan
// and both members as the first left them (kKeptFile in the client folder), and the chat again.
//
// The names the step decides by are in the pure functions below; BatchClanStep drives the windows
// frame by frame for the journey and judges only what the server answered.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector.h"
#include "tools/e2e/BatchAccountSteps.h"
#include "tools/e2e/BatchCommunityFunds.h"
#include "tools/e2e/BatchStepSupport.h"

class ClanManagerView;
class ClanView;

namespace Corvane::Testing {

namespace ClanSteps {

// In the client folder, beside the password file.
constexpr const char* kKeptFile = "last-clan";

// The name the founder types: the letters and digits of its typed account, at most 12 of them, so
// that the partner knows it too. Empty when the account holds none.
std::string ClanNameFor(std::string_view founderAccount);
// Whether `clanId` (the server's key: the typed name, '_' and the server's index) is the clan
// typed as `typed`.
bool IsClanTyped(std::string_view clanId, std::string_view typed);
// The clan id a run keeps for the next; none for text this client did not write (read back as
// outside input).
std::optional<std::string> ParseKept(std::string_view text);
// "a, b" of the names, in their order.
std::string JoinNames(const std::vector<std::string>& names);

}  // namespace ClanSteps

// The clan step's window presses and waits, one call per frame.
class BatchClanStep {
 public:
  struct Setup {
    std::string account;  // this player's typed account name
    std::string partner;  // the other player's; empty in a run of one
    bool founds = true;   // founds the clan (else applies to it)
    std::string folder;   // the client folder
    // Holds the stick toward `target`; true once the player stands within `within` of it.
    std::function<bool(platform::Vector2 target, float within)> walk;
    // Releases the stick.
    std::function<void()> stand;
    // Game seconds for each answer of the server, for the walk to the clan manager, and for the
    // partner's part (its clan to show, its application, its chat line).
    float answerSeconds = 15;
    float walkSeconds = 40;
    float partnerSeconds = 120;
  };
  explicit BatchClanStep(Setup setup);

  AccountStepVerdict Update(float deltaTime);

 private:
  enum class Phase {
    Start,
    WalkToManager,
    PressNpc,
    Funds,
    Found,
    Search,
    Apply,
    AwaitApplication,
    AwaitAccept,
    Members,
    Chat
  };
  AccountStepVerdict Enter(Phase phase);
  AccountStepVerdict Fail(std::string detail);
  // A wait for the other's part that ran out: skipped when the other never came in sight, else failed.
  AccountStepVerdict PartnerWaitOver(std::string why);
  AccountStepVerdict Start();
  AccountStepVerdict WalkToManager();
  AccountStepVerdict PressNpc();
  AccountStepVerdict Funds();
  AccountStepVerdict Found();
  AccountStepVerdict Search();
  AccountStepVerdict AwaitApplication();
  AccountStepVerdict AwaitAccept();
  AccountStepVerdict Members();
  AccountStepVerdict Chat();
  ClanManagerView* ManagerWindow() const;
  ClanView* ClanWindow() const;
  // The clan window through the HUD menu's clan entry, then its tab `tab` pressed once it shows.
  void OpenClanWindow(int32_t tab);
  void PressPendingTab();
  // The clan id the client's clan manager holds; empty outside a clan.
  static std::string OwnClanId();
  void Keep(const std::string& clanId) const;

  Setup setup_;
  Phase phase_ = Phase::Start;
  float phaseTime_ = 0;
  float sinceAsk_ = 0;
  std::string clanTyped_;
  std::string partnerAccount_;
  std::optional<std::string> last_;
  bool resumed_ = false;
  bool sent_ = false;
  // Both members' lines in the chat window's clan tab; made when the chat begins.
  std::optional<StepSupport::ChatExchange> chat_;
  bool partnerSeen_ = false;
  std::string joinedText_;
  std::string membersText_;
  std::string chatText_;
  BatchCommunityFunds funds_;
  std::string fundsText_;
  bool funded_ = false;
  int32_t pendingTab_ = -1;
  // Since when (the phase's time) the application's row shows without taking the tap; -1 before.
  float rowShownSince_ = -1;
  // Why the recruitment tab's last tap, which asks for the join requests again, took none.
  std::string refreshMiss_;
};

}  // namespace Corvane::Testing
