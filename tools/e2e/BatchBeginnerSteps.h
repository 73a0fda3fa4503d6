#pragma once
// The way out of the beginner land, played as a player plays it: the beginner quest window claims
// each step of the line once its panel sees it done (the session never sends a claim itself), and
// the session does what each step asks through the client:
//   governor   walks into the governor, whose contact the client reports; a second meeting in a row
//              walks off and comes back
//   monster    the line's kill step is done by the session's fight (it only waits here)
//   ingredient held from the beginner's bundle
//   helmet     the helmet in the bag put on through its cell in the bag and the item detail's use
//              button
//   potion     the health potion in the bag crafted with the least rare ingredient at the beginner
//              land's fire craft, through the HUD's craft button and the craft window
//              (BatchCraftSteps; a failed roll is crafted again with another ingredient)
//   centre     the line's last step: walks to the teleport NPC, taps the HUD's NPC button, which
//              opens the teleport window, and takes its trip; the arrival counts the step and the
//              window claims it
// Two verdicts: "line" once the line stands at its last step, "teleport" once the character stands
// in the centre land with the line paid out. A later run finds the line paid out and passes both.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Vector.h"
#include "tools/e2e/BatchAccountSteps.h"
#include "tools/e2e/BatchCraftSteps.h"

namespace Corvane::Testing {

class BatchBeginnerLine {
 public:
  // Holds the stick toward the target; true once the player (and the server) stand within `within`.
  using WalkTo = std::function<bool(platform::Vector2 target, float within)>;
  // Lets go of the stick.
  using Stand = std::function<void()>;

  BatchBeginnerLine(WalkTo walk, Stand stand);

  // The meetings with the governor that open the line (its first quests), judged as "beginner":
  // passed once the line has moved past them.
  AccountStepVerdict UpdateMeetings(float dt);
  // The rest of the line: "line" (the first verdict) and then "teleport".
  AccountStepVerdict UpdateLine(float dt);
  AccountStepVerdict UpdateTeleport(float dt);

  // Game seconds a step of the line may stand still before the run fails, and a walk may take.
  float stepSeconds = 20;
  float walkSeconds = 25;

 private:
  enum class Walk { None, Off, Back };
  static constexpr int32_t kHealthPotionCard = 32;
  static constexpr int kCraftTries = 8;
  // What the current quest asks, done a frame at a time; a failure's text when it cannot be done.
  std::optional<std::string> Work(float dt, bool meetingsOnly);
  std::optional<std::string> Meet(float dt);
  std::optional<std::string> WearHelmet();
  std::optional<std::string> CraftPotion(float dt);
  std::optional<std::string> TakeTeleport(float dt);
  void Moved(int32_t questId);
  void Did(const std::string& what);
  // What this world lacks for a step (an NPC, an item, a monster): the step is skipped, not failed.
  std::string Absent(std::string why);
  AccountStepVerdict Judged(const std::string& failure) const;

  WalkTo walk_;
  Stand stand_;
  BatchFireCraft craft_;
  int32_t questId_ = -2;
  float questTime_ = 0;
  int32_t claimed_ = 0;
  std::string claimedText_;
  // The meeting in progress: the walk off the governor and back for a second meeting in a row.
  Walk walk_state_ = Walk::None;
  float walkTime_ = 0;
  platform::Vector2 offFrom_;
  bool met_ = false;
  int32_t metQuest_ = -1;
  // The helmet sent to be worn, and the potion craft sent (its item and ingredient).
  std::string helmetId_;
  ItemDetailTaps helmetTaps_;
  std::string potionId_;
  std::string ingredientId_;
  int32_t craftTries_ = 0;
  // Where the governor stood: the beginner village, by the teleport NPC, the way back to it from a
  // field where the NPC is out of sight.
  std::optional<platform::Vector2> villageAt_;
  // The teleport: the NPC button tapped, the window's trip sent.
  bool tapped_ = false;
  bool sent_ = false;
  float sentAt_ = 0;
  // The first quest the line step saw, and what it did on the way.
  int32_t lineFrom_ = -1;
  bool absent_ = false;
  std::string actions_;
};

}  // namespace Corvane::Testing
