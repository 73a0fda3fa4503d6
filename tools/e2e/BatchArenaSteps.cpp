/*
 * Takes one client through a novice arena match, from the walk to the keeper to the reward, and
 * then checks the colosseum's leaderboard. UpdateArena runs the handler of the current phase once
 * per call; a handler returns a pending verdict until its condition holds or its time is up, and
 * Enter moves on with fresh clocks. Start reads the coins and points that Rewards later compares,
 * and banner and health readings gathered on the way feed the same verdict. UpdateRanking relies
 * on what the match left behind (self_, arenaPassed_, coinsBefore_), so it belongs after
 * UpdateArena has reached its verdict. A ranking that passes is kept in a file, which the
 * constructor of the next run reads as its starting point.
 */
#include "tools/e2e/BatchArenaSteps.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <utility>

#include "arenas/arena/ArenaBehavior.h"
#include "arenas/events/EventManager.h"
#include "arenas/ui/ColosseumView.h"
#include "arenas/ui/LeaderboardV2View.h"
#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/records/CharacterRecords.h"
#include "data/records/GameEvent.h"
#include "data/static/DataHolder.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/main/HUDView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/Selectable.h"
#include "session/ClientManager.h"
#include "tools/e2e/BatchMarketSteps.h"
#include "tools/e2e/BatchStepSupport.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementType.h"
#include "ui/UIManager.h"
#include "ui/ports/IHUDView.h"

