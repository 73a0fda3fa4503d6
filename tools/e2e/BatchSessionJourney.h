#pragma once
// What a batch end-to-end client does after the bootstrap pressed the login: it watches each step
// of the session and ends the run with a verdict. The steps, in order:
//   connect    the transport reached the server
//   login      the server accepted the identity (registering the account when it has none yet)
//   character  the login initialisation ran to "Completed"
//   world      the generated lands, as a hash the server logs too
//   walk       the stick held to the right, released, and the client and server positions compared
//   meet       with a second player in the run: that player's object shows here, standing still
//   chat       with a second player: the buyer (the account that sorts first) says a world line,
//              and both see it as the server broadcast it
//   equip      the boots worn are taken off (their cell in the character window's worn table, which
//              the HUD's avatar opens, and the item detail's use button) and put on again (their
//              cell in the bag along the screen's bottom and the detail's use button): the server
//              moves them to the bag and back and the walking speed it replicates follows them (a
//              full bag first sells one item, through its cell and the detail's sell button, as a
//              player would, to make room)
//   upgrade    the boots raised one level through their detail's upgrade button when the gold covers
//              the price: the server's level and gold show the change
//   quest      the login-streak quests fetched; the first open one (not the VIP streak) is claimed, the
//              server judging the streak, and its list shows it rewarded (a later run finds it so)
//   beginner   the beginner quest the login asked for (no control asks for it again); while the
//              line asks to meet the governor the player walks into the governor the server placed
//              (walking off and back for a second meeting), and the beginner quest window claims
//              each meeting once the server counts it (BatchBeginnerSteps; a later run finds the
//              line past them)
//   mine       the player walks onto the nearest breakable tile and stands there: the server hits it
//              until it breaks, tile after tile, until the server gives loot (bag or gold)
//   fight      a monster that a broken tile let out (looked for a moment after each break, and while
//              the player walks and mines) is closed in on and fought until the server reports it
//              dead, and its loot counted from the bag and gold; the tiles of both steps lie in the
//              rings a new character fights in (the grass ring; a character standing beyond it walks
//              back into it first, never breaking an undead or white tile, nor one by a fire craft,
//              whose tiles let out its bosses); a character the server fells
//              (anywhere, by a monster) is revived where it fell and goes on, the fight with
//              the same monster; skipped when no tile let one out, or after three falls
//   line       the rest of the beginner line, each quest claimed by the beginner quest window: the
//              kill the fight made, the helmet from the bag put on, the health potion crafted at the
//              beginner land's fire craft (as the craft step crafts); passed
//              once the line stands at its last step, reaching the centre land
//   teleport   the teleport NPC walked to, the HUD's NPC button tapped, the teleport window's trip
//              taken: passed once the character stands in the centre land with the line paid out
//   vault      an item of the bag that the vault window would take is moved to the vault through the
//              window (the HUD menu's vault entry, the item's cell, the put-in button): the
//              server's vault shows it and the bag no longer does (a later run finds it kept);
//              where the bag holds none (a later run's, with what stays for the craft), one the
//              vault holds comes out into the bag through its cell and the take-out button
//   craft      the cheapest item the server's cards let be crafted, with one ingredient, crafted at
//              the fire craft by the village: walked into, the HUD's craft button tapped, the craft
//              window filled from its bag and its craft confirmed (BatchCraftSteps); the server's
//              verdict as the window shows it, and its records showing the ingredient spent, the
//              price paid and the craft counted (the item replaced by the crafted one, or kept when
//              the roll failed); a later run finds the crafted item kept; skipped, with the records'
//              reason, when the character holds nothing to craft, no ingredient or not the price, or
//              the land has no fire craft
//   email      an account without a linked e-mail asks the server to link <account>@e2e.invalid,
//              reads the one-time code the server mailed through its admin web service from the
//              run's inbox (GAME_E2E_INBOX_URL) and sends it back: passed once the server's account
//              record holds the address (a later run finds it linked); skipped without an inbox
//   market     with a second player and a linked e-mail: the one who lists sets its wallet PIN when it
//              has none, redeems the operator's gift code when the listing fee needs it and lists a
//              vault item (moving a bag item there first when the vault holds none the market takes);
//              the other finds that order through the market window's query, pays for it likewise
//              and buys it at the shown price. The server's answers, the vault and the balances
//              decide; a later run finds the order sold and the bought item kept (BatchMarketSteps).
//              Without an e-mail on the server's record the step is skipped, saying so
//   mail       no command lets a player send mail: the mail an operator's admin task (SEND_MAIL)
//              sent is claimed as the mail window does, passed once the server's answer shows it
//              claimed and its attachment in the gold or the bag (a later run finds it still
//              claimed); skipped, with the mailbox the server sent, when no such mail came
//   clan       with a second player, in the centre land: the buyer founds a clan through the clan
//              manager window, the other applies through its search and the founder accepts in the
//              clan window's recruitment tab; both read each other in its member list and each
//              hears the other's line in the clan chat (BatchClanSteps). A later run finds the clan
//              and both members as they were; skipped in the beginner land, where no clan manager is
//   arena      with a second player, in the centre land, while the novice arena is open: both register
//              through the colosseum window at its keeper, are matched, moved in and hurt each other;
//              the HUD's banner tells the result and the server's reward shows in the arena coins and
//              points (BatchArenaSteps; a later run finds them kept); skipped while the arena is closed
//   ranking    the leaderboard window's colosseum tab shows the player's own score: the arena coins
//              its matches earned (a later run finds it as left, plus what this run earned)
//   village    both fight the guards of the orc village nearest to them, the clan's leader takes it
//              by felling its hall and places a building there, which the other member sees stand
//              (BatchVillageSteps; a later run finds both)
//   farrevive  with the clan's village held: the two fight in the free-for-all arena; the leader
//              comes back in the village through the HUD's far revive button while its free revives
//              last, then through the paid button, the other revives on the spot and walks to the
//              village at the end (BatchFarReviveSteps)
//   revive     the first fall outside those steps is revived through the HUD's revive button (as is
//              every later one)
//   transfer   with a transfer asked for (BatchTransferSteps), once in the centre land: the ship NPC,
//              the ship land's harbour master, the transfer window's server and button, the route
//              and the login on the destination; the steps after the teleport are left
//   arrival    one step played on the destination server: a short walk there
//   logout     a clean disconnect
// A step that the running client cannot take yet (no character load, no world, no movement) is
// skipped with its reason. The first failure ends the run.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/records/AuthMessages.h"
#include "data/records/QuestData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "tools/e2e/BatchCraftSteps.h"
#include "tools/e2e/BatchReviveSteps.h"

