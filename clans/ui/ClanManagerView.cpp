#include "clans/ui/ClanManagerView.h"

#include "core/utils/Numeric.h"

ClanManagerView::FoundingVerdict ClanManagerView::CheckFounding(const FoundingFacts& facts) {
  if (!facts.hasConfig) return {FoundingStep::Nothing, 0};
  if (facts.seasonDays < facts.clanDayAppear) return {FoundingStep::Notice, kSeasonDayDialog};
  if (facts.diamonds < facts.createClanCost) return {FoundingStep::InsufficientMoney, 0};
  if (facts.inClan) return {FoundingStep::Notice, kInClanDialog};
  if (facts.name.empty()) return {FoundingStep::Notice, kEmptyNameDialog};
  if (facts.badWord) return {FoundingStep::Notice, kBadNameDialog};
  return {FoundingStep::Send, 0};
}

std::string ClanManagerView::CooldownText(platform::DateTime leftAt, double cooldownSeconds, platform::DateTime now) {
  platform::TimeSpan left = leftAt.ToUniversalTime().AddSeconds(cooldownSeconds) - now.ToUniversalTime();
  if (left.ticks < 0) left = platform::TimeSpan(0);
  return KDR::Numeric::FormatText("{0:D2}h{1:D2}m{2:D2}s", left.Hours(), left.Minutes(),
                                  static_cast<int32_t>((left.ticks / platform::TimeSpan::kTicksPerSecond) % 60));
}
