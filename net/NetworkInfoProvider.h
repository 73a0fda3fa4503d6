#pragma once
// Names of what a network message concerns, for the traffic reports: its object id, its object, the
// command or call it carries, the template an object was made from.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/replication/NetworkDiagnostics.h"
#include "platform/replication/ReplicationForward.h"

class NetworkInfoProvider {
 public:
  static constexpr std::string_view kUnidentifiedRpcName = "Unidentified RPC name";

  // The object id of a command, call, spawn, owner-change, destroy, hide or object-state message;
  // none for any other message or one too short to hold it.
  static std::optional<uint32_t> GetNetId(const platform::NetworkMessageInfo& message);
  // The spawned object with that id: the server's where it runs, else the client's; null otherwise.
  static platform::NetworkIdentity* GetNetworkIdentity(std::optional<uint32_t> netId);
  // The call a command or call message carries ("Class.Method"); empty for other messages.
  static std::string GetRpcName(const platform::NetworkMessageInfo& message);
  // Only the function hash is used.
  static std::string GetRpcName(uint32_t netId, uint8_t componentIndex, uint16_t functionHash);
  // The name of the template the object was made from: the player's, else the first registered
  // spawnable template with its asset id, else the object's own name; "Unknown" without an object or
  // without a network manager.
  static std::string GetTemplateNameFromAssetId(platform::NetworkIdentity* identity);

  struct MethodNameTrimmer {
    // Without a leading "InvokeUserCode_" and a trailing "__" + capital + word characters or
    // backquotes: "InvokeUserCode_CmdGetAccountInfo__Int32" -> "CmdGetAccountInfo".
    static std::string FixMethodName(std::string_view methodName);
  };
};
