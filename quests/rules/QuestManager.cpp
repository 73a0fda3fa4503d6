/*
 * Decides whether a quest's goal is met by comparing its record with a snapshot of one character's
 * counters, items and currencies, and answers with an error code and the current and required
 * numbers. The snapshot is shared state: the client and server accessors refill it, and a check
 * reads whatever was mapped last, so fetch the manager for the right character just before
 * checking. CheckQuest finds the quest's configuration, picks the level that fits the record and
 * lets Checker choose the rule by quest type.
 */
#include "quests/rules/QuestManager.h"

#include <memory>

#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "core/scene/SceneUtilsText.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/static/DataHolder.h"
#include "quests/rules/QuestReciveConditionRules.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;
using BM::EquipmentType;
using BM::ErrorCode;
using BM::GameLogType;
using BM::QuestType;

namespace {

using Result = BM::QuestCheckResult;
using Items = KDR::QuestModule::QuestProperties::Equipments;

Result Of(ErrorCode code, int32_t current, int32_t require) { return Result{code, current, require}; }
Result Unknown() { return Of(ErrorCode::UnknownError, 0, 0); }

// n against r: InsufficientStat below, else Success.
Result Count(int32_t n, int32_t r) { return Of(n < r ? ErrorCode::InsufficientStat : ErrorCode::Success, n, r); }

// The default look of a slot (bald, no face hair, the plain eyes) is no owned item.
bool IsDefaultLook(const BM::Equipment& item) {
  // Id and slot are matched together, so the same id in another slot still counts as an owned
  // item.
  return (item.equipmentType == EquipmentType::Hair && item.itemId == 0) ||
         (item.equipmentType == EquipmentType::FaceHair && item.itemId == 10) ||
         (item.equipmentType == EquipmentType::Eye && item.itemId == 88);
}

// The typed answer and the expected one both go through the answer field's own cleaning, so the
// letter case of the data does not decide.
std::string NormalisedAnswer(std::string_view text) {
  using namespace KDR::Scene::SceneUtils;
  return GetLowerTextString(RemoveSpaceTextString(text));
}

// Keeps only a reference to the snapshot, so it is built for a single check and must not outlive
// the properties it was given.
class Checker {
 public:
  explicit Checker(const KDR::QuestModule::QuestProperties& p) : p_(p) {}

  // Every required stat is met by the item's first stat of that type, grown to its level.
  static bool StatRequirement(const BM::QuestData& q, const BM::Equipment& item) {
    // Without stat requirements an item passes even if it has no stats itself.
    if (q.requireStatValues.IsNull() || q.requireStatValues.empty()) return true;
    if (item.stats.IsNull() || item.stats.empty()) return false;
    for (const auto& required : q.requireStatValues) {
      if (!required) continue;
      std::shared_ptr<BM::StatValue> own;
      // The search stops at the first match: a second stat of the same type is neither added nor
      // tried, so the order of the item's stats matters.
      for (const auto& stat : item.stats)
        if (stat && stat->statType == required->statType) {
          own = stat;
          break;
        }
      if (!own) return false;
      if (required->value > own->GetValue(item.level, item.equipmentType) * QuestManager::kStatTolerance) return false;
    }
    return true;
  }

  Result PlayerStat(const BM::QuestData& q) const {
    if (!q.requireStatValues.IsNull())
      for (const auto& required : q.requireStatValues) {
        if (!required) continue;
        // Without stat data each stat reads as 0, so a positive requirement fails.
        const float own = p_.statData ? p_.statData->GetStat(required->statType)->value : 0;
        if (required->value > own * QuestManager::kStatTolerance)
          return Of(ErrorCode::InsufficientStat, 0, q.requireValue);
      }
    // There is no partial progress here: the result shows either 0 or the full required value.
    return Of(ErrorCode::Success, q.requireValue, q.requireValue);
  }

  Result HaveOrCraftItem(const BM::QuestData& q, const BM::QuestLevelData& level, const BM::Equipment* item) const {
    // The plain CheckQuest passes no item, so quests of this kind can only succeed through a call
    // that supplies one.
    if (!item) return Of(ErrorCode::UnknownError, 0, 1);
    // The first failing test decides the code: a wrong slot is reported before missing crafting,
    // and both before weak stats.
    if (item->equipmentType != level.equipmentType) return Of(ErrorCode::ItemTypeMismatch, 0, 1);
    if (level.questType == QuestType::CraftItem && !item->IsCrafted()) return Of(ErrorCode::ItemNotCrafted, 0, 1);
    return StatRequirement(q, *item) ? Of(ErrorCode::Success, 1, 1) : Of(ErrorCode::InsufficientStat, 0, 1);
  }

