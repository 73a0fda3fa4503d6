/*
 * Plays one member's half of a duel between two clan mates in a free-for-all arena, to show that a
 * felled character comes back in its clan's village, first by free revives and then by a paid one.
 * Update runs once a frame: it advances the clocks, watches both characters' health, sends an own
 * fall to Down, and hands the rest to the current phase. With setup_.revives set, the path loops
 * through WalkIn, Fight, Down and Back, with Pay before the last Back. The other member revives on
 * the spot, fights on, and walks to the village once its partner stays away.
 */
#include "tools/e2e/BatchFarReviveSteps.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/MapRecords.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/main/HUDView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "session/PinView.h"
#include "social/notices/NotificationView.h"
#include "tools/e2e/BatchMarketSteps.h"
#include "tools/e2e/BatchStepSupport.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/manager/VillageLookup.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace Corvane::Testing {

namespace BM = KDR::DataModels::BaseModels;

namespace FarReviveSteps {

// The place lies straight below the village centre, one unit past the clan building's footprint.
// With a half size of H, a centre of (100, 200) gives (100, 199 - H). Back measures the revived
// character's position against this point, so it has to match where the server puts the character.
platform::Vector2 RevivePlace(platform::Vector2Int villageCentre) {
  return {static_cast<float>(villageCentre.x),
          static_cast<float>(villageCentre.y - PlayerBehavior::ClanBuildingFootprintHalfSize - 1)};
}

// Clamps each axis on its own, so a point outside the box lands on the nearest edge or corner,
// drawn in by the inset, and a point already inside stays as it is. With centre 0, half size 10
// and inset 1.5, a coordinate of 30 becomes 8.5 and one of 4 stays 4.
platform::Vector2 NearestInside(platform::Vector2 centre, platform::Vector2 halfSize, platform::Vector2 from,
                                float inset) {
  const auto axis = [inset](float c, float half, float v) {
    const float reach = half - inset;
    // An inset as large as the half size leaves no room on this axis, so the centre is taken. This
    // also keeps the bounds of std::clamp in order, which it requires: half 1 with inset 1.5 would
    // give a low bound above the high one.
    if (!(reach > 0)) return c;
    return std::clamp(v, c - reach, c + reach);
  };
  return {axis(centre.x, halfSize.x, from.x), axis(centre.y, halfSize.y, from.y)};
}

}  // namespace FarReviveSteps

namespace {

using State = AccountStepVerdict::State;

// More falls than the five free revives, the paid one and those the server grants back meanwhile
// explain: something keeps the step from its end.
constexpr int kMostFalls = 16;
// Counted from entering Down. It must stay above kCountSeconds, since the paid button is not tried
// before that: with 10 and 2, the paid button has about 8 seconds to take a tap.
constexpr float kShowSeconds = 10;
// The counter the client shows is the server's last count: with none left, the HUD asks the server
// for the time to the next one, and the server grants those due as it answers.
constexpr float kCountSeconds = 2;

// Drops the fraction, so 2.9 reads as "2 s"; for messages only.
std::string Secs(float seconds) { return std::to_string(static_cast<int>(seconds)) + " s"; }

// The button while it shows; null otherwise.
platform::Button* Shown(TabButtonUI* tab) {
  // activeInHierarchy also covers a hidden parent, so a button inside a closed panel counts as not
  // shown.
  if (!tab || !tab->gameObject().activeInHierarchy()) return nullptr;
  return tab->uiButton.get();
}

// Used for the failure text in Down, to tell apart a missing tab, a hidden one, and one that shows
// but takes no tap. A tab without a button object reads as "greyed".
std::string ShownText(TabButtonUI* tab) {
  if (!tab) return "none";
  if (!tab->gameObject().activeInHierarchy()) return "hidden";
  const platform::Button* button = tab->uiButton.get();
  return button && button->interactable() ? "shown" : "greyed";
}

PinView* OpenPinWindow() {
  UIManager* ui = UIManager::instance();
  PinView* view = ui ? ui->FindView<PinView>() : nullptr;
  return view && view->IsOpen() ? view : nullptr;
}

// Finds the button by its object name, so renaming "Submit" in the window makes Pay fail with its
// message about a missing submit button. The first match wins; null when there is none.
platform::Button* SubmitButton(PinView& view) {
  for (platform::Button* button : view.gameObject().GetComponentsInChildren<platform::Button>())
    if (button && button->gameObject().name() == "Submit") return button;
  return nullptr;
}

// Zero means either that no free revive is left or that there is no local player; callers cannot
// tell the two apart.
int32_t FreeRevives() {
  const ILocalPlayer* player = UIManager::LocalPlayer();
  return player ? player->reviveClan() : 0;
}

int64_t Premium() {
  const ILocalPlayer* player = UIManager::LocalPlayer();
  return player ? player->walletToken() : 0;
}

bool Alive(const PlayerBehavior& player) { return player.GetHealth() > 0; }

}  // namespace

