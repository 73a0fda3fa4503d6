#pragma once
// Fixtures for record tests: an engine context of their own with an empty static data registry, an
// in-memory card table over it and the in-memory data hub, bound for one test.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>

#include "data/ports/IDataHolder.h"
#include "data/records/Card.h"
#include "data/records/GameDataConfig.h"
#include "data/rules/CharacterHub.h"
#include "data/static/DataHolder.h"
#include "data/testing/InMemoryDataHub.h"
#include "data/testing/NullDataHolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"

namespace records_test {

// Cards by id from its own table; the table sizes and languages are those of the registry that
// was bound before it.
class InMemoryCardCatalog : public KDR::DataModels::BaseModels::NullDataHolder {
 public:
  std::shared_ptr<KDR::DataModels::BaseModels::Card> GetCard(int32_t id) const override {
    auto it = cards_.find(id);
    return it == cards_.end() ? nullptr : it->second;
  }
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Card>> GetCards() const override {
    std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Card>> out;
    out.reserve(cards_.size());
    for (const auto& entry : cards_) out.push_back(entry.second);
    return out;
  }
  int CountOf(std::type_index type) const override { return registry_ ? registry_->CountOf(type) : 0; }
  int LanguageCount() const override { return registry_ ? registry_->LanguageCount() : 0; }

  void Add(std::shared_ptr<KDR::DataModels::BaseModels::Card> card) {  // under its own id
    if (card) cards_[card->id] = std::move(card);
  }
  void Set(int32_t id, std::shared_ptr<KDR::DataModels::BaseModels::Card> card) { cards_[id] = std::move(card); }
  void Clear() { cards_.clear(); }

 private:
  std::map<int32_t, std::shared_ptr<KDR::DataModels::BaseModels::Card>> cards_;
  const KDR::DataModels::BaseModels::IDataHolder* registry_ =
      platform::Service<KDR::DataModels::BaseModels::IDataHolder>::Get();
  platform::ServiceBinding<KDR::DataModels::BaseModels::IDataHolder> binding_{this};
};

class RecordServicesTest : public ::testing::Test {
 protected:
  platform::Engine engine{platform::EngineOptions{"records-test", true, -1}};
  platform::EngineScope scope{engine};
  KDR::DataModels::BaseModels::DataHolder& registry = KDR::DataModels::BaseModels::DataHolder::CreateInstance();
  std::shared_ptr<InMemoryCardCatalog> cards = std::make_shared<InMemoryCardCatalog>();
  std::shared_ptr<KDR::DataModels::BaseModels::InMemoryDataHub> hub =
      std::make_shared<KDR::DataModels::BaseModels::InMemoryDataHub>();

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
