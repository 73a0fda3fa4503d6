#pragma once
// More of the later subsystems the UI manager calls: the client clan manager, the villages of the
// world, the session's player objects and walk, the client arena proxies, and the windows and HUD
// parts that the village button, the merge reward and the shared reply handlers drive.
// Same rules as UIServices: an empty slot means that subsystem is not running.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/utils/Signal.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"
#include "ui/services/IWorldViews.h"

class BaseView;

namespace KDR::DataModels::BaseModels {
struct ClanData;
struct ClanRecruitCondition;
struct ClanRecruitment;
struct Equipment;
struct GameDataConfig;
struct SeasonEventResponse;
struct VillageBuilding;
struct VillageData;
enum class LandType : int32_t;
enum class ClanRecruitType : int32_t;
}  // namespace KDR::DataModels::BaseModels

// The client clan manager (`ClientClanManager`).
class IClanClient2 {
 public:
  virtual ~IClanClient2() = default;
  // The local player's clan record; null when none is held.
  virtual std::shared_ptr<const KDR::DataModels::BaseModels::ClanData> clanData() const = 0;
};

// The villages as the world manager and the data hub know them. Installed only while both run.
class IVillageWorld2 {
 public:
  virtual ~IVillageWorld2() = default;
  // Null when the village is unknown.
  virtual std::shared_ptr<const KDR::DataModels::BaseModels::VillageData> GetVillageData(
      const std::string& id) const = 0;
  // The user name of the village's main building object.
  virtual std::string GetMainBuildingId(const KDR::DataModels::BaseModels::VillageBuilding& villageBuilding) const = 0;
};

// The session manager's player objects, land and walk.
class ISessionWorld2 {
 public:
  virtual ~ISessionWorld2() = default;
  // The clan id of the client's player object with that user name; nothing when there is none.
  virtual std::optional<std::string> GetPlayerClanId(const std::string& userName) const = 0;
  virtual void SetMyLandType(KDR::DataModels::BaseModels::LandType landType) = 0;
  // Stops the walk towards a navigation target; the session refuses a wrong client token.
  virtual void StopGoTo(const std::string& clientToken) = 0;
};

// The local player object's item and village look-ups.
class ILocalPlayerWorld2 {
 public:
  virtual ~ILocalPlayerWorld2() = default;
  virtual bool IsPositionInsideVillage(const KDR::DataModels::BaseModels::VillageData& village,
                                       platform::Vector2 position) const = 0;
  // The player's item with that id in any of its containers; null when absent.
  virtual std::shared_ptr<KDR::DataModels::BaseModels::Equipment> GetEquipment(const std::string& id) const = 0;
};

// The client arena manager (`NewArenaManager_Client`).
class IArenaProxies2 {
 public:
  virtual ~IArenaProxies2() = default;
  // The first proxy registered for the arena; null when none.
  virtual const IArenaProxy* TryGetProxy(int32_t arenaId) const = 0;
};

struct UIManagerServices2 {
  IClanClient2* clans = nullptr;
  IVillageWorld2* villages = nullptr;
  ISessionWorld2* session = nullptr;
  ILocalPlayerWorld2* localPlayer = nullptr;  // null while no character is loaded
  IArenaProxies2* arenaProxies = nullptr;

  // The running engine context's services.
  static UIManagerServices2& Current();
};

// ---- windows and HUD parts, found by the UI manager by type name

// `BuildingListView`: the village whose buildings it lists.
class IBuildingListWindow2 {
 public:
  virtual ~IBuildingListWindow2() = default;
  virtual void SetVillageId(const std::string& villageId) = 0;
};

// `RewardView`'s reward pop-up: collects items, then answers the window to load.
class IRewardPopUp2 {
 public:
  virtual ~IRewardPopUp2() = default;
  virtual void AppendEquipment(std::shared_ptr<KDR::DataModels::BaseModels::Equipment> equipment) = 0;
  // Null when there is nothing to show.
  virtual BaseView* Process() = 0;
};
class IRewardWindow2 {
 public:
  virtual ~IRewardWindow2() = default;
  virtual IRewardPopUp2* GetRewardPopUpUI() = 0;
};

// `TeleportUndeadView`.
class IUndeadTeleportWindow2 {
 public:
  virtual ~IUndeadTeleportWindow2() = default;
  virtual void ViewUndeadLandPrize() = 0;
};

// `IngredientView`: the character whose ingredients it lists.
class IIngredientWindow2 {
 public:
  virtual ~IIngredientWindow2() = default;
  virtual void SetOwner(ILocalPlayer* owner) = 0;
};

// The HUD window's game configuration, land and navigation panel.
class IHudWorld2 {
 public:
  virtual ~IHudWorld2() = default;
  virtual void OnGetGameDataConfig(std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> config) = 0;
  virtual void OnLocalPlayerLandTypeChange(KDR::DataModels::BaseModels::LandType landType) = 0;
  // Raised with the client token by the navigation panel's stop button.
  virtual KDR::Signal<std::string>& OnClickNavigationStop() = 0;
};

// The loading view's part in the game configuration.
class IGameConfigReader2 {
 public:
  virtual ~IGameConfigReader2() = default;
  virtual void OnGetGameDataConfig(std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> config) = 0;
};

// `EventView`.
class ISeasonEventWindow2 {
 public:
  virtual ~ISeasonEventWindow2() = default;
  virtual void HandleServerResponse(const KDR::DataModels::BaseModels::SeasonEventResponse& response) = 0;
};

// The windows that follow an item leaving the player's containers.
class IInventoryRemoval2 {  // `InventoryView`
 public:
  virtual ~IInventoryRemoval2() = default;
  virtual void UITweenRemoveEquipment(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
};
class ICraftRemoval2 {  // `CraftView`
 public:
  virtual ~ICraftRemoval2() = default;
  virtual void OnRemoveEquipment(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
};
class IBuildingInfoRemoval2 {  // `BuildingView`'s information panel
 public:
  virtual ~IBuildingInfoRemoval2() = default;
  virtual void OnPlayerEquipmentRemoved(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
};
class ICharacterInfoReload2 {  // `MyCharacterInfoView`
 public:
  virtual ~ICharacterInfoReload2() = default;
  virtual void ReloadAll(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
};

// `ClanRecruitSettingPanel` and its `ClanRecruitElementUI` children.
class IClanRecruitSettingPanel2 {
 public:
  virtual ~IClanRecruitSettingPanel2() = default;
  virtual bool isCruiting() const = 0;
  virtual KDR::DataModels::BaseModels::ClanRecruitType recruitType() const = 0;
  // The container of the element objects; null when the panel has none.
  virtual platform::Transform* contentRecruitElements() const = 0;
};
class IClanRecruitElement2 {
 public:
  virtual ~IClanRecruitElement2() = default;
  // Null when the element carries no condition.
  virtual std::shared_ptr<KDR::DataModels::BaseModels::ClanRecruitCondition> clanRecruitConditionData() const = 0;
};
