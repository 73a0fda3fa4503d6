/*
 * Tests the path of a remote call from its signature text to the body that runs. The text is
 * hashed, the low 16 bits become the id, and a registry reached through static calls maps that id
 * to an entry whose invoke handler reads the arguments and calls the body. Collisions are provoked
 * on purpose with names picked to share an id. The handler tests first invoke with no server
 * running, then call Listen and repeat, so the order of those steps decides which check is met.
 * Message types get their ids from names in a similar way and are tested last.
 */
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkMessages.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/replication/SideGuards.h"
#include "platform/transport/LoopbackTransport.h"

namespace remote_calls_test {

using namespace platform;

TEST(FunctionHash, Fnv1aAndItsLow16Bits) {
  // Evaluated at compile time, so a wrong hash stops the build instead of failing a test run.
  static_assert(Fnv1a32("") == 0x811C9DC5u);
  static_assert(Fnv1a32("a") == 0xE40C292Cu);
  static_assert(Fnv1a32("foobar") == 0xBF9CF968u);
  // The id is the hash cut to its low half: 0xBF9CF968 gives 0xF968.
  static_assert(FunctionId("foobar") == 0xF968);
  // A character above 255 counts by its low 8 bits: U+0100 hashes like U+0000, U+0141 like 'A'.
  EXPECT_EQ(Fnv1a32("\xC4\x80"), Fnv1a32(std::string_view("\0", 1)));
  EXPECT_EQ(Fnv1a32("x\xC5\x81y"), Fnv1a32("xAy"));
  // Beyond the basic plane: the two UTF-16 units of U+1D11E (D834 DD1E) give 0x34 and 0x1E.
  EXPECT_EQ(Fnv1a32("\xF0\x9D\x84\x9E"), Fnv1a32("\x34\x1E"));
}

TEST(CallSignature, BuildsTheTextOfTheRule) {
  // Ids are hashed from this exact text, so a space after the comma or another type name would
  // give another id.
  EXPECT_EQ(CallSignature("PlayerBehavior", "CmdRevive", {"System.Boolean", "System.Int32"}),
            "System.Void PlayerBehavior::CmdRevive(System.Boolean,System.Int32)");
  EXPECT_EQ(CallSignature("PlayerBehavior", "CmdGetServerTime", {}), "System.Void PlayerBehavior::CmdGetServerTime()");
  EXPECT_EQ(
      RemoteProcedureCalls::MethodNameOf("System.Void PlayerBehavior::RpcHitMap(RemoteClient,Vector2Int,System.Int16)"),
      "RpcHitMap");
}

// Unrelated to Counter, so it can also serve as the target of the wrong class in the handler
// tests.
class Probe : public NetworkBehaviour {
 public:
  void Body(int32_t) {}
};

// A ready-made delegate that reads no payload and touches no target, for tests that need an entry
// but not its effect.
RemoteCallDelegate Nothing() {
  return [](NetworkBehaviour&, NetworkReader&, RemoteClient*) {};
}

TEST(RemoteProcedureCalls, RefusesTwoCallsWithOneIdAndKeepsTheSameCallOnce) {
  // These two texts share the low 16 bits of their hashes (0x92FB).
  const std::string first = "System.Void CollisionProbe::CmdProbe641(System.Int32)";
  const std::string second = "System.Void CollisionProbe::CmdProbe1080(System.Int32)";
  // Checks the premise first: the full 32-bit hashes differ, so what collides below is the
  // shortened id alone.
  ASSERT_EQ(FunctionId(first), FunctionId(second));
  ASSERT_NE(Fnv1a32(first), Fnv1a32(second));

  const uint16_t id = RemoteProcedureCalls::RegisterCommand(first, &Probe::Body);
  EXPECT_EQ(id, 0x92FB);
  // Compared with a later reading instead of a fixed number, because other tests register calls in
  // the same registry.
  const std::size_t count = RemoteProcedureCalls::Count();
  EXPECT_EQ(RemoteProcedureCalls::RegisterCommand(first, &Probe::Body), id) << "the same call again changes nothing";
  EXPECT_EQ(RemoteProcedureCalls::Count(), count);
  try {
    RemoteProcedureCalls::RegisterCommand(second, Nothing());
    // FAIL leaves the test at once, so the lookups below run only if the second call was refused.
    FAIL() << "a colliding call was registered";
  } catch (const RemoteCallCollisionError& e) {
    // The error has to name both signatures, so that whoever hits a collision can tell which two
    // calls clash.
    EXPECT_NE(std::string(e.what()).find(first), std::string::npos);
    EXPECT_NE(std::string(e.what()).find(second), std::string::npos);
  }
  // The same text as another kind of call is a collision too.
  EXPECT_THROW(RemoteProcedureCalls::RegisterRpc(first, Nothing()), RemoteCallCollisionError);

  // After both refusals the id must still lead to the first call, with nothing overwritten.
  const RemoteCallEntry* entry = RemoteProcedureCalls::Find(id);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->signature, first);
  EXPECT_EQ(entry->hash, Fnv1a32(first));
  // No authority argument was given when registering, so this is the default for a command.
  EXPECT_TRUE(entry->requiresAuthority);
  EXPECT_EQ(RemoteProcedureCalls::GetFunctionMethodName(id), "CollisionProbe.CmdProbe641");
}

