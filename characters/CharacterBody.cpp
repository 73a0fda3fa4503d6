/*
 * Binds a drawn figure to a character and keeps what the player sees in step with it. Loading
 * picks a pooled template and links the health bar, and both loading steps clear the cached names
 * so that the next name refresh redraws them. After that the per-frame update drives the rest: it
 * follows the character's position and, on separate timers, rechecks visibility, status tint and
 * building protection. Many display steps remember the last value shown and skip the work when
 * nothing changed, so those caches must be reset whenever the display is changed by another route.
 * References to widgets and services are checked before use, so a body may lack parts.
 */
#include "characters/CharacterBody.h"

#include <algorithm>
#include <cmath>

#include "characters/CharacterBehavior.h"
#include "characters/CharacterPorts.h"
#include "characters/CharacterResourceNames.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/IBuildingBodyHook.h"
#include "characters/ports/ICharacterEffects.h"
#include "characters/ports/IHealthBar.h"
#include "core/ports/ICharacterHealth.h"
#include "core/scene/SceneUtilsWidgets.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IEventTimeExtension.h"
#include "data/records/Arena.h"
#include "data/records/Card.h"
#include "data/records/GameEvent.h"
#include "data/records/SeasonRecords.h"
#include "data/records/StandardEventTimeConversions.h"
#include "data/records/Stat.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkClient.h"
#include "ui/UIManager.h"
#include "ui/ports/IMarkerCharacter.h"
#include "ui/ports/IWorldView.h"
#include "ui/widgets/GetColorByClanId.h"

namespace BM = KDR::DataModels::BaseModels;
using KDR::Scene::SceneUtils::EscapeRichText;

namespace {

constexpr const char* kMountPool = "Mounts";

// Gates the per-frame work, which does nothing unless a network client is active.
bool BodyOnClient() { return platform::NetworkClient::active(); }

}  // namespace

void CharacterBody::Awake() {
  // The bar's initial x scale is taken as its full width; ShowRoyalty later multiplies it by the
  // ratio, so this must be read before the bar is first shrunk.
  if (royaltyBar) maxScale = royaltyBar->transform().localScale().x;
  ReadAreaGlowAlpha();
}

// ---- the figure

void CharacterBody::LoadBody(int32_t cardId) {
  // Cleared before the same-card check, so even a reload with the same card makes SetName rebuild
  // both texts.
  lastCharacterName.clear();
  lastClanName.clear();
  if (cardId == bodyId) return;
  // Recorded before spawning, so a card whose template cannot be spawned is not tried again until
  // a different card id arrives.
  bodyId = cardId;
  if (platform::GameObject* old = figure_.get()) {
    // The old figure goes back under the template name it was spawned with, so figureTemplate_
    // must still hold the old name here. If the pool does not take it, it is only deactivated. The
    // animator and tint references belonged to that figure and are dropped with it.
    if (!CharacterResourceNames::Return(kMountPool, figureTemplate_, old)) old->SetActive(false);
    animator = nullptr;
    characterBodyStatus = nullptr;
  }
  figure_ = nullptr;
  figureTemplate_.clear();

  std::string name;
  if (cardId == kUnmounted) {
    name = "Unit";
  } else if (const BM::IDataHolder* data = platform::Service<BM::IDataHolder>::Get(); data && data->GetCard(cardId)) {
    name = data->GetCard(cardId)->GetName(0).str();
  } else if (IUIManager* ui = platform::Service<IUIManager>::Get()) {
    name = ui->GetDialog(kMissingCardDialog);
  }
  // A template that is not pooled (or a name that is no plain name) spawns nothing: no figure is
  // drawn, and nothing below reads one.
  platform::GameObject* spawned = name.empty() ? nullptr : CharacterResourceNames::Spawn(kMountPool, name);
  // On failure figure_, figureTemplate_ and, after a swap, the animator and tint stay empty, which
  // the animation and tint methods treat as nothing to do.
  if (!spawned) return;
  figure_ = spawned;
  figureTemplate_ = name;
  platform::Transform& t = spawned->transform();
  if (body) t.SetParent(&body->transform(), false);
  // A pooled figure may carry the pose of its last use, so its local position and rotation are
  // reset. The scale keeps its size but loses any mirroring: x = -1.2 becomes 1.2, and z becomes
  // 1.
  t.SetLocalPosition({});
  t.localRotation = platform::Quaternion::identity();
  t.SetLocalScale({std::fabs(t.localScale().x), std::fabs(t.localScale().y), 1});
  if (platform::Animator* a = spawned->GetComponentInChildren<platform::Animator>(true)) {
    animator = a;
    a->SetEnabled(true);
  }
  // The interface is kept as a Component because that is the type the reference holds; StatusTint
  // casts it back.
  if (ICharacterBodyStatus* tint = spawned->GetComponentInChildren<ICharacterBodyStatus>(true))
    characterBodyStatus = dynamic_cast<platform::Component*>(tint);
}

