/*
 * A table pairs the name of each port with a function that asks the current engine context whether
 * a provider is bound, and with the rule the server is expected to follow for it. The wiring test
 * starts a server scene, enters its context and walks the table, calling each check and comparing
 * the answer with the row's kind. A second test compares the names with the ports found in the
 * source, in both directions, so a port that gains its first call needs a row and one that loses
 * its last call must lose its row. The table holds no server state, so several scenes can be
 * checked against it in turn.
 */
#pragma once
// Every port the game's code asks platform::Service<I>::Get() for, as the dedicated server sees it:
// the ones its composition (apps/common/ServerComposition.cpp) binds on every server, the ones bound
// only on a server of one kind or with one setting, and the ones it leaves without a provider, each
// with its reason. The wiring test checks the list against the running scene and against the code.
#include <string_view>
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

namespace server_ports {

// Whether the running engine context holds a provider of the port.
using BoundCheck = bool (*)();
// Each interface gets its own instance, yet all of them have the plain signature bool(), which is
// what lets ports of unrelated types sit in one vector as BoundCheck pointers. The interface has
// to be declared where a row names it, so a new row usually brings a new include with it.
template <class I>
bool Bound() {
  // The answer belongs to the context entered at the moment of the call, so tests call this inside
  // ServerSceneRun::In and after Start. Only the pointer is compared; no method of the provider is
  // called here.
  return platform::Service<I>::Get() != nullptr;
}

// The kind decides what the wiring test demands of a row when it runs a server with no settings
// given. Choose it by what the composition does in that plain run, not by how important the port
// is.
enum class Kind {
  // Must hold with no settings at all, since the test expects a provider in a run that passes
  // none. A port that waits for a variable such as ADMIN_API_URL therefore cannot be of this kind.
  Always,       // every server binds it
  // The plain run checks only that a reason is given. The binding itself is checked by separate
  // cases that set the server up: index 4 with the four war moments expects IFinalWarManager to be
  // bound, while index 4 alone expects it not to be. A new row of this kind needs such a case for
  // its condition to be tested.
  Conditional,  // bound on a server of one kind or with one setting, named in `why`
  // The test expects no provider here, so binding one of these ports in the composition fails it
  // until the row is given another kind.
  Unbound,      // the server leaves it without a provider, for the reason in `why`
};

// One row of the table. Nothing ties the name to the interface given to Bound: a row with one
// port's name and another's check still compiles, so the two must be kept in step by hand.
struct Port {
  // Written without its namespace, as in "ITextMeasurer" for platform::ITextMeasurer, and matched
  // exactly against the names found in the source. It views a string literal, which outlives the
  // table.
  std::string_view name;  // the interface's own name, as the code spells it
  Kind kind;
  // A function and not a stored bool, because the table is built once per process while scenes
  // come and go: the same row answers true in the final-war case and false in the tournament case
  // that follows.
  BoundCheck bound;
  // Must not be empty for Conditional and Unbound rows, which the test checks.
  std::string_view why;
};

namespace BM = KDR::DataModels::BaseModels;

// Lookup by name stops at the first match, so a name should appear once; otherwise the order of
// rows carries no meaning. The conditional rows are also looked up by literal name and used
// without a null check, so renaming or removing one means changing that test too.
inline const std::vector<Port>& All() {
  // Built on the first call and kept until the program ends. Building it only stores function
  // pointers and runs none of them, so it needs no engine context.
  static const std::vector<Port> ports = {
      // ---- the data hub and what it makes when it wakes
      {"IDataHub", Kind::Always, Bound<BM::IDataHub>, ""},
      {"IDataHolder", Kind::Always, Bound<BM::IDataHolder>, ""},
      {"IBadWordFilter", Kind::Always, Bound<IBadWordFilter>, ""},
      {"IBoxOpening", Kind::Always, Bound<BM::IBoxOpening>, ""},
      {"IChestOpening", Kind::Always, Bound<IChestOpening>, ""},
      {"IKeySale", Kind::Always, Bound<IKeySale>, ""},
      {"IClanBuildingPlacement", Kind::Always, Bound<IClanBuildingPlacement>, ""},
      {"IClanFoundingCost", Kind::Always, Bound<IClanFoundingCost>, ""},
      {"IMarketOrderQuery", Kind::Always, Bound<IMarketOrderQuery>, ""},
      {"IPlayerLoadSteps", Kind::Always, Bound<IPlayerLoadSteps>, ""},
      {"IStoredArenas", Kind::Always, Bound<IStoredArenas>, ""},
      {"IVikingVillageGate", Kind::Always, Bound<IVikingVillageGate>, ""},
      {"ILogger", Kind::Always, Bound<KDR::Log::ILogger>, ""},
      {"IQuestManager", Kind::Always, Bound<BM::IQuestManager>, ""},
      {"IChatService", Kind::Always, Bound<IChatService>, ""},
      {"IServerMailManager", Kind::Always, Bound<IServerMailManager>, ""},
      {"IMmoAdminApiManager", Kind::Conditional, Bound<IMmoAdminApiManager>,
       "bound once ADMIN_API_URL names the admin web API; without one the server mails no one-time code and fetches "
       "no admin task, and its callers say so"},
      // ---- events and arenas
      {"IEventManager", Kind::Always, Bound<IEventManager>, ""},
      {"IEventTimeExtension", Kind::Always, Bound<BM::IEventTimeExtension>, ""},
      {"IAreaClashManager", Kind::Always, Bound<IAreaClashManager>, ""},
      {"INewArenaManager", Kind::Always, Bound<INewArenaManager>, ""},
      {"IFinalWarManager", Kind::Conditional, Bound<IFinalWarManager>,
       "bound on a final-war server (kind 4 in the static server table) with its four moments set; elsewhere no "
       "final war runs, which is what its callers answer without it"},
      {"ITournamentSchedule", Kind::Conditional, Bound<ITournamentSchedule>,
       "bound on a tournament server (kind 2) with GAME_TOURNAMENT_DAY set; elsewhere no tournament runs"},
      // ---- monsters, world and game logic
      {"IMobManager", Kind::Always, Bound<IMobManager>, ""},
      {"ITrapPlacementRules", Kind::Always, Bound<ITrapPlacementRules>, ""},
      {"IVikingVillageManager", Kind::Always, Bound<IVikingVillageManager>, ""},
      {"IWorld", Kind::Always, Bound<BM::IWorld>, ""},
      {"IWorldView", Kind::Always, Bound<IWorldView>, ""},
      {"ILootRandom", Kind::Always, Bound<ILootRandom>, ""},
      {"IGameLogicBehavior", Kind::Always, Bound<IGameLogicBehavior>, ""},

      // ---- a player's client only
      {"ISession", Kind::Unbound, Bound<ISession>,
       "the client's session with its one logged-in player; the server knows each connection's account from its "
       "authenticator"},
      {"IUIManager", Kind::Unbound, Bound<IUIManager>, "the client's windows; a server shows none"},
      {"INoticeManager", Kind::Unbound, Bound<INoticeManager>,
       "the client's notice pop-ups; the server tells a player through its replies"},
      {"INotifyDotManager", Kind::Unbound, Bound<INotifyDotManager>, "the red dots of the client's buttons"},
      {"IDevice", Kind::Unbound, Bound<IDevice>,
       "a player's device (screen, pointer, network reachability); a server has none, and its web requests go out "
       "without the reachability check"},
      {"ISoundManager", Kind::Unbound, Bound<ISoundManager>, "sound is played by the clients"},
      {"IAnimationHelper", Kind::Unbound, Bound<IAnimationHelper>, "the client's animations of looks and pets"},
      {"IAssetManager", Kind::Unbound, Bound<IAssetManager>, "sprite sheets, which only a client draws"},
      {"IUIResourceDatabase", Kind::Unbound, Bound<IUIResourceDatabase>, "the client's window images"},
      {"IAvatarVisualHost", Kind::Unbound, Bound<IAvatarVisualHost>, "the client's avatar previews"},
      {"ICharacterCamera", Kind::Unbound, Bound<ICharacterCamera>, "the client's camera on its player"},
      {"ICharacterObjects", Kind::Unbound, Bound<ICharacterObjects>,
       "what a tap on the client's world opens; the server has no taps"},
      {"IWorldPlacementController", Kind::Unbound, Bound<IWorldPlacementController>,
       "the client's ghost of a building or trap being placed; the server checks the placement it is sent"},
      {"INavigationManager", Kind::Unbound, Bound<INavigationManager>, "the client's walk to a chosen place"},
      {"IMergeIngredientRules", Kind::Unbound, Bound<IMergeIngredientRules>,
       "the merge window's rules; the server's merge checks its own records"},
      {"INewArenaManagerClient", Kind::Unbound, Bound<INewArenaManagerClient>,
       "the client's copies of the arenas; the server's are INewArenaManager"},
      {"IClientClanManager", Kind::Unbound, Bound<IClientClanManager>,
       "the client's copy of its clan; the server's clans are the hub's"},
      {"IClientQuestManager", Kind::Unbound, Bound<IClientQuestManager>,
       "the client's quest counters; the server counts with IQuestManager"},
      {"IBuildingEquipmentCache", Kind::Unbound, Bound<IBuildingEquipmentCache>,
       "the client's cache of building equipment it was sent"},
      {"IGameNewsClient", Kind::Unbound, Bound<IGameNewsClient>, "the login screen's news"},
      {"ITextMeasurer", Kind::Unbound, Bound<platform::ITextMeasurer>, "text layout of the client's chat"},
      {"IMmoApiManager", Kind::Unbound, Bound<IMmoApiManager>,
       "the game web API the clients call (news, analytics events); the server speaks to the admin API"},
      {"IAnalyticsManager", Kind::Unbound, Bound<IAnalyticsManager>,
       "analytics are reported by the client of the player who acted"},
      {"IAdManager", Kind::Unbound, Bound<IAdManager>,
       "rewarded ads play on the client; the server verifies their reward"},
      {"IPushNotificationManager", Kind::Unbound, Bound<IPushNotificationManager>,
       "the client's push registration; the server sends pushes through the admin API"},
      {"ICredentialStore", Kind::Unbound, Bound<platform::ICredentialStore>,
       "the client's saved login; the server keeps accounts in its store"},
      {"IAppAnalyticsSdk", Kind::Unbound, Bound<platform::IAppAnalyticsSdk>, "a device SDK of the client"},
      {"IAttributionSdk", Kind::Unbound, Bound<platform::IAttributionSdk>, "a device SDK of the client"},
      {"IConsentSdk", Kind::Unbound, Bound<platform::IConsentSdk>, "a device SDK of the client"},
      {"IGameMetricsSdk", Kind::Unbound, Bound<platform::IGameMetricsSdk>, "a device SDK of the client"},
      {"ILocalNotifications", Kind::Unbound, Bound<platform::ILocalNotifications>, "a device SDK of the client"},
      {"IPlatformDependencies", Kind::Unbound, Bound<platform::IPlatformDependencies>, "a device SDK of the client"},
      {"IPushMessagingSdk", Kind::Unbound, Bound<platform::IPushMessagingSdk>, "a device SDK of the client"},
      {"IRewardedAdsSdk", Kind::Unbound, Bound<platform::IRewardedAdsSdk>, "a device SDK of the client"},
      {"ISocialSdk", Kind::Unbound, Bound<platform::ISocialSdk>, "a device SDK of the client"},
  };
  // Returned by reference because callers keep pointers to its rows: the test's Find hands out the
  // address of an element, which would dangle if this were a copy.
  return ports;
}

}  // namespace server_ports
