/*
 * Shares generated lands through a process-wide list of weak references, searched and filled under
 * one mutex. A land lives as long as some caller holds it; Obtain drops expired entries before
 * looking for a match and makes the land anew when none is left.
 */
#include "world/generation/GeneratedLand.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "platform/records/Fields.h"
#include "world/generation/RuntimeAreaController.h"

namespace {

struct Entry {
  KDR::DataModels::BaseModels::LandConfigStruct config;
  platform::Vector2Int landCenter;
  int32_t seasonId = 0;
  std::weak_ptr<const GeneratedLand> land;
};

struct Cache {
  std::mutex mutex;
  std::vector<Entry> entries;
};

// Never destroyed: worlds of engine contexts that outlive static destruction may still let go of
// their lands.
Cache& TheCache() {
  static Cache* cache = new Cache();
  return *cache;
}

}  // namespace

std::shared_ptr<const GeneratedLand> GeneratedLandCache::Obtain(const LandConfigStruct& config,
                                                                platform::Vector2Int landCenter, int32_t seasonId,
                                                                const Make& make) {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  std::erase_if(cache.entries, [](const Entry& e) { return e.land.expired(); });
  for (const Entry& e : cache.entries) {
    if (e.seasonId != seasonId || !(e.landCenter == landCenter) || !platform::RecordEquals(e.config, config)) continue;
    // The last holder can let go without taking the mutex, so a land unexpired above may be gone
    // here; the search then goes on and can end in a new one.
    if (auto land = e.land.lock()) return land;
  }
  std::shared_ptr<const GeneratedLand> made = make ? make() : nullptr;
  // The entry holds only a weak reference: the returned pointer is what keeps the new land alive.
  if (made) cache.entries.push_back({config, landCenter, seasonId, made});
  return made;
}

std::size_t GeneratedLandCache::LiveCount() {
  Cache& cache = TheCache();
  std::lock_guard<std::mutex> lock(cache.mutex);
  return static_cast<std::size_t>(
      std::count_if(cache.entries.begin(), cache.entries.end(), [](const Entry& e) { return !e.land.expired(); }));
}
