#pragma once
// The land type of any character, as a synchronised variable of its own component (change-mask
// value 1), which the server sets. The player's subclass (PlayerMap) adds the per-player counters.
#include "data/records/CharacterKinds.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/SyncVar.h"

class CharacterMap : public platform::NetworkBehaviour {
 public:
  using LandType = KDR::DataModels::BaseModels::LandType;

  platform::SyncVar<LandType> landType{this, LandType::CenterLand};

  LandType NetworklandType() const { return landType; }
  void NetworklandType(LandType value) { landType = value; }
  LandType GetLandType() const { return landType; }
  // Server only: on a client it logs the side guard's warning and changes nothing.
  void SetLandType(LandType value);

  void OnSerialize(platform::NetworkWriter& writer, bool initialState) override;
  void OnDeserialize(platform::NetworkReader& reader, bool initialState) override;
};