void CharacterBody::LoadData(CharacterBehavior* character) {
  lastCharacterName.clear();
  lastClanName.clear();
  character_ = platform::Ref<CharacterBehavior>(character);
  // With null the body stays unbound, and the next client Update deactivates the object.
  if (!character) return;
  if (character->IsType(BM::CharacterType::Building)) {
    // Buildings start with the glow off. Duration 0 applies it at once instead of starting a fade.
    SetAreaGlowVisible(false, 0);
    if (IBuildingBodyHook* hook = gameObject().GetComponentInChildren<IBuildingBodyHook>(true))
      hook->OnBuildingBodyLoaded(*this);
  }
  // Covers a figure that was loaded without its tint being found; the search is repeated once a
  // character is bound.
  if (figure_ && !characterBodyStatus)
    if (ICharacterBodyStatus* tint = figure_->GetComponentInChildren<ICharacterBodyStatus>(true))
      characterBodyStatus = dynamic_cast<platform::Component*>(tint);
  BindHealthBar(*character);
}

void CharacterBody::BindHealthBar(CharacterBehavior& character) {
  auto* bar = dynamic_cast<IHealthBar*>(healthBar.get());
  // Health is looked up on the character's object or its parents. Without both a bar and a health
  // component nothing is linked, and the effects and mob counters are skipped too.
  ICharacterHealth* health = character.gameObject().GetComponentInParent<ICharacterHealth>();
  auto* healthComponent = dynamic_cast<platform::Component*>(health);
  if (!bar || !healthComponent) return;
  bar->Link(healthComponent, &character);
  if (const ICharacterEffects* effects = character.gameObject().GetComponent<ICharacterEffects>())
    bar->ShowEffects(effects->GetEffects());
  float liveTime = 0;
  int32_t level = 0;
  // GetMobCounters fills both values through its arguments, and they are shown only when it
  // returns true.
  if (character.IsType(BM::CharacterType::Mob) && character.GetMobCounters(liveTime, level))
    bar->ShowMobCounters(liveTime, level);
}

void CharacterBody::ShowHealthBar(bool shown) {
  if (auto* bar = healthBar.get()) bar->gameObject().SetActive(shown);
}

void CharacterBody::OnUpdateStat(PlayerBehavior* player) {
  CharacterBehavior* c = character_.get();
  if (c) {
    // Buildings are left out, so a range stat does not resize their indicator here.
    if (rangeIndicator && !c->IsType(BM::CharacterType::Building) && c->statData)
      if (const auto range = c->statData->GetStat(BM::StatType::Range)) UpdateArea(range->value);
    // Only the target is renewed, without starting a fade; a fade already running reads the new
    // target on its next step.
    if (areaGlow) {
      ReadAreaGlowAlpha();
      areaGlowTargetAlpha = isAreaGlowTargetVisible ? areaGlowVisibleAlpha : 0;
    }
  }
  // Raised even when no character is bound, so listeners still hear of the change.
  onUpdateStat.Raise(player);
}

void CharacterBody::UpdateArea(float range) {
  platform::GameObject* indicator = rangeIndicator.get();
  if (!indicator) return;
  const float diameter = 2 * range;
  indicator->transform().SetLocalScale({diameter, diameter, 0});
}

// ---- names

