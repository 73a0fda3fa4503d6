/*
 * Lends pooled animated avatar effects to the UI hosts and takes them back. TryShow draws an
 * instance from the group found by AvatarVisualPool::Find, binds the host in a list shared per
 * engine context and swaps the static sprite for the effect. ShowStatic is the way back: it
 * releases the effect into its pool and shows the sprite. Disabling a host only parks the effect
 * under the group, and a routine run by the pool component finishes the release a frame later
 * unless the host is enabled again. The static release calls walk the shared list, so a host has
 * to stay bound for as long as it holds an effect.
 */
#include "quests/profile/AvatarVisualHost.h"

#include <algorithm>
#include <set>

#include "data/model/ModelEnums.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/widgets/RectTransform.h"
#include "quests/profile/AnimatedAvatarVisual.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

struct AvatarHostLists {
  std::vector<platform::Ref<AvatarVisualHost>> boundHosts;
  std::set<std::string, std::less<>> loggedFallbacks;  // never cleared: one warning per cause
};

const platform::ContextLocal<AvatarHostLists> kAvatarHostLists;

// Also drops entries whose host is already gone, so the list sheds dead handles whenever a host
// unbinds.
void UnbindAvatarHost(const AvatarVisualHost* host) {
  auto& hosts = kAvatarHostLists.Get().boundHosts;
  std::erase_if(hosts, [host](const platform::Ref<AvatarVisualHost>& h) { return !h.get() || h.get() == host; });
}

