// The look commands served on the player object's calls, the request wrappers the windows call,
// and the client's side of the replies: the session's copies follow them.
#include "appearance/LookCommandSupport.h"
#include "appearance/LookCommands.h"
#include "characters/PlayerBehavior.h"
#include "data/ports/INoticeManager.h"
#include "data/records/CharacterData.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

namespace LookCommands {

namespace {

// The notice of a refused set switch, in the language shown; the text of its first row when the
// dialog table lacks it.
constexpr const char* kSwitchSetRefusedFallback = "You may not use this equipment set";

bool IsRequestSkinSetIndex(int32_t index) {
  return static_cast<uint32_t>(index) < static_cast<uint32_t>(BM::CharacterData::MAX_SKIN_SETS);
}

ClientManager* Session() { return ClientManager::Instance(); }

void OnGetSkinSets(PlayerBehavior&, platform::RemoteClient*, Str responseJson) {
  if (ClientManager* session = Session()) session->OnGetSkinSets(responseJson.str());
}

void OnSkinAddedToSet(PlayerBehavior&, platform::RemoteClient*, int32_t setIndex, Str setDataJson) {
  if (ClientManager* session = Session()) session->OnSkinAddedToSet(setIndex, setDataJson.str());
}

void OnLockSkinInSkinSets(PlayerBehavior&, platform::RemoteClient*, bool isSuccess, int32_t skinSetIndex,
                          std::shared_ptr<BM::Equipment> equipment) {
  if (ClientManager* session = Session()) session->OnLockSkinInSkinSets(isSuccess, skinSetIndex, equipment);
}

// The new active index reaches the copy with the next get reply; the character window asks for it.
void OnSkinSetSwitched(PlayerBehavior&, platform::RemoteClient*, int32_t newSetIndex) { (void)newSetIndex; }

void OnBuyExchangeAndApplySkinSetFailed(PlayerBehavior&, platform::RemoteClient*, BM::ErrorCode errorCode) {
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get()) notices->NotifyErrorCode(errorCode, nullptr);
}

void OnGetCosmeticSkinRollInfo(PlayerBehavior&, platform::RemoteClient*, Str responseJson) {
  if (ClientManager* session = Session()) session->OnGetCosmeticSkinRollInfo(responseJson.str());
}

void SetKeptRollCount(EquipmentType type, int32_t count) {
  ClientManager* session = Session();
  if (!session) return;
  if (!session->cosmeticSkinRollInfo) session->cosmeticSkinRollInfo = std::make_shared<BM::CosmeticSkinRollInfo>();
  BM::CosmeticSkinRollInfo& info = *session->cosmeticSkinRollInfo;
  switch (type) {
    case EquipmentType::Hair: info.cosmeticHairRollCount = count; break;
    case EquipmentType::FaceHair: info.cosmeticFaceHairRollCount = count; break;
    case EquipmentType::Eye: info.cosmeticEyeRollCount = count; break;
    case EquipmentType::Body: info.cosmeticBodyRollCount = count; break;
    default: break;
  }
}

void OnRollSkinCosmetic(PlayerBehavior&, platform::RemoteClient*, int32_t numberRoll, EquipmentType equipmentType,
                        int32_t equipmentTypeNumberRoll) {
  (void)numberRoll;  // the shop shows it
  SetKeptRollCount(equipmentType, equipmentTypeNumberRoll);
}

void OnChangeSkinCosmeticSuccess(PlayerBehavior&, platform::RemoteClient*, std::shared_ptr<BM::Equipment> equipment,
                                 BM::SkinCosmeticSource skinSource, int32_t skinSetIndex,
                                 int32_t equipmentTypeNumberRoll) {
  if (!equipment) return;
  SetKeptRollCount(equipment->equipmentType, equipmentTypeNumberRoll);
  if (skinSource == BM::SkinCosmeticSource::SkinSet)
    if (ClientManager* session = Session()) session->ReplaceSkinInSkinSets(skinSetIndex, *equipment);
}

void OnActionCosmeticSkinFailure(PlayerBehavior&, platform::RemoteClient*, BM::ErrorCode errorCode) {
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get()) notices->NotifyErrorCode(errorCode, nullptr);
}

