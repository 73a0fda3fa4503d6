/*
 * Switches a flying object's head and trail through the holders given to SetUp. ResetElement hides
 * the head and moves the object, then ShowNextFrame reveals everything a frame later; OnUpdate
 * hides the head once the time is strictly past the duration.
 */
#include "appearance/movement/ElementTJT.h"

#include "platform/media/SpriteRenderer.h"
#include "platform/media/TrailRenderer.h"

namespace KDRMovement {

void ElementTJT::SetUp(platform::GameObject* head, platform::GameObject* trail,
                       std::vector<platform::Ref<platform::TrailRenderer>> trailList,
                       std::vector<platform::Ref<platform::SpriteRenderer>> spriteList) {
  headHolder = head;
  trailHolder = trail;
  trails = std::move(trailList);
  sprites = std::move(spriteList);
}

void ElementTJT::OnUpdate(float time) {
  if (time > duration) SetActiveParent(headHolder.get(), false);
}

void ElementTJT::ResetElement(platform::Vector3 start) {
  // The trails are disabled and emptied before the move, so that the jump to the new start draws
  // no streak.
  for (auto& t : trails) {
    if (!t) continue;
    t->SetEnabled(false);
    t->Clear();
  }
  transform().SetPosition(start);
  SetActiveParent(headHolder.get(), false);
  StartCoroutine(ShowNextFrame());
}

platform::Routine ElementTJT::ShowNextFrame() {
  // Waits one frame, so the trails resume only after the object has been placed at its start.
  co_yield nullptr;
  for (auto& t : trails)
    if (t) t->SetEnabled(true);
  SetActiveParent(headHolder.get(), true);
  SetActiveParent(trailHolder.get(), true);
}

void ElementTJT::SetActiveParent(platform::GameObject* holder, bool active) {
  if (holder) holder->SetActive(active);
}

}  // namespace KDRMovement