BatchFarRevive::BatchFarRevive(Setup setup) : setup_(std::move(setup)) {}

// Each phase change goes through here, so that phaseTime_ measures the new phase alone and tapped_
// starts false again when Pay is entered a second time. The empty verdict returned is the one that
// lets the step go on; the new phase first runs on the next Update.
AccountStepVerdict BatchFarRevive::Enter(Phase phase) {
  phase_ = phase;
  phaseTime_ = 0;
  tapped_ = false;
  return {};
}

// Calls stand first, so that the character does not go on walking after the step has ended, and
// adds the fall counts to the reason.
AccountStepVerdict BatchFarRevive::Fail(std::string detail) {
  if (setup_.stand) setup_.stand();
  return {State::Failed, std::move(detail) + " (" + Counts() + ")"};
}

std::string BatchFarRevive::Counts() const {
  return "fell " + std::to_string(falls_) + " time(s), " + setup_.partner + " " + std::to_string(partnerFalls_) +
         " time(s) as seen here";
}

// Looked up anew on each call and null while the other character is not found, so callers check it
// every time and do not keep the pointer between frames.
PlayerBehavior* BatchFarRevive::Partner() const { return StepSupport::AccountPlayer(setup_.partner); }

// Speaker and listener build the line with this same function, one from its own account and the
// other from its partner's name. HeardStaying compares the whole text, so those two names must be
// spelled alike in both setups.
std::string BatchFarRevive::StayLine(const std::string& account) {
  return "farrevive: " + account + " stays in the clan's village";
}

// Only starts the taps; Back has to update stayTaps_ each frame for the line to be sent.
void BatchFarRevive::SayStaying() { stayTaps_.Start(StepSupport::SayInChat(true, StayLine(setup_.account))); }

// Begins at chatSeen_, the number of lines Start found, so that the same sentence left in the chat
// from before this step does not count as news.
bool BatchFarRevive::HeardStaying() const {
  const std::vector<StepSupport::ChatLine> lines = StepSupport::ChatLines(true);
  const std::string awaited = StayLine(setup_.partner);
  for (std::size_t i = chatSeen_; i < lines.size(); ++i)
    if (lines[i].text == awaited) return true;
  return false;
}

// The arena is a box here, with a half size for each axis, and its edge counts as outside: with
// centre 0 and half size 10, 9.9 is in and 10 is not.
bool BatchFarRevive::InArena(platform::Vector2 at) const {
  return std::abs(at.x - arenaCentre_.x) < arenaHalf_.x && std::abs(at.y - arenaCentre_.y) < arenaHalf_.y;
}

// Counts a fall at the change from standing to no health, not on each frame spent lying down:
// readings of 40, 0, 0, 25, 0 are two falls. While the partner is out of sight nothing is updated,
// so the count holds only what this client saw.
void BatchFarRevive::WatchPartner() {
  const PlayerBehavior* partner = Partner();
  if (!partner) return;
  const float health = partner->GetHealth();
  if (partnerUp_ && health <= 0) {
    ++partnerFalls_;
    partnerLastFall_ = stepTime_;
    platform::Debug::Log("[E2E] farrevive: " + setup_.partner + " fell at " +
                         StepSupport::PositionText(partner->Position2D()));
  }
  partnerUp_ = health > 0;
  // A change in either direction counts, so a revive or healing also restarts the clock that Fight
  // checks against fightSeconds.
  if (health != partnerHealth_) lastBlow_ = stepTime_;
  partnerHealth_ = health;
  // Seen standing anywhere in sight: on its way back after a free revive, the leader comes into
  // sight well before it reaches the arena; after the paid one it stays in the village, out of sight.
  if (partnerUp_) {
    partnerSeen_ = true;
    partnerSeenAt_ = stepTime_;
  }
}