namespace platform {
class NetworkIdentity;
}
class PlayerBehavior;
class CharacterBehavior;
class DailyQuestsView;

namespace Corvane::Testing {

class BatchArenaStep;
class BatchVillageStep;
class BatchFarRevive;
class BatchClanStep;
class BatchFireCraft;
class BatchEmailLink;
struct AccountStepVerdict;
class BatchMailClaim;
class BatchMarketStep;
class BatchBeginnerLine;
class BatchTransferStep;
class HeadlessE2EClientBootstrap;
namespace StepSupport {
class ChatExchange;
}

class BatchSessionJourney : public platform::Component {
 public:
  enum class StepState { Pending, Passed, Skipped, Failed };
  struct Step {
    std::string name;
    StepState state = StepState::Pending;
    std::string detail;
  };
  // The process's exit codes.
  static constexpr int kSucceeded = 0;
  static constexpr int kStepFailed = 1;
  static constexpr int kBadCommandLine = 2;
  static constexpr int kLoginRefused = 3;
  static constexpr int kNoServer = 4;

  platform::Ref<HeadlessE2EClientBootstrap> bootstrap;
  // Seconds of real time the whole session may take.
  double timeLimit = 120;
  // How long the stick is held, and how long the player is then given to stop (game time).
  float walkSeconds = 1.0f;
  float settleSeconds = 1.5f;
  // Game seconds each half of the equip step may take for the server's answer.
  float equipSeconds = 10;
  // Game seconds each quest request may take for the server's answer.
  float questSeconds = 10;
  // How far the mine step looks for a tile, how many tiles it breaks at most (and how many in all
  // while no tile has let out a monster to fight, as far as the session's time allows), game
  // seconds a tile may take to break, and game seconds the fight may take in each life.
  float mineRadius = 24;
  int mineTiles = 8;
  int fightTiles = 40;
  float tileSeconds = 30;
  float fightSeconds = 30;
  // Game seconds the server is given to revive a fallen character; the falls a run takes before
  // the mine and fight steps are left; real seconds of the session kept for the steps after the
  // fight, which no tile is broken into.
  float reviveSeconds = 10;
  static constexpr int kFallsAllowed = 3;
  static constexpr double kAfterFightSeconds = 420;
  // Game seconds a broken tile is given to show the monster it let out.
  float monsterShowSeconds = 2;
  // Game seconds the vault move may take for the server's answer, and for the account record and
  // the mailbox the login asked for.
  float vaultSeconds = 10;
  // Game seconds the buyer gives the partner's order to show on the market and go on sale, at the
  // least: it waits on while the session's time leaves `kAfterMarketSeconds` for the mail and the logout,
  // up to `kMarketOrderSecondsAtMost`.
  float marketOrderSeconds = 120;
  static constexpr double kAfterMarketSeconds = 40;
  static constexpr float kMarketOrderSecondsAtMost = 180;
  // Game seconds after the login within which the login initialisation must report its first step;
  // without a report the character step is skipped.
  float characterStartSeconds = 5;
  // The account of the second player of the run; empty in a run of one. Game seconds to wait for
  // it to show and stand still, then to stay so that it sees this player too (less once it left).
  std::string partner;
  // Where to walk while the partner is out of sight; none: wait where the player stands.
  std::optional<platform::Vector2> meetAt;
  float meetSeconds = 60;
  float partnerStillSeconds = 1;
  float meetLingerSeconds = 5;
  // Game seconds for the other's world line at the meeting, and in the centre land (where a first
  // run's players talk, each arriving there in its own time).
  float chatSeconds = 20;
  float chatCentreSeconds = 120;
  // Game seconds the records of a craft may take to show after the craft window's verdict.
  float craftSeconds = 10;
  // Quit the engine with the exit code when the run ends (the batch program); tests read it.
  bool quitWhenDone = true;
  // Stay logged in after the walk until ReleaseLogout (a bot of a load run).
  bool holdBeforeLogout = false;
  // While it stays, keep walking (a bot of a load run): `roamOutSeconds` of game time along
  // `roamHeading` (radians from +x), then round a square whose sides take `roamLegSeconds` each.
  bool roam = false;
  float roamHeading = 0;
  float roamOutSeconds = 0;
  float roamLegSeconds = 2;
  void ReleaseLogout() { holdBeforeLogout = false; }
  // After the walk, leave every step of the game (a bot of a load run, which would otherwise crowd
  // round the same tiles, monsters and governor as every other bot).
  bool walkOnly = false;
  // Once in the centre land, move the character to another server of the client's list and play
  // a step there (the transfer and destination steps), leaving the steps after the teleport.
  bool transfer = false;

