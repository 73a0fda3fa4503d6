#pragma once
// What the item widgets ask of the running client: the local player object, notices and toasts by
// dialog number, UI sounds, the click time and the focus frame. Each call is skipped while its
// provider does not run (a headless client, a test without a UI manager).
#include <functional>
#include <memory>
#include <string>

#include "data/ports/RecordsForward.h"

namespace platform {
class Component;
}
class PlayerBehavior;
class UIManager;

namespace ItemWidgetServices {

using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;

// The local player object of this client; null without one.
PlayerBehavior* LocalPlayer();
// The live record of one of the local player's items; null when it holds none of that id.
EquipmentPtr LiveEquipment(const std::string& id);
UIManager* Manager();
void Toast(int dialog);
void Notice(int dialog);
// A confirmation with that text (or dialog); either answer may be empty.
void Confirm(
    const std::string& text, std::function<void()> onOk, std::function<void()> onCancel = [] {});
void Confirm(
    int dialog, std::function<void()> onOk, std::function<void()> onCancel = [] {});
void PlayUISound(const std::string& name);
void SetLastTimeClick();
// Null drops the frame.
void SetIconFocus(platform::Component* cell);
bool IsInShipLand();
// A player-supplied text made safe for a rich-text label: it cannot open or close a tag.
std::string EscapeTags(const std::string& text);

}  // namespace ItemWidgetServices
