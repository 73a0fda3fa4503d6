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
  virtual void OnGetJailTime(const ILocalPlayer* player, float remainingSeconds) = 0;
  virtual void OnUnlockJailRejected(const ILocalPlayer* player,
                                    KDR::DataModels::BaseModels::JailUnlockRules::Rejection reason,
                                    float remainingSeconds, int32_t costPerHour) = 0;
  virtual void OnUnlockJailSucceeded(const ILocalPlayer* player) = 0;
};