  // Owned items of the level's kind that meet the stat, rarity and level requirements.
  int32_t CountItems(const BM::QuestData& q, const Items& items, EquipmentType filter, bool needCraft,
                     const BM::QuestLevelData& level) const {
    int32_t count = 0;
    for (const auto& item : items) {
      if (!item || IsDefaultLook(*item) || item->itemId == 31) continue;
      if (needCraft && !item->IsCrafted()) continue;
      if (filter != EquipmentType::All && item->equipmentType != filter) continue;
      // One item has to meet all three requirements; a rare item of low level and a common one of
      // high level count as none.
      if (StatRequirement(q, *item) && item->rareType >= level.rareRequire && item->level >= level.levelRequire)
        ++count;
    }
    return count;
  }

  Result HaveEquipment(const BM::QuestData& q, const BM::Quest& quest) const {
    // Only a multi-level quest uses the level that belongs to its record. Otherwise, or when there
    // is no such level, one is built from the quest's own fields, and the switch below follows
    // that level's type.
    std::shared_ptr<BM::QuestLevelData> level = quest.isMultiLevel ? quest.GetLevel(q) : nullptr;
    if (!level) {
      level = std::make_shared<BM::QuestLevelData>();
      level->questType = quest.questType;
      level->rareRequire = quest.rareRequire;
      level->levelRequire = quest.levelRequire;
      level->equipmentType = EquipmentType::Hair;
      level->needCraft = false;
    }
    int32_t count = 0;
    switch (level->questType) {
      case QuestType::HaveEquipment:
        count = CountItems(q, p_.equipments, level->equipmentType, level->needCraft, *level);
        break;
      // Ingredients are counted whatever their slot and crafting, but the stat, rarity and level
      // requirements still apply.
      case QuestType::HaveIngredient: count = CountItems(q, p_.ingredients, EquipmentType::All, false, *level); break;
      case QuestType::HaveInventory:
        count = CountItems(q, p_.inventory, level->equipmentType, level->needCraft, *level);
        break;
      case QuestType::HaveEquipmentOrInventory:
        // The two lists counted one after the other; the snapshot's own lists stay as mapped.
        count = CountItems(q, p_.equipments, level->equipmentType, level->needCraft, *level) +
                CountItems(q, p_.inventory, level->equipmentType, level->needCraft, *level);
        break;
      // The count stays 0 for other types, which then fail for a positive required value.
      default: break;
    }
    return Count(count, q.requireValue);
  }

  Result UpgradeEquipment(const BM::QuestData& q, const BM::QuestLevelData& level) const {
    int32_t count = 0;
    // Worn and stored items are counted together, and the level's equipment type is not compared,
    // so each slot contributes.
    for (const Items* list : {&p_.equipments, &p_.inventory})
      for (const auto& item : *list) {
        // Id 32 is left out here in addition to 31, whereas CountItems leaves out only 31.
        if (!item || IsDefaultLook(*item) || item->itemId == 31 || item->itemId == 32) continue;
        if (StatRequirement(q, *item) && item->rareType >= level.rareRequire && item->level >= level.levelRequire)
          ++count;
      }
    return Count(count, q.requireValue);
  }

  Result CraftedPotion(const BM::QuestData& q) const {
    int32_t count = 0;
    for (const auto& item : p_.inventory)
      if (item && (item->IsElixir() || (item->itemId == 32 && item->IsCrafted()))) ++count;
    // The numbers are not a progress count: 2 potions against 3 give 0/3 and 3 give 1/3, so
    // callers must go by the error code.
    return count < q.requireValue ? Of(ErrorCode::InsufficientStat, 0, q.requireValue)
                                  : Of(ErrorCode::Success, 1, q.requireValue);
  }