std::string CharacterBody::GetSiegeTrapDisplayName(const Card* card, int32_t languageId, const std::string& fallback) {
  if (!card) return fallback;
  std::string description = card->GetDescription(languageId).str();
  // Falls back to language 0 only when the description is empty. One made of spaces is kept here
  // but counts as blank below, so the card's name is used. An empty text is blank as well, since
  // all_of is true for an empty range.
  if (description.empty()) description = card->GetDescription(0).str();
  const bool blank =
      std::all_of(description.begin(), description.end(), [](unsigned char ch) { return std::isspace(ch) != 0; });
  return blank ? card->GetName(languageId).str() : description;
}

// Two card ids have fixed names. Card 1298 also depends on the team: "1" gives "Reven Blue", "0"
// gives "Reven Red", and any other team or no bound character gives plain "Reven". Other cards use
// their name in the UI language, or language 0 without a UI manager.
std::string CharacterBody::OverrideNameByCard(const Card& card) const {
  if (card.id == 908) return "B-Tiny";
  if (card.id == 1298) {
    const CharacterBehavior* c = character_.get();
    const std::string team = c ? c->teamId.Value().str() : std::string();
    if (team == "1") return "Reven Blue";
    if (team == "0") return "Reven Red";
    return "Reven";
  }
  const IUIManager* ui = platform::Service<IUIManager>::Get();
  return card.GetName(ui ? ui->languageId() : 0).str();
}

void CharacterBody::SetName(bool dontFixName) {
  // Summoned mobs pass true; the text they get is the same.
  (void)dontFixName;
  platform::Text* label = playerNameText.get();
  if (!label) return;
  const CharacterBehavior* c = character_.get();
  // Siege units and traps are renamed on every call. Everyone else keeps the cached name until
  // lastCharacterName is cleared, so a changed name needs LoadBody, LoadData or
  // ReloadCharacterName to show.
  const bool perCard = c && (c->IsSiegeUnit() || c->IsTrapBehavior());
  if (perCard || lastCharacterName.empty()) {
    IUIManager* ui = platform::Service<IUIManager>::Get();
    std::string name;
    if (!c) {
      name.clear();
    } else if (perCard) {
      const std::shared_ptr<Card> card = ui ? ui->GetCard(c->mobId) : nullptr;
      name = GetSiegeTrapDisplayName(card.get(), ui ? ui->languageId() : 0, c->characterName.Value().str());
    } else if (c->IsType(BM::CharacterType::Building) || c->IsType(BM::CharacterType::Mob)) {
      const std::shared_ptr<Card> card = ui ? ui->GetCard(c->mobId) : nullptr;
      name = card ? OverrideNameByCard(*card) : (ui ? ui->GetDialog(kMissingCardDialog) : std::string());
    } else {
      name = c->characterName.Value().str();
    }
    // The label gets the escaped text so that markup characters in a name are not read as
    // formatting, while the cache keeps the raw name. An empty name leaves the cache empty, so the
    // next call looks it up again.
    label->SetText(EscapeRichText(name));
    lastCharacterName = name;
  }
  if (lastClanName.empty()) ReloadClanName();
}

void CharacterBody::ReloadCharacterName() {
  const CharacterBehavior* c = character_.get();
  // Siege and trap names come from the card, so they go back through SetName. Other characters
  // show characterName directly, and the cache is updated to match so that a later SetName does
  // not replace it.
  if (c && (c->IsSiegeUnit() || c->IsTrapBehavior())) {
    lastCharacterName.clear();
    SetName(false);
    return;
  }
  const std::string name = c ? c->characterName.Value().str() : std::string();
  if (platform::Text* text = playerNameText.get()) text->SetText(EscapeRichText(name));
  lastCharacterName = name;
}

void CharacterBody::ReloadClanName() {
  platform::Text* text = clanNameText.get();
  if (!text) return;
  const CharacterBehavior* c = character_.get();
  // Only the last underscore cuts: "red_fox_eu" becomes "red_fox", and an id without one is shown
  // whole.
  std::string clan = c ? c->clanId.Value().str() : std::string();
  // The clan id ends in "_" + its region; the label shows the name before it.
  if (const auto cut = clan.rfind('_'); cut != std::string::npos) clan.resize(cut);
  text->SetText(EscapeRichText(clan));
  lastClanName = clan;
}

platform::Color CharacterBody::ClanNameColor(bool inWhiteZone) {
  return inWhiteZone ? platform::Color(93 / 255.0f, 82 / 255.0f, 20 / 255.0f, 1)
                     : platform::Color(1, 196 / 255.0f, 33 / 255.0f, 1);
}

