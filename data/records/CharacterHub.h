#pragma once
// What the character records ask of the subsystems above them: the server's data hub (wallets,
// clans and characters by name, crediting currencies, the save queues, VIP bonus processing, box
// opening, the season's days), the server's mail service, the quest checker and the world's lands.
//
// Like RecordServices.h, each is an interface installed once per process; the server's hub, mail
// manager, quest manager and world install theirs when they come up. Without one the records find
// no wallet, send no mail, pass no quest check and see every position in the center land.
//
// The in-memory implementations below are complete: they hold their own tables and queues and
// serve tests, tools and a server that runs without its database.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/log/LogTypes.h"
#include "data/model/BaseItem.h"
#include "data/model/ItemPack.h"
#include "data/records/CharacterKinds.h"
#include "data/records/CurrencyData.h"
#include "data/records/ErrorCode.h"
#include "data/records/Item.h"
#include "platform/engine/Random.h"
#include "platform/engine/Vector.h"
#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"

namespace KDR::QuestModule {
class QuestProperties;
}

namespace KDR::DataModels::BaseModels {

struct CharacterData;
struct ClanData;
struct Equipment;
struct PlayerVipStat;
struct QuestData;
struct ServerConfig;
struct WalletData;

// ---- the data hub

class ICharacterHub {
 public:
  virtual ~ICharacterHub() = default;

  // Null when the hub holds none under that name.
  virtual std::shared_ptr<WalletData> GetWalletData(std::string_view userName) = 0;
  virtual std::shared_ptr<ClanData> GetClanData(std::string_view clanName) = 0;
  virtual std::shared_ptr<CharacterData> GetCharacterData(std::string_view userName) = 0;
  // Credits an amount to that user (the premium currency to the wallet, clan currencies to the
  // character's clan, the rest to the character record).
  virtual void AddCurrencyData(std::string_view userName, const CurrencyData& currencyData, bool allowNegativeResult,
                               bool updateLeaderboard) = 0;
  // Runs the season check, then queues the record once.
  virtual void SaveCharacterData(CharacterData& characterData) = 0;
  virtual void SaveWalletData(WalletData& walletData) = 0;
  // Applies a VIP bonus the record has just added.
  virtual void ProcessPlayerVipStat(CharacterData& characterData, const PlayerVipStat& playerVipStat) = 0;
  // Whole days since the season start; never negative.
  virtual int32_t GetSeasonDays() const = 0;
  // The season reset's base protection time, in seconds.
  virtual int32_t ClanTrophyReset() const = 0;
  // The packs a box gives when opened (bundles expanded).
  virtual platform::List<std::shared_ptr<ItemPack>> GetItemPacksFromBox(const Box& box) = 0;
  // New items made from the card and title packs (one per unit of a card pack).
  virtual platform::List<std::shared_ptr<Equipment>> GetEquipmentsFromItemPacks(
      const platform::List<std::shared_ptr<ItemPack>>& itemPacks, bool allStat) = 0;
};

// ---- the mail service

class IServerMail {
 public:
  virtual ~IServerMail() = default;
  // A system mail to each receiver; `rewards` is the JSON array of the attached packs.
  virtual void CreateMail(const std::vector<std::string>& receivers, std::string_view rewards, std::string_view sender,
                          std::string_view title, std::string_view description) = 0;
};

// ---- the quest checker

struct QuestCheckResult {
  ErrorCode errorCode = ErrorCode::QuestConfigNull;
  int32_t current = 0;
  int32_t require = 0;
};

class IQuestChecker {
 public:
  virtual ~IQuestChecker() = default;
  // Resets the checker's quest properties for that character.
  virtual void Prepare(const CharacterData& characterData) = 0;
  // Whether the quest's goal is met: no item, an empty answer, no area or zone.
  virtual QuestCheckResult CheckQuest(const QuestData& questData) = 0;
  // The properties of the prepared character, for the receive conditions; null before Prepare.
  virtual const ::KDR::QuestModule::QuestProperties* Properties() const = 0;
};

// ---- the world

class ILandLocator {
 public:
  virtual ~ILandLocator() = default;
  // The land of the first loaded land containing the point; CenterLand when none does.
  virtual LandType GetLandType(platform::Vector2Int position) const = 0;
};

// Installing null removes an implementation. Install before records are used on other threads.
void SetCharacterHub(std::shared_ptr<ICharacterHub> hub);
void SetServerMail(std::shared_ptr<IServerMail> mail);
void SetQuestChecker(std::shared_ptr<IQuestChecker> checker);
void SetLandLocator(std::shared_ptr<const ILandLocator> lands);
std::shared_ptr<ICharacterHub> GetCharacterHub();
std::shared_ptr<IServerMail> GetServerMail();
std::shared_ptr<IQuestChecker> GetQuestChecker();
std::shared_ptr<const ILandLocator> GetLandLocator();

// ---- the hub's fixed rules

// The bonus types of the automation features.
const std::vector<VipBonusType>& ListVipStatAuto();
// The bonus grants automation tiles.
bool IsVipTypeAutomationTile(VipBonusType vipBonusType);
// The premium currency may only come from an activation code (and the reserved source 1).
bool IsQMRewardSourceAllowed(BoxSourceType boxSourceType);
// One amount per Currency pack (id = the pack's item id, value = its number), in pack order.
platform::List<std::shared_ptr<CurrencyData>> GetCurrencyFromItemPacks(
    const platform::List<std::shared_ptr<ItemPack>>& itemPacks);
// One bonus per VipBonusStat pack (type = item id, level -1, value = number).
platform::List<std::shared_ptr<PlayerVipStat>> GetVipBonusTypeFromItemPacks(
    const platform::List<std::shared_ptr<ItemPack>>& itemPacks);

struct CurrencyInspection {
  bool found = false;
  std::string path;  // "Box:<id>" and the steps down to the first find
};
// Whether opening the box can grant that currency, through the boxes and bundles its packs name.
CurrencyInspection InspectBoxForCurrency(const Box* box, CurrencyID currencyId);

// The clan audit entry of a character's action on its clan.
void LogClan(const ClanData& clanData, LogAction logAction, std::string_view description, std::string_view actionObject,
             std::string_view value, std::string_view characterName);

// ---- in-memory implementations

class InMemoryCharacterHub : public ICharacterHub {
 public:
  InMemoryCharacterHub();
  ~InMemoryCharacterHub() override;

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