// The parameter list is part of the hashed text, which gives overloads separate ids, while
// methodName leaves it out and is the same for both.
TEST(RemoteProcedureCalls, OverloadsAreTwoEntries) {
  const uint16_t one =
      RemoteProcedureCalls::RegisterCommand("System.Void OverloadProbe::CmdDeletePlayerData(System.Int32)", Nothing());
  const uint16_t two = RemoteProcedureCalls::RegisterCommand(
      "System.Void OverloadProbe::CmdDeletePlayerData(System.Int32,System.String)", Nothing());
  EXPECT_NE(one, two);
  EXPECT_EQ(RemoteProcedureCalls::Find(one)->methodName, RemoteProcedureCalls::Find(two)->methodName);
}

// The invoke handlers check the side, the class and the payload before the body runs.
class Counter : public NetworkBehaviour {
 public:
  int32_t total = 0;
  // The parameters stand in the order the payload is written below: the number, then the text.
  void Add(int32_t n, Str note) {
    total += n;
    notes.push_back(note);
  }
  std::vector<Str> notes;
};

TEST(RemoteProcedureCalls, InvokeHandlersCheckSideClassAndPayload) {
  Engine engine(EngineOptions{"calls", true, -1});
  EngineScope scope(engine);
  LogCapture log;
  // One method is registered as three kinds of call, so the differing refusals below come from the
  // kind and not from the body.
  const uint16_t cmd =
      RemoteProcedureCalls::RegisterCommand("System.Void Counter::CmdAdd(System.Int32,System.String)", &Counter::Add);
  // The RemoteClient in this signature is neither a parameter of Add nor written to the payload;
  // the same argument bytes serve all three calls.
  const uint16_t rpc = RemoteProcedureCalls::RegisterTargetRpc(
      "System.Void Counter::TargetAdd(RemoteClient,System.Int32,System.String)", &Counter::Add);
  const uint16_t bcast =
      RemoteProcedureCalls::RegisterRpc("System.Void Counter::RpcAdd(System.Int32,System.String)", &Counter::Add);
  GameObject* go = GameObject::Create("counter");
  go->AddComponent<NetworkIdentity>();
  auto* counter = go->AddComponent<Counter>();
  auto* other = go->AddComponent<Probe>();

  NetworkWriter args;
  args.WriteInt(3);
  args.WriteString(Str("x"));
  // Each call gets a fresh reader, so one attempt cannot leave the next starting partway through
  // the bytes. The sender is passed as null.
  auto invoke = [&](uint16_t id, NetworkBehaviour& target, std::span<const uint8_t> bytes) {
    NetworkReader r(bytes);
    RemoteProcedureCalls::Find(id)->invoke(target, r, nullptr);
  };

  // Neither a server nor a client runs in this context.
  invoke(cmd, *counter, args.ToSpan());
  invoke(rpc, *counter, args.ToSpan());
  invoke(bcast, *counter, args.ToSpan());
  EXPECT_TRUE(log.Contains("Command CmdAdd called on client."));
  EXPECT_TRUE(log.Contains("TargetRPC TargetAdd called on server."));
  EXPECT_TRUE(log.Contains("RPC RpcAdd called on server."));
  // A call on the wrong side is logged and dropped without an exception, and the body does not
  // run.
  EXPECT_EQ(counter->total, 0);

  // With a server running, the command checks its class and its payload.
  ASSERT_TRUE(NetworkServer::Listen(std::make_shared<LoopbackTransport>(std::make_shared<LoopbackNetwork>()), 0));
  // A target of the wrong class is also logged and dropped, whereas a malformed payload throws.
  invoke(cmd, *other, args.ToSpan());
  EXPECT_TRUE(log.Contains("CmdAdd reached a component of another class"));
  // A valid payload plus one byte. Both arguments can be read from it, yet the call must fail
  // because a byte is left over.
  NetworkWriter longer;
  longer.WriteRaw(args.ToSpan());
  longer.WriteByte(9);
  EXPECT_THROW(invoke(cmd, *counter, longer.ToSpan()), WireReadError);
  EXPECT_THROW(invoke(cmd, *counter, args.ToSpan().first(5)), WireReadError);
  EXPECT_EQ(counter->total, 0) << "nothing runs before the whole payload is read";
  invoke(cmd, *counter, args.ToSpan());
  EXPECT_EQ(counter->total, 3);
  EXPECT_EQ(counter->notes, (std::vector<Str>{"x"}));
  NetworkServer::Shutdown();
}

