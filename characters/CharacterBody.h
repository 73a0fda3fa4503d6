#pragma once
// The drawn figure of a character: its visual root and animator, the shown name and clan, the
// status icons, the outline, the chat anchor, the range glow, the royalty bar and the protection
// countdown of buildings. A pooled object: LoadData binds it to a character and LoadBody builds the
// figure of a card (players; from the pool family "Mounts"). The character finds it as the
// ICharacterBody on its object or a child. Its per-frame work runs on clients only and checks its
// visibility, status tint and protection display on timers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "characters/ports/ICharacterBody.h"
#include "characters/ports/ICharacterBodyStatus.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/media/Animator.h"
#include "platform/media/SortingGroup.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/widgets/Text.h"
#include "world/view/OutlineAble.h"

namespace KDR::DataModels::BaseModels {
struct Card;
}
class CharacterBehavior;
class PlayerBehavior;

class CharacterBody : public platform::Component, public ICharacterBody {
 public:
  using Card = KDR::DataModels::BaseModels::Card;

  static constexpr int32_t kNoBody = -2;
  static constexpr int32_t kUnmounted = -1;
  // The dialog whose text names the template of a card that is missing (and such a mob's name).
  static constexpr int32_t kMissingCardDialog = 1193;
  static constexpr int32_t kRoyaltyBuildingMobId = 126;
  static constexpr int32_t kWindEffectId = 1732;

  bool isInView = true;
  bool isShowBody = true;
  bool isShowName = true;
  platform::Ref<platform::GameObject> body;  // the visual root, parent of the drawn object
  platform::Ref<platform::Animator> animator;
  int32_t sortingOrder = 0;
  // Draws the figure's parts as one at `sortingOrder`; may be absent.
  platform::Ref<platform::SortingGroup> sortingGroup;
  platform::Ref<OutlineAble> OutlineAble_;
  platform::Ref<platform::GameObject> protectionIcon, wantedIcon, arenaIcon, watchAdIcon, tiredIcon, autoIcon,
      autoWithShieldIcon;
  platform::Ref<platform::GameObject> arenaWinner;
  platform::Ref<platform::Text> playerNameText;
  platform::Ref<platform::Text> clanNameText;  // may be absent
  platform::Color playerNameColor = platform::Color::white();
  platform::Ref<platform::GameObject> nameAnchor;
  platform::Ref<platform::GameObject> chatAnchor;
  // The circle drawn around a tower or unit at its range; may be absent.
  platform::Ref<platform::GameObject> rangeIndicator;
  platform::Ref<platform::Component> characterBodyStatus;  // an ICharacterBodyStatus
  platform::Ref<platform::Component> healthBar;            // an IHealthBar; may be absent
  // The colour of an eliminated character's name during the final war.
  static constexpr platform::Color kEliminatedNameColor{0.5f, 0.5f, 0.5f, 1};

  // ---- the range glow
  platform::Ref<platform::SpriteRenderer> areaGlow;
  float areaGlowVisibleAlpha = -1;
  float areaGlowTargetAlpha = 0;
  float areaGlowFadeDuration = 0;
  bool isAreaGlowTargetVisible = false;

  // ---- the royalty bar
  platform::Ref<platform::SpriteRenderer> royaltyBar;
  float maxScale = 1;
  float lastRoyaltyRatio = -1;

  // ---- timers
  float visibilityRefreshInterval = 0.1f;
  float visibilityTimer = 0;
  bool hasVisibilityState = false;
  float bodyStatusRefreshInterval = 0.1f;
  float buildingProtectionRefreshInterval = 0.25f;
  float bodyStatusRefreshTimer = 0;
  float buildingProtectionRefreshTimer = 0;

  // ---- the protection display of buildings
  platform::Ref<platform::GameObject> preparationIcon, protectIcon, eventProtectionIcon;
  platform::Ref<platform::Text> protectionTime;
  platform::Ref<platform::GameObject> protectionTimeLabel;
  int32_t lastProtectionSecond = INT32_MIN;
  std::string lastProtectionText;
  bool lastProtectionVisible = false, lastProtectionIsPreparation = false, lastProtectionIsEvent = false;
  bool lastArenaWinner = false, hasLastArenaWinner = false;
  bool hasLastSyncedPosition = false;

  int32_t bodyId = kNoBody;
  std::string lastCharacterName, lastClanName;