void CharacterBody::UpdateClanNameColor(PlayerBehavior& player) {
  if (platform::Text* text = clanNameText.get())
    text->SetColor(ClanNameColor(player.landZoneType == BM::RuntimeZoneType::White));
}

// ---- the range glow

void CharacterBody::ReadAreaGlowAlpha() {
  const platform::SpriteRenderer* glow = areaGlow.get();
  // A negative areaGlowVisibleAlpha means not read yet. The value is taken once only, because
  // fades change the sprite's alpha and a later read could store a half-faded value as the full
  // one. Clamping to 0 makes sure the stored value no longer looks unread.
  if (!glow || areaGlowVisibleAlpha >= 0) return;
  areaGlowVisibleAlpha = std::max(0.0f, glow->color.a);
  areaGlowTargetAlpha = glow->enabled() ? areaGlowVisibleAlpha : 0;
  isAreaGlowTargetVisible = glow->enabled();
}

void CharacterBody::SetAreaGlowVisible(bool visible, float fadeDuration) {
  platform::SpriteRenderer* glow = areaGlow.get();
  // An inactive or disabled component ignores the request entirely, so the target flags stay as
  // they were.
  if (!glow || !isActiveAndEnabled()) return;
  // Must come before the alpha is touched below, so that the full brightness is known.
  ReadAreaGlowAlpha();
  areaGlowTargetAlpha = visible ? areaGlowVisibleAlpha : 0;
  isAreaGlowTargetVisible = visible;
  // When hiding, the sprite stays enabled while some alpha is left; otherwise the fade-out would
  // not be seen.
  glow->SetEnabled(visible || glow->color.a > 0);
  // Ends any earlier fade, so that two coroutines do not move the same alpha.
  if (fade_) StopCoroutine(fade_);
  fade_ = {};
  if (fadeDuration <= 0) {
    glow->color.a = areaGlowTargetAlpha;
    glow->SetEnabled(visible);
    return;
  }
  areaGlowFadeDuration = fadeDuration;
  fade_ = StartCoroutine(FadeAreaGlowAlpha());
}

// Moves the alpha towards the target once per frame, then sets the exact final alpha and enabled
// state. SetAreaGlowVisible starts it only with a positive duration, which the step's division
// relies on.
platform::Routine CharacterBody::FadeAreaGlowAlpha() {
  while (areaGlow) {
    platform::SpriteRenderer* glow = areaGlow.get();
    // Read again on each pass, so a target changed by OnUpdateStat takes effect in the middle of a
    // fade.
    const float target = areaGlowTargetAlpha;
    // The tolerance scales with the larger alpha; when both are 0 it is 0 and the comparison still
    // ends the loop.
    const float tolerance = 1e-6f * std::max(std::fabs(glow->color.a), std::fabs(target));
    if (std::fabs(glow->color.a - target) <= tolerance) break;
    // The speed covers the full visible alpha in the fade duration. With alpha 0.6 and a duration
    // of 0.3 s, a 0.05 s frame moves 0.1, so a full fade takes about six frames and one starting
    // halfway about three. The min and max below stop it from overshooting.
    const float step = platform::Time::deltaTime() * areaGlowVisibleAlpha / areaGlowFadeDuration;
    glow->color.a =
        glow->color.a < target ? std::min(target, glow->color.a + step) : std::max(target, glow->color.a - step);
    co_yield nullptr;
  }
  // Checked again because the sprite may have gone while the coroutine was suspended.
  if (platform::SpriteRenderer* glow = areaGlow.get()) {
    glow->color.a = areaGlowTargetAlpha;
    glow->SetEnabled(isAreaGlowTargetVisible);
  }
  fade_ = {};
}

// ---- the royalty bar

