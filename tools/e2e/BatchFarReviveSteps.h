#pragma once
// The clan-village revive of the batch session, after the village step, between the two members of
// the clan that holds a village. A character that falls while its clan holds a village may come
// back in the village instead of where it fell: for free while its free revives last (five, and one
// more every 180 s), then for premium coins through the HUD's paid button, which shows only once
// they are spent. The two meet in the centre land's free-for-all arena, the one place near the
// village where clan mates can fell each other, and the server's combat lands the hits. The clan's
// leader is the one who comes back in the village: through the HUD's far revive button while its
// free revives last, walking back to the arena after each, then through the paid button (the
// payment gate's PIN window or its confirmation, answered as a player would). The other member
// revives on the spot when it falls, and once the leader no longer comes back it walks to the
// village too, so that the next run's players log in within sight of each other. Every revive is
// judged by where the server put the character and by the counter and the premium balance it
// replicates.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Vector.h"
#include "tools/e2e/BatchAccountSteps.h"
#include "tools/e2e/BatchReviveSteps.h"
#include "tools/e2e/BatchStepSupport.h"

class PlayerBehavior;

namespace Corvane::Testing {

namespace FarReviveSteps {

// The arena of the village's land where the two fight.
constexpr const char* kArenaArea = "Arena_FreeForAll";
// Where the server brings a character back in its clan's village: just below the main building
// that stands on the village's centre.
platform::Vector2 RevivePlace(platform::Vector2Int villageCentre);
// The point of the rectangle (centre, half size) nearest to `from`, kept `inset` inside its edges
// (the centre where the rectangle is narrower than that).
platform::Vector2 NearestInside(platform::Vector2 centre, platform::Vector2 halfSize, platform::Vector2 from,
                                float inset);

}  // namespace FarReviveSteps

class BatchFarRevive {
 public:
  struct Setup {
    std::string account;  // this player's typed account name
    std::string partner;  // the other member's typed account name
    bool revives = true;  // the leader comes back in the village; the other member fells it
    std::string folder;   // the client folder, where the market step keeps the wallet PIN
    // Holds the stick toward `target`; true once the player stands within `within` of it.
    std::function<bool(platform::Vector2 target, float within)> walk;
    // Releases the stick.
    std::function<void()> stand;
    // Game seconds for each answer of the server, for each walk, for one fight once both stand in
    // the arena, for the whole step, and (the other member) how long the leader may stay away after
    // a fall, without saying in the clan chat that it stays in the village, before the step takes
    // it that the leader is done.
    float answerSeconds = 15;
    float walkSeconds = 60;
    float fightSeconds = 45;
    float stepSeconds = 300;
    float awaySeconds = 45;
    // `stepSeconds` is what the session had left for the step, short of the step's own: running
    // out of it is the session's time spent, not a fault of the step.
    bool sessionCut = false;
  };
  explicit BatchFarRevive(Setup setup);

  AccountStepVerdict Update(float deltaTime);

 private:
  enum class Phase { Start, WalkIn, Fight, Down, Pay, Back, Leave };
  AccountStepVerdict Enter(Phase phase);
  AccountStepVerdict Fail(std::string detail);
  AccountStepVerdict Start();
  AccountStepVerdict WalkIn();
  AccountStepVerdict Fight();
  AccountStepVerdict Down();
  AccountStepVerdict Pay();
  AccountStepVerdict Back();
  AccountStepVerdict Leave();
  // The other member's object while this client sees it.
  PlayerBehavior* Partner() const;
  bool InArena(platform::Vector2 at) const;
  // Counts the other member's falls and notes where this side last saw it stand.
  void WatchPartner();
  std::string Counts() const;
  // The leader's line in the clan chat once it came back for good: the other member need not wait.
  static std::string StayLine(const std::string& account);
  void SayStaying();
  bool HeardStaying() const;

  Setup setup_;
  Phase phase_ = Phase::Start;
  float phaseTime_ = 0;
  float stepTime_ = 0;
  float deltaTime_ = 0;
  std::string villageId_;
  platform::Vector2 place_;
  platform::Vector2 arenaCentre_, arenaHalf_;
  platform::Vector2 meet_;
  int32_t cost_ = 0;
  // The leader's free revives at the start and before the last far revive; its premium balance
  // before the last revive.
  int32_t freeAtStart_ = 0;
  int32_t freeBefore_ = 0;
  int64_t premiumBefore_ = 0;
  bool paying_ = false;
  std::string gate_;  // how the payment gate was answered
  int falls_ = 0;
  int freeRevives_ = 0;
  int plainRevives_ = 0;
  int partnerFalls_ = 0;
  bool partnerUp_ = false;
  bool partnerSeen_ = false;
  float partnerLastFall_ = -1;
  float partnerSeenAt_ = -1;  // last time this side saw it stand in the arena
  float lastBlow_ = 0;        // the last time either lost health
  float ownHealth_ = -1, partnerHealth_ = -1;
  bool tapped_ = false;
  BatchHudRevive plain_;
  // The clan chat's lines that came before the step: a line of an earlier session is no answer.
  std::size_t chatSeen_ = 0;
  bool heardStaying_ = false;
  // The chat window's taps of the leader's line.
  StepSupport::TapSequence stayTaps_;
  bool staySaid_ = false;
};

}  // namespace Corvane::Testing
