#pragma once
// The final war's pure rules (the schedule and its phase, who fights whom, entry, capture and the
// reward threshold) and the records of one war: its participants and its state. The war itself is
// run by FinalWarManager on the final-war server; clients and other servers judge with the same
// rules from the values the game-logic object replicates.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/utils/EnumNames.h"
#include "data/records/MemberRole.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

GAME_ENUM(FinalWarPhase, int32_t, Closed = 0, Preparation = 1, Siege = 2, Transition = 3, Melee = 4, Peace = 5,
          Returning = 6)

struct FinalWarParticipant {
  platform::Str userName = "";
  platform::Str clan = "";
  platform::Str origin = "";
  KDR::DataModels::BaseModels::MemberRole role = KDR::DataModels::BaseModels::MemberRole::Member;
  bool departed = false;
  bool returning = false;
  bool forfeited = false;
  bool eligible = false;
  bool rejected = false;

  GAME_RECORD(FinalWarParticipant, void, GAME_FIELD(userName), GAME_FIELD(clan), GAME_FIELD(origin), GAME_FIELD(role),
              GAME_FIELD(departed), GAME_FIELD(returning), GAME_FIELD(forfeited), GAME_FIELD(eligible),
              GAME_FIELD(rejected))
};

struct FinalWarState {
  int32_t season = 0;
  int32_t edition = 0;
  platform::Str owner = "";         // the clan holding the village
  platform::Str village = "";       // the village id
  platform::Str mainBuilding = "";  // its main building's id
  int64_t defenderLost = 0;         // Unix seconds; 0 while the defender holds
  int64_t reviveAt = 0;             // Unix seconds; 0 when unset
  bool initialized = false;
  bool siegeBuildingsHealed = false;
  bool buildingsCleared = false;
  bool settled = false;
  platform::Str winner = "";
  platform::List<std::shared_ptr<FinalWarParticipant>> participants;

  GAME_RECORD(FinalWarState, void, GAME_FIELD(season), GAME_FIELD(edition), GAME_FIELD(owner), GAME_FIELD(village),
              GAME_FIELD(mainBuilding), GAME_FIELD(defenderLost), GAME_FIELD(reviveAt), GAME_FIELD(initialized),
              GAME_FIELD(siegeBuildingsHealed), GAME_FIELD(buildingsCleared), GAME_FIELD(settled), GAME_FIELD(winner),
              GAME_FIELD(participants))
};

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
