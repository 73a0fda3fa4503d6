#pragma once
// The emote picker inside the chat window: its slots show the player's emote items, and tapping one
// sends it to the chat and closes the chat window.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/widgets/CanvasGroup.h"

namespace KDR::DataModels::BaseModels {
struct Equipment;
}

class EmoteUI : public platform::Component {
 public:
  using EquipmentRef = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;

  std::vector<EquipmentRef> listEmotes;
  std::vector<platform::Ref<platform::Component>> listItemUIs;  // IItemUI components
  platform::Ref<platform::CanvasGroup> canvasPanel;
  std::function<void()> onClose;

  // Binds the slots, clears them, and runs `close` once when given.
  void Init(std::function<void()> close);
  void LoadData(std::vector<EquipmentRef> emotes);
  // Item i in slot i; emotes beyond the slots are not shown.
  void ImportEmoteToItemUI(const std::vector<EquipmentRef>& emotes);
  void Open();
  void Close();
  void OnEmoteClick(const EquipmentRef& item);
  void OnEmoteDoubleClick(const EquipmentRef& item, int count) {
    (void)count;
    OnEmoteClick(item);
  }
};
