#pragma once
// The one networked object of the game scene that carries the server's game logic and its notices
// to players. On the server it starts the data hub's start-up, and each frame, once the hub's data
// is initialised, keeps the map-synchronisation budget, restores destroyed and damaged tiles of the
// three lands and refreshes a replicated random number. Toward the clients it is the channel for
// notices, chat lines, announcements, rain, currency gains and the seller's notice; it also
// replicates the final-war state.
//
// State: the default layout of synchronised variables (bits 0x1 to 0x20): the full state is every
// variable in declaration order; a change is the u64 mask, then each marked variable in order.
//
// The two commands need no authority over the object: the sender is the connection's
// authenticated account, never a name the client sends. A notice to everyone needs an
// administrator or moderator; it is trimmed and limited to one per sender every
// kNotificationInterval seconds. A bubble needs the sender's request token and its own name, is of
// a bubble kind with its text normalised, and takes the sender's bubble send slot.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/model/CurrencyData.h"
#include "data/records/ChatRecords.h"
#include "data/records/NoticeRecords.h"
#include "data/records/OrderData.h"
#include "events/ports/IGameLogicBehavior.h"
#include "platform/engine/EngineForward.h"
#include "platform/engine/Service.h"
#include "platform/engine/Vector.h"
#include "platform/replication/Hash.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/SyncVar.h"
#include "server/services/FinalWarPort.h"

namespace platform {
class NetworkManager;
}  // namespace platform

class GameLogicBehavior : public platform::NetworkBehaviour, public IGameLogicBehavior {
 public:
  using ChatData = KDR::DataModels::BaseModels::ChatData;
  using ChatID = KDR::DataModels::BaseModels::ChatID;
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;
  using OrderData = KDR::DataModels::BaseModels::OrderData;
  using Str = platform::Str;

  // ---- remote calls: signature texts and their FNV-1a hashes
  static constexpr std::string_view kCmdSendNotification =
      "System.Void GameLogicBehavior::CmdSendNotification(System.String,PeerConnection)";
  static constexpr std::string_view kCmdSendChat =
      "System.Void GameLogicBehavior::CmdSendChat(System.String,System.String,KDR.DataModels.BaseModels.ChatID,"
      "System.Int32,PeerConnection)";
  static constexpr std::string_view kSendNotificationText =
      "System.Void GameLogicBehavior::SendNotification(System.String)";
  static constexpr std::string_view kSendNotificationTimed =
      "System.Void GameLogicBehavior::SendNotification(System.String,System.Single)";
  static constexpr std::string_view kSendNotificationDialog =
      "System.Void GameLogicBehavior::SendNotification(System.String,System.Int32,System.String)";
  static constexpr std::string_view kSendNotificationLink =
      "System.Void GameLogicBehavior::SendNotificationLink(System.String,System.String,System.Boolean,System.Single)";
  static constexpr std::string_view kSpawnRain =
      "System.Void GameLogicBehavior::SpawnRain(Vector2,System.Single,System.Single)";
  static constexpr std::string_view kSendChat =
      "System.Void GameLogicBehavior::SendChat(System.String,System.String,KDR.DataModels.BaseModels.ChatID)";
  static constexpr std::string_view kRpcSendAnnouncement =
      "System.Void GameLogicBehavior::RpcSendAnnouncement(ChatData,System.Byte)";
  static constexpr std::string_view kTargetSendNotification =
      "System.Void GameLogicBehavior::SendNotification(PeerConnection,NotifyType,System.Int32,System.String)";
  static constexpr std::string_view kTargetSendNotificationLink =
      "System.Void GameLogicBehavior::TargetSendNotificationLink(PeerConnection,System.String,System.String,"
      "System.Boolean,System.Single)";
  static constexpr std::string_view kSendServerMessage =
      "System.Void GameLogicBehavior::SendServerMessage(PeerConnection,System.String,System.Int32)";
  static constexpr std::string_view kRpcNotifyToSeller =
      "System.Void GameLogicBehavior::RpcNotifyToSeller(PeerConnection,KDR.DataModels.BaseModels.OrderData)";
  static constexpr std::string_view kTargetReceiveCurrencyData =
      "System.Void GameLogicBehavior::TargetReceiveCurrency(PeerConnection,System.Int32,"
      "KDR.DataModels.BaseModels.CurrencyData)";
  static constexpr std::string_view kTargetReceiveCurrencyValues =
      "System.Void GameLogicBehavior::TargetReceiveCurrency(PeerConnection,System.Int32,System.Int32,System.Int32)";

