/*
 * Builds a building's picture from child objects, then keeps its damage smoke in step with its
 * health. Dress puts the sprites and smoke under the figure, and the protection marks and
 * countdown under the body's root. It stores the objects that others must reach in the body, and
 * those that depend on state start hidden. From then on BuildingDamageLook polls the character's
 * health on a timer and switches the smoke.
 */
#include "clans/BuildingFigure.h"

#include <algorithm>

#include "appearance/BodyTemplates.h"
#include "appearance/FigureLook.h"
#include "characters/CharacterBehavior.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterExtension.h"
#include "clans/BuildingSprites.h"
#include "core/ports/ICharacterHealth.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/media/Animator.h"
#include "platform/media/Resources.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"

namespace BuildingFigure {

namespace {

// The picture's parts: their places over the building's feet, in units.
constexpr float kHeight = 2.2f;

// The position is local to the parent. A higher order draws in front, so Rubble at 1 covers the
// look at 0, and Flag at 2 and Flash at 3 lie over both.
platform::SpriteRenderer* Part(const char* name, platform::GameObject& parent, platform::Vector3 at, int order,
                               bool shown) {
  platform::GameObject* go = platform::GameObject::Create(name, &parent);
  go->transform().SetLocalPosition(at);
  auto* renderer = go->AddComponent<platform::SpriteRenderer>();
  renderer->sortingOrder = order;
  go->SetActive(shown);
  return renderer;
}

// All marks share one spot, at height 2.2 + 0.35 = 2.55, so two shown together would overlap. The
// sprite is addressed as sheet[name], for example [protect].
platform::GameObject* Mark(const char* name, const char* sprite, platform::GameObject& parent) {
  platform::SpriteRenderer* mark = Part(name, parent, {-0.45f, kHeight + 0.35f, 0}, 20, false);
  mark->sprite = platform::Resources::LoadSprite(std::string(kMarksSheet) + "[" + sprite + "]");
  return &mark->gameObject();
}

}  // namespace

void Dress(CharacterBody& body, const std::string& cardName) {
  platform::GameObject& root = body.gameObject();
  BodyTemplates::AddSortingGroup(body);
  // Only the figure object is reused when the body already has one. The components and parts below
  // are added on every call, so dress a body once.
  if (!body.body) body.body = platform::GameObject::Create("Figure", &root);
  platform::GameObject& figure = *body.body;
  auto* look = figure.AddComponent<FigureLook>();
  look->animator = figure.AddComponent<platform::Animator>();
  look->look = Part("Look", figure, {}, 0, true);
  Part("Flag", figure, {0.75f, kHeight - 0.4f, 0}, 2, true);
  Part("Flash", figure, {-0.2f, kHeight - 0.6f, 0}, 3, false);
  Part("Rubble", figure, {}, 1, false);
  look->Show(FigureLook::SheetPath(FigureLook::kBuildings, cardName));
  body.animator = look->animator;
  // The tier's picture, set by the building's level.
  auto* sprites = root.AddComponent<BuildingSprites>();
  sprites->spriteRenderer = look->look;
  sprites->characterBody = &body;
  // Smoke while damaged.
  FigureLook* smoke = FigureLook::Create("Damage", &figure, kDamageSheet, 4);
  smoke->transform().SetLocalPosition({0.2f, 0.4f, 0});
  smoke->gameObject().SetActive(false);
  auto* damage = root.AddComponent<BuildingDamageLook>();
  damage->characterBody = &body;
  damage->smoke = &smoke->gameObject();
  // The protection that holds, and its countdown.
  body.protectIcon = Mark("ProtectIcon", "protect", root);
  body.preparationIcon = Mark("PreparationIcon", "preparation", root);
  body.eventProtectionIcon = Mark("EventProtectionIcon", "event", root);
  platform::GameObject* label = platform::GameObject::Create("ProtectionTimeLabel", &root);
  label->transform().SetLocalPosition({0.35f, kHeight + 0.35f, 0});
  platform::Text* time = platform::UIBuilder::CreateText("ProtectionTime", label, "");
  // At this scale the 200 by 50 text box measures 2 by 0.5 units in the label's space.
  time->transform().SetLocalScale({0.01f, 0.01f, 1});
  time->SetFontSize(36);
  time->rectTransform()->SetSizeDelta({200, 50});
  label->SetActive(false);
  body.protectionTime = time;
  body.protectionTimeLabel = label;
  BodyTemplates::AddLabels(body, kHeight);
  BodyTemplates::AddHealthBar(body, kHeight);
}

}  // namespace BuildingFigure

// The timer restarts from zero, so a long frame causes one refresh and its surplus time is
// dropped.
void BuildingDamageLook::Update() {
  timer_ += platform::Time::deltaTime();
  if (timer_ < kInterval) return;
  timer_ = 0;
  Refresh();
}

// A missing body, character or health component counts as undamaged and hides the smoke. The
// health is looked up on each refresh, so a character that is set later is picked up without
// further wiring.
void BuildingDamageLook::Refresh() {
  platform::GameObject* shown = smoke.get();
  const CharacterBody* body = characterBody.get();
  CharacterBehavior* character = body ? body->character() : nullptr;
  if (!shown) return;
  const ICharacterHealth* health =
      character ? character->gameObject().GetComponentInParent<ICharacterHealth>() : nullptr;
  const bool damaged = health && IsDamaged(health->GetRatio(), CharacterExtension::IsAlive(character));
  if (shown->activeSelf() != damaged) shown->SetActive(damaged);
}
