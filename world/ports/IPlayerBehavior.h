#pragma once
// The player object (`PlayerBehavior`) as the world configuration download uses it: the command a
// client sends and the targeted reply the server sends back. The player object registers both
// remote calls and hands their bodies to WorldConfigCommands.
#include <memory>

#include "data/records/WorldLandRecords.h"

class IPlayerBehavior {
 public:
  virtual ~IPlayerBehavior() = default;

  // Client: sends "System.Void PlayerBehavior::CmdRequestWorldConfig()" (no arguments).
  virtual void CmdRequestWorldConfig() = 0;
  // Server: sends this player's client "System.Void PlayerBehavior::TargetReceiveWorldConfig(WorldConfig)";
  // the configuration may be null.
  virtual void TargetReceiveWorldConfig(std::shared_ptr<const KDR::DataModels::BaseModels::WorldConfig> config) = 0;
};
