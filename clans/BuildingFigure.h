#pragma once
// How a clan or village building's body is drawn (its pictures by scripts/make-pictures, from
// "Figures/Buildings/<card name>"): its tier's picture (BuildingSprites sets it by level), its flag
// waving, the flash of its shots and its rubble when it falls (the figure's states idle, attack and
// dead), smoke over it while it is damaged (BuildingDamageLook), and the marks of its protection
// with their countdown (the body shows them by the protection that holds), its name and clan over
// it and its health bar.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class CharacterBody;

namespace BuildingFigure {

inline constexpr const char* kDamageSheet = "Figures/Buildings/Damage";
inline constexpr const char* kMarksSheet = "Figures/Buildings/Marks";

// Adds the figure and its marks to a building body made for the card named `cardName`.
void Dress(CharacterBody& body, const std::string& cardName);

}  // namespace BuildingFigure

// Shows the smoke of a damaged building: while the body's character lives at less than half its
// health, looked at every quarter of a second.
class BuildingDamageLook : public platform::Component {
 public:
  static constexpr float kDamagedBelow = 0.5f;
  static constexpr float kInterval = 0.25f;

  platform::Ref<CharacterBody> characterBody;
  platform::Ref<platform::GameObject> smoke;

  // Whether a building at `healthRatio` of its health shows as damaged.
  static bool IsDamaged(float healthRatio, bool alive) { return alive && healthRatio < kDamagedBelow; }
  void Refresh();

 protected:
  void Update() override;

 private:
  float timer_ = 0;
};
