/*
 * Builds the networked mob objects out of cards and table rows and wraps them in templates and
 * pools. LoadKinds reads the table text and ParseKinds turns it into rows; ForEachMobKind pairs
 * the mob cards with those rows, and AllTemplates and CreatePools both walk it, so they agree on
 * names and rows. No mob is built at that point: TemplateFor only stores a function that calls
 * Build when an object is wanted. Build finds ability factories in a shared registry guarded by a
 * mutex, so a kind has to be registered before a row that names it is built.
 */
#include "mobs/MobTemplates.h"

#include <map>
#include <mutex>

#include "data/download/TextResource.h"
#include "data/records/DataHubQueries.h"
#include "items/containers/CharacterHealth.h"
#include "mobs/AbilityKinds.h"
#include "mobs/AddArenaScoreOnDeath.h"
#include "mobs/Condition.h"
#include "mobs/MobBehavior.h"
#include "mobs/MobProtectionSync.h"
#include "mobs/MobSyncBehavior.h"
#include "mobs/OnAttackAbility.h"
#include "mobs/PlayerSkillTemplates.h"
#include "mobs/SiegeUnitBehavior.h"
#include "mobs/StatSyncBehavior.h"
#include "mobs/VisualRange.h"
#include "net/NetworkPools.h"
#include "net/NetworkTransformStripped.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Physics2D.h"
#include "platform/records/Json.h"
#include "platform/replication/NetworkIdentity.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::StatType;
using KDR::Mobs::MobAbilityRow;
using KDR::Mobs::MobConditionRow;
using platform::GameObject;

namespace {

constexpr const char* kMobTemplatesTag = "[MobTemplates] ";

struct AbilityRegistry {
  std::mutex lock;
  // The transparent comparator lets find take a string_view without building a std::string first.
  std::map<std::string, MobTemplates::AbilityFactory, std::less<>> factories;
};

AbilityRegistry& Registry() {
  // Created on first use, so a registration made during static initialisation finds the map ready
  // whatever the order of the source files.
  static AbilityRegistry registry;
  return registry;
}

MobTemplates::AbilityFactory FindFactory(std::string_view type) {
  AbilityRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.factories.find(type);
  // The factory is returned by value, so it runs after the lock is released and may itself
  // register kinds without deadlocking; an unknown kind gives an empty function, which AddAbility
  // tests for.
  return it == r.factories.end() ? MobTemplates::AbilityFactory{} : it->second;
}

platform::CircleCollider2D* AddCircle(GameObject& go, float radius) {
  auto* circle = go.AddComponent<platform::CircleCollider2D>();
  circle->isTrigger = true;
  circle->SetRadius(radius);
  circle->layer = KDR::Ability::Ability::kMobLayer;
  return circle;
}

// One condition of a row; null (with a warning) for a kind this build does not know.
KDR::Ability::Condition* AddCondition(GameObject& go, const MobConditionRow& row) {
  using namespace KDR::Ability;
  const std::string_view type(row.type);
  if (type == "True") return go.AddComponent<TrueCondition>();
  if (type == "CharacterState") {
    auto* c = go.AddComponent<CharacterStateCondition>();
    c->stateTarget = static_cast<CharacterState>(row.stateTarget);
    return c;
  }
  if (type == "HealthPercent") {
    auto* c = go.AddComponent<HealthPercentCondition>();
    c->useInverseHealthCheck = row.useInverseHealthCheck;
    c->triggerOncePerCondition = row.triggerOncePerCondition;
    c->requiredHealthPercent = row.requiredHealthPercent;
    return c;
  }
  if (type == "RandomNumber") {
    auto* c = go.AddComponent<RandomNumberCondition>();
    c->rng = row.rng;
    return c;
  }
  if (type == "HaveTarget") {
    auto* c = go.AddComponent<HaveTargetCondition>();
    c->minTarget = row.minTarget;
    return c;
  }
  if (type == "Collider") {
    auto* c = go.AddComponent<ColliderCondition>();
    c->characterType = static_cast<CharacterBehavior::CharacterType>(row.characterType);
    return c;
  }
  platform::Debug::LogWarning(std::string(kMobTemplatesTag) + "no condition kind '" + row.type.str() + "'");
  return nullptr;
}

void AddConditions(GameObject& go, KDR::Ability::Ability& ability,
                   const platform::List<std::shared_ptr<MobConditionRow>>& rows) {
  // Null rows and unknown kinds add nothing; the conditions that remain keep the order of the
  // table.
  for (const auto& row : rows)
    if (row)
      if (KDR::Ability::Condition* c = AddCondition(go, *row)) ability.conditions.emplace_back(c);
}

// One ability object under `parent`; null when its kind is unknown.
KDR::Ability::Ability* AddAbility(GameObject& parent, const MobAbilityRow& row) {
  // Runs before the lookup so that the kinds it registers can be found even by the first ability
  // built.
  KDR::Ability::RegisterAbilityKinds();
  const MobTemplates::AbilityFactory make = FindFactory(row.type);
  if (!make) {
    platform::Debug::LogWarning(std::string(kMobTemplatesTag) + "no ability kind '" + row.type.str() + "': skipped");
    return nullptr;
  }
  GameObject* go = GameObject::Create(row.type.str(), &parent);
  KDR::Ability::Ability* ability = make(*go);
  if (!ability) {
    // A factory that adds nothing would otherwise leave an empty child under the parent.
    platform::Destroy(go);
    return nullptr;
  }
  ability->triggerNumber = row.triggerNumber;
  AddConditions(*go, *ability, row.conditions);
  return ability;
}

StatSyncBehavior* AddStatSync(GameObject& go, int32_t statType) {
  switch (static_cast<StatType>(statType)) {
    case StatType::Range: return go.AddComponent<StatRangeSyncBehavior>();
    case StatType::Heal: return go.AddComponent<StatHealSyncBehavior>();
    case StatType::HitSpeed: return go.AddComponent<StatHitSpeedSyncBehavior>();
    case StatType::Radius: return go.AddComponent<StatRadiusSyncBehavior>();
    default:
      platform::Debug::LogWarning(std::string(kMobTemplatesTag) + "no stat synchroniser for stat " +
                                  std::to_string(statType));
      return nullptr;
  }
}

}  // namespace

