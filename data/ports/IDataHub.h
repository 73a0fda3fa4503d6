#pragma once
// The data hub (`BattleManager`, in server/; the client keeps one too): the season and its clock,
// the game tuning values, the running game events and the world's event state, the character,
// wallet and clan records with their save queues, currency credit, box opening, VIP bonus
// processing and system mail.
//
// Reached through platform::Service<IDataHub>::Get(); null while no hub runs in the engine context.
// Every operation has a default that answers as a hub holding nothing would (none, null, 0, no
// effect), so a provider or a test fake overrides what it serves.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"

class GameSynDataBehavior;  // net/GameSynDataBehavior.h

namespace KDR::DataModels::BaseModels {

struct Box;
struct CharacterData;
struct ClanData;
struct CurrencyData;
struct Equipment;
struct GameDataConfig;
struct ItemPack;
struct PlayerVipStat;
struct VillageBuilding;
struct VillageData;
struct WalletData;
enum class GameEventId : int32_t;

class IDataHub {
 public:
  virtual ~IDataHub() = default;

  // ---- the season and the server's kind
  // The current server season.
  virtual std::optional<int32_t> GetServerSeason() const { return std::nullopt; }
  // The season's start date (the server configuration's start text read with the timestamp parser).
  virtual std::optional<platform::DateTime> GetSeasonStartDate() const { return std::nullopt; }
  // Whole days since the season start; never negative.
  virtual int32_t GetSeasonDays() const { return 0; }
  // The season reset's base protection time, in seconds.
  virtual int32_t ClanTrophyReset() const { return 0; }
  // The running server's kind (on a client: as the server list tells it).
  virtual bool IsFinalWar() const { return false; }
  virtual bool IsTournament() const { return false; }

  // ---- the server's clock
  // The device clock plus the server's offset.
  virtual platform::DateTime CurrentTime() const { return platform::DateTime::Now(); }
  // The server configuration's hour offset and server index.
  virtual int32_t serverOffsetTime() const { return 0; }
  virtual int32_t serverIndex() const { return 0; }

  // ---- the game tuning values and the game events
  // The whole tuning configuration in force; null before one is installed.
  virtual std::shared_ptr<const GameDataConfig> GetGameDataConfig() const { return nullptr; }
  // Whether a configuration is installed; a client clears it on its return to the login window.
  virtual bool HasGameDataConfig() const { return GetGameDataConfig() != nullptr; }
  virtual void ClearGameDataConfig() {}
  // Whether that game event runs now (the event manager's entry is running and its duration above 0).
  virtual bool GetEventRunning(GameEventId gameEventId) const {
    (void)gameEventId;
    return false;
  }

  // The world's event state object, which the hub keeps for the client's readers.
  virtual void SetGameSynDataBehavior(GameSynDataBehavior* behaviour) { (void)behaviour; }

  // ---- the records it holds
  // The client's character has arrived.
  virtual bool IsCharacterLoaded() const { return false; }
  virtual void SetCharacterLoaded(bool loaded) { (void)loaded; }
  // Null when the village is unknown.
  virtual std::shared_ptr<const VillageData> GetVillageData(const std::string& id) const {
    (void)id;
    return nullptr;
  }
  // The user name of the village's main building object.
  virtual std::string GetMainBuildingId(const VillageBuilding& villageBuilding) const {
    (void)villageBuilding;
    return {};
  }
  // Null when the hub holds none under that name.
  virtual std::shared_ptr<WalletData> GetWalletData(std::string_view userName) {
    (void)userName;
    return nullptr;
  }
  virtual std::shared_ptr<ClanData> GetClanData(std::string_view clanName) {
    (void)clanName;
    return nullptr;
  }
  virtual std::shared_ptr<CharacterData> GetCharacterData(std::string_view userName) {
    (void)userName;
    return nullptr;
  }
  // Credits an amount to that user (the premium currency to the wallet, clan currencies to the
  // character's clan, the rest to the character record).
  virtual void AddCurrencyData(std::string_view userName, const CurrencyData& currencyData, bool allowNegativeResult,
                               bool updateLeaderboard) {
    (void)userName, (void)currencyData, (void)allowNegativeResult, (void)updateLeaderboard;
  }
  // Runs the season check, then queues the record once.
  virtual void SaveCharacterData(CharacterData& characterData) { (void)characterData; }
  virtual void SaveWalletData(WalletData& walletData) { (void)walletData; }
  // Applies a VIP bonus the record has just added.
  virtual void ProcessPlayerVipStat(CharacterData& characterData, const PlayerVipStat& playerVipStat) {
    (void)characterData, (void)playerVipStat;
  }

  // ---- boxes and mail
  // The packs a box gives when opened (bundles expanded).
  virtual platform::List<std::shared_ptr<ItemPack>> GetItemPacksFromBox(const Box& box) {
    (void)box;
    return {};
  }
  // New items made from the card and title packs (one per unit of a card pack).
  virtual platform::List<std::shared_ptr<Equipment>> GetEquipmentsFromItemPacks(
      const platform::List<std::shared_ptr<ItemPack>>& itemPacks, bool allStat) {
    (void)itemPacks, (void)allStat;
    return {};
  }
  // A system mail to each receiver; `rewards` is the JSON array of the attached packs.
  virtual void CreateMail(const std::vector<std::string>& receivers, std::string_view rewards, std::string_view sender,
                          std::string_view title, std::string_view description) {
    (void)receivers, (void)rewards, (void)sender, (void)title, (void)description;
  }
};

}  // namespace KDR::DataModels::BaseModels
