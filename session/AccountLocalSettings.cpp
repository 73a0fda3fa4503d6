#include "session/AccountLocalSettings.h"

#include <algorithm>
#include <cstdio>

#include <filesystem>

#include "core/storage/EncryptedStoreHelper.h"
#include "core/utils/DataUtilsDevice.h"
#include "platform/engine/Debug.h"
#include "platform/savefile/SaveCodecJson.h"
#include "platform/savefile/SaveFile.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// Never part of a user name or a server id.
constexpr char kSeparator = '|';

std::string Joined(std::string_view a, std::string_view b, std::string_view c, bool separated) {
  std::string key;
  key.reserve(a.size() + b.size() + c.size() + 2);
  key.append(a);
  if (separated) key.push_back(kSeparator);
  key.append(b);
  if (separated) key.push_back(kSeparator);
  key.append(c);
  return key;
}

std::string HistoryTime(platform::DateTime t) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d | %02d:%02d:%02d", t.Day(), t.Month(), t.Year(), t.Hour(),
                t.Minute(), t.Second());
  return text;
}

template <class T>
T LoadMigrating(const std::string& key, const std::string& legacyKey, const T& fallback) {
  if (EncryptedStoreHelper::KeyExists(key)) return EncryptedStoreHelper::LoadEncrypted<T>(key, fallback);
  if (!EncryptedStoreHelper::KeyExists(legacyKey)) return fallback;
  // Read once: the old key is gone afterwards, so a second account that shared it cannot take the
  // value as well.
  T value = EncryptedStoreHelper::LoadEncrypted<T>(legacyKey, fallback);
  EncryptedStoreHelper::SaveEncrypted(key, value);
  EncryptedStoreHelper::DeleteKey(legacyKey);
  return value;
}

// The journal grows to twice the cap before it is written again with the newest entries only.
constexpr std::size_t kHistoryJournalCompactAt = 2 * AccountLocalSettings::MaxHistoryRewards;

void DropOldestPastCap(AccountLocalSettings::HistoryList& list) {
  if (list.size() > AccountLocalSettings::MaxHistoryRewards)
    list.erase(list.begin(),
               list.begin() + static_cast<std::ptrdiff_t>(list.size() - AccountLocalSettings::MaxHistoryRewards));
}

template <class Entries>
std::vector<std::string> HistoryEntryTexts(const Entries& list) {
  std::vector<std::string> texts;
  texts.reserve(list.size());
  for (const auto& entry : list)
    if (entry) texts.push_back(platform::ToJsonText(*entry));
  return texts;
}

}  // namespace

bool AccountLocalSettings::LoadFlag(std::string_view user, std::string_view server, std::string_view suffix,
                                    bool fallback) {
  return LoadMigrating(Key(user, server, suffix), LegacyKey(user, server, suffix), fallback);
}

void AccountLocalSettings::SaveFlag(std::string_view user, std::string_view server, std::string_view suffix,
                                    bool value) {
  EncryptedStoreHelper::SaveEncrypted(Key(user, server, suffix), value);
}

std::string AccountLocalSettings::Key(std::string_view user, std::string_view server, std::string_view suffix) {
  return Joined(user, server, suffix, true);
}

std::string AccountLocalSettings::LegacyKey(std::string_view user, std::string_view server, std::string_view suffix) {
  return Joined(user, server, suffix, false);
}

std::string AccountLocalSettings::CameraZoomKey(std::string_view user, std::string_view server) {
  return Joined(kSettingCameraZoom, user, server, true);
}

std::string AccountLocalSettings::LegacyCameraZoomKey(std::string_view user, std::string_view server) {
  return Joined(kSettingCameraZoom, user, server, false);
}

void AccountLocalSettings::SetAccount(std::string_view user, std::string_view server) {
  if (user == user_ && server == server_) return;
  user_ = std::string(user);
  server_ = std::string(server);
  historyRewards_ = HistoryList();
  historyJournal_.reset();
}

std::string AccountLocalSettings::HistoryJournalPath(std::string_view user, std::string_view server) {
  // Named by a digest: user names and server ids never reach the path.
  const std::string saveFile = platform::SaveFile::FullPath(EncryptedStoreHelper::EncryptedSettings());
  const std::string name =
      "HistoryReward_" + KDR::DataModel::Utils::DataUtils::Sha256Hex(Key(user, server, kHistoryReward)).substr(0, 32) +
      ".journal";
  return (std::filesystem::path(saveFile).parent_path() / name).string();
}

platform::SealedJournal& AccountLocalSettings::HistoryJournal() {
  if (!historyJournal_)
    historyJournal_ = std::make_unique<platform::SealedJournal>(HistoryJournalPath(user_, server_),
                                                                EncryptedStoreHelper::EncryptedSettings().password);
  return *historyJournal_;
}