// Multiplies by ten so the total tells which body ran: 3 becomes 30 here, but would stay 3 through
// Counter::Add directly.
void ServedAdd(Counter& self, int32_t n, Str note) { self.Add(n * 10, note); }

TEST(RemoteProcedureCalls, ServeReplacesTheHeldBodyAndChecksLikeRegistration) {
  Engine engine(EngineOptions{"serve", true, -1});
  EngineScope scope(engine);
  LogCapture log;
  const std::string signature = "System.Void Counter::CmdServed(System.Int32,System.String)";
  // The entry starts with a body that does nothing, so any effect seen later comes from the served
  // one.
  const uint16_t id = RemoteProcedureCalls::RegisterCommand(signature, Nothing());
  const std::size_t count = RemoteProcedureCalls::Count();
  EXPECT_EQ(RemoteProcedureCalls::Serve(RemoteCallType::Command, signature, &ServedAdd), id);
  EXPECT_EQ(RemoteProcedureCalls::Count(), count) << "served in place, not added";
  // The text is the same but the kind differs, and serving refuses that just as registering does.
  EXPECT_THROW(RemoteProcedureCalls::Serve(RemoteCallType::TargetRpc, signature, &ServedAdd), RemoteCallCollisionError);
  // Not registered before: serving registers it.
  const uint16_t fresh = RemoteProcedureCalls::Serve(
      RemoteCallType::Command, "System.Void Counter::CmdServedFresh(System.Int32,System.String)", &ServedAdd);
  EXPECT_NE(RemoteProcedureCalls::Find(fresh), nullptr);

  GameObject* go = GameObject::Create("counter");
  go->AddComponent<NetworkIdentity>();
  auto* counter = go->AddComponent<Counter>();
  auto* other = go->AddComponent<Probe>();
  NetworkWriter args;
  args.WriteInt(3);
  args.WriteString(Str("y"));
  // Looks the entry up by the id from the first registration, which must now reach the served
  // body.
  auto invoke = [&](NetworkBehaviour& target, std::span<const uint8_t> bytes) {
    NetworkReader r(bytes);
    RemoteProcedureCalls::Find(id)->invoke(target, r, nullptr);
  };
  // Has to come before Listen: with a server running, the side check would let the command
  // through.
  invoke(*counter, args.ToSpan());
  EXPECT_TRUE(log.Contains("Command CmdServed called on client."));
  ASSERT_TRUE(NetworkServer::Listen(std::make_shared<LoopbackTransport>(std::make_shared<LoopbackNetwork>()), 0));
  invoke(*other, args.ToSpan());
  EXPECT_TRUE(log.Contains("CmdServed reached a component of another class"));
  EXPECT_THROW(invoke(*counter, args.ToSpan().first(5)), WireReadError);
  invoke(*counter, args.ToSpan());
  // Only the last call counts: 3 * 10 = 30. The wrong side, the wrong class and the cut payload
  // added nothing.
  EXPECT_EQ(counter->total, 30);
  NetworkServer::Shutdown();
}

