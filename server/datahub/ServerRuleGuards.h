#pragma once
// Small rules that decide whether a request may go ahead; the server's command handlers and the
// client's windows ask the same ones so that both sides judge alike. Pure functions of their
// arguments, callable from any thread.
#include <cstdint>
#include <string_view>

#include "characters/LandReturnRules.h"
#include "clans/rules/VillagePlacementRules.h"
#include "data/records/ChatRecords.h"

// The moderator's account edits and character saves.
class AdminSaveRules {
 public:
  // No one edits himself, the administrator (the configured name, compared exactly) or another
  // moderator; an empty caller or target edits nothing.
  static bool CanModeratorEditAccount(std::string_view callerName, std::string_view targetName,
                                      std::string_view adminName, bool targetIsModerator);
  static bool IsValidCharacterSave(bool isNull, std::string_view characterId) {
    return !isNull && !characterId.empty();
  }
};

// The paid early release from jail: the rules the client's quote uses too.
using JailUnlockRules = KDR::DataModels::BaseModels::JailUnlockRules;