void AccountLocalSettings::StoreHistory(const std::vector<std::shared_ptr<HistoryReward>>& added) {
  platform::SealedJournal& journal = HistoryJournal();
  if (journal.Count() + added.size() > kHistoryJournalCompactAt)
    journal.Rewrite(HistoryEntryTexts(historyRewards_));
  else
    journal.Append(HistoryEntryTexts(added));
}

bool AccountLocalSettings::IsHiddenCurrency(BM::CurrencyID currencyId) {
  return currencyId == BM::CurrencyID::Progress || currencyId == BM::CurrencyID::QuestNumber ||
         currencyId == BM::CurrencyID::ClanDailyQuestPoint;
}

void AccountLocalSettings::LoadHistoryRewards() {
  historyRewards_ = HistoryList();
  platform::SealedJournal& journal = HistoryJournal();
  if (!journal.Exists()) {
    HistoryList moved =
        LoadMigrating(Key(user_, server_, kHistoryReward), LegacyKey(user_, server_, kHistoryReward), HistoryList());
    if (moved.IsNull() || moved.empty()) return;
    DropOldestPastCap(moved);
    historyRewards_ = std::move(moved);
    journal.Rewrite(HistoryEntryTexts(historyRewards_));
    EncryptedStoreHelper::DeleteKey(Key(user_, server_, kHistoryReward));
    return;
  }
  std::vector<std::string> texts;
  try {
    texts = journal.ReadAll();
  } catch (const platform::SaveFileUnreadableError& e) {
    // Kept aside, not deleted: it may be readable with the right settings.
    platform::Debug::LogError(std::string("[AccountLocalSettings] ") + e.what() + "; the history starts empty");
    std::error_code ec;
    std::filesystem::rename(journal.Path(), journal.Path() + "." + platform::SaveFile::BackupStamp() + ".bad", ec);
    return;
  }
  for (const std::string& text : texts) {
    auto entry = std::make_shared<HistoryReward>();
    if (platform::TryReadJsonText(text, *entry)) historyRewards_.push_back(std::move(entry));
  }
  DropOldestPastCap(historyRewards_);
}

bool AccountLocalSettings::AddHistoryReward(const NotifyData& notice, std::shared_ptr<CharacterHistoryContext> context,
                                            platform::DateTime localNow) {
  return AddHistoryRewards({notice}, context, localNow) == 1;
}

std::size_t AccountLocalSettings::AddHistoryRewards(const std::vector<NotifyData>& notices,
                                                    const std::shared_ptr<CharacterHistoryContext>& context,
                                                    platform::DateTime localNow) {
  std::vector<std::shared_ptr<HistoryReward>> added;
  for (const NotifyData& notice : notices) {
    if (IsHiddenCurrency(notice.CurrencyID)) continue;
    auto entry = std::make_shared<HistoryReward>();
    entry->notifyData = notice;
    entry->receiveTime = HistoryTime(localNow);
    // The history keeps its own snapshot: later changes to the caller's do not reach it.
    entry->characterContext = context ? context->Copy() : nullptr;
    added.push_back(entry);
    historyRewards_.push_back(std::move(entry));
  }
  if (added.empty()) return 0;
  DropOldestPastCap(historyRewards_);
  StoreHistory(added);
  return added.size();
}

void AccountLocalSettings::SaveHistoryRewards(HistoryList list) {
  historyRewards_ = std::move(list);
  if (historyRewards_.IsNull()) historyRewards_ = HistoryList();
  DropOldestPastCap(historyRewards_);
  HistoryJournal().Rewrite(HistoryEntryTexts(historyRewards_));
}

bool AccountLocalSettings::LoadSettingCameraZoom() const {
  return LoadMigrating(CameraZoomKey(user_, server_), LegacyCameraZoomKey(user_, server_), false);
}

void AccountLocalSettings::SaveSettingCameraZoom(bool zoomIn) const {
  EncryptedStoreHelper::SaveEncrypted(CameraZoomKey(user_, server_), zoomIn);
}

void AccountLocalSettings::AddArenaObstacleData(const ObstacleData& obstacle) {
  auto it = std::find_if(arenaObstaclesData_.begin(), arenaObstaclesData_.end(),
                         [&](const ObstacleData& o) { return o.id == obstacle.id; });
  if (it != arenaObstaclesData_.end())
    *it = obstacle;
  else
    arenaObstaclesData_.push_back(obstacle);
}

void AccountLocalSettings::RemoveArenaObstacleData(int32_t arenaId) {
  std::erase_if(arenaObstaclesData_, [&](const ObstacleData& o) { return o.id == arenaId; });
}

const AccountLocalSettings::ObstacleData* AccountLocalSettings::GetArenaObstacleData(int32_t arenaId) const {
  auto it = std::find_if(arenaObstaclesData_.begin(), arenaObstaclesData_.end(),
                         [&](const ObstacleData& o) { return o.id == arenaId; });
  return it == arenaObstaclesData_.end() ? nullptr : &*it;
}
