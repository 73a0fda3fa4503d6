// The player's stat refresh: worn items, collections, buffs and effects become the capped and
// compressed combat values, the rates and the tile damage.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "PlayerTestFakes.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/IBuildingSyncBehavior.h"
#include "characters/ports/ICharacterBuffs.h"
#include "characters/ports/ICharacterEffects.h"
#include "characters/ports/ICharacterEquipments.h"
#include "characters/ports/IPlayerSkill.h"
#include "characters/testing/NullBuildingSyncBehavior.h"
#include "characters/testing/NullCharacterBuffs.h"
#include "characters/testing/NullCharacterEffects.h"
#include "characters/testing/NullCharacterEquipments.h"
#include "characters/testing/NullPlayerSkill.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "data/records/Stat.h"
#include "data/testing/NullDataHub.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"

namespace stat_refresh_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using BM::StatType;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

// Makes one item of the given type with just these stats. It counts for nothing until a test puts
// it in the wardrobe and runs OnUpdateStats.
EquipmentPtr Worn(EquipmentType type, std::vector<std::pair<StatType, float>> stats) {
  return chartest::ItemWithStats(type, stats);
}

// Stands in for the player's equipment component: tests write the lists directly and the next
// OnUpdateStats reads them. The title is held apart from the worn items but is reported with them,
// so the refresh meets it both in the full list and when it asks for the SkinTitle slot.
class Wardrobe : public platform::Component, public NullCharacterEquipments {
 public:
  std::vector<EquipmentPtr> worn, emotes, collections, pets;
  // Null means that nothing is worn in that place.
  EquipmentPtr title, horse;
  std::vector<EquipmentPtr> GetEquippedItems() const override {
    std::vector<EquipmentPtr> all = worn;
    // The title joins the copy, not `worn`, so repeated calls do not pile up titles. A null title
    // is left out, which keeps this fake from adding a null entry.
    if (title) all.push_back(title);
    return all;
  }
  EquipmentPtr GetEquipped(EquipmentType type) const override {
    // Answered from the field even when it is null, so a SkinTitle item placed in `worn` would not
    // be found here.
    if (type == EquipmentType::SkinTitle) return title;
    for (const auto& e : worn)
      if (e->equipmentType == type) return e;
    // The first match wins when two worn items share a type; no match gives null.
    return nullptr;
  }
  EquipmentPtr SkinHorseValid() const override { return horse; }
  std::vector<EquipmentPtr> CollectionsValidEmote() const override { return emotes; }
  std::vector<EquipmentPtr> CollectionsValid() const override { return collections; }
  std::vector<EquipmentPtr> CollectionsValidPet() const override { return pets; }
};

// Effects as a sheet of per-cent raises, with the largest effect per stat.
class Effects : public platform::Component, public NullCharacterEffects {
 public:
  BM::StatData data;
  // Filled by the test itself. Raise leaves it alone, because the summed sheet and the largest
  // single effect drive different results: the first lifts the stat, the second lifts its cap.
  std::map<StatType, float> largest;
  int32_t count = 0;
  int32_t Count() const override { return count; }
  const BM::StatData& EffectData() const override { return data; }
  float GetEffectMax(StatType type) const override {
    auto it = largest.find(type);
    // A stat without an entry gives 0, so its cap gets no raise.
    return it == largest.end() ? 0 : it->second;
  }
  void Raise(StatType type, float percent) {
    BM::StatValueList add{std::make_shared<BM::StatValue>()};
    add[0]->statType = type;
    add[0]->value = percent;
    data.AddStats(add, EquipmentType::All);
    // Each call counts as one more effect, even for a stat raised before.
    ++count;
  }
};

// Reports one buff whatever `data` holds, so the test only has to fill the sheet.
class Buffs : public platform::Component, public NullCharacterBuffs {
 public:
  BM::StatData data;
  int32_t Count() const override { return 1; }
  const BM::StatData& BuffData() const override { return data; }
};