namespace Corvane::Testing {

namespace BM = KDR::DataModels::BaseModels;

namespace ArenaSteps {

// Writes the one line that ParseKept reads back, such as "score=12 coins=40 points=20" with a
// newline. The tags, their order and the single spaces must change in both functions together.
std::string KeptText(const Kept& kept) {
  return "score=" + std::to_string(kept.score) + " coins=" + std::to_string(kept.coins) +
         " points=" + std::to_string(kept.points) + "\n";
}

// Strict inverse of KeptText: after trailing line ends are cut, the three fields must stand in
// order, one space apart, with nothing left over. Any deviation gives nullopt, never a partly
// filled record, and the constructor then treats the run as having no predecessor.
std::optional<Kept> ParseKept(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  Kept kept;
  // Runs parallel to kTags: the tag at an index names the field that its number is stored in.
  int32_t* const fields[] = {&kept.score, &kept.coins, &kept.points};
  constexpr std::string_view kTags[] = {"score=", "coins=", "points="};
  for (std::size_t i = 0; i < 3; ++i) {
    if (i > 0) {
      if (text.empty() || text.front() != ' ') return std::nullopt;
      text.remove_prefix(1);
    }
    // substr shortens itself to what is left, so a text that ends early simply fails the
    // comparison, and the remove_prefix below cannot run past the end.
    if (text.substr(0, kTags[i].size()) != kTags[i]) return std::nullopt;
    text.remove_prefix(kTags[i].size());
    // from_chars skips no blanks and stops at the first character that is no digit: from "12
    // coins=40" it takes 12 and leaves " coins=40" for the next round. A number too large for
    // int32_t comes back as an error; a minus sign is accepted by the parser, hence the separate
    // test for negative values.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *fields[i]);
    if (error != std::errc() || end == text.data() || *fields[i] < 0) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  }
  // Catches a tail after the last number, as in "points=20x".
  if (!text.empty()) return std::nullopt;
  return kept;
}

// The numbers are the banner indexes WatchBanner stores; the -1 that End tests for falls to the
// default.
std::string ResultText(int banner) {
  switch (banner) {
    case 0: return "won";
    case 1: return "lost";
    case 2: return "drew";
    default: return "no result";
  }
}

// Raw points of 0 count as the starting 10, so a win from 0 is expected to show 20 and a loss 5.
// Other values stand as they are.
int32_t EffectivePoints(int32_t rawPoints) { return rawPoints == 0 ? 10 : rawPoints; }
// Only exactly 1 means out. That is the floor Rewards puts under a loss, while 0 still stands for
// a player with the starting points.
bool OutOfEvent(int32_t rawPoints) { return rawPoints == 1; }

}  // namespace ArenaSteps

namespace {

using State = AccountStepVerdict::State;

// Seconds between two presses of the same button, in Register and in UpdateRanking. As Enter
// zeroes sinceAsk_, the first register press also comes this long after its phase began.
constexpr float kAskEvery = 3;

// Null as long as the client has no local player object or that object carries no PlayerBehavior.
PlayerBehavior* ArenaPlayer() {
  platform::NetworkIdentity* identity = platform::NetworkClient::localPlayer();
  return identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
}

// Looked up anew at each use instead of being stored, so an arena that goes away shows as null in
// the next frame. An arena behaviour of another type gives null too.
ArenaBehavior* NoviceArena() {
  EventManager* events = EventManager::Instance();
  return events ? dynamic_cast<ArenaBehavior*>(events->GetArenaBehaviorLocal(ArenaSteps::kArenaId)) : nullptr;
}

// Cuts off the fraction: 14.9 reads "14 s".
std::string Seconds(float seconds) { return std::to_string(static_cast<int>(seconds)) + " s"; }

std::string At(platform::Vector2 v) {
  return "(" + KDR::Numeric::FormatF(v.x, 1) + ", " + KDR::Numeric::FormatF(v.y, 1) + ")";
}

// Without a local player this reads 0, the same as an empty purse. Start therefore makes sure of
// the player before it takes its baseline.
int32_t Coins() {
  const ILocalPlayer* me = UIManager::LocalPlayer();
  return me ? me->GetCurrency(BM::CurrencyID::ArenaCoin) : 0;
}

// The raw value, in which 0 has a meaning of its own; arithmetic on it goes through
// EffectivePoints first.
int32_t Points() {
  const ILocalPlayer* me = UIManager::LocalPlayer();
  return me ? me->GetCurrency(BM::CurrencyID::PlayerArena) : 0;
}

// What the arena's requirements read: the diamonds of its price, the points and the power.
std::string Standing() {
  const ILocalPlayer* me = UIManager::LocalPlayer();
  PlayerBehavior* player = ArenaPlayer();
  return "diamonds " + std::to_string(me ? me->GetCurrency(BM::CurrencyID::Diamond) : 0) + ", points " +
         std::to_string(Points()) + ", power " +
         KDR::Numeric::FormatF(player && player->statData ? ClientManager::GetTotalPower(*player->statData) : 0.0f, 1);
}

// The keeper of the novice arena: the colosseum NPC nearest its register zone.
platform::NetworkIdentity* FindKeeper(platform::Vector2 zone) {
  platform::NetworkIdentity* best = nullptr;
  // Doubles as the search radius: a colosseum NPC 3 units or more from the zone is never chosen.
  // Each hit tightens it, so with keepers at 2.5 and 1.2 the second one wins.
  float bestDistance = 3;
  for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects()) {
    const auto* npc = identity ? identity->GetComponent<CharacterBehavior>() : nullptr;
    if (!npc || npc->GetNpcType() != BM::NpcType::Colosseum) continue;
    const float distance = (npc->Position2D() - zone).magnitude();
    if (distance < bestDistance) best = identity, bestDistance = distance;
  }
  return best;
}

ColosseumView* ColosseumWindow() {
  UIManager* ui = UIManager::instance();
  return ui ? ui->FindView<ColosseumView>("ColosseumView") : nullptr;
}

// Compares ids as text and passes over empty entries. It serves for the player and for the partner
// alike, and says nothing about a match already made, which is why callers pair it with
// TeamDatasContain.
bool Registered(const ArenaBehavior& arena, const std::string& self) {
  for (const auto& entry : arena.registerPlayers)
    if (entry && entry->id.str() == self) return true;
  return false;
}

// The game event of the novice arena that keeps a leaderboard (its configuration row id); -1 for none.
int32_t ColosseumBoardEvent() {
  // The first event that fits wins. The -1 for none makes UpdateRanking skip, since it takes any
  // negative id as no board.
  const auto events = BM::DataHolder::Instance().GetDatas<BM::GameEvent>();
  if (!events) return -1;
  for (const auto& event : *events)
    if (event && event->arenaId == ArenaSteps::kArenaId && event->leaderboardConfigId > 0) return event->id;
  return -1;
}

}  // namespace

// last_ stays empty both when no line was read and when the line does not parse; only the second
// case is worth a warning. With last_ empty, Start compares nothing and UpdateRanking needs a
// match passed in this run.
BatchArenaStep::BatchArenaStep(Setup setup) : setup_(std::move(setup)) {
  const std::filesystem::path file = std::filesystem::path(setup_.folder) / ArenaSteps::kKeptFile;
  if (const auto text = StepSupport::ReadKeptLine(file)) {
    last_ = ArenaSteps::ParseKept(*text);
    if (!last_)
      platform::Debug::LogWarning("[E2E] " + file.string() + " is not this client's; the last run is not checked");
  }
}

