/*
 * Keeps one process-wide table from 16-bit function ids to remote-call entries, and holds the
 * checks that the header's typed invokers run before a call's body. Register and Serve derive the
 * id from the signature text and fill the table; Find and the name lookup read it back. The table
 * is touched only under its mutex, and entries are added but not erased. An invoker runs CheckSide
 * first, then tests the target's class, reads the arguments and runs CheckFullyRead last before
 * the body.
 */
#include "platform/replication/RemoteCalls.h"

#include <mutex>
#include <unordered_map>

#include "platform/engine/Debug.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkServer.h"

namespace platform {
namespace {

struct Registry {
  std::mutex mutex;
  // Rehashing an unordered_map does not move its elements, so a pointer from Find stays good after
  // the lock is released and more calls are registered.
  std::unordered_map<uint16_t, RemoteCallEntry> entries;
};

Registry& registry() {
  // Built on first use, so a class that registers during static initialisation finds the table
  // ready.
  static Registry r;
  return r;
}

const char* KindName(RemoteCallType t) {
  switch (t) {
    case RemoteCallType::Command: return "command";
    case RemoteCallType::ClientRpc: return "broadcast call";
    case RemoteCallType::TargetRpc: return "targeted call";
  }
  return "call";
}

}  // namespace

std::string CallSignature(std::string_view className, std::string_view methodName,
                          std::initializer_list<std::string_view> parameterTypes) {
  std::string s = "System.Void ";
  s.append(className).append("::").append(methodName).append("(");
  bool first = true;
  for (auto p : parameterTypes) {
    // The comma goes before each type except the first, without a space: the text is hashed, so
    // one extra character would change the id.
    if (!first) s += ",";
    s.append(p);
    first = false;
  }
  s += ")";
  return s;
}

std::string RemoteProcedureCalls::MethodNameOf(std::string_view signature) {
  const auto colons = signature.find("::");
  const auto open = signature.find('(');
  if (colons == std::string_view::npos || open == std::string_view::npos || open < colons)
    return std::string(signature);
  return std::string(signature.substr(colons + 2, open - colons - 2));
}

namespace {
std::string ClassNameOf(std::string_view signature) {
  constexpr std::string_view kPrefix = "System.Void ";
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. Without the prefix the class name begins at 0.
  auto start = signature.rfind(kPrefix, 0) == 0 ? kPrefix.size() : 0;
  const auto colons = signature.find("::");
  if (colons == std::string_view::npos || colons < start) return {};
  return std::string(signature.substr(start, colons - start));
}
}  // namespace

uint16_t RemoteProcedureCalls::Register(RemoteCallType type, std::string_view signature, RemoteCallDelegate invoke,
                                        bool requiresAuthority) {
  const uint32_t hash = Fnv1a32(signature);
  const uint16_t id = LowBits16(hash);
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.entries.find(id);
  if (it != r.entries.end()) {
    const RemoteCallEntry& held = it->second;
    // The first delegate and authority flag stay in force; those passed now are dropped. Replacing
    // a body is the work of Serve.
    if (std::string_view(held.signature) == signature && held.type == type) return id;  // the same call again
    throw RemoteCallCollisionError("RemoteProcedureCalls: the " + std::string(KindName(type)) + " '" +
                                   std::string(signature) + "' has the function id " + std::to_string(id) + " of the " +
                                   KindName(held.type) + " '" + held.signature + "'");
  }
  RemoteCallEntry e;
  e.id = id;
  e.hash = hash;
  e.type = type;
  e.signature = std::string(signature);
  e.className = ClassNameOf(signature);
  e.methodName = MethodNameOf(signature);
  // Only a command can require authority; the flag is false for both client calls whatever was
  // passed.
  e.requiresAuthority = type == RemoteCallType::Command && requiresAuthority;
  e.invoke = std::move(invoke);
  r.entries.emplace(id, std::move(e));
  return id;
}

uint16_t RemoteProcedureCalls::Serve(RemoteCallType type, std::string_view signature, RemoteCallDelegate invoke,
                                     bool requiresAuthority) {
  const uint16_t id = LowBits16(Fnv1a32(signature));
  {
    auto& r = registry();
    // Held to the end of this block only: Register below locks the same mutex, which is not
    // recursive.
    std::lock_guard lock(r.mutex);
    auto it = r.entries.find(id);
    if (it != r.entries.end()) {
      RemoteCallEntry& held = it->second;
      if (std::string_view(held.signature) != signature || held.type != type)
        throw RemoteCallCollisionError("RemoteProcedureCalls: cannot serve the " + std::string(KindName(type)) + " '" +
                                       std::string(signature) + "': the function id " + std::to_string(id) +
                                       " belongs to the " + KindName(held.type) + " '" + held.signature + "'");
      // Only the body changes. An entry already held keeps its own authority flag, and the
      // argument matters only when Register creates the entry.
      held.invoke = std::move(invoke);
      return id;
    }
  }
  return Register(type, signature, std::move(invoke), requiresAuthority);
}

const RemoteCallEntry* RemoteProcedureCalls::Find(uint16_t id) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.entries.find(id);
  return it == r.entries.end() ? nullptr : &it->second;
}

std::string RemoteProcedureCalls::GetFunctionMethodName(uint16_t id) {
  const RemoteCallEntry* e = Find(id);
  if (!e) return {};
  return e->className.empty() ? e->methodName : e->className + "." + e->methodName;
}

std::size_t RemoteProcedureCalls::Count() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  return r.entries.size();
}

// Commands run where the server is active, both kinds of client call where the client is. A
// process with both active passes every kind.
bool RemoteProcedureCalls::CheckSide(RemoteCallType type, std::string_view methodName) {
  switch (type) {
    case RemoteCallType::Command:
      if (NetworkServer::active()) return true;
      Debug::LogError("Command " + std::string(methodName) + " called on client.");
      return false;
    case RemoteCallType::TargetRpc:
      if (NetworkClient::active()) return true;
      Debug::LogError("TargetRPC " + std::string(methodName) + " called on server.");
      return false;
    case RemoteCallType::ClientRpc:
      if (NetworkClient::active()) return true;
      Debug::LogError("RPC " + std::string(methodName) + " called on server.");
      return false;
  }
  return false;
}

void RemoteProcedureCalls::ReportWrongClass(std::string_view methodName) {
  Debug::LogError("[RemoteCalls] " + std::string(methodName) +
                  " reached a component of another class; the call is dropped");
}

// Leftover bytes mean that sender and receiver disagree on the parameters. Throwing here, before
// the body runs, keeps a call with misread arguments from taking effect.
void RemoteProcedureCalls::CheckFullyRead(const NetworkReader& r, std::string_view methodName) {
  if (r.Remaining() != 0)
    throw WireReadError("the arguments of " + std::string(methodName) + " leave " + std::to_string(r.Remaining()) +
                        " bytes unread");
}

}  // namespace platform
