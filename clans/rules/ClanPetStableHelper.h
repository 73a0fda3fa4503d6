#pragma once
// The clan pet stable's rules, shared by the stable window and the server's stable handlers: an
// egg's care and incubation phases from its meta record, its care standard and the one paid
// speed-up, feeding an ingredient's stats into it, and the hatch draws (the pet's card and the
// split of its total standard over at most three stats). Pure functions of their arguments; the
// draws come from the caller's PetStableDraws (the server's is seeded from the cryptographic
// source, tests pass a scripted one).
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/ports/RecordsForward.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "data/records/ErrorCode.h"
#include "data/records/GameDataConfig.h"
#include "platform/records/DateTime.h"

class ICharacterItems;
namespace KDR::DataModels::BaseModels {
class IDataHub;
}

enum class ClanPetStableEggPhase : int32_t { Invalid = -1, Care = 0, Incubation = 1, ReadyToHatch = 2 };

// The random draws of a hatch.
class PetStableDraws {
 public:
  virtual ~PetStableDraws() = default;
  // [min, max); min when max <= min.
  virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;
  // [min, max].
  virtual float Range(float minInclusive, float maxInclusive) = 0;
};

class ClanPetStableHelper {
 public:
  using BoxSuggestion = KDR::DataModels::BaseModels::BoxSuggestion;
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;
  using IDataHub = KDR::DataModels::BaseModels::IDataHub;
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using ErrorCode = KDR::DataModels::BaseModels::ErrorCode;
  using GameDataConfig = KDR::DataModels::BaseModels::GameDataConfig;
  using StatValue = KDR::DataModels::BaseModels::StatValue;

  static constexpr int32_t kStableMobId = 2368;
  static constexpr int32_t HatchRarityCount = 4;
  static constexpr int32_t MaxHatchStatCount = 3;
  static constexpr float MinimumStandardPerHatchStat = 1.0f;
  static constexpr float CareStandardDisplayTolerance = 0.05f;

  static bool IsEgg(const Equipment* item);
  static bool IsPet(const Equipment* item);
  // A building character of the stable's card.
  static bool IsStableBuilding(const CharacterData* building);

  // The stable's egg metas ("building" is the stable's record). The first meta of the egg; null
  // without building or id.
  static std::shared_ptr<BoxSuggestion> GetEggMeta(const CharacterData* building, std::string_view eggId);
  static bool HasEggMeta(const CharacterData* building, std::string_view eggId);
  // Copies of the well-formed metas, in list order.
  static std::vector<std::shared_ptr<BoxSuggestion>> GetEggMetas(const CharacterData* building);
  static void RemoveEggMeta(CharacterData* building, std::string_view eggId);
  // Drops the metas that are null, name no item or an item the stable's container no longer
  // holds; true when one went. False without building or container.
  static bool CleanupInvalidEggMetas(CharacterData* building, const ICharacterItems* container);

  // A dropped egg loses what its care gave it; other items are untouched.
  static void ResetEggStatsForLoot(Equipment* item);
  // A stable keeps its pets when it falls.
  static bool IsStablePetProtectedFromDrop(const CharacterData* building, const Equipment* item);
  // Whether the building's clan still holds its village's main building: the live object of the
  // main building's name when there is one, else its stored record, of the same clan with health
  // above 0.
  static bool IsMainBuildingStillOwned(const CharacterData* building, IDataHub* hub);

  // The meta of an egg put in at `now`: care ends max(0, careSeconds) later; its speed-up is open.
  static std::shared_ptr<BoxSuggestion> CreateEggMeta(const Equipment& egg, platform::DateTime now, double careSeconds);
  // guId, startTime and endTime all present.
  static bool IsWellFormed(const BoxSuggestion* meta);
  // Invalid without a meta or a readable care end.
  static ClanPetStableEggPhase GetEggPhase(const BoxSuggestion* meta, platform::DateTime now, double hatchWaitSeconds);
  static ClanPetStableEggPhase GetEggPhaseAtCareEnd(platform::DateTime careEnd, platform::DateTime now,
                                                    double hatchWaitSeconds);

  // The power of the egg's stats at its level (0 for no egg, no stats or a negative sum).
  static float GetCareStandard(const Equipment* egg);
  // In single precision, as the window shows it: standard >= max(0, required) - 0.05.
  static bool IsCareStandardMet(float standard, float required);
  // The care end after the one speed-up, or why there is none (`careEnd` is the default then).
  static ErrorCode TryGetSpeedUpCareEnd(const BoxSuggestion* meta, platform::DateTime now, double hatchWaitSeconds,
                                        double speedUpSeconds, float careStandard, float requiredStandard,
                                        platform::DateTime& careEnd);
  // The care end moves and the speed-up is spent.
  static void ApplySpeedUp(BoxSuggestion* meta, platform::DateTime careEnd);
  // Each of the ingredient's stats at its level adds to the egg's stat of the same three kinds, or
  // joins the egg's stats when it has none of them.
  static void ApplyIngredientStatsToEgg(Equipment* egg, const Equipment* ingredient);

  // The hatched pet's card: one of the egg card's craft outputs that is a pet card; -1 for none.
  static int32_t GetHatchPetItemId(const Equipment* egg, PetStableDraws& draws);
  // The rarity's quarter of the configured band of a hatched pet's total standard.
  static void GetHatchStandardRange(int32_t rarity, const GameDataConfig& config, float& min, float& max);
  // `total` split over min(count, 3) parts, non-increasing, each at least 1, summing to
  // max(total, parts); empty for a count below 1.
  static std::vector<float> AllocateHatchStandards(float total, int32_t statCount, PetStableDraws& draws);
  // The hatched pet's stats drawn from the egg's strongest three.
  static std::vector<StatValue> CreateHatchedPetStats(const Equipment* egg, const GameDataConfig* config,
                                                      PetStableDraws& draws);
};