void MobTemplates::RegisterAbility(const std::string& type, AbilityFactory factory) {
  AbilityRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  // Assignment replaces an earlier factory of the same name, so the last registration of a kind
  // counts.
  r.factories[type] = std::move(factory);
}

std::vector<std::shared_ptr<const MobTemplates::MobKind>> MobTemplates::ParseKinds(std::string_view text) {
  platform::List<std::shared_ptr<MobKind>> rows;
  if (!platform::TryReadJsonText(text, rows)) {
    platform::Debug::LogError(std::string(kMobTemplatesTag) +
                              "the mob kinds table does not read; every mob takes the defaults");
    return {};
  }
  std::vector<std::shared_ptr<const MobKind>> kinds;
  // A null element of the array, or a row with card id 0 or below, is dropped here, so callers can
  // dereference every entry.
  for (auto& row : rows)
    if (row && row->cardId > 0) kinds.push_back(std::move(row));
  return kinds;
}

std::vector<std::shared_ptr<const MobTemplates::MobKind>> MobTemplates::LoadKinds() {
  std::optional<std::string> text;
  try {
    text = KDR::DataModels::LoadTextResource(kTableResource);
  } catch (const std::exception& e) {
    platform::Debug::LogError(std::string(kMobTemplatesTag) + e.what());
  }
  // A missing table and a failed load both end here with no rows, and mob cards then take the
  // default row in ForEachMobKind.
  if (!text) return {};
  return ParseKinds(*text);
}

