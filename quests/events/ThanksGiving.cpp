/*
 * Runs the decoration in three steps: StartRender plays the entry tweens and measures the border,
 * OnUpdateRender moves clouds and flowers by frame time, and EndRender undoes the cloud tweens and
 * puts the drifting clouds back at their starting edges.
 */
#include "quests/events/ThanksGiving.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace {

void PlaceCloudAt(const ThanksGiving::Cloud& cloud, float x) {
  if (platform::RectTransform* t = cloud.transform.get()) t->SetAnchoredPosition({x, t->anchoredPosition().y});
}

}  // namespace

void ThanksGiving::StartRender() {
  if (TweenUI* label = labelTween.get()) label->TweenScaleWithEase(0);
  for (const auto& flower : flowersTween)
    if (TweenUI* f = flower.get()) f->TweenScaleWithEase(0);
  for (const auto& cloud : cloudTween)
    if (TweenUI* c = cloud.get()) c->MoveRect();
  const float width = cloudBorder ? cloudBorder->rect().width : 0;
  // Positions are measured from the middle: a width of 400 gives edges at 200 and -200. The edges
  // must be set before ResetCloud places clouds on them.
  borderRightX = width / 2;
  borderLeftX = -width / 2;
  ResetCloud();
}

void ThanksGiving::OnUpdateRender() {
  const float dt = platform::Time::deltaTime();
  // The flowers turn by their own speed, clockwise when marked so (the tween's spin step).
  for (const auto& flower : flowersTween)
    if (TweenUI* f = flower.get()) f->LoopRatation();
  // This row starts at the left edge and drifts right. A cloud at 199 that moves 3 passes 200 and
  // restarts at -200, dropping the overshoot.
  for (const Cloud& cloud : cloudLoopLeft) {
    platform::RectTransform* t = cloud.transform.get();
    if (!t) continue;
    const float x = t->anchoredPosition().x + cloud.speed * dt;
    PlaceCloudAt(cloud, x >= borderRightX ? borderLeftX : x);
  }
  for (const Cloud& cloud : cloudLoopRight) {
    platform::RectTransform* t = cloud.transform.get();
    if (!t) continue;
    const float x = t->anchoredPosition().x - cloud.speed * dt;
    PlaceCloudAt(cloud, x <= borderLeftX ? borderRightX : x);
  }
}

void ThanksGiving::EndRender() {
  for (const auto& cloud : cloudTween)
    if (TweenUI* c = cloud.get()) c->RecoverMoveRect();
  ResetCloud();
}

void ThanksGiving::ResetCloud() {
  for (const Cloud& cloud : cloudLoopLeft) PlaceCloudAt(cloud, borderLeftX);
  for (const Cloud& cloud : cloudLoopRight) PlaceCloudAt(cloud, borderRightX);
}
