/*
 * Refuses a moderator's account edit in two steps, the names first and the target's moderator flag
 * last; the caller has to supply that flag.
 */
#include "server/datahub/ServerRuleGuards.h"

#include <cmath>

namespace {

// Folds only A to Z, so "Anna" equals "ANNA" while the bytes of non-ASCII letters must match
// exactly.
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

bool AdminSaveRules::CanModeratorEditAccount(std::string_view callerName, std::string_view targetName,
                                             std::string_view adminName, bool targetIsModerator) {
  // The caller's own name is matched loosely, so a moderator "Bob" cannot edit "bob" either.
  if (callerName.empty() || targetName.empty() || EqualIgnoringCase(callerName, targetName)) return false;
  // Account names are exact keys everywhere else: a name differing in case is another account.
  if (!adminName.empty() && targetName == adminName) return false;
  return !targetIsModerator;
}
