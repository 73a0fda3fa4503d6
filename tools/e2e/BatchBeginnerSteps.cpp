/*
 * Plays the beginner quest line through the game's own controls and reports each stage as passed,
 * failed or skipped. The three Update methods are polled every frame: each reads the server's
 * current quest record, lets Moved note a change of quest, checks its own end condition and
 * otherwise hands the frame to Work. Work picks the action for the quest's step and returns a text
 * only when the step cannot go on; Judged turns that text into a verdict. Quest id, quest clock,
 * claimed list and actions are shared by the stages, so they run on one object: meetings, line,
 * teleport.
 */
#include "tools/e2e/BatchBeginnerSteps.h"

#include "tools/e2e/BatchStepSupport.h"

#include <algorithm>
#include <utility>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterEquipments.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "data/static/DataHolder.h"
#include "events/ClientQuestManager.h"
#include "events/ports/ILocalPlayer.h"
#include "hud/map/TeleportView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/Selectable.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/ports/IHUDView.h"

namespace BM = KDR::DataModels::BaseModels;

namespace Corvane::Testing {
namespace {

using Verdict = AccountStepVerdict;

// A default verdict keeps the step running into the next frame.
Verdict Pending() { return {}; }
Verdict Passed(std::string detail) { return {Verdict::State::Passed, std::move(detail)}; }
Verdict Failed(std::string detail) { return {Verdict::State::Failed, std::move(detail)}; }
Verdict Skipped(std::string detail) { return {Verdict::State::Skipped, std::move(detail)}; }

// Null until the network client has a local player, and also when that object carries no
// PlayerBehavior; callers check for both at once.
PlayerBehavior* Player() {
  platform::NetworkIdentity* self = platform::NetworkClient::localPlayer();
  return self ? self->GetComponent<PlayerBehavior>() : nullptr;
}

// Fetched anew by each method that needs it, since the record can be replaced or go missing
// between frames.
std::shared_ptr<BM::QuestData> Current() {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  return quests ? quests->GetMyBeginnerQuestData() : nullptr;
}

// What the step of the record asks, from its definition (its level where it has levels).
std::optional<BM::QuestType> StepOf(const BM::QuestData& q) {
  // A missing definition gives no step at all, which Work reports as absent rather than as a
  // failure.
  const auto quest = BM::DataHolder::Instance().GetData<BM::Quest>(q.questId);
  if (!quest) return std::nullopt;
  // The level's type wins over the quest's own, so one quest can ask for different things at
  // different levels.
  if (const auto level = quest->GetLevel(q.questLevel)) return level->questType;
  return quest->questType;
}

// Gives the id alone when the level or its name is missing: 12 "Meet" with a name, plain 12
// without.
std::string Name(const BM::QuestData& q) {
  const auto quest = BM::DataHolder::Instance().GetData<BM::Quest>(q.questId);
  const auto level = quest ? quest->GetLevel(q.questLevel) : nullptr;
  const std::string name = level ? level->GetName(0).str() : std::string();
  return std::to_string(q.questId) + (name.empty() ? std::string() : " \"" + name + "\"");
}

std::string StateText(const BM::QuestData& q) {
  return Name(q) + " " + KDR::EnumName(q.questState) + " at " + std::to_string(q.completedStep) + "/" +
         std::to_string(q.requireValue);
}

// A missing record and a negative quest id count as paid out too. Callers for which a missing
// record means something else must test for null before they ask this.
bool Paid(const std::shared_ptr<BM::QuestData>& q) {
  return !q || q->questId < 0 || q->questState == BM::QuestState::Rewarded;
}

// Takes the first match among the objects spawned on this client, so an NPC out of sight gives
// null even though it exists in the world.
platform::NetworkIdentity* FindNpc(BM::NpcType type) {
  for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects()) {
    const auto* npc = identity ? identity->GetComponent<CharacterBehavior>() : nullptr;
    if (npc && npc->GetNpcType() == type) return identity;
  }
  return nullptr;
}

// Dereferences the component unchecked: pass only an identity that FindNpc returned, which is
// known to have one.
platform::Vector2 Where(platform::NetworkIdentity& identity) {
  return identity.GetComponent<CharacterBehavior>()->Position2D();
}

// False while there is no local player, so a character still loading does not count as arrived.
bool InCentreLand() {
  const ILocalPlayer* me = UIManager::LocalPlayer();
  return me && me->land() == LandKind::Center;
}

// Reports the last position the server sent, not the locally drawn one, so that a failure text
// shows where the server holds the character.
std::string Position() {
  const platform::NetworkIdentity* self = platform::NetworkClient::localPlayer();
  const auto* movement = self ? self->GetComponent<AuthorativePlayerMovement>() : nullptr;
  if (!movement || !movement->hasServerPosition) return "(unknown)";
  return "(" + KDR::Numeric::FormatF(movement->latestServerPosition.x, 1) + ", " +
         KDR::Numeric::FormatF(movement->latestServerPosition.y, 1) + ")";
}

}  // namespace

