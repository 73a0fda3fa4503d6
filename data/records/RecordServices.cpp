/*
 * Keeps the process-wide card catalog, data hub and event-time conversions in one mutex-guarded
 * holder and answers the records' queries from whatever is installed. Setters and getters go
 * through the Write and Read templates, which pick a slot by member pointer. The query functions
 * fetch a service first and call it after the lock is released. The standard conversions lean on
 * the hub in turn, since their arena days count from GetSeasonStartDate.
 */
#include "data/records/RecordServices.h"

#include <mutex>

#include "core/time/DataUtilsTime.h"
#include "data/records/Arena.h"
#include "data/records/Card.h"
#include "data/records/GameEvent.h"

namespace KDR::DataModels::BaseModels {

namespace {

struct Installed {
  std::mutex mutex;
  std::shared_ptr<const ICardCatalog> catalog;
  std::shared_ptr<const IDataHub> hub;
  std::shared_ptr<const IEventTimeConversions> conversions;
};

// Built on first use, so it is ready even for calls made while other static objects are being
// initialized.
Installed& Services() {
  static Installed installed;
  return installed;
}

template <class T>
std::shared_ptr<const T> Read(std::shared_ptr<const T> Installed::*member) {
  Installed& s = Services();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Returns a copy of the pointer, so the caller's service stays alive even if another thread
  // replaces it right after the lock is released.
  return s.*member;
}

template <class T>
void Write(std::shared_ptr<const T> Installed::*member, std::shared_ptr<const T> value) {
  Installed& s = Services();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Dropping the last reference to the old service destroys it under the lock, so its destructor
  // must not call these getters or setters.
  s.*member = std::move(value);
}

const std::shared_ptr<const IEventTimeConversions>& Standard() {
  static const std::shared_ptr<const IEventTimeConversions> standard = std::make_shared<StandardEventTimeConversions>();
  return standard;
}

}  // namespace

// The window is half open: with 10:00 to 11:00, 10:00 is active and 11:00 is not, so back-to-back
// windows never overlap.
bool IEventTimeConversions::IsInActiveTime(const GameEventTime& gameEventTime, platform::DateTime now) const {
  return ServerStartTime(gameEventTime, now) <= now && ServerEndTime(gameEventTime, now) > now;
}

platform::DateTime StandardEventTimeConversions::ServerStartTime(const GameEventTime& gameEventTime,
                                                                 platform::DateTime now) const {
  return KDR::DataModel::Utils::DataUtils::StringToTime(gameEventTime.StringTimeStart(now));
}

platform::DateTime StandardEventTimeConversions::ServerEndTime(const GameEventTime& gameEventTime,
                                                               platform::DateTime now) const {
  return KDR::DataModel::Utils::DataUtils::StringToTime(gameEventTime.StringTimeEnd(now));
}

// The day number is added as it stands: startDay 0 is the season start itself and 3 is three days
// later.
platform::DateTime StandardEventTimeConversions::ServerStartDay(const Arena& arena) const {
  platform::DateTime seasonStart = GetSeasonStartDate().value_or(platform::DateTime::Now());
  return seasonStart.AddDays(arena.startDay);
}

platform::DateTime StandardEventTimeConversions::ServerEndDay(const Arena& arena, platform::DateTime now) const {
  platform::DateTime seasonStart = GetSeasonStartDate().value_or(now);
  return seasonStart.AddDays(arena.endDay);
}

void SetCardCatalog(std::shared_ptr<const ICardCatalog> catalog) { Write(&Installed::catalog, std::move(catalog)); }
void SetDataHub(std::shared_ptr<const IDataHub> hub) { Write(&Installed::hub, std::move(hub)); }
void SetEventTimeConversions(std::shared_ptr<const IEventTimeConversions> conversions) {
  Write(&Installed::conversions, std::move(conversions));
}
std::shared_ptr<const ICardCatalog> GetCardCatalog() { return Read(&Installed::catalog); }
std::shared_ptr<const IDataHub> GetDataHub() { return Read(&Installed::hub); }

std::shared_ptr<Card> FindCard(int32_t id) {
  auto catalog = GetCardCatalog();
  return catalog ? catalog->GetCard(id) : nullptr;
}

std::optional<int32_t> GetServerSeason() {
  auto hub = GetDataHub();
  return hub ? hub->GetServerSeason() : std::nullopt;
}

std::optional<platform::DateTime> GetSeasonStartDate() {
  auto hub = GetDataHub();
  return hub ? hub->GetSeasonStartDate() : std::nullopt;
}

std::shared_ptr<const IEventTimeConversions> EventTimes() {
  // Reads the slot once, so the pointer tested is the one returned.
  auto installed = Read(&Installed::conversions);
  return installed ? installed : Standard();
}

std::shared_ptr<Card> InMemoryCardCatalog::GetCard(int32_t id) const {
  auto it = cards_.find(id);
  return it == cards_.end() ? nullptr : it->second;
}

// A null card is ignored, and a card with a known id replaces the earlier one. std::move alone
// does not empty the pointer, so card->id is still readable for the key.
void InMemoryCardCatalog::Add(std::shared_ptr<Card> card) {
  if (card) cards_[card->id] = std::move(card);
}

// Stores null too: GetCard then answers as if the id were absent, but GetCards still lists the
// null entry.
void InMemoryCardCatalog::Set(int32_t id, std::shared_ptr<Card> card) { cards_[id] = std::move(card); }

// The initializers save the old services before the body replaces them. Conversions are read from
// the slot, not through EventTimes(), so an empty slot is restored as empty. A null argument
// removes that service for the scope.
ScopedRecordServices::ScopedRecordServices(std::shared_ptr<const ICardCatalog> catalog,
                                           std::shared_ptr<const IDataHub> hub,
                                           std::shared_ptr<const IEventTimeConversions> conversions)
    : catalog_(GetCardCatalog()), hub_(GetDataHub()), conversions_(Read(&Installed::conversions)) {
  SetCardCatalog(std::move(catalog));
  SetDataHub(std::move(hub));
  SetEventTimeConversions(std::move(conversions));
}

// Puts back what this object saved, so nested scopes must end in reverse order of creation.
ScopedRecordServices::~ScopedRecordServices() {
  SetCardCatalog(std::move(catalog_));
  SetDataHub(std::move(hub_));
  SetEventTimeConversions(std::move(conversions_));
}

}  // namespace KDR::DataModels::BaseModels