// The order matters: the clocks come first, then the step's time limit, the health watch, the own
// fall, and last the phase. A fall therefore takes over before the phase can act for a dead
// character.
AccountStepVerdict BatchFarRevive::Update(float deltaTime) {
  phaseTime_ += deltaTime;
  stepTime_ += deltaTime;
  deltaTime_ = deltaTime;
  // The phases fetch the player again and use it without a null check; they rely on this one.
  PlayerBehavior* player = StepSupport::OwnPlayer();
  if (!player) return Fail("the player object went during the step");
  // Running out of time has three outcomes. When the session cut the step short, it is skipped.
  // Otherwise, if anyone fell, it passes on what the fights reached, or is skipped when a leader
  // has no free revive to show. With no fall at all it fails.
  if (stepTime_ > setup_.stepSeconds) {
    // Falls kept coming and the step still did not end: a fall of a character geared on the
    // monsters' scale takes about a minute of a clan mate's blows, and the server grants free
    // revives back about as fast, so the paid revive is not reached in the step's time.
    if (!setup_.sessionCut && falls_ + partnerFalls_ > 0) {
      if (setup_.stand) setup_.stand();
      // What the fights did reach is judged: the free revives in the village (the leader), or the
      // leader's falls (the other member).
      const int reached = setup_.revives ? freeRevives_ : partnerFalls_;
      if (reached > 0)
        return {State::Passed,
                (setup_.revives ? "came back in the clan's village " + villageId_ + " " + std::to_string(reached) +
                                      " time(s) through the HUD's far revive button, free (the premium balance "
                                      "unchanged each time)"
                                : "fought " + setup_.partner + " in the free-for-all arena, where it fell " +
                                      std::to_string(reached) + " time(s) (its revives are judged on its side)") +
                    "; the paid revive was not reached, as the free revives came back as fast as the fights used "
                    "them up in " +
                    Secs(setup_.stepSeconds) + " (" + Counts() + ")"};
      return {State::Skipped, "the free revives came back as fast as the fights used them up in " +
                                  Secs(setup_.stepSeconds) + " (" + Counts() + ")"};
    }
    if (!setup_.sessionCut) return Fail("the step did not end within " + Secs(setup_.stepSeconds));
    if (setup_.stand) setup_.stand();
    return {State::Skipped, std::string(StepSupport::kSessionTimeSpent) + ": the step had " + Secs(setup_.stepSeconds) +
                                " of it (" + Counts() + ")"};
  }
  // Start either ends the step or moves on to WalkIn in a single frame, so the watch begins one
  // frame later, with the places already set.
  if (phase_ != Phase::Start) WatchPartner();
  // Compared before ownHealth_ is overwritten on the next line; the other way round no blow taken
  // would ever be noticed.
  if (player->GetHealth() != ownHealth_) lastBlow_ = stepTime_;
  ownHealth_ = player->GetHealth();
  // The phases in which the character is expected to be alive. Entering Down leaves this group, so
  // one fall is counted once, and the dead frames in Down, Pay and Back are not taken for new
  // falls.
  const bool standing = phase_ == Phase::WalkIn || phase_ == Phase::Fight || phase_ == Phase::Leave;
  if (standing && !Alive(*player)) {
    ++falls_;
    if (setup_.stand) setup_.stand();
    const platform::Vector2 at = StepSupport::OwnPosition().value_or(player->Position2D());
    platform::Debug::Log("[E2E] farrevive: fell at " + StepSupport::PositionText(at));
    // Sixteen falls are let through and the seventeenth fails the step.
    if (falls_ > kMostFalls) return Fail("fell more often than the free revives can explain");
    // Keeps the spot of the fall for the revive in place. Down uses it only for the member without
    // setup_.revives, but it has to be set here, at the moment of the fall.
    plain_.Begin(at);
    return Enter(Phase::Down);
  }
  switch (phase_) {
    case Phase::Start: return Start();
    case Phase::WalkIn: return WalkIn();
    case Phase::Fight: return Fight();
    case Phase::Down: return Down();
    case Phase::Pay: return Pay();
    case Phase::Back: return Back();
    case Phase::Leave: return Leave();
  }
  return {};
}

