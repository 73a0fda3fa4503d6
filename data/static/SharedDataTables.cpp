/*
 * Finds tables by type name and then by comparing the whole text, with every access under one
 * mutex.
 */
#include "data/static/SharedDataTables.h"

namespace KDR::DataModels::BaseModels {

std::shared_ptr<const void> SharedDataTables::Find(std::string_view typeName, std::string_view text) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const auto [first, last] = tables_.equal_range(typeName);
  for (auto it = first; it != last; ++it)
    if (it->second.text == text) return it->second.table;
  return nullptr;
}

std::shared_ptr<const void> SharedDataTables::Keep(std::string_view typeName, std::string_view text,
                                                   std::shared_ptr<const void> table) {
  if (!table) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  const auto [first, last] = tables_.equal_range(typeName);
  // Two contexts can both miss in Find and parse the same text. The search is repeated under the
  // lock that guards the insert, so the later one receives the first one's table.
  for (auto it = first; it != last; ++it)
    if (it->second.text == text) return it->second.table;
  tables_.emplace(std::string(typeName), Entry{std::string(text), table});
  return table;
}

std::size_t SharedDataTables::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tables_.size();
}

}  // namespace KDR::DataModels::BaseModels
