/*
 * Reads the head of a serialized network message to tell which object and which remote call it
 * concerns. Both reading methods check the message id first, then skip the id at the front of the
 * payload and take the fields behind it in wire order. A payload that ends too early raises
 * WireReadError, which becomes a fallback value here. Objects and calls are looked up in the
 * replication layer's live tables, so an answer depends on what is spawned and registered at that
 * moment.
 */
#include "net/NetworkInfoProvider.h"

#include "core/utils/Regex.h"
#include "net/SpawnTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkMessages.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/RemoteCalls.h"

using platform::NetworkMessages;

namespace {

// GetNetId reads the object id at the same place for each type listed here, straight after the
// message id. A type with another layout must not be added, or other bytes would be taken for an
// id.
bool CarriesNetId(uint16_t id) {
  using namespace platform;
  return id == NetworkMessages::Id<CommandMessage>() || id == NetworkMessages::Id<RpcMessage>() ||
         id == NetworkMessages::Id<SpawnMessage>() || id == NetworkMessages::Id<ChangeOwnerMessage>() ||
         id == NetworkMessages::Id<ObjectDestroyMessage>() || id == NetworkMessages::Id<ObjectHideMessage>() ||
         id == NetworkMessages::Id<EntityStateMessage>();
}

bool IsCall(uint16_t id) {
  return id == NetworkMessages::Id<platform::CommandMessage>() || id == NetworkMessages::Id<platform::RpcMessage>();
}

}  // namespace

std::optional<uint32_t> NetworkInfoProvider::GetNetId(const platform::NetworkMessageInfo& message) {
  if (!CarriesNetId(message.messageId)) return std::nullopt;
  platform::NetworkReader reader(message.message);
  try {
    // Read only to move past the message id, which is already known from messageId.
    reader.ReadUShort();
    return reader.ReadUInt();
  } catch (const platform::WireReadError&) {
    return std::nullopt;
  }
}

platform::NetworkIdentity* NetworkInfoProvider::GetNetworkIdentity(std::optional<uint32_t> netId) {
  if (!netId) return nullptr;
  if (platform::NetworkServer::active()) return platform::NetworkServer::FindSpawned(*netId);
  if (platform::NetworkClient::active()) return platform::NetworkClient::FindSpawned(*netId);
  return nullptr;
}

std::string NetworkInfoProvider::GetRpcName(const platform::NetworkMessageInfo& message) {
  if (!IsCall(message.messageId)) return {};
  platform::NetworkReader reader(message.message);
  try {
    reader.ReadUShort();
    const uint32_t netId = reader.ReadUInt();
    const uint8_t componentIndex = reader.ReadByte();
    const uint16_t functionHash = reader.ReadUShort();
    return GetRpcName(netId, componentIndex, functionHash);
  } catch (const platform::WireReadError&) {
    return std::string(kUnidentifiedRpcName);
  }
}

std::string NetworkInfoProvider::GetRpcName(uint32_t, uint8_t, uint16_t functionHash) {
  const platform::RemoteCallEntry* entry = platform::RemoteProcedureCalls::Find(functionHash);
  // An unknown hash gives the same text as a payload that is too short, so a report does not tell
  // the two apart.
  if (!entry) return std::string(kUnidentifiedRpcName);
  return entry->className + "." + MethodNameTrimmer::FixMethodName(entry->methodName);
}

std::string NetworkInfoProvider::GetTemplateNameFromAssetId(platform::NetworkIdentity* identity) {
  platform::NetworkManager* manager = platform::NetworkManager::Instance();
  if (!identity || !manager) return "Unknown";
  auto matches = [identity](const platform::SpawnTemplate& t) {
    return t.create && TemplateAssetId(t) == identity->assetId;
  };
  if (matches(manager->playerPrefab)) return manager->playerPrefab.name;
  for (const platform::SpawnTemplate& t : manager->spawnPrefabs)
    if (matches(t)) return t.name;
  return identity->gameObject().name();
}

std::string NetworkInfoProvider::MethodNameTrimmer::FixMethodName(std::string_view methodName) {
  static const KDR::Regex prefix("^InvokeUserCode_");
  // Word characters include the underscore, so the match starts at the first double underscore
  // before a capital: "CmdBuy__Int32__String" becomes "CmdBuy", while "Cmd__buy" stays whole.
  static const KDR::Regex suffix("__[A-Z][\\w`]*$");
  return suffix.Replace(prefix.Replace(methodName, ""), "");
}