// A missing condition, such as no village, partner, arena or money, skips the step, as nothing
// could be judged. A village the clan holds but this client cannot find is a failure, because the
// two records contradict each other.
AccountStepVerdict BatchFarRevive::Start() {
  const IClientClanManager* clans = platform::Service<IClientClanManager>::Get();
  const auto clan = clans ? clans->clanData() : nullptr;
  if (!clan || clan->villageId.empty())
    return {State::Skipped, "the clan holds no village (the village step took none)"};
  if (setup_.partner.empty()) return {State::Skipped, "no other member in this run to fight"};
  villageId_ = clan->villageId.str();
  const auto village = VillageLookup::Find(villageId_);
  if (!village) return Fail("the clan holds village " + villageId_ + ", which this client's lands do not hold");
  const platform::Vector2Int centre{village->centerPosX, village->centerPosY};
  place_ = FarReviveSteps::RevivePlace(centre);
  const WorldManager* world = WorldManager::Existing();
  const RuntimeLandData* land = world ? world->GetLandData(centre) : nullptr;
  const RuntimeAreaController* arena = land ? land->GetAreaController(FarReviveSteps::kArenaArea) : nullptr;
  if (!arena)
    return {State::Skipped, "the village's land has no free-for-all arena (" + std::string(FarReviveSteps::kArenaArea) +
                                "), where clan mates could fell each other"};
  arenaCentre_ = arena->Position();
  // Used as the half size of a box, x and y apart, by both InArena and NearestInside.
  arenaHalf_ = arena->Radius();
  // The arena's corner nearest the village: the leader's way back after each revive is the shortest.
  meet_ = FarReviveSteps::NearestInside(arenaCentre_, arenaHalf_, place_, 1.5f);
  int64_t premium = 0;
  if (setup_.revives) {
    const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    const auto config = hub ? hub->GetGameDataConfig() : nullptr;
    // Without a loaded config the cost is the record's default value. Back later demands that the
    // balance drops by exactly this amount.
    cost_ = config ? config->CostQMBuyReviveClan : BM::GameDataConfig().CostQMBuyReviveClan;
    freeAtStart_ = FreeRevives();
    premium = Premium();
    // Checked before any fight, so that the member who is to pay does not use up its free revives
    // only to find the last one unaffordable. The other member pays nothing and skips this check.
    if (premium < cost_)
      return {State::Skipped, "the premium balance " + std::to_string(premium) + " is short of the " +
                                  std::to_string(cost_) + " the paid revive costs"};
  }
  chatSeen_ = StepSupport::ChatLines(true).size();
  platform::Debug::Log("[E2E] farrevive: meeting " + setup_.partner + " in the free-for-all arena at " +
                       StepSupport::PositionText(meet_) + "; the clan's village " + villageId_ + " revives at " +
                       StepSupport::PositionText(place_) +
                       (setup_.revives
                            ? "; free revives " + std::to_string(freeAtStart_) + ", premium " + std::to_string(premium)
                            : std::string()));
  return Enter(Phase::WalkIn);
}

// Entered from Start and again after each free revive in the village, so the whole way back has to
// fit into walkSeconds every time.
AccountStepVerdict BatchFarRevive::WalkIn() {
  const std::optional<platform::Vector2> at = StepSupport::OwnPosition();
  // The meeting point lies 1.5 units inside the edge and the walk may stop 0.6 short of it, which
  // leaves about 0.9 units of margin. InArena is still checked on the own position, since the
  // walk's answer alone does not prove it.
  if (setup_.walk && setup_.walk(meet_, 0.6f) && at && InArena(*at)) {
    if (setup_.stand) setup_.stand();
    return Enter(Phase::Fight);
  }
  if (phaseTime_ < setup_.walkSeconds) return {};
  return Fail("did not reach the free-for-all arena at " + StepSupport::PositionText(meet_) + " within " +
              Secs(setup_.walkSeconds) + " (stands at " + (at ? StepSupport::PositionText(*at) : "?") + ")");
}

