#pragma once
// The bar over every character drawn in the world: its length follows the health ratio, its colour
// says whose the character is (the local player's own, a team or clan mate, anyone else), with an
// optional percent text, level text (mobs), life-time counter (mobs) and at most five effect icons.
//
// It runs every frame for every visible character, so a frame in which nothing changed writes
// nothing: the scale and text only when the ratio moved by more than kRatioEpsilon, the text only
// when it differs, the colour only when it differs.
#include <memory>
#include <string>
#include <vector>

#include "characters/ports/IHealthBar.h"
#include "data/records/CharacterRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/records/Nullable.h"
#include "platform/widgets/Text.h"
#include "ui/widgets/CounterUI.h"
#include "ui/widgets/GetColorByClanId.h"

class EffectStatusUI;
class ICharacterHealth;
class ICharacterBehavior;
class IMarkerCharacter;
class ILocalPlayer;

class HealthBar : public platform::Component, public IHealthBar {
 public:
  static constexpr float kRatioEpsilon = 0.0001f;
  static constexpr int kMaxEffectIcons = 5;
  static constexpr float kEffectIconStep = 0.4f;
  static constexpr const char* kEffectPool = "EffectStatusUI";
  // The world-space blessing icons have a pool of their own: the HUD's screen-space blessing icons
  // are another object kind.
  static constexpr const char* kBlessingEffectPool = "BlessingEffectStatusUI";

  platform::Ref<platform::SpriteRenderer> bar;
  // An ICharacterHealth component; nothing is drawn while it is unset.
  platform::Ref<platform::Component> health;
  platform::Ref<platform::Text> healthPercent;
  platform::Ref<::GetColorByClanId> GetColorByClanId;
  platform::Color localPlayer{0, 1, 0, 1};
  platform::Color otherPlayer{1, 0, 0, 1};
  float maxScale = 1;
  float lastHealthRatio = -1;
  std::string lastHealthPercentText;
  // The character (found through CharacterPorts: a character, or a component implementing
  // IMarkerCharacter and ICharacterBehavior); may be unset.
  platform::Ref<platform::Component> characterBehavior;
  platform::Ref<platform::GameObject> effectStatusHolder;
  platform::Ref<platform::GameObject> effectStatusTemplate;
  platform::Ref<platform::GameObject> blessingEffectStatusTemplate;
  std::vector<platform::Ref<EffectStatusUI>> effectStatusUIList;
  float offsetX = 0, offsetY = 0;
  platform::Vector3 scale = platform::Vector3::one();
  bool useLifeTimeCounter = false;
  platform::Ref<CounterUI> lifeTimeCounterUI;
  platform::Ref<platform::Text> level;

  // The character body's link: clears the icons and the cache, takes the health and the character,
  // and draws at once.
  void Link(platform::Component* healthSource, platform::Component* character) override;
  void ShowEffects(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Effect>>& effects) override {
    OnAddEffect(platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Effect>>(effects));
  }
  void ShowMobCounters(float liveTime, int32_t mobLevel) override {
    SetUpLifeTimeCounter(liveTime);
    SetUpLevel(mobLevel);
  }

  void RefreshDisplay();
  void RefreshDisplayNow() { RefreshDisplay(); }
  void ResetDisplayCache();
  void SetBarColor(platform::Color color);
  void CheckColorMob();
  void CheckColorBuilding();
  void CheckColorOther();
  void SetUpLevel(int level);
  void SetUpLifeTimeCounter(float liveTime);

  void OnAddEffect(const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Effect>>& effects);
  void ClearEffect();
  // An icon whose time ran out: it leaves the list (its own return to the pool follows) and the
  // others close up.
  void RemoveEffect(EffectStatusUI* icon);
  // World bars show no buff icons.
  void OnAddBuff(const platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Buff>>& buffs) { (void)buffs; }
  void ClearBuff() {}
  void RemoveBuff(EffectStatusUI* icon) { (void)icon; }

  // Where the icon at `index` sits.
  platform::Vector3 EffectIconPosition(int index) const {
    return {offsetX + kEffectIconStep * static_cast<float>(index), offsetY, 0};
  }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  const ICharacterHealth* Health();
  const IMarkerCharacter* Marker();
  bool HealthIsLocalPlayers();
  bool HealthIsLocalPlayers(ILocalPlayer* local);
  void CheckColorMob(const ILocalPlayer* local);
  void CheckColorBuilding(const ILocalPlayer* local);
  void CheckColorOther(const ILocalPlayer* local);

  // The interfaces of the linked components, looked up again only when a component changes.
  const platform::Component* healthComponent_ = nullptr;
  const ICharacterHealth* healthSource_ = nullptr;
  const platform::Component* characterComponent_ = nullptr;
  const IMarkerCharacter* marker_ = nullptr;
  const ICharacterBehavior* behavior_ = nullptr;
  const ILocalPlayer* localPlayer_ = nullptr;
  platform::Ref<platform::Component> localComponent_;
  // Whether the character is the account of a local player that is no component (see
  // HealthIsLocalPlayers), for that port and character.
  const ILocalPlayer* ownBarLocal_ = nullptr;
  const ICharacterBehavior* ownBarCharacter_ = nullptr;
  bool ownBar_ = false;
  bool ownBarKnown_ = false;
  std::string textBuilder_;
};
