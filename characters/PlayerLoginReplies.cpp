// The login's event and mail steps and the requests it sends without waiting (the player's own
// profile, the equipment sets): the server answers from what it holds (the event scheduler's
// records, the mails kept for the account, the character record), and the client hands each reply
// on and signals its step.
#include <algorithm>
#include <cmath>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/CharacterRecords.h"
#include "data/records/MailRecords.h"
#include "data/records/QuestWireRecords.h"
#include "data/records/SeasonRecords.h"
#include "events/ClientQuestManager.h"
#include "events/EventDispatcher.h"
#include "events/MailEvents.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/RemoteCalls.h"
#include "session/ClientManager.h"
#include "ui/ports/ICharacterInfoWindow.h"
#include "ui/ports/IOtherCharacterInfoWindow.h"
#include "ui/ports/IUnlockJailWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using platform::Str;

namespace {

constexpr std::string_view kCmdGetGameEventDatas = "System.Void PlayerBehavior::CmdGetGameEventDatas()";
constexpr std::string_view kCmdInitGetMailDatas =
    "System.Void PlayerBehavior::CmdInitGetMailDatas(System.String,System.Int32)";
constexpr std::string_view kRpcGetGameEventDatasCallback =
    "System.Void PlayerBehavior::RpcGetGameEventDatasCallback(RemoteClient,System.Collections.Generic.List`1<"
    "GameEventData>)";
constexpr std::string_view kRpcInitGetMailDatas =
    "System.Void PlayerBehavior::RpcInitGetMailDatas(RemoteClient,InitMailDatasResponse)";

constexpr std::string_view kCmdGetMyPlayerInfoInit =
    "System.Void PlayerBehavior::CmdGetMyPlayerInfoInit(System.String,System.Int32)";
constexpr std::string_view kCmdGetPlayerInfo =
    "System.Void PlayerBehavior::CmdGetPlayerInfo(System.String,System.Int32)";
constexpr std::string_view kRpcGetPlayerInfo =
    "System.Void PlayerBehavior::RpcGetPlayerInfo(RemoteClient,System.String,System.String)";
constexpr std::string_view kRpcGetMyPlayerInfo =
    "System.Void PlayerBehavior::RpcGetMyPlayerInfo(RemoteClient,System.String,System.Int32,Vector3)";
// A user name longer than this is no account of ours.
constexpr std::size_t kMaxUserNameLength = 64;
constexpr std::string_view kCmdGetEquipmentSets = "System.Void PlayerBehavior::CmdGetEquipmentSets(System.Int32)";
constexpr std::string_view kRpcGetMyPlayerInfoInit =
    "System.Void PlayerBehavior::RpcGetMyPlayerInfoInit(RemoteClient,System.String,System.Int32,Vector3)";
constexpr std::string_view kTargetRpcGetEquipmentSets =
    "System.Void PlayerBehavior::TargetRpcGetEquipmentSets(RemoteClient,System.String,System.String)";

constexpr std::string_view kRpcGetQuest = "System.Void PlayerBehavior::RpcGetQuest(RemoteClient,GetQuestEvent)";

constexpr int kChannel = 0;

// The player's own profile as the record holds it. VIP level and progress come with the VIP rules;
// until then they go as 0. The arena counts are the ones the arena-count quests read.
BM::GamePlayerInfo ProfileOf(const BM::CharacterData& record) {
  BM::GamePlayerInfo info;
  info.pvpCount = record.arenaCount;
  info.clanWarCount = record.clanArenaCount;
  info.questScore = record.questScore;
  info.craftNumber = record.craftNumber;
  info.chestNumber = record.chestNumber;
  info.killMobNumber = record.killMobNumber;
  info.killBossNumber = record.killBossNumber;
  info.killPlayerNumber = record.killPlayerNumber;
  info.trophy = record.trophy;
  info.leaveClanTime = record.leaveClanTime;
  info.playerVipStat = record.playerVipStats;
  info.jailTime = record.jailTime;
  info.boxSuggestions = record.boxSuggestions;
  info.lastServer = record.lastServer;
  return info;
}

// What another player sees of a profile: the counters the character window shows, none of the
// owner's own matters (VIP bonuses, box offers, jail time, last server, clan leave time).
BM::GamePlayerInfo PublicProfileOf(const BM::CharacterData& record) {
  BM::GamePlayerInfo info = ProfileOf(record);
  info.leaveClanTime = "";
  info.playerVipStat = nullptr;
  info.jailTime = 0;
  info.boxSuggestions = nullptr;
  info.lastServer = nullptr;
  return info;
}

// The own profile with the VIP standing: the level, and the progress with the (points into the
// level, points it spans) pair.
void SendOwnProfile(PlayerBehavior& player, const BM::CharacterData& record, std::string_view signature) {
  const auto [into, span] = PlayerBehavior::GetVipExpData(record.vipPoint);
  player.SendToOwner(signature, Str(ProfileOf(record).ToJson()), record.GetVipLevel(),
                     platform::Vector3{PlayerBehavior::GetVipProgress(record.vipPoint), into, span});
}

// The own profile into the client session, the quest score, the jail window and the open own
// character window; the login's form also loads the auto-sell settings.
void LoadMyPlayerInfo(PlayerBehavior& self, const Str& response, int32_t vipLevel, platform::Vector3 vip,
                      bool atLogin) {
  if (response.IsNull() || response.empty()) return;
  const auto info = platform::FromJsonText<BM::GamePlayerInfo>(response.str());
  ClientManager* session = ClientManager::Instance();
  if (!info || !session) return;
  session->SetBoxSuggestions(info->boxSuggestions);
  session->SetPlayerVipStats(info->playerVipStat.IsNull() ? platform::List<std::shared_ptr<BM::PlayerVipStat>>{}
                                                          : info->playerVipStat);
  session->SetMyPvPCount(info->pvpCount);
  session->SetMyClanWarCount(info->clanWarCount);
  if (ClientQuestManager* quests = ClientQuestManager::Instance()) quests->SetQuestScore_Statistic(info->questScore);
  if (vipLevel >= 0) session->SetMyVipLevel(vipLevel);
  if (std::isfinite(vip.x) && std::isfinite(vip.y) && std::isfinite(vip.z)) {
    session->SetMyVipProgress(std::clamp(vip.x, 0.0f, 1.0f));
    session->SetMyVipExp(vip.y, vip.z);
  }
  session->SetMyLastServer(info->lastServer.IsNull() ? std::string() : info->lastServer.str());
  session->SetCanUseVipAutomation();
  if (atLogin) session->LoadVipAutoSell();
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!ui) return;
  if (IUnlockJailWindow* jail = ui->FindViewWith<IUnlockJailWindow>())
    jail->OnGetJailTime(&self.LocalPlayer(), std::isfinite(info->jailTime) ? info->jailTime : 0);
  if (ICharacterInfoWindow* window = ui->FindViewWith<ICharacterInfoWindow>();
      window && window->IsCharacterWindowOpen())
    window->OnGetPlayerInfo(self.GetUserName(), *info);
}

}  // namespace

