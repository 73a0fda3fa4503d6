#pragma once
// What the shared records ask of the subsystems above them: the card table of the static data
// registry, the server's data hub (tuning values, season, season start) and the event-time
// conversions of the event schedule.
//
// Each is a small interface installed once per process (the registry, the hub and the event
// subsystem install theirs when they come up); an implementation answers for the engine context
// that is running now. Until one is installed the records see no cards and no hub, and the
// event-time conversions follow the standard rules below. The in-memory implementations serve
// tests and tools.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "platform/records/DateTime.h"

namespace KDR::DataModels::BaseModels {

struct Card;
struct Arena;
struct GameEventTime;
struct GameDataConfig;
enum class GameEventId : int32_t;

// The registry's card table.
class ICardCatalog {
 public:
  virtual ~ICardCatalog() = default;
  // The card with that id, or null.
  virtual std::shared_ptr<Card> GetCard(int32_t id) const = 0;
  // Every card of the table, in id order.
  virtual std::vector<std::shared_ptr<Card>> GetCards() const { return {}; }
};

// The server's data hub, as the records see it.
class IDataHub {
 public:
  virtual ~IDataHub() = default;
  // The current server season; none when there is no hub.
  virtual std::optional<int32_t> GetServerSeason() const = 0;
  // The season's start date (the server configuration's start text read with the timestamp
  // parser); none when there is no hub.
  virtual std::optional<platform::DateTime> GetSeasonStartDate() const = 0;
  // The whole tuning configuration in force; null before one is installed.
  virtual std::shared_ptr<const GameDataConfig> GetGameDataConfig() const { return nullptr; }
  // The running server's kind (on a client: as the server list tells it).
  virtual bool IsFinalWar() const { return false; }
  virtual bool IsTournament() const { return false; }
  // Whether that game event runs now (its info is running and its duration above 0).
  virtual bool GetEventRunning(GameEventId gameEventId) const {
    (void)gameEventId;
    return false;
  }
};

// The event-time conversions of the event schedule: a window's instants around a moment, and the
// open days of a timed arena. Every time is on the local clock.
class IEventTimeConversions {
 public:
  virtual ~IEventTimeConversions() = default;
  virtual platform::DateTime ServerStartTime(const GameEventTime& gameEventTime, platform::DateTime now) const = 0;
  virtual platform::DateTime ServerEndTime(const GameEventTime& gameEventTime, platform::DateTime now) const = 0;
  // ServerStartTime <= now < ServerEndTime.
  virtual bool IsInActiveTime(const GameEventTime& gameEventTime, platform::DateTime now) const;
  virtual platform::DateTime ServerStartDay(const Arena& arena) const = 0;
  virtual platform::DateTime ServerEndDay(const Arena& arena, platform::DateTime now) const = 0;
};

// The standard rules: a window's instants are its timestamp texts read back (millisecond
// precision); an arena's days count from the hub's season start, which without a hub is the
// device's current local time for the start day and `now` for the end day.
class StandardEventTimeConversions : public IEventTimeConversions {
 public:
  platform::DateTime ServerStartTime(const GameEventTime& gameEventTime, platform::DateTime now) const override;
  platform::DateTime ServerEndTime(const GameEventTime& gameEventTime, platform::DateTime now) const override;
  platform::DateTime ServerStartDay(const Arena& arena) const override;
  platform::DateTime ServerEndDay(const Arena& arena, platform::DateTime now) const override;
};

// Installing null removes an implementation. Install before records are used on other threads.
void SetCardCatalog(std::shared_ptr<const ICardCatalog> catalog);
void SetDataHub(std::shared_ptr<const IDataHub> hub);
void SetEventTimeConversions(std::shared_ptr<const IEventTimeConversions> conversions);
std::shared_ptr<const ICardCatalog> GetCardCatalog();
std::shared_ptr<const IDataHub> GetDataHub();

// The card with that id from the installed catalog; null without one.
std::shared_ptr<Card> FindCard(int32_t id);
// The installed hub's answers; none without a hub.
std::optional<int32_t> GetServerSeason();
std::optional<platform::DateTime> GetSeasonStartDate();
// The installed conversions, or the standard ones.
std::shared_ptr<const IEventTimeConversions> EventTimes();

// ---- in-memory implementations

class InMemoryCardCatalog : public ICardCatalog {
 public:
  std::shared_ptr<Card> GetCard(int32_t id) const override;
  void Add(std::shared_ptr<Card> card);  // under its own id
  void Set(int32_t id, std::shared_ptr<Card> card);
  void Clear() { cards_.clear(); }
  std::vector<std::shared_ptr<Card>> GetCards() const override {
    std::vector<std::shared_ptr<Card>> out;
    out.reserve(cards_.size());
    for (const auto& entry : cards_) out.push_back(entry.second);
    return out;
  }

 private:
  std::map<int32_t, std::shared_ptr<Card>> cards_;
};

class InMemoryDataHub : public IDataHub {
 public:
  std::optional<int32_t> serverSeason;
  std::optional<platform::DateTime> seasonStartDate;
  std::shared_ptr<const GameDataConfig> gameDataConfig;
  bool finalWar = false;
  bool tournament = false;
  std::set<GameEventId> runningEvents;

  std::optional<int32_t> GetServerSeason() const override { return serverSeason; }
  std::optional<platform::DateTime> GetSeasonStartDate() const override { return seasonStartDate; }
  std::shared_ptr<const GameDataConfig> GetGameDataConfig() const override { return gameDataConfig; }
  bool IsFinalWar() const override { return finalWar; }
  bool IsTournament() const override { return tournament; }
  bool GetEventRunning(GameEventId gameEventId) const override { return runningEvents.count(gameEventId) != 0; }
};

// Installs services for a scope and puts the previous ones back (tests).
class ScopedRecordServices {
 public:
  ScopedRecordServices(std::shared_ptr<const ICardCatalog> catalog, std::shared_ptr<const IDataHub> hub,
                       std::shared_ptr<const IEventTimeConversions> conversions = nullptr);
  ~ScopedRecordServices();
  ScopedRecordServices(const ScopedRecordServices&) = delete;
  ScopedRecordServices& operator=(const ScopedRecordServices&) = delete;

 private:
  std::shared_ptr<const ICardCatalog> catalog_;
  std::shared_ptr<const IDataHub> hub_;
  std::shared_ptr<const IEventTimeConversions> conversions_;
};

}  // namespace KDR::DataModels::BaseModels