void OnSaveEquipmentSet(PlayerBehavior&, platform::RemoteClient*, Str setId, Str setDataJson) {
  if (ClientManager* session = Session()) session->OnEquipmentsAddedToSet(setId.str(), setDataJson.str());
}

void OnEquipmentSetSwitched(PlayerBehavior&, platform::RemoteClient*, Str setId) {
  if (ClientManager* session = Session()) session->OnSwitchEquipmentSetResponse(setId.str());
}

void OnEquipmentSetSwitchedFailure(PlayerBehavior&, platform::RemoteClient*, BM::NotifyType notifyType) {
  ShowSwitchSetFailure(notifyType);
}

template <class... A>
void Send(PlayerBehavior& player, std::string_view request, std::string_view command, const A&... args) {
  player.SendRequest(request, Sig(command), args...);
}

}  // namespace

void ServeLookCalls() {
  static const bool served = [] {
    using PlayerCallRegistry::Serve;
    Serve("CmdGetSkinSets", &GetSkinSets);
    Serve("CmdSwitchSkinSet", &SwitchSkinSet);
    Serve("CmdAddSkinToSet", &AddSkinToSet);
    Serve("CmdLockSkinInSkinSets", &LockSkinInSkinSets);
    Serve("CmdBuySkinExchange", &BuySkinExchange);
    Serve("CmdBuyExchangeAndApplySkinSet", &BuyExchangeAndApplySkinSet);
    Serve("CmdGetCosmeticSkinRollInfo", &GetCosmeticSkinRollInfo);
    Serve("CmdRollSkinCosmetic", &RollSkinCosmetic);
    Serve("CmdChangeSkinCosmetic", &ChangeSkinCosmetic);
    Serve("CmdSaveEquipmentSet", &SaveEquipmentSet);
    Serve("CmdSwitchEquipmentSet", &SwitchEquipmentSet);
    Serve("CmdHideEquipment", &HideEquipment);
    Serve("TargetRpcGetSkinSets", &OnGetSkinSets);
    Serve("TargetSkinAddedToSet", &OnSkinAddedToSet);
    Serve("TargetRpcLockSkinInSkinSets", &OnLockSkinInSkinSets);
    Serve("TargetSkinSetSwitched", &OnSkinSetSwitched);
    Serve("TargetBuyExchangeAndApplySkinSetSuccess", &OnSkinSetSwitched);
    Serve("TargetBuyExchangeAndApplySkinSetFailed", &OnBuyExchangeAndApplySkinSetFailed);
    Serve("RpcGetCosmeticSkinRollInfo", &OnGetCosmeticSkinRollInfo);
    Serve("RpcRollSkinCosmetic", &OnRollSkinCosmetic);
    Serve("TargetRpcChangeSkinCosmeticSuccess", &OnChangeSkinCosmeticSuccess);
    Serve("TargetRpcActionCosmeticSkinFailure", &OnActionCosmeticSkinFailure);
    Serve("TargetSaveEquipmentSet", &OnSaveEquipmentSet);
    Serve("TargetEquipmentSetSwitched", &OnEquipmentSetSwitched);
    Serve("TargetEquipmentSetSwitchedFailure", &OnEquipmentSetSwitchedFailure);
    return true;
  }();
  (void)served;
}

void ShowSwitchSetFailure(BM::NotifyType notifyType) {
  if (notifyType != BM::NotifyType::Notify) return;
  INoticeManager* notices = platform::Service<INoticeManager>::Get();
  if (!notices) return;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  std::string text = ui ? ui->GetDialog(kSwitchSetRefusedDialog) : std::string();
  if (text.empty()) text = kSwitchSetRefusedFallback;
  notices->Notify(text, nullptr, nullptr);
}

// ---- request wrappers

void RequestGetSkinSets(PlayerBehavior& player, int32_t apiToken) {
  Send(player, "System.Void PlayerBehavior::RequestGetSkinSets(System.Int32)", "CmdGetSkinSets", apiToken);
}

void RequestSwitchSkinSet(PlayerBehavior& player, int32_t setIndex, int32_t apiToken) {
  if (!IsRequestSkinSetIndex(setIndex)) return;
  Send(player, "System.Void PlayerBehavior::RequestSwitchSkinSet(System.Int32,System.Int32)", "CmdSwitchSkinSet",
       setIndex, apiToken);
}

