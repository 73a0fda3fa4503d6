// The client's copies of the looks the server owns, as the replies mend them, the two cost rules,
// and the notice of a refused set switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appearance/LookCommands.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/testing/NullDataHub.h"
#include "data/testing/NullNoticeManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"

namespace look_replies_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

// Members are initialised in declaration order, so the engine exists and the scope has made it
// current before the ClientManager is created. Moving `session` above `scope` would create its
// object outside this test's engine.
class LookReplies : public ::testing::Test {
 protected:
  platform::Engine engine{platform::EngineOptions{"look-replies", true, -1}};
  platform::EngineScope scope{engine};
  ClientManager* session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
};

TEST_F(LookReplies, SkinSetRepliesMendTheCopyAndIgnoreWhatDoesNotRead) {
  EXPECT_FALSE(session->OnSkinAddedToSet(0, "not json"));
  // Neither refused reply may leave a copy behind: skinSetData has to stay null so that the add
  // below is the call that creates it.
  EXPECT_FALSE(session->OnSkinAddedToSet(2, R"([{"id":"h","equipmentType":0}])")) << "only sets 0 and 1";
  EXPECT_FALSE(session->skinSetData);

  // An add before any get makes the copy: active 0, the other set empty.
  ASSERT_TRUE(session->OnSkinAddedToSet(1, R"([{"id":"h","itemId":5,"equipmentType":0}])"));
  ASSERT_TRUE(session->skinSetData);
  EXPECT_EQ(session->skinSetData->activeSkinSetIndex, 0);
  ASSERT_EQ(session->skinSetData->skinSets.size(), 2u);
  EXPECT_TRUE(session->skinSetData->skinSets[0].empty());
  EXPECT_EQ(session->skinSetData->skinSets[1].at(0)->id.str(), "h");

  // An unreadable reply must not be taken for an empty list; the skin added to set 1 has to
  // survive all three.
  for (const char* ignored : {"", "null", "{"}) EXPECT_FALSE(session->OnGetSkinSets(ignored)) << ignored;
  EXPECT_EQ(session->skinSetData->skinSets[1].size(), 1u);

  // The capture has to exist before the failing call, or the line logged by that call would be
  // missed.
  platform::LogCapture log;
  auto locked = std::make_shared<BM::Equipment>();
  locked->id = platform::Str("h");
  locked->equipmentType = EquipmentType::Hair;
  // `locked` is a separate object from the record read out of the reply and shares its id "h". The
  // lock can therefore show in the copy only once a call has carried it over, which the failed
  // reply and index 5 of two sets must not do.
  locked->isLock = true;
  EXPECT_FALSE(session->OnLockSkinInSkinSets(false, 1, locked));
  EXPECT_TRUE(log.Contains("[ClientManager] - OnLockSkinInSkinSets is failure!"));
  EXPECT_FALSE(session->OnLockSkinInSkinSets(true, 5, locked)) << "an index beyond the sets";
  EXPECT_FALSE(session->skinSetData->skinSets[1][0]->isLock);
  EXPECT_TRUE(session->OnLockSkinInSkinSets(true, 1, locked));
  EXPECT_TRUE(session->skinSetData->skinSets[1][0]->isLock);

  ASSERT_TRUE(session->OnGetSkinSets(R"({"activeSkinSetIndex":1,"skinSets":[[],[]]})"));
  EXPECT_EQ(session->skinSetData->activeSkinSetIndex, 1);
  EXPECT_TRUE(session->skinSetData->skinSets[1].empty()) << "a get replaces the copy whole";
}

