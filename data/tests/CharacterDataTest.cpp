/*
 * Pins down how a character record is stored, taken from a live player and changed afterwards. A
 * snapshot shares its item instances with the player, whereas Clone and reading from JSON create
 * new ones. Skin and equipment sets have to be initialised before they can be filled, and the
 * methods that take an index answer a bad one with nullptr or "empty" instead of failing. A mute
 * is kept as a text timestamp, and the current time is passed in, so most mute tests use fixed
 * instants. The fake player, the item maker and the captured log come from the support header.
 */
#include <gtest/gtest.h>

#include "core/time/DataUtilsTime.h"
#include "data/tests/CharacterTestSupport.h"
#include "platform/records/Json.h"

namespace character_data_test {

using namespace character_test;
namespace DU = KDR::DataModel::Utils::DataUtils;

// Adds nothing to the fixture; the derived name gives these tests a suite of their own.
class CharacterDataTest : public CharacterFixture {};

// ---- stored form

TEST_F(CharacterDataTest, StoredObjectHoldsEveryFieldInDeclarationOrderWithItsDefault) {
  CharacterData character;
  const platform::Json j = platform::Json::parse(character.ToJson());
  ASSERT_TRUE(j.is_object());
  // Comparing with FieldCount catches a field missing from the text or an extra key in it.
  EXPECT_EQ(j.size(), platform::FieldCount<CharacterData>());
  // "arenaId" would sort before "friends", so this first key shows that the object keeps
  // declaration order. Reordering the fields in the class changes the stored text.
  EXPECT_EQ(j.begin().key(), "friends");
  EXPECT_EQ((--j.end()).key(), "cosmeticSkinRollInfo");
  // The two properties are written under their own names.
  EXPECT_EQ(j.at("finalWarEntryKey"), "");
  EXPECT_TRUE(j.at("finalWarReturn").is_null());
  // Each row is a key and the value a new record must store under it. Null and the empty text are
  // separate defaults: landId starts as null, id as "".
  const struct {
    const char* key;
    platform::Json value;
  } defaults[] = {
      {"cardId", -1},
      {"arenaId", -1},
      {"jailId", -1},
      {"autoShieldRemainingSeconds", -1},
      {"numberLoginOnSeason", 1},
      {"isOnline", true},
      {"memberRole", 2},
      {"characterType", 0},
      {"seasonId", 0},
      {"gold", 0},
      {"landType", 0},
      {"landId", nullptr},
      {"lockAreaId", nullptr},
      {"questDataLogin", nullptr},
      {"id", ""},
      {"endMuteTime", ""},
      {"skinSets", platform::Json::array()},
      {"equipmentSets", platform::Json::array()},
  };
  // The key is added to the message because otherwise a failure in the loop would not tell which
  // row it was.
  for (const auto& d : defaults) EXPECT_EQ(j.at(d.key), d.value) << d.key;
  EXPECT_EQ(j.at("questData").at("questId"), -1);
  EXPECT_TRUE(j.at("automationSetting").is_object());
  EXPECT_TRUE(j.at("cosmeticSkinRollInfo").is_object());
}

TEST_F(CharacterDataTest, OldStoredObjectKeepsTheDefaultsOfMissingKeys) {
  // An object with three keys must read as a new record with three changes. If absent keys were
  // read as zero, cardId and jailId would turn from -1 into 0.
  auto character = platform::FromJsonText<CharacterData>(R"({"id":"bob","gold":12,"seasonId":3})");
  ASSERT_TRUE(character);
  EXPECT_EQ(character->id, "bob");
  EXPECT_EQ(character->gold, 12);
  EXPECT_EQ(character->cardId, -1);
  EXPECT_EQ(character->arenaId, -1);
  EXPECT_EQ(character->jailId, -1);
  EXPECT_EQ(character->autoShieldRemainingSeconds, -1);
  EXPECT_EQ(character->numberLoginOnSeason, 1);
  // The nested record is created by the constructor, so it exists even when the stored object
  // never mentions it.
  ASSERT_TRUE(character->questData);
  EXPECT_EQ(character->questData->questId, -1);
  // A new record has no sets: the active set is an empty list the record does not keep.
  EXPECT_TRUE(character->skinSets.empty());
  EXPECT_TRUE(character->GetActiveSkinSet().empty());
  EXPECT_EQ(character->FindActiveSkinSet(), nullptr);
}

TEST_F(CharacterDataTest, RoundTripKeepsEveryKindOfField) {
  // Sets at least one field of each kind: texts, enums, floats, nested records, lists of records,
  // lists of lists, and nulls in different places.
  CharacterData c;
  c.id = "carol";
  c.characterName = "Carol";
  c.finalWarEntryKey = "entry-9";
  c.finalWarReturn = std::make_shared<FinalWarReturnData>();
  c.finalWarReturn->originServer = "S1";
  c.friends.push_back(FriendEntry("dave", 1.5f, std::make_shared<CharacterBrief>(), true));
  c.friends.back().characterBrief->id = "dave";
  c.memberRole = MemberRole::Leader;
  c.characterType = CharacterType::Building;
  c.characterRole = CharacterRole::Admin;
  c.cardId = 44;
  c.jailTime = 2.25f;
  c.posX = -7.5f;
  // 0.1f has no exact binary form, so the text must carry enough digits to give back the same
  // float; -7.5f above is exact and would not show a loss.
  c.power = 0.1f;
  c.equipments.push_back(MakeItem(10, EquipmentType::Weapons, "smith"));
  // A null slot in a list must be kept as a slot and not dropped, or later items would move
  // forward by one.
  c.inventory.push_back(nullptr);
  // skinSets is empty in a new record; this call creates the two sets, which makes index 1 valid
  // on the next line.
  c.InitializeSkinSets();
  c.skinSets[1].push_back(MakeItem(3, EquipmentType::Hair));
  c.InitializeEquipmentSets();
  auto entry = std::make_shared<LeaderboardRewardEntry>();
  entry->seasonId = 5;
  entry->boxId = 8;
  c.leaderboardRewards.push_back(entry);
  c.listTutorialCompleted = {1, 2, 3};
  c.achievements.push_back(std::make_shared<QuestData>());
  c.achievements.back()->questId = 77;
  c.playerVipStats.push_back(std::make_shared<PlayerVipStat>(VipBonusType::GoldRate, 3, 0.5f));
  c.effects.push_back(std::make_shared<Effect>());
  c.effects.back()->finalWarSourceClan = "Wolves";
  c.landId = "land-2";
  c.appliedClans.push_back("Bears");
  // Null instead of the usual empty list, so that the check below can tell whether the difference
  // survives storage.
  c.claimedSocialRewards = nullptr;
  c.questDataLogin = std::make_shared<QuestData>();
  c.mythicFang = 3;
  c.cosmeticSkinRollInfo->serverDay = 12;

  auto back = platform::FromJsonText<CharacterData>(c.ToJson());
  ASSERT_TRUE(back);
  EXPECT_TRUE(platform::RecordEquals(c, *back));
  // Writing the record read back must give the identical text, so repeated loading and saving does
  // not drift.
  EXPECT_EQ(back->ToJson(), c.ToJson());
  EXPECT_TRUE(back->claimedSocialRewards.IsNull());
  EXPECT_EQ(back->inventory.size(), 1u);
  EXPECT_EQ(back->inventory[0], nullptr);

  // A copy is deep: changing it leaves the original alone.
  auto copy = c.Clone();
  // Both changes go through the copy's own pointers and lists. Had Clone shared the item, the
  // original's level would be 9 as well.
  copy->equipments[0]->level = 9;
  copy->skinSets[1].clear();
  EXPECT_EQ(c.equipments[0]->level, 0);
  EXPECT_EQ(c.skinSets[1].size(), 1u);
  EXPECT_TRUE(platform::RecordEquals(*c.Clone(), c));
}

// ---- snapshot of a live player

TEST_F(CharacterDataTest, SnapshotCopiesThePlayerAndSharesItsItems) {
  FakePlayer player;
  player.worn = {MakeItem(1, EquipmentType::Weapons)};
  player.bag = {MakeItem(2, EquipmentType::Cloth), MakeItem(3, EquipmentType::Boot)};
  player.ingredientBag = {MakeItem(4, EquipmentType::Ingredient)};
  player.collection = {MakeItem(5, EquipmentType::SkinRun)};
  player.effects = {std::make_shared<Effect>()};
  player.buffs = {std::make_shared<Buff>()};
  // Lower bound for the save time, read before the snapshot is made.
  const auto before = platform::DateTime::Now();

  CharacterData c(player);
  EXPECT_EQ(c.id, "alice");
  EXPECT_EQ(c.characterName, "Alice");
  EXPECT_EQ(c.memberRole, MemberRole::Coleader);
  EXPECT_EQ(c.characterRole, CharacterRole::Mod);
  EXPECT_TRUE(c.isVip);
  EXPECT_EQ(c.protectionTime, 12);
  EXPECT_EQ(c.totalPlayerTime, 3600);
  EXPECT_EQ(c.todayPlayerTime, 10.0f);
  EXPECT_EQ(c.delayHealTime, 5);
  EXPECT_EQ(c.chestNumber, 11);
  EXPECT_EQ(c.killMobNumber, 12);
  EXPECT_EQ(c.killBossNumber, 13);
  EXPECT_EQ(c.killPlayerNumber, 14);
  EXPECT_EQ(c.craftNumber, 15);
  EXPECT_EQ(c.clanScore, 16);
  EXPECT_EQ(c.trophy, 17);
  EXPECT_EQ(c.teamId, "team-1");
  EXPECT_EQ(c.clanId, "Wolves");
  EXPECT_EQ(c.arenaId, 4);
  // The player's dates arrive as UTC text with three digits of milliseconds and a closing Z.
  EXPECT_EQ(c.leaveClanTime, "2024-02-03T04:05:06.000Z");
  EXPECT_EQ(c.gold, 100);
  EXPECT_EQ(c.diamond, 20);
  EXPECT_EQ(c.shard, 30);
  EXPECT_EQ(c.clanCoin, 4);
  EXPECT_EQ(c.arenaCoin, 5);
  EXPECT_EQ(c.playerArena, 6);
  EXPECT_EQ(c.adSkipNumber, 9);
  EXPECT_EQ(c.nextTimeUseSkill, "2024-05-06T07:08:09.000Z");
  EXPECT_EQ(c.health, 88);
  EXPECT_EQ(c.posX, 12.5f);
  EXPECT_EQ(c.posY, -3.25f);
  EXPECT_EQ(c.power, 123.5f);
  EXPECT_EQ(c.arenaCount, 3);
  EXPECT_EQ(c.clanArenaCount, 2);
  EXPECT_EQ(c.totalCaptcha, 7);
  EXPECT_EQ(c.totalCorrectCaptcha, 5);
  EXPECT_EQ(c.totalWrongCaptcha, 2);
  EXPECT_EQ(c.currentWrongCaptcha, 1);
  EXPECT_EQ(c.seasonQMShop, 40);
  EXPECT_EQ(c.numberRollSeasonEvent, 6);
  EXPECT_EQ(c.numberRollSeasonEventFree, 1);
  EXPECT_EQ(c.numberLoginOnSeason, 1);
  EXPECT_EQ(c.createdDate, "2024-01-02T03:04:05.000Z");
  // Stamped now, in the timestamp form.
  const auto stamp = DU::StringToTime(c.lastSave);
  // The text keeps milliseconds only, so the parsed stamp can lie slightly before the instant it
  // was taken from. One second of slack on either side absorbs that.
  EXPECT_GE((stamp - before).TotalSeconds(), -1);
  EXPECT_LE((stamp - platform::DateTime::Now()).TotalSeconds(), 1);
  // No claimed rewards: an empty list, not null.
  EXPECT_FALSE(c.claimedSocialRewards.IsNull());
  EXPECT_TRUE(c.claimedSocialRewards.empty());
  // The same instances, in container order.
  ASSERT_EQ(c.inventory.size(), 2u);
  // Pointers are compared, not contents: the snapshot copies the lists but not the items, so a
  // later change to a live item shows in the snapshot too.
  EXPECT_EQ(c.equipments[0], player.worn[0]);
  EXPECT_EQ(c.inventory[1], player.bag[1]);
  EXPECT_EQ(c.ingredients[0], player.ingredientBag[0]);
  EXPECT_EQ(c.collections[0], player.collection[0]);
  EXPECT_EQ(c.effects[0], player.effects[0]);
  EXPECT_EQ(c.buffs[0], player.buffs[0]);
  // Everything else keeps its default.
  EXPECT_TRUE(c.skinSets.empty());
  EXPECT_TRUE(c.titleEquipment.empty());
  EXPECT_EQ(c.vipPoint, 0);
  EXPECT_EQ(c.jailId, -1);

  // The flag tells "has a list" from "has none"; the first snapshot was made without it and got an
  // empty list.
  player.hasClaimed = true;
  player.claimed = {"fb", "yt"};
  // A second snapshot is needed because the first does not follow later changes to the player's
  // own values.
  CharacterData withRewards(player);
  EXPECT_EQ(withRewards.claimedSocialRewards, (platform::List<platform::Str>{"fb", "yt"}));
}

TEST_F(CharacterDataTest, UploadBundleHoldsTheSnapshotAndACopyOfTheWallet) {
  FakePlayer player;
  WalletData wallet;
  wallet.userName = "alice";
  wallet.token = 55;
  wallet.nfts.push_back(MakeItem(7, EquipmentType::Weapons));
  CharacterUploadData upload(player, wallet);
  ASSERT_TRUE(upload.characterData);
  ASSERT_TRUE(upload.walletData);
  EXPECT_EQ(upload.characterData->id, "alice");
  // The bundle has its own WalletData, so the caller's wallet may change or go away afterwards.
  EXPECT_NE(upload.walletData.get(), &wallet);
  EXPECT_EQ(upload.walletData->token, 55);
  ASSERT_EQ(upload.walletData->nfts.size(), 1u);
  // The copy goes one level deep: the list is new, but its entries are the wallet's own items.
  EXPECT_EQ(upload.walletData->nfts[0], wallet.nfts[0]);
}

// ---- counters

TEST_F(CharacterDataTest, CountersAddAndSet) {
  CharacterData c;
  c.automationTile = 4;
  // Without an argument the step is one, so 4 becomes 5.
  c.AddAutomationTile();
  EXPECT_EQ(c.automationTile, 5);
  c.AddKillPlayerInTeamBattle(3);
  c.AddKillPlayerInTeamBattle(2);
  EXPECT_EQ(c.killPlayerInTeamBattle, 5);
  // Set replaces the total of 5 and does not add to it.
  c.SetKillPlayerInTeamBattle(1);
  EXPECT_EQ(c.killPlayerInTeamBattle, 1);
  c.AddTeamBattleArenaCount(4);
  EXPECT_EQ(c.teamBattleArenaCount, 4);
  c.SetTeamBattleArenaCount(0);
  EXPECT_EQ(c.teamBattleArenaCount, 0);
  c.AddNumberRollSeasonEventFree();
  EXPECT_EQ(c.numberRollSeasonEventFree, 1);
  // One call raises three counters together: the day's, the season's and the overall one.
  c.AddPrisonNumber(2);
  EXPECT_EQ(c.dailyPrisonNumber, 2);
  EXPECT_EQ(c.seasonPrisonNumber, 2);
  EXPECT_EQ(c.totalPrisonNumber, 2);
  c.AddAnnouncement();
  EXPECT_EQ(c.announcement, 1);
  // 32-bit counters wrap rather than overflow.
  c.killPlayerInTeamBattle = INT32_MAX;
  // Signed overflow is undefined in C++, so this result cannot rest on a plain int32_t addition.
  // INT32_MAX plus 1 must come out as INT32_MIN.
  c.AddKillPlayerInTeamBattle(1);
  EXPECT_EQ(c.killPlayerInTeamBattle, INT32_MIN);
}

// ---- skin sets

TEST_F(CharacterDataTest, SkinSetsHoldOneSkinPerTypeAndAnswerOutOfRangeIndexes) {
  CharacterData c;
  // With no sets, index 0 is already out of range. The answer nullptr also means "stored, nothing
  // replaced", so the return value alone does not show whether the skin was taken.
  EXPECT_EQ(c.SetSkinInSet(0, MakeItem(1, EquipmentType::Hair)), nullptr);  // no sets yet
  EXPECT_TRUE(c.IsSkinSetEmpty(0));
  c.InitializeSkinSets();
  ASSERT_EQ(c.skinSets.size(), 2u);
  // A second call adds nothing, so it may be repeated on a record that already has its sets.
  c.InitializeSkinSets();
  EXPECT_EQ(c.skinSets.size(), 2u);

  auto hair = MakeItem(1, EquipmentType::Hair);
  auto eye = MakeItem(2, EquipmentType::Eye);
  auto body = MakeItem(3, EquipmentType::Body);
  EXPECT_EQ(c.SetSkinInSet(0, hair), nullptr);
  EXPECT_EQ(c.SetSkinInSet(0, eye), nullptr);
  EXPECT_EQ(c.SetSkinInSet(0, body), nullptr);
  // Putting a skin into a set also changes the item itself: its state becomes Character.
  EXPECT_EQ(hair->state, EquipmentState::Character);
  auto newHair = MakeItem(4, EquipmentType::Hair);
  // The old hair is taken out and returned, and the new one goes to the end. The order is then
  // eye, body, newHair, which the later check of all active skins relies on.
  EXPECT_EQ(c.SetSkinInSet(0, newHair), hair);
  ASSERT_EQ(c.skinSets[0].size(), 3u);
  EXPECT_EQ(c.skinSets[0][0], eye);
  EXPECT_EQ(c.skinSets[0][1], body);
  EXPECT_EQ(c.skinSets[0][2], newHair);

  // Not a skin, a bad index, or no skin: nothing changes.
  EXPECT_EQ(c.SetSkinInSet(0, MakeItem(5, EquipmentType::Weapons)), nullptr);
  EXPECT_EQ(c.SetSkinInSet(-1, MakeItem(6, EquipmentType::Eye)), nullptr);
  EXPECT_EQ(c.SetSkinInSet(2, MakeItem(6, EquipmentType::Eye)), nullptr);
  EXPECT_EQ(c.SetSkinInSet(0, nullptr), nullptr);
  EXPECT_EQ(c.skinSets[0].size(), 3u);

  EXPECT_EQ(c.GetSkinFromSet(0, EquipmentType::Eye), eye);
  EXPECT_EQ(c.GetSkinFromSet(1, EquipmentType::Eye), nullptr);
  EXPECT_EQ(c.GetSkinFromSet(7, EquipmentType::Eye), nullptr);
  EXPECT_FALSE(c.IsSkinSetEmpty(0));
  EXPECT_TRUE(c.IsSkinSetEmpty(1));
  EXPECT_TRUE(c.IsSkinSetEmpty(-3));

  // An active index outside the sets shows set 0 but finds no single skin.
  c.activeSkinSetIndex = 5;
  // Comparing addresses shows that the result refers to the stored list itself and is not a copy.
  EXPECT_EQ(&c.GetActiveSkinSet(), &c.skinSets[0]);
  EXPECT_EQ(c.GetActiveSkin(EquipmentType::Eye), nullptr);
  c.activeSkinSetIndex = 0;
  EXPECT_EQ(c.GetActiveSkin(EquipmentType::Eye), eye);
  // The null and the helmet are pushed in directly, past the checks of SetSkinInSet.
  // GetAllActiveSkins must leave both out and keep the order of the rest.
  c.skinSets[0].push_back(nullptr);
  c.skinSets[0].push_back(MakeItem(9, EquipmentType::Helmet));
  EXPECT_EQ(c.GetAllActiveSkins(), (EquipmentList{eye, body, newHair}));

  EXPECT_EQ(c.RemoveSkinFromSet(0, EquipmentType::Body), body);
  // The first call already took the body skin out, so there is nothing left to return.
  EXPECT_EQ(c.RemoveSkinFromSet(0, EquipmentType::Body), nullptr);
  EXPECT_EQ(c.RemoveSkinFromSet(4, EquipmentType::Eye), nullptr);
  // Removal does not reset the state that SetSkinInSet gave the item; a caller that needs another
  // state has to set it.
  EXPECT_EQ(body->state, EquipmentState::Character);
}

TEST_F(CharacterDataTest, EquipmentSetsAreFilledUpToThreeAndTheFirstActiveIsInUse) {
  CharacterData c;
  EXPECT_EQ(c.GetActiveEquipmentSet(), nullptr);
  auto stored = std::make_shared<EquipmentSetData>();
  stored->id = "kept";
  // Left inactive so that the search for the active set further down is not decided by this one.
  stored->isActive = false;
  c.equipmentSets.push_back(stored);
  c.InitializeEquipmentSets();
  // One stored set and two new ones make three. The stored instance keeps its place at the front,
  // and its data is not rebuilt.
  ASSERT_EQ(c.equipmentSets.size(), 3u);
  EXPECT_EQ(c.equipmentSets[0], stored);
  for (int i = 1; i < 3; ++i) {
    const auto& set = c.equipmentSets[static_cast<std::size_t>(i)];
    // 36 characters with a hyphen at index 8 is the usual text form of a UUID. The two new sets
    // must also get different ids.
    ASSERT_EQ(set->id.size(), 36u);
    EXPECT_EQ(set->id[8], '-');
    EXPECT_FALSE(set->isActive);
    EXPECT_TRUE(set->equipmentInSets.empty());
  }
  EXPECT_NE(c.equipmentSets[1]->id, c.equipmentSets[2]->id);
  c.equipmentSets[1]->isActive = true;
  c.equipmentSets[2]->isActive = true;
  // With sets 1 and 2 both marked active, the lower index wins; nothing here forces the marks to
  // be exclusive.
  EXPECT_EQ(c.GetActiveEquipmentSet(), c.equipmentSets[1]);
  EXPECT_EQ(c.GetEquipmentSet(2), c.equipmentSets[2]);
  // Three sets allow indexes 0 to 2, so 3 and -1 both give nullptr.
  EXPECT_EQ(c.GetEquipmentSet(3), nullptr);
  EXPECT_EQ(c.GetEquipmentSet(-1), nullptr);

  c.inventory.push_back(MakeItem(1, EquipmentType::Boot));
  EXPECT_TRUE(c.HaveEquipmentInventory(EquipmentType::Boot));
  EXPECT_FALSE(c.HaveEquipmentInventory(EquipmentType::Helmet));
}

// ---- mute

TEST_F(CharacterDataTest, MuteRejectsDurationsBelowOneSecondAndEndsPastTheLastDate) {
  CharacterData c;
  // An end time set beforehand lets the test show that a rejected call leaves the stored mute
  // untouched.
  c.endMuteTime = "2030-01-01T00:00:00.000Z";
  std::string error;
  EXPECT_FALSE(c.TryApplyMute(false, 0, platform::DateTime::Now(), error));
  EXPECT_EQ(error, "Mute duration must be greater than zero seconds.");
  EXPECT_EQ(c.endMuteTime, "2030-01-01T00:00:00.000Z");
  EXPECT_FALSE(c.TryApplyMute(true, -5, platform::DateTime::Now(), error));

  // Half of INT64_MAX is about 4.6 * 10^18 seconds, far beyond what a date can hold. The call has
  // to report this and return false, not wrap round to some other date.
  EXPECT_FALSE(c.TryApplyMute(false, INT64_MAX / 2, platform::DateTime::Now(), error));
  EXPECT_EQ(error, "Mute end time is outside the supported date range.");
  EXPECT_EQ(c.endMuteTime, "2030-01-01T00:00:00.000Z");
}

TEST_F(CharacterDataTest, MuteStartsFromNowOrExtendsAMuteStillInForce) {
  // A fixed "now" makes the expected end times exact to the millisecond.
  const platform::DateTime now = DU::StringToTime("2025-03-01T10:00:00.000Z");
  CharacterData c;
  std::string error;
  ASSERT_TRUE(c.TryApplyMute(true, 60, now, error));  // empty: from now
  EXPECT_TRUE(error.empty());
  EXPECT_EQ(c.endMuteTime, "2025-03-01T10:01:00.000Z");
  ASSERT_TRUE(c.TryApplyMute(true, 60, now, error));  // in force: from its end
  EXPECT_EQ(c.endMuteTime, "2025-03-01T10:02:00.000Z");
  // A mute that is not an addition replaces the one in force even when it is shorter: the end
  // moves back from 10:02:00 to 10:00:30.
  ASSERT_TRUE(c.TryApplyMute(false, 30, now, error));  // not an addition: from now
  EXPECT_EQ(c.endMuteTime, "2025-03-01T10:00:30.000Z");

  // A mute that ended a day ago is extended from now, so the hour asked is served.
  c.endMuteTime = "2025-02-28T10:00:00.000Z";
  // Counted from the old end, 3600 seconds would give 11:00 on 28 February, which is already past.
  // Counted from now, they give 11:00 on 1 March.
  ASSERT_TRUE(c.TryApplyMute(true, 3600, now, error));
  EXPECT_EQ(c.endMuteTime, "2025-03-01T11:00:00.000Z");
  // Starts as true, so that finding false afterwards proves IsMuted wrote to it.
  bool cleared = true;
  EXPECT_TRUE(c.IsMuted(now, cleared));
  EXPECT_FALSE(cleared);
}

TEST_F(CharacterDataTest, IsMutedCountsTheEndInstantAndClearsEndedOrUnreadableMutes) {
  const platform::DateTime end = DU::StringToTime("2025-01-02T03:04:05.000Z");
  CharacterData c;
  // The id is needed because the log message checked below names the character.
  c.id = "mutee";
  bool cleared = true;
  EXPECT_FALSE(c.IsMuted(end, cleared));
  EXPECT_FALSE(cleared);
  // Blank text is treated like no mute at all: it is not reported as cleared, unlike text that
  // cannot be read as a date.
  c.endMuteTime = "   ";
  EXPECT_FALSE(c.IsMuted(end, cleared));
  EXPECT_FALSE(cleared);

  c.endMuteTime = "2025-01-02T03:04:05.000Z";
  // The end instant itself is still muted, and one millisecond later is not.
  EXPECT_TRUE(c.IsMuted(end, cleared));
  EXPECT_FALSE(cleared);
  EXPECT_FALSE(c.IsMuted(end.AddMilliseconds(1), cleared));
  // IsMuted changes the record when a mute has ended: it empties endMuteTime and reports that
  // through cleared.
  EXPECT_TRUE(cleared);
  EXPECT_EQ(c.endMuteTime, "");

  // Set anew because the call before emptied the field. Dots in place of colons must be read as
  // the same instant.
  c.endMuteTime = "2025-01-02T03.04.05.000Z";  // the dotted form
  EXPECT_TRUE(c.IsMuted(end, cleared));

  c.endMuteTime = "tomorrow";
  // A text that is no date counts as not muted; it is removed and logged, so the next call finds
  // an empty field.
  EXPECT_FALSE(c.IsMuted(end, cleared));
  EXPECT_TRUE(cleared);
  EXPECT_EQ(c.endMuteTime, "");
  EXPECT_TRUE(log.Contains("[CharacterData] Invalid endMuteTime for mutee; clearing stored value."));

  c.endMuteTime = "x";
  // Works on the unreadable "x" too, and leaves the empty text that stands for no mute.
  c.ClearMute();
  EXPECT_EQ(c.endMuteTime, "");
}

}  // namespace character_data_test
