/*
 * Carries game-wide notices, chat bubbles and currency news from the server to clients, and runs
 * the server's steady restoring of map tiles. A client's request arrives as a command, has its
 * sender settled, passes content and rate checks, and leaves through a send method as a broadcast;
 * the UserCode_ method registered under the same call name then shows it on the receiving side.
 * The constructor registers these names, so they are known before an instance sends anything. The
 * server's tick waits until the hub's data is ready, and sizes the tile budget in the hub that the
 * restoring then reads.
 */
#include "server/services/GameLogicBehavior.h"
#include "world/manager/WorldManager.h"

#include "appearance/RainFallController.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IWorld.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "items/actions/LootReplies.h"
#include "market/MarketPlaceView.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Service.h"
#include "platform/media/Resources.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/PeerConnection.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/replication/SideGuards.h"
#include "server/datahub/BattleManager.h"
#include "session/NetworkManagerMMO.h"
#include "social/chat/ChatAuthorityRules.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IMarketPlaceWindow.h"
#include "ui/widgets/AutoClose.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using platform::Fnv1a32;

namespace {

// Phase n is announced with dialog 1523 + n, so the seven phases 0 to 6 take the ids 1523 to 1529.
// The ids have to stay consecutive and in phase order.
constexpr int32_t kDialogFinalWarPhase0 = 1523;
constexpr int32_t kFinalWarPhaseCount = 7;
constexpr int32_t kRandomRange = 100000;
// The seller's notice shown while the market is open.
constexpr int32_t kSoldNoticeDialog = 263;

void Log(GameLogType type, const std::string& text) { BattleManagerLog::Log(type, text); }

std::string PositionText(platform::Vector2Int p) {
  std::string text = "(";
  text += std::to_string(p.x);
  text += ", ";
  text += std::to_string(p.y);
  text += ')';
  return text;
}

// Strips the space and the control characters from tab to carriage return (codes 9 to 13) at both
// ends, whatever the locale. Bytes of multi-byte characters are left alone, and a text of nothing
// but whitespace becomes empty.
std::string Trim(std::string_view text) {
  const auto isSpace = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && isSpace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && isSpace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return std::string(text);
}

IngameNotifyManager* Notices() { return IngameNotifyManager::Instance(); }

// A negative id stands for no dialog and gives an empty text, as does a missing notice manager, so
// callers can join the result to their own text without a test.
std::string DialogText(int32_t dialogId) {
  IngameNotifyManager* notices = Notices();
  return notices && dialogId >= 0 ? notices->GetDialogContent(dialogId) : std::string();
}

// The auto-closing notice, its countdown armed.
void NotifyTimed(IngameNotifyManager& notices, const std::string& text, float time) {
  // The view can be null, and it may hold no AutoClose; in both cases the notice is left without a
  // countdown armed here.
  platform::GameObject* view = notices.Notify(text, time);
  if (!view) return;
  if (auto* countdown = view->GetComponentInChildren<AutoClose>(true))
    countdown->SetupAutoClose(view->GetComponent<BaseView>(), time);
}

}  // namespace

GameLogicBehavior::GameLogicBehavior() { RegisterCalls(); }

void GameLogicBehavior::RegisterCalls() {
  // The static's initialiser runs once per process, on the first construction, so further
  // instances do not register the same names again. The bool exists just to trigger it.
  static const bool done = [] {
    using C = GameLogicBehavior;
    using R = platform::RemoteProcedureCalls;
    R::RegisterCommand(kCmdSendNotification, &C::UserCode_CmdSendNotification, false);
    R::RegisterCommand(kCmdSendChat, &C::UserCode_CmdSendChat, false);
    R::RegisterRpc(kSendNotificationText, &C::UserCode_SendNotificationText);
    R::RegisterRpc(kSendNotificationTimed, &C::UserCode_SendNotificationTimed);
    R::RegisterRpc(kSendNotificationDialog, &C::UserCode_SendNotificationDialog);
    R::RegisterRpc(kSendNotificationLink, &C::UserCode_SendNotificationLink);
    R::RegisterRpc(kSpawnRain, &C::UserCode_SpawnRain);
    R::RegisterRpc(kSendChat, &C::UserCode_SendChat);
    R::RegisterRpc(kRpcSendAnnouncement, &C::UserCode_RpcSendAnnouncement);
    R::RegisterTargetRpc(kTargetSendNotification, &C::UserCode_TargetSendNotification);
    R::RegisterTargetRpc(kTargetSendNotificationLink, &C::UserCode_TargetSendNotificationLink);
    R::RegisterTargetRpc(kSendServerMessage, &C::UserCode_SendServerMessage);
    R::RegisterTargetRpc(kRpcNotifyToSeller, &C::UserCode_RpcNotifyToSeller);
    R::RegisterTargetRpc(kTargetReceiveCurrencyData, &C::UserCode_TargetReceiveCurrencyData);
    R::RegisterTargetRpc(kTargetReceiveCurrencyValues, &C::UserCode_TargetReceiveCurrencyValues);
    return true;
  }();
  (void)done;
}

