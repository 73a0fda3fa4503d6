#pragma once
// The registry of remote calls, process-wide and filled class by class when each networked class is
// first used. A call is known by its signature text
//   "System.Void " + class + "::" + method + "(" + parameter type names joined by "," + ")"
// and registered under its function id, the low 16 bits of the FNV-1a hash of that text. Two calls
// with one id cannot both be reached, so the second is refused (RemoteCallCollisionError);
// registering the same call again changes nothing.
//
// Typed registration reads the arguments in parameter order with their wire forms and checks the
// side and the class before the body runs:
//
//   RemoteProcedureCalls::RegisterCommand("System.Void Door::CmdOpen(System.Int32)", &Door::UserCode_CmdOpen);
//
// A parameter of type RemoteClient* is not read: a command gets the connection the bytes came from.
//
// A class may register a call whose body a later subsystem provides: that subsystem serves it at
// start-up, before any connection exists, with a free function taking the object first:
//
//   RemoteProcedureCalls::Serve(RemoteCallType::Command, signature, &ServeUseItem);  // void(Player&, ...)
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/replication/Hash.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/ReplicationForward.h"

namespace platform {

enum class RemoteCallType : uint8_t { Command, ClientRpc, TargetRpc };

// Reads the payload and runs the call on `target`; `sender` is the connection of a command (null for
// client calls). A payload that cannot be read throws WireReadError.
using RemoteCallDelegate = std::function<void(NetworkBehaviour& target, NetworkReader& payload, RemoteClient* sender)>;

struct RemoteCallEntry {
  uint16_t id = 0;
  uint32_t hash = 0;
  RemoteCallType type = RemoteCallType::Command;
  std::string signature;
  std::string className;
  std::string methodName;
  bool requiresAuthority = true;
  RemoteCallDelegate invoke;
};

class RemoteCallCollisionError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The signature text from its parts.
std::string CallSignature(std::string_view className, std::string_view methodName,
                          std::initializer_list<std::string_view> parameterTypes);

class RemoteProcedureCalls {
 public:
  static uint16_t Register(RemoteCallType type, std::string_view signature, RemoteCallDelegate invoke,
                           bool requiresAuthority);
  static uint16_t RegisterCommand(std::string_view signature, RemoteCallDelegate invoke,
                                  bool requiresAuthority = true) {
    return Register(RemoteCallType::Command, signature, std::move(invoke), requiresAuthority);
  }
  static uint16_t RegisterRpc(std::string_view signature, RemoteCallDelegate invoke) {
    return Register(RemoteCallType::ClientRpc, signature, std::move(invoke), false);
  }
  static uint16_t RegisterTargetRpc(std::string_view signature, RemoteCallDelegate invoke) {
    return Register(RemoteCallType::TargetRpc, signature, std::move(invoke), false);
  }

  template <class C, class... A>
  static uint16_t RegisterCommand(std::string_view signature, void (C::*body)(A...), bool requiresAuthority = true) {
    return RegisterCommand(signature, MakeInvoker<C, A...>(RemoteCallType::Command, signature, body),
                           requiresAuthority);
  }
  template <class C, class... A>
  static uint16_t RegisterRpc(std::string_view signature, void (C::*body)(A...)) {
    return RegisterRpc(signature, MakeInvoker<C, A...>(RemoteCallType::ClientRpc, signature, body));
  }
  template <class C, class... A>
  static uint16_t RegisterTargetRpc(std::string_view signature, void (C::*body)(A...)) {
    return RegisterTargetRpc(signature, MakeInvoker<C, A...>(RemoteCallType::TargetRpc, signature, body));
  }

  // Puts `invoke` in place of the body held for the call (registering it when absent) and answers its
  // id. The call's type must match what was registered (RemoteCallCollisionError otherwise). Only
  // at start-up: a call that is running meanwhile would see its body change under it.
  static uint16_t Serve(RemoteCallType type, std::string_view signature, RemoteCallDelegate invoke,
                        bool requiresAuthority = true);
  template <class C, class... A>
  static uint16_t Serve(RemoteCallType type, std::string_view signature, void (*body)(C&, A...),
                        bool requiresAuthority = true) {
    return Serve(type, signature, MakeFreeInvoker<C, A...>(type, signature, body), requiresAuthority);
  }

  // The entry under the id, or null. Entries live for the whole process.
  static const RemoteCallEntry* Find(uint16_t id);
  // "Class.Method" of the call under the id; empty when there is none.
  static std::string GetFunctionMethodName(uint16_t id);
  static std::size_t Count();

  // "Command CmdX called on client." and the like: false, with that error line, on the wrong side.
  static bool CheckSide(RemoteCallType type, std::string_view methodName);
  static std::string MethodNameOf(std::string_view signature);

 private:
  template <class X>
  static X ReadArgument([[maybe_unused]] NetworkReader& r, [[maybe_unused]] RemoteClient* sender) {
    if constexpr (std::is_same_v<X, RemoteClient*>)
      return sender;
    else
      return r.Read<X>();
  }
  static void ReportWrongClass(std::string_view methodName);
  // The target as the call's class, or null. Most calls come to an object of exactly that class,
  // told by its type alone; a walk of the class tree is left to the others.
  template <class C>
  static C* TargetAs(NetworkBehaviour& target) {
    if (typeid(target) == typeid(C)) return static_cast<C*>(&target);
    return dynamic_cast<C*>(&target);
  }
  static void CheckFullyRead(const NetworkReader& r, std::string_view methodName);

  template <class C, class... A>
  static RemoteCallDelegate MakeInvoker(RemoteCallType type, std::string_view signature, void (C::*body)(A...)) {
    // A call without arguments reads no sender.
    return [type, body, method = MethodNameOf(signature)](NetworkBehaviour& target, NetworkReader& r,
                                                          [[maybe_unused]] RemoteClient* sender) {
      if (!CheckSide(type, method)) return;
      C* self = TargetAs<C>(target);
      if (!self) {
        ReportWrongClass(method);
        return;
      }
      // Braced initialisation reads the arguments left to right.
      std::tuple<std::remove_cvref_t<A>...> args{ReadArgument<std::remove_cvref_t<A>>(r, sender)...};
      CheckFullyRead(r, method);
      std::apply([&](auto&... a) { (self->*body)(a...); }, args);
    };
  }
  template <class C, class... A>
  static RemoteCallDelegate MakeFreeInvoker(RemoteCallType type, std::string_view signature, void (*body)(C&, A...)) {
    return [type, body, method = MethodNameOf(signature)](NetworkBehaviour& target, NetworkReader& r,
                                                          [[maybe_unused]] RemoteClient* sender) {
      if (!CheckSide(type, method)) return;
      C* self = TargetAs<C>(target);
      if (!self) {
        ReportWrongClass(method);
        return;
      }
      std::tuple<std::remove_cvref_t<A>...> args{ReadArgument<std::remove_cvref_t<A>>(r, sender)...};
      CheckFullyRead(r, method);
      std::apply([&](auto&... a) { body(*self, a...); }, args);
    };
  }
};

}  // namespace platform
