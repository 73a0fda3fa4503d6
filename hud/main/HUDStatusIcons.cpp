/*
 * Shows running effects and buffs as icons taken from object pools, tracked in one list for
 * effects and one for buffs. An added effect gets a new icon, while a buff already shown only has
 * its time renewed, so a buffId keeps a single icon. An icon that expires reports back through
 * onExpired and is dropped from its list; the remove and clear methods drop it first and then call
 * Clear on it.
 */
#include "hud/main/HUDStatusIcons.h"

#include <algorithm>

#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "hud/main/HUDView.h"
#include "hud/widgets/StatusIconLook.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Service.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"

using KDR::DataModels::BaseModels::Buff;
using KDR::DataModels::BaseModels::Effect;
using KDR::DataModels::BaseModels::IDataHub;

// Returns null when the pool is missing or its object has no icon component; such an object goes
// back to the pool so that it is not lost.
RectEffectStatusUi* HUDStatusIcons::Spawn(const char* pool, platform::GameObject* holder) {
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  platform::GameObject* go = pools.HasPool(pool) ? pools.Get(pool) : nullptr;
  auto* icon = go ? go->GetComponent<RectEffectStatusUi>() : nullptr;
  if (!icon) {
    if (go) pools.Return(pool, go);
    return nullptr;
  }
  if (holder) go->transform().SetParent(&holder->transform(), false);
  // A reused object may still carry the position of its last use.
  go->transform().SetLocalPosition(platform::Vector3{});
  return icon;
}

void HUDStatusIcons::OnAddEffect(const std::shared_ptr<Effect>& effect) {
  const IDataHub* hub = platform::Service<IDataHub>::Get();
  if (!effect || !UIManager::instance() || !hub) return;
  const StatusIconLook look = StatusIconLook::Of(effect->effectId, false);
  // Blessings use their own pool only when its template is assigned, otherwise the common one.
  const char* pool = look.blessing && blessingEffectStatusTemplate ? kBlessingEffectPool : kEffectPool;
  RectEffectStatusUi* icon = Spawn(pool, effectStatusHolder.get());
  if (!icon) return;
  effectStatusUIList.emplace_back(icon);
  // An end time 20 seconds ahead of the hub's clock gives 20; one already past gives a negative
  // value, passed on as it is.
  const double seconds =
      (KDR::DataModel::Utils::DataUtils::StringToTime(effect->endTime) - hub->CurrentTime()).TotalSeconds();
  icon->SetUp(seconds, look.sprite, !look.debuff);
  // The icon may outlive the view (it belongs to its pool).
  icon->onExpired = [view = platform::Ref<HUDView>(&view_)](RectEffectStatusUi* expired) {
    if (HUDView* v = view.get()) v->statusIcons.RemoveEffect(expired);
  };
}

void HUDStatusIcons::ClearEffect() {
  // The list is emptied before the icons are cleared, so a callback that removes an icon cannot
  // change the list being walked.
  auto icons = std::move(effectStatusUIList);
  effectStatusUIList.clear();
  for (auto& icon : icons)
    if (RectEffectStatusUi* live = icon.get()) live->Clear();
}

void HUDStatusIcons::RemoveEffect(RectEffectStatusUi* icon) {
  std::erase_if(effectStatusUIList, [icon](const platform::Ref<RectEffectStatusUi>& r) { return r.get() == icon; });
}

void HUDStatusIcons::OnAddBuff(const std::shared_ptr<Buff>& buff) {
  if (!buff) return;
  RectEffectStatusUi* kept = nullptr;
  // Walks backwards so that erasing does not shift entries still to be visited. The last match is
  // kept and earlier ones go: with ids 7, 3, 7, a buff 7 keeps the third icon and clears the
  // first.
  for (std::size_t i = buffUIList.size(); i-- > 0;) {
    RectEffectStatusUi* icon = buffUIList[i].get();
    if (!icon) {
      buffUIList.erase(buffUIList.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (icon->buffId != buff->buffId) continue;
    if (!kept) {
      kept = icon;
      continue;
    }
    buffUIList.erase(buffUIList.begin() + static_cast<std::ptrdiff_t>(i));
    icon->Clear();
  }
  if (kept) {
    kept->SetDuration(buff->remaninngTime);
    return;
  }
  RectEffectStatusUi* icon = Spawn(kBuffPool, buffStatusHolder.get());
  if (!icon) return;
  buffUIList.emplace_back(icon);
  platform::SpriteRef sprite = UIRes::FindUIElement<int32_t, platform::SpriteRef>(buff->buffId);
  if (!sprite)
    if (const UIResourceDatabase* db = UIRes::DB()) sprite = db->defaultIcon;
  icon->SetUp(buff->remaninngTime, sprite, true);
  // Later calls find the icon by this id, and a pooled icon may hold that of an earlier buff.
  icon->buffId = buff->buffId;
  icon->onExpired = [view = platform::Ref<HUDView>(&view_)](RectEffectStatusUi* expired) {
    if (HUDView* v = view.get()) v->statusIcons.RemoveBuff(expired);
  };
}

void HUDStatusIcons::RemoveBuff(int32_t buffId) {
  for (std::size_t i = buffUIList.size(); i-- > 0;) {
    RectEffectStatusUi* icon = buffUIList[i].get();
    // Dead references fall through and are erased too, whatever id was asked for.
    if (icon && icon->buffId != buffId) continue;
    buffUIList.erase(buffUIList.begin() + static_cast<std::ptrdiff_t>(i));
    if (icon) icon->Clear();
  }
}

// Only forgets the icon, without calling Clear, as it serves icons that have expired by
// themselves.
void HUDStatusIcons::RemoveBuff(RectEffectStatusUi* icon) {
  std::erase_if(buffUIList, [icon](const platform::Ref<RectEffectStatusUi>& r) { return r.get() == icon; });
}

void HUDStatusIcons::ClearBuff() {
  auto icons = std::move(buffUIList);
  buffUIList.clear();
  for (auto& icon : icons)
    if (RectEffectStatusUi* live = icon.get()) live->Clear();
}
