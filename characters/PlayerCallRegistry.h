#pragma once
// The remote calls of the character classes, in their registration order: the player object's 199
// commands and 200 client calls, and the character base's 16 display calls. A call is known by its
// signature text; its function id is the low 16 bits of the FNV-1a hash of that text
// (platform/replication/Hash.h), and registering a second call under a taken id fails.
//
// A call whose parameter list its feature has not fixed yet holds an empty signature: it keeps its
// place in the order and is registered once its feature gives the text.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/replication/RemoteCalls.h"

class PlayerBehavior;

enum class PlayerCallKind : uint8_t { Command, Targeted, Broadcast };

struct PlayerCall {
  PlayerCallKind kind;
  std::string_view method;
  std::string_view signature;  // empty: not fixed yet
};

namespace PlayerCallRegistry {

// The player object's commands, then its client calls, in registration order.
std::span<const PlayerCall> PlayerBehaviorCalls();
// The character base's calls, in registration order.
std::span<const PlayerCall> CharacterBehaviorCalls();

// The beginner quest id to its step in the beginner chain (28 entries, 305 to 333 without 309).
int32_t BeginnerQuestStep(int32_t questId);  // 0 for a quest outside the chain
inline constexpr int32_t BEGINNER_QUEST_FINAL = 333;
inline constexpr int32_t MAX_BEGINNER_PROGRESS_POINT = 29;

// Registers every call with a signature, once per process; a call no feature serves yet gets a
// handler that checks the side and the class and drops the call with a warning.
void RegisterPlayerBehaviorCalls();
void RegisterCharacterBehaviorCalls();

// The signature of the player object's call of that method name; empty when the table holds no
// such call, has not fixed its text, or holds two overloads of that name.
std::string_view PlayerSignature(std::string_view method);
// The same, and std::logic_error when there is none: a feature serving a call the table does not
// know is a build fault, found at start-up.
std::string_view RequirePlayerSignature(std::string_view method);
platform::RemoteCallType PlayerCallType(std::string_view method);
// True when the call of that signature has a body of its own: registered, and not the warning
// that drops a call no feature serves.
bool IsServed(std::string_view signature);

// A later subsystem serves one of the player object's calls by its method name at start-up, with a
// free function taking the player object first (the side, the class and the payload are checked
// as for the class's own bodies):
//
//   PlayerCallRegistry::Serve("CmdSellItem", &ItemCommands::SellItem);  // void(PlayerBehavior&, Str, int32_t)
template <class... A>
void Serve(std::string_view method, void (*body)(PlayerBehavior&, A...)) {
  RegisterPlayerBehaviorCalls();
  platform::RemoteProcedureCalls::Serve(PlayerCallType(method), RequirePlayerSignature(method), body);
}

}  // namespace PlayerCallRegistry