// ---- server

void PlayerBehavior::UserCode_CmdGetGameEventDatas(platform::RemoteClient* sender) {
  const IEventManager* events = platform::Service<IEventManager>::Get();
  // Without a scheduler no event runs: the client is told so with an empty list.
  platform::List<std::shared_ptr<GameEventData>> list =
      events ? events->GetGameEventDatasForClient() : platform::List<std::shared_ptr<GameEventData>>{};
  if (list.IsNull()) list = platform::List<std::shared_ptr<GameEventData>>{};
  SendTargetRpc(sender, kRpcGetGameEventDatasCallback, platform::Fnv1a32(kRpcGetGameEventDatasCallback), kChannel,
                list);
}

void PlayerBehavior::UserCode_CmdInitGetMailDatas(Str /*username*/, int32_t apiToken) {
  const std::string account = ServerAccountFor(apiToken, "CmdInitGetMailDatas");
  if (account.empty()) return;
  BM::InitMailDatasResponse response;
  response.MailDatas = BM::MailDataList{};
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (const BM::MailDataList* mails = hub ? hub->GetPlayerMails(account) : nullptr; mails && !mails->IsNull())
    for (const auto& mail : *mails)
      if (mail) response.MailDatas.push_back(mail);
  // Newest first, as the mailbox keeps a mail that arrives later: its pages stay the same after a
  // fresh load. The hub keeps them in arrival order; mails of one second keep it reversed.
  std::reverse(response.MailDatas.begin(), response.MailDatas.end());
  std::stable_sort(response.MailDatas.begin(), response.MailDatas.end(), [](const auto& a, const auto& b) {
    namespace DataUtils = KDR::DataModel::Utils::DataUtils;
    return DataUtils::StringToTime(a->created.str()) > DataUtils::StringToTime(b->created.str());
  });
  SendTargetRpc(connectionToClient(), kRpcInitGetMailDatas, platform::Fnv1a32(kRpcInitGetMailDatas), kChannel,
                response);
}

