/*
 * Takes an egg from being put in to hatching, working on records passed in by the caller.
 * CreateEggMeta stores the care times as text and opens the speed-up through count; the phase and
 * speed-up checks parse the end time back and compare it with now in UTC. TryGetSpeedUpCareEnd
 * just works out a new end, so ApplySpeedUp must follow a Success to store it. Feeding changes the
 * egg's stats, which decide its care standard and later the pet's stats. CreateHatchedPetStats
 * picks the strongest stats, draws a total from the rarity's band, splits it and turns the parts
 * into stat values.
 */
#include "clans/rules/ClanPetStableHelper.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsPower.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/ServerConfig.h"
#include "data/records/Stat.h"
#include "data/static/DataHolder.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DU = KDR::DataModel::Utils::DataUtils;

namespace {

// The care end as a UTC time; none for an empty or unreadable text.
std::optional<platform::DateTime> PetStableCareEnd(const BM::BoxSuggestion& meta) {
  platform::DateTime end;
  if (meta.endTime.empty() || !DU::TryStringToUtcTime(meta.endTime.str(), end)) return std::nullopt;
  return end.ToUniversalTime();
}

// The tolerance is one millionth of the larger magnitude and the comparison is strict, so two
// zeros do not count as equal. AllocateHatchStandards passes bounds of at least 1.
bool ApproximatelyEqual(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) < scale * 1e-6f;
}

}  // namespace

bool ClanPetStableHelper::IsEgg(const Equipment* item) { return item && item->equipmentType == BM::EquipmentType::Egg; }

bool ClanPetStableHelper::IsPet(const Equipment* item) { return item && item->equipmentType == BM::EquipmentType::Pet; }

bool ClanPetStableHelper::IsStableBuilding(const CharacterData* building) {
  return building && building->characterType == BM::CharacterType::Building && building->cardId == kStableMobId;
}

std::shared_ptr<ClanPetStableHelper::BoxSuggestion> ClanPetStableHelper::GetEggMeta(const CharacterData* building,
                                                                                    std::string_view eggId) {
  if (!building || eggId.empty()) return nullptr;
  // Returns the record's own object, so a change made through it changes the building's list;
  // GetEggMetas gives copies instead.
  for (const auto& meta : building->boxSuggestions)
    if (meta && meta->guId.str() == eggId) return meta;
  return nullptr;
}

bool ClanPetStableHelper::HasEggMeta(const CharacterData* building, std::string_view eggId) {
  return GetEggMeta(building, eggId) != nullptr;
}

std::vector<std::shared_ptr<ClanPetStableHelper::BoxSuggestion>> ClanPetStableHelper::GetEggMetas(
    const CharacterData* building) {
  std::vector<std::shared_ptr<BoxSuggestion>> metas;
  if (!building) return metas;
  for (const auto& meta : building->boxSuggestions)
    if (IsWellFormed(meta.get())) metas.push_back(std::make_shared<BoxSuggestion>(*meta));
  return metas;
}

void ClanPetStableHelper::RemoveEggMeta(CharacterData* building, std::string_view eggId) {
  if (!building || eggId.empty()) return;
  auto& metas = building->boxSuggestions;
  // Takes out every meta with this id, also duplicates behind the first one that GetEggMeta finds.
  // Null entries stay; CleanupInvalidEggMetas drops those.
  metas.erase(std::remove_if(metas.begin(), metas.end(),
                             [&](const std::shared_ptr<BoxSuggestion>& m) { return m && m->guId.str() == eggId; }),
              metas.end());
}

bool ClanPetStableHelper::CleanupInvalidEggMetas(CharacterData* building, const ICharacterItems* container) {
  if (!building || !container) return false;
  auto& metas = building->boxSuggestions;
  const std::size_t before = metas.size();
  metas.erase(std::remove_if(metas.begin(), metas.end(),
                             [&](const std::shared_ptr<BoxSuggestion>& m) {
                               return !m || m->guId.empty() || !container->FindEquipment(m->guId.str());
                             }),
              metas.end());
  return metas.size() != before;
}

void ClanPetStableHelper::ResetEggStatsForLoot(Equipment* item) {
  if (IsEgg(item)) item->stats = BM::StatValueList();
}