  // Builds the figure of that card: "Unit" for -1, else the card's language-0 name, else the
  // template named by dialog 1193. Nothing is drawn when the template is not pooled.
  virtual void LoadBody(int32_t cardId);
  // Binds the body to its character (null unbinds it).
  virtual void LoadData(CharacterBehavior* character);
  // The range and glow colour follow the character's stats.
  void OnUpdateStat(PlayerBehavior* player) override;
  KDR::Signal<PlayerBehavior*>* UpdateStatEvent() override { return &onUpdateStat; }
  KDR::Signal<PlayerBehavior*> onUpdateStat;
  // Redraws the character and clan names. `dontFixName` (summoned mobs) leaves the text as it is.
  virtual void SetName(bool dontFixName);
  // Scales the range indicator to a diameter of 2 x `range`.
  virtual void UpdateArea(float range);
  void ReloadClanName();
  void ReloadCharacterName() override;
  // The name of a siege unit or trap: the card's description in that language (language 0 when it
  // has none), its name when that is blank; `fallback` without a card.
  static std::string GetSiegeTrapDisplayName(const Card* card, int32_t languageId, const std::string& fallback);
  // The shown name of a mob or building of that card.
  std::string OverrideNameByCard(const Card& card) const;
  // The clan colour of a player standing in a White zone or elsewhere.
  void UpdateClanNameColor(PlayerBehavior& player);
  static platform::Color ClanNameColor(bool inWhiteZone);

  void SetAreaGlowVisible(bool visible, float fadeDuration);
  void RefreshVisibilityState();
  // With the hide-bodies switch on, another player standing in a register zone shows only its name
  // while the local player stands in a register zone or an arena.
  bool IsBodyHiddenBySwitch() const;
  void ActiveBody();
  void DeactiveBody();
  // The status tint of the character now: Wind > Freeze > Fire > Poison > Normal.
  void UpdateBodyStatus();
  static BodyStatus ChooseBodyStatus(bool hasWindEffect, float freezeDoT, float fireDot, float poisonDoT);
  // Buildings: the countdown of protection, a village-protection event or a preparation.
  void UpdateBuildingProtectionDisplay();
  void DeActiveProtectionIcon();
  // Shows the countdown that applies: a pending area-clash preparation, else a village-protection
  // event (at least the building's own protection), else the preparation, else the protection.
  void ShowProtectionCountdown(float protection, float eventTime, float preparation, bool clashPending,
                               float clashRemaining);
  // The area-clash preparation left for an area-clash pool building: the time to the next custom
  // window of a running area-clash event; false without one, and with `isEventActive` while a
  // window is open now.
  bool TryGetAreaClashPreparationTime(float& remainingTime, bool& isEventActive) const;

  CharacterBehavior* character() const { return character_.get(); }
  int32_t cardId() const { return bodyId; }
  // The template the drawn object came from; empty without one.
  const std::string& figureTemplate() const { return figureTemplate_; }
  platform::GameObject* figure() const { return figure_.get(); }

  // ---- ICharacterBody
  bool IsInView() const override { return isInView; }
  bool IsActive() const override;
  platform::Vector3 Position() const override { return transform().position(); }
  void SetPosition(platform::Vector3 position) override { transform().SetPosition(position); }
  platform::Transform* VisualRoot() override;
  platform::Vector3 ChatAnchorOffset() const override {
    return chatAnchor ? chatAnchor->transform().localPosition() : platform::Vector3{};
  }
  bool HasAnimator() const override { return static_cast<bool>(animator); }
  bool IsAnimatorActive() const override;
  void PlayAnimation(int32_t stateHash) override;
  void PlayAnimation(std::string_view stateName) override;
  void SetAnimationSpeed(float speed) override;
  int32_t SortingOrder() const override { return sortingOrder; }
  void SetSortingOrder(int32_t order) override {
    sortingOrder = order;
    if (platform::SortingGroup* group = sortingGroup.get()) group->sortingOrder = order;
  }
  void RefreshName() override { SetName(false); }
  platform::Color PlayerNameColor() const override { return playerNameColor; }
  void SetNameColor(platform::Color color) override;
  void SetIcon(Icon icon, bool shown) override;
  void SetOutline(bool enabled) override;
  void ShowRoyalty(float royalty) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ReadAreaGlowAlpha();
  platform::Routine FadeAreaGlowAlpha();
  ICharacterBodyStatus* StatusTint() const;
  void BindHealthBar(CharacterBehavior& character);
  void ShowHealthBar(bool shown);

  platform::Ref<CharacterBehavior> character_;
  platform::Ref<platform::GameObject> figure_;
  std::string figureTemplate_;
  platform::RoutineHandle fade_;
};