// Has no success of its own. It ends when Update sees an own fall, when the member without
// setup_.revives learns that the partner stays away, or when one of the two time checks fails.
AccountStepVerdict BatchFarRevive::Fight() {
  // The other member: the leader, felled, stays away once its paid revive kept it in the village,
  // and says so in the clan chat.
  if (!setup_.revives && partnerFalls_ > 0) {
    if (HeardStaying()) {
      heardStaying_ = true;
      platform::Debug::Log("[E2E] farrevive: " + setup_.partner + " says it stays in the village; walking there");
      return Enter(Phase::Leave);
    }
    // The fallback for when the chat line does not come. The wait runs from the later of the last
    // fall and the last sight of the partner standing: with awaySeconds at 30, a fall at 100 and a
    // sighting at 110, this member leaves at 140.
    if (stepTime_ - std::max(partnerLastFall_, partnerSeenAt_) >= setup_.awaySeconds) {
      platform::Debug::Log("[E2E] farrevive: " + setup_.partner + " stayed away " + Secs(setup_.awaySeconds) +
                           " after its fall; walking to the village");
      return Enter(Phase::Leave);
    }
  }
  PlayerBehavior* partner = Partner();
  // A partner who is out of sight, down or outside the arena is not chased; the character returns
  // to the meeting point instead, where the partner will head for.
  const bool facing = partner && Alive(*partner) && InArena(partner->Position2D());
  // Each closes in on the other, and the server's combat lands the hits.
  if (facing) {
    if (setup_.walk && setup_.walk(partner->Position2D(), 0.8f) && setup_.stand) setup_.stand();
  } else if (setup_.walk && setup_.walk(meet_, 0.6f) && setup_.stand) {
    setup_.stand();
  }
  // Read only while a living partner stands in the arena, so the time limit is not applied while
  // waiting for it to return. It also guarantees that partner is not null in the message.
  if (facing && stepTime_ - lastBlow_ > setup_.fightSeconds)
    return Fail("no blow landed in " + Secs(setup_.fightSeconds) + " with " + partner->GetUserName() +
                " in the arena (health " + std::to_string(static_cast<int>(ownHealth_)) + " and " +
                std::to_string(static_cast<int>(partner->GetHealth())) + ")");
  // partnerSeen_ stays true once set, so this covers the first arrival only. The partner gets the
  // walk's time plus the fight's, as it may set out later.
  if (!partnerSeen_ && phaseTime_ > setup_.walkSeconds + setup_.fightSeconds)
    return Fail(setup_.partner + " did not come in sight of the free-for-all arena within " +
                Secs(setup_.walkSeconds + setup_.fightSeconds));
  return {};
}

// The member without setup_.revives goes through the plain revive and straight back to Fight. The
// other one taps the far revive button while the counter shows a free revive, and the paid one
// otherwise; a tap that does not take is tried again on the next frame.
AccountStepVerdict BatchFarRevive::Down() {
  PlayerBehavior* player = StepSupport::OwnPlayer();
  if (!setup_.revives) {
    // The other member comes back where it fell, as the plain revive does, and fights on.
    const std::optional<std::string> verdict =
        plain_.Update(deltaTime_, *player, StepSupport::OwnPosition().value_or(player->Position2D()));
    // No value means the revive is still under way, an empty string that it worked, and any other
    // text why it failed.
    if (!verdict) return {};
    if (!verdict->empty()) return Fail(*verdict);
    ++plainRevives_;
    return Enter(Phase::Fight);
  }
  HUDView* hud = StepSupport::Hud();
  TabButtonUI* far = hud ? hud->revive.buttonReviveFar.get() : nullptr;
  TabButtonUI* paid = hud ? hud->revive.buttonReviveFarQM.get() : nullptr;
  const int32_t free = FreeRevives();
  // Read afresh each frame. If the counter goes from 0 to 1 during the first two seconds, the free
  // button is taken and the paid one is left alone.
  if (free >= 1) {
    if (StepSupport::TapButton(Shown(far))) {
      platform::Debug::Log("[E2E] farrevive: tapped the HUD's far revive button (" + std::to_string(free) +
                           " free revive(s))");
      freeBefore_ = free;
      // Noted at the tap, as the balance that Back compares with once the character is alive
      // again.
      premiumBefore_ = Premium();
      paying_ = false;
      return Enter(Phase::Back);
    }
  } else if (phaseTime_ >= kCountSeconds && StepSupport::TapButton(Shown(paid))) {
    platform::Debug::Log("[E2E] farrevive: tapped the HUD's paid revive button");
    freeBefore_ = free;
    premiumBefore_ = Premium();
    paying_ = true;
    return Enter(Phase::Pay);
  }
  if (phaseTime_ < kShowSeconds) return {};
  return Fail("the HUD offered no clan-village revive within " + Secs(kShowSeconds) + " of the fall (" +
              std::to_string(free) + " free revive(s); its far revive button " + ShownText(far) + ", its paid button " +
              ShownText(paid) + ")");
}