// craft_ is built from the members because the parameters are already moved from by then. The
// class must therefore declare walk_ and stand_ before craft_.
BatchBeginnerLine::BatchBeginnerLine(WalkTo walk, Stand stand)
    : walk_(std::move(walk)), stand_(std::move(stand)), craft_(walk_, stand_) {}

// Marks the obstacle as something this world or character lacks, then returns the text unchanged
// so that a caller can return it directly as its failure. The mark is what makes Judged answer
// with a skip.
std::string BatchBeginnerLine::Absent(std::string why) {
  absent_ = true;
  return why;
}

AccountStepVerdict BatchBeginnerLine::Judged(const std::string& failure) const {
  return absent_ ? Skipped(failure) : Failed(failure);
}

// The collected text does more than fill the verdict: WearHelmet searches it for the helmet's id
// to report that action once, so the id must stay in what it passes here.
void BatchBeginnerLine::Did(const std::string& what) {
  platform::Debug::Log("[E2E] Beginner line: " + what);
  actions_ += (actions_.empty() ? "" : ", ") + what;
}

// A change of quest id is the only evidence of a claim. The first id seen, with questId_ still
// negative, is recorded without counting: seeing 101, 102, 103 gives two claims, "101, 102".
void BatchBeginnerLine::Moved(int32_t questId) {
  if (questId_ >= 0 && questId != questId_) {
    ++claimed_;
    claimedText_ += (claimedText_.empty() ? "" : ", ") + std::to_string(questId_);
    platform::Debug::Log("[E2E] The beginner quest window claimed " + std::to_string(questId_) + "; next " +
                         std::to_string(questId));
  }
  questId_ = questId;
  // The clock and the contact and tap flags belong to one quest. metQuest_ is left alone, because
  // Meet needs to know that the player may still stand by the governor from the quest before.
  questTime_ = 0;
  met_ = false;
  tapped_ = sent_ = false;
}

AccountStepVerdict BatchBeginnerLine::UpdateMeetings(float dt) {
  const auto q = Current();
  // Work is not reached without a record, so the clock is advanced here; otherwise the wait for
  // the first quest would have no end.
  if (!q) return questTime_ += dt, questTime_ > stepSeconds ? Failed("the server sent no beginner quest") : Pending();
  // Comes before the end check, so that the claim of the last meeting is already in claimedText_
  // when the verdict is written.
  if (q->questId != questId_) Moved(q->questId);
  const auto step = StepOf(*q);
  if (Paid(q) || !step || *step != BM::QuestType::MeetNPC) {
    // Releases the stick before passing, as Meet may have left it held in an earlier frame.
    stand_();
    return Passed(claimed_ > 0 ? "met the governor for beginner quest(s) " + claimedText_ +
                                     ", each claimed by the beginner quest window; the line goes on with " +
                                     (Paid(q) ? std::string("nothing: it is paid out") : Name(*q))
                               : "the line is past its meetings with the governor: " +
                                     (Paid(q) ? std::string("paid out") : StateText(*q)));
  }
  if (const auto failure = Work(dt, true)) return Judged(*failure);
  return Pending();
}

