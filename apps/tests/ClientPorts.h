/*
 * Turns interface types into plain rows that a test can loop over: a label, a function that looks
 * the interface up in platform::Service, and the expected outcome. Port<I>() makes one row and
 * ClientPorts() gathers the rows into a fresh vector. The rows hold no port pointers, and building
 * them looks nothing up; the lookup happens when a caller runs a row's function. That makes the
 * moment of the call matter: the client must already be composed, and some rows marked unbound
 * gain a provider later, once the server's objects spawn.
 */
#pragma once
// Every port the client calls, for the client's wiring test: each one the composed client must
// bind, and the few it leaves unbound on purpose, each with its reason. A new call of a port on
// the client adds its line here.
#include <string>
#include <vector>

#include "characters/ports/IAreaClashManager.h"
#include "characters/ports/IPlayerLoadSteps.h"
#include "core/log/ILogger.h"
#include "core/ports/IDevice.h"
#include "core/ports/IGameNewsClient.h"
#include "core/ports/ISoundManager.h"
#include "data/ports/IBoxOpening.h"
#include "data/ports/IBuildingEquipmentCache.h"
#include "data/ports/IClanBuildingPlacement.h"
#include "data/ports/IClanFoundingCost.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IClientQuestManager.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IEventTimeExtension.h"
#include "data/ports/IMarketOrderQuery.h"
#include "data/ports/IMmoApiManager.h"
#include "data/ports/INoticeManager.h"
#include "data/ports/IQuestManager.h"
#include "data/ports/IServerMailManager.h"
#include "data/ports/IStoredArenas.h"
#include "data/ports/IVikingVillageGate.h"
#include "data/ports/IVikingVillageManager.h"
#include "data/ports/IWorld.h"
#include "events/ports/IGameLogicBehavior.h"
#include "events/ports/INotifyDotManager.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "items/ports/IKeySale.h"
#include "items/ports/IMergeIngredientRules.h"
#include "items/ports/ITrapPlacementRules.h"
#include "net/ports/IChatService.h"
#include "net/ports/IEventManager.h"
#include "net/ports/INewArenaManager.h"
#include "platform/engine/Service.h"
#include "platform/services/AppAnalyticsSdk.h"
#include "platform/services/AttributionSdk.h"
#include "platform/services/ConsentSdk.h"
#include "platform/services/CredentialStore.h"
#include "platform/services/GameMetricsSdk.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/PlatformDependencies.h"
#include "platform/services/PushMessagingSdk.h"
#include "platform/services/RewardedAdsSdk.h"
#include "platform/services/SocialSdk.h"
#include "platform/widgets/TextMeasurer.h"
#include "server/datahub/ITournamentSchedule.h"
#include "session/ports/IAdManager.h"
#include "session/ports/IAnalyticsManager.h"
#include "session/ports/IMmoAdminApiManager.h"
#include "session/ports/IPushNotificationManager.h"
#include "ui/ports/IAnimationHelper.h"
#include "ui/ports/IAssetManager.h"
#include "ui/ports/IAvatarVisualHost.h"
#include "ui/ports/IBadWordFilter.h"
#include "ui/ports/ICharacterCamera.h"
#include "ui/ports/ICharacterObjects.h"
#include "ui/ports/IFinalWarManager.h"
#include "ui/ports/INavigationManager.h"
#include "ui/ports/INewArenaManagerClient.h"
#include "ui/ports/IUIResourceDatabase.h"
#include "ui/ports/IWorldPlacementController.h"
#include "ui/ports/IWorldView.h"
#include "world/manager/LootRandom.h"
#include "world/ports/IChestOpening.h"
#include "world/ports/IMobManager.h"

