#pragma once
// The way every widget reaches the UI resource database: loaded from the built-in resources on
// first use and kept for the running engine context; a load that fails is tried again next time.
#include <memory>

#include "data/model/ModelEnums.h"
#include "platform/engine/Vector.h"
#include "ui/assets/UIResourceDatabase.h"

struct UIRes {
  // Null while the built-in database cannot be read (logged).
  static const UIResourceDatabase* DB();
  // Installs a database for the running context (tests, tools); null forgets it.
  static void SetDB(std::shared_ptr<const UIResourceDatabase> db);

  // The rarity colour at `index`; the last one past the end; transparent black without a table or
  // for a negative index.
  static platform::Color GetColor(int index);
  static platform::Color GetColor(KDR::DataModels::BaseModels::RareType rareType) {
    return GetColor(static_cast<int>(rareType));
  }

  template <class TKey, class TValue>
  static TValue FindUIElement(const TKey& id) {
    if (const UIResourceDatabase* db = DB()) return db->FindUIElement<TKey, TValue>(id);
    if constexpr (std::is_same_v<TValue, platform::Color>)
      return platform::Color::clear();
    else
      return TValue{};
  }
};