// The template and the identity on the object it creates take their asset id from the same name.
// Renaming one without the other would give the spawned object an id that differs from its
// template's.
platform::SpawnTemplate GameLogicBehavior::Template() {
  return {"GameLogic", platform::NetworkManager::AssetIdFromName("GameLogic"), [] {
            platform::GameObject* go = platform::GameObject::Create("GameLogic");
            go->AddComponent<platform::NetworkIdentity>()->assetId =
                platform::NetworkManager::AssetIdFromName("GameLogic");
            go->AddComponent<GameLogicBehavior>();
            return go;
          }};
}

void GameLogicBehavior::Awake() {
  networkManagerMMO = platform::FindObjectOfType<platform::NetworkManager>();
  binding_.emplace(this);
}

// Setting the present value again raises no hook. The hook is called here directly for the side
// that sets the value; on a server that is not also a client it returns at its own isClient test.
void GameLogicBehavior::NetworkfinalWarPhase(int32_t value) {
  const int32_t old = finalWarPhase.Value();
  if (old == value) return;
  finalWarPhase.Set(value);
  OnFinalWarPhaseChanged(old, value);
}

// ---- server start and tick

void GameLogicBehavior::OnStartServer() {
  // Every client needs it wherever its player stands.
  if (platform::NetworkIdentity* identity = netIdentity()) identity->visibility = platform::Visibility::ForceShown;
  Log(GameLogType::GameInit,
      "Start Server, at " + KDR::DataModel::Utils::DataUtils::TimeToString(platform::DateTime::Now()));
  // The hub receives this object before its data is initialised, so whatever runs inside those
  // calls can already reach it.
  BattleManager* hub = BattleManager::Instance();
  if (hub) hub->SetGameLogicBehavior(this);
  NetworkprotectedI(engine().random().Range(0, kRandomRange));
  if (hub) {
    // The network objects are generated between the two data steps: after the map data, before the
    // remaining data. Without a world that middle step is skipped and the data is still
    // initialised.
    hub->InitializeMapData(false);
    if (WorldManager* world = WorldManager::Existing()) world->GenerateNetworkObjects(false);
    hub->InitializeData();
  } else {
    Log(GameLogType::Error, "[GameLogicBehavior] No data hub runs: the server holds no data");
  }
  if (IEventManager* events = platform::Service<IEventManager>::Get()) events->InitializeNPC();
  Log(GameLogType::GameInit, "Initilaze all objects on Server");
  // Says that the start sequence ran to its end, also when no hub was found and just the error was
  // logged. Whether the data is ready is a separate question, which ServerTick asks the hub.
  isInitialized = true;
}

void GameLogicBehavior::OnStartClient() {
  BattleManager* hub = BattleManager::Instance();
  if (hub) hub->SetGameLogicBehavior(this);
  // The phase a client finds on joining counts as already announced, so a later change hook for
  // that same phase stays quiet, unless it comes from the initial -1.
  lastFinalWarToastPhase = finalWarPhase.Value();
  // A host takes no second port here, because on the server side the final-war manager owns one.
  if (hub && !isServer()) finalWarPort_.emplace();
}

// Dropping the port ends its binding, so the final-war questions are no longer answered through a
// stopped client. On a host the optional is already empty and the reset does nothing.
void GameLogicBehavior::OnStopClient() { finalWarPort_.reset(); }

void GameLogicBehavior::Update() {
  if (isServer()) ServerTick();
}

