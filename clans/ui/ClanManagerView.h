#pragma once
// The clan manager window's rules: the founding checks in their order (the server decides again),
// and the remaining leave cool-down as an application refusal shows it.
#include <cstdint>
#include <string>

#include "platform/records/DateTime.h"

class ClanManagerView {
 public:
  static constexpr int32_t kSeasonDayDialog = 208, kInClanDialog = 857, kEmptyNameDialog = 246, kBadNameDialog = 491;

  // What the window knows when the player founds a clan.
  struct FoundingFacts {
    bool hasConfig = false;
    int32_t seasonDays = 0, clanDayAppear = 6;
    int64_t diamonds = 0, createClanCost = 10;
    bool inClan = false;
    std::string name;
    bool badWord = false;
  };
  enum class FoundingStep : int32_t { Nothing, Notice, InsufficientMoney, Send };
  struct FoundingVerdict {
    FoundingStep step = FoundingStep::Nothing;
    int32_t dialog = 0;  // for Notice
    bool operator==(const FoundingVerdict&) const = default;
  };
  // The first failing check wins: no configuration (nothing), before the season day (208), too few
  // diamonds, already in a clan (857), an empty name (246), a rejected name (491); else send.
  static FoundingVerdict CheckFounding(const FoundingFacts& facts);
  // "{0:D2}h{1:D2}m{2:D2}s" of the hours, minutes and seconds components of the cool-down left: the leave time plus the cool-down, less now; zero
  // once passed.
  static std::string CooldownText(platform::DateTime leftAt, double cooldownSeconds, platform::DateTime now);
};