GameObject* MobTemplates::Build(const Card& card, const MobKind& kind) {
  GameObject* go = GameObject::Create(card.GetName(0).str());
  // Built whole before anything wakes, so every part is in place at the mob's creation hook.
  go->SetActive(false);
  go->AddComponent<platform::NetworkIdentity>();
  MobBehavior* mob = kind.siegeUnit ? go->AddComponent<SiegeUnitBehavior>()
                                    : static_cast<MobBehavior*>(go->AddComponent<MobBehavior>());
  go->AddComponent<CharacterHealth>();
  go->AddComponent<NetworkTransformStripped>();
  AddCircle(*go, kind.bodyRadius);
  auto* shield = go->AddComponent<MobProtectionSync>();
  auto* sync = go->AddComponent<MobSyncBehavior>();

  mob->mobId = card.id;
  mob->isLiveTime = kind.isLiveTime;
  mob->maxLiveTimeConfig = kind.maxLiveTimeConfig;
  mob->isStaticLifeTime = kind.isStaticLifeTime;
  mob->canMove = kind.canMove;
  mob->canChase = kind.canChase;
  mob->canRevive = kind.canRevive;
  mob->reviveTime = kind.reviveTime;
  mob->canAttack = kind.canAttack;
  mob->canAttackOtherMob = kind.canAttackOtherMob;
  mob->movementByAbility = kind.movementByAbility;
  mob->onlyTargetByTeamId = kind.onlyTargetByTeamId;
  mob->isDelayAttack = kind.isDelayAttack;
  mob->isStaticPos = kind.isStaticPos;
  mob->attackRange = kind.attackRange;
  mob->chaseRadius = kind.chaseRadius;
  mob->radius = kind.radius;
  mob->minDistanceMovement = kind.minDistanceMovement;
  mob->maxTimeReturn = kind.maxTimeReturn;
  mob->timeReturnPool = kind.timeReturnPool;
  mob->averageTimeWait = kind.averageTimeWait;
  mob->maxIdleAnimation = kind.maxIdleAnimation;
  for (const platform::Str& sound : kind.deadSounds) mob->deadSounds.push_back(sound.str());
  // A row that names no death sound gets the monsters' own (scripts/make-sounds makes it).
  if (mob->deadSounds.empty()) mob->deadSounds.push_back(kDefaultDeadSound);
  mob->protectionSync = shield;
  mob->mobSync = sync;
  // Each synchroniser needs both links: the owner to reach its mob, and the entry in the hub's
  // list, without which MobSyncBehavior would not pass it any stats. An unsupported stat number
  // yields null and is left out.
  for (int32_t stat : kind.statSyncs)
    if (StatSyncBehavior* s = AddStatSync(*go, stat)) {
      s->owner = mob;
      sync->statSyncBehaviors.emplace_back(s);
    }

  // Without this row the mob gets no sensing child, and its visualRange is left as the component
  // set it up.
  if (const auto& row = kind.visualRange) {
    GameObject* child = GameObject::Create("VisualRange", go);
    auto* range = child->AddComponent<VisualRange>();
    // This circle is separate from the body circle on the mob itself, so the sensing radius can be
    // changed without touching the contact size.
    range->colRange = AddCircle(*child, row->radius);
    range->targetType = static_cast<TargetType>(row->targetType);
    range->CheckAlive = row->checkAlive;
    range->CanTargetBuilding = row->canTargetBuilding;
    range->canTargetMob = row->canTargetMob;
    range->OnlyTargetByTeamId = row->onlyTargetByTeamId;
    range->IgnoreTeamEmpty = row->ignoreTeamEmpty;
    range->characterBehavior = mob;
    range->mobBehavior = mob;
    mob->visualRange = range;
  }

  GameObject* holder = GameObject::Create("Abilities", go);
  mob->abilitySet.abilityHolder = holder;
  // The returned ability is not kept, as it lives on a child of the holder. The children of
  // OnAttack below are listed in abilityChild as well.
  for (const auto& row : kind.abilities)
    if (row) AddAbility(*holder, *row);
  // Under the ability holder, where the mob's stat refresh finds its skills.
  PlayerSkillTemplates::AddSkills(*holder, *mob, kind);
  if (const auto& row = kind.onAttack) {
    GameObject* child = GameObject::Create("OnAttack", go);
    // Added directly rather than through the factories, so it needs no registered kind; its
    // children do go through AddAbility, where an unknown kind is skipped.
    auto* onAttack = child->AddComponent<KDR::Ability::OnAttackAbility>();
    onAttack->triggerNumber = row->triggerNumber;
    AddConditions(*child, *onAttack, row->conditions);
    for (const auto& childRow : row->children)
      if (childRow)
        if (KDR::Ability::Ability* a = AddAbility(*child, *childRow)) onAttack->abilityChild.emplace_back(a);
    mob->abilitySet.onAttackAbility = onAttack;
  }
  if (const auto& row = kind.arenaScoreOnDeath) {
    auto* score = go->AddComponent<AddArenaScoreOnDeath>();
    score->Score = row->score;
    score->ArenaTypeTarget = static_cast<KDR::DataModels::BaseModels::ArenaType>(row->arenaTypeTarget);
  }
  return go;
}