  Result ContinuosLogin(const BM::QuestLevelData& level) const {
    // Tested before the login count, so a character without VIP gets VipRequire however many
    // logins it has.
    if (level.isVipRequire && !p_.isVip) return Of(ErrorCode::VipRequire, 0, 1);
    const int32_t n = p_.numberLoginOnSeason;
    // Too few logins answer UnknownError, not InsufficientStat as Count would; the arena counts in
    // Dispatch do the same.
    return Of(n < level.maxNumber ? ErrorCode::UnknownError : ErrorCode::Success, n, level.maxNumber);
  }

  Result Currency(const BM::QuestData& q, const BM::QuestLevelData& level) const {
    int32_t n = 0, r = q.requireValue;
    switch (level.currencyRequire) {
      case CurrencyID::Gold: n = p_.gold; break;
      case CurrencyID::Diamond: n = p_.diamond; break;
      case CurrencyID::Shard: n = p_.shard; break;
      case CurrencyID::ArenaCoin: n = p_.arenaCoin; break;
      case CurrencyID::AchievementQuestPoint: n = p_.achievementQuestPoint; break;
      case CurrencyID::DailyQuestPoint:
        // Turns points into claimed quests, as one daily claim counts 20 points. Integer division
        // drops the rest: 70 of 100 points become 3/5, and a requirement of 90 is already met at
        // 80.
        n = p_.dailyQuestPoint / 20;
        r = q.requireValue / 20;
        break;
      case CurrencyID::PlayerTrophy: n = p_.trophy; break;
      case CurrencyID::QuestScore: n = p_.questScore; break;
      case CurrencyID::CraftScore:
        // The required value is a lifetime total that includes the crafts made before the quest.
        // Taking the starting value off both sides shows progress since then: start 12, now 14,
        // required 15 gives 2/3.
        n = p_.craftNumber - q.initialValue;
        r = q.requireValue - q.initialValue;
        break;
      case CurrencyID::LoginPoint: n = p_.loginPoint; break;
      case CurrencyID::TeamBattlePoint: n = p_.teamBattleArenaCount; break;
      case CurrencyID::TeamBattleKillPoint: n = p_.killPlayerInTeamBattle; break;
      case CurrencyID::CyclicQuestPoint: n = p_.cyclicQuestPoint; break;
      case CurrencyID::MobFirecraftPoint: n = p_.killMobFireCraftNumber; break;
      case CurrencyID::ClanDailyQuestPoint: n = p_.clanDailyQuestPoint; break;
      // A currency without a case is logged and compared as 0, so it fails for a positive
      // requirement.
      default:
        BattleManagerLog::Log(GameLogType::Error, "[QuestManager][CheckCurrency][currentValue] enum not implement " +
                                                      KDR::EnumName(level.currencyRequire));
        break;
    }
    return Count(n, r);
  }

