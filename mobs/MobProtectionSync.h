#pragma once
// The shield of a mob, beside it on its object: the protection seconds left and whether its auto
// shield is on. Both change on the server only and reach every client.
//
// State: full, the float then the bool; delta, the 64-bit dirty mask, then the float for bit 1 and
// the bool for bit 2. A protection time that is not a finite number is refused on reading.
#include "platform/engine/Object.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/SyncVar.h"

class MobBehavior;

class MobProtectionSync : public platform::NetworkBehaviour {
 public:
  platform::SyncVar<float> protectionTime{this, 0.0f};
  platform::SyncVar<bool> autoShieldActive{this, false};
  platform::Ref<MobBehavior> mobBehavior;

  void OnProtectionTimeChanged(float oldValue, float newValue) { (void)oldValue, (void)newValue; }
  void OnAutoShieldChanged(bool oldValue, bool newValue) { (void)oldValue, (void)newValue; }

  void OnDeserialize(platform::NetworkReader& reader, bool initialState) override;
};