// Every phase timeout counts from this call. The default verdict returned is pending, so the new
// phase does its first work in the next frame.
AccountStepVerdict BatchArenaStep::Enter(Phase phase) {
  phase_ = phase;
  phaseTime_ = 0;
  sinceAsk_ = 0;
  return {};
}

// The character may still be walking when a phase gives up, so it is halted before the verdict
// goes out. The arena's state is added to the detail here, and callers need not describe it.
AccountStepVerdict BatchArenaStep::Fail(std::string detail) {
  if (setup_.stand) setup_.stand();
  return {State::Failed, std::move(detail) + StateText()};
}

// Has to cope with a missing arena, because a vanished arena is itself one of the reasons Fail is
// called.
std::string BatchArenaStep::StateText() const {
  const ArenaBehavior* arena = NoviceArena();
  if (!arena) return " (no novice arena on this client)";
  return std::string(" (the arena ") + (arena->isActive.Value() ? "open" : "closed") + ", in " +
         std::string(KDR::EnumName(arena->ClientGetArenaState())) + ", " +
         std::to_string(arena->registerPlayers.size()) + " registered)";
}

void BatchArenaStep::Keep(const ArenaSteps::Kept& kept) const {
  StepSupport::KeepForNextRun(setup_.folder, ArenaSteps::kKeptFile, ArenaSteps::KeptText(kept));
}

// Found by account name among the objects spawned on this client, so null means out of sight here,
// not necessarily gone from the match.
PlayerBehavior* BatchArenaStep::Partner() const {
  for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects()) {
    auto* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
    if (player && !player->isLocalPlayer() && player->GetUserName() == partnerAccount_) return player;
  }
  return nullptr;
}

// Runs every frame ahead of the phase handler, because a banner may come up while Fight is still
// the phase and be gone before End looks. banner_ holds the last one seen; a frame without a
// banner leaves it alone.
void BatchArenaStep::WatchBanner() {
  HUDView* hud = StepSupport::Hud();
  if (!hud) return;
  // The position in this array becomes banner_, which ResultText and Rewards read as 0 won, 1
  // lost, 2 drawn.
  const platform::GameObject* banners[] = {hud->matchOverlay.arenaWin.get(), hud->matchOverlay.arenaLose.get(),
                                           hud->matchOverlay.arenaDraw.get()};
  for (int i = 0; i < 3; ++i)
    if (banners[i] && banners[i]->activeSelf()) banner_ = i;
}

// The clocks advance before the handler runs, and one call runs one handler, so even a phase that
// is done at once costs a frame.
AccountStepVerdict BatchArenaStep::UpdateArena(float deltaTime) {
  phaseTime_ += deltaTime;
  sinceAsk_ += deltaTime;
  WatchBanner();
  switch (phase_) {
    case Phase::Start: return Start();
    case Phase::Open: return Open();
    case Phase::Funds: return Funds();
    case Phase::WalkToKeeper: return WalkToKeeper();
    case Phase::PressNpc: return PressNpc();
    case Phase::Register: return Register();
    case Phase::AwaitMatch: return AwaitMatch();
    case Phase::Fight: return Fight();
    case Phase::End: return End();
    case Phase::Rewards: return Rewards();
  }
  return {};
}

