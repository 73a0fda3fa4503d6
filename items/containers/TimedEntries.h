#pragma once
// What the buff and the effect components share: entries keyed by their id in a synchronised
// dictionary, whose stats fold into one stat block, and (on the server) a copy of each in the
// character's stored record.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "data/records/CharacterRecords.h"
#include "data/records/Stat.h"
#include "platform/records/Nullable.h"
#include "platform/replication/SyncDictionary.h"

namespace TimedEntries {

template <class R>
using Dictionary = platform::SyncDictionary<int32_t, std::shared_ptr<R>>;

// The block becomes the sum of every entry's stats (level 0, for every equipment type).
template <class R>
void Fold(KDR::DataModels::BaseModels::StatData& block, const Dictionary<R>& entries) {
  block.ResetStats();
  for (const auto& [id, entry] : entries)
    if (entry) block.AddStats(entry->stats, 0, KDR::DataModels::BaseModels::EquipmentType::All);
}

// The record's copy of the entry whose `key` field is `id`; null when it holds none.
template <class R>
std::shared_ptr<R> FindStored(platform::List<std::shared_ptr<R>>& list, int32_t id, int32_t R::*key) {
  for (const auto& stored : list)
    if (stored && (*stored).*key == id) return stored;
  return nullptr;
}

// Stores a copy of the entry in the record, replacing the one of its id.
template <class R>
void StoreCopy(platform::List<std::shared_ptr<R>>& list, const R& entry, int32_t R::*key) {
  if (list.IsNull()) list = platform::List<std::shared_ptr<R>>{};
  auto copy = std::make_shared<R>(entry);
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e && (*e).*key == entry.*key; });
  if (it != list.end())
    *it = std::move(copy);
  else
    list.push_back(std::move(copy));
}

template <class R>
void EraseStored(platform::List<std::shared_ptr<R>>& list, int32_t id, int32_t R::*key) {
  std::erase_if(list, [&](const auto& e) { return e && (*e).*key == id; });
}

}  // namespace TimedEntries