class StatRefresh : public ::testing::Test {
 protected:
  // The engine and its scope are declared before the other members, so both are in place when this
  // body creates the player's object. The components are added as the refresh expects to find
  // them: on the same object as the player.
  StatRefresh() : scope_(engine_) {
    platform::GameObject* go = platform::GameObject::Create("Player");
    go->AddComponent<platform::NetworkIdentity>();
    player = go->AddComponent<PlayerBehavior>();
    go->AddComponent<chartest::FakeHealth>();
    wardrobe = go->AddComponent<Wardrobe>();
  }
  // The compression expected of the combat values, applied after the cap. A raw 400 becomes about
  // 66.3, and 900 under a cap of 450 becomes about 72.0, not the far larger power of 900.
  static float Pow(float v) { return std::pow(v, 0.7f); }

  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
  // Plain pointers to components that belong to the game object; the fixture does not delete them.
  PlayerBehavior* player = nullptr;
  Wardrobe* wardrobe = nullptr;
};

// One row per stat fixes its cap, its scale and the field it lands in. The rates follow 1 + raw /
// 300: 150 gives 1.5 and 300 gives 2. A gold rate of 900 would give 4 that way, so the expected 3
// shows the cap at work.
TEST_F(StatRefresh, RawStatsBecomeCappedCompressedValuesAndRates) {
  struct Case {
    const char* name;
    StatType stat;
    float raw;
    // A pointer to the member lets a single loop check a different field in each row.
    float PlayerBehavior::*field;
    float expected;
  } cases[] = {
      {"critical is compressed", StatType::Critical, 400, &PlayerBehavior::critical, Pow(400)},
      {"critical above its cap", StatType::Critical, 900, &PlayerBehavior::critical, Pow(450)},
      {"defense above its cap", StatType::Defense, 800, &PlayerBehavior::defense, Pow(450)},
      {"dodge", StatType::Dodge, 100, &PlayerBehavior::dodge, Pow(100)},
      {"accuracy", StatType::Accuracy, 600, &PlayerBehavior::accuracy, Pow(600)},
      {"counter-attack is divided, not compressed", StatType::Counterattack, 70, &PlayerBehavior::counterAttack, 10},
      {"life steal", StatType::LifeSteal, 100, &PlayerBehavior::lifeSteal, Pow(100) / 2.5f},
      {"freeze", StatType::FreezeStat, 200, &PlayerBehavior::freezeStat, 10},
      {"multitarget", StatType::Multitarget, 60, &PlayerBehavior::multitarget, 10},
      {"poison stays raw", StatType::PoisonStat, 300, &PlayerBehavior::poisonStat, 300},
      {"poison above its cap", StatType::PoisonStat, 500, &PlayerBehavior::poisonStat, 450},
      {"summon has the widest cap", StatType::Summon, 1700, &PlayerBehavior::summonStat, 1700},
      {"gold rate", StatType::GoldRate, 900, &PlayerBehavior::goldRate, 3},
      {"no gold rate", StatType::GoldRate, 0, &PlayerBehavior::goldRate, 1},
      {"half the diamond rate", StatType::DiamondRate, 150, &PlayerBehavior::diamondRate, 1.5f},
      {"ingredient rate", StatType::IngredientRate, 300, &PlayerBehavior::ingredientRate, 2},
      {"heal", StatType::Heal, 12, &PlayerBehavior::heal, 12},
      {"fire damage over time", StatType::FireDot, 8, &PlayerBehavior::fireDot, 8},
  };
  for (const Case& c : cases) {
    // Replaces the whole outfit, so a row passes only if the refresh starts afresh and keeps
    // nothing of the stat tested before it.
    wardrobe->worn = {Worn(EquipmentType::Weapons, {{c.stat, c.raw}})};
    player->OnUpdateStats();
    EXPECT_NEAR(player->*c.field, c.expected, 1e-3f) << c.name;
  }
}

