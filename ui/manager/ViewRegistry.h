#pragma once
// The UI manager's view registry: every view collected at start, the look-ups by type (cached per
// type and per type and object name) and by interface, the list of views that update each frame,
// the view to go back to, and the closing of every view.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/widgets/Canvas.h"
#include "ui/BaseView.h"

class ViewRegistry {
 public:
  using IsA = bool (*)(const BaseView*);

  // Every view under the canvases, the inactive ones too; the look-up cache is rebuilt.
  void Collect(const std::vector<platform::Ref<platform::Canvas>>& canvases);
  const std::vector<platform::Ref<BaseView>>& Views() const { return views; }

  void RebuildViewLookupCache();
  void CacheView(std::type_index requestedType, BaseView* view);
  static std::string GetViewCacheKey(std::type_index type, std::string_view name);
  // The view's class name without namespace.
  static std::string TypeNameOf(const BaseView& view);
  // The first view of `type` (for which `is` holds), with that object name when one is given;
  // found by a scan, it is cached under `type`.
  BaseView* FindOfType(std::type_index type, IsA is, std::string_view name);
  // The first collected view for which `is` holds, with that object name when one is given.
  BaseView* FirstWhere(IsA is, std::string_view name) const;
  // The view preloaded and loaded with `param`; null stays null.
  static BaseView* Open(BaseView* view, BaseViewParamRef param);

  void RefreshViewUpdateRegistration(BaseView* view);
  void RebuildViewUpdateList();
  const std::vector<platform::Ref<BaseView>>& UpdateViews() const { return updateViews; }

  void BackView();
  void SetBackView(BaseView* view) { backView = view; }
  bool HaveBackView() const { return static_cast<bool>(backView); }
  // The HUD in its full layout (0) or its reduced one while a window is open (1), unless it is
  // minimised; closing the default views also closes the ingredient window.
  void LoadDefaultView() const;
  void CloseDefaultView() const;
  void CloseAllView(bool includeDefaultView) const;
  // Views that are (or derive from) T stay open when every view but the default ones closes.
  template <class T>
  void KeepOpenOnCloseAll() {
    keepOpenOnCloseAll_.push_back([](const BaseView* v) { return dynamic_cast<const T*>(v) != nullptr; });
  }

 private:
  std::vector<platform::Ref<BaseView>> views;
  std::vector<platform::Ref<BaseView>> updateViews;
  std::unordered_map<std::type_index, std::vector<platform::Ref<BaseView>>> viewsByType;
  std::unordered_map<std::string, platform::Ref<BaseView>> viewsByTypeAndName;
  std::vector<std::function<bool(const BaseView*)>> keepOpenOnCloseAll_;
  platform::Ref<BaseView> backView;
};
