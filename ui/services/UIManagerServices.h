#pragma once
// The later subsystems the UI manager's services call, beside those of UIServices: the account side of the session, the local player, the character camera, the arenas, the
// UI resource database and the sprite loader.
// Same rules as UIServices: an empty slot means that subsystem is not running; the installer keeps
// the object alive and empties the slot before it goes.
#include "events/ports/ILocalPlayer.h"
#include "ui/services/IAccountSession.h"
#include "ui/services/IUIResources.h"
#include "ui/services/IWorldViews.h"

struct UIManagerServices {
  IAccountSession* account = nullptr;
  ILocalPlayer* localPlayer = nullptr;
  ICharacterCamera* camera = nullptr;
  IArenaClient* arenas = nullptr;
  IUIResourceDatabase* resources = nullptr;
  ISpriteLoader* sprites = nullptr;
  IPlacementState* placementState = nullptr;
  IMiddleNotice* middleNotice = nullptr;
  IBuildingEquipmentCache* buildingEquipment = nullptr;  // the asset manager; null in a headless run

  // The running engine context's services.
  static UIManagerServices& Current();
};
