#pragma once
// The final war's pure rules (the schedule and its phase, who fights whom, entry, capture and the
// reward threshold); the records of one war are in data/records/FinalWarRecords.h. The war itself is
// run by FinalWarManager on the final-war server; clients and other servers judge with the same
// rules from the values the game-logic object replicates.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/utils/EnumNames.h"
#include "data/records/FinalWarRecords.h"
#include "data/records/MemberRole.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

GAME_ENUM(FinalWarPhase, int32_t, Closed = 0, Preparation = 1, Siege = 2, Transition = 3, Melee = 4, Peace = 5,
          Returning = 6)

class FinalWarRules {
 public:
  // The score a participant needs for the reward.
  static constexpr int32_t EntryScore = 10000;
  static constexpr int32_t DefenderDiamonds = 200000;
  static constexpr int32_t AttackerDiamonds = 20000;
  static constexpr int32_t MaxBuildings = 20;
  // The length of the transition after the defender's loss.
  static constexpr int64_t RespawnSeconds = 60;
  static constexpr int32_t DefenderMainBuildingLevel = 14;

  // 0 < preparation < siege < peace < returning.
  static bool ValidSchedule(int64_t preparation, int64_t siege, int64_t peace, int64_t returning);
  // The schedule's moments are fixed: Peace and Returning come at their moments whenever the
  // defender lost, so a loss later than RespawnSeconds before Peace goes from Transition straight
  // to Peace. `lost` is 0 while the defender holds.
  static FinalWarPhase Phase(int64_t now, int64_t preparation, int64_t siege, int64_t peace, int64_t returning,
                             int64_t lost);
  // At least one fang of any kind.
  static bool CanEnter(int32_t rex, int32_t legend, int32_t mythic);
  static bool CanCapture(FinalWarPhase phase, std::string_view attacker, std::string_view owner,
                         std::string_view defender, bool eliminated);
  // "0" and "1" for the defender and everybody else during the siege and the transition; a team
  // per clan ("FinalWar:" + clan) in the melee; one team "0" otherwise.
  static std::string Team(FinalWarPhase phase, std::string_view clan, std::string_view defender);
  static bool EligibleForReward(int32_t score) { return score >= EntryScore; }
};
