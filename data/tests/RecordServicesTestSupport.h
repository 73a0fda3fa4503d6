#pragma once
// Fixtures for record tests: an in-memory card table and data hub installed for one test.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "data/records/Card.h"
#include "data/records/GameDataConfig.h"
#include "data/records/RecordServices.h"

namespace records_test {

class RecordServicesTest : public ::testing::Test {
 protected:
  std::shared_ptr<KDR::DataModels::BaseModels::InMemoryCardCatalog> cards =
      std::make_shared<KDR::DataModels::BaseModels::InMemoryCardCatalog>();
  std::shared_ptr<KDR::DataModels::BaseModels::InMemoryDataHub> hub =
      std::make_shared<KDR::DataModels::BaseModels::InMemoryDataHub>();
  KDR::DataModels::BaseModels::ScopedRecordServices services{cards, hub};

  // Installs a tuning configuration with these item values.
  void SetTuning(int32_t maxLevelBuilding, int32_t maxStatChancePerThousand) {
    auto config = std::make_shared<KDR::DataModels::BaseModels::GameDataConfig>();
    config->maxLevelBuilding = maxLevelBuilding;
    config->RateMultiplierMaxStatChancePerThousand = maxStatChancePerThousand;
    hub->gameDataConfig = config;
  }

  // A card with that id, kind and stats (value, min, max per stat), registered in the table.
  std::shared_ptr<KDR::DataModels::BaseModels::Card> AddCard(
      int32_t id, KDR::DataModels::BaseModels::EquipmentType type,
      std::initializer_list<KDR::DataModels::BaseModels::Stat> stats = {}) {
    auto card = std::make_shared<KDR::DataModels::BaseModels::Card>();
    card->id = id;
    card->equipmentType = type;
    for (const auto& s : stats) card->stats.push_back(std::make_shared<KDR::DataModels::BaseModels::Stat>(s));
    cards->Add(card);
    return card;
  }
};

inline KDR::DataModels::BaseModels::Stat MakeStat(KDR::DataModels::BaseModels::StatType type, float value,
                                                  float minValue = 0, float maxValue = 0) {
  KDR::DataModels::BaseModels::Stat s;
  s.statType = type;
  s.value = value;
  s.minValue = minValue;
  s.maxValue = maxValue;
  return s;
}

inline std::shared_ptr<KDR::DataModels::BaseModels::StatValue> MakeValue(
    KDR::DataModels::BaseModels::StatType type, float value,
    KDR::DataModels::BaseModels::StatValueType valueType = KDR::DataModels::BaseModels::StatValueType::Add) {
  auto v = std::make_shared<KDR::DataModels::BaseModels::StatValue>();
  v->statType = type;
  v->value = value;
  v->statValueType = valueType;
  return v;
}

}  // namespace records_test