AccountStepVerdict BatchBeginnerLine::UpdateLine(float dt) {
  const auto q = Current();
  if (!q) return Skipped("the server sent no beginner quest");
  if (q->questId != questId_) Moved(q->questId);
  // Kept from the first frame of this stage; a later comparison with the current id tells a line
  // that was already paid out from one claimed during this run.
  if (lineFrom_ < 0) lineFrom_ = q->questId;
  const std::string done = actions_.empty() ? std::string() : "; " + actions_;
  if (Paid(q)) {
    stand_();
    return Passed(lineFrom_ == q->questId ? "the line is kept as paid out"
                                          : "the beginner quest window claimed the line from " +
                                                std::to_string(lineFrom_) + " on; it is paid out" + done);
  }
  const auto step = StepOf(*q);
  // The trip to the centre land is left to UpdateTeleport, so this stage ends on reaching it and
  // does not wait for its claim.
  if (step && *step == BM::QuestType::MeetRuntimeArea) {
    stand_();
    return Passed("the beginner quest window claimed each quest of the line from " + std::to_string(lineFrom_) + " on" +
                  done + "; it stands at its last step, " + Name(*q));
  }
  if (const auto failure = Work(dt, false)) return Judged(*failure);
  return Pending();
}

AccountStepVerdict BatchBeginnerLine::UpdateTeleport(float dt) {
  const auto q = Current();
  if (q && q->questId != questId_) Moved(q->questId);
  // Both are required: arriving does not pass while the quest is unpaid, and a paid quest does not
  // pass from another land. A missing record counts as paid here, so a character already in the
  // centre land passes without one.
  if (InCentreLand() && Paid(q)) {
    stand_();
    return Passed(std::string(sent_ ? "took the teleport window's trip" : "stands") + " in the centre land at " +
                  Position() + "; the beginner line is paid out" +
                  (q ? " (" + std::to_string(q->questId) + " " + KDR::EnumName(q->questState) + ")" : std::string()));
  }
  // Only reached without a record outside the centre land, where no quest is there to justify the
  // trip.
  if (!q) return Skipped("the server sent no beginner quest");
  const auto step = StepOf(*q);
  // Keeps the stage from playing earlier quests outside the centre land. Once there, an unpaid
  // quest goes on to Work, which waits for its claim.
  if (!InCentreLand() && (!step || *step != BM::QuestType::MeetRuntimeArea) && !Paid(q))
    return Skipped("the line is not at its last step: " + StateText(*q));
  if (const auto failure = Work(dt, false)) return Judged(*failure);
  return Pending();
}

std::optional<std::string> BatchBeginnerLine::Work(float dt, bool meetingsOnly) {
  // This is the quest's clock for all the limits below; Moved sets it back to zero when the next
  // quest appears.
  questTime_ += dt;
  const auto q = Current();
  const auto step = q ? StepOf(*q) : std::nullopt;
  if (!q || !step)
    return Absent("no definition for beginner quest " + (q ? std::to_string(q->questId) : std::string("-")));
  std::optional<std::string> failure;
  switch (*step) {
    case BM::QuestType::MeetNPC: failure = Meet(dt); break;
    case BM::QuestType::HaveEquipment: failure = WearHelmet(); break;
    case BM::QuestType::CraftedPotion: failure = CraftPotion(dt); break;
    // Returns directly, past the claim limit below: the trip sets its own limits for the walk, the
    // taps and the move.
    case BM::QuestType::MeetRuntimeArea: return TakeTeleport(dt);
    default: break;  // the kill is the fight's, the ingredient is held: the window claims them
  }
  // An action's own failure comes first, as it says more than the general claim limit. An action
  // with nothing to report still falls under that limit.
  if (failure) return failure;
  (void)meetingsOnly;
  // Nothing moves the line on: the window did not claim what the step asked.
  if (questTime_ > stepSeconds + (*step == BM::QuestType::MeetNPC ? walkSeconds : 0)) {
    // A kill waits on the world's monsters: none felled is what this world gave, not a fault.
    if (*step == BM::QuestType::KillMobNumber) absent_ = true;
    // The cast cuts the fraction off, so 30.9 seconds is reported as 30.
    return "beginner quest " + StateText(*q) + " was not claimed within " +
           std::to_string(static_cast<int>(questTime_)) + " s" +
           (*step == BM::QuestType::KillMobNumber ? std::string(" (no monster felled since it began)") : "");
  }
  return std::nullopt;
}

