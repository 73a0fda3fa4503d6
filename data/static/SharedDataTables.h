#pragma once
// Parsed static data tables that several engine contexts of one process read together, so that a
// process running many clients (a load run's bots) holds each table once instead of once per
// client. A table is kept under its type's name and the exact text it was parsed from: a context
// whose file reads differently parses its own. Kept tables are never changed here; a registry that
// must change one copies it first (DataHolder). Safe to use from several threads.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace KDR::DataModels::BaseModels {

class SharedDataTables {
 public:
  // The table parsed from exactly this text, or null.
  std::shared_ptr<const void> Find(std::string_view typeName, std::string_view text) const;
  // Keeps `table` unless another context kept one for the same text first; returns the one kept
  // (null for a null table, which is not kept).
  std::shared_ptr<const void> Keep(std::string_view typeName, std::string_view text, std::shared_ptr<const void> table);
  std::size_t Count() const;

 private:
  struct Entry {
    std::string text;
    std::shared_ptr<const void> table;
  };
  mutable std::mutex mutex_;
  std::multimap<std::string, Entry, std::less<>> tables_;
};

}  // namespace KDR::DataModels::BaseModels