bool ClanPetStableHelper::IsStablePetProtectedFromDrop(const CharacterData* building, const Equipment* item) {
  return IsPet(item) && IsStableBuilding(building);
}

bool ClanPetStableHelper::IsMainBuildingStillOwned(const CharacterData* building, IDataHub* hub) {
  if (!building || !hub || building->clanId.empty()) return false;
  const auto clan = hub->GetClanData(building->clanId.str());
  if (!clan || clan->villageId.empty()) return false;
  const auto config = hub->GetServerConfig();
  // The main building is looked up by a name built from season, village and server index: season
  // 3, village "12" and server "1" give "3_12_1". Without a config the season is 0 and the index
  // part is empty.
  std::string name = std::to_string(config ? config->seasonId : 0);
  name += "_";
  name += clan->villageId.str();
  name += "_";
  name += config ? config->serverIndex.str() : std::string();
  const std::string clanId = building->clanId.str();
  // A live object settles the answer alone: with another clan or no health left the result is
  // false, and the stored record is not read.
  if (const auto* live = dynamic_cast<const PlayerBehavior*>(hub->FindPlayerBehavior(name)))
    return live->NetworkclanId().str() == clanId && live->GetHealth() > 0;
  const auto stored = hub->GetCharacterData(name);
  return stored && stored->clanId.str() == clanId && stored->health > 0;
}

std::shared_ptr<ClanPetStableHelper::BoxSuggestion> ClanPetStableHelper::CreateEggMeta(const Equipment& egg,
                                                                                       platform::DateTime now,
                                                                                       double careSeconds) {
  auto meta = std::make_shared<BoxSuggestion>();
  meta->guId = egg.id;
  meta->itemId = egg.itemId;
  meta->startTime = DU::TimeToString(now);
  // A negative care time counts as 0, so care then ends at the moment it starts.
  meta->endTime = DU::TimeToString(now.AddSeconds(std::max(0.0, careSeconds)));
  // The count is the number of speed-ups left: TryGetSpeedUpCareEnd refuses at 0, and ApplySpeedUp
  // sets it to 0.
  meta->count = 1;
  return meta;
}

bool ClanPetStableHelper::IsWellFormed(const BoxSuggestion* meta) {
  return meta && !meta->guId.empty() && !meta->startTime.empty() && !meta->endTime.empty();
}

ClanPetStableEggPhase ClanPetStableHelper::GetEggPhaseAtCareEnd(platform::DateTime careEnd, platform::DateTime now,
                                                                double hatchWaitSeconds) {
  // Both limits belong to the later phase. With care ending at 12:00 and a wait of 600 seconds,
  // 11:59 is Care, 12:00 is Incubation and 12:10 is ReadyToHatch. A wait of 0 or less skips
  // Incubation.
  if (now < careEnd) return ClanPetStableEggPhase::Care;
  if (now < careEnd.AddSeconds(std::max(0.0, hatchWaitSeconds))) return ClanPetStableEggPhase::Incubation;
  return ClanPetStableEggPhase::ReadyToHatch;
}

ClanPetStableEggPhase ClanPetStableHelper::GetEggPhase(const BoxSuggestion* meta, platform::DateTime now,
                                                       double hatchWaitSeconds) {
  if (!meta) return ClanPetStableEggPhase::Invalid;
  const auto end = PetStableCareEnd(*meta);
  return end ? GetEggPhaseAtCareEnd(*end, now.ToUniversalTime(), hatchWaitSeconds) : ClanPetStableEggPhase::Invalid;
}

float ClanPetStableHelper::GetCareStandard(const Equipment* egg) {
  if (!IsEgg(egg) || egg->stats.empty()) return 0;
  return std::max(0.0f, DU::GetPowerStats(egg->stats, egg->level, BM::EquipmentType::Egg));
}

bool ClanPetStableHelper::IsCareStandardMet(float standard, float required) {
  // With 10 required, 9.96 passes and 9.94 does not. A negative requirement counts as 0.
  return standard >= std::max(0.0f, required) - CareStandardDisplayTolerance;
}