// Conditions this run cannot meet end as skips, not failures. The account record and the arena may
// still be on their way from the server, so each is waited for by returning a pending verdict and
// running this method again from the top.
AccountStepVerdict BatchArenaStep::Start() {
  PlayerBehavior* player = ArenaPlayer();
  const ClientManager* session = ClientManager::Instance();
  if (!player || !session || !UIManager::LocalPlayer()) return {State::Skipped, "no player object here"};
  if (setup_.partner.empty()) return {State::Skipped, "a run of one player has nobody to be matched with"};
  if (!session->myAccountInfo) {
    if (phaseTime_ < setup_.answerSeconds) return {};
    return {State::Skipped, "the server sent no account record after " + Seconds(setup_.answerSeconds)};
  }
  if (player->LocalPlayer().IsInBeginnerLand())
    return {State::Skipped, "the colosseum stands in the centre land only, and this character is in the beginner land"};
  if (!NoviceArena()) {
    if (phaseTime_ < setup_.answerSeconds) return {};
    return {State::Skipped, "the server showed no novice arena within " + Seconds(setup_.answerSeconds)};
  }
  // The name that the arena's queue, its teams and the leaderboard rows are searched for, also
  // later by UpdateRanking.
  self_ = player->GetUserName();
  partnerAccount_ = MarketSteps::PartnerAccount(setup_.account, session->myAccountInfo->username.str(), setup_.partner);
  // Both baselines must be read before the registration, as Rewards judges the match by the change
  // from them.
  coinsBefore_ = Coins();
  pointsBefore_ = Points();
  if (ArenaSteps::OutOfEvent(pointsBefore_))
    return {State::Skipped, "out of this colosseum event: its arena points fell to 1 (arena coins " +
                                std::to_string(coinsBefore_) + "); it plays again in the next event"};
  if (last_) {
    // The server's records of the last match outlived its restart.
    if (last_->coins != coinsBefore_ || last_->points != pointsBefore_)
      return Fail("the last run left arena coins " + std::to_string(last_->coins) + " and points " +
                  std::to_string(last_->points) + ", but the server has " + std::to_string(coinsBefore_) + " and " +
                  std::to_string(pointsBefore_));
    keptText_ = "arena coins " + std::to_string(coinsBefore_) + " and points " + std::to_string(pointsBefore_) +
                " as the last run left them; ";
  }
  platform::Debug::Log("[E2E] Going to the novice arena: " + Standing() + ", arena coins " +
                       std::to_string(coinsBefore_));
  return Enter(Phase::Open);
}

AccountStepVerdict BatchArenaStep::Open() {
  // The window of the colosseum's event: the run's settings bring it within a minute of the
  // server's start.
  const ArenaBehavior* arena = NoviceArena();
  // A missing arena counts as closed here, so it ends in the skip below and not in a failure.
  if (arena && arena->isActive.Value()) return Enter(Phase::Funds);
  if (phaseTime_ < setup_.openSeconds) return {};
  return {State::Skipped, "the novice arena did not open within " + Seconds(setup_.openSeconds) +
                              " (its event opens soon only where the server takes GAME_EVENTS_OPEN_SOON=Coloseum)"};
}

AccountStepVerdict BatchArenaStep::Funds() {
  // The price is checked at the registration, not taken.
  const ArenaBehavior* arena = NoviceArena();
  const int32_t price = arena ? arena->GetRegisterCost().value : 0;
  // funds_ does the work over several frames, measured by this phase's clock. Its text is copied
  // each time so that the final verdict can tell how the price was covered.
  const AccountStepVerdict verdict = funds_.Update(phaseTime_, price, "registering", setup_.answerSeconds);
  fundsText_ = funds_.Text();
  if (verdict.state == State::Failed) return Fail(verdict.detail);
  if (verdict.state == State::Passed) return Enter(Phase::WalkToKeeper);
  return {};
}

AccountStepVerdict BatchArenaStep::WalkToKeeper() {
  const ArenaBehavior* arena = NoviceArena();
  if (!arena || !arena->arenaConfig) return Fail("the novice arena went from this client");
  // The revive position of the arena's configuration serves as the centre of the register zone,
  // both as the goal of the walk and for finding the keeper.
  const platform::Vector2 zone(arena->arenaConfig->revivePosX, arena->arenaConfig->revivePosY);
  // The keeper stands in the register zone; until it is in sight, the zone is the way.
  platform::NetworkIdentity* keeper = FindKeeper(zone);
  const auto* npc = keeper ? keeper->GetComponent<CharacterBehavior>() : nullptr;
  const platform::Vector2 target = npc ? npc->Position2D() : zone;
  // A true from walk is taken as arrival: within 0.8 of a keeper in sight, or within 1.5 of the
  // bare zone. Only arrival at the keeper leads on. At an empty zone the phase waits for the
  // keeper to appear, until answerSeconds have passed since the phase began.
  if (setup_.walk && setup_.walk(target, npc ? 0.8f : 1.5f)) {
    if (npc) {
      if (setup_.stand) setup_.stand();
      return Enter(Phase::PressNpc);
    }
    if (phaseTime_ >= setup_.answerSeconds) return Fail("no arena keeper stands in the register zone at " + At(zone));
  }
  if (phaseTime_ >= setup_.walkSeconds)
    return Fail("the novice arena's keeper at " + At(target) + " could not be reached in " +
                Seconds(setup_.walkSeconds) + ", standing at " + At(ArenaPlayer()->Position2D()));
  return {};
}

