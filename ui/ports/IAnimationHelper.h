#pragma once
// The animation helper (`AnimationHelper`, held by the UI manager) as a pet's collection look asks
// it which state to play. Null while no UI manager runs: the collection look is left as it is.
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

  // The state `animator` plays for the owner's worn looks (null: the owner has no look) and the
  // pet's state: one the animator has, else its default.
  virtual int32_t GetAnimationPetCollection(const platform::Animator* animator, const Visuals* ownerVisuals,
                                            CharacterState state) const = 0;
};