void PlayerBehavior::UserCode_CmdGetMyPlayerInfoInit(Str /*targetUsername*/, int32_t apiToken) {
  // The login's form asks for the player's own profile: the connection's account, whatever name
  // the command carries.
  const std::string account = ServerAccountFor(apiToken, "CmdGetMyPlayerInfoInit");
  if (account.empty()) return;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::shared_ptr<BM::CharacterData> record = hub ? hub->GetCharacterData(account) : nullptr;
  if (!record) return;
  SendOwnProfile(*this, *record, kRpcGetMyPlayerInfoInit);
}

void PlayerBehavior::UserCode_CmdGetPlayerInfo(Str targetUsername, int32_t apiToken) {
  // Own or another's is the connection's account to decide: only the own profile carries the
  // owner's matters (and the jail window's remaining time).
  const std::string account = ServerAccountFor(apiToken, "CmdGetPlayerInfo");
  if (account.empty()) return;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return;
  const std::string target = targetUsername.IsNull() ? std::string() : targetUsername.str();
  if (target.empty() || target == account) {
    if (const auto record = hub->GetCharacterData(account)) SendOwnProfile(*this, *record, kRpcGetMyPlayerInfo);
    return;
  }
  if (target.size() > kMaxUserNameLength) return;
  const auto record = hub->GetCharacterData(target);
  if (!record) return;
  SendToOwner(kRpcGetPlayerInfo, Str(target), Str(PublicProfileOf(*record).ToJson()));
}

void PlayerBehavior::UserCode_CmdGetEquipmentSets(int32_t apiToken) {
  const std::string account = ServerAccountFor(apiToken, "CmdGetEquipmentSets");
  if (account.empty()) return;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::shared_ptr<BM::CharacterData> record = hub ? hub->GetCharacterData(account) : nullptr;
  if (!record) return;
  // Sets the record lacks are made with fresh ids; the client learns the ids once they are stored.
  const bool madeSets = record->equipmentSets.IsNull() ||
                        record->equipmentSets.size() < static_cast<std::size_t>(BM::CharacterData::MAX_EQUIPMENT_SETS);
  if (madeSets) {
    record->InitializeEquipmentSets();
    hub->SaveCharacterData(*record);
  }
  std::string json = "[";
  std::string activeId;
  if (!record->equipmentSets.IsNull())
    for (const auto& set : record->equipmentSets) {
      if (!set) continue;
      if (json.size() > 1) json += ',';
      json += set->ToJson();
      if (set->isActive && activeId.empty() && !set->id.IsNull()) activeId = set->id.str();
    }
  json += ']';
  if (!madeSets) {
    SendTargetRpc(connectionToClient(), kTargetRpcGetEquipmentSets, platform::Fnv1a32(kTargetRpcGetEquipmentSets),
                  kChannel, Str(json), Str(activeId));
    return;
  }
  hub->WhenStored([ref = platform::Ref<PlayerBehavior>(this), json, activeId](bool stored) {
    PlayerBehavior* self = ref.get();
    if (!stored || !self) return;
    self->SendTargetRpc(self->connectionToClient(), kTargetRpcGetEquipmentSets,
                        platform::Fnv1a32(kTargetRpcGetEquipmentSets), kChannel, Str(json), Str(activeId));
  });
}

// ---- client

void PlayerBehavior::UserCode_RpcGetQuest(platform::RemoteClient*, BM::GetQuestEvent event) {
  if (event.dataResponses.IsNull()) event.dataResponses = platform::List<BM::GetQuestDataResponse>{};
  EventDispatcher::Raise(event);
}

void PlayerBehavior::UserCode_RpcGetGameEventDatasCallback(
    platform::RemoteClient*, platform::List<std::shared_ptr<GameEventData>> gameEventDatas) {
  if (gameEventDatas.IsNull()) gameEventDatas = platform::List<std::shared_ptr<GameEventData>>{};
  if (IEventManager* events = platform::Service<IEventManager>::Get()) events->SetLocalData(gameEventDatas);
  // The leaderboard and season windows rebuild from the list with the event subsystem, once it runs.
  if (ISession* session = platform::Service<ISession>::Get()) session->AddLoadingProgress("[Event Init]");
}

void PlayerBehavior::UserCode_RpcInitGetMailDatas(platform::RemoteClient*, BM::InitMailDatasResponse response) {
  PlayerBehaviorRaise::RpcInitGetMailDatas(response);
}

