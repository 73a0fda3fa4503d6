/*
 * Stateless rules that derive the war's phase from the clock, the schedule and the moment of the
 * defender's loss, then decide capture and teams from that phase.
 */
#include "server/datahub/FinalWarRules.h"

bool FinalWarRules::ValidSchedule(int64_t preparation, int64_t siege, int64_t peace, int64_t returning) {
  return preparation > 0 && preparation < siege && siege < peace && peace < returning;
}

FinalWarPhase FinalWarRules::Phase(int64_t now, int64_t preparation, int64_t siege, int64_t peace, int64_t returning,
                                   int64_t lost) {
  // A schedule out of order counts as Closed at any time.
  if (!ValidSchedule(preparation, siege, peace, returning) || now < preparation) return FinalWarPhase::Closed;
  // The later moments are tested first, so Peace and Returning win over whatever the loss would
  // give.
  if (now >= returning) return FinalWarPhase::Returning;
  if (now >= peace) return FinalWarPhase::Peace;
  if (now < siege) return FinalWarPhase::Preparation;
  // With a loss at 1000, Transition lasts through 1059 and Melee starts at 1060.
  if (lost == 0) return FinalWarPhase::Siege;
  // A loss stamped far in the future must not overflow into a transition that never ends.
  if (lost > INT64_MAX - RespawnSeconds || now < lost + RespawnSeconds) return FinalWarPhase::Transition;
  return FinalWarPhase::Melee;
}

bool FinalWarRules::CanEnter(int32_t rex, int32_t legend, int32_t mythic) {
  return rex > 0 || legend > 0 || mythic > 0;
}

bool FinalWarRules::CanCapture(FinalWarPhase phase, std::string_view attacker, std::string_view owner,
                               std::string_view defender, bool eliminated) {
  if (phase != FinalWarPhase::Siege && phase != FinalWarPhase::Melee) return false;
  // An unowned building can be taken, but the defender clan itself never captures.
  return !eliminated && !attacker.empty() && attacker != owner && attacker != defender;
}

std::string FinalWarRules::Team(FinalWarPhase phase, std::string_view clan, std::string_view defender) {
  switch (phase) {
    case FinalWarPhase::Siege:
    case FinalWarPhase::Transition: return clan == defender ? "0" : "1";
    // The prefix keeps clan teams apart from "0" and "1".
    case FinalWarPhase::Melee: return "FinalWar:" + std::string(clan);
    default: return "0";
  }
}
