#include "characters/CharacterBody.h"

#include "characters/CharacterBehavior.h"

void CharacterBody::LoadBody(int32_t cardId) { cardId_ = cardId; }

void CharacterBody::LoadData(CharacterBehavior* character) { character_ = platform::Ref<CharacterBehavior>(character); }

void CharacterBody::OnUpdateStat(PlayerBehavior* player) { (void)player; }

void CharacterBody::SetName(bool dontFixName) {
  // Both names are always drawn from the character; nothing here fixes a name in place.
  (void)dontFixName;
  ReloadCharacterName();
  ReloadClanName();
}

void CharacterBody::UpdateArea(float range) {
  platform::GameObject* indicator = rangeIndicator.get();
  if (!indicator) return;
  const float diameter = 2 * range;
  indicator->transform().localScale = {diameter, diameter, 1};
}

void CharacterBody::ReloadClanName() {
  const CharacterBehavior* c = character_.get();
  if (platform::Text* text = clanNameText.get()) text->SetText(c ? c->clanId.Value().str() : std::string());
}

void CharacterBody::ReloadCharacterName() {
  const CharacterBehavior* c = character_.get();
  if (platform::Text* text = playerNameText.get()) text->SetText(c ? c->characterName.Value().str() : std::string());
}

bool CharacterBody::IsActive() const { return gameObject().activeInHierarchy(); }

platform::Transform* CharacterBody::VisualRoot() { return body ? &body->transform() : nullptr; }

bool CharacterBody::IsAnimatorActive() const {
  const platform::Animator* a = animator.get();
  return a && a->gameObject().activeInHierarchy();
}

void CharacterBody::PlayAnimation(int32_t stateHash) {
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