  void AddCharacter(std::shared_ptr<CharacterData> characterData);
  void AddWallet(std::shared_ptr<WalletData> walletData);
  void AddClan(std::shared_ptr<ClanData> clanData);
  // Empties a save queue and gives what it held (the batch saver hands it to the store).
  std::vector<std::shared_ptr<CharacterData>> TakePendingCharacters();
  std::vector<std::shared_ptr<WalletData>> TakePendingWallets();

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
};

struct MailRecord {
  std::vector<std::string> receivers;
  std::string rewards;
  std::string sender;
  std::string title;
  std::string description;
};

class InMemoryServerMail : public IServerMail {
 public:
  std::vector<MailRecord> mails;
  void CreateMail(const std::vector<std::string>& receivers, std::string_view rewards, std::string_view sender,
                  std::string_view title, std::string_view description) override;
};

// Answers each quest check from a table by quest id (QuestConfigNull for an unlisted quest).
class InMemoryQuestChecker : public IQuestChecker {
 public:
  std::map<int32_t, QuestCheckResult> results;
  std::vector<std::string> prepared;  // ids of the characters prepared, in order
  const ::KDR::QuestModule::QuestProperties* properties = nullptr;

  void Prepare(const CharacterData& characterData) override;
  QuestCheckResult CheckQuest(const QuestData& questData) override;
  const ::KDR::QuestModule::QuestProperties* Properties() const override { return properties; }
};

// Lands as rectangles, first match wins; CenterLand outside them.
class InMemoryLandLocator : public ILandLocator {
 public:
  struct Land {
    platform::Vector2Int min;  // inclusive
    platform::Vector2Int max;  // inclusive
    LandType landType = LandType::CenterLand;
  };
  std::vector<Land> lands;
  LandType GetLandType(platform::Vector2Int position) const override;
};

// Installs the services for a scope and puts the previous ones back (tests).
class ScopedCharacterServices {
 public:
  ScopedCharacterServices(std::shared_ptr<ICharacterHub> hub, std::shared_ptr<IServerMail> mail = nullptr,
                          std::shared_ptr<IQuestChecker> checker = nullptr,
                          std::shared_ptr<const ILandLocator> lands = nullptr);
  ~ScopedCharacterServices();
  ScopedCharacterServices(const ScopedCharacterServices&) = delete;
  ScopedCharacterServices& operator=(const ScopedCharacterServices&) = delete;

 private:
  std::shared_ptr<ICharacterHub> hub_;
  std::shared_ptr<IServerMail> mail_;
  std::shared_ptr<IQuestChecker> checker_;
  std::shared_ptr<const ILandLocator> lands_;
};

}  // namespace KDR::DataModels::BaseModels