// The title adds its stats to the caps: critical goes from 450 to 450 + 50 = 500, while defense
// would reach 750 and stops at 650. The worn 700 of each lies above both caps, so the fields show
// the cap and not the item.
TEST_F(StatRefresh, TheTitleRaisesCapsAndDefenseAndDodgeStopAt650) {
  // The damage of 999 is there only for the last check. The wardrobe lists the title among the
  // equipped items, so the refresh has to leave it out of the sum by itself.
  wardrobe->title =
      Worn(EquipmentType::SkinTitle, {{StatType::Defense, 300}, {StatType::Critical, 50}, {StatType::Damage, 999}});
  wardrobe->worn = {Worn(EquipmentType::Weapons, {{StatType::Defense, 700}, {StatType::Critical, 700}})};
  player->OnUpdateStats();
  EXPECT_FLOAT_EQ(player->maxDefense, 650) << "450 + 300, cut back";
  EXPECT_FLOAT_EQ(player->maxCritical, 500);
  EXPECT_NEAR(player->defense, Pow(650), 1e-3f);
  EXPECT_NEAR(player->critical, Pow(500), 1e-3f);
  EXPECT_FLOAT_EQ(player->statData->GetStat(StatType::Damage)->value, 0) << "the title's own stats never count";
}

// Two inputs are kept apart. The sheet's 50 per cent lifts the stat from 400 to 600; the largest
// effect of 10 per cent lifts the cap from 450 to 495. The stat sheet keeps the 600, and only the
// player's field is cut to 495 before it is compressed.
TEST_F(StatRefresh, EffectsRaiseCapsByTheirLargestShareButTheFieldsStayCapped) {
  auto* effects = player->gameObject().AddComponent<Effects>();
  effects->Raise(StatType::Critical, 50);
  effects->largest[StatType::Critical] = 10;
  wardrobe->worn = {Worn(EquipmentType::Weapons, {{StatType::Critical, 400}})};
  player->OnUpdateStats();
  EXPECT_FLOAT_EQ(player->maxCritical, 495);
  EXPECT_FLOAT_EQ(player->statData->GetStat(StatType::Critical)->value, 600) << "the effect lifts the stat";
  EXPECT_NEAR(player->critical, Pow(495), 1e-3f) << "the field is cut back to the cap";
}

// Each kind has its own threshold: four emotes, three collections, two pet collections. Complete
// emotes add their own stats, 4 x 5 on top of 100. The other two raise health by 15 and 10 per
// cent instead, and the 5 on their items is not added.
TEST_F(StatRefresh, CollectionsCountOnlyOnceComplete) {
  const auto health = [](float v) { return Worn(EquipmentType::Avatar, {{StatType::Health, v}}); };
  struct Case {
    const char* name;
    int emotes, collections, pets;
    float health;
  } cases[] = {
      {"three emotes add nothing", 3, 0, 0, 100},        {"four emotes add theirs", 4, 0, 0, 100 + 4 * 5},
      {"two collections add nothing", 0, 2, 0, 100},     {"three collections are one effect", 0, 3, 0, 100 * 1.15f},
      {"one pet collection adds nothing", 0, 0, 1, 100}, {"two pet collections are one effect", 0, 0, 2, 100 * 1.10f},
  };
  for (const Case& c : cases) {
    wardrobe->worn = {health(100)};
    // The item is made once and its pointer repeated, so the refresh has to count entries and not
    // distinct items. A count of 0 empties the list left by the row before.
    wardrobe->emotes.assign(c.emotes, Worn(EquipmentType::Emote, {{StatType::Health, 5}}));
    wardrobe->collections.assign(c.collections, Worn(EquipmentType::Emote, {{StatType::Health, 5}}));
    wardrobe->pets.assign(c.pets, Worn(EquipmentType::Emote, {{StatType::Health, 5}}));
    player->OnUpdateStats();
    EXPECT_NEAR(player->statData->GetStat(StatType::Health)->value, c.health, 1e-3f) << c.name;
  }
}

