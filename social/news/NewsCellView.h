#pragma once
// One row of the news list: title, type, summary and date of a news item, its thumbnail (centre
// cropped) and the "new" ribbon while the item is less than 7 days old. The cell keeps its own copy
// of the item with the feed generation and position it came from, so a tap names the item without
// holding a pointer into a feed that may have been replaced. A change of the thumbnail's size
// re-crops it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "data/download/GameNewsRecord.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "platform/records/DateTime.h"
#include "platform/widgets/UIEvent.h"
#include "social/news/NewsImageBinding.h"

namespace platform {
class Button;
class Text;
}  // namespace platform
class UIElementHost;

class NewsCellView : public platform::Component {
 public:
  using GameNewsRecord = KDR::Mmo::DataModels::Common::GameNewsRecord;
  // The feed generation and position of the item the cell shows.
  using SelectCallback = std::function<void(int32_t generation, std::size_t index)>;
  // The device's local time; empty reads the device clock (copies of a template share it).
  using LocalClock = std::function<platform::DateTime()>;

  platform::Ref<UIElementHost> uiElementHost;
  platform::Ref<platform::Text> title, type, date, summary;
  platform::Ref<platform::GameObject> newRibbon;
  platform::Ref<platform::Button> select;
  platform::Ref<platform::RawImage> thumbnailImage;
  std::unique_ptr<NewsImageBinding> thumbnail;
  std::optional<GameNewsRecord> record;
  SelectCallback onSelect;
  LocalClock localNow;
  bool initialized = false;

  // Shows `item` (none: an empty, untappable cell); `clicked` hears the tap.
  void Bind(const GameNewsRecord* item, int32_t generation, std::size_t index, SelectCallback clicked);
  void RefreshCellView();
  void Select();
  void OnBeforeCellViewRelease();
  // The widgets from the registry, once (a copied cell has them from its template's).
  void ResolveWidgets();
  // Rich text off and the value, empty when missing; nothing without a widget.
  static void SetPlainText(platform::Text* widget, std::string_view value);

 protected:
  void OnDisable() override { OnBeforeCellViewRelease(); }
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void LookUpWidgets();
  void Recrop();
  int32_t generation_ = 0;
  std::size_t index_ = 0;
  platform::Vector2 croppedSize_{};  // the thumbnail's size at its last crop
  platform::UIListenerId selectListener_;
};