  BatchSessionJourney();
  const std::vector<Step>& Steps() const { return steps_; }
  const Step* FindStep(std::string_view name) const;
  bool Finished() const { return finished_; }
  int ExitCode() const { return exitCode_; }
  // Whether this run made the account.
  bool Registered() const { return registered_; }
  // Real seconds from the login request to the accepted login (a registration on the way
  // included); negative before it.
  double JoinSeconds() const { return joinSeconds_; }
  // Real seconds from the login request to the end of the login initialisation (or its skip);
  // negative before it.
  double ReadySeconds() const { return readySeconds_; }
  // Logged in, past the walk and the steps before the logout, waiting for ReleaseLogout.
  bool Holding() const {
    const Step* last = FindStep("ranking");
    return phase_ == Phase::Logout && holdBeforeLogout && (!last || last->state != StepState::Pending);
  }
  // One line per step, for a person to read.
  std::string Summary() const;
  // Where the server last put this client's player; nothing before it has. Read in the client's
  // engine context.
  std::optional<platform::Vector2> ServerPosition() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Phase {
    WaitConnect,
    WaitLogin,
    WaitCharacter,
    World,
    WalkStart,
    Walking,
    Settling,
    MakeRoom,
    EquipOff,
    EquipOn,
    Upgrade,
    QuestFetch,
    QuestClaim,
    BeginnerFetch,
    BeginnerWalk,
    BeginnerClaim,
    Line,
    Teleport,
    Return,
    MineWalk,
    MineHit,
    TileBroke,
    Fight,
    Revive,
    Craft,
    CraftBack,
    Vault,
    Email,
    Market,
    Mail,
    Clan,
    Arena,
    Ranking,
    Village,
    FarRevive,
    Transfer,
    Destination,
    Meet,
    Chat,
    MeetLinger,
    Logout,
    WaitLogout,
    Done
  };

