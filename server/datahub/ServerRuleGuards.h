#pragma once
// Small rules that decide whether a request may go ahead; the server's command handlers and the
// client's windows ask the same ones so that both sides judge alike. Pure functions of their
// arguments, callable from any thread.
#include <cstdint>
#include <string_view>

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

// The return to the central land.
class LandReturnRules {
 public:
  static bool CanReturnToCenterLand(bool inSourceLand, bool captchaCaptured) {
    return inSourceLand && !captchaCaptured;
  }
};

// A building's footprint inside its village.
class VillagePlacementRules {
 public:
  // Both axes of the square footprint (`halfFootprint` around the position) lie in the village.
  static bool IsFootprintInsideVillage(int32_t centerX, int32_t centerY, int32_t villageHalfSize, int32_t posX,
                                       int32_t posY, int32_t halfFootprint);

 private:
  static bool IsAxisInside(int32_t center, int32_t villageHalfSize, int32_t pos, int32_t halfFootprint);
};

// The paid early release from jail.
class JailUnlockRules {
 public:
  using Rejection = KDR::DataModels::BaseModels::JailUnlockRules::Rejection;
  // Hours asked for the release from the whole remaining sentence.
  static constexpr int32_t UnlockAllHours = 2147483647;
  static constexpr int32_t SecondsPerHour = 3600;

  // Whole hours left, rounded up; 0 without a sentence (or one too long to count).
  static int32_t RemainingSentenceHours(double remainingSeconds);
  // The price of `hours` (UnlockAllHours: all that remain); false when they cannot be bought.
  static bool TryGetCost(int32_t hours, double remainingSeconds, int32_t costPerHour, int32_t& cost);
  // The price may not have risen above what the player was shown.
  static bool IsPriceAccepted(int32_t actualCost, int32_t expectedCost) {
    return actualCost > 0 && expectedCost > 0 && actualCost <= expectedCost;
  }
  static double SecondsToRemove(int32_t hours, double remainingSeconds);
};
