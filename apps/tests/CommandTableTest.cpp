// The player object's command table as the programs fill it: every command the client can send
// reaches a body of its own on the server, not the warning that drops a call no feature serves.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "characters/PlayerCallRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "server/datahub/BattleManager.h"

namespace command_table_test {

// Commands no client of this game sends, with the reason each keeps the dropping body.
struct LeftUnserved {
  std::string_view method;
  std::string_view reason;
};
constexpr LeftUnserved kLeftUnserved[] = {
    {"CmdOperateControl", "an operator's remote control of a player; no window or tool of the client sends it"},
};

// The server's composition serves the features from its data hub's start (the client's too).
class CommandTable : public ::testing::Test {
 protected:
  CommandTable() {
    platform::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    PlayerCallRegistry::RegisterPlayerBehaviorCalls();
  }
  platform::Engine engine{platform::EngineOptions{"server", true, -1}};
  platform::EngineScope scope{engine};
};

TEST_F(CommandTable, EveryCommandTheClientSendsHasABody) {
  std::set<std::string_view> left;
  for (const LeftUnserved& entry : kLeftUnserved) left.insert(entry.method);
  std::vector<std::string> unserved;
  std::set<std::string_view> seen;
  for (const PlayerCall& call : PlayerCallRegistry::PlayerBehaviorCalls()) {
    if (call.kind != PlayerCallKind::Command) continue;
    seen.insert(call.method);
    ASSERT_FALSE(call.signature.empty()) << call.method << " has no signature, so no client can send it";
    if (left.contains(call.method)) {
      EXPECT_FALSE(PlayerCallRegistry::IsServed(call.signature))
          << call.method << " is served now: take it off the list of commands left unserved";
      continue;
    }
    if (!PlayerCallRegistry::IsServed(call.signature)) unserved.push_back(std::string(call.signature));
  }
  for (const std::string& signature : unserved) ADD_FAILURE() << "no body serves " << signature;
  for (const LeftUnserved& entry : kLeftUnserved)
    EXPECT_TRUE(seen.contains(entry.method)) << entry.method << " is not a command of the table";
}

}  // namespace command_table_test