  Result Dispatch(const BM::QuestData& q, const BM::Quest& quest, const BM::QuestLevelData& level,
                  const BM::Equipment* item, std::string_view answer, std::optional<BM::RuntimeAreaType> area,
                  std::optional<BM::RuntimeZoneType> zone) const {
    const int32_t r = q.requireValue;
    // The cases below are the numeric values of the quest type, so renumbering that enum would
    // silently attach quests to other rules.
    const int32_t type = static_cast<int32_t>(level.questType);
    switch (type) {
      // Measured from the quest's start like the craft score: start 40, now 47, required 50 gives
      // 7/10. The kill and chest counts that follow are compared whole.
      case 0: return Count(p_.killMobNumber - q.initialValue, r - q.initialValue);
      case 1: return Count(p_.killBossNumber, r);
      case 2: return Count(p_.chestNumber, r);
      case 3: return Count(p_.killPlayerNumber, r);
      case 6:
      case 8: return HaveOrCraftItem(q, level, item);
      case 7:
        return NormalisedAnswer(answer) == NormalisedAnswer(q.requireText) ? Of(ErrorCode::Success, 1, 1)
                                                                           : Of(ErrorCode::AnswerMismatch, 0, 1);
      case 9: return p_.clanId.empty() ? Of(ErrorCode::ClanNotJoin, 0, 1) : Of(ErrorCode::Success, 1, 1);
      case 10: return PlayerStat(q);
      // These types carry no condition of their own and succeed as soon as they are checked.
      case 15:
      case 38: return Of(ErrorCode::Success, 1, 1);
      case 16: return ContinuosLogin(level);
      case 17: return Of(p_.arenaCount < r ? ErrorCode::UnknownError : ErrorCode::Success, p_.arenaCount, r);
      case 18: return Of(p_.clanArenaCount < r ? ErrorCode::UnknownError : ErrorCode::Success, p_.clanArenaCount, r);
      case 20:
      case 23: return Count(p_.seasonQMShop, r);
      case 21: return Count(p_.seasonIapValue, r);
      // For these types the progress lives in the quest record itself. The check only reads
      // completedStep, so whoever handles the action must have raised it beforehand.
      case 22:
      case 24:
      case 25:
      case 26:
      case 27: return Count(q.completedStep, r);
      case 28: return Count(p_.arenaCount + p_.clanArenaCount, r);
      case 29: return Count(p_.todayHitMap, r);
      case 30:
      case 31:
      case 45:
      case 46: return HaveEquipment(q, quest);
      case 32: return CraftedPotion(q);
      // Reads the same step counter but reports a single goal, 0/1 or 1/1, instead of the steps.
      case 33: return q.completedStep < r ? Of(ErrorCode::InsufficientStat, 0, 1) : Of(ErrorCode::Success, 1, 1);
      // The test for r above 0 matters: without it a record with no required value and no steps
      // would count as arrived anywhere.
      case 34:
        // Reached where it is asked, or counted by the server when the character arrived there.
        return (area && *area == level.runtimeAreaTypeRequire) || (r > 0 && q.completedStep >= r)
                   ? Of(ErrorCode::Success, 1, 1)
                   : Of(ErrorCode::InsufficientStat, 0, 1);
      case 35: return Count(p_.miraPurchaseNumber, r);
      case 36: return Count(p_.mergeNumber, r);
      case 39: return UpgradeEquipment(q, level);
      case 43: return Currency(q, level);
      // Unlike the area there is no stored count to fall back on, so this succeeds only while the
      // caller passes the matching zone.
      case 44:
        return zone && static_cast<uint8_t>(*zone) == static_cast<uint8_t>(level.runtimeZoneType)
                   ? Of(ErrorCode::Success, 1, 1)
                   : Of(ErrorCode::InsufficientStat, 0, 1);
      default: return Unknown();  // 4, 5, 11 to 14, 19, 37, 40 to 42 and every value outside the kinds
    }
  }

 private:
  const KDR::QuestModule::QuestProperties& p_;
};

}  // namespace

// A fresh level's requirements of level, currency, area and zone are their defaults.
std::shared_ptr<BM::QuestLevelData> QuestManager::LevelFromQuest(const BM::Quest& quest) {
  auto level = std::make_shared<BM::QuestLevelData>();
  level->questType = quest.questType;
  level->equipmentType = quest.equipmentType;
  level->isVipRequire = quest.isVipRequire;
  level->minNumber = quest.minNumber;
  level->maxNumber = quest.maxNumber;
  level->mobId = quest.mobId;
  level->npcRequire = quest.npcRequire;
  level->rareRequire = quest.rareRequire;
  level->stats = quest.stats;
  level->anwser = quest.anwser;
  return level;
}

std::string ToString(const BM::QuestCheckResult& result) {
  return "Error: " + KDR::EnumName(result.errorCode) + " (" + std::to_string(result.current) + "/" +
         std::to_string(result.require) + ")";
}

// ---- lifecycle

void QuestManager::Awake() {
  // A second manager stays unregistered with isInstance_ unset, so its OnDestroy leaves the first
  // one's registration alone.
  if (Instance()) return;
  SetInstance(this);
  isInstance_ = true;
  // Offers this manager under its interface until the binding is reset in OnDestroy.
  binding_.emplace(static_cast<KDR::DataModels::BaseModels::IQuestManager*>(this));
}

void QuestManager::OnDestroy() {
  if (!isInstance_) return;
  binding_.reset();
  ClearInstanceIf(this);
  isInstance_ = false;
}

QuestManager* QuestManager::ClientGetInstance() {
  QuestManager* manager = Instance();
  // Each call maps the local player again, replacing a snapshot that a server check may have left.
  // The result is null before a manager is awake.
  if (manager) manager->questProperties_.ClientMapping();
  return manager;
}