void CharacterBody::ShowRoyalty(float royalty) {
  platform::SpriteRenderer* bar = royaltyBar.get();
  if (!bar) return;
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // Without a data hub the maximum is 20, so a royalty of 5 gives ratio 0.25 and a bar a quarter
  // of maxScale wide. A maximum of 0 or less gives an empty bar instead of a division by zero.
  const float maxRoyalty = static_cast<float>(hub ? hub->GetMaxRoyalty() : 20);
  const float ratio = maxRoyalty > 0 ? std::clamp(royalty / maxRoyalty, 0.0f, 1.0f) : 0.0f;
  // lastRoyaltyRatio starts at -1, outside the 0 to 1 range, so the first call gets through even
  // for a ratio of 0.
  if (std::fabs(ratio - lastRoyaltyRatio) <= 1e-4f) return;
  lastRoyaltyRatio = ratio;
  bar->transform().SetLocalScale(bar->transform().localScale().WithX(ratio * maxScale));
}

// ---- each frame

void CharacterBody::Update() {
  if (!BodyOnClient()) return;
  CharacterBehavior* c = character_.get();
  // A body without a live character switches its own object off and does nothing more this frame.
  if (!c || !c->gameObject().activeInHierarchy()) {
    gameObject().SetActive(false);
    return;
  }
  const float dt = platform::Time::deltaTime();
  visibilityTimer += dt;
  // The first pass refreshes at once instead of waiting for the interval, so a new body does not
  // keep its default visibility.
  if (!hasVisibilityState || visibilityTimer >= visibilityRefreshInterval) {
    visibilityTimer = 0;
    RefreshVisibilityState();
  }
  switch (c->characterType) {
    case BM::CharacterType::Mob:
    case BM::CharacterType::Npc:
    case BM::CharacterType::Building: {
      const platform::Vector3 at = c->transform().position();
      const platform::Vector3 here = transform().position();
      const float dx = at.x - here.x, dy = at.y - here.y, dz = at.z - here.z;
      // The first sync copies the position unconditionally. Later ones need a squared distance
      // above 1e-6, that is a move of more than 0.001 units.
      if (!hasLastSyncedPosition || dx * dx + dy * dy + dz * dz > 1e-6f) {
        transform().SetPosition(at);
        hasLastSyncedPosition = true;
      }
      // ActiveBody may have just turned this icon on during the visibility refresh above, so for
      // mobs that are not summoned it is switched off afterwards.
      if (c->IsType(BM::CharacterType::Mob) && !c->IsSummonMob() && protectionIcon) protectionIcon->SetActive(false);
      if (c->IsType(BM::CharacterType::Building)) {
        // This timer advances for buildings only and limits the countdown work to once per refresh
        // interval.
        buildingProtectionRefreshTimer += dt;
        if (buildingProtectionRefreshTimer >= buildingProtectionRefreshInterval) {
          buildingProtectionRefreshTimer = 0;
          UpdateBuildingProtectionDisplay();
        }
      }
      break;
    }
    case BM::CharacterType::Player: {
      const bool winner = c->IsArenaWinner();
      // The flag forces the first update; after that the marker is touched only when the winner
      // state changes.
      if (!hasLastArenaWinner || winner != lastArenaWinner) {
        hasLastArenaWinner = true;
        lastArenaWinner = winner;
        if (arenaWinner) arenaWinner->SetActive(winner);
      }
      if (auto* player = dynamic_cast<PlayerBehavior*>(c)) UpdateClanNameColor(*player);
      // The local player's body is not moved here. For other players the squared threshold of
      // 0.001 means that moves below about 0.03 units are ignored.
      if (!c->isLocalPlayer()) {
        const platform::Vector3 at = c->transform().position();
        const platform::Vector3 here = transform().position();
        const float dx = at.x - here.x, dy = at.y - here.y, dz = at.z - here.z;
        if (dx * dx + dy * dy + dz * dz > 0.001f) transform().SetPosition(at);
      }
      break;
    }
    default: break;
  }
  bodyStatusRefreshTimer += dt;
  if (bodyStatusRefreshTimer >= bodyStatusRefreshInterval) {
    bodyStatusRefreshTimer = 0;
    UpdateBodyStatus();
  }
}

void CharacterBody::RefreshVisibilityState() {
  // Set before the world view is looked up, so without one the retry waits for the timer instead
  // of running every frame.
  hasVisibilityState = true;
  const IWorldView* map = platform::Service<IWorldView>::Get();
  if (!map) return;
  isInView = map->IsInView(transform().position());
  if (!isInView) {
    // The flags must be set before DeactiveBody, which reads isShowName to decide whether the name
    // and chat anchors go too.
    isShowBody = isShowName = false;
    DeactiveBody();
    return;
  }
  if (IsBodyHiddenBySwitch()) {
    isShowBody = false;
    isShowName = true;
    DeactiveBody();
    return;
  }
  isShowBody = isShowName = true;
  ActiveBody();
}

