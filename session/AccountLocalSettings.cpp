#include "session/AccountLocalSettings.h"

#include <algorithm>
#include <cstdio>

#include "core/storage/EncryptedStoreHelper.h"
#include "platform/savefile/SaveCodecJson.h"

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
}

bool AccountLocalSettings::IsHiddenCurrency(BM::CurrencyID currencyId) {
  return currencyId == BM::CurrencyID::Progress || currencyId == BM::CurrencyID::QuestNumber ||
         currencyId == BM::CurrencyID::ClanDailyQuestPoint;
}

void AccountLocalSettings::LoadHistoryRewards() {
  historyRewards_ =
      LoadMigrating(Key(user_, server_, kHistoryReward), LegacyKey(user_, server_, kHistoryReward), HistoryList());
  if (historyRewards_.IsNull()) historyRewards_ = HistoryList();
  // A list written before the cap held is cut to it on reading.
  if (historyRewards_.size() > MaxHistoryRewards)
    historyRewards_.erase(
        historyRewards_.begin(),
        historyRewards_.begin() + static_cast<std::ptrdiff_t>(historyRewards_.size() - MaxHistoryRewards));
}

bool AccountLocalSettings::AddHistoryReward(const NotifyData& notice, std::shared_ptr<CharacterHistoryContext> context,
                                            platform::DateTime localNow) {
  if (IsHiddenCurrency(notice.CurrencyID)) return false;
  auto entry = std::make_shared<HistoryReward>();
  entry->notifyData = notice;
  entry->receiveTime = HistoryTime(localNow);
  entry->characterContext = std::move(context);
  historyRewards_.push_back(std::move(entry));
  while (historyRewards_.size() > MaxHistoryRewards) historyRewards_.erase(historyRewards_.begin());
  EncryptedStoreHelper::SaveEncrypted(Key(user_, server_, kHistoryReward), historyRewards_);
  return true;
}

void AccountLocalSettings::SaveHistoryRewards(HistoryList list) {
  historyRewards_ = std::move(list);
  EncryptedStoreHelper::SaveEncrypted(Key(user_, server_, kHistoryReward), historyRewards_);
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
