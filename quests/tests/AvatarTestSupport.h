#pragma once
// The avatar tests' scene: a UI canvas, the pool group "AvatarVisualEffect" with templates made on
// demand (a UI rectangle with an animated visual and one animator), and avatar cards.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/records/Card.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/media/Animator.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "quests/profile/AnimatedAvatarVisual.h"
#include "quests/profile/AvatarVisualHost.h"

namespace avatar_test {

namespace BM = KDR::DataModels::BaseModels;

class AvatarTest : public uitest::UITest {
 protected:
  AvatarTest() {
    platform::GameObject* group = platform::GameObject::Create(AvatarVisualPool::PoolName);
    pool = group->AddComponent<AvatarVisualPool>();
  }
  // Registers the template `name` in the group.
  void AddTemplate(const std::string& name) {
    platform::ObjectPools::Current().CreatePool(AvatarVisualPool::PoolFor(name), [this, name] {
      auto* rect = platform::UIBuilder::CreateRect(name, &pool->gameObject());
      platform::GameObject::Create("Animation", &rect->gameObject())->AddComponent<platform::Animator>();
      rect->gameObject().AddComponent<AnimatedAvatarVisual>();
      return &rect->gameObject();
    });
  }
  static std::shared_ptr<BM::Card> AvatarCard(const std::string& name, bool effect = true) {
    auto card = std::make_shared<BM::Card>();
    card->equipmentType = BM::EquipmentType::Avatar;
    card->haveVisualEffect = effect;
    card->SetName(0, name);
    return card;
  }
  // A host in its own rectangle with a static sprite object.
  AvatarVisualHost* MakeHost(platform::GameObject* parent = nullptr, int32_t priority = 0) {
    auto* rect = platform::UIBuilder::CreateRect("Host", parent ? parent : root);
    auto* host = rect->gameObject().AddComponent<AvatarVisualHost>();
    host->staticVisualRoot = platform::GameObject::Create("Static", &rect->gameObject());
    host->playbackPriority = priority;
    return host;
  }
  AnimatedAvatarVisual* MakeVisual(int32_t priority = 0) {
    auto* go = platform::GameObject::Create("Visual", root);
    auto* visual = go->AddComponent<AnimatedAvatarVisual>();
    visual->SetPlaybackPriority(priority);
    return visual;
  }

  AvatarVisualPool* pool = nullptr;
};

}  // namespace avatar_test
