// The captcha maze's five replies: their wire identity, and each one sent by the server reaching
// the captured player's captcha window with its arguments in order.
#include <gtest/gtest.h>

#include <optional>

#include "OwnPlayerWorld.h"
#include "characters/PlayerCallRegistry.h"
#include "core/utils/Numeric.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullUIManager.h"
#include "platform/replication/Hash.h"
#include "ui/ports/ICaptchaWindow.h"
#include "ui/testing/NullCaptchaWindow.h"

namespace captcha_replies_test {

using namespace own_player;

// The signature text is what gets hashed, so renaming a method or changing a parameter type
// changes the number. The table also holds the jail unlock command beside the five replies.
TEST(CaptchaReplyIdentity, TheHashesAreTheFnv1aOfTheSignatures) {
  const std::pair<const char*, uint32_t> replies[] = {
      {"System.Void PlayerBehavior::TargetOnCaptchaCaptured(System.Single)", 0x71DF6693u},
      {"System.Void PlayerBehavior::TargetOnCaptchaReconnect(System.Single,System.Single)", 0x75AD4063u},
      {"System.Void PlayerBehavior::TargetOnCaptchaUpdate(System.Single)", 0x0F2C178Au},
      {"System.Void PlayerBehavior::TargetOnCaptchaResetMaze(System.Single)", 0x9EDF62B3u},
      {"System.Void PlayerBehavior::TargetOnCaptchaRelease(System.Boolean,System.Int32,System.Int32)", 0x3EF16520u},
      {"System.Void PlayerBehavior::CmdUnlockJail(System.Int32,System.String,System.Int32,System.Int32)", 0x71D13DD5u},
  };
  for (const auto& [signature, hash] : replies) {
    EXPECT_EQ(platform::Fnv1a32(signature), hash) << signature;
    bool listed = false;
    // One matching entry is enough: |= keeps a hit once it is found. A correct hash alone does not
    // pass, as the call must also be in the registry.
    for (const PlayerCall& call : PlayerCallRegistry::PlayerBehaviorCalls()) listed |= call.signature == signature;
    EXPECT_TRUE(listed) << signature;
  }
}

// The captcha window, found by the client's UI.
class RecordingCaptcha : public platform::Component, public NullCaptchaWindow {
 public:
  std::vector<std::string> calls;
  // Two replies end in this one method and the flag separates them: TargetOnCaptchaCaptured(120)
  // is logged as "capture 120" and TargetOnCaptchaResetMaze(90) as "reset 90".
  void OnCaptchaCapture(float maxTime, bool isReset) override {
    calls.push_back((isReset ? "reset " : "capture ") + KDR::Numeric::ToText(maxTime));
  }
  // The window takes the current time first, while the reply carries the maximum first.
  // TargetOnCaptchaReconnect(120, 33.5f) therefore has to arrive as "reconnect 33.5 of 120";
  // swapped arguments would show here.
  void OnCaptchaReconnect(float currentTime, float maxTime) override {
    calls.push_back("reconnect " + KDR::Numeric::ToText(currentTime) + " of " + KDR::Numeric::ToText(maxTime));
  }
  void OnCaptchaUpdate(float currentTime) override { calls.push_back("update " + KDR::Numeric::ToText(currentTime)); }
  // The two counts are written in parameter order, so (false, 2, 1) gives "release caught 2 1" and
  // an exchange of the two would be seen.
  void OnCaptchaRelease(bool escapeSuccess, int32_t errorAmount, int32_t errorLeftAmount) override {
    calls.push_back(std::string("release ") + (escapeSuccess ? "escaped " : "caught ") + std::to_string(errorAmount) +
                    " " + std::to_string(errorLeftAmount));
  }
};

class CaptchaUI : public NullUIManager {
 public:
  RecordingCaptcha* window = nullptr;
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t id) override { return "d" + std::to_string(id); }

 protected:
  // Ignores the requested type and name and lets the cast decide whether the one window fits.
  // Before the fixture sets the window, the answer is null.
  void* FindViewAs(std::type_index, Cast as, std::string_view) override { return window ? as(*window) : nullptr; }
};

class CaptchaWorld : public OwnPlayerWorld {
 protected:
  // The window is created and the UI bound in the client's context, because the replies are
  // handled there and not on the server.
  CaptchaWorld() {
    LogicWorld::In(*client->context, [&] {
      ui.window = platform::GameObject::Create("Captcha")->AddComponent<RecordingCaptcha>();
      binding.emplace(&ui);
    });
  }
  // Unbinds in the same context, while ui is still alive; the binding holds a pointer to it.
  ~CaptchaWorld() override {
    LogicWorld::In(*client->context, [&] { binding.reset(); });
  }
  CaptchaUI ui;
  std::optional<platform::ServiceBinding<IUIManager>> binding;
};

TEST_F(CaptchaWorld, EachReplyReachesTheCapturedPlayersWindow) {
  ASSERT_TRUE(server);
  // The calls are made on the server's copy of the player. Nothing reaches the window until the
  // world ticks and the client handles them.
  LogicWorld::In(*world.server, [&] {
    server->TargetOnCaptchaCaptured(120);
    server->TargetOnCaptchaUpdate(12.9f);
    server->TargetOnCaptchaResetMaze(90);
    server->TargetOnCaptchaReconnect(120, 33.5f);
    server->TargetOnCaptchaRelease(false, 2, 1);
    server->TargetOnCaptchaRelease(true, 0, 3);
  });
  // Waits for all six calls, with a bound so that a lost reply fails instead of hanging. The
  // assertion stops the test before an incomplete list is compared.
  ASSERT_TRUE(world.TickUntil([&] { return ui.window->calls.size() >= 6; }, 600));
  EXPECT_EQ(ui.window->calls,
            (std::vector<std::string>{"capture 120", "update 12.9", "reset 90", "reconnect 33.5 of 120",
                                      "release caught 2 1", "release escaped 0 3"}));
}

TEST_F(CaptchaWorld, RepliesHandledWhereNoClientRunsAreDroppedWithTheirErrorLine) {
  ASSERT_TRUE(server);
  // Calls the receiving handlers directly, past the network, in a context where only the server
  // runs. Each must log its line and return without touching the window.
  LogicWorld::In(*world.server, [&] {
    server->UserCode_TargetOnCaptchaCaptured(10);
    server->UserCode_TargetOnCaptchaReconnect(10, 5);
    server->UserCode_TargetOnCaptchaUpdate(5);
    server->UserCode_TargetOnCaptchaResetMaze(10);
    server->UserCode_TargetOnCaptchaRelease(true, 0, 0);
    server->CheckCaptcha();
  });
  // Exactly one line per reply: none would mean the guard is gone, two that the handler ran twice.
  for (const char* reply : {"TargetOnCaptchaCaptured", "TargetOnCaptchaReconnect", "TargetOnCaptchaUpdate",
                            "TargetOnCaptchaResetMaze", "TargetOnCaptchaRelease"})
    EXPECT_EQ(log.Count("TargetRPC " + std::string(reply) + " called on server."), 1u) << reply;
  EXPECT_TRUE(ui.window->calls.empty());
  // The server runs here, so the server-only check passes its guard.
  EXPECT_EQ(log.Count("CheckCaptcha()' called when server was not active"), 0u);
}

}  // namespace captcha_replies_test