void PlayerBehavior::UserCode_RpcGetMyPlayerInfoInit(platform::RemoteClient*, Str response, int32_t vipLevel,
                                                     platform::Vector3 vip) {
  LoadMyPlayerInfo(*this, response, vipLevel, vip, true);
}

void PlayerBehavior::UserCode_RpcGetMyPlayerInfo(platform::RemoteClient*, Str response, int32_t vipLevel,
                                                 platform::Vector3 vip) {
  LoadMyPlayerInfo(*this, response, vipLevel, vip, false);
}

void PlayerBehavior::UserCode_RpcGetPlayerInfo(platform::RemoteClient*, Str targetUsername, Str response) {
  if (response.IsNull() || response.empty() || targetUsername.IsNull()) return;
  const auto info = platform::FromJsonText<BM::GamePlayerInfo>(response.str());
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (!info || !ui) return;
  // Each window takes the reply only for the player it shows: the own window or another's profile.
  ICharacterInfoWindow* window = ui->FindViewWith<ICharacterInfoWindow>();
  if (window && window->IsCharacterWindowOpen()) window->OnGetPlayerInfo(targetUsername.str(), *info);
  IOtherCharacterInfoWindow* other = ui->FindViewWith<IOtherCharacterInfoWindow>();
  if (other && other->IsOtherCharacterInfoOpen()) other->OnGetOtherPlayerInfo(targetUsername.str(), *info);
}

void PlayerBehavior::UserCode_TargetRpcGetEquipmentSets(platform::RemoteClient*, Str responseJson,
                                                        Str currentActiveSetId) {
  ClientManager* session = ClientManager::Instance();
  if (!session || !session->OnGetEquipmentSets(responseJson.str(), currentActiveSetId.str())) return;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if (ICharacterInfoWindow* window = ui ? ui->FindViewWith<ICharacterInfoWindow>() : nullptr)
    window->LoadEquipmentSets(session->equipmentSetDatas);
}

void PlayerBehavior::RegisterLoginCalls() {
  using platform::RemoteProcedureCalls;
  RemoteProcedureCalls::RegisterCommand(kCmdGetGameEventDatas, &PlayerBehavior::UserCode_CmdGetGameEventDatas);
  RemoteProcedureCalls::RegisterCommand(kCmdInitGetMailDatas, &PlayerBehavior::UserCode_CmdInitGetMailDatas);
  RemoteProcedureCalls::RegisterTargetRpc(kRpcGetGameEventDatasCallback,
                                          &PlayerBehavior::UserCode_RpcGetGameEventDatasCallback);
  RemoteProcedureCalls::RegisterTargetRpc(kRpcInitGetMailDatas, &PlayerBehavior::UserCode_RpcInitGetMailDatas);
  RemoteProcedureCalls::RegisterTargetRpc(kRpcGetQuest, &PlayerBehavior::UserCode_RpcGetQuest);
  RemoteProcedureCalls::RegisterCommand(kCmdGetMyPlayerInfoInit, &PlayerBehavior::UserCode_CmdGetMyPlayerInfoInit);
  RemoteProcedureCalls::RegisterCommand(kCmdGetEquipmentSets, &PlayerBehavior::UserCode_CmdGetEquipmentSets);
  RemoteProcedureCalls::RegisterTargetRpc(kRpcGetMyPlayerInfoInit, &PlayerBehavior::UserCode_RpcGetMyPlayerInfoInit);
  RemoteProcedureCalls::RegisterCommand(kCmdGetPlayerInfo, &PlayerBehavior::UserCode_CmdGetPlayerInfo);
  RemoteProcedureCalls::RegisterTargetRpc(kRpcGetMyPlayerInfo, &PlayerBehavior::UserCode_RpcGetMyPlayerInfo);
  RemoteProcedureCalls::RegisterTargetRpc(kRpcGetPlayerInfo, &PlayerBehavior::UserCode_RpcGetPlayerInfo);
  RemoteProcedureCalls::RegisterTargetRpc(kTargetRpcGetEquipmentSets,
                                          &PlayerBehavior::UserCode_TargetRpcGetEquipmentSets);
}

void PlayerBehavior::RequestGetAreaClashMapData(const std::string& eventKey) {
  if (eventKey.empty() || !platform::NetworkClient::isConnected() || !isLocalPlayer()) return;
  const std::string_view signature = PlayerCallRegistry::RequirePlayerSignature("CmdGetAreaClashMapData");
  SendCommand(signature, platform::Fnv1a32(signature), kChannel, true, Str(eventKey));
}
