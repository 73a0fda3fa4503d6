#pragma once
#include "data/ports/RecordsForward.h"
// The static data registry (`DataHolder`, data/static) as the records below it read it: the card
// table, the size of each table (a new record's id) and the language list. The registry binds
// itself when it is made; without one the records see no cards, no tables and no languages.
#include <cstdint>
#include <memory>
#include <typeindex>
#include <vector>

namespace KDR::DataModels::BaseModels {

class IDataHolder {
 public:
  virtual ~IDataHolder() = default;
  // The card with that id, or null.
  virtual std::shared_ptr<Card> GetCard(int32_t id) const = 0;
  // Every card of the table, in id order.
  virtual std::vector<std::shared_ptr<Card>> GetCards() const = 0;
  // Records of that type the registry holds now; 0 when it has no table of that type.
  virtual int CountOf(std::type_index type) const = 0;
  // Entries of the registry's language list.
  virtual int LanguageCount() const = 0;
};

}  // namespace KDR::DataModels::BaseModels