ClanPetStableHelper::ErrorCode ClanPetStableHelper::TryGetSpeedUpCareEnd(const BoxSuggestion* meta,
                                                                         platform::DateTime now,
                                                                         double hatchWaitSeconds, double speedUpSeconds,
                                                                         float careStandard, float requiredStandard,
                                                                         platform::DateTime& careEnd) {
  // Cleared first, so that each refusal below leaves the default time in the output.
  careEnd = platform::DateTime();
  // Written as a negated comparison so that a NaN speed-up is refused along with zero and negative
  // ones.
  if (!meta || !(speedUpSeconds > 0) || meta->endTime.empty()) return ErrorCode::InvalidParams;
  if (meta->count <= 0) return ErrorCode::InvalidState;
  const auto end = PetStableCareEnd(*meta);
  if (!end) return ErrorCode::InvalidState;
  now = now.ToUniversalTime();
  const ClanPetStableEggPhase phase = GetEggPhaseAtCareEnd(*end, now, hatchWaitSeconds);
  if (phase == ClanPetStableEggPhase::ReadyToHatch) return ErrorCode::InvalidState;
  careEnd = end->AddSeconds(-speedUpSeconds);
  // A shortened care that still ends in the future needs no standard. With care ending at 12:00
  // and a speed-up of 3600 seconds, the new end is 11:00: at 10:30 that is a Success at once, at
  // 11:15 the care would be over, so the standard must be met. During incubation the new end is
  // always past, so the standard is always checked.
  if (now < careEnd) return ErrorCode::Success;
  if (IsCareStandardMet(careStandard, requiredStandard)) return ErrorCode::Success;
  careEnd = platform::DateTime();
  return ErrorCode::NotEnoughStandardPointRequire;
}

void ClanPetStableHelper::ApplySpeedUp(BoxSuggestion* meta, platform::DateTime careEnd) {
  if (!meta) return;
  meta->endTime = DU::TimeToString(careEnd);
  meta->count = 0;
}

void ClanPetStableHelper::ApplyIngredientStatsToEgg(Equipment* egg, const Equipment* ingredient) {
  if (!egg || !ingredient || ingredient->stats.empty()) return;
  // Builds the result on copies of the stats and replaces the egg's list at the end, so any other
  // holder of the old StatValue objects sees no change. Null entries are lost on the way.
  BM::StatValueList stats;
  for (const auto& stat : egg->stats)
    if (stat) stats.push_back(std::make_shared<StatValue>(*stat));
  for (const auto& add : ingredient->stats) {
    if (!add) continue;
    const float value = add->GetValue(ingredient->level, ingredient->equipmentType);
    // Searches the growing list, so two ingredient stats of the same three kinds also end up as
    // one.
    auto same = std::find_if(stats.begin(), stats.end(), [&](const std::shared_ptr<StatValue>& s) {
      return s->statType == add->statType && s->statDataType == add->statDataType &&
             s->statValueType == add->statValueType;
    });
    if (same != stats.end()) {
      (*same)->value += value;
    } else {
      auto made = std::make_shared<StatValue>();
      made->statType = add->statType;
      made->statDataType = add->statDataType;
      made->statValueType = add->statValueType;
      made->value = value;
      stats.push_back(std::move(made));
    }
  }
  egg->stats = std::move(stats);
}

int32_t ClanPetStableHelper::GetHatchPetItemId(const Equipment* egg, PetStableDraws& draws) {
  if (!IsEgg(egg)) return -1;
  const auto card = BM::DataHolder::Instance().GetData<BM::Card>(egg->itemId);
  if (!card) return -1;
  // An id listed twice among the craft outputs stays twice and so takes up two places in the draw.
  std::vector<int32_t> pets;
  for (int32_t id : card->craftOutputIds)
    if (auto output = BM::DataHolder::Instance().GetData<BM::Card>(id);
        output && output->equipmentType == BM::EquipmentType::Pet)
      pets.push_back(id);
  if (pets.empty()) return -1;
  const int32_t pick = draws.Range(0, static_cast<int32_t>(pets.size()));
  // The clamp keeps the index inside the list even if the draws object returns a number outside
  // the requested range.
  return pets[static_cast<std::size_t>(std::clamp<int32_t>(pick, 0, static_cast<int32_t>(pets.size()) - 1))];
}