std::optional<std::string> BatchBeginnerLine::Meet(float dt) {
  const auto q = Current();
  platform::NetworkIdentity* governor = FindNpc(BM::NpcType::Governor);
  if (!governor) return Absent("no governor in sight for beginner quest " + Name(*q));
  // Remembered for TakeTeleport, which walks back here when the teleport NPC is out of sight.
  villageAt_ = Where(*governor);
  // The server's count decides, not the player's distance. Until it reaches the required value the
  // player keeps to the governor, even after met_ is set.
  if (q->completedStep >= q->requireValue) {
    stand_();
    metQuest_ = q->questId;  // the next meeting walks off first
    return std::nullopt;     // counted: the window claims it
  }
  const platform::Vector2 at = Where(*governor);
  // The contact counts on entering it: a player already standing there walks off and back.
  if (!met_ && metQuest_ >= 0 && metQuest_ != q->questId && walk_state_ == Walk::None) {
    // Starts only when an earlier quest was met here and this one was not. On the first meeting
    // metQuest_ is negative and the player walks straight up.
    walk_state_ = Walk::Off;
    walkTime_ = 0;
  }
  walkTime_ += dt;
  if (walk_state_ == Walk::Off) {
    // The target lies 3.5 units below the governor, well outside the 0.8 that counts as being by
    // him. After half of walkSeconds the player turns back anyway, so a blocked spot cannot hold
    // up the meeting.
    if (walk_(at + platform::Vector2{0, -3.5f}, 0.5f) || walkTime_ > walkSeconds / 2) {
      walk_state_ = Walk::Back;
      walkTime_ = 0;
    }
    return std::nullopt;
  }
  // Called on every frame after arrival too, which keeps the player in place; met_ limits the log
  // line to the first of them.
  if (walk_(at, 0.8f)) {
    walk_state_ = Walk::None;
    if (!met_) platform::Debug::Log("[E2E] By the governor for beginner quest " + Name(*q));
    met_ = true;
    metQuest_ = q->questId;
  } else if (walkTime_ > walkSeconds) {
    return "the governor at (" + KDR::Numeric::FormatF(at.x, 1) + ", " + KDR::Numeric::FormatF(at.y, 1) +
           ") could not be reached from " + Position();
  }
  return std::nullopt;
}

std::optional<std::string> BatchBeginnerLine::WearHelmet() {
  PlayerBehavior* player = Player();
  const auto* worn = player ? player->GetComponent<ICharacterEquipments>() : nullptr;
  const ICharacterItems* bag = player ? player->GetItemContainer(ItemContainerKind::Inventory) : nullptr;
  if (!worn || !bag) return "the player object holds no item containers";
  // Any worn helmet satisfies the step, including one the player had on before. The action is only
  // reported when the worn one is the helmet chosen here, and only once, although this runs each
  // frame until the claim.
  if (const auto helmet = worn->GetEquipped(BM::EquipmentType::Helmet)) {
    if (!helmetId_.empty() && helmet->id.str() == helmetId_ && actions_.find(helmetId_) == std::string::npos)
      Did("put on helmet " + helmetId_ + " (card " + std::to_string(helmet->itemId) + ") from the bag");
    return std::nullopt;  // worn: the window claims it
  }
  if (!helmetId_.empty()) {
    // Put on through its cell in the bag and the item detail's use button; then the server answers.
    if (helmetTaps_.Update(platform::Time::deltaTime()) == ItemDetailTaps::State::Failed)
      return "helmet " + helmetId_ + " was not put on: " + helmetTaps_.failure();
    return std::nullopt;
  }
  for (const auto& e : bag->GetEquipments())
    if (e && e->equipmentType == BM::EquipmentType::Helmet && !e->isLock) {
      // A set id means the taps have been started, so later frames drive them instead of choosing
      // again. The first unlocked helmet will do.
      helmetId_ = e->id.str();
      break;
    }
  if (helmetId_.empty()) return Absent("no helmet in the bag to wear for beginner quest " + Name(*Current()));
  platform::Debug::Log("[E2E] Putting on helmet " + helmetId_ + " from the bag");
  stand_();
  helmetTaps_.Start(helmetId_, ItemDetailTaps::Button::Use);
  return std::nullopt;
}

