#pragma once
// A complete in-memory data hub that holds its own tables and queues, for tests: what it does not
// keep answers as the null hub does.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/rules/CharacterHub.h"
#include "data/testing/NullDataHub.h"

namespace KDR::DataModels::BaseModels {

struct MailRecord {
  std::vector<std::string> receivers;
  std::string rewards;
  std::string sender;
  std::string title;
  std::string description;
};

// Binds itself as the running context's data hub for its lifetime.
class InMemoryDataHub : public NullDataHub {
 public:
  InMemoryDataHub();
  ~InMemoryDataHub() override;

  // ---- the season, the tuning values and the server's kind, as the records read them
  std::optional<int32_t> serverSeason;
  std::optional<platform::DateTime> seasonStartDate;
  std::shared_ptr<const GameDataConfig> gameDataConfig;
  bool finalWar = false;
  bool tournament = false;
  std::set<GameEventId> runningEvents;

  // ---- the records, the season reset and the save queues
  std::map<std::string, std::shared_ptr<CharacterData>, std::less<>> characters;
  std::map<std::string, std::shared_ptr<WalletData>, std::less<>> wallets;
  std::map<std::string, std::shared_ptr<ClanData>, std::less<>> clans;
  std::shared_ptr<ServerConfig> serverConfig;  // never null
  int32_t clanTrophyReset = 120;
  // The records as they were before their season reset, by id.
  std::map<std::string, std::shared_ptr<CharacterData>, std::less<>> characterDataReset;
  // The save queues, in queueing order; each record at most once.
  std::vector<std::shared_ptr<CharacterData>> pendingCharacters;
  std::vector<std::shared_ptr<WalletData>> pendingWallets;
  // Fixed contents of a box by id instead of a draw (tools and tests).
  std::map<int32_t, std::vector<ItemPack>> boxContents;
  // The clock of the season days; the device's local time by default.
  std::function<platform::DateTime()> now = [] { return platform::DateTime::Now(); };
  platform::RandomGenerator random;
  // Every bonus handed to ProcessPlayerVipStat, in order (id of the character, bonus).
  std::vector<std::pair<std::string, VipBonusType>> processedVipStats;
  // Every system mail, in order.
  std::vector<MailRecord> mails;

  void AddCharacter(std::shared_ptr<CharacterData> characterData);
  void AddWallet(std::shared_ptr<WalletData> walletData);
  void AddClan(std::shared_ptr<ClanData> clanData);
  // Empties a save queue and gives what it held (the batch saver hands it to the store).
  std::vector<std::shared_ptr<CharacterData>> TakePendingCharacters();
  std::vector<std::shared_ptr<WalletData>> TakePendingWallets();

  std::optional<int32_t> GetServerSeason() const override { return serverSeason; }
  std::optional<platform::DateTime> GetSeasonStartDate() const override { return seasonStartDate; }
  std::shared_ptr<const GameDataConfig> GetGameDataConfig() const override { return gameDataConfig; }
  bool IsFinalWar() const override { return finalWar; }
  bool IsTournament() const override { return tournament; }
  bool GetEventRunning(GameEventId gameEventId) const override { return runningEvents.count(gameEventId) != 0; }

  std::shared_ptr<WalletData> GetWalletData(std::string_view userName) override;
  std::shared_ptr<ClanData> GetClanData(std::string_view clanName) override;
  std::shared_ptr<CharacterData> GetCharacterData(std::string_view userName) override;
  // A result below zero is refused unless allowed. Leaderboards are not kept here.
  void AddCurrencyData(std::string_view userName, const CurrencyData& currencyData, bool allowNegativeResult,
                       bool updateLeaderboard) override;
  void SaveCharacterData(CharacterData& characterData) override;
  void SaveWalletData(WalletData& walletData) override;
  void ProcessPlayerVipStat(CharacterData& characterData, const PlayerVipStat& playerVipStat) override;
  int32_t GetSeasonDays() const override;
  int32_t ClanTrophyReset() const override { return clanTrophyReset; }
  // An Option box gives one pack drawn by weight, a CheckBox box each pack that its per-cent chance
  // lets through; amounts are drawn between the pack's bounds; bundles and boxes named by a pack
  // are expanded (four levels deep at most).
  platform::List<std::shared_ptr<ItemPack>> GetItemPacksFromBox(const Box& box) override;
  platform::List<std::shared_ptr<Equipment>> GetEquipmentsFromItemPacks(
      const platform::List<std::shared_ptr<ItemPack>>& itemPacks, bool allStat) override;
  void CreateMail(const std::vector<std::string>& receivers, std::string_view rewards, std::string_view sender,
                  std::string_view title, std::string_view description) override;

  // The season check: a record of an older season is kept as it was, reset to the server's season
  // and given collection stats, then queued. One attempt per record at a time, so a reset that
  // cannot run (no wallet) and saves the record does not check it again.
  void CheckCharacterData(CharacterData& characterData);

 private:
  void OpenInto(const Box& box, int depth, platform::List<std::shared_ptr<ItemPack>>& out);
  void ExpandPack(const ItemPack& pack, int depth, platform::List<std::shared_ptr<ItemPack>>& out);
  void Queue(const std::shared_ptr<CharacterData>& characterData);
  std::set<std::string, std::less<>> checking_;
  std::set<const CharacterData*> queuedCharacters_;
  std::set<const WalletData*> queuedWallets_;
  platform::ServiceBinding<IDataHub> binding_{this};
};

}  // namespace KDR::DataModels::BaseModels
