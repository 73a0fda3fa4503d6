#pragma once
// The UI resource database (UIRes::DB()) and the asset manager behind the icon builders'
// interfaces, for a run where no other implementation is installed.
#include "ui/services/IUIResources.h"

namespace UIAssetAdapters {

// The installed database, else the built-in one; null when neither is there.
IUIResourceDatabase* Database();
// The installed loader, else the running asset manager; null in a headless run.
ISpriteLoader* Sprites();

}  // namespace UIAssetAdapters