AccountStepVerdict BatchArenaStep::PressNpc() {
  // Standing by the keeper offers its NPC button; its press opens the colosseum window.
  ColosseumView* window = ColosseumWindow();
  UIManager* ui = UIManager::instance();
  // Looked at before any press, so an open window is never pressed for again.
  if (window && window->IsOpen()) {
    if (!ui || ui->GetArenaId() != ArenaSteps::kArenaId)
      return Fail("the colosseum window opened for arena " + std::to_string(ui ? ui->GetArenaId() : -1) +
                  ", not the novice arena whose register zone the player stands in");
    return Enter(Phase::Register);
  }
  // A text returned here is the reason for giving up; no text means the press is still being tried
  // or the window awaited.
  if (auto why = StepSupport::PressHudNpcButton(sinceAsk_, phaseTime_, setup_.answerSeconds, "arena keeper",
                                                "colosseum window"))
    return Fail(std::move(*why));
  return {};
}

AccountStepVerdict BatchArenaStep::Register() {
  ColosseumView* window = ColosseumWindow();
  ArenaBehavior* arena = NoviceArena();
  if (!window || !arena) return Fail("the colosseum window or the novice arena went");
  // The server's queue (or a match already made) holds the player: the window's list says so too.
  if (Registered(*arena, self_) || arena->TeamDatasContain(self_)) {
    // Reached on the evidence of the arena's own lists, not of the tap. The teams are checked as
    // well as the queue because a quick match may already have moved the player from one to the
    // other.
    platform::Debug::Log("[E2E] Registered for the novice arena; waiting for the match");
    return Enter(Phase::AwaitMatch);
  }
  RegisterPanel* panel = window->registerPanel.get();
  TabButtonUI* button = panel ? panel->buttonRegister.get() : nullptr;
  if (panel && button && panel->CanRegister() && sinceAsk_ >= kAskEvery) {
    sinceAsk_ = 0;
    platform::Debug::Log("[E2E] Pressing the colosseum window's register button");
    // A tap that lands clears the earlier miss, so the timeout message below can tell a button
    // that took no tap from a server that did not answer one.
    registerMiss_ = StepSupport::TapButton(button->uiButton.get()) ? std::string() : StepSupport::LastMiss();
  }
  if (phaseTime_ >= setup_.answerSeconds)
    return Fail(std::string(!panel || !button ? "the colosseum window has no register button"
                            : !registerMiss_.empty()
                                ? "the colosseum window's register button took no tap (" + registerMiss_ + ")"
                            : panel->CanRegister() ? "the server queued no registration of " + self_
                                                   : "the colosseum window's register button stayed blocked") +
                " within " + Seconds(setup_.answerSeconds) + " (" + Standing() + ")");
  return {};
}

