#pragma once
// Network messages: plain records (GAME_RECORD field lists) sent on their own. A message is known on
// the wire by a 16-bit id, the low bits of the FNV-1a hash of its type name (RecordName(), or a
// static MessageName() where the protocol name differs), so the type names are part of the protocol.
// Two message types whose ids agree are refused when the second one is first used.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <typeindex>
#include <typeinfo>

#include "platform/engine/Vector.h"
#include "platform/replication/Hash.h"
#include "platform/replication/WireCodec.h"

namespace platform {

class MessageIdCollisionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

template <class T>
constexpr std::string_view MessageName() {
  if constexpr (requires { T::MessageName(); })
    return T::MessageName();
  else
    return T::RecordName();
}

template <class T>
constexpr uint16_t MessageId() {
  return LowBits16(Fnv1a32(MessageName<T>()));
}

class NetworkMessages {
 public:
  // Every message frame starts with the u16 id.
  static constexpr std::size_t kIdSize = 2;

  // The id of T, recorded in the process-wide id table on first use. Throws MessageIdCollisionError
  // when another type already holds the id.
  template <class T>
  static uint16_t Id() {
    static const uint16_t id = Record(MessageId<T>(), typeid(T), MessageName<T>());
    return id;
  }
  // The type name behind an id, for logs; empty when unknown.
  static std::string NameOf(uint16_t id);

  // Id then fields.
  template <class T>
  static void Pack(const T& message, NetworkWriter& writer) {
    writer.WriteUShort(Id<T>());
    writer.Write(message);
  }

 private:
  static uint16_t Record(uint16_t id, std::type_index type, std::string_view name);
};

// ---- the layer's own messages ----

// The field list of a record without fields.
#define GAME_EMPTY_RECORD(Type)                                    \
  using RecordBase = void;                                         \
  static constexpr std::string_view RecordName() { return #Type; } \
  static constexpr auto RecordFields() { return std::tuple<>(); }

struct ReadyMessage {
  GAME_EMPTY_RECORD(ReadyMessage)
};
struct NotReadyMessage {
  GAME_EMPTY_RECORD(NotReadyMessage)
};
struct AddPlayerMessage {
  GAME_EMPTY_RECORD(AddPlayerMessage)
};

// A networked object for one observer, with its initial state (components of NetworkIdentity.h).
struct SpawnMessage {
  uint32_t netId = 0;
  bool isLocalPlayer = false;
  bool isOwner = false;
  uint64_t sceneId = 0;
  uint32_t assetId = 0;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::one();
  std::span<const uint8_t> payload;  // a view into the buffer it was read from
  GAME_RECORD(SpawnMessage, void, GAME_FIELD(netId), GAME_FIELD(isLocalPlayer), GAME_FIELD(isOwner),
              GAME_FIELD(sceneId), GAME_FIELD(assetId), GAME_FIELD(position), GAME_FIELD(rotation), GAME_FIELD(scale),
              GAME_FIELD(payload))
};

struct ObjectDestroyMessage {
  uint32_t netId = 0;
  GAME_RECORD(ObjectDestroyMessage, void, GAME_FIELD(netId))
};
// The object left this observer's interest: the client removes its copy.
struct ObjectHideMessage {
  uint32_t netId = 0;
  GAME_RECORD(ObjectHideMessage, void, GAME_FIELD(netId))
};
struct ChangeOwnerMessage {
  uint32_t netId = 0;
  bool isOwner = false;
  bool isLocalPlayer = false;
  GAME_RECORD(ChangeOwnerMessage, void, GAME_FIELD(netId), GAME_FIELD(isOwner), GAME_FIELD(isLocalPlayer))
};
// Delta state of the dirty components of one object.
struct EntityStateMessage {
  uint32_t netId = 0;
  std::span<const uint8_t> payload;
  GAME_RECORD(EntityStateMessage, void, GAME_FIELD(netId), GAME_FIELD(payload))
};
// A command (client to server): object, component index, function id and the argument bytes.
struct CommandMessage {
  uint32_t netId = 0;
  uint8_t componentIndex = 0;
  uint16_t functionHash = 0;
  std::span<const uint8_t> payload;
  GAME_RECORD(CommandMessage, void, GAME_FIELD(netId), GAME_FIELD(componentIndex), GAME_FIELD(functionHash),
              GAME_FIELD(payload))
};
// A targeted or broadcast call (server to client), laid out like a command.
struct RpcMessage {
  uint32_t netId = 0;
  uint8_t componentIndex = 0;
  uint16_t functionHash = 0;
  std::span<const uint8_t> payload;
  GAME_RECORD(RpcMessage, void, GAME_FIELD(netId), GAME_FIELD(componentIndex), GAME_FIELD(functionHash),
              GAME_FIELD(payload))
};
// Round-trip time and clock offset: the receiver answers a ping with a pong that echoes the
// sender's time and adds its own.
struct NetworkPingMessage {
  double localTime = 0;
  GAME_RECORD(NetworkPingMessage, void, GAME_FIELD(localTime))
};
struct NetworkPongMessage {
  double localTime = 0;
  double remoteTime = 0;
  GAME_RECORD(NetworkPongMessage, void, GAME_FIELD(localTime), GAME_FIELD(remoteTime))
};

// Adds the layer's messages and its object reference to the writer and reader table. Idempotent.
void RegisterReplicationWireTypes();

}  // namespace platform