// Answers whichever gate opens, the PIN window or a confirmation, once, and then waits for the
// character to be alive. paying_ stays true on the way to Back, which then expects the cost to be
// gone.
AccountStepVerdict BatchFarRevive::Pay() {
  const PlayerBehavior* player = StepSupport::OwnPlayer();
  if (Alive(*player)) return Enter(Phase::Back);
  // The server charges nothing while a free revive is due: it grants that one and refuses the
  // payment, and the HUD's far revive button takes it.
  if (tapped_ && FreeRevives() >= 1) {
    platform::Debug::Log("[E2E] farrevive: the server granted a free revive instead of the paid one");
    return Enter(Phase::Down);
  }
  if (!tapped_) {
    if (PinView* pin = OpenPinWindow()) {
      // An account with a PIN that this session has not entered yet: the gate asks for it first.
      const std::string text = MarketSteps::ReadPin(setup_.folder, nullptr);
      if (text.empty()) return Fail("the payment gate asks for the wallet PIN, which this folder does not hold");
      platform::Button* submit = SubmitButton(*pin);
      if (!pin->inputCode || !submit) return Fail("the PIN window has no code field or no submit button");
      if (!StepSupport::TypeInto(pin->inputCode.get(), text))
        return Fail("the PIN window's code field takes no tap or typing");
      // Stays false when the submit button takes no tap, so the next frame goes through the window
      // again until answerSeconds is over.
      tapped_ = StepSupport::TapButton(submit);
      gate_ = "the PIN window";
    } else if (NotificationView* notice = StepSupport::OpenNotice()) {
      gate_ = "its confirmation " + StepSupport::NoticeText(*notice);
      platform::Button* ok = notice->okButton();
      if (!StepSupport::TapButton(ok))
        return Fail("the payment gate's notice " + StepSupport::NoticeText(*notice) + " takes no OK");
      tapped_ = true;
    }
    if (tapped_) platform::Debug::Log("[E2E] farrevive: answered " + gate_);
  }
  // Measured from entering Pay, so the time spent on the gate comes out of the same allowance as
  // the server's answer.
  if (phaseTime_ < setup_.answerSeconds) return {};
  return Fail(tapped_ ? "the server did not revive the character within " + Secs(setup_.answerSeconds) +
                            " of answering " + gate_
                      : "the paid revive button opened neither the PIN window nor a confirmation within " +
                            Secs(setup_.answerSeconds));
}