// Nothing about the match is judged until the colosseum window is closed; a Close that takes no
// tap keeps the phase here, up to answerSeconds.
AccountStepVerdict BatchArenaStep::AwaitMatch() {
  PlayerBehavior* player = ArenaPlayer();
  ArenaBehavior* arena = NoviceArena();
  if (!player || !arena) return Fail("the player object or the novice arena went");
  // The colosseum window is put away with its Close button once it lists the registration.
  if (ColosseumView* window = ColosseumWindow(); window && window->IsOpen() && !StepSupport::TapClose(window)) {
    if (phaseTime_ < setup_.answerSeconds) return {};
    return Fail("registered, but the colosseum window's Close took no tap within " + Seconds(setup_.answerSeconds) +
                " (" + StepSupport::LastMiss() + ")");
  }
  // Both signs are required, the team list and the player's own arena id, so the fight does not
  // begin on an update that has only half arrived.
  if (arena->TeamDatasContain(self_) && player->GetArenaId() == ArenaSteps::kArenaId) {
    matched_ = true;
    // Health at the moment of the match is the mark that Rewards measures the player's own hurt
    // against.
    ownStart_ = ownLowest_ = player->GetHealth();
    platform::Debug::Log("[E2E] Matched in the novice arena at " + At(player->Position2D()));
    return Enter(Phase::Fight);
  }
  // Waiting in the register zone: the queue keeps only those who stay there, alive.
  if (!Registered(*arena, self_) && !arena->TeamDatasContain(self_) && phaseTime_ > setup_.answerSeconds)
    return Fail("the server took " + self_ + " off the novice arena's queue before a match");
  // Stays true once set, so a partner seen only briefly in the queue still counts as having
  // joined.
  if (Registered(*arena, partnerAccount_) || arena->TeamDatasContain(partnerAccount_)) partnerQueued_ = true;
  // Nobody to be matched with is no fault of the matchmaking: the partner out of the event (its
  // points at 1) never joins the queue.
  const float partnerSeconds = std::min(setup_.matchSeconds, setup_.partnerSeconds);
  // Tested before the match timeout, and its limit is never the longer of the two. With 60 s for
  // the match and 90 s for the partner both end at 60, and an absent partner still gives a skip
  // instead of a failure.
  if (!partnerQueued_ && phaseTime_ >= partnerSeconds)
    return {State::Skipped, partnerAccount_ + " never joined the novice arena's queue within " +
                                Seconds(partnerSeconds) + " (out of this event?): no one to be matched with"};
  if (phaseTime_ >= setup_.matchSeconds)
    return Fail("no match in the novice arena within " + Seconds(setup_.matchSeconds) + " of the registration");
  return {};
}

AccountStepVerdict BatchArenaStep::Fight() {
  PlayerBehavior* player = ArenaPlayer();
  ArenaBehavior* arena = NoviceArena();
  if (!player || !arena) return Fail("the player object or the novice arena went");
  const BM::ArenaState state = arena->ClientGetArenaState();
  PlayerBehavior* partner = Partner();
  if (partner) {
    // A negative start means the partner has not been seen yet; its health at first sight becomes
    // the baseline. If it never comes into sight the value stays negative, and Rewards refuses the
    // match.
    if (partnerStart_ < 0) partnerStart_ = partnerLowest_ = partner->GetHealth();
    partnerLowest_ = std::min(partnerLowest_, partner->GetHealth());
  }
  // The lowest value is kept, not the latest, so health regained later does not hide a hit.
  ownLowest_ = std::min(ownLowest_, player->GetHealth());
  // Either sign ends the fight: the player is no longer in this arena, or the arena has left both
  // the preparation and the playing state.
  const bool over = player->GetArenaId() != ArenaSteps::kArenaId ||
                    (state != BM::ArenaState::PreparationStartMatch && state != BM::ArenaState::Playing);
  if (over) {
    if (setup_.stand) setup_.stand();
    return Enter(Phase::End);
  }
  // Released at the start of play: each closes in on the other, and the server's combat lands the hits.
  if (state == BM::ArenaState::Playing && partner && player->GetHealth() > 0 && partner->GetHealth() > 0) {
    // stand is called only once walk reports arrival, which halts the character next to the
    // partner; until then the walk is renewed each frame towards the partner's current position.
    if (setup_.walk && setup_.walk(partner->Position2D(), 0.8f) && setup_.stand) setup_.stand();
  } else if (setup_.stand) {
    // Covers the preparation, a partner out of sight and either fighter at zero health.
    setup_.stand();
  }
  if (phaseTime_ >= setup_.playSeconds) return Fail("the match did not end within " + Seconds(setup_.playSeconds));
  return {};
}

AccountStepVerdict BatchArenaStep::End() {
  // The reward's notice shows the banner, and the match's end takes the fighters out.
  const PlayerBehavior* player = ArenaPlayer();
  // An arena id of -1 means in no arena. The banner and the removal may come in either order, so
  // both are awaited.
  if (banner_ >= 0 && player && player->GetArenaId() == -1) return Enter(Phase::Rewards);
  if (phaseTime_ >= setup_.answerSeconds)
    return Fail(std::string(banner_ < 0 ? "the HUD showed no result banner" : "the player was not taken out") +
                " within " + Seconds(setup_.answerSeconds) + " of the match's end");
  return {};
}

