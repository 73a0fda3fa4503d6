/*
 * Checks the records around a character: the brief shown to others, friend entries, accounts and
 * login locks, timed offers, and the world, arena, auction and season reset data. Most tests fill
 * a record, call one conversion or time check and compare the fields. The storage tests write a
 * record as JSON, read it back and compare by content, since the pointers necessarily differ. Time
 * checks take the current time as an argument, so no test has to wait.
 */
#include <gtest/gtest.h>

#include "core/time/DataUtilsTime.h"
#include "data/records/AccountInfo.h"
#include "data/records/WorldRecords.h"
#include "data/tests/CharacterTestSupport.h"
#include "platform/records/Json.h"

namespace character_records_test {

using namespace character_test;
namespace DU = KDR::DataModel::Utils::DataUtils;

class CharacterRecordsTest : public CharacterFixture {};

// ---- character summary and friends

TEST_F(CharacterRecordsTest, BriefShowsTheLookTitleAndClanRole) {
  CharacterData c;
  c.id = "erin";
  c.clanId = "Wolves";
  c.clanScore = 8;
  c.cardId = 3;
  c.trophy = 40;
  c.health = 70;
  c.posX = 1.5f;
  c.isOnline = false;
  auto hair = MakeItem(1, EquipmentType::Hair);
  hair->level = 300;  // kept in one byte
  // Three visuals are expected in the brief: the hair, the avatar and the eye of the skin set
  // below. The weapon, the horse skin and the null entry are left out, and the title turns into a
  // number, \"12\" becoming title id 12.
  c.equipments = {hair,    MakeItem(2, EquipmentType::Weapons), MakeItem(3, EquipmentType::SkinTitle, "12"),
                  nullptr, MakeItem(4, EquipmentType::Avatar),  MakeItem(5, EquipmentType::SkinHorse)};
  // Has to come first, because the next line writes to set 0.
  c.InitializeSkinSets();
  c.skinSets[0] = {MakeItem(9, EquipmentType::Eye)};
  ClanMember member("erin", MemberRole::Coleader);
  member.storePermission = true;

  CharacterBrief brief(c, &member);
  EXPECT_EQ(brief.id, "erin");
  EXPECT_EQ(brief.characterName, "erin");  // no name: the id
  EXPECT_EQ(brief.clanId, "Wolves");
  EXPECT_EQ(brief.clanScore, 8);
  EXPECT_EQ(brief.cardId, 3);
  EXPECT_EQ(brief.trophy, 40);
  EXPECT_EQ(brief.titleId, 12);
  ASSERT_EQ(brief.equipments.size(), 3u);
  EXPECT_EQ(brief.equipments[0]->itemId, 1);
  // 300 - 256 = 44.
  EXPECT_EQ(brief.equipments[0]->level, 44);
  EXPECT_EQ(brief.equipments[1]->itemId, 4);
  // Items from the skin set come after the worn ones.
  EXPECT_EQ(brief.equipments[2]->itemId, 9);
  EXPECT_EQ(brief.health, 70);
  EXPECT_EQ(brief.posX, 1.5f);
  EXPECT_FALSE(brief.isOnline);
  EXPECT_EQ(brief.clanMember->playerName, "erin");
  EXPECT_EQ(brief.clanMember->memberRole, MemberRole::Coleader);
  EXPECT_TRUE(brief.clanMember->storePermission);

  // A title whose text is not a number gives title id -1 instead of an error.
  c.equipments = {MakeItem(3, EquipmentType::SkinTitle, "soon")};
  // Without a clan member the brief still carries a member object, with the plain Member role, so
  // it can be read without a null check.
  CharacterBrief untitled(c, nullptr);
  EXPECT_EQ(untitled.titleId, -1);
  EXPECT_EQ(untitled.clanMember->memberRole, MemberRole::Member);
}

TEST_F(CharacterRecordsTest, BuildingBriefCarriesItsLevelNotItsLooks) {
  CharacterData building;
  building.id = "tower";
  building.characterType = CharacterType::Building;
  auto rare = MakeItem(1, EquipmentType::BuildingPart);
  rare->level = 2;
  rare->rareType = RareType::Rare;
  auto epic = MakeItem(2, EquipmentType::BuildingPart);
  epic->level = 2;
  epic->rareType = RareType::Epic;
  building.equipments = {rare, epic};
  CharacterBrief brief(building, nullptr);
  // Both parts have level 2 and the result is above their sum, so the level alone does not explain
  // it.
  EXPECT_EQ(brief.buildingLevel, 13);
  EXPECT_TRUE(brief.equipments.empty());
}

TEST_F(CharacterRecordsTest, FriendEntriesCompareByBriefIdOrUserNameIgnoringCase) {
  auto brief = [](const char* id) {
    auto b = std::make_shared<CharacterBrief>();
    b->id = id;
    return b;
  };
  // The id of the brief takes precedence over the user name. \"Alice\" and \"aLICE\" match
  // although the user names x and y differ, while \"carl\" against a bare \"bob\" does not match
  // although both user names are bob. An empty brief id counts as no id, and the user name is
  // compared instead.
  const struct {
    FriendEntry a, b;
    bool equal;
  } cases[] = {
      {FriendEntry("x", 0, brief("Alice"), true), FriendEntry("y", 5, brief("aLICE"), false), true},
      {FriendEntry("bob", 0, nullptr, true), FriendEntry("BOB", 0, nullptr, true), true},
      {FriendEntry("bob", 0, brief(""), true), FriendEntry("Bob", 0, nullptr, true), true},
      {FriendEntry("bob", 0, brief("carl"), true), FriendEntry("bob", 0, nullptr, true), false},
      {FriendEntry("a", 0, nullptr, true), FriendEntry("b", 0, nullptr, true), false},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(k.a.Equals(k.b), k.equal) << k.a.username << "/" << k.b.username;
    EXPECT_EQ(k.a == k.b, k.equal);
    // Equal entries must hash alike or hashed containers would lose them, which is why the hash
    // has to ignore case too. Unequal entries may share a hash, so nothing is checked for them.
    if (k.equal) {
      EXPECT_EQ(k.a.GetHashCode(), k.b.GetHashCode());
    }
  }
  FriendEntry none;
  // With neither a brief nor a user name there is nothing to hash, and the result is 0.
  none.username = nullptr;
  EXPECT_EQ(none.GetHashCode(), 0u);
}

// ---- accounts and logins

TEST_F(CharacterRecordsTest, AccountCopyForAClientCarriesNoSecrets) {
  AccountInfo account;
  account.username = "frank";
  account.password = "pbkdf2$1$abc$def";
  account.emailOTP = "123456";
  account.phoneOTP = "654321";
  account.email = "f@example.com";
  account.identityInfo = std::make_shared<IdentityInfo>();
  account.identityInfo->fullName = "Frank";
  // The copy blanks the password and both one-time codes but keeps the email. Identity data is
  // duplicated, so a change to the copy does not reach the server's record.
  auto copy = account.ForClient();
  EXPECT_EQ(copy->password, "");
  EXPECT_EQ(copy->emailOTP, "");
  EXPECT_EQ(copy->phoneOTP, "");
  EXPECT_EQ(copy->email, "f@example.com");
  EXPECT_EQ(copy->identityInfo->fullName, "Frank");
  EXPECT_NE(copy->identityInfo, account.identityInfo);
  EXPECT_EQ(account.emailOTP, "123456");  // the server's record keeps them
  // The layout stays: the members are there, empty.
  const auto j = platform::Json::parse(copy->ToJson());
  EXPECT_EQ(j.at("password"), "");
  EXPECT_EQ(j.size(), platform::FieldCount<AccountInfo>());
  // What is written for a client or a log line leaves the secrets out even of the server's record;
  // the stored form keeps them.
  {
    // Changes what ToJson writes for as long as this object lives. The enclosing braces end its
    // life before the stored form is checked below; without them that check would find no
    // emailOTP.
    platform::JsonForClients forClients;
    const auto shown = platform::Json::parse(account.ToJson());
    for (const char* secret : {"password", "emailOTP", "phoneOTP"}) EXPECT_FALSE(shown.contains(secret)) << secret;
    EXPECT_EQ(shown.at("email"), "f@example.com");
  }
  EXPECT_EQ(platform::Json::parse(account.ToJson()).at("emailOTP"), "123456");

  AccountInfoResponse response;
  response.ResponseType = AccountInfoResponseType::VerifyAddEmail;
  response.ErrorCode = ErrorCode::OtpInvalid;
  EXPECT_EQ(response.ToString(), "ResponseType VerifyAddEmail - OtpInvalid");
}

TEST_F(CharacterRecordsTest, TenWrongLoginsLockForThreeMinutes) {
  const platform::DateTime now = platform::DateTime::Now();
  LoginData login("gina", "10.0.0.1");
  EXPECT_EQ(login.username, "gina");
  EXPECT_EQ(login.ipAddress, "10.0.0.1");
  EXPECT_FALSE(login.IsLock(now));
  // Each call to Lock records one wrong login. Nine leave the account open, and the tenth closes
  // it.
  for (int i = 0; i < 9; ++i) login.Lock(now);
  EXPECT_FALSE(login.IsLock(now));
  login.Lock(now);
  EXPECT_TRUE(login.IsLock(now));
  EXPECT_TRUE(login.IsLock(now.AddSeconds(179)));
  // The end is exclusive: locked at 179 seconds, open again at 180.
  EXPECT_FALSE(login.IsLock(now.AddSeconds(180)));
  login.Lock(now.AddSeconds(100));  // restarts the 180 seconds
  // A lock renewed at second 100 lasts until second 280, so 279 is still inside it.
  EXPECT_TRUE(login.IsLock(now.AddSeconds(279)));
  login.Reset(now);
  EXPECT_EQ(login.wrongLogin, 0);
  EXPECT_FALSE(login.IsLock(now));

  IpData ip("gina");
  EXPECT_EQ(ip.usernames, (platform::List<platform::Str>{"gina"}));
}

// ---- small records

TEST_F(CharacterRecordsTest, BoxSuggestionCountsDownByItsKind) {
  const platform::DateTime now = DU::StringToTime("2025-06-01T12:00:00.000Z");
  BoxSuggestion offer;
  EXPECT_EQ(offer.count, 1);
  // A fresh offer has no countdown: it reports -1 and counts as expired.
  EXPECT_EQ(offer.GetRemainingTime(now), -1);
  EXPECT_TRUE(offer.IsExpired(now));
  offer.countdownType = CountdownType::OnlineOnly;
  // This kind reads the stored number of online seconds; the time passed in stays the same while
  // the answer goes from open to expired.
  offer.remainingOnlineTime = 30;
  EXPECT_EQ(offer.GetRemainingTime(now), 30);
  EXPECT_FALSE(offer.IsExpired(now));
  offer.remainingOnlineTime = 0;
  EXPECT_TRUE(offer.IsExpired(now));
  offer.countdownType = CountdownType::RealTime;
  offer.endTime = "2025-06-01T12:01:00.000Z";
  // From 12:00 to 12:01 is 60 seconds, compared with a tolerance because the result is a
  // floating-point number.
  EXPECT_NEAR(offer.GetRemainingTime(now), 60, 1e-6);
  EXPECT_FALSE(offer.IsExpired(now));
  EXPECT_TRUE(offer.IsExpired(now.AddSeconds(61)));
  // Past the end the result goes below zero rather than stopping there.
  EXPECT_LT(offer.GetRemainingTime(now.AddSeconds(61)), 0);
}

TEST_F(CharacterRecordsTest, SkinSlotsEffectsAndVisuals) {
  AddCard(15, EquipmentType::Hair);
  // The slot stores rarity and kind as plain integers, and ToEquipment turns them back into the
  // enum values.
  SkinSlotData slot{15, static_cast<int32_t>(RareType::Epic), static_cast<int32_t>(EquipmentType::Hair), 3, true};
  auto skin = slot.ToEquipment();
  EXPECT_EQ(skin->itemId, 15);
  EXPECT_EQ(skin->rareType, RareType::Epic);
  EXPECT_EQ(skin->equipmentType, EquipmentType::Hair);
  EXPECT_EQ(skin->level, 3);
  EXPECT_TRUE(skin->isLock);

  Effect effect;
  EXPECT_EQ(effect.effectId, -1);
  EXPECT_FALSE(effect.HaveStat(StatType::Damage));
  effect.stats.push_back(std::make_shared<Stat>(records_test::MakeStat(StatType::Damage, 3)));
  EXPECT_TRUE(effect.HaveStat(StatType::Damage));
  Buff buff;
  EXPECT_EQ(buff.buffId, -1);
}

// ---- world records

TEST_F(CharacterRecordsTest, TrapsDoNotOutliveTheirSeason) {
  SceneData scene;
  scene.trapDatas.push_back(std::make_shared<TrapData>());
  // The return value tells whether the scene was reset. A new season id empties the list and is
  // remembered, so a second call with 7 returns false and leaves the newly added trap alone.
  EXPECT_TRUE(scene.ResetTrapsForSeason(7));
  EXPECT_TRUE(scene.trapDatas.empty());
  EXPECT_EQ(scene.trapSeasonId, 7);
  scene.trapDatas.push_back(std::make_shared<TrapData>());
  EXPECT_FALSE(scene.ResetTrapsForSeason(7));
  EXPECT_EQ(scene.trapDatas.size(), 1u);
  scene.trapDatas = nullptr;
  // A null list is replaced by an empty one when the season changes.
  EXPECT_TRUE(scene.ResetTrapsForSeason(8));
  EXPECT_FALSE(scene.trapDatas.IsNull());
}

TEST_F(CharacterRecordsTest, CopiedKeysAndChestsHaveNoCard) {
  KeyData key;
  key.id = "k";
  key.itemId = 12;
  key.posX = 3;
  key.ownerId = "o";
  key.timeRemain = 9.5;
  key.chestId = "c";
  // The copy takes over the other fields checked here but sets the item id to -1, so it no longer
  // refers to a card.
  const KeyData keyCopy = KeyData::CopyOf(key);
  EXPECT_EQ(keyCopy.itemId, -1);
  EXPECT_EQ(keyCopy.id, "k");
  EXPECT_EQ(keyCopy.posX, 3);
  EXPECT_EQ(keyCopy.ownerId, "o");
  EXPECT_EQ(keyCopy.timeRemain, 9.5);
  EXPECT_EQ(keyCopy.chestId, "c");

  ChestData chest;
  chest.id = "c";
  chest.itemId = 5;
  chest.isOpening = true;
  chest.openTime = 2;
  chest.keyId = "k";
  // Follows the same rule as the key: the opening state, time and key id are kept, and the item id
  // becomes -1.
  const ChestData chestCopy = ChestData::CopyOf(chest);
  EXPECT_EQ(chestCopy.itemId, -1);
  EXPECT_TRUE(chestCopy.isOpening);
  EXPECT_EQ(chestCopy.openTime, 2);
  EXPECT_EQ(chestCopy.keyId, "k");
}

TEST_F(CharacterRecordsTest, SceneSnapshotRoundTripsAndKeepsChatLinesAsStored) {
  // The global chat holds an object and a bare 17. Each line is kept as JSON text, so an entry of
  // an unexpected shape survives loading and saving. The text has no chest data, which tests the
  // default.
  const std::string stored = R"({
    "trapSeasonId": 4,
    "globalChats": [{"ChatId": 4, "PlayerChat": "hi", "Equipment": null}, 17],
    "clanChats": [{"clanName": "Wolves", "chatDatas": [{"ChatId": 7}]}],
    "trapDatas": [{"id": "t1", "state": 5, "repairDeadlineUnixSeconds": 1700000000000, "landType": 2}],
    "vikingVillageData": [{"posX": 1, "state": 1, "villageData": {"id": "v"}}],
    "x2GoldEvent": true, "timeGoldEvent": 12.5
  })";
  auto scene = platform::FromJsonText<SceneData>(stored);
  ASSERT_TRUE(scene);
  EXPECT_EQ(scene->trapSeasonId, 4);
  ASSERT_EQ(scene->globalChats.size(), 2u);
  EXPECT_EQ(platform::Json::parse(scene->globalChats[0].json).at("PlayerChat"), "hi");
  // Enums are stored as numbers: state 5 reads as AwaitingRepair, and land type 2 below as
  // UndeadLand.
  EXPECT_EQ(scene->trapDatas[0]->state, TrapState::AwaitingRepair);
  // This value does not fit in 32 bits, so a narrower field would fail here.
  EXPECT_EQ(scene->trapDatas[0]->repairDeadlineUnixSeconds, 1700000000000);
  EXPECT_EQ(scene->trapDatas[0]->landType, LandType::UndeadLand);
  EXPECT_EQ(scene->vikingVillageData[0]->villageData->id, "v");
  EXPECT_TRUE(scene->x2GoldEvent);
  // A member absent from the text still gets an object, here with item id -1, so readers need no
  // null check.
  ASSERT_TRUE(scene->chestData);
  EXPECT_EQ(scene->chestData->itemId, -1);

  auto again = platform::FromJsonText<SceneData>(scene->ToJson());
  ASSERT_TRUE(again);
  EXPECT_TRUE(platform::RecordEquals(*scene, *again));
  // Parses the output of the second generation, so the chat lines have been through reading and
  // writing twice.
  const auto j = platform::Json::parse(again->ToJson());
  EXPECT_EQ(j.at("globalChats")[0].at("ChatId"), 4);
  EXPECT_EQ(j.at("globalChats")[1], 17);
  EXPECT_EQ(j.at("clanChats")[0].at("chatDatas")[0].at("ChatId"), 7);
}