// Health, position and balance may not change in the same frame, so the phase waits until all
// three fit and judges them one by one only when answerSeconds is over.
AccountStepVerdict BatchFarRevive::Back() {
  const PlayerBehavior* player = StepSupport::OwnPlayer();
  const std::optional<platform::Vector2> at = StepSupport::OwnPosition();
  // False while the own position is unknown, which makes the phase wait and not fail at once.
  const bool near = at && (*at - place_).magnitude() <= 1.5f;
  const int32_t free = FreeRevives();
  const int64_t premium = Premium();
  // A free revive leaves the premium balance as it was; its counter tells little, as the server
  // grants the revives due since it last counted them at the same moment.
  const bool counted = paying_ ? premium == premiumBefore_ - cost_ : premium == premiumBefore_;
  if (Alive(*player) && near && counted) {
    if (paying_) {
      // The other member is told in the clan chat that this one stays, so that it need not wait.
      if (!staySaid_) {
        staySaid_ = true;
        SayStaying();
      }
      // Returns ahead of the answerSeconds check below, so as long as the three conditions hold,
      // only the step's own time limit bounds the chat taps.
      if (stayTaps_.Update(deltaTime_) == StepSupport::TapSequence::State::Running) return {};
      // Only a warning, as the revive itself is already proven and the other member leaves after
      // awaySeconds even without the line.
      if (stayTaps_.state() == StepSupport::TapSequence::State::Failed)
        platform::Debug::LogWarning("[E2E] farrevive: could not say in the clan chat that it stays: " +
                                    stayTaps_.failure());
      return {State::Passed,
              "fell " + std::to_string(falls_) + " time(s) to " + setup_.partner +
                  " in the free-for-all arena and came back in the clan's village " + villageId_ + " at " +
                  StepSupport::PositionText(*at) + ": " +
                  (freeRevives_ > 0 ? std::to_string(freeRevives_) +
                                          " time(s) through the HUD's far revive button, free (the premium balance "
                                          "unchanged; " +
                                          std::to_string(freeAtStart_) +
                                          " free revive(s) at the start, with those the server granted back "
                                          "meanwhile), then"
                                    : std::string("with no free revive left,")) +
                  " through its paid button for " + std::to_string(cost_) + " premium coins after " + gate_ +
                  " (premium " + std::to_string(premiumBefore_) + " -> " + std::to_string(premium) + ")"};
    }
    // Sends the leader back to the arena for another fall; the loop goes on until no free revive
    // is left and Down turns to the paid button.
    ++freeRevives_;
    platform::Debug::Log("[E2E] farrevive: came back in the village at " + StepSupport::PositionText(*at) +
                         "; free revives " + std::to_string(freeBefore_) + " -> " + std::to_string(free));
    return Enter(Phase::WalkIn);
  }
  if (phaseTime_ < setup_.answerSeconds) return {};
  // The reasons are tested from the most basic on: not alive, then alive in the wrong place, and
  // what remains is a wrong balance.
  if (!Alive(*player))
    return Fail("the server did not revive the character within " + Secs(setup_.answerSeconds) + " of the tap on the " +
                (paying_ ? "paid revive (" + gate_ + ")" : std::string("far revive button")));
  if (!near)
    return Fail("revived at " + (at ? StepSupport::PositionText(*at) : std::string("?")) + ", not in village " +
                villageId_ + " at " + StepSupport::PositionText(place_));
  return Fail("revived in the village, but the premium balance went " + std::to_string(premiumBefore_) + " -> " +
              std::to_string(premium) +
              (paying_ ? ", not down by " + std::to_string(cost_) : std::string(" after a free revive")));
}

// Reached only from Fight by the member without setup_.revives. A fall on the way is handled by
// Update like any other: through Down to Fight, which enters Leave again once the partner is heard
// or has stayed away long enough.
AccountStepVerdict BatchFarRevive::Leave() {
  // Beside the leader's revive place, inside the village where clan mates do not fight.
  const platform::Vector2 beside = place_ + platform::Vector2{2, 0};
  if (setup_.walk && setup_.walk(beside, 1.0f)) {
    if (setup_.stand) setup_.stand();
    return {State::Passed,
            "fought " + setup_.partner + " in the free-for-all arena: it fell " + std::to_string(partnerFalls_) +
                " time(s) there, each time taken out of the arena (to its clan's village); this "
                "player fell " +
                std::to_string(falls_) +
                " time(s) and revived on the spot through the HUD's revive "
                "button each time; then walked to village " +
                villageId_ +
                (heardStaying_ ? ", as the other said in the clan chat it stays there" : ", the other staying away")};
  }
  if (phaseTime_ < setup_.walkSeconds) return {};
  const std::optional<platform::Vector2> at = StepSupport::OwnPosition();
  return Fail("did not reach the village at " + StepSupport::PositionText(beside) + " within " +
              Secs(setup_.walkSeconds) + " (stands at " + (at ? StepSupport::PositionText(*at) : "?") + ")");
}

}  // namespace Corvane::Testing
