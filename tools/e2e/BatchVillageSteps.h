#pragma once
// The village step of the batch session, after the clan step, between the two players of a run:
// both go to the orc village nearest to them and fight its guards (its king, leaders and orcs, each
// the one nearest it, a character that falls revived by the session and going on), the other
// member keeping out of the main hall's reach; with no guard left standing the clan's leader takes
// the village by standing at its hall until the server's hits fell it, then places a building there
// through the HUD's build button and the build menu; the other member walks to the village once the
// clan holds it and sees the building stand. What a clan needs for this and a new clan lacks (the
// village score, the building's clan diamonds) the run's operator gives it through the admin web
// service's stand-in (a development server's clan tool, GAME_SERVER_CLAN_TOOLS=1), as an operator of
// a test server would. A later run finds the village and the building as the first left them
// (kKeptFile in the client folder).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/http/HttpClient.h"
#include "tools/e2e/BatchAccountSteps.h"

class CharacterBehavior;
class PlayerBehavior;

namespace Corvane::Testing {

namespace VillageSteps {

// In the client folder, beside the password file.
constexpr const char* kKeptFile = "last-village";
// The stand-in's address and the run's operator token (scripts/run gives both).
constexpr const char* kOperatorUrlSetting = "GAME_E2E_INBOX_URL";
constexpr const char* kOperatorTokenSetting = "GAME_E2E_OPERATOR_TOKEN";

struct Kept {
  std::string village;
  std::string building;
};
// "village=<id> building=<id>"; none for text this client did not write (read back as outside input).
std::optional<Kept> ParseKept(std::string_view text);
std::string KeptText(const Kept& kept);

// A member who does not lead keeps this far from the hall's centre while it fights the guards, well
// out of a player's reach of it (1.5): a member's blow would fell the hall without taking the
// village, and a felled hall cannot be struck again.
constexpr float kHallKeep = 4.5f;
// Where such a member walks to reach `target` from `from` without passing by the hall at `centre`:
// the target itself, kept kHallKeep from the centre, or, when the straight way would cut in near the
// hall (a target more than a sixth of a turn round), the next point round the centre, an eighth of
// a turn on, at least kHallKeep out.
platform::Vector2 AroundTheHall(platform::Vector2 centre, platform::Vector2 from, platform::Vector2 target);

}  // namespace VillageSteps

class BatchVillageStep {
 public:
  struct Setup {
    std::string account;  // this player's typed account name
    std::string partner;  // the other player's; empty in a run of one
    bool leads = true;    // the clan's founder takes the village and builds; the other member looks
    std::string folder;   // the client folder
    // Holds the stick toward `target`; true once the player stands within `within` of it.
    std::function<bool(platform::Vector2 target, float within)> walk;
    // Releases the stick.
    std::function<void()> stand;
    // Game seconds for each answer of the server, for a walk, for the hall to fall and for the
    // other player's part (the village taken, the building placed).
    float answerSeconds = 30;
    float walkSeconds = 60;
    float fightSeconds = 60;
    float partnerSeconds = 150;
    // Game seconds for the village's guards (the orcs stand up again three minutes after they fall).
    float guardSeconds = 170;
  };
  explicit BatchVillageStep(Setup setup);
  ~BatchVillageStep();

  AccountStepVerdict Update(float deltaTime);

 private:
  enum class Phase {
    Start,
    Score,
    Guards,
    WalkToHall,
    Fell,
    WalkToPlot,
    Menu,
    Funds,
    Place,
    AwaitVillage,
    WalkToSee,
    See
  };
  AccountStepVerdict Enter(Phase phase);
  AccountStepVerdict Fail(std::string detail);
  AccountStepVerdict Start();
  AccountStepVerdict Score();
  AccountStepVerdict Guards();
  // The orc village nearest to the player: false when the lands hold none.
  bool FindNearestVillage();
  AccountStepVerdict WalkToHall();
  AccountStepVerdict Fell();
  AccountStepVerdict WalkToPlot();
  AccountStepVerdict Menu();
  AccountStepVerdict Funds();
  AccountStepVerdict Place();
  AccountStepVerdict AwaitVillage();
  AccountStepVerdict WalkToSee();
  AccountStepVerdict See();
  // The run's operator: the stand-in's address on this machine and the run's token; none when the
  // run gives none.
  struct OperatorAddress {
    std::string url, token;
  };
  static std::optional<OperatorAddress> Operator();
  // Asks the run's operator to set a counter of the clan; false (with the reason in `why_`) when the
  // run gives no operator.
  bool AskOperator(const std::string& currency, int64_t value);
  // The operator's answer once it came: empty when the task was queued, else why not.
  std::optional<std::string> OperatorAnswer();
  // The clan record asked again every few seconds while the step waits on it.
  void RefreshClan(float every);
  void Keep(const VillageSteps::Kept& kept) const;

  Setup setup_;
  Phase phase_ = Phase::Start;
  float phaseTime_ = 0;
  float sinceAsk_ = 0;
  std::string clanId_;
  std::string villageId_;
  platform::Vector2 centre_;
  std::optional<VillageSteps::Kept> kept_;
  std::string hallText_;
  std::string buildingId_;
  int32_t cardId_ = 0;
  int32_t price_ = 0;
  bool asked_ = false;
  // When the funded build menu's Close was first tapped in vain.
  std::optional<float> closingSince_;
  // The placement's confirm button tapped, at that time of the phase.
  bool confirmed_ = false;
  float confirmedAt_ = 0;
  bool approached_ = false;  // the guards' village reached, whence they show
  int32_t guardsFelled_ = 0;
  platform::Ref<CharacterBehavior> guard_;
  std::string why_;
  platform::HttpRequestHandle request_;
  std::shared_ptr<std::optional<platform::HttpResponse>> answer_;
};

}  // namespace Corvane::Testing
