#pragma once
// What the buff and the effect components share: entries keyed by their id in a synchronised
// dictionary, whose stats fold into one stat block, and (on the server) a copy of each in the
// character's stored record.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/records/CharacterRecords.h"
#include "data/records/Stat.h"
#include "platform/engine/Debug.h"
#include "platform/records/Fields.h"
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

// The entries, in the dictionary's order.
template <class R>
std::vector<std::shared_ptr<R>> Entries(const Dictionary<R>& entries) {
  std::vector<std::shared_ptr<R>> result;
  for (const auto& [id, entry] : entries)
    if (entry) result.push_back(entry);
  return result;
}

// The entries become the stored ones: `remove(id)` takes out each the record lacks, a new or changed
// one is stored as a copy.
template <class R, class Remove>
void Load(Dictionary<R>& entries, const platform::List<std::shared_ptr<R>>& stored, int32_t R::*key, Remove remove) {
  for (const auto& held : Entries(entries)) {
    const bool kept =
        std::any_of(stored.begin(), stored.end(), [&](const auto& s) { return s && (*s).*key == (*held).*key; });
    if (!kept) remove((*held).*key);
  }
  for (const auto& s : stored) {
    if (!s) continue;
    const std::shared_ptr<R>* held = entries.Find((*s).*key);
    if (!held || !*held || !platform::FieldEquals(**held, *s)) entries.Set((*s).*key, std::make_shared<R>(*s));
  }
}

// A replicated change handed to the component's handler of its kind; one without its record
// (`kind` names it in the warning) is dropped.
template <class C, class R>
void Dispatch(C& component, platform::SyncDictionaryOperation op, int32_t key, const std::shared_ptr<R>& entry,
              std::string_view kind) {
  using Operation = platform::SyncDictionaryOperation;
  if (op != Operation::Clear && !entry) {
    platform::Debug::LogWarning("[Character" + std::string(kind) + "s] the " + std::string(kind) + " " +
                                std::to_string(key) + " came without its record");
    return;
  }
  switch (op) {
    case Operation::Add: component.OnAddItemList(entry); break;
    case Operation::Set: component.OnSetItemList(entry); break;
    case Operation::Remove: component.OnRemoveItemList(entry); break;
    case Operation::Clear: component.OnClearItemList(entry); break;
  }
}

}  // namespace TimedEntries
