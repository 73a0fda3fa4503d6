#pragma once
// The jail unlock window (`UnlockJailView`). The UI manager finds and opens it by this interface;
// the player object hands it the jail time and the server's answers to an unlock. `player` is the
// player object the answer arrived on; the window ignores answers that are not for its own quote.
#include <cstdint>

#include "data/records/ChatRecords.h"

class ILocalPlayer;

class IUnlockJailWindow {
 public:
  virtual ~IUnlockJailWindow() = default;
  virtual void OnGetJailTime(const ILocalPlayer* player, float remainingSeconds) {
    (void)player, (void)remainingSeconds;
  }
  virtual void OnUnlockJailRejected(const ILocalPlayer* player,
                                    KDR::DataModels::BaseModels::JailUnlockRules::Rejection reason,
                                    float remainingSeconds, int32_t costPerHour) {
    (void)player, (void)reason, (void)remainingSeconds, (void)costPerHour;
  }
  virtual void OnUnlockJailSucceeded(const ILocalPlayer* player) { (void)player; }
};