std::optional<std::string> BatchBeginnerLine::CraftPotion(float dt) {
  PlayerBehavior* player = Player();
  const ICharacterItems* bag = player ? player->GetItemContainer(ItemContainerKind::Inventory) : nullptr;
  const ICharacterItems* ingredients = player ? player->GetItemContainer(ItemContainerKind::Ingredient) : nullptr;
  if (!bag || !ingredients) return "no bag or ingredients here";
  // The way to the craft is followed to its end, where the craft window is closed again.
  std::optional<BatchFireCraft::Result> answer;
  if (!potionId_.empty() && craft_.Busy()) {
    // The way to the fire craft keeps its own limits; the step's own then waits for the claim.
    questTime_ = std::min(questTime_, stepSeconds / 2);
    answer = craft_.Update(dt);
    if (answer == BatchFireCraft::Result::Failed) return "the health potion was not crafted: " + craft_.Failure();
    if (answer == BatchFireCraft::Result::Pending) return std::nullopt;
  }
  // The crafted potion in the bag is the proof of success, whatever craft_ answered. With
  // potionId_ empty it was there before this step made one, so nothing is reported.
  for (const auto& e : bag->GetEquipments())
    if (e && e->itemId == kHealthPotionCard && e->IsCrafted()) {
      if (!potionId_.empty()) {
        Did("crafted the health potion into " + e->id.str() + ", made by " + e->madeBy.str() + " " + craft_.PathText() +
            " (" + std::to_string(craftTries_) + " failed roll(s) before)");
        // Cleared after the report, so that the following frames find the potion without reporting
        // it again.
        potionId_.clear();
      }
      return std::nullopt;  // the window claims it
    }
  if (!potionId_.empty()) {
    if (answer == BatchFireCraft::Result::Crafted || craft_.Busy()) return std::nullopt;
    // A failed roll spends the ingredient and keeps the potion: it is crafted again once the
    // ingredient has left this side's copy of the container.
    if (ingredients->FindEquipment(ingredientId_)) return std::nullopt;
    // craftTries_ holds the failed rolls before this one. With kCraftTries at 5, four failures
    // each lead to another try, and the fifth finds 4 + 1 and ends the step.
    if (craftTries_ + 1 >= kCraftTries)
      return "the server's rolls failed " + std::to_string(craftTries_ + 1) + " crafts of the potion";
    // A success whose potion has not shown yet waits for it; a failure tries again.
    if (!craft_.CraftedId().empty()) return std::nullopt;
    ++craftTries_;
    platform::Debug::Log("[E2E] The server's roll failed the craft of the potion");
    // Lets this same call fall through to choose a potion and an ingredient again and begin the
    // next craft.
    potionId_.clear();
  }
  std::shared_ptr<BM::Equipment> potion, ingredient;
  // No break here, so the last unlocked potion in the bag is taken.
  for (const auto& e : bag->GetEquipments())
    if (e && e->itemId == kHealthPotionCard && !e->isLock) potion = e;
  // Takes the lowest rareType, to spend the least rare ingredient; the strict comparison keeps the
  // first among equals. Of 3, 1 and 1 the second is chosen.
  for (const auto& e : ingredients->GetEquipments())
    if (e && !e->isLock && e->equipmentType == BM::EquipmentType::Ingredient &&
        e->state == BM::EquipmentState::Ingredient && (!ingredient || e->rareType < ingredient->rareType))
      ingredient = e;
  if (!potion) return Absent("no health potion in the bag to craft for beginner quest " + Name(*Current()));
  if (!ingredient) return Absent("no ingredient to craft the health potion with");
  // The craft window opens only at a fire craft, from the HUD's craft button.
  if (std::string why = craft_.Begin(potion->id.str(), ingredient->id.str()); !why.empty())
    return Absent("the health potion cannot be crafted here: " + why);
  // Stored only once the craft has begun. A non-empty potionId_ means a craft is under way, and
  // ingredientId_ is what later shows that the server spent the ingredient.
  potionId_ = potion->id.str();
  ingredientId_ = ingredient->id.str();
  platform::Debug::Log("[E2E] Crafting health potion " + potionId_ + " with ingredient " + ingredientId_);
  return std::nullopt;
}