void RequestAddSkinToSet(PlayerBehavior& player, const std::string& equipmentId, int32_t setIndex, int32_t apiToken,
                         const std::string& passCode) {
  if (!IsRequestSkinSetIndex(setIndex)) return;
  Send(player, "System.Void PlayerBehavior::RequestAddSkinToSet(System.String,System.Int32,System.Int32,System.String)",
       "CmdAddSkinToSet", Str(equipmentId), setIndex, apiToken, Str(passCode));
}

void RequestLockSkinInSkinSets(PlayerBehavior& player, int32_t skinSetIndex, EquipmentType equipmentType, bool isLock,
                               int32_t apiToken) {
  Send(player,
       "System.Void PlayerBehavior::RequestLockSkinInSkinSets(System.Int32,KDR.DataModels.BaseModels.EquipmentType,"
       "System.Boolean,System.Int32)",
       "CmdLockSkinInSkinSets", skinSetIndex, equipmentType, isLock, apiToken);
}

void RequestBuyExchangeAndApplySkinSet(PlayerBehavior& player, int32_t setIndex, int32_t apiToken,
                                       const std::string& walletPassCode) {
  if (!IsRequestSkinSetIndex(setIndex)) return;
  Send(player, "System.Void PlayerBehavior::RequestBuyExchangeAndApplySkinSet(System.Int32,System.Int32,System.String)",
       "CmdBuyExchangeAndApplySkinSet", setIndex, apiToken, Str(walletPassCode));
}

void RequestBuySkinExchange(PlayerBehavior& player, int32_t apiToken, const std::string& walletPassCode) {
  Send(player, "System.Void PlayerBehavior::RequestBuySkinExchange(System.Int32,System.String)", "CmdBuySkinExchange",
       apiToken, Str(walletPassCode));
}

void RequestGetCosmeticSkinRollInfo(PlayerBehavior& player, int32_t apiToken) {
  Send(player, "System.Void PlayerBehavior::RequestGetCosmeticSkinRollInfo(System.Int32)", "CmdGetCosmeticSkinRollInfo",
       apiToken);
}

void RequestRollSkinCosmetic(PlayerBehavior& player, const std::string& skinId, int32_t currencyID,
                             const std::string& passCode, int32_t apiToken) {
  Send(player,
       "System.Void PlayerBehavior::RequestRollSkinCosmetic(System.String,System.Int32,System.String,System.Int32)",
       "CmdRollSkinCosmetic", Str(skinId), currencyID, Str(passCode), apiToken);
}

void RequestChangeSkinCosmetic(PlayerBehavior& player, int32_t sourceItemId, int32_t targetItemId,
                               const std::string& skinId, int32_t clientRollCount, int32_t clientDay,
                               const std::string& passCode, int32_t apiToken) {
  Send(player,
       "System.Void PlayerBehavior::RequestChangeSkinCosmetic(System.Int32,System.Int32,System.String,System.Int32,"
       "System.Int32,System.String,System.Int32)",
       "CmdChangeSkinCosmetic", sourceItemId, targetItemId, Str(skinId), clientRollCount, clientDay, Str(passCode),
       apiToken);
}

void RequestSaveEquipmentSet(PlayerBehavior& player, const std::vector<std::string>& equipmentIds,
                             const std::string& setId, int32_t apiToken) {
  platform::List<Str> ids;
  for (const std::string& id : equipmentIds) ids.push_back(Str(id));
  Send(player,
       "System.Void PlayerBehavior::RequestSaveEquipmentSet(System.Collections.Generic.List`1<System.String>,"
       "System.String,System.Int32)",
       "CmdSaveEquipmentSet", ids, Str(setId), apiToken);
}

void RequestSwitchEquipmentSet(PlayerBehavior& player, const std::string& setId, int32_t apiToken) {
  Send(player, "System.Void PlayerBehavior::RequestSwitchEquipmentSet(System.String,System.Int32)",
       "CmdSwitchEquipmentSet", Str(setId), apiToken);
}

}  // namespace LookCommands