bool CharacterBody::IsBodyHiddenBySwitch() const {
  if (!UIManager::IsHidenBody()) return false;
  CharacterBehavior* c = character_.get();
  // Only other players standing in a register zone can be hidden. The local player, mobs, NPCs and
  // buildings are always drawn as far as this switch is concerned.
  if (!c || !c->IsType(BM::CharacterType::Player) || c->isLocalPlayer() ||
      !c->IsStandingOn(BM::RuntimeAreaType::RegisterZone))
    return false;
  ISession* session = platform::Service<ISession>::Get();
  const ILocalPlayer* local = session ? session->myCharacter() : nullptr;
  return local &&
         (local->IsStandingOn(BM::RuntimeAreaType::RegisterZone) || local->IsStandingOn(BM::RuntimeAreaType::Arena));
}

void CharacterBody::DeactiveBody() {
  if (body) body->SetActive(false);
  ShowHealthBar(false);
  if (!isShowName) {
    if (chatAnchor) chatAnchor->SetActive(false);
    if (nameAnchor) nameAnchor->SetActive(false);
  }
  if (protectionIcon) protectionIcon->SetActive(false);
  // A hidden character cannot be hit by collider queries, but the local player keeps its collider.
  if (CharacterBehavior* c = character_.get(); c && !c->isLocalPlayer()) c->EnableCollider(false);
}

void CharacterBody::ActiveBody() {
  if (body) body->SetActive(true);
  ShowHealthBar(true);
  if (chatAnchor) chatAnchor->SetActive(true);
  if (nameAnchor) nameAnchor->SetActive(true);
  CharacterBehavior* c = character_.get();
  if (!c) return;
  // The icon needs both remaining protection time and a PVPWithProtection zone under the
  // character.
  if (protectionIcon)
    protectionIcon->SetActive(c->GetProtectionTime() > 0 && c->IsStandingOn(BM::CombatZoneType::PVPWithProtection));
  // Another player standing outside a PVP zone matches none of these cases, and its collider is
  // left as it is.
  if (c->IsStandingOn(BM::CombatZoneType::PVP) || c->IsType(BM::CharacterType::Mob) ||
      c->IsType(BM::CharacterType::Npc) || c->IsType(BM::CharacterType::Building) || c->isLocalPlayer())
    c->EnableCollider(true);
}

// ---- status tint

BodyStatus CharacterBody::ChooseBodyStatus(bool hasWindEffect, float freezeDoT, float fireDot, float poisonDoT) {
  // The order decides, not the strength: with freezeDoT 3 and fireDot 5 the result is Freeze. Zero
  // or negative values count as absent.
  if (hasWindEffect) return BodyStatus::Wind;
  if (freezeDoT > 0) return BodyStatus::Freeze;
  if (fireDot > 0) return BodyStatus::Fire;
  if (poisonDoT > 0) return BodyStatus::Poison;
  return BodyStatus::Normal;
}

// Gives null both for an empty reference and for a component that is not a status tint.
ICharacterBodyStatus* CharacterBody::StatusTint() const {
  return dynamic_cast<ICharacterBodyStatus*>(characterBodyStatus.get());
}

void CharacterBody::UpdateBodyStatus() {
  const CharacterBehavior* c = character_.get();
  if (!c) return;
  // Done before the tint check, so an eliminated character's name is greyed even when its figure
  // has no tint component.
  if (platform::Text* label = playerNameText.get())
    if (const IMarkerCharacter* marker = CharacterPorts::MarkerOf(c); marker && IsEliminatedFromFinalWar(*marker))
      label->SetColor(kEliminatedNameColor);
  ICharacterBodyStatus* tint = StatusTint();
  if (!tint) return;
  const ICharacterEffects* effects = c->gameObject().GetComponent<ICharacterEffects>();
  // Poison comes from the stat data, unlike freeze and fire, which are read from the character; a
  // missing stat counts as 0.
  float poison = 0;
  if (c->statData)
    if (const auto stat = c->statData->GetStat(BM::StatType::PoisonDoT)) poison = stat->value;
  tint->UpdateStatus(ChooseBodyStatus(effects && effects->HaveEffect(kWindEffectId), c->freezeDoT, c->fireDot, poison),
                     animator.get());
}

