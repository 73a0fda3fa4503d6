/*
 * Fills item slots with emotes and turns a click on one into a chat message. Init comes first, as
 * it stores the close callback and hooks the slots; LoadData then fills them and shows the panel.
 */
#include "hud/widgets/EmoteUI.h"

#include "data/records/ChatRecords.h"
#include "data/records/Equipment.h"
#include "events/ports/ISession.h"
#include "platform/engine/Service.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/ports/IItemUI.h"

void EmoteUI::Init(std::function<void()> close) {
  onClose = std::move(close);
  // The slots hold a reference checked at click time, so a click after the picker is gone does
  // nothing.
  const platform::Ref<EmoteUI> self(this);
  for (const auto& slot : listItemUIs) {
    auto* item = dynamic_cast<IItemUI*>(slot.get());
    if (!item) continue;
    item->SetOnClick([self](const EquipmentRef& e) {
      if (EmoteUI* emotes = self.get()) emotes->OnEmoteClick(e);
    });
    item->SetOnDoubleClick([self](const EquipmentRef& e, int count) {
      if (EmoteUI* emotes = self.get()) emotes->OnEmoteDoubleClick(e, count);
    });
    item->ClearAndDeActiveInfo();
  }
  if (onClose) onClose();
}

void EmoteUI::LoadData(std::vector<EquipmentRef> emotes) {
  listEmotes = std::move(emotes);
  ImportEmoteToItemUI(listEmotes);
  Open();
}

void EmoteUI::ImportEmoteToItemUI(const std::vector<EquipmentRef>& emotes) {
  for (std::size_t i = 0; i < listItemUIs.size(); ++i) {
    auto* item = dynamic_cast<IItemUI*>(listItemUIs[i].get());
    // A skipped slot keeps its index, so its emote is not moved to the next one.
    if (!item) continue;
    if (i < emotes.size())
      item->LoadData(emotes[i]);
    else
      item->ClearAndDeActiveInfo();
  }
}

void EmoteUI::Open() { UIExtension::EnableCanvas(canvasPanel.get()); }

void EmoteUI::Close() {
  if (UIManager* ui = UIManager::instance()) ui->SetIconFocus(nullptr);
  UIExtension::DisableCanvas(canvasPanel.get());
}

void EmoteUI::OnEmoteClick(const EquipmentRef& item) {
  if (!item) return;
  if (ISession* session = platform::Service<ISession>::Get())
    session->SendChat(std::to_string(item->itemId), static_cast<int32_t>(KDR::DataModels::BaseModels::ChatID::Emote));
  // Runs even without a session, so a click closes the chat although nothing was sent.
  if (onClose) onClose();
}