TEST_F(CharacterRecordsTest, ArenaAuctionAndSeasonResetRecordsRoundTrip) {
  ArenaData arena;
  arena.id = "a";
  EXPECT_EQ(arena.arenaId, -1);
  arena.arenaType = ArenaType::ClanWar;
  arena.arenaState = ArenaState::Playing;
  arena.arenaTeamDatas.push_back(std::make_shared<ArenaTeamData>());
  arena.arenaTeamDatas[0]->members = {"p1", "p2"};
  // The winner is the same object as the first team. JSON writes it in both places and reading
  // gives two objects, which still compare equal because the comparison goes by content.
  arena.winer = arena.arenaTeamDatas[0];
  arena.gameEventTimes.push_back(std::make_shared<GameEventTime>());
  arena.mobDatas.push_back(std::make_shared<MobData>());
  EXPECT_EQ(arena.mobDatas[0]->arenaId, -1);
  // This list starts out null, not empty.
  EXPECT_TRUE(arena.mobDatas[0]->abilityTriggerNumber.IsNull());
  auto arenaBack = platform::FromJsonText<ArenaData>(arena.ToJson());
  ASSERT_TRUE(arenaBack);
  EXPECT_TRUE(platform::RecordEquals(arena, *arenaBack));

  AuctionData auction;
  auction.id = "auc";
  auction.state = BidState::Active;
  auction.equipment = MakeItem(3, EquipmentType::Weapons);
  auto bid = std::make_shared<BidData>();
  bid->username = "bidder";
  bid->bidPrice = 50;
  auction.list.push_back(bid);
  auto auctionBack = platform::FromJsonText<AuctionData>(auction.ToJson());
  ASSERT_TRUE(auctionBack);
  EXPECT_TRUE(platform::RecordEquals(auction, *auctionBack));

  SeasonResetData reset;
  // Indexing the map creates a null entry, so the object has to be assigned before its gold is
  // set.
  reset.characterDataReset["a"] = std::make_shared<CharacterData>();
  reset.characterDataReset["a"]->gold = 5;
  reset.walletDataReset["a"] = std::make_shared<WalletData>();
  auto resetBack = platform::FromJsonText<SeasonResetData>(reset.ToJson());
  ASSERT_TRUE(resetBack);
  EXPECT_EQ(resetBack->characterDataReset.at("a")->gold, 5);
  EXPECT_TRUE(resetBack->walletDataReset.count("a"));
}

}  // namespace character_records_test
