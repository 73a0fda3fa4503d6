/*
 * Stands in for the static data registry in tests: cards put in by id are handed back through the
 * data holder interface that the binding registers.
 */
#pragma once
// Cards by id, with a first-language name and description, served as the static data registry.
#include <map>
#include <memory>
#include <string>

#include "data/model/BaseData.h"
#include "data/ports/IDataHolder.h"
#include "data/records/Card.h"
#include "data/testing/NullDataHolder.h"
#include "platform/engine/Service.h"

namespace hudtest {

class FakeCards : public KDR::DataModels::BaseModels::NullDataHolder {
 public:
  using Card = KDR::DataModels::BaseModels::Card;
  // An unknown id gives null, not an empty card.
  std::shared_ptr<Card> GetCard(int32_t id) const override {
    auto it = cards.find(id);
    return it == cards.end() ? nullptr : it->second;
  }
  // Adding an id again replaces the card in the map, while pointers already handed out keep the
  // earlier one.
  std::shared_ptr<Card> Add(int32_t id, const std::string& name, const std::string& description = {}) {
    auto card = std::make_shared<Card>();
    card->id = id;
    auto text = std::make_shared<KDR::DataModels::BaseModels::LanguageItem>();
    text->Name = name;
    text->Description = description;
    card->languageItem.push_back(text);
    cards[id] = card;
    return card;
  }

  // Declared before the binding, so the map outlives the registration.
  std::map<int32_t, std::shared_ptr<Card>> cards;
  platform::ServiceBinding<KDR::DataModels::BaseModels::IDataHolder> binding{this};
};

}  // namespace hudtest
