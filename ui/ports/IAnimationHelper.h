#pragma once
// The animation helper (`AnimationHelper`, held by the UI manager) as a player's figure and a pet's
// collection look ask it which state to play. Null while no UI manager runs: the figure plays the
// state's own name, the collection look is left as it is.
#include <cstdint>
#include <vector>

namespace KDR::DataModels::BaseModels {
struct EquipmentVisual;
}
namespace platform {
class Animator;
}
enum class CharacterState : int32_t;

class IAnimationHelper {
 public:
  using Visuals = std::vector<KDR::DataModels::BaseModels::EquipmentVisual>;

  virtual ~IAnimationHelper() = default;

  // The state a player's figure plays for its worn looks (null: it has no look) and its state: the
  // numbered variant of a worn skin that fits, else the state's own; -1 for a state outside the five.
  virtual int32_t GetAnimation(const Visuals* visuals, CharacterState state) const = 0;
  // The state `animator` plays for the owner's worn looks (null: the owner has no look) and the
  // pet's state: one the animator has, else its default.
  virtual int32_t GetAnimationPetCollection(const platform::Animator* animator, const Visuals* ownerVisuals,
                                            CharacterState state) const = 0;
};
