#pragma once
// A grow-only pool of rows of one list widget. A row is built by the pool's factory, or, without one,
// copied from the template (platform::Instantiate, which copies the components that can be copied);
// the pool places it under the template's parent, hidden. Rows are shown by GetElement and hidden by
// HideAll, never destroyed.
//
//   UIElementCache<ItemRowUI> rows(templateRow, 4, [&] { return BuildItemRow(); });
//   for (size_t i = 0; i < items.size(); ++i) rows[i]->Fill(items[i]);
//   rows.HideAll(items.size());
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Instantiate.h"

template <class T>
class UIElementCache {
 public:
  using Factory = std::function<T*()>;

  // Hides the template and makes `initCount` + 1 rows.
  UIElementCache(T* rowTemplate, int initCount, Factory factory)
      : rowTemplate_(rowTemplate), factory_(std::move(factory)) {
    if (T* t = rowTemplate_.get()) t->gameObject().SetActive(false);
    if (initCount > 0) elements_.reserve(static_cast<std::size_t>(initCount) * 2);
    while (static_cast<int>(elements_.size()) <= initCount && CreateElement()) {}
  }

  // Row `index`, made when needed and shown; null for a negative index or when no row can be made.
  T* GetElement(int index) {
    if (index < 0) return nullptr;
    while (static_cast<int>(elements_.size()) <= index)
      if (!CreateElement()) return nullptr;
    T* row = elements_[static_cast<std::size_t>(index)].get();
    if (row) row->gameObject().SetActive(true);
    return row;
  }
  T* operator[](int index) { return GetElement(index); }

  // Rows copied from the template.
  UIElementCache(T* rowTemplate, int initCount)
      : UIElementCache(rowTemplate, initCount, [tmpl = platform::Ref<T>(rowTemplate)] { return CopyOf(tmpl.get()); }) {}

  // A copy of the template's object, answering the copy of the template component; null when that
  // cannot be copied.
  static T* CopyOf(T* rowTemplate) {
    return rowTemplate ? platform::Instantiate(rowTemplate, rowTemplate->gameObject().parent()) : nullptr;
  }

  int Count() const { return static_cast<int>(elements_.size()); }

  void HideAll(int startIndex) {
    for (std::size_t i = startIndex < 0 ? 0 : static_cast<std::size_t>(startIndex); i < elements_.size(); ++i)
      if (T* row = elements_[i].get()) row->gameObject().SetActive(false);
  }

  // Every row in creation order, shown or hidden (null for one destroyed from outside).
  std::vector<T*> Elements() const {
    std::vector<T*> out;
    out.reserve(elements_.size());
    for (const auto& e : elements_) out.push_back(e.get());
    return out;
  }

  // One more row under the template's parent, hidden; false when the factory made none.
  bool CreateElement() {
    T* row = factory_ ? factory_() : nullptr;
    if (!row) {
      platform::Debug::LogError("[UIElementCache] The row factory made no row");
      return false;
    }
    if (T* t = rowTemplate_.get()) {
      platform::GameObject* parent = t->gameObject().parent();
      if (row->gameObject().parent() != parent) row->gameObject().SetParent(parent, false);
    }
    row->gameObject().SetActive(false);
    elements_.emplace_back(row);
    return true;
  }

  T* rowTemplate() const { return rowTemplate_.get(); }

 private:
  platform::Ref<T> rowTemplate_;
  Factory factory_;
  std::vector<platform::Ref<T>> elements_;
};
