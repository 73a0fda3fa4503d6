// A bought blessing plays its effect where the local character stands; a refused one shows the
// error's notice and plays nothing.
#include <gtest/gtest.h>

#include <string>

#include "BuildingWindowFakes.h"
#include "appearance/VfxManager.h"
#include "clans/BuildingReplies.h"
#include "data/records/ClanBuildingRecords.h"
#include "events/ports/ISession.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/EffectPools.h"
#include "ui/testing/UIFakes.h"

namespace blessing_received_test {

namespace BM = KDR::DataModels::BaseModels;

class BlessingReceived : public ::testing::Test {
 protected:
  // Members are built in declaration order before this body runs, so the engine's scope is entered
  // and the session bound by the time objects are created here.
  BlessingReceived() : scope_(engine_) {
    me_.at = {3, -4};
    session_.player = &me_;
    platform::GameObject::Create("Vfx")->AddComponent<VfxManager>();
    // The pool makes an object named "Blessing", and the test looks for the effect by that name.
    platform::EffectPools::Register(platform::EffectPools::kShared, "VFX Buff Chest",
                                    [] { return platform::GameObject::Create("Blessing"); });
  }
  // The two replies of the test differ in nothing but the code, so the code alone decides between
  // effect and notice.
  static BM::BuildingResponse Reply(BM::ErrorCode code) {
    BM::BuildingResponse reply;
    reply.Type = BM::BuildingResponseType::ReceiveBlessingBuff;
    reply.ErrorCode = code;
    reply.Id = platform::Str("tower");
    return reply;
  }
  platform::Engine engine_{{.name = "client", .manualClock = true}};
  platform::EngineScope scope_;
  building_window_fakes::BuildingWindowFakes fakes_;
  // Declared ahead of the player and the session, which take it in their constructors; its entries
  // are not checked here.
  uitesting::CallLog ignored_;
  uitesting::FakeLocalPlayer me_{ignored_};
  uitesting::FakeSession session_{ignored_};
  platform::ServiceBinding<ISession> sessionBinding_{&session_};
};

TEST_F(BlessingReceived, TheEffectPlaysAtTheLocalCharacterOnlyOnSuccess) {
  // The refusal goes first: an effect left by an earlier success would still be found by name and
  // spoil the check for none.
  BuildingReplies::HandleBuildingResponse(Reply(BM::ErrorCode::InsufficientMoney), fakes_.clan.get(), nullptr);
  EXPECT_EQ(platform::GameObject::Find("Blessing"), nullptr);
  ASSERT_EQ(fakes_.notices.size(), 1u);
  EXPECT_EQ(fakes_.notices[0], "error " + std::to_string(static_cast<int32_t>(BM::ErrorCode::InsufficientMoney)));

  BuildingReplies::HandleBuildingResponse(Reply(BM::ErrorCode::Success), fakes_.clan.get(), nullptr);
  platform::GameObject* effect = platform::GameObject::Find("Blessing");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform().position().x, 3);
  EXPECT_EQ(effect->transform().position().y, -4);
  // Still the one notice of the refusal above.
  EXPECT_EQ(fakes_.notices.size(), 1u) << "a success is no notice";
}

}  // namespace blessing_received_test
