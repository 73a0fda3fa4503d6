#pragma once
// Animated avatar frames inside windows. A host sits in a UI element that can show an avatar: it
// takes an effect from the pool group "AvatarVisualEffect" (one named pool per template,
// "AvatarVisualEffect/<card name>", beside the group's scene object), places it in its rectangle and
// hides its static sprite while the effect shows; whenever the effect cannot be shown the static
// sprite stays.
//
// A host that is disabled moves its effect out under the group at once (held, not yet given back)
// and gives it back a frame later unless it is enabled again; a host that is destroyed gives its
// effect back. So no effect is ever destroyed with a host or left behind in a dead one. The lists of
// bound hosts hold weak handles. Main thread only; one group and one set of lists per engine context.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/records/Card.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/routines/Routine.h"
#include "ui/ports/IAvatarPreview.h"
#include "ui/ports/IAvatarVisualHost.h"

class AnimatedAvatarVisual;
namespace platform {
class RectTransform;
}

// The pool group's scene object: spawns and takes back the templates, runs the hosts' delayed
// releases and serves the windows' release calls (IAvatarVisualHost).
class AvatarVisualPool : public platform::Component, public IAvatarVisualHost {
 public:
  static constexpr const char* PoolName = "AvatarVisualEffect";

  // The pool of one template.
  static std::string PoolFor(const std::string& templateName) { return std::string(PoolName) + "/" + templateName; }
  // The group of the running context: an active scene object named PoolName with this component.
  static AvatarVisualPool* Find();

  bool HasTemplate(const std::string& templateName) const;
  // Taken from the template's pool under the group; the visual (when there is one) hears OnSpawned
  // after it registered.
  platform::GameObject* Spawn(const std::string& templateName);
  bool IsSpawned(const std::string& templateName, const platform::GameObject* instance) const;
  // OnDespawned, then back into the pool (which deactivates it).
  bool Despawn(const std::string& templateName, platform::GameObject* instance);

  void ReleaseInHierarchy(platform::Transform& root) override;
  void ReleaseAll() override;

 private:
  platform::ServiceBinding<IAvatarVisualHost> binding_{this};
};

class AvatarVisualHost : public platform::Component, public IAvatarPreview {
 public:
  using Card = KDR::DataModels::BaseModels::Card;

  static constexpr const char* PoolName = AvatarVisualPool::PoolName;

  // ---- set with the scene
  platform::Ref<platform::RectTransform> contentRoot;  // unset: the host's own rectangle
  platform::Ref<platform::GameObject> staticVisualRoot;
  int32_t playbackPriority = 0;

  // ---- the effect held: set and cleared together
  platform::Ref<AvatarVisualPool> activePool;
  platform::Ref<platform::RectTransform> spawnedVisual;
  platform::Ref<AnimatedAvatarVisual> animatedVisual;
  std::string activeTemplateName;

  // Shows the card's animated frame; false (and the static sprite) when it cannot.
  bool TryShow(const std::shared_ptr<const Card>& card) override;
  void ShowStatic() override;
  void Release() override;
  void SetPlaybackPriority(int32_t priority);
  bool HoldsEffect() const { return spawnedVisual.get() != nullptr; }

  // Every bound host under `root` (itself included), and every bound host.
  static void ReleaseInHierarchy(platform::Transform* root);
  static void ReleaseAll();
  static std::vector<AvatarVisualHost*> BoundHosts();
  // The recycling list's hook before a cell is reused.
  void OnBeforeCellViewRelease() { ShowStatic(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void SetStaticVisible(bool visible);
  bool Fail(const std::string& name, const std::string& reason);
  platform::RectTransform* Parent() const;
  void PlaceUnder(platform::RectTransform& parent);
  void Clear();
  // Run on the pool's component: a disabled host runs no routines.
  static platform::Routine ReleaseAfterDisable(platform::Ref<AvatarVisualHost> host,
                                               platform::Ref<platform::RectTransform> instance);
};
