#pragma once
// The world configuration download as the player object runs it: its request wrapper on the
// client, its command's body on the server and its reply's body on the client. The player object
// registers the remote calls under these signatures and calls these functions from them.
#include <memory>
#include <string_view>

#include "data/records/WorldLandRecords.h"
#include "net/ports/IPlayerBehavior.h"

namespace WorldConfigCommands {

inline constexpr std::string_view kRequestWorldConfig = "System.Void PlayerBehavior::RequestWorldConfig()";
inline constexpr std::string_view kCmdRequestWorldConfig = "System.Void PlayerBehavior::CmdRequestWorldConfig()";
inline constexpr std::string_view kTargetReceiveWorldConfig =
    "System.Void PlayerBehavior::TargetReceiveWorldConfig(WorldConfig)";
// The login progress signal the step "world_config" waits for.
inline constexpr std::string_view kWorldConfigSignal = "[World Map config Init]";

// Client: with the network client active, sends the command and marks a request open at the world
// manager; otherwise only the side-guard warning.
void RequestWorldConfig(IPlayerBehavior& player);
// Server: answers the sender with the world configuration the server builds its lands from.
void CmdRequestWorldConfig(IPlayerBehavior& sender);
// Client: hands the configuration (possibly null) to the world manager, then reports the login
// progress signal to the session.
void TargetReceiveWorldConfig(std::shared_ptr<const KDR::DataModels::BaseModels::WorldConfig> config);

}  // namespace WorldConfigCommands