TEST_F(LookReplies, EquipmentSetRepliesAndRollCounters) {
  EXPECT_FALSE(session->OnGetEquipmentSets("null", "a"));
  ASSERT_TRUE(session->OnGetEquipmentSets(
      R"([{"id":"a","isActive":true,"equipmentInSets":[]},{"id":"b","isActive":false,"equipmentInSets":[]}])", "a"));
  EXPECT_EQ(session->activeEquipmentSetId, "a");
  // The index is the position in the reply: "a" is 0, "b" is 1, and an unknown id gives -1.
  EXPECT_EQ(session->GetIndexOfEquipmentSet("b"), 1);
  EXPECT_EQ(session->GetIndexOfEquipmentSet("z"), -1);

  // The saved set says isActive true where the copy of "b" says false. That difference is what
  // lets the later check tell a merge of the items from a replacement of the whole set.
  const char* saved = R"({"id":"b","isActive":true,"equipmentInSets":[{"id":"cap","equipmentType":2}]})";
  EXPECT_FALSE(session->OnEquipmentsAddedToSet("z", saved)) << "a set the copy does not hold";
  ASSERT_TRUE(session->OnEquipmentsAddedToSet("b", saved));
  EXPECT_EQ(session->equipmentSetDatas[1]->equipmentInSets.size(), 1u);
  EXPECT_FALSE(session->equipmentSetDatas[1]->isActive) << "the copy keeps its own mark";
  session->OnSwitchEquipmentSetResponse("b");
  EXPECT_EQ(session->activeEquipmentSetId, "b");

  session->OnGetCosmeticSkinRollInfo(
      R"({"cosmeticHairRollCount":2,"cosmeticFaceHairRollCount":1,"cosmeticEyeRollCount":3,"cosmeticBodyRollCount":4,"serverDay":200})");
  EXPECT_EQ(session->cosmeticSkinRollInfo->cosmeticEyeRollCount, 3);
  EXPECT_EQ(session->cosmeticSkinRollInfo->serverDay, 200);
  // Each pass first fills two counters with 2 and 9, so the sum has to fall from 11 to 0. Without
  // the refill the second reply would start from zeros and prove nothing.
  for (const char* zeroing : {"null", ""}) {
    session->OnGetCosmeticSkinRollInfo(R"({"cosmeticHairRollCount":2,"serverDay":9})");
    session->OnGetCosmeticSkinRollInfo(zeroing);
    const BM::CosmeticSkinRollInfo& info = *session->cosmeticSkinRollInfo;
    EXPECT_EQ(info.cosmeticHairRollCount + info.cosmeticFaceHairRollCount + info.cosmeticEyeRollCount +
                  info.cosmeticBodyRollCount + info.serverDay,
              0)
        << zeroing;
  }
}

// Stands in as the data hub while it lives. `config` stays null until a test fills it, and
// `binding_` is declared last so that it is destroyed before the configuration it gives access to.
class ConfigHub : public BM::NullDataHub {
 public:
  std::shared_ptr<BM::GameDataConfig> config;
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return config; }

 private:
  platform::ServiceBinding<BM::IDataHub> binding_{this};
};

TEST_F(LookReplies, RollAndChangeCostsWithAndWithoutAConfiguration) {
  using Costs = std::vector<std::pair<int32_t, int32_t>>;  // (currency, value)
  // Turns the costs into plain pairs that a vector comparison can check. The order counts too:
  // currency 40 comes before currency 4.
  const auto costs = [](int32_t rollsLeft) {
    Costs out;
    for (const auto& c : LookCommands::ServerGetRollCostSkinCosmetic(rollsLeft))
      out.emplace_back(c.currencyId, c.value);
    return out;
  };
  // With no configuration the two rules differ: a roll still lists both currencies at value 0,
  // while a change costs 100.
  EXPECT_EQ(costs(0), (Costs{{40, 0}, {4, 0}}));
  EXPECT_EQ(LookCommands::ServerGetChangeSkinCosmeticCost().value, 100);
  ConfigHub hub;
  hub.config = std::make_shared<BM::GameDataConfig>();
  hub.config->RollSkinCosmeticCostQMPermanent = 25;
  hub.config->ChangeSkinCosmeticCostQM = 70;
  // The configured 25 lands on currency 4. The test sets nothing for currency 40 and still expects
  // 1 there.
  EXPECT_EQ(costs(0), (Costs{{40, 1}, {4, 25}}));
  EXPECT_EQ(costs(7), costs(0)) << "every roll of the day costs the same";
  EXPECT_EQ(LookCommands::ServerGetChangeSkinCosmeticCost().value, 70);
  EXPECT_EQ(LookCommands::ServerGetChangeSkinCosmeticCost().currencyId, 4);
}

// Keeps the messages in the order they were shown. An error notice is recorded as "error", so it
// would also upset the comparison in the test, whereas toasts and middle notices leave no trace.
class RecordingNotices : public NullNoticeManager {
 public:
  std::vector<std::string> shown;
  void Notify(const std::string& message, std::function<void()>, std::function<void()>) override {
    shown.push_back(message);
  }
  void NotifyErrorCode(BM::ErrorCode, std::function<void()>) override { shown.push_back("error"); }
  void Toast(const std::string&) override {}
  void ShowMiddleNotice(const std::string&) override {}

 private:
  platform::ServiceBinding<INoticeManager> binding_{this};
};

TEST_F(LookReplies, ARefusedSwitchShowsItsNoticeOnlyForNotify) {
  RecordingNotices notices;
  // Confirm goes first, while the list is empty; the later comparison of the whole list then also
  // shows that Notify added exactly one message.
  LookCommands::ShowSwitchSetFailure(BM::NotifyType::Confirm);
  EXPECT_TRUE(notices.shown.empty());
  LookCommands::ShowSwitchSetFailure(BM::NotifyType::Notify);
  EXPECT_EQ(notices.shown, (std::vector<std::string>{"You may not use this equipment set"}));
}

}  // namespace look_replies_test
