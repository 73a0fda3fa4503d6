#pragma once
// The character's titles as a scrolled list of names, one title a row; tapping a row hands its title
// item to the window. The list is the data source of its recycling list.
#include <cstdint>
#include <functional>
#include <memory>

#include "data/ports/RecordsForward.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/records/Nullable.h"
#include "quests/profile/CollectionTabContent.h"
#include "social/chat/SocialListView.h"

namespace platform {
class RichText;
}  // namespace platform
class TabButtonUI;
class UIElementHost;

class CollectionTitle_ItemUI : public platform::Component {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;

  platform::Ref<UIElementHost> uiElementHost;
  platform::Ref<platform::RichText> titleText;
  platform::Ref<TabButtonUI> tabButtonUI;
  bool initOnAwake = false;

  platform::RichText* TitleText() const { return titleText.get(); }
  void Initialized();
  // The title's name in language 0 (kept as it was when the title has no record), and the row's tap.
  void SetData(std::function<void(const EquipmentPtr&)> onClickTitle, const EquipmentPtr& title);

 protected:
  void Awake() override;
};

class TitleTabContent : public platform::Component, public ISocialListSource {
 public:
  using EquipmentPtr = CollectionTitle_ItemUI::EquipmentPtr;
  static constexpr float kRowHeight = 120;

  platform::Ref<SocialListView> scroller;
  platform::Ref<CollectionTitle_ItemUI> cellViewTemplate;
  platform::List<EquipmentPtr> datas{};
  std::function<void(const EquipmentPtr&)> onClickEquipment;
  // Shown instead of the list while the character has no title (may be unset).
  platform::Ref<platform::GameObject> emptyNote;

  void OnInitialized(std::function<void(const EquipmentPtr&)> onClick);
  void ReloadData(const platform::List<EquipmentPtr>& list);

  int32_t GetNumberOfCells() override;
  float GetCellViewSize(int32_t dataIndex) override;
  platform::GameObject* GetCellView(SocialListView& list, int32_t dataIndex) override;

 protected:
  void OnDestroy() override;
};