  Step& At(std::string_view name);
  void Pass(std::string_view name, std::string detail);
  void Skip(std::string_view name, std::string detail);
  void Fail(std::string_view name, std::string detail, int exitCode);
  void Finish(int exitCode);
  void OnError(const KDR::DataModels::BaseModels::ErrorMsg& msg);
  // A route to another server (a login redirect, a transfer) closes the connection on the way.
  void OnDisconnected(bool routed);
  // The transfer's steps, made on first use; true once each is judged.
  bool CheckTransfer(bool destination);
  void CheckWorld();
  bool StartWalk();
  void EndWalk();
  // After the meeting: the first item step that starts (each one skipped says why), else the logout.
  Phase FirstItemPhase();
  // False when the step was skipped (the run goes on to the upgrade).
  bool StartEquip();
  // The item sold to make room (soldItemId_) has left the server's bag.
  bool SoldItemGone() const;
  // The boots would not fit in the bag as the client counts it.
  bool BagStillFull() const;
  // The server's answer to the take-off (wearing false) or the put-on (true) shows on this side.
  bool EquipAnswered(bool wearing) const;
  // False when the step was skipped (the run goes on to the quest).
  bool StartUpgrade();
  // True once no taps on an item's detail are under way (itemTaps_); false while they go on (one
  // frame of them), and once one took no tap, which fails `step` with the reason.
  bool ItemTapsDone(std::string_view step);
  // "gold G, boots level L, bag B" as the server replicated them; what a later run must find.
  static std::string KeptStateText();
  // The login calendar opened by taps (the HUD menu's quest entry, the window's login tab); false
  // when the step was skipped, or waits for the centre land (the run goes on).
  bool StartQuest();
  // The quest window while it shows; null otherwise.
  static DailyQuestsView* QuestWindowShown();
  // Why the quest window cannot open with the server's quests as they came; none while they may.
  static std::optional<std::string> QuestWindowWithheld();
  // The login-streak quests as the server last sent them; null before any.
  static std::shared_ptr<const KDR::DataModels::BaseModels::QuestData> FindLoginQuest(int32_t questId);
  void ClaimLoginQuest();
  // After the quest: the next tile to break, walked to (false: none near, the step ends).
  bool StartMine();
  // Whether another tile may be broken: for the mine step, or to let out a monster to fight.
  bool MoreTiles();
  // Holds the stick toward the tile; true once the player stands in its cell.
  bool WalkToTile();
  // Before the first tile: the bag and gold to compare with, and the first tile.
  Phase AfterQuest();
  // The beginner quest: fetched, its governor met, its reward claimed.
  Phase StartBeginner();
  bool WalkToward(platform::Vector2 target, float within);
  void StopWalking();
  // The beginner line's steps (BatchBeginnerSteps), made on first use.
  BatchBeginnerLine& BeginnerLine();
  // The beginner quest window claims the line's quests on its own while the player mines and
  // fights: what they pay is no tile's or monster's loot, and is taken into the step's baseline.
  void AbsorbQuestRewards();
  Phase StartMining();
  // A tile broke or a fight ended: loot passes the mine step, a monster starts the fight, else the
  // next tile; the step fails once `mineTiles` tiles brought nothing.
  Phase AfterTile();
  // The nearest live monster outside the safe zones within `within` of where this player stands,
  // one that this character's life outlasts before any other.
  platform::NetworkIdentity* FindMonster(float within) const;
  // The phases of walking to and breaking tiles.
  static bool OnTiles(Phase phase);
  // Real seconds the session's time limit leaves.
  double SecondsLeft() const;
  // The session's time limit has passed: true once that ended the run. A run with its character
  // loaded skips the steps the time did not cover, saying so, and logs out within
  // kLogoutGraceSeconds; one that did not get that far has failed.
  bool SessionTimeSpent();
  // Skips the step, saying so, when the `left` seconds the session gives it are fewer than it
  // `needs`; false when it may run.
  bool SkipForSessionTime(std::string_view name, double left, double needs);
  static constexpr double kLogoutGraceSeconds = 15;
  // The least a step that waits for the other player is started with.
  static constexpr double kLeastStepSeconds = 20;
  // The server felled the character: the revive is asked for, and what felled it kept for the steps.
  void OnFall(PlayerBehavior& player);
  void LogFightSecond(PlayerBehavior& player, const CharacterBehavior& mob);
  // What this side sees of monsters, for the log when none came out of a broken tile.
  void LogMonstersSeen() const;
  void StartFight(platform::NetworkIdentity& monster);
  // After the vault move: the way to the craft begun (Phase::Craft), or skipped.
  Phase StartCraft();
  // True once the step passed; a failure ends the run.
  bool CheckCraft();
  // The vault step: the item picked and sent (Phase::Vault), or skipped (the market step next).
  Phase StartVault();
  // True once the step is judged; a failure ends the run.
  bool CheckVault();
  // The e-mail, market and mail steps: judged at once, or waiting for the server's answers.
  bool CheckEmail();
  bool CheckMarket();
  // Records an account step's verdict; true once it is judged (a failure ends the run).
  bool Judge(std::string_view name, const AccountStepVerdict& verdict);
  bool CheckMail();
  bool CheckClan();
  // The arena and ranking steps share one driver, made on first use.
  BatchArenaStep& ArenaStep();
  bool CheckArena();
  bool CheckRanking();
  bool CheckVillage();
  bool CheckFarRevive();
  // Items in the bag and ingredients, as the server replicated them.
  static int32_t BagCount();
  void StartLogout();
  void Meet();
  void Chat();
  platform::NetworkIdentity* FindPartner() const;
  void Roam();
  std::string ServerText() const;