AccountStepVerdict BatchArenaStep::Rewards() {
  const int32_t coins = Coins(), points = Points();
  // The points move by the result (a win adds 10, a loss takes 5); the coins come with any end.
  const int32_t before = ArenaSteps::EffectivePoints(pointsBefore_);
  // From 20 points a win is due 30 and a loss 15; from 3 a loss is due 1, not -2. Any other result
  // expects the raw value unchanged, so a draw from 0 still expects 0 and not the 10 that before
  // holds.
  const int32_t expected = banner_ == 0 ? before + 10 : banner_ == 1 ? std::max(before - 5, 1) : pointsBefore_;
  // The points must match exactly, while any gain in coins will do.
  const bool paid = coins > coinsBefore_ && points == expected;
  // Coins and points may show up in different frames, so a half-arrived reward is waited for until
  // the time is up.
  if (!paid && phaseTime_ < setup_.answerSeconds) return {};
  const std::string hurt = "own health " + std::to_string(static_cast<int>(ownStart_)) + " -> " +
                           std::to_string(static_cast<int>(ownLowest_)) + ", " + partnerAccount_ + "'s " +
                           (partnerStart_ < 0 ? std::string("never in sight")
                                              : std::to_string(static_cast<int>(partnerStart_)) + " -> " +
                                                    std::to_string(static_cast<int>(partnerLowest_)));
  const std::string rewards = "arena coins " + std::to_string(coinsBefore_) + " -> " + std::to_string(coins) +
                              ", points " + std::to_string(pointsBefore_) + " -> " + std::to_string(points);
  if (!paid)
    return Fail("the match ended (" + ArenaSteps::ResultText(banner_) + ") but the server's reward did not show: " +
                rewards + " (points " + std::to_string(expected) + " due) within " + Seconds(setup_.answerSeconds));
  // A lowest value equal to the start means no damage was seen. A match that paid properly still
  // fails if either fighter was never hurt, or the partner never seen.
  if (ownLowest_ >= ownStart_ || partnerStart_ < 0 || partnerLowest_ >= partnerStart_)
    return Fail("the match ended without both hurt: " + hurt);
  // Lets UpdateRanking go ahead even without a kept line from an earlier run.
  arenaPassed_ = true;
  return {State::Passed, keptText_ + (fundsText_.empty() ? std::string() : fundsText_ + "; ") +
                             "registered through the colosseum window, matched against " + partnerAccount_ +
                             " in the novice arena; " + hurt + "; " + ArenaSteps::ResultText(banner_) +
                             " (the HUD's banner); " + rewards};
}

