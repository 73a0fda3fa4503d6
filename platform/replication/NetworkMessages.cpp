/*
 * Keeps the table that ties each 16-bit message id to one type, and enters the layer's own
 * messages in the wire type table. Record fills the id table as message types are first used, and
 * NameOf reads it for logs; both hold its mutex.
 */
#include "platform/replication/NetworkMessages.h"

#include <mutex>
#include <unordered_map>

#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/WireTypeTable.h"

namespace platform {
namespace {

struct IdEntry {
  std::type_index type;
  std::string name;
};

struct IdTable {
  std::mutex mutex;
  std::unordered_map<uint16_t, IdEntry> ids;
};

IdTable& ids() {
  // Built on first call, so an id may be recorded even while other static objects are being
  // initialised.
  static IdTable t;
  return t;
}

}  // namespace

uint16_t NetworkMessages::Record(uint16_t id, std::type_index type, std::string_view name) {
  auto& t = ids();
  std::lock_guard lock(t.mutex);
  auto it = t.ids.find(id);
  if (it == t.ids.end()) {
    t.ids.emplace(id, IdEntry{type, std::string(name)});
  } else if (it->second.type != type) {
    // The throw leaves the static in Id() uninitialised, so each later use of the second type
    // tries again and throws again.
    throw MessageIdCollisionError("NetworkMessages: the message " + std::string(name) + " has the id " +
                                  std::to_string(id) + " of the message " + it->second.name);
  }
  return id;
}

std::string NetworkMessages::NameOf(uint16_t id) {
  auto& t = ids();
  std::lock_guard lock(t.mutex);
  auto it = t.ids.find(id);
  // The name is copied under the lock, so the caller keeps no reference into the table.
  return it == t.ids.end() ? std::string() : it->second.name;
}

void RegisterReplicationWireTypes() {
  static std::once_flag once;
  // Threads that arrive during the first call wait until all types are registered.
  std::call_once(once, [] {
    WireTypeTable::Register<ReadyMessage>("ReadyMessage");
    WireTypeTable::Register<NotReadyMessage>("NotReadyMessage");
    WireTypeTable::Register<AddPlayerMessage>("AddPlayerMessage");
    WireTypeTable::Register<SpawnMessage>("SpawnMessage");
    WireTypeTable::Register<ObjectDestroyMessage>("ObjectDestroyMessage");
    WireTypeTable::Register<ObjectHideMessage>("ObjectHideMessage");
    WireTypeTable::Register<ChangeOwnerMessage>("ChangeOwnerMessage");
    WireTypeTable::Register<EntityStateMessage>("EntityStateMessage");
    WireTypeTable::Register<CommandMessage>("CommandMessage");
    WireTypeTable::Register<RpcMessage>("RpcMessage");
    WireTypeTable::Register<NetworkPingMessage>("NetworkPingMessage");
    WireTypeTable::Register<NetworkPongMessage>("NetworkPongMessage");
    WireTypeTable::Register<NetworkIdentity*>("NetworkIdentity");
  });
}

}  // namespace platform
