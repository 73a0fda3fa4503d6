/*
 * Checks that a remote call keeps one identity from its signature text to its live registry entry.
 * The text is hashed, the low 16 bits of the hash become the id, and the call tables, the lookup
 * by method name and the registry must all agree on it. The registry is reached through static
 * functions, so what one test registers stays for the tests after it in the same process;
 * registering the same text twice therefore has to be harmless. The last test stands apart and
 * checks how beginner quest ids map to step numbers.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "characters/AuthorativePlayerMovement.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "net/NetworkTransformStripped.h"
#include "platform/replication/Hash.h"
#include "platform/replication/RemoteCalls.h"

namespace remote_call_identity_test {

using platform::Fnv1a32;
using platform::FunctionId;
using platform::RemoteCallType;
using platform::RemoteProcedureCalls;

TEST(RemoteCallIdentity, SignatureTextHashAndId) {
  struct Case {
    // Held as a view, which is enough because the texts are string literals that live as long as
    // the program.
    std::string_view signature;
    uint32_t hash;
  };
  // Hashes worked out apart from this code base, from the rule over the texts' bytes.
  const Case cases[] = {
      {"", 0x811C9DC5u},
      {"a", 0xE40C292Cu},
      {"foobar", 0xBF9CF968u},
      {"System.Void PlayerBehavior::CmdRevive(System.Boolean,System.Int32)", 0xECB3B3BDu},
      {"System.Void PlayerBehavior::RpcHitMap(RemoteClient,Vector2Int,System.Int16)", 0x3C618F88u},
      {"System.Void PlayerBehavior::RpcGetOtherEquipments(RemoteClient,System.Collections.Generic.List`1<"
       "KDR.DataModels.BaseModels.Equipment>)",
       0xE8401D45u},
      {"System.Void PlayerBehavior::TargetSyncApiToken(RemoteClient,System.Int32,System.Int32)", 0xCBD4C176u},
      {"System.Void PlayerBehavior::CmdDeletePlayerData(System.Int32)", 0x29CAADDDu},
      {"System.Void PlayerBehavior::CmdDeletePlayerData(System.Int32,System.String)", 0x200DC31Du},
      {"System.Void CharacterBehavior::RpcNormalAttackAoE(Vector2,System.Single)", 0x96EFE483u},
  };
  for (const Case& c : cases) {
    // The text is streamed into the failure message because the loop would otherwise not show
    // which row failed.
    EXPECT_EQ(Fnv1a32(c.signature), c.hash) << c.signature;
    // The id keeps only the low 16 bits, so CmdRevive's 0xECB3B3BD gives 0xB3BD. Two texts with
    // different hashes can thus still share an id, which is why the tests below look for
    // collisions among ids and not among hashes.
    EXPECT_EQ(FunctionId(c.signature), c.hash & 0xFFFFu) << c.signature;
  }
  // A character above 255 counts with its low 8 bits only: U+0141 hashes as 'A' (0x41).
  EXPECT_EQ(Fnv1a32("\u0141"), Fnv1a32("A"));
  // The signature text from its parts.
  EXPECT_EQ(platform::CallSignature("PlayerBehavior", "CmdRevive", {"System.Boolean", "System.Int32"}),
            "System.Void PlayerBehavior::CmdRevive(System.Boolean,System.Int32)");
}

// Pins the table's size, order and mix of kinds. The three kinds must add up to the whole: 199
// commands, 198 targeted and 2 broadcast calls make 399.
TEST(PlayerCallTable, OrderKindsAndOverloads) {
  const auto calls = PlayerCallRegistry::PlayerBehaviorCalls();
  // Has to be an ASSERT: the checks below index up to 398, which would read past the end of a
  // shorter table.
  ASSERT_EQ(calls.size(), 399u);
  int commands = 0, targeted = 0, broadcast = 0;
  for (const PlayerCall& c : calls) {
    // There is no default branch, so an entry of some further kind would be counted nowhere and
    // the three totals would no longer add up to 399.
    switch (c.kind) {
      case PlayerCallKind::Command: ++commands; break;
      case PlayerCallKind::Targeted: ++targeted; break;
      case PlayerCallKind::Broadcast: ++broadcast; break;
    }
    // A known signature names the call it stands for.
    if (!c.signature.empty()) {
      // Parses the method name back out of the signature and compares it with the name stored
      // beside it, which catches a text pasted onto the wrong row. Rows without a signature have
      // nothing to parse and are passed over.
      EXPECT_EQ(RemoteProcedureCalls::MethodNameOf(c.signature), c.method) << c.signature;
    }
  }
  EXPECT_EQ(commands, 199);
  EXPECT_EQ(targeted, 198);
  EXPECT_EQ(broadcast, 2);
  // Commands first, then client calls; the first and last of each as listed.
  EXPECT_EQ(calls[0].method, "CmdGetAccountInfo");
  // Index 198 is the last of the 199 commands, so client calls run from 199 to 398. A row inserted
  // among the commands shifts everything behind it.
  EXPECT_EQ(calls[198].method, "CmdMergeSeasonEvent");
  EXPECT_EQ(calls[199].method, "RpcAddHeal");
  EXPECT_EQ(calls[200].method, "RpcUseSkill");
  EXPECT_EQ(calls[398].method, "RpcGetRollCostSeasonEvent");
  // The two kinds of client call share one block and the same name prefix, so neither the position
  // nor the name tells them apart; only the kind field does.
  EXPECT_EQ(calls[199].kind, PlayerCallKind::Broadcast);

  // The two overloads are two entries with two ids.
  std::vector<std::string_view> deletes;
  // Collects in table order, so the checks on the two elements below also fix which overload is
  // listed first.
  for (const PlayerCall& c : calls)
    if (c.method == "CmdDeletePlayerData") deletes.push_back(c.signature);
  ASSERT_EQ(deletes.size(), 2u);
  EXPECT_EQ(deletes[0], "System.Void PlayerBehavior::CmdDeletePlayerData(System.Int32)");
  EXPECT_EQ(deletes[1], "System.Void PlayerBehavior::CmdDeletePlayerData(System.Int32,System.String)");
  EXPECT_NE(FunctionId(deletes[0]), FunctionId(deletes[1]));

  EXPECT_EQ(PlayerCallRegistry::CharacterBehaviorCalls().size(), 16u);
}

// Every call the system registers, of every networked class, under ids that differ: the player
// object and the character base live, the others by the texts their classes register.
TEST(PlayerCallTable, WholeRegistryHasNoCollision) {
  // The live registry must be filled before the loops below look anything up in it.
  PlayerBehavior::RegisterCalls();
  NetworkTransformStripped transform;          // registers its two calls
  AuthorativePlayerMovement::RegisterCalls();  // and the movement component its three

  // Maps each id to the first text seen under it, kept as a copy so that a failure can name both
  // texts.
  std::map<uint16_t, std::string> byId;
  auto add = [&](std::string_view signature) {
    // emplace leaves an existing entry alone, so on a repeated id the iterator points at the
    // earlier text. The same text met twice passes; a different text under the same id fails.
    auto [it, inserted] = byId.emplace(FunctionId(signature), std::string(signature));
    EXPECT_TRUE(inserted || it->second == signature)
        << signature << " and " << it->second << " share the id " << FunctionId(signature);
  };
  // Counts only the rows that carry a signature, for comparison with the size of the live registry
  // further down.
  std::size_t registered = 0;
  for (auto table : {PlayerCallRegistry::PlayerBehaviorCalls(), PlayerCallRegistry::CharacterBehaviorCalls()}) {
    for (const PlayerCall& c : table) {
      // Without a signature there is no id to compute, so such a row takes part in neither the
      // collision check nor the count.
      if (c.signature.empty()) continue;
      add(c.signature);
      const platform::RemoteCallEntry* e = RemoteProcedureCalls::Find(FunctionId(c.signature));
      // An ASSERT, because the entry is dereferenced on the next lines.
      ASSERT_NE(e, nullptr) << c.signature;
      EXPECT_EQ(e->signature, c.signature);
      EXPECT_EQ(e->type, c.kind == PlayerCallKind::Command    ? RemoteCallType::Command
                         : c.kind == PlayerCallKind::Targeted ? RemoteCallType::TargetRpc
                                                              : RemoteCallType::ClientRpc);
      // Every player-object command requires its sender to own the object.
      EXPECT_EQ(e->requiresAuthority, c.kind == PlayerCallKind::Command) << c.signature;
      ++registered;
    }
  }
  // These texts only go through the id map and are not looked up in the live registry. A new call
  // on one of these classes has to be added here by hand, or its id is not compared with the
  // others.
  for (std::string_view s :
       {NetworkTransformStripped::kCmdClientToServerSync, NetworkTransformStripped::kRpcServerToClientSync,
        // The server's game logic and the movement component register these.
        std::string_view("System.Void GameLogicBehavior::CmdSendNotification(System.String,"
                         "PeerConnection)"),
        std::string_view("System.Void GameLogicBehavior::CmdSendChat(System.String,"
                         "System.String,KDR.DataModels.BaseModels.ChatID,System.Int32,"
                         "PeerConnection)"),
        std::string_view("System.Void GameLogicBehavior::SendNotification(System.String)"),
        std::string_view("System.Void GameLogicBehavior::SendNotification(System.String,"
                         "System.Single)"),
        std::string_view("System.Void GameLogicBehavior::SendNotification(System.String,"
                         "System.Int32,System.String)"),
        std::string_view("System.Void GameLogicBehavior::SendNotificationLink(System.String,"
                         "System.String,System.Boolean,System.Single)"),
        std::string_view("System.Void GameLogicBehavior::SpawnRain(Vector2,System.Single,"
                         "System.Single)"),
        std::string_view("System.Void GameLogicBehavior::SendChat(System.String,System.String,"
                         "KDR.DataModels.BaseModels.ChatID)"),
        std::string_view("System.Void GameLogicBehavior::RpcSendAnnouncement(ChatData,"
                         "System.Byte)"),
        std::string_view("System.Void GameLogicBehavior::SendNotification(PeerConnection,"
                         "NotifyType,System.Int32,System.String)"),
        std::string_view("System.Void GameLogicBehavior::TargetSendNotificationLink("
                         "PeerConnection,System.String,System.String,System.Boolean,"
                         "System.Single)"),
        std::string_view("System.Void GameLogicBehavior::SendServerMessage(PeerConnection,"
                         "System.String,System.Int32)"),
        std::string_view("System.Void GameLogicBehavior::RpcNotifyToSeller(PeerConnection,"
                         "KDR.DataModels.BaseModels.OrderData)"),
        std::string_view("System.Void GameLogicBehavior::TargetReceiveCurrency(PeerConnection,"
                         "System.Int32,KDR.DataModels.BaseModels.CurrencyData)"),
        std::string_view("System.Void GameLogicBehavior::TargetReceiveCurrency(PeerConnection,"
                         "System.Int32,System.Int32,System.Int32)"),
        std::string_view("System.Void AuthorativePlayerMovement::CmdSetMoveInput(Vector2,"
                         "System.Int32)"),
        std::string_view("System.Void AuthorativePlayerMovement::CmdSetMoveInputReliable("
                         "Vector2,System.Int32)"),
        std::string_view("System.Void AuthorativePlayerMovement::"
                         "TargetReceiveOwnerServerSnapshot(RemoteClient,Vector2,Vector2,"
                         "System.Int32,System.Int32)")})
    add(s);
  // A lower bound, so rows may gain signatures without a change here. The exact check follows: the
  // rows counted, plus two transform calls and three movement calls. The GameLogicBehavior texts
  // are not in that sum, so it holds only while nothing in this process has registered them.
  EXPECT_GE(registered, 269u);
  // What the live registry holds is what the tables hold: nothing registered twice, nothing lost.
  EXPECT_EQ(RemoteProcedureCalls::Count(), registered + 2 + 3);
  // The expected registry entry for one movement call; owner is compared with requiresAuthority.
  struct Movement {
    std::string_view signature;
    RemoteCallType type;
    bool owner;
  };
  // The two input commands must demand ownership of the object, while the snapshot sent to the
  // client must not.
  for (const Movement& m :
       {Movement{AuthorativePlayerMovement::kCmdSetMoveInput, RemoteCallType::Command, true},
        Movement{AuthorativePlayerMovement::kCmdSetMoveInputReliable, RemoteCallType::Command, true},
        Movement{AuthorativePlayerMovement::kTargetReceiveOwnerServerSnapshot, RemoteCallType::TargetRpc, false}}) {
    const platform::RemoteCallEntry* e = RemoteProcedureCalls::Find(FunctionId(m.signature));
    ASSERT_NE(e, nullptr) << m.signature;
    EXPECT_EQ(e->signature, m.signature);
    EXPECT_EQ(e->type, m.type) << m.signature;
    EXPECT_EQ(e->requiresAuthority, m.owner) << m.signature;
  }
}

TEST(PlayerCallTable, RegistrationRefusesACollisionLoudly) {
  PlayerBehavior::RegisterCalls();
  const std::string_view revive = "System.Void PlayerBehavior::CmdRevive(System.Boolean,System.Int32)";
  // A text found by search to share CmdRevive's low 16 bits.
  const std::string_view probe = "System.Void CollisionProbe::CmdProbe31837()";
  // The precondition of the whole test: both texts must give 0xB3BD. If CmdRevive's signature
  // changes, a new probe text has to be found, since without a shared id there is nothing to
  // refuse.
  ASSERT_EQ(FunctionId(probe), FunctionId(revive));
  auto noop = [](platform::NetworkBehaviour&, platform::NetworkReader&, platform::RemoteClient*) {};
  // The refusal is an exception and not a return value, so a clash cannot go unnoticed by a caller
  // that ignores the result.
  EXPECT_THROW(RemoteProcedureCalls::RegisterCommand(probe, noop), platform::RemoteCallCollisionError);
  // The held call stays.
  EXPECT_EQ(RemoteProcedureCalls::Find(FunctionId(revive))->signature, revive);
  // Registering the same call again changes nothing.
  EXPECT_EQ(RemoteProcedureCalls::RegisterCommand(revive, noop), FunctionId(revive));
}

// Its body is empty because the test only passes its address to Serve and never has the call
// carried out.
void ServedUseItem(PlayerBehavior&, platform::Str, int32_t, platform::Str) {}

// Covers the way for code that knows a call only by its method name: the name is resolved to a
// signature through the table, and the body is then attached to that signature's id.
TEST(PlayerCallTable, LaterSubsystemsServeCallsByMethodName) {
  EXPECT_EQ(PlayerCallRegistry::PlayerSignature("CmdRevive"),
            "System.Void PlayerBehavior::CmdRevive(System.Boolean,System.Int32)");
  // The type comes from the table's kind and not from the name: this call begins with Rpc, yet
  // goes to one client.
  EXPECT_EQ(PlayerCallRegistry::PlayerCallType("RpcHitMap"), RemoteCallType::TargetRpc);
  EXPECT_EQ(PlayerCallRegistry::PlayerSignature("CmdDeletePlayerData"), "") << "overloaded: the name is not enough";
  // An unknown name and an overloaded one both give an empty text, so a caller cannot tell the two
  // cases apart from the result.
  EXPECT_EQ(PlayerCallRegistry::PlayerSignature("CmdNoSuchCall"), "");
  // Serve throws where the plain lookup gives an empty text, so a mistyped name shows at
  // registration and not when the call arrives.
  EXPECT_THROW(PlayerCallRegistry::Serve("CmdNoSuchCall", &ServedUseItem), std::logic_error);

  // A call the character classes leave to the item subsystem.
  const std::string_view signature = PlayerCallRegistry::RequirePlayerSignature("CmdUseItem");
  // Taken right before Serve. The count stays equal only if an entry for this call is already held
  // at this point and Serve replaces it instead of adding one.
  const std::size_t count = RemoteProcedureCalls::Count();
  PlayerCallRegistry::Serve("CmdUseItem", &ServedUseItem);
  EXPECT_EQ(RemoteProcedureCalls::Count(), count) << "served in place of the registered body";
  const platform::RemoteCallEntry* entry = RemoteProcedureCalls::Find(FunctionId(signature));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->signature, signature);
  // Replacing the body must not drop the ownership demand that the entry had.
  EXPECT_TRUE(entry->requiresAuthority);
}

// Checks chosen ids on both sides of each boundary, then scans a range for stray entries. Zero
// means that the quest is not a beginner step.
TEST(PlayerCallTable, BeginnerQuestSteps) {
  struct Case {
    int32_t quest, step;
  };
  // Quest 309 has no step, so the offset changes there: 308 gives 308 - 304 = 4, while 310 gives
  // 310 - 305 = 5. The last one, 333, gives 28.
  const Case cases[] = {{305, 1},  {306, 2},  {308, 4}, {309, 0}, {310, 5}, {311, 6},
                        {332, 27}, {333, 28}, {334, 0}, {304, 0}, {0, 0},   {-305, 0}};
  for (const Case& c : cases) EXPECT_EQ(PlayerCallRegistry::BeginnerQuestStep(c.quest), c.step) << c.quest;
  int entries = 0, largest = 0;
  // Scans ids 0 to 999 for entries that the chosen cases would miss. Ids 305 to 333 are 29
  // numbers, less 309, which agrees with 28 entries and a largest step of 28.
  for (int32_t q = 0; q < 1000; ++q)
    if (int32_t s = PlayerCallRegistry::BeginnerQuestStep(q)) {
      ++entries;
      largest = std::max(largest, s);
    }
  EXPECT_EQ(entries, 28);
  EXPECT_EQ(largest, 28);
  EXPECT_EQ(PlayerCallRegistry::BEGINNER_QUEST_FINAL, 333);
  // One more than the last step, 28.
  EXPECT_EQ(PlayerCallRegistry::MAX_BEGINNER_PROGRESS_POINT, 29);
}

}  // namespace remote_call_identity_test