  static constexpr float SERVER_PROFILE_LOG_INTERVAL = 2.0f;
  // Seconds between two notices to everyone from one sender.
  static constexpr double kNotificationInterval = 10;
  static constexpr int32_t kMapSyncFloor = 300;
  static constexpr int32_t kMapSyncFrames = 300;
  static constexpr int32_t kProtectedRefreshFrames = 600;
  static constexpr float kDamagedTileInterval = 20;
  // The lands whose tiles the tick restores.
  static constexpr std::string_view kLands[] = {"BeginnerLand", "CenterLand", "UndeadLand"};
  // Shown only on a final-war server whose event manager holds a final-war record.
  static constexpr std::string_view kDefenderOnlyNotice =
      "Only Defender Clan members may enter this village before Siege.";

  GameLogicBehavior();

  platform::Ref<platform::NetworkManager> networkManagerMMO;
  bool isInitialized = false;
  float hudRefreshRate = 1;
  float timer = 0;
  float serverProfileLogTimer = 2;
  float mapRestoreTimer = 0;
  float damagedTileRestoreTimer = 0;
  int32_t fps = 0;
  float serverTime = 0;

  platform::SyncVar<int32_t> finalWarPhase{this, 0, [this](int32_t o, int32_t n) { OnFinalWarPhaseChanged(o, n); }};
  platform::SyncVar<Str> finalWarDefender{this, Str("")};
  platform::SyncVar<bool> finalWarDefenderLost{this, false};
  platform::SyncVar<int64_t> finalWarPhaseEnds{this, 0};
  platform::SyncVar<int64_t> finalWarServerNow{this, 0};
  int32_t lastFinalWarToastPhase = -1;
  platform::SyncVar<int32_t> protectedI{this, 0};

  // The setters: an equal value changes nothing; the phase setter runs the hook.
  void NetworkfinalWarPhase(int32_t value);
  void NetworkfinalWarDefender(const Str& value) { finalWarDefender.Set(value); }
  void NetworkfinalWarDefenderLost(bool value) { finalWarDefenderLost.Set(value); }
  void NetworkfinalWarPhaseEnds(int64_t value) { finalWarPhaseEnds.Set(value); }
  void NetworkfinalWarServerNow(int64_t value) { finalWarServerNow.Set(value); }
  void NetworkprotectedI(int32_t value) { protectedI.Set(value); }

  // Client: toasts the phase once per phase (old phase -1: the toast after the login initialisation).
  void OnFinalWarPhaseChanged(int32_t oldPhase, int32_t newPhase);
  void ApplyFinalWarPhase() override { OnFinalWarPhaseChanged(-1, finalWarPhase.Value()); }
  KDR::DataModels::BaseModels::IDataHub::FinalWarClock GetFinalWarClock() const override {
    return {finalWarPhase.Value(), finalWarServerNow.Value(), finalWarPhaseEnds.Value()};
  }

  // ---- requests from the client
  void RequestSendNotification(const std::string& notification);
  void RequestSendChat(const std::string& value, const std::string& username, ChatID chatID, int32_t apiToken) override;

  // ---- IGameLogicBehavior: broadcasts and targeted notices
  void SendNotification(const std::string& notification) override;
  void SendNotification(const std::string& notification, float time) override;
  void SendNotification(const std::string& firstText, int32_t dialogId, const std::string& lastText) override;
  void SendNotificationLink(const std::string& linkImage, const std::string& linkTarget, bool haveCancel,
                            float time) override;
  void SendNotification(platform::RemoteClient* target, NotifyType notifyType, int32_t dialogId,
                        const std::string& lastText) override;
  void TargetSendNotificationLink(platform::RemoteClient* target, const std::string& linkImage,
                                  const std::string& linkTarget, bool haveCancel, float time) override;

