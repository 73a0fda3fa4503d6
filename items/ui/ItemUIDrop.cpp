/*
 * Moves a pooled icon to its destination and then tells the receiver that it has landed. A caller
 * fills the flyer and starts one of three flights; each flight's end runs its own completion
 * method, and all of them, like ForceComplete, finish in ReturnToPool. Because the object is
 * reused, fields from an earlier flight persist until a new start overwrites them. The code at the
 * end teaches the engine how to copy a template flyer for the pool.
 */
#include "items/ui/ItemUIDrop.h"

#include "data/records/Equipment.h"
#include "items/ui/InventoryView.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/ObjectPool.h"
#include "platform/widgets/Tween.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/ports/IHUDView.h"

void ItemUIDrop::LoadUi(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) {
  // Stored before the null test, so a null item still replaces the one left from an earlier
  // flight; the icon is then not touched.
  cache = equipment;
  if (!equipment) return;
  UIExtension::DisplayEquipmentUI(*equipment, icon.get(), nullptr);
  if (platform::Image* i = icon.get()) ItemUI::SetObject(&i->gameObject(), true);
}

void ItemUIDrop::Jump(platform::Vector3 target, std::function<void()> done) {
  platform::Transform* t = &transform();
  platform::Vector3 start = t->position();
  platform::Tweens::Scale(t, 1.15f, kFlightSeconds).SetLink(this);
  // A single jump of height 3 towards the target.
  platform::Tweens::Value(0, 1, kFlightSeconds,
                          [t, start, target](float k) {
                            platform::Vector3 p = start + (target - start) * k;
                            // The arc is 0 at both ends and 3 at the middle: k = 0.5 gives 3 * 4 *
                            // 0.5 * 0.5 = 3, and k = 0.25 gives 2.25. The flyer therefore ends
                            // exactly on the target.
                            p.y += 3 * 4 * k * (1 - k);
                            t->SetPosition(p);
                          })
      .SetLink(this)
      .OnComplete(std::move(done));
}

void ItemUIDrop::RunAnimation(InventoryView* view, platform::Vector3 target, TweenSlotTarget slot) {
  // View and slot are set before the jump because OnComplete reads them on landing.
  inventoryView = view;
  tweenSlotTarget = slot;
  Jump(target, [self = platform::Ref<ItemUIDrop>(this)] {
    if (ItemUIDrop* d = self.get()) d->OnComplete();
  });
}

void ItemUIDrop::SetUpIngredient(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment,
                                 InventoryView* view) {
  cache = equipment;
  inventoryView = view;
  if (equipment) UIExtension::DisplayEquipmentUI(*equipment, icon.get(), nullptr);
  // Without a view the target is the flyer's own position, so it hops up and comes down in place.
  platform::Vector3 target = transform().position();
  if (view) target = view->IngredientButtonPosition(target);
  Jump(target, [self = platform::Ref<ItemUIDrop>(this)] {
    if (ItemUIDrop* d = self.get()) d->OnIngredientComplete();
  });
}

void ItemUIDrop::SetUpAd(platform::Vector3 adTargetLocal) {
  // A reused flyer may still point at a bag view, and ForceComplete would then report to it.
  inventoryView = nullptr;
  platform::Tweens::MoveLocal(&transform(), adTargetLocal, kAdFlightSeconds)
      .SetLink(this)
      .OnComplete([self = platform::Ref<ItemUIDrop>(this)] {
        if (ItemUIDrop* d = self.get()) d->OnAdComplete();
      });
}

void ItemUIDrop::ForceComplete() {
  // The tweens stop first, so that none goes on moving an object already handed back to the pool.
  platform::Tweens::Kill(this);
  if (InventoryView* v = inventoryView.get()) v->RemoveFlyer(this);
  ReturnToPool();
}

void ItemUIDrop::OnComplete() {
  InventoryView* v = inventoryView.get();
  if (v) {
    v->OnCollectionEquipment(cache, tweenSlotTarget.inventoryIndex, tweenSlotTarget.slotIndex);
    v->RemoveFlyer(this);
  }
  ReturnToPool();
}

void ItemUIDrop::OnIngredientComplete() {
  if (InventoryView* v = inventoryView.get()) v->RemoveFlyer(this);
  ReturnToPool();
}

void ItemUIDrop::OnAdComplete() {
  UIManager* m = UIManager::instance();
  if (IHudWindow* hud = m ? m->FindViewWith<IHudWindow>() : nullptr) hud->ActiveAd();
  ReturnToPool();
}

void ItemUIDrop::ReturnToPool() {
  // Undoes the growth to 1.15 from Jump, so the next flight starts at normal size.
  transform().SetLocalScale({1, 1, 1});
  // If the pool doesn't take the object, it is hidden instead of being left on screen.
  if (!platform::ObjectPools::Current().Return(poolName, &gameObject())) gameObject().SetActive(false);
}

namespace {

// A flyer copied from its template by its pool: the copy points at its own icon and holds no item.
platform::Component* CopyItemUIDrop(const platform::Component& original, platform::GameObject& target,
                                    platform::CloneMap& map) {
  const auto& from = static_cast<const ItemUIDrop&>(original);
  auto* to = target.AddComponent<ItemUIDrop>();
  if (!to) return nullptr;
  to->poolName = from.poolName;
  // This still points at the template's icon; the AfterCopy step swaps it for the copied one once
  // the copies exist.
  to->icon = from.icon;
  map.AfterCopy([copy = platform::Ref<ItemUIDrop>(to)](const platform::CloneMap& copies) {
    if (ItemUIDrop* c = copy.get()) c->icon = copies.CopyOrSelf(c->icon.get());
  });
  return to;
}

[[maybe_unused]] const bool kItemUIDropCopies =
    platform::ComponentCopies::Register(typeid(ItemUIDrop), &CopyItemUIDrop);

}  // namespace