void GameLogicBehavior::ServerTick() {
  BattleManager* hub = BattleManager::Instance();
  // Until the hub reports its data ready nothing below advances, neither serverTime nor the
  // restore timers, so no tiles are restored into a half-loaded world.
  if (!isServer() || !hub || !hub->isDataServerInitialized) return;
  const float unscaled = platform::Time::unscaledDeltaTime();
  // serverTime follows the scaled game time, while the log and restore timers use unscaled time.
  // Changing the time scale therefore alters serverTime but not how often tiles are restored.
  serverTime += platform::Time::deltaTime();
  serverProfileLogTimer -= unscaled;
  mapRestoreTimer += unscaled;
  damagedTileRestoreTimer += unscaled;

  const int frame = platform::Time::frameCount();
  // This refresh counts frames, not seconds, so its real interval stretches when the server's
  // frame rate drops.
  if (frame % kMapSyncFrames == 0) {
    // The player count is capped before the cast, since a size_t above INT32_MAX would not fit the
    // int32_t.
    const int32_t online = static_cast<int32_t>(std::min<std::size_t>(hub->playerBehaviors.size(), INT32_MAX));
    // The budget grows by five for each online player beyond buildingNumber. With 40 players and a
    // buildingNumber of 10 it is (40 - 10) * 5 = 150, unless the floor is higher. With 10 players
    // and 30 the result is -100, and the floor applies.
    const int32_t n = KDR::Numeric::WrapMul(KDR::Numeric::WrapSub(online, hub->buildingNumber), 5);
    hub->maxSynMapData = n > kMapSyncFloor ? n : kMapSyncFloor;
  }
  if (frame % kProtectedRefreshFrames == 0) NetworkprotectedI(engine().random().Range(0, kRandomRange));
  if (serverProfileLogTimer <= 0) {
    // Adding the interval keeps the overshoot, so the log lines hold their average spacing. The
    // restore timers below are set to 0 instead and lose theirs: a pass that comes at 1.03 seconds
    // starts the next second from nothing.
    serverProfileLogTimer += SERVER_PROFILE_LOG_INTERVAL;
    Log(GameLogType::Info, "Max syn map " + std::to_string(hub->maxSynMapData));
  }
  if (platform::Time::unscaledTime() > timer) {
    // Taken from the latest frame alone, not averaged: a frame of 0.02 seconds gives 50.
    fps = KDR::Numeric::ToInt32(1.0 / unscaled);
    timer = platform::Time::unscaledTime() + hudRefreshRate;
  }
  if (mapRestoreTimer >= 1) {
    mapRestoreTimer = 0;
    RestoreLands(false);
  }
  if (damagedTileRestoreTimer >= kDamagedTileInterval) {
    damagedTileRestoreTimer = 0;
    RestoreLands(true);
  }
}

// One pass over the lands in kLands, skipping those the world does not have. The budget counts per
// land and is not shared out: with 300, damaged tiles get 300 in each land, while destroyed tiles
// get 300 in the first land of the list and 150 in each other one. The order of kLands therefore
// matters.
void GameLogicBehavior::RestoreLands(bool damaged) {
  BM::IWorld* world = platform::Service<BM::IWorld>::Get();
  BattleManager* hub = BattleManager::Instance();
  if (!world || !hub) return;
  const int32_t budget = hub->maxSynMapData;
  for (std::string_view land : kLands) {
    if (!world->HasLand(land)) continue;
    if (damaged)
      world->RestoreDamagedTiles(land, budget);
    else
      world->RestoreDestroyedTiles(land, land == kLands[0] ? budget : KDR::Numeric::Div(budget, 2));
  }
}

// ---- players

void GameLogicBehavior::AddPlayerForConnection(platform::RemoteClient* connection, platform::GameObject* player) {
  BattleManager* hub = BattleManager::Instance();
  if (!hub || !connection) return;
  // Assignment replaces an earlier player object of the same connection, so a respawned player
  // does not leave two entries.
  hub->characters[connection->connectionId()] = player;
}

void GameLogicBehavior::OnDisconnected(platform::RemoteClient* connection) {
  BattleManager* hub = BattleManager::Instance();
  if (!hub || !connection) return;
  hub->characters.erase(connection->connectionId());
}