platform::SpawnTemplate MobTemplates::TemplateFor(std::shared_ptr<const Card> card,
                                                  std::shared_ptr<const MobKind> kind) {
  // Taken before the capture below moves the card. A null card gives an empty name and a template
  // whose function returns null.
  const std::string name = card ? card->GetName(0).str() : std::string();
  if (!kind) kind = std::make_shared<const MobKind>();
  // The asset id is derived from the name alone, so server and client reach the same id when they
  // hold the same card name. The lambda shares ownership of card and row, so the template can
  // outlive the lists they came from, and each call builds a new object.
  return {name, platform::NetworkManager::AssetIdFromName(name),
          [card = std::move(card), kind = std::move(kind)]() -> GameObject* {
            return card ? Build(*card, *kind) : nullptr;
          }};
}

namespace {

// Every mob card of the static data, once per name (two cards of one name would be one pool: the
// first keeps it), with its row; the defaults for a card without one.
template <class F>
void ForEachMobKind(const std::vector<std::shared_ptr<const KDR::Mobs::MobKind>>& kinds, F&& f) {
  std::map<int32_t, std::shared_ptr<const KDR::Mobs::MobKind>> byCard;
  // An existing key is left alone by emplace: when two rows name card 12, the first one is used.
  for (const auto& kind : kinds) byCard.emplace(kind->cardId, kind);
  const auto defaults = std::make_shared<const KDR::Mobs::MobKind>();
  std::map<std::string, bool, std::less<>> named;
  for (const std::shared_ptr<BM::Card>& card : BM::GetAllCards()) {
    // A card without a name in language 0 is left out, since that name is the key of its pool and
    // the source of its asset id.
    if (!card || card->equipmentType != BM::EquipmentType::Mob || card->GetName(0).empty()) continue;
    // With cards 5 and 9 both named Wolf and 5 listed first, card 5 is passed on and card 9 is
    // skipped together with its row.
    if (!named.emplace(card->GetName(0).str(), true).second) continue;
    auto it = byCard.find(card->id);
    f(card, it == byCard.end() ? defaults : it->second);
  }
}

}  // namespace

std::vector<platform::SpawnTemplate> MobTemplates::AllTemplates(
    const std::vector<std::shared_ptr<const MobKind>>& kinds) {
  std::vector<platform::SpawnTemplate> templates;
  ForEachMobKind(kinds, [&](const std::shared_ptr<BM::Card>& card, const std::shared_ptr<const MobKind>& kind) {
    templates.push_back(TemplateFor(card, kind));
  });
  return templates;
}

std::vector<platform::Ref<NetworkPools>> MobTemplates::CreatePools(
    const std::vector<std::shared_ptr<const MobKind>>& kinds) {
  // The root is created even when there is no mob card; the returned list is then empty.
  GameObject* root = GameObject::Create("MobPools");
  std::vector<platform::Ref<NetworkPools>> pools;
  ForEachMobKind(kinds, [&](const std::shared_ptr<BM::Card>& card, const std::shared_ptr<const MobKind>& kind) {
    GameObject* holder = GameObject::Create("Pool " + card->GetName(0).str(), root);
    auto* pool = holder->AddComponent<NetworkPools>();
    pool->templatePrefab = TemplateFor(card, kind);
    // The size comes from the paired row, so a card without its own row gets the default pool
    // size.
    pool->count = kind->poolSize;
    pools.emplace_back(pool);
  });
  return pools;
}
