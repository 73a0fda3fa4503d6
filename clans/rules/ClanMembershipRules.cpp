/*
 * Rules for leaving, joining and naming clans, computed from the arguments without changing any
 * stored state. The remaining cooldown feeds CooldownText, and a name is judged by
 * CheckNewClanName before ClanIdWithSuffix turns it into an id.
 */
#include "clans/rules/ClanMembershipRules.h"

#include <cstdio>

#include "core/time/DataUtilsTime.h"
#include "data/records/Clan.h"
#include "session/ClientManager.h"

namespace ClanMembershipRules {

std::optional<platform::TimeSpan> GetJoinClanRemanningTime(platform::DateTime nowUtc, std::string_view leaveTime,
                                                           float cooldownSeconds) {
  platform::DateTime left;
  // A missing or unreadable leave time counts as no cooldown.
  if (leaveTime.empty() || !KDR::DataModel::Utils::DataUtils::TryStringToUtcTime(leaveTime, left)) return std::nullopt;
  const platform::DateTime until = left.AddSeconds(cooldownSeconds);
  // For a leave at 10:00:00 and a cooldown of 3600 seconds, 10:20:00 leaves 40 minutes, and
  // 11:00:00 exactly leaves none.
  if (until <= nowUtc) return std::nullopt;
  return until - nowUtc;
}

std::string CooldownText(const std::optional<platform::TimeSpan>& left) {
  // No remaining time prints as "00h00m00s".
  const platform::TimeSpan span = left.value_or(platform::TimeSpan::Zero());
  char text[32];
  std::snprintf(text, sizeof text, "%02dh%02dm%02ds", span.Hours(), span.Minutes(), span.Seconds());
  return text;
}

namespace {

// One UTF-8 code point from `text` at `i`; false for a broken sequence.
bool NextCodePoint(std::string_view text, std::size_t& i, char32_t& out) {
  const auto b = static_cast<unsigned char>(text[i]);
  // The lead byte tells how many bytes follow, and -1 marks a byte that cannot start a sequence.
  // For 0xC3 0xA9 one byte follows: the mask 0x1F leaves 3, and shifting in 0x29 gives 0xE9.
  int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) return false;
  char32_t c = extra == 0 ? b : b & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
    if ((next >> 6) != 2) return false;
    c = (c << 6) | (next & 0x3F);
  }
  // The index moves only after the whole sequence has been read, so a failure leaves it where it
  // was.
  i += static_cast<std::size_t>(extra) + 1;
  out = c;
  return true;
}

}  // namespace

ClanNameProblem CheckNewClanName(std::string_view name, bool hasBadWord) {
  if (name.find_first_not_of(" \t") == std::string_view::npos) return ClanNameProblem::Empty;
  std::size_t count = 0;
  const std::string whole(name);
  for (std::size_t i = 0; i < name.size();) {
    // The position is kept before NextCodePoint moves it on, because ValidateInput is given the
    // place where the character starts.
    const int index = static_cast<int>(i);
    char32_t c = 0;
    if (!NextCodePoint(name, i, c)) return ClanNameProblem::BadCharacter;
    // The underscore is the server suffix's separator; a control character breaks notices.
    if (c < 0x20 || c == 0x7F || c == U'_' || ClientManager::ValidateInput(whole, index, c) == 0)
      return ClanNameProblem::BadCharacter;
    // The limit counts code points, not bytes, so a two-byte letter counts once.
    if (++count > kMaxClanNameLength) return ClanNameProblem::TooLong;
  }
  if (KDR::DataModels::BaseModels::ClanData::IsNpcClanName(name)) return ClanNameProblem::Reserved;
  // The Orc clans are the game's own: no player clan's name may pass for one.
  if (name.find("Orc") != std::string_view::npos) return ClanNameProblem::Reserved;
  if (hasBadWord) return ClanNameProblem::BadWord;
  return ClanNameProblem::None;
}

// "Wolves" on server 3 becomes "Wolves_3". A name that passed CheckNewClanName has no underscore,
// so the one added here is the only one.
std::string ClanIdWithSuffix(std::string_view name, int32_t serverIndex) {
  std::string id(name);
  id.push_back('_');
  id.append(std::to_string(serverIndex));
  return id;
}

}  // namespace ClanMembershipRules
