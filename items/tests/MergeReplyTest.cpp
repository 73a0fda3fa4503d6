// The client's merge reply: the open merge window takes the merged item; with it closed (or
// missing) the reward pop-up's follow-up shows it; a failed merge and a client without a view
// manager show nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ItemsTestSupport.h"
#include "items/actions/ItemCraft.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace merge_reply_test {

using itemstest::CallLog;

class MergeReplyTest : public ::testing::Test {
 protected:
  // The reply as the client's registry runs it.
  void Reply(bool isSuccess, const std::string& id) {
    auto* player = platform::GameObject::Create("Player")->AddComponent<PlayerBehavior>();
    ItemCraft::RpcMergeIngredient(*player, nullptr, isSuccess, platform::Str(id));
  }
  platform::Engine engine_{{.name = "merge-reply", .manualClock = true}};
  platform::EngineScope scope_{engine_};
  CallLog log;
};

TEST_F(MergeReplyTest, TheOpenWindowOrElseThePopUpTakesTheMergedItem) {
  const struct {
    const char* name;
    bool viewManager, window, open, success;
    CallLog expected;
  } cases[] = {
      {"open window", true, true, true, true, {"merge.callback m1"}},
      {"closed window", true, true, false, true, {"merge.followUp m1"}},
      {"no window", true, false, false, true, {"merge.followUp m1"}},
      {"failed merge", true, true, true, false, {}},
      {"no view manager", false, false, false, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    {
      std::unique_ptr<itemstest::Windows> windows = c.viewManager ? std::make_unique<itemstest::Windows>(log) : nullptr;
      if (c.window) {
        itemstest::MergeWindow* merge = windows->Add<itemstest::MergeWindow>();
        if (!c.open) merge->viewState = ViewState::Ready;
      }
      Reply(c.success, "m1");
    }
    EXPECT_EQ(log, c.expected);
  }
}

}  // namespace merge_reply_test
