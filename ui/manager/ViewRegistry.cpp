/*
 * Keeps the collected views and answers look-ups over them. Collect fills the main list and from
 * it the two look-up caches; FindOfType reads a cache first and falls back to a scan whose hit it
 * stores, while FirstWhere scans without caching. The update list is a separate subset that
 * Collect leaves as it is, so RebuildViewUpdateList or RefreshViewUpdateRegistration has to bring
 * it in line when views or their open state change.
 */
#include "ui/manager/ViewRegistry.h"

#include "core/utils/TypeName.h"
#include "events/EventDispatcher.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IIngredientWindow.h"

using platform::Ref;

namespace {
template <class I>
bool Is(const BaseView* v) {
  return dynamic_cast<const I*>(v) != nullptr;
}
}  // namespace

void ViewRegistry::Collect(const std::vector<Ref<platform::Canvas>>& canvases) {
  views.clear();
  for (const Ref<platform::Canvas>& canvas : canvases)
    if (platform::Canvas* c = canvas.get())
      for (BaseView* view : c->gameObject().GetComponentsInChildren<BaseView>(true)) views.emplace_back(view);
  RebuildViewLookupCache();
}

std::string ViewRegistry::TypeNameOf(const BaseView& view) { return TypeShortName(typeid(view)); }

std::string ViewRegistry::GetViewCacheKey(std::type_index type, std::string_view name) {
  std::string key = KDR::Demangle(type.name());
  key += '|';
  key += name;
  return key;
}

void ViewRegistry::RebuildViewLookupCache() {
  viewsByType.clear();
  viewsByTypeAndName.clear();
  for (const Ref<BaseView>& ref : views) {
    BaseView* view = ref.get();
    if (!view) continue;
    // typeid on the dereferenced view gives its runtime class, so the rebuild files a view under
    // its most derived type only; a request for a base class or interface can miss here until a
    // scan has cached the hit.
    const std::type_index type(typeid(*view));
    viewsByType[type].push_back(ref);
    // try_emplace keeps the first entry: of two views with the same class and object name, the one
    // collected earlier wins.
    viewsByTypeAndName.try_emplace(GetViewCacheKey(type, view->gameObject().name()), ref);
  }
}

void ViewRegistry::CacheView(std::type_index requestedType, BaseView* view) {
  if (!view) return;
  auto& list = viewsByType[requestedType];
  bool listed = false;
  for (const auto& v : list) listed = listed || v.get() == view;
  if (!listed) list.emplace_back(view);
  viewsByTypeAndName.try_emplace(GetViewCacheKey(requestedType, view->gameObject().name()), view);
}

BaseView* ViewRegistry::FindOfType(std::type_index type, IsA is, std::string_view name) {
  if (name.empty()) {
    auto it = viewsByType.find(type);
    if (it != viewsByType.end())
      for (const auto& v : it->second)
        if (BaseView* view = v.get(); view && is(view)) return view;
  } else {
    auto it = viewsByTypeAndName.find(GetViewCacheKey(type, name));
    if (it != viewsByTypeAndName.end())
      if (BaseView* view = it->second.get(); view && is(view)) return view;
  }
  // Reached on a cache miss and also when the cached views are gone or fail the test; collection
  // order decides which match is returned.
  for (const Ref<BaseView>& ref : views) {
    BaseView* view = ref.get();
    if (!view || !is(view)) continue;
    if (!name.empty() && view->gameObject().name() != name) continue;
    CacheView(type, view);
    return view;
  }
  return nullptr;
}

BaseView* ViewRegistry::FirstWhere(IsA is, std::string_view name) const {
  for (const auto& v : views) {
    BaseView* view = v.get();
    if (!view || (!name.empty() && view->gameObject().name() != name)) continue;
    if (is(view)) return view;
  }
  return nullptr;
}

BaseView* ViewRegistry::Open(BaseView* view, BaseViewParamRef param) {
  if (view) {
    view->Preload();
    view->Load(std::move(param));
  }
  return view;
}

void ViewRegistry::RefreshViewUpdateRegistration(BaseView* view) {
  if (!view) return;
  bool known = false;
  for (const auto& v : views) known = known || v.get() == view;
  if (!known) return;
  // Removing the old entry before testing again keeps a view from being listed twice and drops one
  // that no longer qualifies; a view that still does moves to the end.
  for (auto it = updateViews.begin(); it != updateViews.end(); ++it)
    if (it->get() == view) {
      updateViews.erase(it);
      break;
    }
  if (view->UpdateOnClose() || view->IsOpen()) updateViews.emplace_back(view);
}

void ViewRegistry::RebuildViewUpdateList() {
  updateViews.clear();
  for (const auto& ref : views)
    if (BaseView* v = ref.get(); v && (v->UpdateOnClose() || v->IsOpen())) updateViews.push_back(ref);
}

void ViewRegistry::BackView() {
  BaseView* view = backView.get();
  // Cleared before Load, so a back view set during that call is not wiped afterwards.
  backView = nullptr;
  if (view) view->Load(nullptr);
}

void ViewRegistry::LoadDefaultView() const {
  auto* hud = dynamic_cast<IHudWindow*>(FirstWhere(&Is<IHudWindow>, {}));
  if (hud && !hud->IsMinimizeMode()) hud->ApplyLayoutMode(0);
}

void ViewRegistry::CloseDefaultView() const {
  auto* hud = dynamic_cast<IHudWindow*>(FirstWhere(&Is<IHudWindow>, {}));
  if (hud && !hud->IsMinimizeMode()) hud->ApplyLayoutMode(1);
  if (BaseView* ingredients = FirstWhere(&Is<IIngredientWindow>, {})) ingredients->Close();
}

void ViewRegistry::CloseAllView(bool includeDefaultView) const {
  // The loop runs over a copy, so a change to the registry's list during Close cannot invalidate
  // the iteration.
  const std::vector<Ref<BaseView>> all = views;
  for (const auto& ref : all) {
    BaseView* view = ref.get();
    if (!view || !view->IsOpen()) continue;
    if (!includeDefaultView) {
      if (view->IsDefaultView()) continue;
      bool keep = false;
      for (const auto& kept : keepOpenOnCloseAll_) keep = keep || kept(view);
      if (keep) continue;
    }
    view->Close();
  }
}