void ClanPetStableHelper::GetHatchStandardRange(int32_t rarity, const GameDataConfig& config, float& min, float& max) {
  // A negative minimum counts as 0, and a maximum below the minimum is raised to it, so the band
  // is never reversed.
  const float lo = std::max(0.0f, config.clanPetStableHatchMinStandard);
  const float hi = std::max(lo, config.clanPetStableHatchMaxStandard);
  const float step = (hi - lo) / static_cast<float>(HatchRarityCount);
  // With a band of 100 to 500 the step is 100: rarity 1 gives 200 to 300 and rarity 3 gives 400 to
  // 500. Rarities outside 0 to 3 use the nearest quarter.
  min = lo + step * static_cast<float>(std::clamp(rarity, 0, HatchRarityCount - 1));
  // The top quarter ends at the configured maximum itself, so rounding in the step cannot shift
  // it.
  max = rarity < HatchRarityCount - 1 ? min + step : hi;
}

std::vector<float> ClanPetStableHelper::AllocateHatchStandards(float total, int32_t statCount, PetStableDraws& draws) {
  if (statCount < 1) return {};
  const int32_t n = std::min(statCount, MaxHatchStatCount);
  // Raises the total to at least 1 per part; otherwise the minimum for the later parts could not
  // be kept.
  float remaining = std::max(total, static_cast<float>(n) * MinimumStandardPerHatchStat);
  std::vector<float> out;
  out.reserve(static_cast<std::size_t>(n));
  float previous = remaining;
  for (int32_t i = 0; i < n - 1; ++i) {
    const float k = static_cast<float>(n - i);
    // At least the average of what remains, so the later parts can stay no larger than this one.
    // The upper bound keeps the part within the previous one and leaves 1 for each part still to
    // come. For a total of 10 in three parts the first range is 3.33 to 8; after a draw of 5 the
    // second is 2.5 to 4; after a draw of 3 the last part is 2.
    const float lower = std::max(MinimumStandardPerHatchStat, remaining / k);
    const float upper = std::max(lower, std::min(previous, remaining - (k - 1) * MinimumStandardPerHatchStat));
    // When the bounds meet, no draw is used up, which matters to a scripted sequence of draws.
    const float value = ApproximatelyEqual(lower, upper) ? lower : draws.Range(lower, upper);
    out.push_back(value);
    remaining -= value;
    previous = value;
  }
  // The last part takes the rest instead of a draw, which keeps the sum equal to the total.
  out.push_back(remaining);
  return out;
}

std::vector<ClanPetStableHelper::StatValue> ClanPetStableHelper::CreateHatchedPetStats(const Equipment* egg,
                                                                                       const GameDataConfig* config,
                                                                                       PetStableDraws& draws) {
  if (!config || !IsEgg(egg) || egg->stats.empty()) return {};
  struct Ranked {
    const StatValue* stat;
    float standard;
  };
  // Holds plain pointers into the egg's stats, so the egg must not be changed while this list is
  // in use.
  std::vector<Ranked> kept;
  for (const auto& stat : egg->stats) {
    if (!stat) continue;
    const float standard = DU::GetPowerStat(stat->statType, stat->GetValue(egg->level, egg->equipmentType));
    if (standard > 0) kept.push_back({stat.get(), standard});
  }
  if (kept.empty()) return {};
  // Stats of equal power keep the egg's order, so which three survive the cut does not vary
  // between runs.
  std::stable_sort(kept.begin(), kept.end(), [](const Ranked& a, const Ranked& b) { return a.standard > b.standard; });
  if (kept.size() > static_cast<std::size_t>(MaxHatchStatCount)) kept.resize(MaxHatchStatCount);
  float min = 0, max = 0;
  GetHatchStandardRange(static_cast<int32_t>(egg->rareType), *config, min, max);
  // The total is drawn before the parts; swapping the two would change the pet that a given
  // sequence of draws produces.
  const float total = std::max(draws.Range(min, max), static_cast<float>(kept.size()));
  const std::vector<float> parts = AllocateHatchStandards(total, static_cast<int32_t>(kept.size()), draws);
  std::vector<StatValue> out;
  // Both lists run from largest to smallest, so the egg's strongest stat receives the largest
  // part.
  for (std::size_t i = 0; i < kept.size() && i < parts.size(); ++i) {
    StatValue made;
    made.statType = kept[i].stat->statType;
    made.statDataType = kept[i].stat->statDataType;
    made.statValueType = kept[i].stat->statValueType;
    made.value = DU::GetStatValueFromPower(made.statType, parts[i]);
    out.push_back(made);
  }
  return out;
}
