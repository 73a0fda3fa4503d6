/*
 * Turns the configuration into the client's JSON text and back. Writing serialises all fields
 * first and then overwrites the market filter parts of that JSON tree, so the configuration object
 * itself stays unchanged.
 */
#include "data/records/GameDataConfig.h"

#include "core/utils/Culture.h"
#include "data/model/BaseModelImpl.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "platform/records/Json.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(GameDataConfig)

std::string GameDataConfig::ToClientJson() const {
  const std::vector<std::shared_ptr<Card>> cards = GetAllCards();
  return ToClientJson(cards);
}

std::string GameDataConfig::ToClientJson(std::span<const std::shared_ptr<Card>> cards) const {
  platform::Json json;
  WriteJson(json);
  auto filters = json.find("marketFilters");
  // Both the JSON node and the object behind it must exist; otherwise the serialised part goes out
  // as it is.
  if (filters != json.end() && filters->is_object() && marketFilters) {
    auto item = filters->find("item");
    if (item != filters->end() && item->is_object() && marketFilters->item) {
      const MarketItemFilterOptions& options = *marketFilters->item;
      (*item)["currencyEnabled"] = false;
      (*item)["currencies"] = platform::Json::array();
      platform::JsonWrite((*item)["stats"], MarketFilterSettings::FilterStoneStats(options.stats, cards));
      platform::Json groups = platform::Json::array();
      for (const auto& group : options.groups) {
        // Null and invalid groups are skipped, the rest keep their order.
        if (!group || !group->IsValidEquipmentTypeOption()) continue;
        platform::Json entry;
        platform::JsonWrite(entry, *group);
        groups.push_back(std::move(entry));
      }
      (*item)["groups"] = std::move(groups);
    }
    auto ingredient = filters->find("ingredient");
    if (ingredient != filters->end() && ingredient->is_object() && marketFilters->ingredient) {
      const MarketIngredientFilterOptions& options = *marketFilters->ingredient;
      // Unlike the item market, this one keeps its group and switch members as serialised; only
      // currencies and stats are replaced.
      platform::JsonWrite((*ingredient)["currencies"], MarketFilterSettings::IngredientCurrencies(&options));
      platform::JsonWrite((*ingredient)["stats"], MarketFilterSettings::FilterStoneStats(options.stats, cards));
    }
  }
  return json.dump();
}

std::shared_ptr<GameDataConfig> GameDataConfig::FromClientJson(std::string_view text) {
  return platform::FromJsonText<GameDataConfig>(text);
}

// The whole value must match: "VIETNAM" does, "vietnam,other" does not.
bool GameDataConfig::IsVietnamPublisher() const { return Culture::ToLower(publishers) == "vietnam"; }

}  // namespace KDR::DataModels::BaseModels
