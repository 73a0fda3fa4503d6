/*
 * Draws a character's health bar by polling: Update calls RefreshDisplay, which reads the ratio,
 * scales the sprite, picks a colour and writes the percent text. Health() and Marker() turn the
 * linked components into interfaces and cache them, and other methods read the cached fields, so
 * they have to be called first. The colour choices end in SetBarColor, which has the last word on
 * the shade. Effect icons run beside this: OnAddEffect takes them from object pools, and
 * ClearEffect or RemoveEffect takes them off the row.
 */
#include "hud/widgets/HealthBar.h"

#include "characters/CharacterBehavior.h"
#include "characters/CharacterPorts.h"
#include "core/ports/ICharacterHealth.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "events/ports/ISession.h"
#include "hud/widgets/EffectStatusUI.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "hud/widgets/StatusIconLook.h"
#include "net/ports/ICharacterBehavior.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Service.h"
#include "ui/ports/IMarkerCharacter.h"

using KDR::DataModels::BaseModels::CharacterType;

namespace {

using hudfeature::LocalPlayer;

constexpr platform::Color kEliminatedGrey{0.5f, 0.5f, 0.5f, 1};

// Compares the squared distance over the four channels, so colours less than 0.00001 apart count
// as equal. A single 1/255 step in one channel gives about 0.000015, well above the limit, and is
// still written.
bool SameColor(platform::Color a, platform::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

}  // namespace

void HealthBar::Awake() {
  // The sprite's x scale at this point stands for full health. It has to be read before a ratio is
  // applied, or a shortened bar would become the new full length.
  if (platform::SpriteRenderer* sprite = bar.get()) maxScale = sprite->transform().localScale().x;
  textBuilder_.reserve(16);
  lastHealthPercentText.reserve(16);
}

void HealthBar::Start() {
  // Besides testing for a source, this call fills healthComponent_, which HealthIsLocalPlayers
  // compares with the local player's object.
  if (!Health()) return;
  const bool mine = HealthIsLocalPlayers();
  SetBarColor(mine ? localPlayer : otherPlayer);
  const IMarkerCharacter* marker = Marker();
  if (!marker) return;
  if (mine)
    SetBarColor(localPlayer);
  else if (const ::GetColorByClanId* picker = GetColorByClanId.get())
    SetBarColor(picker->Color(*marker));
}

void HealthBar::Update() {
  if (health) RefreshDisplay();
}

// The cast is repeated only when the linked component changes. A component that does not implement
// the interface is remembered as null, and an unset link gives null too, which callers take as
// nothing to draw.
const ICharacterHealth* HealthBar::Health() {
  const platform::Component* component = health.get();
  if (component != healthComponent_) {
    healthComponent_ = component;
    healthSource_ = dynamic_cast<const ICharacterHealth*>(component);
  }
  return healthSource_;
}

// Also refreshes behavior_, so code that reads behavior_ must call this first, even when it has no
// use for the marker.
const IMarkerCharacter* HealthBar::Marker() {
  const platform::Component* component = characterBehavior.get();
  if (component != characterComponent_) {
    characterComponent_ = component;
    marker_ = CharacterPorts::MarkerOf(component);
    behavior_ = CharacterPorts::BehaviorOf(component);
  }
  return marker_;
}

bool HealthBar::HealthIsLocalPlayers() { return HealthIsLocalPlayers(LocalPlayer()); }

// Decides ownership in one of two ways. A local player that is a component owns the bar when it
// sits on the same game object as the health source; otherwise the user names are compared.
bool HealthBar::HealthIsLocalPlayers(ILocalPlayer* local) {
  // The cast is kept while the same live player object answers.
  if (local != localPlayer_ || (local && !localComponent_)) {
    localPlayer_ = local;
    localComponent_ = dynamic_cast<platform::Component*>(local);
  }
  if (const platform::Component* component = localComponent_.get())
    return healthComponent_ && &component->gameObject() == &healthComponent_->gameObject();
  // The game's own local player is a port of its player object, not a component: the bar is its
  // own when its character is a player of the same account.
  Marker();
  if (!local || !behavior_ || behavior_->characterType() != CharacterType::Player) return false;
  // Kept while the same port and character answer: the names are compared once, not every frame.
  if (ownBarKnown_ && ownBarLocal_ == local && ownBarCharacter_ == behavior_) return ownBar_;
  const auto* character = dynamic_cast<const CharacterPorts*>(behavior_);
  const std::string name = local->userName();
  const std::string_view theirs = character ? std::string_view(character->Owner().userName.Value()) : "";
  // The test for an empty name keeps two names that are both still unset from matching and marking
  // a stranger's bar as the player's own.
  ownBar_ = !name.empty() && theirs == name;
  // A name not replicated yet is compared again next time.
  ownBarKnown_ = !name.empty() && !theirs.empty();
  ownBarLocal_ = local;
  ownBarCharacter_ = behavior_;
  return ownBar_;
}

// The order matters: the old character's icons go first, and the cache is reset before the draw.
// Without the reset, a new character at the same ratio as the last one would count as unchanged
// and its scale and text would not be written.
void HealthBar::Link(platform::Component* healthSource, platform::Component* character) {
  ClearEffect();
  ResetDisplayCache();
  health = healthSource;
  characterBehavior = character;
  RefreshDisplayNow();
}

void HealthBar::ResetDisplayCache() {
  lastHealthPercentText.clear();
  // Lies further than kRatioEpsilon from any ratio of 0 or more, so the next refresh counts as a
  // change.
  lastHealthRatio = -1;
}

void HealthBar::RefreshDisplay() {
  const ICharacterHealth* source = Health();
  if (!source) return;
  const float ratio = source->GetRatio();
  // The comparison is with the last ratio drawn, not with the last frame's, so slow changes add
  // up. With steps of 0.00006 the first is skipped, and the second makes 0.00012 and is drawn.
  const bool changed = std::abs(ratio - lastHealthRatio) > kRatioEpsilon;
  if (changed) {
    lastHealthRatio = ratio;
    if (platform::SpriteRenderer* sprite = bar.get())
      sprite->transform().SetLocalScale(sprite->transform().localScale().WithX(ratio * maxScale));
  }

  // The colour is worked out even when the ratio stood still, because team and ownership can
  // change without a hit. Marker() also brings behavior_ up to date for the type test below;
  // without a marker the colour stays as it was.
  if (Marker()) {
    ILocalPlayer* local = LocalPlayer();
    if (HealthIsLocalPlayers(local)) {
      SetBarColor(localPlayer);
    } else if (!local) {
      SetBarColor(otherPlayer);
      return;
    } else {
      // A character without a behavior is coloured like a player, through CheckColorOther.
      const CharacterType type = behavior_ ? behavior_->characterType() : CharacterType::Player;
      if (type == CharacterType::Mob)
        CheckColorMob(local);
      else if (type == CharacterType::Building)
        CheckColorBuilding(local);
      else
        CheckColorOther(local);
    }
  }

  platform::Text* text = healthPercent.get();
  if (!changed || !text) return;
  textBuilder_.clear();
  KDR::Numeric::AppendFormat(textBuilder_, "{0:0.0}%", {ratio * 100.0f});
  // Different ratios can give the same text: 0.5 and 0.5002 pass the epsilon test, yet both read
  // "50.0%" at one decimal.
  if (textBuilder_ == lastHealthPercentText) return;
  lastHealthPercentText = textBuilder_;
  text->SetText(textBuilder_);
}

void HealthBar::SetBarColor(platform::Color color) {
  const IMarkerCharacter* marker = Marker();
  // Being out of the final war overrides whatever colour the caller chose. A direct write to the
  // sprite elsewhere would lose this rule.
  if (marker && IsEliminatedFromFinalWar(*marker)) color = kEliminatedGrey;
  platform::SpriteRenderer* sprite = bar.get();
  if (sprite && !SameColor(sprite->color, color)) sprite->color = color;
}

// These overloads look the local player up themselves; RefreshDisplay passes on the one it already
// holds.
void HealthBar::CheckColorMob() { CheckColorMob(LocalPlayer()); }
void HealthBar::CheckColorBuilding() { CheckColorBuilding(LocalPlayer()); }
void HealthBar::CheckColorOther() { CheckColorOther(LocalPlayer()); }

void HealthBar::CheckColorMob(const ILocalPlayer* local) {
  const IMarkerCharacter* marker = Marker();
  const ::GetColorByClanId* picker = GetColorByClanId.get();
  if (!local || !marker || !picker) return;
  const std::string mine = local->GetTeamId();
  // An empty team id never counts as shared, so a player without a team sees the other-clan colour
  // even on a mob whose id is empty as well.
  SetBarColor(!mine.empty() && mine == marker->GetTeamId() ? picker->sameClanColor : picker->otherClanColor);
}

void HealthBar::CheckColorBuilding(const ILocalPlayer* local) {
  const IMarkerCharacter* marker = Marker();
  const ::GetColorByClanId* picker = GetColorByClanId.get();
  if (!local || !marker || !picker) return;
  SetBarColor(local->GetTeamId() == marker->GetTeamId() ? picker->sameClanColor : picker->otherClanColor);
}

// Unlike the mob and building checks, this one accepts a null local player: `mine` is then empty
// and a character with a team gets the other-clan colour. A character without a team is left to
// the picker.
void HealthBar::CheckColorOther(const ILocalPlayer* local) {
  const IMarkerCharacter* marker = Marker();
  const ::GetColorByClanId* picker = GetColorByClanId.get();
  if (!marker || !picker) return;
  const std::string theirs = marker->GetTeamId();
  if (theirs.empty()) {
    SetBarColor(picker->Color(*marker));
    return;
  }
  const std::string mine = local ? local->GetTeamId() : std::string();
  SetBarColor(!mine.empty() && mine == theirs ? picker->sameClanColor : picker->otherClanColor);
}

void HealthBar::SetUpLevel(int value) {
  // Levels arrive counted from zero, so 0 is shown as 1. Widening to 64 bits before adding keeps
  // the largest int from overflowing.
  if (platform::Text* text = level.get()) text->SetText(KDR::Numeric::FormatD(static_cast<int64_t>(value) + 1));
}

void HealthBar::SetUpLifeTimeCounter(float liveTime) {
  if (!useLifeTimeCounter) return;
  if (CounterUI* counter = lifeTimeCounterUI.get()) counter->SetUp(liveTime);
}

// Replaces the whole row, so a null or empty list simply leaves it cleared. `index` counts icons
// placed, not effects read: skipped effects leave no gap and do not use up the limit of five.
void HealthBar::OnAddEffect(const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Effect>>& effects) {
  ClearEffect();
  if (effects.IsNull() || effects.empty()) return;
  const KDR::DataModels::BaseModels::IDataHub* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
  // Read once, so that all icons of the row measure their time left from the same moment; the
  // local clock is used only without a data hub.
  const platform::DateTime now = hub ? hub->CurrentTime() : platform::DateTime::Now();
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  platform::Transform* parent = effectStatusHolder ? &effectStatusHolder->transform() : nullptr;

  int index = 0;
  for (const auto& effect : effects) {
    if (index >= kMaxEffectIcons) break;
    if (!effect) continue;  // a hole in the list from the wire takes no slot
    const StatusIconLook look = StatusIconLook::Of(effect->effectId);
    const char* pool = look.blessing && blessingEffectStatusTemplate ? kBlessingEffectPool : kEffectPool;
    platform::GameObject* go = pools.HasPool(pool) ? pools.Get(pool) : nullptr;
    EffectStatusUI* icon = go ? go->GetComponent<EffectStatusUI>() : nullptr;
    if (!icon) {
      // An object without the icon component goes back to the pool it came from, or it would be
      // lost to later users.
      if (go) pools.Return(pool, go);
      continue;
    }
    if (parent) go->transform().SetParent(parent, false);
    go->transform().SetLocalPosition(EffectIconPosition(index));
    go->transform().SetLocalScale(scale);
    effectStatusUIList.emplace_back(icon);
    const double secondsLeft = (KDR::DataModel::Utils::DataUtils::StringToTime(effect->endTime) - now).TotalSeconds();
    icon->SetUp(secondsLeft, look.sprite, !look.debuff, this, pool);
    ++index;
  }
}

void HealthBar::ClearEffect() {
  // Clearing returns the icon to its pool, which may call back into this list: walk a copy.
  auto icons = std::move(effectStatusUIList);
  effectStatusUIList.clear();
  for (auto& icon : icons)
    if (EffectStatusUI* live = icon.get()) live->Clear();
}

void HealthBar::RemoveEffect(EffectStatusUI* icon) {
  std::erase_if(effectStatusUIList, [icon](const platform::Ref<EffectStatusUI>& r) { return r.get() == icon; });
  // The same rule as the first layout, so the row closes up where it started.
  int index = 0;
  // Only live icons advance the index. With offsetX 0 and icons at 0, 0.4 and 0.8, removing the
  // middle one moves the last to 0.4.
  for (auto& remaining : effectStatusUIList)
    if (EffectStatusUI* live = remaining.get()) live->transform().SetLocalPosition(EffectIconPosition(index++));
}
