// The settings each account keeps on the device: keys that two accounts never share (and the
// one-time move from the old run-together keys), the reward history and its cap, the first-visit
// flags, and one arena obstacle per arena.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/storage/EncryptedStoreHelper.h"
#include "platform/savefile/SaveCodecJson.h"
#include "platform/testing/DataFolderTest.h"
#include "session/AccountLocalSettings.h"

namespace account_local_settings_test {

namespace BM = KDR::DataModels::BaseModels;

class AccountLocalSettingsTest : public platform::testing::DataFolderTest {
 protected:
  // The number serves as the entry's serial number: the tests read it back to see which entries
  // were kept and in what order.
  static BM::NotifyData Notice(int32_t param, BM::CurrencyID currency = BM::CurrencyID::Gold) {
    BM::NotifyData n;
    n.IntParam = param;
    n.CurrencyID = currency;
    return n;
  }
  // A fixed time with a one-digit day, month and second, so that the stored text "05-03-2026 |
  // 14:07:09" shows the padding.
  const platform::DateTime now{2026, 3, 5, 14, 7, 9};
};

// Both pairs join to "abcS1", so the old keys collide while the new ones keep user and server
// apart.
TEST_F(AccountLocalSettingsTest, AccountsWhoseNamesRunTogetherKeepTheirOwnKeys) {
  EXPECT_NE(AccountLocalSettings::Key("ab", "cS1", "HistoryReward"),
            AccountLocalSettings::Key("abc", "S1", "HistoryReward"));
  EXPECT_EQ(AccountLocalSettings::LegacyKey("ab", "cS1", "HistoryReward"),
            AccountLocalSettings::LegacyKey("abc", "S1", "HistoryReward"));

  AccountLocalSettings first, second;
  first.SetAccount("ab", "cS1");
  second.SetAccount("abc", "S1");
  // An unsaved flag reads as true, so false is the value that shows whether a save reached an
  // account. The camera zoom below is the other way round: unsaved reads as false.
  first.SaveIsFirstOnGreyZone(false);
  EXPECT_FALSE(first.LoadIsFirstOnGreyZone());
  EXPECT_TRUE(second.LoadIsFirstOnGreyZone()) << "a new account starts with both flags set";
  EXPECT_TRUE(second.LoadIsFirstOnWhiteZone());
  first.SaveSettingCameraZoom(true);
  EXPECT_TRUE(first.LoadSettingCameraZoom());
  EXPECT_FALSE(second.LoadSettingCameraZoom());
}

TEST_F(AccountLocalSettingsTest, AValueUnderTheOldKeyMovesOnceToTheNewOne) {
  const std::string legacy = AccountLocalSettings::LegacyKey("ann", "S1", "IsFirstOnWhiteZone");
  // False is the opposite of the flag's default, so reading it back proves that the value came
  // from the old key. The zoom is saved as true for the same reason, under an old key of its own
  // form.
  EncryptedStoreHelper::SaveEncrypted(legacy, false);
  EncryptedStoreHelper::SaveEncrypted(AccountLocalSettings::LegacyCameraZoomKey("ann", "S1"), true);

  AccountLocalSettings settings;
  settings.SetAccount("ann", "S1");
  EXPECT_FALSE(settings.LoadIsFirstOnWhiteZone());
  EXPECT_FALSE(EncryptedStoreHelper::KeyExists(legacy)) << "read once, then gone";
  EXPECT_TRUE(EncryptedStoreHelper::KeyExists(AccountLocalSettings::Key("ann", "S1", "IsFirstOnWhiteZone")));
  EXPECT_FALSE(settings.LoadIsFirstOnWhiteZone()) << "now from the new key";
  EXPECT_TRUE(settings.LoadSettingCameraZoom());

  // The new key wins over an old one written later by an older release.
  EncryptedStoreHelper::SaveEncrypted(legacy, true);
  EXPECT_FALSE(settings.LoadIsFirstOnWhiteZone());
}

TEST_F(AccountLocalSettingsTest, TheHistoryKeepsTheNewest1200AndLeavesHiddenCurrenciesOut) {
  AccountLocalSettings settings;
  settings.SetAccount("ann", "S1");
  // These currencies are refused with false and leave no entry.
  for (BM::CurrencyID hidden :
       {BM::CurrencyID::Progress, BM::CurrencyID::QuestNumber, BM::CurrencyID::ClanDailyQuestPoint})
    EXPECT_FALSE(settings.AddHistoryReward(Notice(0, hidden), nullptr, now));
  EXPECT_TRUE(settings.GetHistoryRewards().empty());

  // The first 1199 go in at once.
  AccountLocalSettings::HistoryList seeded;
  // Seeding 0 to 1198 leaves room for one more. Adding 1199 fills the list to 1200, and adding
  // 1200 pushes out entry 0, so the list then runs from 1 to 1200.
  for (int32_t i = 0; i < 1199; ++i) {
    auto entry = std::make_shared<BM::HistoryReward>();
    entry->notifyData = Notice(i);
    seeded.push_back(entry);
  }
  settings.SaveHistoryRewards(seeded);
  for (int32_t i = 1199; i < 1201; ++i) ASSERT_TRUE(settings.AddHistoryReward(Notice(i), nullptr, now));
  ASSERT_EQ(settings.GetHistoryRewards().size(), AccountLocalSettings::MaxHistoryRewards);
  EXPECT_EQ(settings.GetHistoryRewards().front()->notifyData.IntParam, 1) << "the oldest went";
  EXPECT_EQ(settings.GetHistoryRewards().back()->notifyData.IntParam, 1200);
  EXPECT_EQ(settings.GetHistoryRewards().back()->receiveTime, "05-03-2026 | 14:07:09");

  // A second object for the same account has nothing in memory, so what it loads is what was
  // really stored.
  AccountLocalSettings again;
  again.SetAccount("ann", "S1");
  again.LoadHistoryRewards();
  ASSERT_EQ(again.GetHistoryRewards().size(), 1200u) << "the stored list is capped too";
  EXPECT_EQ(again.GetHistoryRewards().front()->notifyData.IntParam, 1);

  AccountLocalSettings other;
  other.SetAccount("bob", "S1");
  other.LoadHistoryRewards();
  EXPECT_TRUE(other.GetHistoryRewards().empty());
}

// The file may grow to 2400 entries, twice the cap, before it is rewritten, so most additions only
// append. Entries 0 to 2399 fill it exactly, and 7777 triggers the rewrite. The newest 1200 are
// then 1201 to 2399 and 7777, which makes the first one cap + 1.
TEST_F(AccountLocalSettingsTest, TheJournalIsCompactedToTheNewestOnceItHoldsTwiceTheCap) {
  AccountLocalSettings settings;
  settings.SetAccount("ann", "S1");
  const std::size_t cap = AccountLocalSettings::MaxHistoryRewards;
  std::vector<BM::NotifyData> reply;
  for (int32_t i = 0; i < static_cast<int32_t>(2 * cap); ++i) reply.push_back(Notice(i));
  reply.push_back(Notice(0, BM::CurrencyID::Progress));
  EXPECT_EQ(settings.AddHistoryRewards(reply, nullptr, now), 2 * cap) << "the hidden one is left out";
  const std::string path = AccountLocalSettings::HistoryJournalPath("ann", "S1");
  // Measured while the journal is at its fullest, just before the addition that compacts it.
  const auto full = std::filesystem::file_size(path);
  ASSERT_TRUE(settings.AddHistoryReward(Notice(7777), nullptr, now));
  EXPECT_LT(std::filesystem::file_size(path), full) << "written again with the newest entries only";

  AccountLocalSettings again;
  again.SetAccount("ann", "S1");
  again.LoadHistoryRewards();
  ASSERT_EQ(again.GetHistoryRewards().size(), cap);
  EXPECT_EQ(again.GetHistoryRewards().front()->notifyData.IntParam, static_cast<int32_t>(cap + 1));
  EXPECT_EQ(again.GetHistoryRewards().back()->notifyData.IntParam, 7777);
}

// The first releases kept the whole list under the account's key in the save file.
TEST_F(AccountLocalSettingsTest, AListStoredUnderTheKeyMovesIntoTheJournalOnce) {
  // Both kinds of key are tried, each with its own user, so the second pass does not find the
  // journal of the first.
  for (bool legacy : {false, true}) {
    SCOPED_TRACE(legacy ? "run-together key" : "separated key");
    const std::string user = legacy ? "old" : "new";
    const std::string key = legacy ? AccountLocalSettings::LegacyKey(user, "S1", "HistoryReward")
                                   : AccountLocalSettings::Key(user, "S1", "HistoryReward");
    AccountLocalSettings::HistoryList stored;
    for (int32_t i = 0; i < 3; ++i) {
      auto entry = std::make_shared<BM::HistoryReward>();
      entry->notifyData = Notice(i);
      entry->receiveTime = "01-01-2025 | 00:00:0" + std::to_string(i);
      stored.push_back(entry);
    }
    EncryptedStoreHelper::SaveEncrypted(key, stored);

    AccountLocalSettings settings;
    settings.SetAccount(user, "S1");
    settings.LoadHistoryRewards();
    ASSERT_EQ(settings.GetHistoryRewards().size(), 3u);
    // The key must go once its list is in the journal, or a later load could bring the same
    // entries in again.
    EXPECT_FALSE(EncryptedStoreHelper::KeyExists(key));
    ASSERT_TRUE(settings.AddHistoryReward(Notice(3), nullptr, now));

    // A fresh object finds exactly four entries: the three moved ones, with their old receive
    // times, followed by the one added after the move.
    AccountLocalSettings again;
    again.SetAccount(user, "S1");
    again.LoadHistoryRewards();
    ASSERT_EQ(again.GetHistoryRewards().size(), 4u);
    EXPECT_EQ(again.GetHistoryRewards()[2]->receiveTime, "01-01-2025 | 00:00:02");
    EXPECT_EQ(again.GetHistoryRewards()[3]->notifyData.IntParam, 3);
  }
}

TEST_F(AccountLocalSettingsTest, AJournalThatCannotBeReadIsPutAsideAndTheHistoryStartsAgain) {
  const std::string path = AccountLocalSettings::HistoryJournalPath("ann", "S1");
  // Sealed with a different password, so the settings cannot open the journal they find at their
  // own path.
  platform::SealedJournal(path, "another password").Append({"{}"});
  AccountLocalSettings settings;
  settings.SetAccount("ann", "S1");
  settings.LoadHistoryRewards();
  EXPECT_TRUE(settings.GetHistoryRewards().empty());
  // Writing must work again right after the failed read, and it starts a new file.
  ASSERT_TRUE(settings.AddHistoryReward(Notice(1), nullptr, now));
  std::size_t files = 0;
  // rfind with position 0 tests whether the name starts with the prefix, and the result adds 0 or
  // 1. The file put aside keeps that prefix, so it is counted along with the new one.
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
    files += e.path().filename().string().rfind("HistoryReward_", 0) == 0;
  EXPECT_EQ(files, 2u) << "the unreadable one is kept beside the new one";
}

TEST_F(AccountLocalSettingsTest, AnArenaThatStartsAgainReplacesItsObstacle) {
  AccountLocalSettings settings;
  BM::ObstacleData first;
  first.id = 3;
  first.sizeX = 1;
  // The same id with another size: adding it must replace the entry of arena 3 and not make a
  // third one.
  BM::ObstacleData restarted = first;
  restarted.sizeX = 2;
  BM::ObstacleData other;
  other.id = 4;
  settings.AddArenaObstacleData(first);
  settings.AddArenaObstacleData(other);
  settings.AddArenaObstacleData(restarted);
  ASSERT_EQ(settings.GetArenaObstacleDatas().size(), 2u);
  // A fatal check, because the next line dereferences the result.
  ASSERT_TRUE(settings.GetArenaObstacleData(3));
  EXPECT_EQ(settings.GetArenaObstacleData(3)->sizeX, 2);
  // Removing goes by id and leaves the obstacle of arena 4 in place.
  settings.RemoveArenaObstacleData(3);
  EXPECT_FALSE(settings.GetArenaObstacleData(3));
  EXPECT_TRUE(settings.GetArenaObstacleData(4));
}

}  // namespace account_local_settings_test