// Has a clock of its own that is not reset between its steps, so opening the window, finding the
// tab and getting the answer share one answerSeconds. Only the final Close is timed afresh, from
// rankedAt_.
AccountStepVerdict BatchArenaStep::UpdateRanking(float deltaTime) {
  rankingTime_ += deltaTime;
  UIManager* ui = UIManager::instance();
  auto* window = ui ? ui->FindView<LeaderboardV2View>() : nullptr;
  const int32_t board = ColosseumBoardEvent();
  if (board < 0) return {State::Skipped, "the colosseum's event keeps no leaderboard"};
  // One of the two is needed to know which score is due. With a kept line the ranking can be
  // checked even if this run had no match.
  if (!arenaPassed_ && !last_) return {State::Skipped, "no match in this run, and no ranking kept from the last"};
  if (!window) return {State::Failed, "no leaderboard window here"};
  if (!rankingOpened_) {
    // The HUD menu's leaderboard entry opens the window on its first tab; the colosseum's is chosen
    // as the season window's button does. The menu that opens may take its entry's tap from the
    // next frame on.
    if (!StepSupport::TapMenuEntry(UIElementType::Leaderboard)) {
      if (rankingTime_ < setup_.answerSeconds) return {};
      return {State::Failed, "the HUD menu's leaderboard entry takes no tap (" + StepSupport::LastMiss() + ")"};
    }
    rankingOpened_ = true;
    return {};
  }
  if (!window->IsExistLeaderboardByGameEventId(board)) {
    if (rankingTime_ < setup_.answerSeconds) return {};
    return {State::Failed, "the leaderboard window has no tab for the colosseum's event " + std::to_string(board)};
  }
  // The selected event alone is not enough: while the loading sign shows, the score and rows may
  // not be this board's yet.
  const bool answered = window->currentGameEventConfigId == board && !window->loadingShown;
  if (!answered) {
    // The server takes one leaderboard request a second.
    if (rankingTime_ - rankingAskedAt_ >= kAskEvery) {
      rankingAskedAt_ = rankingTime_;
      // The window's tab of the colosseum's event, pressed as a person picks it.
      platform::Button* tab = nullptr;
      // The event list and the tab buttons are parallel by index, and the loop stops at the
      // shorter one.
      for (std::size_t i = 0; i < window->gameEventHasLeaderboard.size() && i < window->tabButtons.size(); ++i)
        if (const auto& event = window->gameEventHasLeaderboard[i]; event && event->id.str() == std::to_string(board))
          tab = window->tabButtons[i].get();
      if (tab && tab->gameObject().activeInHierarchy() && !tab->IsInteractable()) {
        // Its tab already shows and takes no tap, but its request found no answer (the server
        // takes one a second): as a person would, the window is closed and opened again.
        rankingMiss_.clear();
        // Clearing rankingOpened_ sends the next frame back to the menu entry. If Close takes no
        // tap the flag stays set, and the attempt is repeated after kAskEvery.
        if (StepSupport::TapButton(StepSupport::ButtonNamed(&window->gameObject(), "Close"))) rankingOpened_ = false;
        return {};
      }
      rankingMiss_ = StepSupport::TapButton(tab) ? std::string()
                     : tab                       ? StepSupport::LastMiss()
                                                 : std::string("it has no tab button for it");
    }
    if (rankingTime_ < setup_.answerSeconds) return {};
    if (!rankingMiss_.empty())
      return {State::Failed, "the leaderboard window's colosseum tab took no tap (" + rankingMiss_ + ")"};
    return {State::Failed, "the server sent no leaderboard of the colosseum's event " + std::to_string(board) +
                               " within " + Seconds(setup_.answerSeconds)};
  }
  if (!ranked_) {
    // Judged once and stored: the Close below may need several frames, and judging again would
    // write the kept line again and might read a changed window.
    ranked_ = JudgeRanking(*window);
    rankedAt_ = rankingTime_;
  }
  // Put away with its Close button, as a person leaves it.
  if (StepSupport::TapClose(window)) return *ranked_;
  if (rankingTime_ - rankedAt_ < setup_.answerSeconds) return {};
  return {State::Failed, ranked_->detail + "; the leaderboard window's Close then took no tap within " +
                             Seconds(setup_.answerSeconds) + " (" + StepSupport::LastMiss() + ")"};
}

AccountStepVerdict BatchArenaStep::JudgeRanking(const LeaderboardV2View& window) {
  const int32_t coins = Coins();
  // The rank counts from 0, so the texts add 1; a negative rank means the player is not on the
  // board.
  const int32_t score = window.myScore, rank = window.myRank;
  // The board adds each arena coin its event pays: the last run's score, and what this run earned.
  const int32_t earned = coins - (last_ ? last_->coins : arenaPassed_ ? coinsBefore_ : coins);
  // With a kept score of 12 at 40 coins and 45 coins now, 5 were earned and 17 is due. Without a
  // kept line the score is expected to start at 0, so going from 40 to 45 coins in this run makes
  // 5 due.
  const int32_t expected = (last_ ? last_->score : 0) + earned;
  std::string listed;
  for (const auto& row : window.playerRows)
    if (row && row->id.str() == self_) listed = ", listed with " + std::to_string(row->trophy);
  const std::string seen = "the leaderboard window's colosseum tab ranks this player " + std::to_string(rank + 1) +
                           " with " + std::to_string(score) + listed;
  if (rank < 0) return {State::Failed, seen + ": the player is not on the board"};
  if (score != expected)
    return {State::Failed, seen + ", but " + std::to_string(expected) + " is due (" +
                               (last_ ? "the last run's " + std::to_string(last_->score) + " and " : std::string()) +
                               std::to_string(earned) + " arena coin(s) earned)"};
  // The rows may hold only the top of the board, so the player must be listed only if the rank
  // falls within them: rank 120 with 100 rows passes unlisted.
  if (listed.empty() && rank < static_cast<int32_t>(window.playerRows.size()))
    return {State::Failed, seen + ", but its rows do not list " + self_};
  // Written only after every check has passed. The next run's Start demands exactly these coins
  // and points from the server, and its ranking builds on this score.
  Keep({score, coins, Points()});
  return {State::Passed, seen + (last_ ? " (the last run's " + std::to_string(last_->score) + " and " +
                                             std::to_string(earned) + " earned now)"
                                       : std::string())};
}

}  // namespace Corvane::Testing
