// The animated avatar budget and hosts: who plays within the budget, displacement by priority, a
// reset on disable, the host's show and fallback rules, closing a view, and a host that goes away
// while its effect plays.
#include <gtest/gtest.h>

#include <vector>

#include "AvatarTestSupport.h"
#include "platform/engine/Debug.h"

namespace avatar_visual_test {

using avatar_test::AvatarTest;
namespace BM = KDR::DataModels::BaseModels;

// Reads IsPlaying in the order of the vector passed in, so one comparison covers the whole group
// and a failure prints which position differs.
std::vector<bool> Playing(const std::vector<AnimatedAvatarVisual*>& visuals) {
  std::vector<bool> out;
  for (AnimatedAvatarVisual* v : visuals) out.push_back(v->IsPlaying());
  return out;
}

// All ten visuals get the same priority, so the order of registration alone decides who plays.
// Indexes 0 to 7 fill the budget of eight, and 8 and 9 wait.
TEST_F(AvatarTest, TheFirstEightOfEqualPriorityPlayAndAFreedPlaceGoesToTheNext) {
  std::vector<AnimatedAvatarVisual*> visuals;
  for (int i = 0; i < 10; ++i) visuals.push_back(MakeVisual());
  std::vector<bool> expected(10, true);
  expected[8] = expected[9] = false;
  EXPECT_EQ(Playing(visuals), expected);

  // Disabling a playing visual hands its place on within the same call; no frame runs before the
  // checks. Index 8 registered before index 9, so it goes first.
  visuals[2]->gameObject().SetActive(false);
  EXPECT_FALSE(visuals[2]->IsPlaying());
  EXPECT_TRUE(visuals[8]->IsPlaying()) << "the ninth takes the freed place";
  EXPECT_FALSE(visuals[9]->IsPlaying());

  // Enabling again gives a new registration number behind index 9. The eight now playing (0, 1 and
  // 3 to 8) keep their places, and index 2 has lost its claim as an early visual.
  visuals[2]->gameObject().SetActive(true);
  EXPECT_FALSE(visuals[2]->IsPlaying()) << "enabled again it registers last";
  EXPECT_GT(visuals[2]->RegistrationOrder(), visuals[9]->RegistrationOrder());

  // Withdrawing the request frees a place while the visual stays enabled. The queue is now 9 and
  // then 2, so index 9 starts.
  visuals[0]->SetPlaybackRequested(false);
  EXPECT_FALSE(visuals[0]->IsPlaying());
  EXPECT_TRUE(visuals[9]->IsPlaying()) << "a visual not requested takes no place";
}

TEST_F(AvatarTest, AHigherPriorityDisplacesTheLowestPlayingRegisteredLast) {
  std::vector<AnimatedAvatarVisual*> visuals;
  // Indexes 0 to 3 have priority 1 and indexes 4 to 7 priority 0, which fills the budget. Among
  // the four zeros, index 7 registered last, so it has the weakest claim when a visual with
  // priority 5 arrives.
  for (int i = 0; i < 8; ++i) visuals.push_back(MakeVisual(i < 4 ? 1 : 0));
  AnimatedAvatarVisual* important = MakeVisual(5);
  EXPECT_TRUE(important->IsPlaying());
  EXPECT_FALSE(visuals[7]->IsPlaying()) << "lowest priority, registered last";
  EXPECT_TRUE(visuals[6]->IsPlaying());
  // The registered list is ordered by priority, highest first, and not by arrival: the ninth
  // visual to register stands at the front.
  EXPECT_EQ(AnimatedAvatarVisual::RegisteredVisuals().front(), important);

  // A change of priority takes effect at once on a registered visual. At -1 it ranks below the
  // zeros, moves to the back of the list, and index 7 gets its place back.
  important->SetPlaybackPriority(-1);
  EXPECT_FALSE(important->IsPlaying());
  EXPECT_TRUE(visuals[7]->IsPlaying());
  EXPECT_EQ(AnimatedAvatarVisual::RegisteredVisuals().back(), important);
}

TEST_F(AvatarTest, TheBudgetIsAtLeastOne) {
  AnimatedAvatarVisual* a = MakeVisual();
  AnimatedAvatarVisual* b = MakeVisual();
  // Both zero and a negative request read back as 1, so a bad setting still lets the first visual
  // play.
  for (int32_t asked : {0, -3}) {
    AnimatedAvatarVisual::SetMaxConcurrentPlaying(asked);
    EXPECT_EQ(AnimatedAvatarVisual::MaxConcurrentPlaying(), 1) << asked;
  }
  EXPECT_TRUE(a->IsPlaying());
  EXPECT_FALSE(b->IsPlaying());
  // The limit belongs to the class and not to one visual, so raising it reaches b, which starts
  // without a call of its own.
  AnimatedAvatarVisual::SetMaxConcurrentPlaying(AnimatedAvatarVisual::DefaultMaxConcurrentPlaying);
  EXPECT_TRUE(b->IsPlaying());
}

TEST_F(AvatarTest, AnimatorsAndTweensFollowPlayback) {
  AddTemplate("Frame_Fire");
  platform::GameObject* instance = pool->Spawn("Frame_Fire");
  auto* visual = instance->GetComponent<AnimatedAvatarVisual>();
  ASSERT_EQ(visual->animators.size(), 1u) << "found among the children";
  platform::Animator* animator = visual->animators.front().get();
  EXPECT_TRUE(animator->enabled());
  visual->SetPlaybackRequested(false);
  EXPECT_FALSE(animator->enabled());
  float value = 0;
  // The tween is handed over while playback is off, so TrackTween has to pause it on arrival. Half
  // a second passes without moving the value; the same half second after the request returns does
  // move it.
  platform::Tween tween = visual->TrackTween(platform::Tweens::Value(0, 1, 1, [&value](float v) { value = v; }));
  Frame(0.5f);
  EXPECT_EQ(value, 0) << "a tween added while paused stays paused";
  visual->SetPlaybackRequested(true);
  Frame(0.5f);
  EXPECT_GT(value, 0);
  EXPECT_TRUE(animator->enabled());
}

TEST_F(AvatarTest, TryShowSpawnsOnceAndReusesTheEffectForTheSameCard) {
  AddTemplate("Frame_Fire");
  // The second argument is the priority that the host passes on to its effect, as the check for 3
  // below shows.
  AvatarVisualHost* host = MakeHost(nullptr, 3);
  ASSERT_TRUE(host->TryShow(AvatarCard("Frame_Fire")));
  EXPECT_FALSE(host->staticVisualRoot->activeSelf());
  // The raw pointer is kept for its identity: the second TryShow has to end with this very object.
  platform::RectTransform* effect = host->spawnedVisual.get();
  ASSERT_TRUE(effect);
  EXPECT_EQ(effect->gameObject().parent(), &host->gameObject());
  EXPECT_EQ(host->animatedVisual->playbackPriority, 3);
  EXPECT_TRUE(host->animatedVisual->IsPlaying());
  EXPECT_EQ(AvatarVisualHost::BoundHosts(), std::vector<AvatarVisualHost*>{host});

  // This is a new card object with the same effect name, so reuse depends on the name and not on
  // the card's address. The pool count of 1 confirms that no second instance was made.
  ASSERT_TRUE(host->TryShow(AvatarCard("Frame_Fire")));
  EXPECT_EQ(host->spawnedVisual.get(), effect) << "reused, not spawned again";
  EXPECT_EQ(platform::ObjectPools::Current().Find(AvatarVisualPool::PoolFor("Frame_Fire"))->InstanceCount(), 1u);

  // Another type, or no effect flag: released, the static sprite back.
  auto helmet = AvatarCard("Frame_Fire");
  // The effect name stays valid here, so the item type alone causes the refusal.
  helmet->equipmentType = BM::EquipmentType::Helmet;
  for (const auto& card : {helmet, AvatarCard("Frame_Fire", false)}) {
    // Each round first shows a good card, so that the refused card finds an effect to release.
    // Without this the second round would test a host that is already empty.
    ASSERT_TRUE(host->TryShow(AvatarCard("Frame_Fire")));
    EXPECT_FALSE(host->TryShow(card));
    EXPECT_FALSE(host->HoldsEffect());
    EXPECT_TRUE(host->staticVisualRoot->activeSelf());
    EXPECT_TRUE(AvatarVisualHost::BoundHosts().empty());
  }
  // Two rounds of showing and releasing leave one free instance, so the effect goes back to the
  // pool and is not destroyed.
  EXPECT_EQ(platform::ObjectPools::Current().Find(AvatarVisualPool::PoolFor("Frame_Fire"))->FreeCount(), 1u);
}

TEST_F(AvatarTest, EachFallbackCauseIsReportedOnce) {
  platform::LogCapture log;
  AvatarVisualHost* host = MakeHost();
  // The host answers false each time, but the repeated cause is logged once, so a list that
  // rebinds its cells does not flood the log.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(host->TryShow(AvatarCard("Frame_Missing")));
  EXPECT_TRUE(host->staticVisualRoot->activeSelf());
  EXPECT_EQ(log.Count("Cannot show dynamic avatar 'Frame_Missing': template is not registered in the pool."), 1u);
  // An empty name is a cause of its own and is printed as <empty>; the earlier report for
  // Frame_Missing does not silence it.
  EXPECT_FALSE(host->TryShow(AvatarCard("")));
  EXPECT_EQ(log.Count("Cannot show dynamic avatar '<empty>'"), 1u);

  // With the pool disabled the same name fails for a different reason, so a new report is due. The
  // text also shows that the pool is checked before the template.
  pool->gameObject().SetActive(false);
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(host->TryShow(AvatarCard("Frame_Missing")));
  EXPECT_EQ(log.Count("[AvatarVisualHost] Cannot show dynamic avatar 'Frame_Missing': pool 'AvatarVisualEffect' is "
                      "unavailable. Falling back to the static sprite."),
            1u);
}

TEST_F(AvatarTest, ClosingAViewGivesBackOnlyTheEffectsInsideIt) {
  AddTemplate("Frame_Fire");
  platform::GameObject* window = &platform::UIBuilder::CreateRect("Window", root)->gameObject();
  AvatarVisualHost* inside = MakeHost(window);
  AvatarVisualHost* outside = MakeHost();
  ASSERT_TRUE(inside->TryShow(AvatarCard("Frame_Fire")));
  ASSERT_TRUE(outside->TryShow(AvatarCard("Frame_Fire")));
  // The call goes through the service interface, and the window's transform sets the scope: the
  // host parented under it lets go, and the one outside keeps its effect until ReleaseAll.
  platform::Service<IAvatarVisualHost>::Get()->ReleaseInHierarchy(window->transform());
  EXPECT_FALSE(inside->HoldsEffect());
  EXPECT_TRUE(inside->staticVisualRoot->activeSelf());
  EXPECT_TRUE(outside->HoldsEffect());
  platform::Service<IAvatarVisualHost>::Get()->ReleaseAll();
  EXPECT_FALSE(outside->HoldsEffect());
}

TEST_F(AvatarTest, AHostDisabledForAFrameGivesItsEffectBackUnlessEnabledAgain) {
  AddTemplate("Frame_Fire");
  AvatarVisualHost* host = MakeHost();
  ASSERT_TRUE(host->TryShow(AvatarCard("Frame_Fire")));
  // Disabling stops playback at once, but the effect is given back a frame later. That delay lets
  // a host that is switched off and on within one frame keep its effect.
  host->gameObject().SetActive(false);
  EXPECT_FALSE(host->animatedVisual->IsPlaying());
  host->gameObject().SetActive(true);
  Frame();
  ASSERT_TRUE(host->HoldsEffect()) << "enabled again within the frame: kept";
  EXPECT_EQ(host->spawnedVisual->gameObject().parent(), &host->gameObject());
  EXPECT_TRUE(host->animatedVisual->IsPlaying());

  // This time a frame passes while the host is off, so the release goes through and the instance
  // is counted as free.
  host->gameObject().SetActive(false);
  Frame();
  EXPECT_FALSE(host->HoldsEffect());
  EXPECT_EQ(platform::ObjectPools::Current().Find(AvatarVisualPool::PoolFor("Frame_Fire"))->FreeCount(), 1u);
}

TEST_F(AvatarTest, AHostDestroyedWhileItPlaysFreesItsPlaceAndReturnsItsEffect) {
  AddTemplate("Frame_Fire");
  // With a budget of one, the waiting visual can start only if the destroyed host's effect really
  // gives up its place.
  AnimatedAvatarVisual::SetMaxConcurrentPlaying(1);
  AvatarVisualHost* host = MakeHost(nullptr, 1);
  ASSERT_TRUE(host->TryShow(AvatarCard("Frame_Fire")));
  // A reference of the test's own is taken now, because the host and its members are gone by the
  // time the effect is examined.
  platform::Ref<AnimatedAvatarVisual> effect = host->animatedVisual;
  AnimatedAvatarVisual* waiting = MakeVisual();
  ASSERT_TRUE(effect->IsPlaying());
  ASSERT_FALSE(waiting->IsPlaying());

  platform::Destroy(&host->gameObject());
  Frame();
  ASSERT_TRUE(effect.get()) << "the effect outlives its host";
  EXPECT_FALSE(effect->gameObject().activeSelf());
  platform::ObjectPool* templates = platform::ObjectPools::Current().Find(AvatarVisualPool::PoolFor("Frame_Fire"));
  EXPECT_TRUE(templates->IsFree(&effect->gameObject()));
  EXPECT_TRUE(waiting->IsPlaying()) << "its place in the budget is free";
  EXPECT_TRUE(AvatarVisualHost::BoundHosts().empty());

  // The returned instance must still be usable after its former parent is gone, so a new host has
  // to receive the same object.
  AvatarVisualHost* next = MakeHost();
  ASSERT_TRUE(next->TryShow(AvatarCard("Frame_Fire")));
  EXPECT_EQ(next->animatedVisual.get(), effect.get()) << "handed out again";
  AvatarVisualHost::ReleaseAll();
}

}  // namespace avatar_visual_test
