// The pet stable's rules: an egg's phase around its care end and hatch wait, the meta of a new
// egg, the care standard's single-precision tolerance, the one speed-up, feeding, and the hatch
// draws (the rarity bands, the split of a total, the pet card), each draw checked for its range and
// kind by a scripted generator.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "characters/ports/ICharacterItems.h"
#include "characters/testing/NullCharacterItems.h"
#include "clans/rules/ClanPetStableHelper.h"
#include "clans/tests/ScriptedPetStableDraws.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/ServerConfig.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullDataHub.h"

namespace clan_pet_stable_helper_test {

namespace BM = KDR::DataModels::BaseModels;
namespace DU = KDR::DataModel::Utils::DataUtils;
using Helper = ClanPetStableHelper;
using Phase = ClanPetStableEggPhase;
using platform::DateTime;

// The rules take the present moment as an argument, so the tests hand them this fixed UTC noon and
// no result depends on the wall clock.
DateTime Now() { return DateTime(2026, 5, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc); }

using ScriptedDraws = clan_scripted_draws::ScriptedDraws;

// Builds a meta backwards from the care end, because the phase rules are judged by the distance
// between that end and now. The count is the number of speed-ups still left, one unless a case
// asks for a spent egg.
std::shared_ptr<BM::BoxSuggestion> MetaEnding(DateTime end, int32_t count = 1) {
  auto meta = std::make_shared<BM::BoxSuggestion>();
  meta->guId = "egg";
  // 259200 seconds are three days, so an end at noon on 1 May gives a start at noon on 28 April.
  // Both times are kept as text and have to be parsed again by the rules.
  meta->startTime = DU::TimeToString(end.AddSeconds(-259200));
  meta->endTime = DU::TimeToString(end);
  meta->count = count;
  return meta;
}

TEST(ClanPetStableHelper, ThePhaseFollowsTheCareEndAndTheHatchWait) {
  struct Case {
    double secondsFromEnd, hatchWait;
    Phase phase;
  };
  // Each boundary belongs to the later phase. At the care end itself the egg is already in
  // incubation, and with a wait of 86400 it is still incubating at 86399 seconds but ready at
  // 86400. A wait of 0 skips incubation, and a negative wait does not bring it back.
  for (const Case& c : {Case{-0.001, 86400, Phase::Care}, Case{0, 86400, Phase::Incubation},
                        Case{0, 0, Phase::ReadyToHatch}, Case{86399, 86400, Phase::Incubation},
                        Case{86400, 86400, Phase::ReadyToHatch}, Case{10, -5, Phase::ReadyToHatch}}) {
    // The care end comes first and the present moment second, so a negative offset means the care
    // has not ended yet.
    EXPECT_EQ(Helper::GetEggPhaseAtCareEnd(Now(), Now().AddSeconds(c.secondsFromEnd), c.hatchWait), c.phase)
        << c.secondsFromEnd << " s after, wait " << c.hatchWait;
  }
  // The same rule through the meta: the end has to survive its trip through text without moving
  // past this instant, or the answer would be Care.
  EXPECT_EQ(Helper::GetEggPhase(MetaEnding(Now()).get(), Now(), 86400), Phase::Incubation);
  EXPECT_EQ(Helper::GetEggPhase(nullptr, Now(), 0), Phase::Invalid);
  auto unreadable = MetaEnding(Now());
  // With a wait of 0, replacing the unreadable end with some past date would report the egg as
  // ready to hatch. Invalid keeps it apart from eggs that really finished.
  unreadable->endTime = "soon";
  EXPECT_EQ(Helper::GetEggPhase(unreadable.get(), Now(), 0), Phase::Invalid);
}

TEST(ClanPetStableHelper, ANewMetaStartsCareNowAndANegativeLengthEndsItAtOnce) {
  BM::Equipment egg;
  egg.itemId = 77;
  // The second pair holds the clamp: a care length of -30 is taken as 0, so the end equals the
  // start instead of lying before it.
  for (const auto& [care, after] : {std::pair{259200.0, 259200.0}, std::pair{-30.0, 0.0}}) {
    const auto meta = Helper::CreateEggMeta(egg, Now(), care);
    // The egg's id is the only link between a meta and its egg. Lookup, cleanup and removal all go
    // by it.
    EXPECT_EQ(meta->guId.str(), egg.id.str());
    EXPECT_EQ(meta->itemId, 77);
    EXPECT_EQ(meta->count, 1);
    EXPECT_EQ(meta->startTime.str(), DU::TimeToString(Now()));
    EXPECT_EQ(meta->endTime.str(), DU::TimeToString(Now().AddSeconds(after))) << care;
    // A meta that ends at the moment it starts still counts as well formed, so an egg without care
    // time is not lost from the list.
    EXPECT_TRUE(Helper::IsWellFormed(meta.get()));
  }
}

TEST(ClanPetStableHelper, ASpeedUpIsOnceAndEndingCareAtOnceNeedsTheStandard) {
  struct Case {
    const char* what;
    double secondsToEnd;
    int32_t count;
    float standard;
    BM::ErrorCode code;
    double movedToEnd;  // seconds from now of the new care end on success
  };
  // Both durations passed below are one day. An end two days off moves to one day off, so care
  // goes on and a standard of 0 is enough. An end one hour off moves to 82800 seconds ago, which
  // finishes care at once and therefore needs the standard. An egg whose end was exactly one day
  // ago has served its wait and is refused as ready.
  const std::vector<Case> cases = {
      {"in care, still in care after", 172800, 1, 0, BM::ErrorCode::Success, 86400},
      {"ends care at once at 99.95 of 100", 3600, 1, 99.95f, BM::ErrorCode::Success, 3600 - 86400},
      {"ends care at once at 99.9 of 100", 3600, 1, 99.9f, BM::ErrorCode::NotEnoughStandardPointRequire, 0},
      {"in incubation with the standard met", -3600, 1, 100, BM::ErrorCode::Success, -3600 - 86400},
      {"the second speed-up", 172800, 0, 100, BM::ErrorCode::InvalidState, 0},
      {"ready to hatch", -86400, 1, 100, BM::ErrorCode::InvalidState, 0},
  };
  for (const Case& c : cases) {
    const auto meta = MetaEnding(Now().AddSeconds(c.secondsToEnd), c.count);
    // Starts at a value other than the default, so that the check on a refusal proves the helper
    // resets the output and does not merely leave it alone.
    DateTime end = Now();
    EXPECT_EQ(Helper::TryGetSpeedUpCareEnd(meta.get(), Now(), 86400, 86400, c.standard, 100, end), c.code) << c.what;
    if (c.code == BM::ErrorCode::Success) {
      EXPECT_EQ(DU::TimeToString(end), DU::TimeToString(Now().AddSeconds(c.movedToEnd))) << c.what;
      // The try only reports the new end through its output; this call takes that end and must
      // leave the count at 0.
      Helper::ApplySpeedUp(meta.get(), end);
      EXPECT_EQ(meta->count, 0) << c.what;
      DateTime again;
      // In the first case the egg is still a day from its care end and the standard is now fully
      // met, so the spent count is the only thing left to refuse it.
      EXPECT_EQ(Helper::TryGetSpeedUpCareEnd(meta.get(), Now(), 86400, 86400, 100, 100, again),
                BM::ErrorCode::InvalidState)
          << c.what << ": spent";
    } else {
      EXPECT_EQ(end, DateTime()) << c.what << ": no end on a refusal";
    }
  }
  DateTime end;
  // A refusal for a missing meta comes back as a code, so a caller may pass the result of a failed
  // lookup straight in.
  EXPECT_EQ(Helper::TryGetSpeedUpCareEnd(nullptr, Now(), 0, 86400, 0, 100, end), BM::ErrorCode::InvalidParams);
  // With an end at now and no wait the phase would be ready to hatch, which elsewhere gives
  // InvalidState. InvalidParams shows that the durations are judged before the phase.
  EXPECT_EQ(Helper::TryGetSpeedUpCareEnd(MetaEnding(Now()).get(), Now(), 0, 0, 0, 100, end),
            BM::ErrorCode::InvalidParams);
}

TEST(ClanPetStableHelper, TheCareToleranceIsTakenInSinglePrecision) {
  // As a float 99.95 is about 99.949997. It passes when 100 less the tolerance is rounded to a
  // float as well; worked out in double precision the limit would be 99.95 and this value would
  // fall just short.
  EXPECT_TRUE(Helper::IsCareStandardMet(99.95f, 100));
  EXPECT_FALSE(Helper::IsCareStandardMet(99.9f, 100));
  EXPECT_TRUE(Helper::IsCareStandardMet(0, -5)) << "a negative requirement counts as 0";
  // Only the clamp makes this fail: against a requirement of -5 taken literally, -0.06 would be
  // more than enough, but against 0 it lies outside the tolerance.
  EXPECT_FALSE(Helper::IsCareStandardMet(-0.06f, -5));
}

TEST(ClanPetStableHelper, FeedingSumsMatchingStatsAndAppendsNewKinds) {
  BM::Equipment egg, ingredient;
  egg.equipmentType = BM::EquipmentType::Egg;
  auto health = std::make_shared<BM::StatValue>();
  health->statType = BM::StatType::Health;
  health->value = 100;
  egg.stats = {health};
  ingredient.equipmentType = BM::EquipmentType::Ingredient;
  // A copy of the egg's own stat gives a second object of the same kind, which must be added to
  // the first and not listed beside it.
  auto more = std::make_shared<BM::StatValue>(*health);
  more->value = 50;
  auto damage = std::make_shared<BM::StatValue>();
  damage->statType = BM::StatType::Damage;
  damage->value = 15;
  // One stat of a kind the egg has, one it lacks, and a null entry that has to be skipped. The egg
  // must therefore end with two stats, not three.
  ingredient.stats = {more, damage, nullptr};
  const float before = Helper::GetCareStandard(&egg);
  Helper::ApplyIngredientStatsToEgg(&egg, &ingredient);
  ASSERT_EQ(egg.stats.size(), 2u);
  // The egg gains what GetValue yields for an ingredient, not the raw 50, so the expectation goes
  // through the same call.
  EXPECT_FLOAT_EQ(egg.stats[0]->value, 100 + more->GetValue(0, BM::EquipmentType::Ingredient));
  EXPECT_EQ(egg.stats[1]->statType, BM::StatType::Damage);
  EXPECT_EQ(health->value, 100) << "the egg's old stat objects are not shared with the new list";
  // The care standard is worked out from the egg's stats, so feeding is what raises it towards the
  // requirement.
  EXPECT_GT(Helper::GetCareStandard(&egg), before);
  EXPECT_EQ(Helper::GetCareStandard(&ingredient), 0) << "no egg";
}

TEST(ClanPetStableHelper, EachRarityOwnsAQuarterOfTheHatchBand) {
  const BM::GameDataConfig config;  // 3.2 .. 6.5
  struct Case {
    int32_t rarity;
    float min, max;
  };
  // The band from 3.2 to 6.5 is 3.3 wide, so a quarter is 0.825 and rarity 1 runs from 3.2 + 0.825
  // = 4.025 to 4.85. Neighbouring bands share their edge. A rarity outside 0 to 3 is clamped, so 7
  // is treated as 3 and -2 as 0.
  for (const Case& c : {Case{0, 3.2f, 4.025f}, Case{1, 4.025f, 4.85f}, Case{2, 4.85f, 5.675f}, Case{3, 5.675f, 6.5f},
                        Case{7, 5.675f, 6.5f}, Case{-2, 3.2f, 4.025f}}) {
    float min = 0, max = 0;
    Helper::GetHatchStandardRange(c.rarity, config, min, max);
    EXPECT_NEAR(min, c.min, 1e-5) << c.rarity;
    EXPECT_NEAR(max, c.max, 1e-5) << c.rarity;
  }
}

TEST(ClanPetStableHelper, ATotalIsSplitNonIncreasingWithEveryPartAtLeastOne) {
  struct Case {
    float total;
    int32_t count;
    bool upper;
    std::vector<float> parts;
  };
  // A total below the number of parts is raised to it, so 2 in three parts gives 1, 1, 1. For 6 in
  // three parts the first draw runs from the even share, 6 / 3 = 2, up to 4, which leaves 1 for
  // each of the other two. More than three parts are cut to three, so nine requested parts of 5
  // become three of 5 / 3, and a count of 0 gives an empty list.
  for (const Case& c :
       {Case{2.0f, 3, false, {1, 1, 1}}, Case{6.0f, 3, false, {2, 2, 2}}, Case{6.0f, 3, true, {4, 1, 1}},
        Case{5.0f, 1, true, {5}}, Case{5.0f, 9, false, {5.0f / 3, 5.0f / 3, 5.0f / 3}}, Case{5.0f, 0, false, {}}}) {
    ScriptedDraws draws;
    // The scripted generator answers with one end of the range it is asked for, which makes both
    // extremes of a split exact values to compare.
    draws.takeUpper = c.upper;
    const std::vector<float> parts = Helper::AllocateHatchStandards(c.total, c.count, draws);
    ASSERT_EQ(parts.size(), c.parts.size()) << c.total << "/" << c.count;
    for (std::size_t i = 0; i < parts.size(); ++i) EXPECT_NEAR(parts[i], c.parts[i], 1e-5) << i;
    if (!parts.empty()) {
      // The parts use up the whole total, or their own number where the total was too small: 2 in
      // three parts adds up to 3.
      EXPECT_NEAR(std::accumulate(parts.begin(), parts.end(), 0.0f), std::max(c.total, float(parts.size())), 1e-5);
    }
  }
}

TEST(ClanPetStableHelper, TheHatchedPetIsDrawnFromTheEggCardsPetOutputsOnly) {
  // The card table is a single instance for the whole process and cards are reached by index, so
  // it is first filled past index 40 to make ids 31 to 35 exist. The filling stops at once if
  // another test already grew it.
  auto& data = BM::DataHolder::Instance();
  while (data.GetDataCount<BM::Card>() <= 40) data.AddData<BM::Card>()->isAvailable = false;
  data.GetData<BM::Card>(31)->equipmentType = BM::EquipmentType::Egg;
  // The first output is an ordinary item. It must be left out before the draw, so the draw chooses
  // between 33 and 34 only.
  data.GetData<BM::Card>(31)->craftOutputIds = {32, 33, 34};
  data.GetData<BM::Card>(32)->equipmentType = BM::EquipmentType::Item;
  data.GetData<BM::Card>(33)->equipmentType = BM::EquipmentType::Pet;
  data.GetData<BM::Card>(34)->equipmentType = BM::EquipmentType::Pet;
  data.GetData<BM::Card>(35)->equipmentType = BM::EquipmentType::Egg;
  // An egg card whose sole output is no pet, for the case where the filtered list is empty.
  data.GetData<BM::Card>(35)->craftOutputIds = {32};
  BM::Equipment egg;
  egg.equipmentType = BM::EquipmentType::Egg;
  ScriptedDraws draws;
  egg.itemId = 31;
  // The lower end of the draw picks the first pet, 33, and the upper end below picks the last, 34.
  // An index one past the end would show here.
  EXPECT_EQ(Helper::GetHatchPetItemId(&egg, draws), 33);
  draws.takeUpper = true;
  EXPECT_EQ(Helper::GetHatchPetItemId(&egg, draws), 34);
  egg.itemId = 35;
  EXPECT_EQ(Helper::GetHatchPetItemId(&egg, draws), -1) << "no pet among the outputs";
  EXPECT_EQ(draws.integers, 2) << "no draw without a pet to choose";
  BM::Equipment notEgg;
  EXPECT_EQ(Helper::GetHatchPetItemId(&notEgg, draws), -1);
}

TEST(ClanPetStableHelper, APetHatchesWithTheEggsStrongestStatsAndAPowerlessEggWithNone) {
  const BM::GameDataConfig config;
  BM::Equipment egg;
  egg.equipmentType = BM::EquipmentType::Egg;
  egg.rareType = BM::RareType::Common;
  // Four entries of three kinds, with health in it twice. The order of the result follows each
  // stat's weight, not its raw value or its place in the egg, and health may come out only once.
  for (auto [type, value] : {std::pair{BM::StatType::Health, 500.0f}, std::pair{BM::StatType::Damage, 150.0f},
                             std::pair{BM::StatType::Speed, 1.0f}, std::pair{BM::StatType::Health, 50.0f}}) {
    auto stat = std::make_shared<BM::StatValue>();
    stat->statType = type;
    stat->value = value;
    egg.stats.push_back(stat);
  }
  ScriptedDraws draws;
  const auto stats = Helper::CreateHatchedPetStats(&egg, &config, draws);
  ASSERT_EQ(stats.size(), 3u) << "at most three";
  EXPECT_EQ(stats[0].statType, BM::StatType::Damage) << "150 damage (20) outweighs 500 health (10)";
  EXPECT_EQ(stats[1].statType, BM::StatType::Health);
  EXPECT_EQ(stats[2].statType, BM::StatType::Speed);
  EXPECT_GE(draws.floats, 1);

  // The copy gets a stat list of its own below, so the first egg keeps its stats and can still be
  // used for the null config check.
  BM::Equipment powerless = egg;
  auto luck = std::make_shared<BM::StatValue>();
  luck->statType = BM::StatType::Luck;
  luck->value = 1000;
  powerless.stats = {luck};
  // Even 1000 luck carries no weight here, so the result is an empty list and not a pet with a
  // worthless stat.
  EXPECT_TRUE(Helper::CreateHatchedPetStats(&powerless, &config, draws).empty());
  EXPECT_TRUE(Helper::CreateHatchedPetStats(&egg, nullptr, draws).empty());
}

// The stable's meta list against its container, a fallen stable's loot, and whether the clan still
// holds its main building (the live object first, else the stored record).
class StableItemsFake : public NullCharacterItems {
 public:
  // Tests fill this list directly, and the cleanup sees it through GetEquipments.
  std::vector<EquipmentPtr> items;
  ItemContainerKind ContainerKind() const override { return ItemContainerKind::Inventory; }
  std::vector<EquipmentPtr> GetEquipments() const override { return items; }
};

std::shared_ptr<BM::BoxSuggestion> MetaOf(const std::string& eggId, bool wellFormed = true) {
  auto meta = MetaEnding(Now());
  meta->guId = eggId;
  // Only the start is spoiled; the id and the end stay good, so the meta fails the form check
  // while it can still be matched to its egg.
  if (!wellFormed) meta->startTime = "";
  return meta;
}

TEST(ClanPetStableHelper, MetasAreFoundByEggAndThoseOfEggsThatLeftAreCleanedUp) {
  BM::CharacterData stable;
  stable.characterType = BM::CharacterType::Building;
  // A record counts as the stable only when it is a building and carries the stable's card id, so
  // both are set.
  stable.cardId = Helper::kStableMobId;
  // The list keeps two rules apart: "gone" is well formed but has no egg in the container, while
  // "b" has its egg but is badly formed. Reading the list filters by form, and cleaning it up
  // filters by the egg.
  stable.boxSuggestions = {MetaOf("a"), nullptr, MetaOf(""), MetaOf("gone"), MetaOf("b", false), MetaOf("a")};
  StableItemsFake items;
  for (const char* id : {"a", "b"}) {
    auto egg = std::make_shared<BM::Equipment>();
    egg->id = id;
    egg->equipmentType = BM::EquipmentType::Egg;
    items.items.push_back(egg);
  }
  EXPECT_EQ(Helper::GetEggMeta(&stable, "a"), stable.boxSuggestions[0]) << "the first meta of the egg";
  EXPECT_FALSE(Helper::HasEggMeta(&stable, ""));
  EXPECT_FALSE(Helper::HasEggMeta(nullptr, "a"));
  EXPECT_EQ(Helper::GetEggMetas(&stable).size(), 3u) << "well-formed only: a, gone, a";

  EXPECT_FALSE(Helper::CleanupInvalidEggMetas(&stable, nullptr)) << "no container, nothing judged";
  // The result tells whether the list changed, so the second run over the same list has to answer
  // false.
  EXPECT_TRUE(Helper::CleanupInvalidEggMetas(&stable, &items));
  std::vector<std::string> left;
  for (const auto& meta : stable.boxSuggestions) left.push_back(meta->guId.str());
  EXPECT_EQ(left, (std::vector<std::string>{"a", "b", "a"})) << "null, empty and gone removed; b kept for its egg";
  EXPECT_FALSE(Helper::CleanupInvalidEggMetas(&stable, &items)) << "nothing more to remove";

  // Removal takes both metas of the egg. If one stayed behind, the lookup would go on finding a
  // meta for an egg that is no longer there.
  Helper::RemoveEggMeta(&stable, "a");
  ASSERT_EQ(stable.boxSuggestions.size(), 1u) << "every meta of the egg";
  EXPECT_EQ(stable.boxSuggestions[0]->guId.str(), "b");
}

TEST(ClanPetStableHelper, AFallenStableDropsEggsWithoutTheirCareAndKeepsItsPets) {
  BM::CharacterData stable, storage;
  stable.characterType = storage.characterType = BM::CharacterType::Building;
  stable.cardId = Helper::kStableMobId;
  storage.cardId = 171;
  BM::Equipment egg, pet, sword;
  egg.equipmentType = BM::EquipmentType::Egg;
  pet.equipmentType = BM::EquipmentType::Pet;
  sword.equipmentType = BM::EquipmentType::Weapons;
  // Each item gets a stat, so that the reset can be seen to empty the egg alone.
  for (BM::Equipment* item : {&egg, &pet, &sword}) item->stats.push_back(std::make_shared<BM::StatValue>());
  for (BM::Equipment* item : {&egg, &pet, &sword}) Helper::ResetEggStatsForLoot(item);
  EXPECT_TRUE(egg.stats.empty());
  EXPECT_EQ(pet.stats.size(), 1u);
  EXPECT_EQ(sword.stats.size(), 1u);
  Helper::ResetEggStatsForLoot(nullptr);

  EXPECT_TRUE(Helper::IsStablePetProtectedFromDrop(&stable, &pet));
  EXPECT_FALSE(Helper::IsStablePetProtectedFromDrop(&stable, &egg));
  EXPECT_FALSE(Helper::IsStablePetProtectedFromDrop(&storage, &pet));
  // The record is changed in place, so this check has to follow those that need it to be a
  // building.
  stable.characterType = BM::CharacterType::Player;
  EXPECT_FALSE(Helper::IsStablePetProtectedFromDrop(&stable, &pet)) << "a player of the stable's card is no stable";
}

// The clan, its main building's stored record (named season_village_index) and the server's config.
class MainBuildingHub : public BM::NullDataHub {
 public:
  std::shared_ptr<BM::ClanData> clan = std::make_shared<BM::ClanData>();
  std::shared_ptr<BM::CharacterData> main = std::make_shared<BM::CharacterData>();
  std::shared_ptr<BM::ServerConfig> config = std::make_shared<BM::ServerConfig>();
  MainBuildingHub() {
    clan->clanName = "Wolves_1";
    clan->villageId = "10_10";
    config->seasonId = 7;
    config->serverIndex = "1";
    main->clanId = "Wolves_1";
    main->health = 50;
  }
  std::shared_ptr<BM::ClanData> GetClanData(std::string_view name) override {
    return name == clan->clanName.str() ? clan : nullptr;
  }
  // Answers to one name only, made of season 7, village 10_10 and server index 1. A helper that
  // builds the name from other parts gets null and has to report the building as lost.
  std::shared_ptr<BM::CharacterData> GetCharacterData(std::string_view name) override {
    return name == "7_10_10_1" ? main : nullptr;
  }
  std::shared_ptr<BM::ServerConfig> GetServerConfig() const override { return config; }
};

TEST(ClanPetStableHelper, TheMainBuildingIsStillOwnedWhileItsRecordStandsForTheClan) {
  MainBuildingHub hub;
  BM::CharacterData stable;
  stable.clanId = "Wolves_1";
  struct Case {
    const char* what;
    std::function<void(MainBuildingHub&, BM::CharacterData&)> change;
    bool owned;
  };
  // The helper goes from the building's clan id to the clan, from there to its village, then to
  // the record's name and the record itself. Each case breaks one link: with season 8, for
  // example, the name becomes 8_10_10_1 and no record answers.
  const Case cases[] = {
      {"standing, of the clan", [](MainBuildingHub&, BM::CharacterData&) {}, true},
      {"fallen", [](MainBuildingHub& h, BM::CharacterData&) { h.main->health = 0; }, false},
      {"captured", [](MainBuildingHub& h, BM::CharacterData&) { h.main->clanId = "Bears_1"; }, false},
      {"no village", [](MainBuildingHub& h, BM::CharacterData&) { h.clan->villageId = ""; }, false},
      {"another season's name", [](MainBuildingHub& h, BM::CharacterData&) { h.config->seasonId = 8; }, false},
      {"the building in no clan", [](MainBuildingHub&, BM::CharacterData& b) { b.clanId = ""; }, false},
      {"an unknown clan", [](MainBuildingHub&, BM::CharacterData& b) { b.clanId = "Foxes_1"; }, false},
  };
  for (const Case& c : cases) {
    // A new hub for each case keeps a change such as health 0 from leaking into the next one.
    MainBuildingHub h;
    BM::CharacterData building = stable;
    c.change(h, building);
    EXPECT_EQ(Helper::IsMainBuildingStillOwned(&building, &h), c.owned) << c.what;
  }
  EXPECT_FALSE(Helper::IsMainBuildingStillOwned(&stable, nullptr));
  EXPECT_FALSE(Helper::IsMainBuildingStillOwned(nullptr, &hub));
}

}  // namespace clan_pet_stable_helper_test
