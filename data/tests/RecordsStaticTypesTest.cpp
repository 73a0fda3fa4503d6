/*
 * Checks the starting values of static game records and what their JSON form keeps, renames or
 * leaves out. Some records read the number of languages and of existing records from a registry
 * while they are being constructed, so those tests put a small registry in place first. Other
 * tests read JSON text, write it again and compare the two. The rest cover leaderboard reward
 * lookup and a configuration whose key can be read from JSON but is not written to it.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "core/utils/DataUtilsJson.h"
#include "data/ports/IDataHolder.h"
#include "data/records/CharacterTitle.h"
#include "data/records/Dialog.h"
#include "data/records/GameDataConfiguration.h"
#include "data/records/Item.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/Message.h"
#include "data/records/SeasonEventReward.h"
#include "data/records/ServerInfo.h"
#include "data/testing/NullDataHolder.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"

namespace records_static_types_test {

using namespace KDR::DataModels::BaseModels;

// A registry of `languages` languages and `count` records of every type, for one test.
class LanguagesScope : public KDR::DataModels::BaseModels::NullDataHolder {
 public:
  LanguagesScope(int languages, int count) : languages_(languages), count_(count) {}
  std::shared_ptr<Card> GetCard(int32_t) const override { return nullptr; }
  // The type asked for is ignored, so a dialog and a server both see the same count.
  int CountOf(std::type_index) const override { return count_; }
  int LanguageCount() const override { return languages_; }

 private:
  int languages_;
  int count_;
  // Declared last, so it is built after the two numbers and destroyed before them. The registry is
  // thus in place only while both can be read, and a scope must exist before the record that
  // depends on it is constructed.
  platform::ServiceBinding<IDataHolder> binding_{this};
};

TEST(StaticRecords, DialogsAndServersTakeTheirNamesFromTheLanguageEntries) {
  {
    // Two languages give two language entries. The count of 3 becomes the new id and the number in
    // the default server name. The braces end this registry before the next one is set up.
    LanguagesScope scope(2, 3);
    Dialog dialog;
    ASSERT_EQ(dialog.languageItem.size(), 2u);
    EXPECT_EQ(dialog.GetName(0), "New Dialog");
    EXPECT_EQ(dialog.id, 3);
    EXPECT_EQ(dialog.dialogType, DialogType::Tip);
    ServerInfo server;
    EXPECT_EQ(server.ServerName, "ServerInfo 3");
    EXPECT_EQ(server.itemClass, ItemClass::ServerInfo);
  }
  // With no languages there is no entry to take a name from. Names then read as empty text rather
  // than null, and nothing reads past the empty list.
  LanguagesScope none(0, 0);
  Dialog dialog;
  EXPECT_TRUE(dialog.languageItem.empty());
  EXPECT_EQ(dialog.GetName(0), "");
  ServerInfo server;
  EXPECT_EQ(server.ServerName, "");
  EXPECT_FALSE(server.ServerName.IsNull());
  EXPECT_EQ(server.serverType, ServerType::Normal);
}

TEST(StaticRecords, DefaultsOfShopItemsTitlesAndRewards) {
  LanguagesScope scope(1, 0);
  Item item;
  EXPECT_EQ(item.itemClass, ItemClass::Item);
  EXPECT_EQ(item.boxId, -1);
  EXPECT_TRUE(item.isSameDailyBox);
  EXPECT_EQ(item.maxDay, 30);
  EXPECT_EQ(item.dialogPurchase, -1);
  // A list that starts empty but not null can be appended to and counted without a check first.
  EXPECT_FALSE(item.vipStats.IsNull());
  CharacterTitle title;
  EXPECT_EQ(title.itemClass, ItemClass::CharacterTitle);
  EXPECT_EQ(title.equipmentType, EquipmentType::SkinTitle);
  Message message;
  EXPECT_EQ(message.senderId, "0");
  EXPECT_EQ(message.messageType, MessageType::PushNotification);
  EXPECT_EQ(message.id, "");
  Notification notification;
  EXPECT_EQ(notification.scheduleType, NotificationScheduleType::Daily);
  notification.SetupCustomData("open:shop");
  EXPECT_EQ(notification.intentData, "open:shop");
  LeaderboardRewardEntry entry;
  // These ids start as null, which differs from empty text; the ownership test below relies on the
  // difference.
  EXPECT_TRUE(entry.id.IsNull());
  EXPECT_TRUE(entry.userId.IsNull());
  SeasonEventReward reward;
  EXPECT_TRUE(reward.itemRewardRareTypes.empty());
  // The numbers are pinned because JSON rows carry enums as numbers, as the item row below does.
  // Inserting a value in the middle would change the meaning of rows already written.
  EXPECT_EQ(static_cast<int32_t>(VipBonusType::AutomationTile21), 42);
  EXPECT_EQ(static_cast<int32_t>(VipBonusType::FilterMarket), 55);
  EXPECT_EQ(KDR::EnumValues<VipBonusType>().size(), 56u);
  EXPECT_EQ(static_cast<int32_t>(SeasonEventType::FinalWar), 19);
}

TEST(StaticRecords, ItemsReadFromATableRowKeepDefaultsOfMissingMembers) {
  // The row gives enums by number: item type 7 is Vip, bonus 8 is AutoMove, and 19 and 20 are
  // ShieldAuto and AutoAttackMob. maxDay and isSameDailyBox are absent, so they keep the values
  // set at construction.
  auto item = platform::FromJsonText<Item>(
      R"({"id":2,"itemType":7,"vipStats":[{"vipBonusType":8,"value":1.5}],"vipStatRequire":[19,20],"cost":[]})");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->itemType, ItemType::Vip);
  ASSERT_EQ(item->vipStats.size(), 1u);
  EXPECT_EQ(item->vipStats[0]->vipBonusType, VipBonusType::AutoMove);
  EXPECT_EQ(item->vipStatRequire,
            (platform::List<VipBonusType>{VipBonusType::ShieldAuto, VipBonusType::AutoAttackMob}));
  EXPECT_EQ(item->maxDay, 30);
  EXPECT_TRUE(item->isSameDailyBox);
  // Writing the item and reading it back must reproduce every compared field, including the nested
  // bonus and the enum list.
  auto back = platform::FromJsonText<Item>(item->ToJson());
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(platform::RecordEquals(*back, *item));
}

TEST(StaticRecords, AMessagesTextIdIsItsJsonId) {
  Message message;
  // Message declares a text id that hides the numeric id of BaseData. Both exist in the object,
  // but only the text one may appear in JSON.
  message.id = "mail-7";
  message.message = "Welcome";
  message.itemPacks.push_back(std::make_shared<ItemPack>());
  std::string json = message.ToJson();
  EXPECT_NE(json.find(R"("id":"mail-7")"), std::string::npos) << json;
  // The second search starts one character after the first hit, so any further id member fails the
  // test. That includes one written by the nested item pack.
  EXPECT_EQ(json.find(R"("id":)", json.find(R"("id":)") + 1), std::string::npos) << "one id member: " << json;
  auto back = platform::FromJsonText<Message>(json);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->id, "mail-7");
  EXPECT_EQ(back->message, "Welcome");
  EXPECT_EQ(back->itemPacks.size(), 1u);

  // A table row's numeric id fills the text; the hidden numeric id keeps its creation value.
  auto row = platform::FromJsonText<Message>(R"({"id":12,"status":1})");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->id, "12");
  // Compared with a fresh message, not with a fixed number, because all that matters is that the
  // 12 from the row did not reach the base field.
  EXPECT_EQ(row->BaseData::id, Message().BaseData::id);
  EXPECT_EQ(row->status, MessageStatus::Read);
  EXPECT_EQ(*message.ToDictionary().Find("id")->AsText(), "mail-7");
}

TEST(StaticRecords, UnlistedNumbersAreKeptAsTheyAre) {
  // Zero has no name in this enum. Reading keeps the number instead of rejecting the row or
  // choosing a default, and EnumName falls back to the digits.
  auto notification = platform::FromJsonText<Notification>(R"({"scheduleType":0,"sendType":1})");
  ASSERT_NE(notification, nullptr);
  EXPECT_EQ(static_cast<int32_t>(notification->scheduleType), 0);
  EXPECT_EQ(KDR::EnumName(notification->scheduleType), "0");
  EXPECT_EQ(notification->sendType, NotificationSendType::Repeate);
}

TEST(Leaderboards, RankBoxOfTheRunningServer) {
  RewardDataConfig rank;
  rank.boxRewardDefault = 100;
  auto reward = std::make_shared<ServerReward>();
  reward->serverIndex = 4;
  reward->boxId = 400;
  auto second = std::make_shared<ServerReward>();
  second->serverIndex = 4;
  second->boxId = 401;
  // The null entry comes first on purpose: the search must step over it to reach the two entries
  // for server 4, of which the earlier one, box 400, wins.
  rank.serverRewards = {nullptr, reward, second};
  EXPECT_EQ(rank.GetBoxId(4), 100) << "entries count only when overriding";
  rank.overrideReward = true;
  EXPECT_EQ(rank.GetBoxId(4), 400) << "the first matching entry";
  EXPECT_EQ(rank.GetBoxId(5), 100) << "a server without an entry gets the default";

  LeaderboardRewardEntry entry;
  // The ids are compared exactly. A null id matches an entry whose user id is still null, empty
  // text does not match null, and letter case counts.
  EXPECT_TRUE(entry.IsOwner(nullptr));
  EXPECT_FALSE(entry.IsOwner(""));
  entry.userId = "Hazel";
  EXPECT_TRUE(entry.IsOwner("Hazel"));
  EXPECT_FALSE(entry.IsOwner("hazel"));
}

TEST(GameDataConfigurationRecord, TheSecretKeyIsNeverWritten) {
  GameDataConfiguration config;
  config.SecretKey = "s3cr3t-value";
  config.GameVersion->dataVersion = "12";
  config.LocalNotification->Notification.push_back(std::make_shared<Notification>());
  config.GameEventData->GameEvent.push_back(std::make_shared<GameEvent>());

  std::string json = config.ToJson();
  EXPECT_EQ(json.find("s3cr3t-value"), std::string::npos) << json;
  // Searching for the member name as well as the value shows that the key is left out altogether,
  // not written blank.
  EXPECT_EQ(json.find("SecretKey"), std::string::npos) << json;
  EXPECT_FALSE(config.ToDictionary().Contains("SecretKey"));
  EXPECT_EQ(config.SecretKey, "s3cr3t-value") << "kept in memory for the server";

  auto back = platform::FromJsonText<GameDataConfiguration>(json);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->SecretKey, "");
  EXPECT_EQ(back->GameVersion->dataVersion, "12");
  EXPECT_EQ(back->LocalNotification->Notification.size(), 1u);
  EXPECT_EQ(back->GameEventData->GameEvent.size(), 1u);

  // A server-side file that carries the key is read with it.
  auto server = platform::FromJsonText<GameDataConfiguration>(R"({"SecretKey":"from-file","GameVersion":null})");
  // Reading is not symmetrical with writing: a key in the text is accepted. An explicit null also
  // replaces the GameVersion object that a new configuration starts with, so users of a loaded
  // record must allow for null there.
  ASSERT_NE(server, nullptr);
  EXPECT_EQ(server->SecretKey, "from-file");
  EXPECT_EQ(server->GameVersion, nullptr);
}

}  // namespace records_static_types_test