  // ---- other calls to clients
  void SpawnRain(platform::Vector2 pos, float duration, float size);
  void SendChat(const std::string& username, const std::string& notification, ChatID chatID);
  void ServerSendAnnouncement(const std::shared_ptr<ChatData>& chatData, uint8_t count) override;
  void ServerSendMainBuildingCaptureAnnouncement(const std::string& characterName, const std::string& clanName,
                                                 const std::string& previousOwner, const std::string& villageId,
                                                 bool isOrcVillage);
  void SendServerMessage(platform::RemoteClient* target, const std::string& notication, int32_t dialogId);
  void RpcNotifyToSeller(platform::RemoteClient* connection, const std::shared_ptr<OrderData>& orderData);
  void TargetReceiveCurrency(platform::RemoteClient* playerConnection, int32_t current,
                             const std::shared_ptr<CurrencyData>& currencyData) override;
  void TargetReceiveCurrency(platform::RemoteClient* playerConnection, int32_t current, int32_t incrase,
                             int32_t currencyId);
  void ServerSendClanChat(const std::shared_ptr<ChatData>& chatData, const std::string& username);
  bool SendTokenToAccount(const std::string& sender, const std::string& receiver, int32_t value);

  // ---- server bookkeeping (the network manager calls these)
  void AddPlayerForConnection(platform::RemoteClient* connection, platform::GameObject* player);
  void OnDisconnected(platform::RemoteClient* connection);
  // Restores the first (count - budget) positions, last of them first; a restored position leaves the
  // list, one without a map object stays.
  void HandleRemoveMapDatas(std::vector<platform::Vector2Int>& positions, int32_t maxSynMapData);

  // The server tick (Update calls it on the server).
  void ServerTick();

  void OnStartServer() override;
  void OnStartClient() override;
  void OnStopClient() override;

  // ---- bodies of the remote calls (called by the replication layer)
  void UserCode_CmdSendNotification(Str notification, platform::RemoteClient* sender);
  void UserCode_CmdSendChat(Str username, Str notification, ChatID chatID, int32_t apiToken,
                            platform::RemoteClient* sender);
  void UserCode_SendNotificationText(Str notification);
  void UserCode_SendNotificationTimed(Str notification, float time);
  void UserCode_SendNotificationDialog(Str firstText, int32_t dialogId, Str lastText);
  void UserCode_SendNotificationLink(Str linkImage, Str linkTarget, bool haveCancel, float time);
  void UserCode_SpawnRain(platform::Vector2 pos, float duration, float size);
  void UserCode_SendChat(Str username, Str notification, ChatID chatID);
  void UserCode_RpcSendAnnouncement(std::shared_ptr<ChatData> chatData, uint8_t count);
  void UserCode_TargetSendNotification(NotifyType notifyType, int32_t dialogId, Str lastText);
  void UserCode_TargetSendNotificationLink(Str linkImage, Str linkTarget, bool haveCancel, float time);
  void UserCode_SendServerMessage(Str notication, int32_t dialogId);
  void UserCode_RpcNotifyToSeller(std::shared_ptr<OrderData> orderData);
  void UserCode_TargetReceiveCurrencyData(int32_t current, std::shared_ptr<CurrencyData> currencyData);
  void UserCode_TargetReceiveCurrencyValues(int32_t current, int32_t incrase, int32_t currencyId);

  static void RegisterCalls();
  // The networked object the server spawns once and every client makes from the same template.
  static platform::SpawnTemplate Template();

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The authenticated account of a command's connection; none (with a warning) when there is none.
  std::optional<std::string> SenderOf(platform::RemoteClient* sender, std::string_view command) const;
  bool IsAdministratorOrModerator(const std::string& userName) const;
  void RestoreLands(bool damaged);

  // Real time of each sender's last notice to everyone.
  std::map<std::string, double, std::less<>> lastNotificationTime_;
  // The client session sends its chat lines through this object while it lives.
  std::optional<platform::ServiceBinding<IGameLogicBehavior>> binding_;
  // A client's final war, judged from the values this object replicates; the server's is its
  // final-war manager's.
  std::optional<FinalWarPort> finalWarPort_;
};
