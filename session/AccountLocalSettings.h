#pragma once
// The small settings each account keeps on the device (the reward history, the first visits of
// the grey and white zones, the camera zoom) and the session's arena obstacles.
//
// A per-account key holds the user name, the original server and the setting's suffix apart
// ("ab|cS1|HistoryReward"), so that two accounts never share a key; the first releases ran the
// three together ("abcS1HistoryReward"), under which user "ab" of "cS1" and user "abc" of "S1"
// met. A value still under such a key is moved to the new key on its first read.
//
// The reward history is kept in a journal of its own beside the save file (platform/savefile/
// SealedJournal.h), named after its per-account key: a reward is appended instead of the whole list
// being written again. The journal is compacted to the newest entries once it holds twice the cap.
// A list still stored under the key (either form) moves into the journal on its first read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/GameDataConfig.h"
#include "data/records/HistoryReward.h"
#include "platform/records/DateTime.h"
#include "platform/savefile/SealedJournal.h"

class AccountLocalSettings {
 public:
  using HistoryReward = KDR::DataModels::BaseModels::HistoryReward;
  using HistoryList = platform::List<std::shared_ptr<HistoryReward>>;
  using NotifyData = KDR::DataModels::BaseModels::NotifyData;
  using CharacterHistoryContext = KDR::DataModels::BaseModels::CharacterHistoryContext;
  using ObstacleData = KDR::DataModels::BaseModels::ObstacleData;

  static constexpr std::size_t MaxHistoryRewards = 1200;
  static constexpr const char* kHistoryReward = "HistoryReward";
  static constexpr const char* kIsFirstOnGreyZone = "IsFirstOnGreyZone";
  static constexpr const char* kIsFirstOnWhiteZone = "IsFirstOnWhiteZone";
  static constexpr const char* kMyClanRecruitment = "MyClanRecruitment";
  static constexpr const char* kSettingCameraZoom = "SettingCameraZoome";

  static std::string Key(std::string_view user, std::string_view server, std::string_view suffix);
  static std::string LegacyKey(std::string_view user, std::string_view server, std::string_view suffix);
  // The camera zoom's key put the setting's name first.
  static std::string CameraZoomKey(std::string_view user, std::string_view server);
  static std::string LegacyCameraZoomKey(std::string_view user, std::string_view server);

  // A flag of the account: under its key; else under its old key, moved to the new one; else
  // `fallback`.
  static bool LoadFlag(std::string_view user, std::string_view server, std::string_view suffix, bool fallback);
  static void SaveFlag(std::string_view user, std::string_view server, std::string_view suffix, bool value);

  // ---- the account the settings belong to
  void SetAccount(std::string_view user, std::string_view server);

  // ---- the reward history
  // Rewards in these currencies are bookkeeping, never shown.
  static bool IsHiddenCurrency(KDR::DataModels::BaseModels::CurrencyID currencyId);
  void LoadHistoryRewards();
  const HistoryList& GetHistoryRewards() const { return historyRewards_; }
  // Appends the notice (nothing for a hidden currency), drops the oldest past the cap and stores
  // it. True when it was added.
  bool AddHistoryReward(const NotifyData& notice, std::shared_ptr<CharacterHistoryContext> context,
                        platform::DateTime localNow);
  // The same for several notices of one reply, stored with one write. The number added.
  std::size_t AddHistoryRewards(const std::vector<NotifyData>& notices,
                                const std::shared_ptr<CharacterHistoryContext>& context, platform::DateTime localNow);
  void SaveHistoryRewards(HistoryList list);
  // The journal file of the account's history.
  static std::string HistoryJournalPath(std::string_view user, std::string_view server);

  // ---- first visits and the camera zoom (true, true and false for a new account)
  bool LoadIsFirstOnGreyZone() const { return LoadFlag(user_, server_, kIsFirstOnGreyZone, true); }
  bool LoadIsFirstOnWhiteZone() const { return LoadFlag(user_, server_, kIsFirstOnWhiteZone, true); }
  void SaveIsFirstOnGreyZone(bool value) const { SaveFlag(user_, server_, kIsFirstOnGreyZone, value); }
  void SaveIsFirstOnWhiteZone(bool value) const { SaveFlag(user_, server_, kIsFirstOnWhiteZone, value); }
  bool LoadSettingCameraZoom() const;
  void SaveSettingCameraZoom(bool zoomIn) const;

  // ---- arena obstacles: one per arena id, the last one given
  void AddArenaObstacleData(const ObstacleData& obstacle);
  void RemoveArenaObstacleData(int32_t arenaId);
  const ObstacleData* GetArenaObstacleData(int32_t arenaId) const;
  const std::vector<ObstacleData>& GetArenaObstacleDatas() const { return arenaObstaclesData_; }

 private:
  platform::SealedJournal& HistoryJournal();
  void StoreHistory(const std::vector<std::shared_ptr<HistoryReward>>& added);

  std::string user_, server_;
  HistoryList historyRewards_ = HistoryList();
  std::unique_ptr<platform::SealedJournal> historyJournal_;
  std::vector<ObstacleData> arenaObstaclesData_;
};