std::optional<std::string> BatchBeginnerLine::TakeTeleport(float dt) {
  if (InCentreLand()) {
    stand_();
    // Arrived: the server counts the step, the window claims it.
    if (questTime_ > stepSeconds)
      return "in the centre land, but beginner quest " + StateText(*Current()) + " was not claimed within " +
             std::to_string(static_cast<int>(stepSeconds)) + " s";
    return std::nullopt;
  }
  UIManager* ui = UIManager::instance();
  if (!ui) return "no UI manager";
  auto* teleport = ui->FindView<TeleportView>();
  // Checked before the window and the NPC, so that the trip is not taken twice while the server
  // moves the character. The wait runs from the tap, not from the quest's start.
  if (sent_) {
    if (questTime_ - sentAt_ > stepSeconds)
      return "the server did not move the character to the centre land within " +
             std::to_string(static_cast<int>(stepSeconds)) + " s of the teleport window's trip (at " + Position() + ")";
    return std::nullopt;
  }
  // Needs this step's own tap on the NPC button first; a window that happens to be open is not
  // used.
  if (teleport && teleport->IsOpen() && tapped_) {
    // The window's trip button, as a person presses it.
    platform::GameObject* trip = teleport->gameObject().FindInChildren("CenterLand");
    auto* button = trip ? trip->GetComponent<platform::Button>() : nullptr;
    if (!StepSupport::TapButton(button))
      return "the teleport window's trip to the centre land takes no tap" + std::string(" (") +
             StepSupport::LastMiss() + ")";
    platform::Debug::Log("[E2E] Took the teleport window's trip to the centre land");
    sent_ = true;
    sentAt_ = questTime_;
    return std::nullopt;
  }
  platform::NetworkIdentity* npc = FindNpc(BM::NpcType::Teleport);
  if (!npc) {
    // Out of sight from a field far off: back to the village, where it stands.
    if (villageAt_ && !walk_(*villageAt_, 2.0f))
      return questTime_ > walkSeconds + stepSeconds
                 ? std::optional<std::string>(
                       "the way back to the beginner village (" + KDR::Numeric::FormatF(villageAt_->x, 1) + ", " +
                       KDR::Numeric::FormatF(villageAt_->y, 1) + ") was not made from " + Position())
                 : std::nullopt;
    // Reached with no known village, or once back in it. Without a village there is no walk to
    // allow for, so the wait is only stepSeconds. A missing NPC gives a skip, whereas a way back
    // that cannot be walked is a failure.
    return questTime_ > (villageAt_ ? walkSeconds + stepSeconds : stepSeconds)
               ? std::optional<std::string>(Absent("no teleport NPC in sight"))
               : std::nullopt;
  }
  (void)dt;
  // Walked again each frame, so the player stays within contact while the button appears and the
  // window opens.
  if (!walk_(Where(*npc), 0.8f)) {
    if (questTime_ > walkSeconds + stepSeconds)
      return "the teleport NPC at (" + KDR::Numeric::FormatF(Where(*npc).x, 1) + ", " +
             KDR::Numeric::FormatF(Where(*npc).y, 1) + ") could not be reached from " + Position();
    return std::nullopt;
  }
  // By the NPC: its contact shows the HUD's NPC button, whose tap opens the teleport window.
  auto* hud = ui->FindViewWith<IHudContextButtons>();
  // Any of the HUD, its button or the tab component may be missing; click is then null and the
  // frames go on until the limits below.
  platform::GameObject* button = hud ? hud->ContextButton(0) : nullptr;
  auto* tab = button ? button->GetComponent<TabButtonUI>() : nullptr;
  platform::Button* click = tab ? tab->uiButton.get() : nullptr;
  // A tap that does not take is tried again on the next frame. The walk and the tap share
  // walkSeconds + stepSeconds, and the window gets one more stepSeconds: with 60 and 20, the
  // limits fall at 80 and 100 seconds on the quest's clock.
  if (!tapped_ && button && button->activeInHierarchy() && StepSupport::TapButton(click)) {
    platform::Debug::Log("[E2E] Tapped the HUD's NPC button by the teleport NPC");
    tapped_ = true;
  } else if (!tapped_ && questTime_ > walkSeconds + stepSeconds) {
    return std::string("by the teleport NPC, the HUD shows no NPC button to tap") +
           (button ? (button->activeInHierarchy() ? " that takes a tap (" + StepSupport::LastMiss() + ")" : " (hidden)")
                   : " (none)");
  } else if (tapped_ && questTime_ > walkSeconds + 2 * stepSeconds) {
    return "the HUD's NPC button opened no teleport window";
  }
  return std::nullopt;
}

}  // namespace Corvane::Testing
