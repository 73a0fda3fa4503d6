/*
 * Turns the configured season event into the name used for assets, with a special name for the
 * full moon.
 */
#include "data/rules/SeasonEventNames.h"

#include "core/utils/EnumNames.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"

namespace BM = KDR::DataModels::BaseModels;

std::string SeasonEventNames::NameOf(BM::SeasonEventType type) {
  if (type == BM::SeasonEventType::FullMoon) return "Event";
  return KDR::EnumName(type);
}

std::string SeasonEventNames::Current() {
  // Without a configuration the event counts as None.
  const auto config = BM::TryGetGameDataConfig();
  return NameOf(config ? config->seasonEventType : BM::SeasonEventType::None);
}
