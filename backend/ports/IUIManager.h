#pragma once
// What the backend asks of the UI manager (`UIManager`): dialog texts by number in the player's
// language, and that language. Absent while the game scene loads.
#include <cstdint>
#include <string>

namespace KDR::Mmo {

class IUIManager {
 public:
  virtual ~IUIManager() = default;
  // The dialog's text in the player's current language; empty for a number outside the table.
  virtual std::string GetDialog(int32_t dialogId) const = 0;
  // The player's current language position (`UIManager.languageId`).
  virtual int32_t languageId() const = 0;
};

}  // namespace KDR::Mmo