  std::vector<Step> steps_;
  Phase phase_ = Phase::WaitConnect;
  bool finished_ = false;
  int exitCode_ = kStepFailed;
  // A registration was sent, and (registered_) the server took it.
  bool registering_ = false;
  float renameWait_ = 1;
  bool registered_ = false;
  // The refusal of the first login, when a registration followed it.
  std::optional<KDR::DataModels::BaseModels::ErrorType> firstRefusal_;
  bool registerNext_ = false;
  bool registerPending_ = false;
  bool ownDisconnect_ = false;
  bool characterStarted_ = false;
  bool characterDone_ = false;
  std::string characterFailure_;
  std::string lastStep_;
  double startedAt_ = 0;
  double joinSeconds_ = -1;
  double requestedAt_ = -1;
  double readySeconds_ = -1;
  float phaseTime_ = 0;
  platform::Vector2 walkStart_;
  // Where the walk left the player: the session goes back there before it logs out, so that the
  // two players of the next run start within sight of each other.
  std::optional<platform::Vector2> walkEnd_;
  bool returned_ = false;
  bool timeSpent_ = false;
  std::string equipItemId_;
  // The bag item sold last to make room for the boots; empty when there was room.
  std::string soldItemId_;
  std::string soldItemsText_;  // all of them
  // The sale, take-off, put-on or upgrade asked through the item's detail.
  ItemDetailTaps itemTaps_;
  int roomSales_ = 0;
  static constexpr int kMaxRoomSales = 4;
  platform::Vector2Int mineCell_;
  std::vector<platform::Vector2Int> triedCells_;
  float walkClosest_ = 0;
  float walkStalled_ = 0;
  int32_t tileFullHealth_ = 0;
  int32_t tileLastHealth_ = 0;
  float tileIdle_ = 0;
  int tilesBroken_ = 0;
  int32_t bagBefore_ = 0;
  int64_t mineGoldBefore_ = 0;
  std::string mineDetail_;
  uint32_t monsterId_ = 0;
  int32_t monsterCard_ = 0;
  int32_t fightBagBefore_ = 0;
  int64_t fightGoldBefore_ = 0;
  float monsterDownAt_ = -1;
  int32_t lootlessKills_ = 0;  // monsters another's last hit felled during this run's fights
  std::string fightStartHealth_;
  float monsterStartValue_ = 0;
  // Falls in this run, what the last one was, and the phase it fell in.
  int falls_ = 0;
  std::string lastFall_;
  Phase reviveFrom_ = Phase::Logout;
  bool reviveRefused_ = false;
  float reviveAskedAt_ = 0;
  BatchHudRevive hudRevive_;
  float monsterLastValue_ = 0;
  float monsterIdle_ = 0;
  // Where the fight began, which the player walks back to, once, when the fight has drifted into a
  // safe area where no hit lands; and how long that walk has taken (below 0: not walking).
  platform::Vector2 fightFrom_;
  bool fightLedOut_ = false;
  float leadOutTime_ = -1;
  int32_t fightLoggedSecond_ = -1;  // the fight's last logged second
  float speedWorn_ = 0;
  float speedOff_ = 0;
  int32_t questId_ = -1;
  int32_t questLevelBefore_ = 0;
  // The login-streak list held as the taps began; the taps that open the calendar and claim.
  std::shared_ptr<const void> questSeen_;
  StepSupport::TapSequence questTaps_;
  bool questLate_ = false;  // the step's turn comes after the line (from the beginner land)
  int32_t levelBefore_ = 0;
  int64_t goldBefore_ = 0;
  // Game seconds the logout waited for the server's position to stand still, and for how long it has.
  float logoutSettle_ = 0;
  float logoutStill_ = 0;
  platform::Vector2 logoutAt_;
  // What the character had as the logout began.
  std::string leftWith_;
  std::string leftAt_;
  platform::Vector3 partnerAt_;
  float partnerStill_ = -1;
  // The world chat's lines, and whether they wait for the centre land.
  std::shared_ptr<StepSupport::ChatExchange> chat_;
  bool chatInCentre_ = false;
  std::shared_ptr<BatchFireCraft> fireCraft_;
  // The items made by this character that it held as the session began.
  std::vector<std::string> craftedBefore_;
  // Game seconds since the craft window showed the server's verdict (negative before).
  float craftAnswered_ = -1;
  std::string craftVerdictId_;
  bool craftFailReply_ = false;
  std::string craftItemId_;
  std::string craftIngredientId_;
  int32_t craftCardBefore_ = 0;
  int32_t craftsBefore_ = 0;
  int32_t craftCurrency_ = 0;
  int32_t craftPrice_ = 0;
  int64_t craftBalanceBefore_ = 0;
  std::string vaultItemId_;
  bool vaultTakeOut_ = false;  // the item comes out of the vault into the bag
  // The vault window's taps that ask the move, and why one found nothing to tap.
  StepSupport::TapSequence vaultTaps_;
  std::shared_ptr<std::string> vaultWhy_ = std::make_shared<std::string>();
  int32_t vaultBagBefore_ = 0;
  int32_t vaultCountBefore_ = 0;
  std::shared_ptr<BatchEmailLink> email_;
  std::shared_ptr<BatchMailClaim> mail_;
  std::shared_ptr<BatchClanStep> clan_;
  std::shared_ptr<BatchArenaStep> arena_;
  std::shared_ptr<BatchVillageStep> village_;
  std::shared_ptr<BatchFarRevive> farRevive_;
  std::shared_ptr<BatchMarketStep> market_;
  std::shared_ptr<BatchBeginnerLine> line_;
  std::shared_ptr<BatchTransferStep> transfer_;
  int64_t beginnerSeen_ = -2;
  double rewardSettleUntil_ = 0;
  platform::Ref<platform::GameObject> stick_;
  int errorSubscription_ = 0;
  int disconnectSubscription_ = 0;
  int progressListener_ = 0;
};

}  // namespace Corvane::Testing
