/*
 * Works out a quest's remaining time and its reroll, skip and abandon prices from the stored
 * progress and the game configuration. Prices use default settings when no configuration is
 * available, and their products wrap on overflow instead of being undefined.
 */
#include "data/records/QuestData.h"

#include <limits>

#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/model/BaseModelImpl.h"
#include "data/ports/IQuestManager.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Quest.h"

namespace KDR::DataModels::BaseModels {

namespace DU = ::KDR::DataModel::Utils::DataUtils;
namespace Num = ::KDR::Numeric;

GAME_MODEL_DEFINE(QuestData)

namespace {
// Adding 1 keeps a rarity of value 0 from making the price zero; value 2 gives factor 3.
int32_t RarityFactor(RareType rarity) { return Num::WrapAdd(static_cast<int32_t>(rarity), 1); }
}  // namespace

bool QuestData::IsLastLevel(const Quest& questConfig) const {
  // Both sides are widened to signed 64 bits, so a negative questLevel stays below the size
  // instead of turning into a huge unsigned number.
  return static_cast<int64_t>(questLevel) >= static_cast<int64_t>(questConfig.levels.size());
}

float QuestData::GetQuestDuration() const {
  auto config = TryGetGameDataConfig();
  // Without a configuration no realistic elapsed time exceeds this, so GetRerollCost keeps
  // charging.
  return config ? static_cast<float>(config->questDuration) : std::numeric_limits<float>::max();
}

platform::TimeSpan QuestData::GetNextQuestTime(platform::DateTime now) const {
  // The largest float of seconds leaves the date range: without a configuration the default
  // duration stands in.
  const float duration = static_cast<float>(GameDataConfigOrDefault()->questDuration);
  // Not clamped: the span is negative once the due time has passed.
  return DU::StringToTime(lastUpdate).AddSeconds(duration) - now;
}

int32_t QuestData::GetRerollCost(int32_t rerollNumber) const {
  return GetRerollCost(rerollNumber, platform::DateTime::Now());
}

int32_t QuestData::GetRerollCost(int32_t rerollNumber, platform::DateTime now) const {
  const double elapsed = (now - DU::StringToTime(lastUpdate)).TotalSeconds();
  if (elapsed > static_cast<double>(GetQuestDuration())) return 0;
  // Integer division raises the price every ten rerolls: 0 to 9 give 1, 10 to 19 give 2. With
  // skipCost 5, rarity value 2 and reroll 12 the cost is 5 * 3 * 2 = 30.
  const int32_t steps = rerollNumber / 10 + 1;
  return Num::WrapMul(Num::WrapMul(GameDataConfigOrDefault()->skipCost, RarityFactor(questRareType)), steps);
}

CurrencyData QuestData::GetRerollSkipCost() const {
  const int32_t price = GameDataConfigOrDefault()->RerollClanDailyQuestCostQM;
  // Grows linearly: a price of 10 costs 10 at skipNumber 0 and 30 at 2.
  return CurrencyData(Num::WrapMul(price, Num::WrapAdd(1, skipNumber)), CurrencyID::QMCoin);
}

int32_t QuestData::GetAbandonCost() const {
  return Num::WrapMul(GameDataConfigOrDefault()->abandonQuestCost, RarityFactor(questRareType));
}

}  // namespace KDR::DataModels::BaseModels