TEST(SideGuards, LogTheRuleTextOnTheWrongSide) {
  Engine engine(EngineOptions{"guards", true, -1});
  EngineScope scope(engine);
  LogCapture log;
  // Neither side is active in this context, so both guards return false as well as logging the
  // signature they were given.
  EXPECT_FALSE(GuardServer("System.Void PlayerBehavior::ServerOnly()"));
  EXPECT_FALSE(GuardClient("System.Void PlayerBehavior::RequestRevive(System.Boolean,System.Int32)"));
  EXPECT_TRUE(
      log.Contains("[Server] function 'System.Void PlayerBehavior::ServerOnly()' called when server was not active"));
  EXPECT_TRUE(
      log.Contains("[Client] function 'System.Void PlayerBehavior::RequestRevive(System.Boolean,System.Int32)' "
                   "called when client was not active"));
}

// The id is hashed from the type name, and this name was picked to collide with ProbeMessage2082.
// Renaming either struct breaks the test.
struct ProbeMessage1999 {
  int32_t a = 0;
  GAME_RECORD(ProbeMessage1999, void, GAME_FIELD(a))
};
struct ProbeMessage2082 {
  int32_t b = 0;
  GAME_RECORD(ProbeMessage2082, void, GAME_FIELD(b))
};
// MessageName takes the place of the type name in the id, so the struct can be renamed without
// changing what is sent.
struct RenamedMessage {
  static constexpr std::string_view MessageName() { return "Protocol.Name"; }
  GAME_EMPTY_RECORD(RenamedMessage)
};

TEST(NetworkMessages, IdsComeFromTheTypeNameAndCollisionsAreRefused) {
  // MessageId merely computes the number and lets two types share it; the refusal comes from
  // NetworkMessages::Id at run time.
  static_assert(MessageId<ProbeMessage1999>() == MessageId<ProbeMessage2082>());
  // The order matters: the first type to ask claims the id, and the second is then refused.
  EXPECT_EQ(NetworkMessages::Id<ProbeMessage1999>(), 0x7FDC);
  EXPECT_THROW(NetworkMessages::Id<ProbeMessage2082>(), MessageIdCollisionError);
  EXPECT_EQ(NetworkMessages::Id<ProbeMessage1999>(), 0x7FDC) << "the first type keeps its id";
  EXPECT_EQ(NetworkMessages::Id<RenamedMessage>(), FunctionId("Protocol.Name"));
  EXPECT_EQ(NetworkMessages::NameOf(0x7FDC), "ProbeMessage1999");

  NetworkWriter w;
  NetworkMessages::Pack(ProbeMessage1999{5}, w);
  // The id goes first, low byte leading, so 0x7FDC is written as DC 7F; the field's 5 follows as
  // four bytes in the same order.
  EXPECT_EQ(w.ToArray(), (std::vector<uint8_t>{0xDC, 0x7F, 5, 0, 0, 0}));
}

}  // namespace remote_calls_test
