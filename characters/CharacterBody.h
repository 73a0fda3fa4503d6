#pragma once
// The drawn figure of a character: its visual root and animator, the shown name and clan, the
// status icons, the outline and the chat anchor. A pooled object: LoadData binds it to a character
// and LoadBody builds the figure of a card, every time it is handed out. The character finds it as
// the ICharacterBody on its object or a child.
#include <cstdint>
#include <string_view>

#include "characters/ports/ICharacterBody.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/media/Animator.h"
#include "platform/widgets/Text.h"
#include "world/view/OutlineAble.h"

class CharacterBehavior;
class PlayerBehavior;

class CharacterBody : public platform::Component, public ICharacterBody {
 public:
  bool isInView = true;
  bool isShowBody = true;
  platform::Ref<platform::GameObject> body;  // the visual root
  platform::Ref<platform::Animator> animator;
  int32_t sortingOrder = 0;
  platform::Ref<OutlineAble> OutlineAble_;
  platform::Ref<platform::GameObject> protectionIcon, wantedIcon, arenaIcon, watchAdIcon, tiredIcon, autoIcon,
      autoWithShieldIcon;
  platform::Ref<platform::Text> playerNameText;
  platform::Ref<platform::Text> clanNameText;  // may be absent
  platform::Color playerNameColor = platform::Color::white();
  platform::Ref<platform::GameObject> chatAnchor;
  // The circle drawn around a tower or unit at its range; may be absent.
  platform::Ref<platform::GameObject> rangeIndicator;

  // Builds the figure of that card.
  virtual void LoadBody(int32_t cardId);
  // Binds the body to its character (null unbinds it).
  virtual void LoadData(CharacterBehavior* character);
  // The figure shows no stats of its own; a body that does refreshes them here.
  void OnUpdateStat(PlayerBehavior* player) override;
  // Redraws the character and clan names.
  virtual void SetName(bool dontFixName);
  // Scales the range indicator to a diameter of 2 x `range`.
  virtual void UpdateArea(float range);
  void ReloadClanName();
  void ReloadCharacterName();

  CharacterBehavior* character() const { return character_.get(); }
  int32_t cardId() const { return cardId_; }

  // ---- ICharacterBody
  bool IsInView() const override { return isInView; }
  bool IsActive() const override;
  platform::Vector3 Position() const override { return transform().position(); }
  void SetPosition(platform::Vector3 position) override { transform().SetPosition(position); }
  platform::Transform* VisualRoot() override;
  platform::Vector3 ChatAnchorOffset() const override {
    return chatAnchor ? chatAnchor->transform().localPosition : platform::Vector3{};
  }
  bool HasAnimator() const override { return static_cast<bool>(animator); }
  bool IsAnimatorActive() const override;
  void PlayAnimation(int32_t stateHash) override;
  void PlayAnimation(std::string_view stateName) override;
  void SetAnimationSpeed(float speed) override;
  int32_t SortingOrder() const override { return sortingOrder; }
  void SetSortingOrder(int32_t order) override { sortingOrder = order; }
  void RefreshName() override { SetName(false); }
  platform::Color PlayerNameColor() const override { return playerNameColor; }
  void SetNameColor(platform::Color color) override;
  void SetIcon(Icon icon, bool shown) override;
  void SetOutline(bool enabled) override;

 private:
  platform::Ref<CharacterBehavior> character_;
  int32_t cardId_ = -1;
};
