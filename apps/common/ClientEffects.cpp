#include "apps/common/ClientEffects.h"

#include <set>
#include <string>
#include <string_view>

#include "appearance/AutoDestroy.h"
#include "appearance/FigureLook.h"
#include "appearance/movement/HommingMove.h"
#include "mobs/MobKind.h"
#include "platform/engine/GameObject.h"
#include "platform/media/EffectPools.h"
#include "platform/media/ParticleSystem.h"
#include "platform/widgets/Text.h"

namespace app {

namespace {

// The numbers and marks of a hit, a heal and a tile, each a pool of its own name.
constexpr std::string_view kNumberPools[] = {"PlayerHitEffect",
                                             "EnermyHitEffect",
                                             "PlayerCriticalEffect",
                                             "EnermyCriticalEffect",
                                             "PlayerBonusCriticalEffect",
                                             "EnermyBonusCriticalEffect",
                                             "PlayerFuryEffect",
                                             "EnermyFuryEffect",
                                             "PlayerCounterAttackEffect",
                                             "EnermyCounterAttackEffect",
                                             "PlayerDodgeEffect",
                                             "EnermyDodgeEffect",
                                             "PlayerInvincibleEffect",
                                             "EnermyInvincibleEffect",
                                             "PlayerHealEffect",
                                             "PoisonEffect",
                                             "MapHitEffect",
                                             "MapBrokenEffect"};
// The shared effects the game's own code names: the area of a normal attack, a heal, and the buff
// and debuff effects of skills (with the "_1" look of those not used for crafting).
constexpr std::string_view kSharedEffects[] = {"VFXMultitarget",     "VFXHealSingleTarget", "VFX Buff Commond",
                                               "VFX Buff Commond_1", "VFX Buff AOE",        "VFX Buff AOE_1",
                                               "VFX Buff Target",    "VFX Debuff AOE",      "VFX Debuff AOE_1",
                                               "VFX Debuff Target",  "VFX Buff Chest"};

// The effect's own picture, animated: its frames from "Figures/Effects/<template name>".
void AddFigure(platform::GameObject& effect, const std::string& name) {
  FigureLook* figure = FigureLook::Create("Figure", &effect, FigureLook::SheetPath(FigureLook::kEffects, name));
  figure->look->sortingLayerName = "Effect";
}

// A number that floats up and goes back to its pool when its animation ends.
platform::GameObject* MakeNumber(std::string pool) {
  platform::GameObject* go = platform::GameObject::Create(pool);
  go->SetActive(false);
  AddFigure(*go, pool);
  auto* life = go->AddComponent<AutoDestroy>();
  life->poolName = std::move(pool);
  life->floatingLabel = platform::GameObject::Create("Label", go)->AddComponent<platform::RichText>();
  return go;
}

// An effect of the shared pool that lasts a second, with the emitter an area call sizes.
platform::GameObject* MakeSharedEffect(std::string name) {
  platform::GameObject* go = platform::GameObject::Create(name);
  go->SetActive(false);
  AddFigure(*go, name);
  auto* life = go->AddComponent<AutoDestroy>();
  life->poolName = std::string(platform::EffectPools::kShared);
  life->radius = platform::GameObject::Create("Radius", go)->AddComponent<platform::ParticleSystem>();
  return go;
}

// A projectile of the shared pool: its mover (straight or homing) hands it back when it lands.
platform::GameObject* MakeProjectile(std::string name) {
  platform::GameObject* go = platform::GameObject::Create(name);
  go->SetActive(false);
  AddFigure(*go, name);
  go->AddComponent<KDRMovement::HommingMove>();
  return go;
}

void Register(std::string_view pool, std::string_view name, platform::GameObject* (*make)(std::string)) {
  if (name.empty() || platform::EffectPools::Holds(pool, name)) return;
  platform::EffectPools::Register(pool, name, [make, template_ = std::string(name)] { return make(template_); });
}

}  // namespace

void RegisterClientEffects(const std::vector<std::shared_ptr<const KDR::Mobs::MobKind>>& mobKinds) {
  for (std::string_view pool : kNumberPools) Register(pool, pool, &MakeNumber);
  for (std::string_view name : kSharedEffects) Register(platform::EffectPools::kShared, name, &MakeSharedEffect);
  // What the monsters' and buildings' skills fire and show where it lands.
  std::set<std::string> projectiles, areas;
  for (const auto& kind : mobKinds) {
    if (!kind) continue;
    for (const auto& skill : kind->skills) {
      if (!skill) continue;
      for (const platform::Str* name : {&skill->templateName, &skill->bulletTemplateName})
        if (!name->IsNull() && !name->str().empty()) projectiles.insert(name->str());
      if (!skill->vfxBulletRangeTemplate.IsNull() && !skill->vfxBulletRangeTemplate.str().empty())
        areas.insert(skill->vfxBulletRangeTemplate.str());
    }
  }
  for (const std::string& name : projectiles) Register(platform::EffectPools::kShared, name, &MakeProjectile);
  for (const std::string& name : areas) Register(platform::EffectPools::kShared, name, &MakeSharedEffect);
}

}  // namespace app
