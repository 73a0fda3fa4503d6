#pragma once
// The text of a dialog number for the map and travel windows, in the player's language; empty
// without a UI manager.
#include <cstdint>
#include <string>

#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"

inline std::string MapDialog(int32_t dialogId) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetDialog(dialogId) : std::string();
}