QuestManager* QuestManager::ServerGetInstance(const CharacterData& characterData) {
  QuestManager* manager = Instance();
  // The snapshot now belongs to this character until the next mapping; do not keep the pointer for
  // checks of another one.
  if (manager) manager->Prepare(characterData);
  return manager;
}

void QuestManager::Prepare(const CharacterData& characterData) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // Stays null when there is no hub, the player is not found or it is no PlayerBehavior.
  auto* live = hub ? dynamic_cast<PlayerBehavior*>(hub->FindPlayerBehavior(characterData.id.str())) : nullptr;
  // Falls back to the player of the current ServingScope, but only if its user name equals the
  // record's id, so one player's live values are not mixed into another's record.
  if (!live && serving_ && serving_->GetUserName() == characterData.id.str()) live = serving_.get();
  questProperties_.ServerMapping(characterData, live);
}

QuestManager::ServingScope::ServingScope(PlayerBehavior& player) {
  if (QuestManager* manager = Instance()) {
    // Remembering the earlier player lets scopes nest; they must end in reverse order for the
    // right one to return.
    previous_ = manager->serving_;
    manager->serving_ = platform::Ref<PlayerBehavior>(&player);
  }
}

QuestManager::ServingScope::~ServingScope() {
  // The manager is looked up again because it may have been destroyed while the scope was open.
  if (QuestManager* manager = Instance()) manager->serving_ = previous_;
}

void QuestManager::PrepareLocalPlayer() { questProperties_.ClientMapping(); }

// ---- the check

BM::QuestCheckResult QuestManager::CheckQuest(const QuestData& questData) {
  // Does not refresh the snapshot. With no item, answer, area or zone given, quests that depend on
  // one of these fail unless their record already holds the progress, as an area quest's may.
  return CheckQuest(questData, nullptr, {}, std::nullopt, std::nullopt);
}

BM::QuestCheckResult QuestManager::CheckItemQuest(const QuestData& questData, const Equipment& equipment) {
  // Maps the local player first, so this belongs to the client side; on a server it would replace
  // the character just prepared.
  PrepareLocalPlayer();
  return CheckQuest(questData, &equipment, {}, std::nullopt, std::nullopt);
}

BM::QuestCheckResult QuestManager::CheckQuest(const QuestData& questData, const Equipment* equipment,
                                              std::string_view answer, std::optional<RuntimeAreaType> runtimeArea,
                                              std::optional<RuntimeZoneType> runtimeZoneType) {
  const std::shared_ptr<Quest> quest = BM::DataHolder::Instance().GetData<Quest>(questData.questId);
  // A quest id without configuration ends here with 0/0, before a level or rule is needed.
  if (!quest) return Of(ErrorCode::QuestConfigNull, 0, 0);
  std::shared_ptr<QuestLevelData> level = quest->GetLevel(questData);
  if (!level) {
    // Dispatch needs a level, so a quest that has none for this record gets one built from its own
    // fields, and the warning names the quest to convert.
    level = LevelFromQuest(*quest);
    BattleManagerLog::Log(GameLogType::Warning, "Quest need convert to level " + std::to_string(quest->id));
  }
  Checker checker(questProperties_);
  // This one quest is decided by its id before its type is looked at, so changing its level's type
  // has no effect on the check.
  if (questData.questId == kCraftedPotionQuestId) return checker.CraftedPotion(questData);
  return checker.Dispatch(questData, *quest, *level, equipment, answer, runtimeArea, runtimeZoneType);
}

// Checks a level without a quest record, so the requirement comes from the level's maxNumber and
// not from a record's requireValue. Like CheckQuest it relies on the snapshot mapped before.
BM::QuestCheckResult QuestManager::CheckLogin(const QuestLevelData& level) const {
  Checker checker(questProperties_);
  switch (level.questType) {
    case QuestType::ContinuosLogin: return checker.ContinuosLogin(level);
    case QuestType::UsedQMInShop: return Count(questProperties_.seasonQMShop, level.maxNumber);
    default: return Unknown();
  }
}

bool QuestManager::Check(const KDR::QuestModule::QuestReciveConditionBase& condition,
                         const QuestProperties& properties) const {
  // Uses the properties passed in, not the manager's own snapshot, so no mapping is needed
  // beforehand.
  return KDR::QuestModule::CheckReciveCondition(condition, properties);
}