// ---- the protection display of buildings

void CharacterBody::DeActiveProtectionIcon() {
  for (const auto* icon : {&preparationIcon, &protectIcon, &eventProtectionIcon, &protectionTimeLabel})
    if (*icon) (*icon)->SetActive(false);
  if (protectionTime) protectionTime->SetText("");
}

// Has three outcomes: true with the seconds left, false with isEventActive set when a window is
// open, and plain false when nothing applies. Callers must check the flag before treating false as
// no event.
bool CharacterBody::TryGetAreaClashPreparationTime(float& remainingTime, bool& isEventActive) const {
  remainingTime = 0;
  isEventActive = false;
  const CharacterBehavior* c = character_.get();
  if (!c || !c->IsType(BM::CharacterType::Building) || !c->userName->starts_with("area_clash_pool_")) return false;
  const IEventManager* events = platform::Service<IEventManager>::Get();
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!events || !hub) return false;
  // Stands in when no time service is registered; being static, it is built once and outlives the
  // call.
  static const BM::StandardEventTimeConversions kStandardTimes;
  const BM::IEventTimeExtension* times = platform::Service<BM::IEventTimeExtension>::Get();
  if (!times) times = &kStandardTimes;
  const platform::DateTime now = hub->ServerNow();
  // MaxValue marks that no start has been found, and any real start is earlier.
  platform::DateTime best = platform::DateTime::MaxValue();
  for (const std::shared_ptr<GameEventData>& event : events->GetLocalGameEventDatas()) {
    if (!event || event->eventId != BM::GameEventId::AreaClash || event->state == BM::GameEventState::Completed ||
        !event->haveTime || !events->IsInActiveDay(*event, now))
      continue;
    for (const std::shared_ptr<BM::GameEventTime>& entry : event->gameEventTimes) {
      if (!entry || entry->timeType != BM::GameEventTimeType::Custom) continue;
      if (BM::Arena::IsDayOfWeek(*entry, now) && times->IsInActiveTime(*entry, now)) {
        // An open window ends the search at once and overrides upcoming starts found in earlier
        // entries.
        isEventActive = true;
        return false;
      }
      platform::DateTime start = times->ServerStartTime(*entry, now);
      // Steps whole days until the start lies in the future, then on to a day the entry allows. If
      // it is Wednesday 15:00 and the start is Wednesday 14:00 for a Saturday entry, the first
      // loop gives Thursday 14:00 and the second Saturday 14:00. The limits of 8 and 7 keep both
      // loops finite.
      for (int i = 0; i < 8 && !(start > now); ++i) start = start.AddDays(1);
      for (int i = 0; i < 7 && !BM::Arena::IsDayOfWeek(*entry, start); ++i) start = start.AddDays(1);
      // A start is kept only if it falls before the event's effective end and is earlier than the
      // best so far, so the nearest window across all events wins.
      if (start > now && start < times->ServerEffectiveEndDay(*event) && start < best) best = start;
    }
  }
  if (best == platform::DateTime::MaxValue()) return false;
  remainingTime = std::max(0.0f, static_cast<float>((best - now).TotalSeconds()));
  return remainingTime > 0;
}

void CharacterBody::UpdateBuildingProtectionDisplay() {
  CharacterBehavior* c = character_.get();
  if (!c) return;
  const float preparation = c->GetPreparationTime();
  float clashRemaining = 0;
  bool clashRunning = false;
  const bool clashPending = TryGetAreaClashPreparationTime(clashRemaining, clashRunning);
  // While a clash runs the whole display is cleared. The remembered state is reset along with it,
  // so that the next countdown is drawn again instead of being skipped as unchanged.
  if (clashRunning) {
    DeActiveProtectionIcon();
    lastProtectionVisible = lastProtectionIsPreparation = lastProtectionIsEvent = false;
    lastProtectionSecond = INT32_MIN;
    lastProtectionText.clear();
    return;
  }
  ShowProtectionCountdown(c->GetProtectionTime(), c->GetVillageProtectionEventTime(), preparation, clashPending,
                          clashRemaining);
}