namespace client_ports {

// One row of the table, with the interface type erased so that rows for unrelated ports fit in one
// vector. It is an aggregate that Port() fills by position, so reordering the fields means
// changing that braced return too. It must also stay copyable, since ClientPorts() returns its
// rows through an initializer list, whose elements are copied into the vector.
struct PortEntry {
  // A label for failure messages, typed by hand beside the template argument. Nothing ties the two
  // together: after a copied line with a changed type but an old label, the right port would be
  // checked and the wrong one reported. Namespaces are dropped, so platform::IConsentSdk is listed
  // as "IConsentSdk".
  std::string name;
  // Answers for the moment it is called, not for when the row was made, so the same row can give
  // false before composition and true after it. Call it where the client's own services are in
  // force, as the loopback tests do by asking platform::Service inside InClient; the server side
  // looks up services as well, IDataHub among them. Port() always sets it, but a PortEntry
  // declared without an initialiser leaves it indeterminate.
  bool (*bound)();
  // Empty: the client binds a provider. Otherwise why it does not, and what the callers do then.
  std::string unboundReason;
};

// The interface has to be given explicitly, since no argument mentions it and it can't be deduced.
// Leaving out the second argument states that a provider is expected: Port<ISession>("ISession")
// yields an empty reason, so bound() should return true. Port<ITrapPlacementRules> passes a text,
// so its bound() should return false on a freshly composed client.
template <class I>
PortEntry Port(std::string name, std::string unboundReason = {}) {
  return {std::move(name), [] { return platform::Service<I>::Get() != nullptr; }, std::move(unboundReason)};
}

// Builds the whole table anew on each call, so a caller may keep or alter its copy without
// touching anyone else's. It is inline because it is an ordinary function defined in a header:
// without that, including the header from two source files of one program would break the
// one-definition rule at link time.
inline std::vector<PortEntry> ClientPorts() {
  // Rows are in alphabetical order of the label, which makes a missing or doubled port easy to
  // spot; nothing here rejects a duplicate. The reasons describe the client as composed, before it
  // joins a server. IFinalWarManager, IGameLogicBehavior and INewArenaManagerClient carry a reason
  // yet become bound as the server's objects spawn, so a check made after login would find
  // providers for rows marked unbound. When a port moves between the two groups, add or drop its
  // reason in the same change.
  return {
      Port<IAdManager>("IAdManager"),
      Port<IAnalyticsManager>("IAnalyticsManager"),
      Port<IAnimationHelper>("IAnimationHelper"),
      Port<platform::IAppAnalyticsSdk>(
          "IAppAnalyticsSdk",
          "the mobile analytics SDK: no such device SDK on this platform: the call site skips what it would have asked"),
      Port<IAreaClashManager>("IAreaClashManager"),
      Port<IAssetManager>("IAssetManager"),
      Port<platform::IAttributionSdk>(
          "IAttributionSdk",
          "the attribution SDK: no such device SDK on this platform: the call site skips what it would have asked"),
      Port<IAvatarVisualHost>("IAvatarVisualHost"),
      Port<IBadWordFilter>("IBadWordFilter"),
      Port<KDR::DataModels::BaseModels::IBoxOpening>("IBoxOpening"),
      Port<IBuildingEquipmentCache>("IBuildingEquipmentCache"),
      Port<ICharacterCamera>("ICharacterCamera"),
      Port<ICharacterObjects>("ICharacterObjects"),
      Port<IChatService>("IChatService"),
      Port<IChestOpening>("IChestOpening"),
      Port<IClanBuildingPlacement>("IClanBuildingPlacement"),
      Port<IClanFoundingCost>("IClanFoundingCost"),
      Port<IClientClanManager>("IClientClanManager"),
      Port<IClientQuestManager>("IClientQuestManager"),
      Port<platform::IConsentSdk>(
          "IConsentSdk",
          "the ad consent form: no such device SDK on this platform: the call site skips what it would have asked (no consent, no ad)"),
      Port<platform::ICredentialStore>("ICredentialStore",
                                       "a test hook: without one LocalCredentials keeps its own encrypted file store"),
      Port<KDR::DataModels::BaseModels::IDataHolder>("IDataHolder"),
      Port<KDR::DataModels::BaseModels::IDataHub>("IDataHub"),
      Port<IDevice>("IDevice"),
      Port<IEventManager>("IEventManager"),
      Port<KDR::DataModels::BaseModels::IEventTimeExtension>("IEventTimeExtension"),
      Port<IFinalWarManager>(
          "IFinalWarManager",
          "bound by the game-logic object the server spawns, once it starts on this client, whatever the server: "
          "its rules read the war's replicated values, which say no war runs where none does"),
      Port<IGameLogicBehavior>("IGameLogicBehavior",
                               "the game-logic object is a networked object: bound from the server's spawn on"),
      Port<platform::IGameMetricsSdk>(
          "IGameMetricsSdk",
          "the game metrics SDK: no such device SDK on this platform: the call site skips what it would have asked"),
      Port<IGameNewsClient>("IGameNewsClient"),
      Port<IKeySale>("IKeySale"),
      Port<platform::ILocalNotifications>(
          "ILocalNotifications",
          "the phone's local notifications: no such device SDK on this platform: the call site skips what it would have asked"),
      Port<KDR::Log::ILogger>("ILogger", "the audit log of tracked player actions is the server's"),
      Port<ILootRandom>(
          "ILootRandom",
          "the loot draws of tiles and crafts are the server's (its world binds them); a client draws none"),
      Port<IMarketOrderQuery>("IMarketOrderQuery"),
      Port<IMergeIngredientRules>("IMergeIngredientRules"),
      Port<IMmoAdminApiManager>("IMmoAdminApiManager", "the admin web API is the server's and the tools'"),
      Port<IMmoApiManager>("IMmoApiManager"),
      Port<IMobManager>("IMobManager",
                        "the mob manager spawns and ticks mobs on the server; a client shows the mobs it is sent"),
      Port<INavigationManager>("INavigationManager"),
      Port<INewArenaManager>("INewArenaManager", "the configuration-driven arenas are run by the server"),
      Port<INewArenaManagerClient>("INewArenaManagerClient",
                                   "bound by the arena registry as the server's arenas spawn here"),
      Port<INoticeManager>("INoticeManager"),
      Port<INotifyDotManager>("INotifyDotManager"),
      Port<platform::IPlatformDependencies>(
          "IPlatformDependencies",
          "the SDK family's dependency check: no such device SDK on this platform: the call site skips what it would have asked (push stays off)"),
      Port<IPlayerLoadSteps>("IPlayerLoadSteps"),
      Port<platform::IPushMessagingSdk>(
          "IPushMessagingSdk",
          "the push-messaging SDK: no such device SDK on this platform: the call site skips what it would have asked"),
      Port<IPushNotificationManager>("IPushNotificationManager"),
      Port<KDR::DataModels::BaseModels::IQuestManager>("IQuestManager"),
      Port<platform::IRewardedAdsSdk>(
          "IRewardedAdsSdk",
          "the rewarded-ads SDK: no such device SDK on this platform: the call site skips what it would have asked (no ad is offered)"),
      Port<IServerMailManager>("IServerMailManager", "the server's mail store"),
      Port<ISession>("ISession"),
      Port<platform::ISocialSdk>(
          "ISocialSdk",
          "the social network SDK: no such device SDK on this platform: the call site skips what it would have asked"),
      Port<ISoundManager>("ISoundManager"),
      Port<IStoredArenas>("IStoredArenas"),
      Port<platform::ITextMeasurer>(
          "ITextMeasurer", "a test hook: without one chat bubbles are measured by the widgets' own text model"),
      Port<ITournamentSchedule>("ITournamentSchedule", "the tournament runs on a tournament server"),
      Port<ITrapPlacementRules>("ITrapPlacementRules", "trap placement is checked by the server"),
      Port<IUIManager>("IUIManager"),
      Port<IUIResourceDatabase>("IUIResourceDatabase"),
      Port<IVikingVillageGate>("IVikingVillageGate"),
      Port<IVikingVillageManager>("IVikingVillageManager", "the viking villages are run by the server"),
      Port<KDR::DataModels::BaseModels::IWorld>("IWorld"),
      Port<IWorldPlacementController>("IWorldPlacementController"),
      Port<IWorldView>("IWorldView"),
  };
}

}  // namespace client_ports
