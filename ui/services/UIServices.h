#pragma once
// The later subsystems the UI calls, one small interface each, installed per engine context by
// whoever implements them (the session, the data hub, sound, the world, ...). A slot left empty
// means that subsystem is not running: the UI skips what it would have asked of it. The installer
// keeps the object alive and empties the slot before the object goes.
#include <functional>
#include <memory>
#include <string>

#include "core/ports/IDevice.h"
#include "core/ports/ISoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "ui/services/IBadWordFilter.h"
#include "ui/services/IBattleManager.h"
#include "ui/services/IClientManager.h"
#include "ui/services/INoticeManager.h"

class BaseView;

// The world camera.
class IWorldCamera {
 public:
  virtual ~IWorldCamera() = default;
  virtual void SetOrthographicSize(float size) = 0;
};

// The primary pointer of the frame (the mouse button or the first touch), in screen units.
class IPointerInput {
 public:
  virtual ~IPointerInput() = default;
  virtual bool GetPrimaryDown() const = 0;
  virtual bool GetPrimaryUp() const = 0;
  virtual platform::Vector2 position() const = 0;
};

// What a tap on the game world hits: the building, player or NPC under the pointer and its window.
class IWorldTapHandler {
 public:
  virtual ~IWorldTapHandler() = default;
  // False when the tap stops early (a building is being placed).
  virtual bool OnWorldTap(platform::Vector2 screenPoint, bool blockOtherPlayerClick, bool blockBuildingClick) = 0;
};

// Animated avatars shown inside windows, which go back to their pool.
class IAvatarVisuals {
 public:
  virtual ~IAvatarVisuals() = default;
  virtual void ReleaseInHierarchy(platform::Transform& root) = 0;
  virtual void ReleaseAll() = 0;
};

// The building placement on the world.
class IWorldPlacement {
 public:
  virtual ~IWorldPlacement() = default;
  // An active placement is cancelled when a view other than the HUD opens.
  virtual void CancelForOpenedView(BaseView& view) = 0;
  virtual void CleanupActivePlacement() = 0;
};

// The game web API's analytics events.
class IGameApi {
 public:
  virtual ~IGameApi() = default;
  virtual void SendAnalyticsEvent(const std::string& eventName, const std::string& detail, double value) = 0;
};

// The character objects of the scene (players, mobs, NPCs, buildings).
class ICharacterObjects {
 public:
  virtual ~ICharacterObjects() = default;
  // Destroys the scene object of every one, inactive ones included.
  virtual void DestroyAllCharacterObjects() = 0;
};

// The auto-play navigation.
class INavigation {
 public:
  virtual ~INavigation() = default;
  virtual void SetHudView(BaseView* hudView) = 0;
  virtual void Stop() = 0;
};

// The world map view.
class IMapManager {
 public:
  virtual ~IMapManager() = default;
  virtual void ReloadMap() = 0;
  virtual void ResetMap() = 0;
};

// The asset loader.
class IAssetManager {
 public:
  virtual ~IAssetManager() = default;
  virtual void UnloadUnusedAssets() = 0;
};

struct UIServices {
  IClientManager* clientManager = nullptr;
  IBattleManager* battleManager = nullptr;
  ISoundManager* soundManager = nullptr;
  INoticeManager* notices = nullptr;
  IDevice* device = nullptr;
  IWorldCamera* worldCamera = nullptr;
  IPointerInput* pointer = nullptr;
  IWorldTapHandler* worldTap = nullptr;
  IAvatarVisuals* avatars = nullptr;
  IWorldPlacement* placement = nullptr;
  IGameApi* gameApi = nullptr;
  ICharacterObjects* characters = nullptr;
  INavigation* navigation = nullptr;
  IMapManager* map = nullptr;
  IAssetManager* assets = nullptr;
  // Makes the bad-word filter the UI manager loads at start.
  std::function<std::unique_ptr<IBadWordFilter>()> badWordFilterFactory;

  // The running engine context's services.
  static UIServices& Current();
};