void CharacterBody::ShowProtectionCountdown(float protection, float eventTime, float preparation, bool clashPending,
                                            float clashRemaining) {
  // The icons are reset and chosen on every call, before the unchanged check, so they are right
  // even when the text is not rebuilt.
  for (const auto* icon : {&preparationIcon, &protectIcon, &eventProtectionIcon})
    if (*icon) (*icon)->SetActive(false);

  float countdown = protection;
  bool isPreparation = false, isEvent = false;
  if (clashPending) {
    countdown = clashRemaining;
    isPreparation = true;
  } else if (eventTime > 0) {
    // The longer time is shown, under the event icon: protection 40 and event 25 give 40.
    countdown = std::max(protection, eventTime);
    isEvent = true;
  } else if (preparation > 0) {
    countdown = preparation;
    isPreparation = true;
  }
  const bool visible = countdown > 0;
  if (visible) {
    const auto& icon = isEvent ? eventProtectionIcon : isPreparation ? preparationIcon : protectIcon;
    if (icon) icon->SetActive(true);
  }
  // Whole seconds are compared, so going from 12.9 to 12.3 changes nothing and the text is not
  // rebuilt until 11.
  const int32_t second = static_cast<int32_t>(std::floor(countdown));
  if (visible == lastProtectionVisible && isPreparation == lastProtectionIsPreparation &&
      isEvent == lastProtectionIsEvent && second == lastProtectionSecond)
    return;
  lastProtectionVisible = visible;
  lastProtectionIsPreparation = isPreparation;
  lastProtectionIsEvent = isEvent;
  lastProtectionSecond = second;
  if (protectionTimeLabel) protectionTimeLabel->SetActive(visible);
  IUIManager* ui = platform::Service<IUIManager>::Get();
  // Without a UI manager, or with nothing to count down, the text is empty.
  const std::string text = visible && ui ? ui->GetTimeText(countdown) : std::string();
  // Different seconds can format to the same text, in which case the label is not written again.
  if (text == lastProtectionText) return;
  lastProtectionText = text;
  if (protectionTime) protectionTime->SetText(text);
}

// ---- ICharacterBody

bool CharacterBody::IsActive() const { return gameObject().activeInHierarchy(); }

platform::Transform* CharacterBody::VisualRoot() { return body ? &body->transform() : nullptr; }

// An animator can exist on a figure that is switched off; this asks whether its object is active
// in the hierarchy, while HasAnimator checks only the reference.
bool CharacterBody::IsAnimatorActive() const {
  const platform::Animator* a = animator.get();
  return a && a->gameObject().activeInHierarchy();
}

void CharacterBody::PlayAnimation(int32_t stateHash) {
  // Without a figure, or with one lacking an animator, the request is dropped and not replayed
  // when a figure is loaded later.
  if (platform::Animator* a = animator.get()) a->Play(stateHash);
}

void CharacterBody::PlayAnimation(std::string_view stateName) {
  if (platform::Animator* a = animator.get()) a->Play(stateName);
}

void CharacterBody::SetAnimationSpeed(float speed) {
  if (platform::Animator* a = animator.get()) a->speed = speed;
}

void CharacterBody::SetNameColor(platform::Color color) {
  if (platform::Text* text = playerNameText.get()) text->SetColor(color);
}

void CharacterBody::SetIcon(Icon icon, bool shown) {
  // Stays null for a value outside the listed icons, and the check at the end then skips it, as it
  // does an icon this body lacks.
  platform::Ref<platform::GameObject>* target = nullptr;
  switch (icon) {
    case Icon::Protection: target = &protectionIcon; break;
    case Icon::Wanted: target = &wantedIcon; break;
    case Icon::Arena: target = &arenaIcon; break;
    case Icon::WatchAd: target = &watchAdIcon; break;
    case Icon::Tired: target = &tiredIcon; break;
    case Icon::Auto: target = &autoIcon; break;
    case Icon::AutoWithShield: target = &autoWithShieldIcon; break;
  }
  if (target && *target) (*target)->SetActive(shown);
}

void CharacterBody::SetOutline(bool enabled) {
  if (OutlineAble* outline = OutlineAble_.get()) enabled ? outline->EnableOutline() : outline->DisableOutline();
}