// Cuts the list down towards the budget from its front, so the entries at the back stay. With 10
// positions and a budget of 7, the indices 2, 1 and 0 are tried. A negative budget counts as 0,
// which tries the whole list.
void GameLogicBehavior::HandleRemoveMapDatas(std::vector<platform::Vector2Int>& positions, int32_t maxSynMapData) {
  const std::size_t budget = maxSynMapData < 0 ? 0 : static_cast<std::size_t>(maxSynMapData);
  if (positions.size() <= budget) return;
  BM::IWorld* world = platform::Service<BM::IWorld>::Get();
  // Walking downwards keeps the loop right while it erases, because an erase shifts just the
  // entries behind i, and those are done. The test comes before the decrement, so the unsigned
  // index ends at 0 without wrapping into the body.
  for (std::size_t i = positions.size() - budget; i-- > 0;) {
    const platform::Vector2Int position = positions[i];
    // Without a world each position counts as having no map object. Such entries stay in the list
    // for a later call, so the list can still be longer than the budget afterwards.
    const auto result = world ? world->ResetChangedTile(position) : BM::IWorld::ChangedTileReset::NoMapObject;
    if (result == BM::IWorld::ChangedTileReset::NoMapObject) {
      platform::Debug::Log("[Restore]: Can't find MapBehavior at pos: " + PositionText(position));
      continue;
    }
    // Missing map data is logged, yet the entry is erased like a successful reset, so it does not
    // come up again.
    if (result == BM::IWorld::ChangedTileReset::NoMapData)
      platform::Debug::Log("[Restore]: Can't find MapData at pos " + PositionText(position));
    positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ---- commands

void GameLogicBehavior::RequestSendNotification(const std::string& notification) {
  SendCommand(kCmdSendNotification, Fnv1a32(kCmdSendNotification), platform::Channels::Reliable, false,
              Str(notification));
}

void GameLogicBehavior::RequestSendChat(const std::string& value, const std::string& username, ChatID chatID,
                                        int32_t apiToken) {
  // The name goes out before the text, although this method takes them the other way round,
  // because UserCode_CmdSendChat reads them in that order. Both are Str, so a swap would compile
  // and show the text as the name.
  SendCommand(kCmdSendChat, Fnv1a32(kCmdSendChat), platform::Channels::Reliable, false, Str(username), Str(value),
              chatID, apiToken);
}

std::optional<std::string> GameLogicBehavior::SenderOf(platform::RemoteClient* sender, std::string_view command) const {
  // The account comes from the connection: the network manager's login table when it runs, else
  // the session's answer for the connection.
  std::optional<std::string> user;
  // A null sender fails both branches and is refused below. While a network manager runs its
  // answer is final: the session is not asked about a connection the manager does not know. An
  // empty account name counts as none.
  if (const NetworkManagerMMO* network = NetworkManagerMMO::Instance(); sender && network) {
    user = network->AccountOf(sender);
  } else if (ISession* session = platform::Service<ISession>::Get(); sender && session) {
    user = session->AuthenticatedUserName(*sender);
  }
  if (!user || user->empty()) {
    Log(GameLogType::Warning,
        "[GameLogicBehavior] " + std::string(command) + " refused: the connection is not authenticated");
    return std::nullopt;
  }
  return user;
}

bool GameLogicBehavior::IsAdministratorOrModerator(const std::string& userName) const {
  BattleManager* hub = BattleManager::Instance();
  if (!hub) return false;
  // The configured names are tried before the character record, so they hold even for an account
  // without one. The comparison is exact, including case, and the empty test keeps an unset
  // adminName from matching an empty name.
  if (!hub->adminName.empty() && hub->adminName == userName) return true;
  for (const auto& name : hub->modNames)
    if (name == userName) return true;
  auto record = hub->GetCharacterData(userName);
  return record &&
         (record->characterRole == BM::CharacterRole::Admin || record->characterRole == BM::CharacterRole::Mod);
}

void GameLogicBehavior::UserCode_CmdSendNotification(Str notification, platform::RemoteClient* sender) {
  const auto user = SenderOf(sender, "CmdSendNotification");
  if (!user) return;
  if (!IsAdministratorOrModerator(*user)) {
    Log(GameLogType::Warning,
        "[GameLogicBehavior] CmdSendNotification refused: '" + *user + "' may not send notices to everyone");
    return;
  }
  const std::string text = Trim(notification.str());
  if (text.empty()) return;
  const double now = engine().realtimeSinceStartup();
  // The wait is kept per account, so one sender does not hold up another, and reconnecting does
  // not shorten it. An account without an entry may send at once.
  auto last = lastNotificationTime_.find(*user);
  if (last != lastNotificationTime_.end() && now - last->second < kNotificationInterval) {
    Log(GameLogType::Warning, "[GameLogicBehavior] CmdSendNotification refused: '" + *user + "' sent one " +
                                  "less than " + std::to_string(static_cast<int>(kNotificationInterval)) +
                                  " seconds ago");
    return;
  }
  // Noted just for a notice that goes out: a refused or empty one does not push the next allowed
  // moment back.
  lastNotificationTime_[*user] = now;
  SendNotification(text);
}

void GameLogicBehavior::UserCode_CmdSendChat(Str username, Str notification, ChatID chatID, int32_t apiToken,
                                             platform::RemoteClient* sender) {
  // The bubble is sent under the name returned here, not simply under the one the client wrote. An
  // empty name means the sender was not accepted.
  const std::string user = ChatNetworkBehavior::ServerSenderOf(sender, apiToken, username, "CmdSendChat");
  if (user.empty()) return;
  Str text;
  // Fills text with the form that may be shown; from here on text has to be used and not the raw
  // notification.
  if (!ChatAuthorityRules::TryNormalizeBubble(chatID, notification, text)) {
    Log(GameLogType::Warning, "[GameLogicBehavior] CmdSendChat refused: '" + user + "' sent a bubble of kind " +
                                  std::to_string(static_cast<int32_t>(chatID)) + " that is not one or is empty");
    return;
  }
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = hub ? hub->GetCharacterData(user) : nullptr;
  // A record exists just when the hub does, which is what allows *hub after the record test. A
  // sender without a record has no mute to look up and goes on to the rate check.
  if (record && ChatNetworkBehavior::ServerIsMuted(*hub, *record)) {
    Log(GameLogType::Warning, "[GameLogicBehavior] CmdSendChat refused: '" + user + "' is muted");
    return;
  }
  // The slot is taken last, so a muted, empty or unknown kind of bubble does not use it up and
  // delay the sender's next proper one.
  if (!ChatAuthorityRules::TryAcquireSendSlot(user, engine().realtimeSinceStartup(), true)) {
    Log(GameLogType::Warning, "[GameLogicBehavior] CmdSendChat refused: '" + user + "' sent a bubble less than " +
                                  "half a second after the last");
    return;
  }
  SendChat(user, text, chatID);
}

// ---- calls to clients (server side)

void GameLogicBehavior::SendNotification(const std::string& notification) {
  // Away from the server the call is dropped without a message, so code that runs on both sides
  // may call it without asking first.
  if (!isServer()) return;
  SendRpc(kSendNotificationText, Fnv1a32(kSendNotificationText), platform::Channels::Reliable, true, Str(notification));
}

void GameLogicBehavior::SendNotification(const std::string& notification, float time) {
  if (!isServer()) return;
  SendRpc(kSendNotificationTimed, Fnv1a32(kSendNotificationTimed), platform::Channels::Reliable, true,
          Str(notification), time);
}

void GameLogicBehavior::SendNotification(const std::string& firstText, int32_t dialogId, const std::string& lastText) {
  if (!isServer()) return;
  SendRpc(kSendNotificationDialog, Fnv1a32(kSendNotificationDialog), platform::Channels::Reliable, true, Str(firstText),
          dialogId, Str(lastText));
}

void GameLogicBehavior::SendNotificationLink(const std::string& linkImage, const std::string& linkTarget,
                                             bool haveCancel, float time) {
  if (!isServer()) return;
  SendRpc(kSendNotificationLink, Fnv1a32(kSendNotificationLink), platform::Channels::Reliable, true, Str(linkImage),
          Str(linkTarget), haveCancel, time);
}

void GameLogicBehavior::SendNotification(platform::RemoteClient* target, NotifyType notifyType, int32_t dialogId,
                                         const std::string& lastText) {
  // Null is accepted and drops the call, so a caller may pass on the result of a failed connection
  // lookup as it is.
  if (!isServer() || !target) return;
  SendTargetRpc(target, kTargetSendNotification, Fnv1a32(kTargetSendNotification), platform::Channels::Reliable,
                notifyType, dialogId, Str(lastText));
}

void GameLogicBehavior::TargetSendNotificationLink(platform::RemoteClient* target, const std::string& linkImage,
                                                   const std::string& linkTarget, bool haveCancel, float time) {
  if (!isServer() || !target) return;
  SendTargetRpc(target, kTargetSendNotificationLink, Fnv1a32(kTargetSendNotificationLink), platform::Channels::Reliable,
                Str(linkImage), Str(linkTarget), haveCancel, time);
}

void GameLogicBehavior::SpawnRain(platform::Vector2 pos, float duration, float size) {
  if (!isServer()) return;
  SendRpc(kSpawnRain, Fnv1a32(kSpawnRain), platform::Channels::Reliable, true, pos, duration, size);
}

void GameLogicBehavior::SendChat(const std::string& username, const std::string& notification, ChatID chatID) {
  if (!isServer()) return;
  SendRpc(kSendChat, Fnv1a32(kSendChat), platform::Channels::Reliable, true, Str(username), Str(notification), chatID);
}

void GameLogicBehavior::ServerSendAnnouncement(const std::shared_ptr<ChatData>& chatData, uint8_t count) {
  if (!platform::GuardServer("System.Void GameLogicBehavior::ServerSendAnnouncement(ChatData,System.Byte)")) return;
  SendRpc(kRpcSendAnnouncement, Fnv1a32(kRpcSendAnnouncement), platform::Channels::Reliable, true, chatData, count);
}

void GameLogicBehavior::ServerSendMainBuildingCaptureAnnouncement(const std::string& characterName,
                                                                  const std::string& clanName,
                                                                  const std::string& previousOwner,
                                                                  const std::string& villageId, bool isOrcVillage) {
  if (!platform::GuardServer("System.Void GameLogicBehavior::ServerSendMainBuildingCaptureAnnouncement("
                             "System.String,System.String,System.String,System.String,System.Boolean)"))
    return;
  // Builds the line from dialog tokens and names. For a character Ana of clan Wolves taking the
  // Orc village V3 it reads "Ana {DialogId=1559} Wolves {DialogId=1560} {DialogId=327} V3!".
  // Without a character name it starts with "{DialogId=86} Wolves".
  const std::string who =
      characterName.empty() ? "{DialogId=86} " + clanName : characterName + " {DialogId=1559} " + clanName;
  // An Orc village is named by its id, any other main building by its previous owner, so just one
  // of the two arguments ends up in the text.
  const std::string what = isOrcVillage ? "{DialogId=327} " + villageId : "{DialogId=1561} " + previousOwner;
  auto chat = std::make_shared<ChatData>();
  chat->ChatId = ChatID::System;
  chat->PlayerChat = who + " {DialogId=1560} " + what + "!";
  ServerSendAnnouncement(chat, 1);
}

void GameLogicBehavior::SendServerMessage(platform::RemoteClient* target, const std::string& notication,
                                          int32_t dialogId) {
  if (!isServer() || !target) return;
  SendTargetRpc(target, kSendServerMessage, Fnv1a32(kSendServerMessage), platform::Channels::Reliable, Str(notication),
                dialogId);
}

void GameLogicBehavior::RpcNotifyToSeller(platform::RemoteClient* connection,
                                          const std::shared_ptr<OrderData>& orderData) {
  if (!isServer() || !connection) return;
  SendTargetRpc(connection, kRpcNotifyToSeller, Fnv1a32(kRpcNotifyToSeller), platform::Channels::Reliable, orderData);
}

void GameLogicBehavior::TargetReceiveCurrency(platform::RemoteClient* playerConnection, int32_t current,
                                              const std::shared_ptr<CurrencyData>& currencyData) {
  if (!isServer() || !playerConnection) return;
  SendTargetRpc(playerConnection, kTargetReceiveCurrencyData, Fnv1a32(kTargetReceiveCurrencyData),
                platform::Channels::Reliable, current, currencyData);
}

void GameLogicBehavior::TargetReceiveCurrency(platform::RemoteClient* playerConnection, int32_t current,
                                              int32_t incrase, int32_t currencyId) {
  if (!isServer() || !playerConnection) return;
  SendTargetRpc(playerConnection, kTargetReceiveCurrencyValues, Fnv1a32(kTargetReceiveCurrencyValues),
                platform::Channels::Reliable, current, incrase, currencyId);
}

void GameLogicBehavior::ServerSendClanChat(const std::shared_ptr<ChatData>& chatData, const std::string& username) {
  if (!platform::GuardServer("System.Void GameLogicBehavior::ServerSendClanChat(ChatData,System.String)")) return;
  // Clan chat goes through the chat behaviour; where none runs, the message is dropped.
  if (ChatNetworkBehavior* chat = ChatNetworkBehavior::Instance()) chat->ServerSendClanChat(chatData, username);
}

bool GameLogicBehavior::SendTokenToAccount(const std::string&, const std::string&, int32_t) {
  platform::GuardServer(
      "System.Boolean GameLogicBehavior::SendTokenToAccount(System.String,System.String,System.Int32)");
  return false;
}

// ---- the client side

void GameLogicBehavior::OnFinalWarPhaseChanged(int32_t oldPhase, int32_t newPhase) {
  if (oldPhase == newPhase || !isClient() || !BattleManager::IsFinalWar()) return;
  ISession* session = platform::Service<ISession>::Get();
  // Before the login is complete nothing is shown, and the phase is not noted as shown either.
  if (!session || !session->isLoginInitCompleted()) return;
  // Stops a second toast for the phase shown last. A change from -1, the state before any phase,
  // gets past this test even when the phase is already noted.
  if (oldPhase != -1 && newPhase == lastFinalWarToastPhase) return;
  lastFinalWarToastPhase = newPhase;
  // A phase outside 0 to 6 passes -1 instead of a dialog id, so 7 does not run on into the
  // unrelated dialog 1530. The phase was noted above even if no notice manager exists to show it.
  if (IngameNotifyManager* notices = Notices())
    notices->OnToastView(newPhase >= 0 && newPhase < kFinalWarPhaseCount ? kDialogFinalWarPhase0 + newPhase : -1);
}

void GameLogicBehavior::UserCode_SendNotificationText(Str notification) {
  if (IngameNotifyManager* notices = Notices()) notices->OnToastView(notification.str());
}

void GameLogicBehavior::UserCode_SendNotificationTimed(Str notification, float time) {
  if (IngameNotifyManager* notices = Notices()) NotifyTimed(*notices, notification.str(), time);
}

void GameLogicBehavior::UserCode_SendNotificationDialog(Str firstText, int32_t dialogId, Str lastText) {
  if (IngameNotifyManager* notices = Notices()) notices->OnToastView(firstText.str(), dialogId, lastText.str());
}

void GameLogicBehavior::UserCode_SendNotificationLink(Str linkImage, Str linkTarget, bool haveCancel, float time) {
  // The broadcast and the single-target link share one display path, so a change there reaches
  // both.
  UserCode_TargetSendNotificationLink(std::move(linkImage), std::move(linkTarget), haveCancel, time);
}

void GameLogicBehavior::UserCode_TargetSendNotificationLink(Str linkImage, Str linkTarget, bool haveCancel,
                                                            float time) {
  if (IngameNotifyManager* notices = Notices())
    notices->OnLinkNotify(platform::Resources::LoadSprite(linkImage.str()), linkTarget.str(), haveCancel, time);
}

void GameLogicBehavior::UserCode_SpawnRain(platform::Vector2 pos, float duration, float size) {
  // The rain effect comes from the "VFX" pool; a headless client has none.
  if (!platform::ObjectPools::Current().HasPool("VFX")) {
    platform::Debug::LogWarning("[GameLogicBehavior] PoolHub not available - skipping rain VFX in headless mode");
    return;
  }
  RainFallController::OnRainAnnounced(pos, duration, size);
}

void GameLogicBehavior::UserCode_SendChat(Str username, Str notification, ChatID chatID) {
  if (UIManager* ui = UIManager::instance())
    ui->SpawnChat(username.str(), notification.str(), static_cast<int32_t>(chatID));
}

void GameLogicBehavior::UserCode_RpcSendAnnouncement(std::shared_ptr<ChatData> chatData, uint8_t count) {
  if (!chatData) return;
  if (count == 3) Log(GameLogType::Info, "Notify Announcement " + std::to_string(chatData->DialogId));
  // The pointer is moved away here, so whatever still reads chatData, such as the log line above,
  // has to come first.
  if (IngameNotifyManager* notices = Notices()) notices->AddAnnouncement(std::move(chatData), count);
}

void GameLogicBehavior::UserCode_TargetSendNotification(NotifyType notifyType, int32_t dialogId, Str lastText) {
  const std::string last = lastText.str();
  // The text doubles as a marker: a notice ending in exactly this text is dropped unless this is
  // the final war and the client holds that event's data. Other texts skip the test.
  if (last == kDefenderOnlyNotice) {
    IEventManager* events = platform::Service<IEventManager>::Get();
    if (!BattleManager::IsFinalWar() || !events || !events->GetLocalGameEventData(BM::GameEventId::FinalWar)) return;
  }
  IngameNotifyManager* notices = Notices();
  if (!notices) return;
  // The kinds use the arguments differently. Notify and VikingComming join the dialog's text and
  // the last text into one string, ToastView and MiddleNotify hand the id on, and ArenaToastView
  // ignores the last text. An unknown kind shows nothing.
  switch (notifyType) {
    case NotifyType::Notify: notices->Notify(DialogText(dialogId) + last); break;
    case NotifyType::ToastView: notices->OnToastView(std::string(), dialogId, last); break;
    case NotifyType::ArenaToastView:
      if (UIManager* ui = UIManager::instance()) ui->OnArenaToastView(dialogId);
      break;
    case NotifyType::VikingComming:
      NotifyTimed(*notices, DialogText(dialogId) + last, 5);
      if (UIManager* ui = UIManager::instance()) ui->DisableNpcButton();
      break;
    case NotifyType::MiddleNotify: notices->OnMiddleNotify(dialogId, last); break;
    default: break;
  }
}

void GameLogicBehavior::UserCode_SendServerMessage(Str notication, int32_t dialogId) {
  // The free text comes first and the dialog's text after it, the reverse of the Notify kind
  // above. A negative id leaves the free text alone.
  if (IngameNotifyManager* notices = Notices()) notices->Notify(notication.str() + DialogText(dialogId));
}

void GameLogicBehavior::UserCode_RpcNotifyToSeller(std::shared_ptr<OrderData> orderData) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!ui || !orderData) return;
  IngameNotifyManager* notices = Notices();
  // The cast gives null for a missing window as well as for one of another type, so the sale
  // notice appears just while the market is open. The history entries below are made either way.
  if (auto* market = dynamic_cast<MarketPlaceView*>(ui->FindViewWith<IMarketPlaceWindow>());
      market && market->IsOpen()) {
    market->OnSellSuccess();
    if (notices) notices->Notify(kSoldNoticeDialog);
  }
  ISession* session = platform::Service<ISession>::Get();
  // One sale can make two entries, so both go through this: into the session's history if there is
  // one, and onto the screen if notices run. Neither depends on the other.
  const auto record = [&](const BM::NotifyData& notice) {
    if (session) session->AddHistoryReward(notice);
    if (notices) notices->OnToastView(notice);
  };
  // An order with equipment and a price of 500 records the item as lost and then 500 QMCoin as
  // added. An order without equipment records just the coins.
  if (orderData->equipment)
    record(LootReplies::ItemHistory(*orderData->equipment, BM::BoxSourceType::Market, NotifyType::SoldItem,
                                    BM::HistoryLogActionType::Lost));
  const BM::CurrencyData earned(orderData->price, BM::CurrencyID::QMCoin);
  record(LootReplies::CurrencyHistory(earned, BM::BoxSourceType::Market, NotifyType::AddCurrency,
                                      BM::HistoryLogActionType::Add));
}

void GameLogicBehavior::UserCode_TargetReceiveCurrencyData(int32_t current,
                                                           std::shared_ptr<CurrencyData> currencyData) {
  if (!currencyData) {
    platform::Debug::LogWarning("[GameLogicBehavior] a currency notice without its amount was dropped");
    return;
  }
  // The record form is unpacked into the plain one, so both currency calls reach the player the
  // same way.
  UserCode_TargetReceiveCurrencyValues(current, currencyData->value, currencyData->currencyId);
}

void GameLogicBehavior::UserCode_TargetReceiveCurrencyValues(int32_t current, int32_t incrase, int32_t currencyId) {
  // The local player's inventory raises it as an event; nothing before the character exists.
  ISession* session = platform::Service<ISession>::Get();
  if (ILocalPlayer* local = session ? session->myCharacter() : nullptr)
    local->OnReciveCurrency(current, incrase, currencyId);
}
