#pragma once
// The item actions that the item window and the click strategies share: the take-off check with
// its notices, the skin use with its lock, crafted-item and wallet PIN steps, and the request
// token and pass code of the session. The server checks every one of them again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "data/ports/RecordsForward.h"

class PlayerBehavior;
namespace platform {
class Component;
}

namespace ItemActions {

using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;

int32_t ApiToken();
bool HasWalletCode();
// The pass code entered since login; empty when none.
std::string CachedPassCode();

// Whether taking the item off fits the bags: notice 27 (and the ingredient bag opens) or 26 when
// it does not. False without a player.
bool CanUnEquip(const KDR::DataModels::BaseModels::Equipment& item);
// Opens the PIN window (`pinWindow`, an IPinWindow component, or the UI manager's when null);
// `onSuccess` runs after a PIN was entered.
void CheckPin(std::function<void()> onSuccess, platform::Component* pinWindow = nullptr);
// Runs `send` with the pass code to send: the held one, or, when the account has a PIN and none is
// held yet, the one the PIN window takes first; the empty text for an account without a PIN.
void WithPassCode(std::function<void(const std::string&)> send, platform::Component* pinWindow = nullptr);

// The steps of using a skin: a locked item shakes; a crafted worn item of the same type asks
// confirmation 301 first; an account with a wallet code sends the cached code, read when the
// request goes out, or asks for the PIN first (then closes the window).
struct SkinUse {
  std::function<void()> shakeLock;
  std::function<void()> closeWindow;
  platform::Component* pinWindow = nullptr;
};
void UseSkin(const std::string& equipmentId, const SkinUse& hooks);
// Sends the use request with the pass code cached at the moment it goes out.
void SendUseWithCachedCode(const std::string& equipmentId);

}  // namespace ItemActions
