#pragma once
// The UI resource database (UIRes::DB()) and the asset manager behind the icon builders'
// interfaces, for a run where no other implementation is bound.
#include "ui/ports/IAssetManager.h"
#include "ui/ports/IUIResourceDatabase.h"

namespace UIAssetAdapters {

// The bound database, else the built-in one; null when neither is there.
IUIResourceDatabase* Database();
// The bound loader, else the running asset manager; null in a headless run.
IAssetManager* Sprites();

}  // namespace UIAssetAdapters
