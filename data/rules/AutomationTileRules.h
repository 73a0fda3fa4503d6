#pragma once
// The automation-tile balance: how many tiles auto-farm may still mine at full yield. The balance
// never leaves [0, 2147483647], whatever amount is added to it.
#include <cstdint>

class AutomationTileRules {
 public:
  static bool IsDepleted(int32_t balance) { return balance < 1; }
  // One tile mined by auto-farm.
  static int32_t Consume(int32_t balance) { return balance > 0 ? balance - 1 : 0; }
  // balance + delta in 64 bits, held to [0, 2147483647].
  static int32_t Apply(int32_t balance, int32_t delta);
  static bool CanAutoFarmMine(bool autoFarm, int32_t balance) { return !autoFarm || balance > 0; }
  // The farm settings stay as they are while auto-farm heads back to the village with no tiles left.
  static bool IsFarmConfigLocked(bool autoFarm, bool returningToVillage, int32_t balance) {
    return autoFarm && returningToVillage && balance < 1;
  }
};