TEST_F(StatRefresh, FreezingStopsThePlayerAndSlowsItsHits) {
  struct Case {
    const char* clan;
    float freeze;
    float hitSpeed;
  } cases[] = {{"", 0, 0.5f}, {"", 3, 1.0f}, {"Assassin", 3, 0.9f}, {"Assassin", 0, 0.45f}};
  for (const Case& c : cases) {
    player->NetworkclanId(platform::Str(c.clan));
    // Set again for each row, because a frozen row leaves the speed at 0 and the next one would
    // start from there.
    player->Networkspeed(2);
    wardrobe->worn = {Worn(EquipmentType::Weapons, {{StatType::FreezeDoT, c.freeze}})};
    player->OnUpdateStats();
    EXPECT_FLOAT_EQ(player->hitSpeed, c.hitSpeed) << c.clan << " " << c.freeze;
    // The speed is checked only for frozen rows; the others fix the hit speed alone.
    if (c.freeze > 0) {
      EXPECT_FLOAT_EQ(player->speed.Value(), 0);
    }
  }
}

// The three tiles grow at different rates: from 100 to 1000 damage green doubles from 25 to 50,
// undead goes from 1 to 34 and white from 1 to 6. The first row holds all three at 0 when there is
// no damage.
TEST_F(StatRefresh, TileDamageFollowsTheFarmDamage) {
  struct Case {
    float damage;
    float green, undead, white;
  } cases[] = {{0, 0, 0, 0}, {100, 25, 1, 1}, {1000, 50, 34, 6}};
  for (const Case& c : cases) {
    wardrobe->worn = {Worn(EquipmentType::Weapons, {{StatType::Damage, c.damage}})};
    player->OnUpdateStats();
    EXPECT_FLOAT_EQ(player->greenDamage, c.green) << c.damage;
    EXPECT_FLOAT_EQ(player->undeadDamage, c.undead) << c.damage;
    EXPECT_FLOAT_EQ(player->whiteDamage, c.white) << c.damage;
  }
}

// Buffs add plain amounts where effects add per cent: 20 worn and 30 buffed make 50, not 26.
TEST_F(StatRefresh, BuffsAddAndLongHealRestartsWhenItChanges) {
  auto* buffs = player->gameObject().AddComponent<Buffs>();
  BM::StatValueList add{std::make_shared<BM::StatValue>()};
  add[0]->statType = StatType::HealLongTime;
  add[0]->value = 30;
  buffs->data.AddStats(add, EquipmentType::All);
  wardrobe->worn = {Worn(EquipmentType::Weapons, {{StatType::HealLongTime, 20}, {StatType::Health, 1000}})};
  // Any value other than 0 would do; it shows whether the refresh restarted the timer or left it
  // alone.
  player->longHealTime = 7;
  player->OnUpdateStats();
  EXPECT_FLOAT_EQ(player->healStat, 50) << "50 is more than 50 x 100 / 600";
  EXPECT_FLOAT_EQ(player->longHealTime, 0);
  player->longHealTime = 7;
  // Nothing has changed since the refresh before, so the long heal is 50 again and the timer must
  // survive. Were it reset on each refresh, frequent refreshes would keep the timer from running
  // on.
  player->OnUpdateStats();
  EXPECT_FLOAT_EQ(player->longHealTime, 7) << "unchanged long heal keeps its timer";
}

// The server's refresh: the hub's character record lends its VIP bonuses to the rates.
class ServerStatRefresh : public StatRefresh {
 protected:
  // Listening on a loopback transport makes the process a server without a real socket. The user
  // name is the key under which the refresh looks up the hub record.
  ServerStatRefresh() {
    EXPECT_TRUE(platform::NetworkServer::Listen(
        std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0));
    player->NetworkuserName(platform::Str("ann"));
  }
  // Runs before the base class releases its scope and engine, so the server shuts down while they
  // still exist.
  ~ServerStatRefresh() override { platform::NetworkServer::Shutdown(); }

