// The player object's small companions: the cosmetic roll counts and the update handler's save.
#include <gtest/gtest.h>

#include "characters/CosmeticSkinRollInfo.h"
#include "characters/PlayerBehavior.h"
#include "characters/UpdateHandlerBase.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

TEST(CosmeticRolls, OnlyTheFourRollablePartsCount) {
  CosmeticSkinRollInfo info;
  info.IncreaseRollCount(EquipmentType::Eye);
  info.IncreaseRollCount(EquipmentType::Eye);
  info.SetRollCount(EquipmentType::Hair, 4);
  info.SetRollCount(EquipmentType::Helmet, 9);
  info.IncreaseRollCount(EquipmentType::Helmet);
  struct Case {
    EquipmentType type;
    int32_t count;
  } cases[] = {{EquipmentType::Eye, 2},
               {EquipmentType::Hair, 4},
               {EquipmentType::FaceHair, 0},
               {EquipmentType::Body, 0},
               {EquipmentType::Helmet, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(info.GetRollCount(c.type), c.count) << KDR::EnumName(c.type);
    EXPECT_EQ(info.IsFreeRoll(c.type), c.count == 0) << KDR::EnumName(c.type);
  }
}

TEST(CosmeticRolls, CopyingNothingClearsTheDayToo) {
  CosmeticSkinRollInfo source;
  source.cosmeticBodyRollCount = 3;
  source.serverDay = 12;
  CosmeticSkinRollInfo info;
  info.CopyFrom(&source);
  EXPECT_TRUE(platform::RecordEquals(info, source));
  info.CopyFrom(nullptr);
  EXPECT_TRUE(platform::RecordEquals(info, CosmeticSkinRollInfo()));
}

class SaveCounter : public BM::IDataHub {
 public:
  std::shared_ptr<BM::CharacterData> record = std::make_shared<BM::CharacterData>();
  int saves = 0;
  std::shared_ptr<BM::CharacterData> GetCharacterData(std::string_view) override { return record; }
  void SaveCharacterData(BM::CharacterData&) override { ++saves; }

 private:
  platform::ServiceBinding<BM::IDataHub> binding_{this};
};

TEST(UpdateHandler, SavesOnlyAfterMoreThanAMinute) {
  platform::Engine engine{{.name = "server", .manualClock = true}};
  platform::EngineScope scope(engine);
  SaveCounter hub;
  platform::GameObject* go = platform::GameObject::Create("Player");
  go->AddComponent<platform::NetworkIdentity>();
  auto* player = go->AddComponent<PlayerBehavior>();
  auto* handler = go->AddComponent<PlayerUpdateHandler>();

  platform::LogCapture log;
  handler->Init(nullptr);
  EXPECT_TRUE(log.Contains("CharacterUpdateBase: characterBehavior is null"));
  handler->saveCounter = 100;
  handler->SaveIfNeeded();
  EXPECT_EQ(hub.saves, 0) << "no player yet";

  handler->Init(player);
  handler->saveCounter = 60;
  handler->SaveIfNeeded();
  EXPECT_EQ(hub.saves, 0) << "exactly a minute is not more than one";
  engine.Tick(0.25f);
  handler->OnServerUpdate();
  EXPECT_FLOAT_EQ(handler->saveCounter, 60.25f);
  handler->SaveIfNeeded();
  EXPECT_EQ(hub.saves, 1);
  EXPECT_FLOAT_EQ(handler->saveCounter, 0);
}

}  // namespace
