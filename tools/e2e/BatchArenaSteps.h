#pragma once
// The arena and ranking steps of the batch session, between the two players of a run, in the
// centre land. Arena: each player walks to the novice arena's keeper at its register zone, opens
// the colosseum window through the HUD's NPC button (finding the diamonds its price asks for in the
// community window when short) and presses its register button; the server pairs the two, moves them
// into the arena and releases them, and each closes in on the other until both are hurt. The match
// ends with the HUD's result banner, and the arena coins and points of the reward arrive from the
// server's records. A fall in the arena is the journey's to revive. Ranking: the leaderboard window
// opens on the colosseum's tab, and the player's own row shows the arena coins it earned on that
// board. A later run finds the board, the coins and the points as the first left them (kKeptFile in
// the client folder).
//
// The texts the steps decide by are in the pure functions below; BatchArenaStep drives the windows
// frame by frame for the journey and judges only what the server answered.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Vector.h"
#include "tools/e2e/BatchAccountSteps.h"
#include "tools/e2e/BatchCommunityFunds.h"

class ArenaBehavior;
class LeaderboardV2View;
class PlayerBehavior;

namespace Corvane::Testing {

namespace ArenaSteps {

// In the client folder, beside the password file.
constexpr const char* kKeptFile = "last-ranking";
// The novice arena, the colosseum's.
constexpr int32_t kArenaId = 0;

// What the ranking step leaves for the next run: the own score on the colosseum's board, the
// character's arena coins and arena points.
struct Kept {
  int32_t score = 0;
  int32_t coins = 0;
  int32_t points = 0;
  bool operator==(const Kept&) const = default;
};
std::string KeptText(const Kept& kept);
// None for text this client did not write (read back as outside input).
std::optional<Kept> ParseKept(std::string_view text);

// The result as the HUD's banners tell it: 0 win, 1 loss, 2 draw.
std::string ResultText(int banner);
// The points a player counts with: an unplayed one's 0 reads as 10.
int32_t EffectivePoints(int32_t rawPoints);
// Whether those points have ended the player's colosseum event: falling to 1 does (two losses from
// the start), and the server queues it no more until the next event.
bool OutOfEvent(int32_t rawPoints);

}  // namespace ArenaSteps

class BatchArenaStep {
 public:
  struct Setup {
    std::string account;  // this player's typed account name
    std::string partner;  // the other player's; empty in a run of one
    std::string folder;   // the client folder
    // Holds the stick toward `target`; true once the player stands within `within` of it.
    std::function<bool(platform::Vector2 target, float within)> walk;
    // Releases the stick.
    std::function<void()> stand;
    // Game seconds for each answer of the server, for the walk to the keeper, for the arena to
    // open, for the match to begin (the registration window and the partner's own steps come
    // first) and for a match under way to end.
    float answerSeconds = 15;
    float walkSeconds = 60;
    float openSeconds = 90;
    float matchSeconds = 200;
    // For the partner to join the queue at all (its own steps come first): a partner out of the
    // event never does.
    float partnerSeconds = 150;
    float playSeconds = 150;
  };
  explicit BatchArenaStep(Setup setup);

  AccountStepVerdict UpdateArena(float deltaTime);
  AccountStepVerdict UpdateRanking(float deltaTime);

 private:
  enum class Phase { Start, Open, Funds, WalkToKeeper, PressNpc, Register, AwaitMatch, Fight, End, Rewards };
  AccountStepVerdict Enter(Phase phase);
  AccountStepVerdict Fail(std::string detail);
  AccountStepVerdict Start();
  AccountStepVerdict Open();
  AccountStepVerdict Funds();
  AccountStepVerdict WalkToKeeper();
  AccountStepVerdict PressNpc();
  AccountStepVerdict Register();
  AccountStepVerdict AwaitMatch();
  AccountStepVerdict Fight();
  AccountStepVerdict End();
  AccountStepVerdict Rewards();
  // The ranking step's verdict from the leaderboard's colosseum tab once it answered; keeps what
  // the next run checks when it passes.
  AccountStepVerdict JudgeRanking(const LeaderboardV2View& window);
  // The partner's player object as this client sees it; null when out of sight.
  PlayerBehavior* Partner() const;
  // Notes a result banner the HUD shows this frame.
  void WatchBanner();
  std::string StateText() const;
  void Keep(const ArenaSteps::Kept& kept) const;

  Setup setup_;
  Phase phase_ = Phase::Start;
  float phaseTime_ = 0;
  float sinceAsk_ = 0;
  // Why the last tap on the register button, or on the leaderboard's tab, took none; empty after
  // one that took.
  std::string registerMiss_, rankingMiss_;
  std::string self_;
  std::string partnerAccount_;
  std::optional<ArenaSteps::Kept> last_;
  std::string keptText_;
  BatchCommunityFunds funds_;
  std::string fundsText_;
  int32_t coinsBefore_ = 0;
  int32_t pointsBefore_ = 0;
  float ownStart_ = 0, ownLowest_ = 0;
  float partnerStart_ = -1, partnerLowest_ = 0;
  int banner_ = -1;
  bool matched_ = false;
  // Whether the partner stood in the queue or a team at some moment of the wait.
  bool partnerQueued_ = false;
  bool arenaPassed_ = false;
  std::string arenaText_;
  // The ranking step's own phase: asked (the window's tab for the colosseum), and when.
  bool rankingOpened_ = false;
  float rankingAskedAt_ = -100;
  float rankingTime_ = 0;
  // The ranking's verdict, given once the window that showed it is closed.
  std::optional<AccountStepVerdict> ranked_;
  float rankedAt_ = 0;
};

}  // namespace Corvane::Testing
