#pragma once
// The land type of any character, as a synchronised variable of its own component. The player's
// subclass (PlayerMap) adds the per-player counters.
#include "data/records/CharacterKinds.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/SyncVar.h"

class CharacterMap : public platform::NetworkBehaviour {
 public:
  using LandType = KDR::DataModels::BaseModels::LandType;

  platform::SyncVar<LandType> landType{this, LandType::CenterLand};

  LandType NetworklandType() const { return landType; }
  void NetworklandType(LandType value) { landType = value; }

  void OnSerialize(platform::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(platform::NetworkReader& reader, bool initialState) override;
};