  // Hands out a record chosen by the test, whatever name is asked for, and remembers that name so
  // the test can check it.
  class Hub : public BM::NullDataHub {
   public:
    std::shared_ptr<BM::CharacterData> record;
    std::string asked;
    std::shared_ptr<BM::CharacterData> GetCharacterData(std::string_view userName) override {
      // Copies the characters, because the view need not outlive the call.
      asked = userName;
      return record;
    }

   private:
    // Registers the hub as the IDataHub service while the fixture lives; without it the refresh
    // would not find this record.
    platform::ServiceBinding<BM::IDataHub> binding_{this};
  } hub;
};

TEST_F(ServerStatRefresh, VipBonusesMultiplyTheRates) {
  using BM::VipBonusType;
  struct Case {
    const char* name;
    bool hasRecord;
    std::vector<std::tuple<VipBonusType, float>> vip;
    float gold, diamond, ingredient;
  } cases[] = {
      {"no record keeps the plain rates", false, {}, 2, 1.5f, 1},
      {"a record without bonuses", true, {}, 2, 1.5f, 1},
      {"each bonus lifts its own rate",
       true,
       {{VipBonusType::GoldRate, 0.5f}, {VipBonusType::DiamondRate, 1}, {VipBonusType::IngredientRate, 0.25f}},
       3,
       3,
       1.25f},
      {"bonuses of one kind add up",
       true,
       {{VipBonusType::GoldRate, 0.25f}, {VipBonusType::GoldRate, 0.25f}},
       3,
       1.5f,
       1},
      {"other kinds change no rate", true, {{VipBonusType::MarketTax, 1}}, 2, 1.5f, 1},
  };
  for (const Case& c : cases) {
    // Clears the record of the row before, so a row without one really runs without it.
    hub.record = nullptr;
    if (c.hasRecord) {
      hub.record = std::make_shared<BM::CharacterData>();
      for (auto [type, value] : c.vip)
        hub.record->playerVipStats.push_back(std::make_shared<BM::PlayerVipStat>(type, 1, value));
    }
    wardrobe->worn = {Worn(EquipmentType::Weapons, {{StatType::GoldRate, 300}, {StatType::DiamondRate, 150}})};
    player->OnUpdateStats();
    EXPECT_EQ(hub.asked, "ann") << c.name;
    EXPECT_FLOAT_EQ(player->goldRate, c.gold) << c.name;
    EXPECT_FLOAT_EQ(player->diamondRate, c.diamond) << c.name;
    EXPECT_FLOAT_EQ(player->ingredientRate, c.ingredient) << c.name;
  }
}

// Counts how often the player's refresh passes the call on to the skill component.
class Skill : public platform::Component, public NullPlayerSkill {
 public:
  int refreshes = 0;
  void OnUpdateStats() override { ++refreshes; }
};

// Keeps the player passed with each call, so the test checks both the number of calls and whom
// they were for.
class BuildingSync : public platform::Component, public NullBuildingSyncBehavior {
 public:
  std::vector<PlayerBehavior*> refreshed;
  void OnUpdateStats(PlayerBehavior* playerBehavior) override { refreshed.push_back(playerBehavior); }
};

// Both components sit on the object from the start, so only the character type decides whether the
// building sync is called. The skill is refreshed in both runs.
TEST_F(ServerStatRefresh, TheSkillAlwaysAndTheBuildingSyncOnlyOfABuildingFollowTheStats) {
  auto* skill = player->gameObject().AddComponent<Skill>();
  auto* sync = player->gameObject().AddComponent<BuildingSync>();
  player->OnUpdateStats();
  EXPECT_EQ(skill->refreshes, 1);
  EXPECT_TRUE(sync->refreshed.empty()) << "a player is no building";
  // The same object now counts as a building, which makes the second refresh differ from the first
  // in this one condition.
  player->characterType = BM::CharacterType::Building;
  player->OnUpdateStats();
  EXPECT_EQ(skill->refreshes, 2);
  EXPECT_EQ(sync->refreshed, std::vector<PlayerBehavior*>{player});
}

}  // namespace stat_refresh_test