// The walk starts at the node itself, so a host sitting directly on the root counts as under it; a
// null node gives false.
bool AvatarHostUnder(const platform::Transform* node, const platform::Transform& root) {
  for (; node; node = node->parent())
    if (node == &root) return true;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- the pool group

AvatarVisualPool* AvatarVisualPool::Find() {
  platform::GameObject* group = platform::GameObject::Find(PoolName);
  return group ? group->GetComponent<AvatarVisualPool>() : nullptr;
}

// An empty name is refused before the lookup, since PoolFor would otherwise build the bare key
// "AvatarVisualEffect/".
bool AvatarVisualPool::HasTemplate(const std::string& templateName) const {
  return !templateName.empty() && platform::ObjectPools::Current().HasPool(PoolFor(templateName));
}

platform::GameObject* AvatarVisualPool::Spawn(const std::string& templateName) {
  platform::ObjectPool* pool = platform::ObjectPools::Current().Find(PoolFor(templateName));
  if (!pool) return nullptr;
  platform::GameObject* instance = pool->Get();
  if (!instance) return nullptr;
  // A reused instance may already sit under the group, so it is moved only when its parent
  // differs.
  if (instance->parent() != &gameObject()) instance->SetParent(&gameObject(), false);
  if (auto* visual = instance->GetComponent<AnimatedAvatarVisual>()) visual->OnSpawned();
  return instance;
}

// True only while the instance belongs to this template's pool and is currently handed out.
// Despawn relies on it, so giving the same instance back twice, or under another template's name,
// returns false and changes nothing.
bool AvatarVisualPool::IsSpawned(const std::string& templateName, const platform::GameObject* instance) const {
  platform::ObjectPool* pool = platform::ObjectPools::Current().Find(PoolFor(templateName));
  return pool && instance && pool->Owns(instance) && !pool->IsFree(instance);
}

bool AvatarVisualPool::Despawn(const std::string& templateName, platform::GameObject* instance) {
  if (!IsSpawned(templateName, instance)) return false;
  // The visual is told before the return, while the instance is still checked out of the pool.
  if (auto* visual = instance->GetComponent<AnimatedAvatarVisual>()) visual->OnDespawned();
  return platform::ObjectPools::Current().Return(PoolFor(templateName), instance);
}

void AvatarVisualPool::ReleaseInHierarchy(platform::Transform& root) { AvatarVisualHost::ReleaseInHierarchy(&root); }
void AvatarVisualPool::ReleaseAll() { AvatarVisualHost::ReleaseAll(); }

// ---------------------------------------------------------------- the host

std::vector<AvatarVisualHost*> AvatarVisualHost::BoundHosts() {
  std::vector<AvatarVisualHost*> out;
  for (const auto& ref : kAvatarHostLists.Get().boundHosts)
    if (AvatarVisualHost* host = ref.get()) out.push_back(host);
  return out;
}

void AvatarVisualHost::ReleaseInHierarchy(platform::Transform* root) {
  if (!root) return;
  // Iterates over a copy because ShowStatic reaches UnbindAvatarHost, which erases from the bound
  // list and would invalidate a loop running over it. The handles are weak, so each one is checked
  // again before use.
  const std::vector<platform::Ref<AvatarVisualHost>> snapshot = kAvatarHostLists.Get().boundHosts;
  for (const auto& ref : snapshot)
    if (AvatarVisualHost* host = ref.get(); host && AvatarHostUnder(&host->transform(), *root)) host->ShowStatic();
}

void AvatarVisualHost::ReleaseAll() {
  const std::vector<platform::Ref<AvatarVisualHost>> snapshot = kAvatarHostLists.Get().boundHosts;
  for (const auto& ref : snapshot)
    if (AvatarVisualHost* host = ref.get()) host->ShowStatic();
}

void AvatarVisualHost::SetStaticVisible(bool visible) {
  if (platform::GameObject* root = staticVisualRoot.get()) root->SetActive(visible);
}

bool AvatarVisualHost::Fail(const std::string& name, const std::string& reason) {
  const std::string shown = name.empty() ? "<empty>" : name;
  // The key joins name and reason: a template that fails twice for one reason warns once, but a
  // different reason for the same name warns again. Only the log is limited; the static sprite is
  // restored on each call.
  if (kAvatarHostLists.Get().loggedFallbacks.insert(shown + "|" + reason).second)
    platform::Debug::LogWarning("[AvatarVisualHost] Cannot show dynamic avatar '" + shown + "': " + reason +
                                ". Falling back to the static sprite.");
  SetStaticVisible(true);
  return false;
}

platform::RectTransform* AvatarVisualHost::Parent() const {
  if (platform::RectTransform* root = contentRoot.get()) return root;
  return platform::RectTransform::Of(const_cast<AvatarVisualHost*>(this)->gameObject());
}

// Resets position, rotation and scale after the move, because a pooled instance can still carry
// values from its last use.
void AvatarVisualHost::PlaceUnder(platform::RectTransform& parent) {
  platform::RectTransform* instance = spawnedVisual.get();
  if (!instance) return;
  instance->gameObject().SetParent(&parent.gameObject(), false);
  instance->SetAnchoredPosition({0, 0});
  instance->transform().localRotation = platform::Quaternion::identity();
  instance->transform().SetLocalScale(platform::Vector3::one());
}

void AvatarVisualHost::SetPlaybackPriority(int32_t priority) {
  playbackPriority = priority;
  if (AnimatedAvatarVisual* visual = animatedVisual.get()) visual->SetPlaybackPriority(priority);
}

// Any outcome other than true leaves no new effect bound. The spawned instance is recorded in the
// members only after all checks have passed, so the failure paths need not undo a half-bound
// state.
bool AvatarVisualHost::TryShow(const std::shared_ptr<const Card>& card) {
  if (!card || card->equipmentType != BM::EquipmentType::Avatar || !card->haveVisualEffect) {
    ShowStatic();
    return false;
  }
  const std::string name = card->GetName(0).str();
  // Asking again for the template already held keeps the instance and just resumes it, which
  // avoids a trip through the pool. A different name falls through and releases the old effect
  // first.
  if (HoldsEffect() && activeTemplateName == name) {
    if (AnimatedAvatarVisual* visual = animatedVisual.get()) {
      visual->SetPlaybackPriority(playbackPriority);
      visual->SetPlaybackRequested(true);
    }
    SetStaticVisible(false);
    return true;
  }
  ShowStatic();
  // Still holding here means Release could not move the old effect out. Spawning now would
  // overwrite the only handles to it, so the call gives up.
  if (HoldsEffect()) return false;

  AvatarVisualPool* pool = AvatarVisualPool::Find();
  if (!pool || !pool->isActiveAndEnabled()) return Fail(name, "pool 'AvatarVisualEffect' is unavailable");
  if (!pool->HasTemplate(name)) return Fail(name, "template is not registered in the pool");
  platform::RectTransform* parent = Parent();
  if (!parent) return Fail(name, "the host has no UI rectangle");
  platform::GameObject* instance = pool->Spawn(name);
  if (!instance) return Fail(name, "pool returned no instance");
  platform::RectTransform* rect = platform::RectTransform::Of(*instance);
  AnimatedAvatarVisual* visual = instance->GetComponent<AnimatedAvatarVisual>();
  if (!rect || !visual) {
    // Nothing is bound yet, so Release would not find this instance; it has to be handed back
    // directly.
    pool->Despawn(name, instance);
    return Fail(name, rect ? "the instance has no animated avatar component" : "the instance has no UI rectangle");
  }
  activePool = pool;
  spawnedVisual = rect;
  animatedVisual = visual;
  activeTemplateName = name;
  // The ShowStatic above ended in Clear, which removed any earlier entry, so a host is listed at
  // most once.
  kAvatarHostLists.Get().boundHosts.emplace_back(this);
  PlaceUnder(*parent);
  visual->SetPlaybackPriority(playbackPriority);
  visual->SetPlaybackRequested(true);
  SetStaticVisible(false);
  // A host that is already inactive gets no OnDisable to schedule the return, so the same delayed
  // release is started here.
  if (!isActiveAndEnabled())
    pool->StartCoroutine(ReleaseAfterDisable(platform::Ref<AvatarVisualHost>(this), spawnedVisual));
  return true;
}

void AvatarVisualHost::ShowStatic() {
  Release();
  SetStaticVisible(true);
}

// Only forgets the effect; giving the instance back is up to the caller and must happen first, as
// the handles and the template name are lost here.
void AvatarVisualHost::Clear() {
  activePool = nullptr;
  spawnedVisual = nullptr;
  animatedVisual = nullptr;
  activeTemplateName.clear();
  UnbindAvatarHost(this);
}

// Stops playback, moves the instance under the group, then despawns it. The template name must
// still be set at that point because it selects the pool, hence Clear comes last. With the group
// gone, the instance is merely deactivated.
void AvatarVisualHost::Release() {
  if (AnimatedAvatarVisual* visual = animatedVisual.get()) visual->SetPlaybackRequested(false);
  if (platform::RectTransform* instance = spawnedVisual.get()) {
    if (AvatarVisualPool* pool = activePool.get()) {
      instance->gameObject().SetParent(&pool->gameObject(), false);
      // A parent that refused the move keeps the effect here, still bound.
      if (instance->gameObject().parent() != &pool->gameObject()) return;
      pool->Despawn(activeTemplateName, &instance->gameObject());
    } else {
      instance->gameObject().SetActive(false);
    }
  }
  Clear();
}

// Does something only when the host returns before the delayed release ran. The effect is then
// still held, so it is put back in place and resumed without a new spawn.
void AvatarVisualHost::OnEnable() {
  if (!HoldsEffect()) return;
  // Back from the group, where the disable parked it.
  if (platform::RectTransform* parent = Parent();
      parent && spawnedVisual->gameObject().parent() != &parent->gameObject())
    PlaceUnder(*parent);
  if (AnimatedAvatarVisual* visual = animatedVisual.get()) visual->SetPlaybackRequested(true);
  SetStaticVisible(false);
}

void AvatarVisualHost::OnDisable() {
  if (AnimatedAvatarVisual* visual = animatedVisual.get()) visual->SetPlaybackRequested(false);
  SetStaticVisible(true);
  AvatarVisualPool* pool = activePool.get();
  platform::RectTransform* instance = spawnedVisual.get();
  if (!instance) return;
  if (!pool) {
    // Nothing to give it back to: it goes with the host.
    Clear();
    return;
  }
  // Out of the host's tree before the host goes inactive or away: a destroyed host would take the
  // effect with it. This hook runs before the engine walks the host's children, so the move is safe.
  if (AvatarHostUnder(&instance->transform(), transform()))
    instance->gameObject().SetParent(&pool->gameObject(), false);
  if (pool->isActiveAndEnabled())
    pool->StartCoroutine(ReleaseAfterDisable(platform::Ref<AvatarVisualHost>(this), spawnedVisual));
}

// Unbinds once more after Release, which covers a host whose effect has already gone and the early
// return that skips Clear.
void AvatarVisualHost::OnDestroy() {
  if (HoldsEffect()) Release();
  UnbindAvatarHost(this);
}

// After one frame the effect is given back only if the host still exists, is still inactive and
// holds the very instance this routine was started for. A host enabled meanwhile keeps its effect,
// and one that has since taken another instance is not stripped of it by an older routine.
platform::Routine AvatarVisualHost::ReleaseAfterDisable(platform::Ref<AvatarVisualHost> self,
                                                        platform::Ref<platform::RectTransform> instance) {
  co_yield nullptr;
  AvatarVisualHost* host = self.get();
  if (host && !host->isActiveAndEnabled() && host->spawnedVisual.get() && host->spawnedVisual.get() == instance.get())
    host->ShowStatic();
}
