// The look commands served on the player object's calls, the request wrappers the windows call,
// and the client's side of the replies: the session's copies follow them.
#include "appearance/LookCommandSupport.h"
#include "appearance/LookCommands.h"
#include "characters/PlayerBehavior.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"
#include "ui/ports/ICharacterInfoWindow.h"
#include "ui/ports/ICosmeticShopWindow.h"
#include "ui/ports/IHUDView.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

namespace LookCommands {

namespace {

// The notice of a refused set switch, in the language shown; the text of its first row when the
// dialog table lacks it.
constexpr const char* kSwitchSetRefusedFallback = "You may not use this equipment set";

// The cast to unsigned folds both bounds into one comparison: -1 becomes 4294967295 and fails,
// just like an index equal to MAX_SKIN_SETS.
bool IsRequestSkinSetIndex(int32_t index) {
  return static_cast<uint32_t>(index) < static_cast<uint32_t>(BM::CharacterData::MAX_SKIN_SETS);
}

// Can be null, so the handlers test it before they use it.
ClientManager* Session() { return ClientManager::Instance(); }

// Finds a view by its interface, whether or not it is open. Null when there is no UI service or no
// such view.
template <class I>
I* LookWindow() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->FindViewWith<I>() : nullptr;
}

// The character window and the cosmetic shop while they are open; null otherwise.
ICharacterInfoWindow* OpenCharacterWindow() {
  ICharacterInfoWindow* window = LookWindow<ICharacterInfoWindow>();
  return window && window->IsCharacterWindowOpen() ? window : nullptr;
}

ICosmeticShopWindow* OpenCosmeticShop() {
  ICosmeticShopWindow* shop = LookWindow<ICosmeticShopWindow>();
  return shop && shop->IsCosmeticShopOpen() ? shop : nullptr;
}

// The session's copy is updated first because the windows are then filled from it. If the session
// does not accept the reply, no window is touched.
void OnGetSkinSets(PlayerBehavior&, platform::RemoteClient*, Str responseJson) {
  ClientManager* session = Session();
  if (!session || !session->OnGetSkinSets(responseJson.str())) return;
  if (ICharacterInfoWindow* window = OpenCharacterWindow()) window->LoadSkinSets(session->skinSetData);
  if (ICosmeticShopWindow* shop = OpenCosmeticShop()) shop->ReloadSkinSets();
}

// The window gets only the index, not the set, so the session must have taken in the new data
// before this call.
void OnSkinAddedToSet(PlayerBehavior&, platform::RemoteClient*, int32_t setIndex, Str setDataJson) {
  ClientManager* session = Session();
  if (!session || !session->OnSkinAddedToSet(setIndex, setDataJson.str())) return;
  if (ICharacterInfoWindow* window = OpenCharacterWindow()) window->UpdateSkinSetData(setIndex);
}

void OnLockSkinInSkinSets(PlayerBehavior&, platform::RemoteClient*, bool isSuccess, int32_t skinSetIndex,
                          std::shared_ptr<BM::Equipment> equipment) {
  ClientManager* session = Session();
  if (!session) return;
  // Called for a failed lock too; the session decides what to do with it. The test below only
  // governs whether the window refreshes.
  session->OnLockSkinInSkinSets(isSuccess, skinSetIndex, equipment);
  // An unmatched type leaves the copy as it was, but the window still refreshes.
  const bool kept = isSuccess && equipment && skinSetIndex >= 0 && session->skinSetData &&
                    static_cast<std::size_t>(skinSetIndex) < session->skinSetData->skinSets.size();
  // The window is left alone unless the lock succeeded, an item came with it and the index lies
  // within the sets the session holds. With 3 sets held, 0 to 2 pass and 3 does not.
  if (!kept) return;
  if (ICharacterInfoWindow* window = OpenCharacterWindow()) window->UpdateLockSkinInSkinSets(equipment);
}

// The new active index reaches the copy with the next get reply; the open character window asks for it.
void OnSkinSetSwitched(PlayerBehavior&, platform::RemoteClient*, int32_t newSetIndex) {
  if (ICharacterInfoWindow* window = OpenCharacterWindow()) window->OnSkinSetSwitched(newSetIndex);
}

void OnBuyExchangeAndApplySkinSetFailed(PlayerBehavior&, platform::RemoteClient*, BM::ErrorCode errorCode) {
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get()) notices->NotifyErrorCode(errorCode, nullptr);
}

// The shop is told even when there is no session. When there is one, it takes the reply first, so
// the new counts are in place before the shop hears of them.
void OnGetCosmeticSkinRollInfo(PlayerBehavior&, platform::RemoteClient*, Str responseJson) {
  if (ClientManager* session = Session()) session->OnGetCosmeticSkinRollInfo(responseJson.str());
  if (ICosmeticShopWindow* shop = OpenCosmeticShop()) shop->OnCosmeticSkinRollInfoSynced();
}

// Keeps one roll count per cosmetic type in the session, so the counts stay current while the shop
// is closed. Without a session it does nothing.
void SetKeptRollCount(EquipmentType type, int32_t count) {
  ClientManager* session = Session();
  if (!session) return;
  // A roll reply can arrive before any roll info was fetched, so the record is made here, with the
  // other counts at their defaults.
  if (!session->cosmeticSkinRollInfo) session->cosmeticSkinRollInfo = std::make_shared<BM::CosmeticSkinRollInfo>();
  BM::CosmeticSkinRollInfo& info = *session->cosmeticSkinRollInfo;
  switch (type) {
    case EquipmentType::Hair: info.cosmeticHairRollCount = count; break;
    case EquipmentType::FaceHair: info.cosmeticFaceHairRollCount = count; break;
    case EquipmentType::Eye: info.cosmeticEyeRollCount = count; break;
    case EquipmentType::Body: info.cosmeticBodyRollCount = count; break;
    // Other types have no count of their own and change none.
    default: break;
  }
}

// The two numbers serve different ends: numberRoll goes to the cost display, while
// equipmentTypeNumberRoll is the count kept for this one type and passed on to the shop.
void OnRollSkinCosmetic(PlayerBehavior&, platform::RemoteClient*, int32_t numberRoll, EquipmentType equipmentType,
                        int32_t equipmentTypeNumberRoll) {
  SetKeptRollCount(equipmentType, equipmentTypeNumberRoll);
  if (ICosmeticShopWindow* shop = OpenCosmeticShop()) {
    shop->DisplayRollCost(numberRoll);
    shop->OnClientRollCosmeticSkin(equipmentTypeNumberRoll, 0);
  }
}

void OnChangeSkinCosmeticSuccess(PlayerBehavior&, platform::RemoteClient*, std::shared_ptr<BM::Equipment> equipment,
                                 BM::SkinCosmeticSource skinSource, int32_t skinSetIndex,
                                 int32_t equipmentTypeNumberRoll) {
  // The item carries the type whose count is to be kept, so nothing can be done without it.
  if (!equipment) return;
  SetKeptRollCount(equipment->equipmentType, equipmentTypeNumberRoll);
  // Only a change made to a skin inside a set has a copy in the session's sets to replace; for
  // other sources the index is merely passed on to the shop.
  if (skinSource == BM::SkinCosmeticSource::SkinSet)
    if (ClientManager* session = Session()) session->ReplaceSkinInSkinSets(skinSetIndex, *equipment);
  if (ICosmeticShopWindow* shop = OpenCosmeticShop())
    shop->OnChangeSkinCosmeticSuccess(equipment, skinSource, skinSetIndex);
}

void OnActionCosmeticSkinFailure(PlayerBehavior&, platform::RemoteClient*, BM::ErrorCode errorCode) {
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get()) notices->NotifyErrorCode(errorCode, nullptr);
  // Uses LookWindow rather than OpenCosmeticShop, so a shop that exists but is not open is told of
  // the failure as well.
  if (ICosmeticShopWindow* shop = LookWindow<ICosmeticShopWindow>()) shop->OnActionCosmeticSkinFailure();
}

// The reply names the set by id while the window works by index, so the index is looked up in the
// session after it has taken in the new data. The window is updated even while it is closed.
void OnSaveEquipmentSet(PlayerBehavior&, platform::RemoteClient*, Str setId, Str setDataJson) {
  ClientManager* session = Session();
  if (!session || !session->OnEquipmentsAddedToSet(setId.str(), setDataJson.str())) return;
  if (ICharacterInfoWindow* window = LookWindow<ICharacterInfoWindow>())
    window->UpdateEquipmentSetData(session->GetIndexOfEquipmentSet(setId.str()));
}

// The session learns the new active set first. The HUD then gets the waiting time, with or without
// a session, from the loaded game config or, if there is none, from the default value of a fresh
// GameDataConfig.
void OnEquipmentSetSwitched(PlayerBehavior&, platform::RemoteClient*, Str setId) {
  if (ClientManager* session = Session()) session->OnSwitchEquipmentSetResponse(setId.str());
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  if (IHudWindow* hud = LookWindow<IHudWindow>())
    hud->SetSwitchSetPendingTime(config ? config->SwitchSetPendingTime : BM::GameDataConfig().SwitchSetPendingTime);
}

void OnEquipmentSetSwitchedFailure(PlayerBehavior&, platform::RemoteClient*, BM::NotifyType notifyType) {
  ShowSwitchSetFailure(notifyType);
}

// Joins the two names a request needs: the full signature of the request method and the short name
// of the command that ServeLookCalls registers. The arguments are sent in the order given, so they
// must match the parameters that follow the player in that command's function.
template <class... A>
void Send(PlayerBehavior& player, std::string_view request, std::string_view command, const A&... args) {
  player.SendRequest(request, Sig(command), args...);
}

}  // namespace

// The registrations run inside the initialiser of a local static, which C++ performs once, so
// calling this again registers nothing twice. A new command or reply needs its line here under the
// same name its sender uses.
void ServeLookCalls() {
  static const bool served = [] {
    using PlayerCallRegistry::Serve;
    // The Cmd entries are the server's side; their functions take the player and then the sent
    // arguments.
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
    // From here on come the client's handlers for replies, which also take a RemoteClient after
    // the player.
    Serve("TargetRpcGetSkinSets", &OnGetSkinSets);
    Serve("TargetSkinAddedToSet", &OnSkinAddedToSet);
    Serve("TargetRpcLockSkinInSkinSets", &OnLockSkinInSkinSets);
    Serve("TargetSkinSetSwitched", &OnSkinSetSwitched);
    // Buying and applying a set ends in the same way as a plain switch, with a new active index,
    // so both replies share one handler.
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

// Shows the notice of a refused switch. Any other notify type is dropped without a word, as is the
// call when there is no notice service.
void ShowSwitchSetFailure(BM::NotifyType notifyType) {
  if (notifyType != BM::NotifyType::Notify) return;
  INoticeManager* notices = platform::Service<INoticeManager>::Get();
  if (!notices) return;
  IUIManager* ui = platform::Service<IUIManager>::Get();
  std::string text = ui ? ui->GetDialog(kSwitchSetRefusedDialog) : std::string();
  // Covers both a missing UI service and a dialog table without this row, since each leaves the
  // text empty.
  if (text.empty()) text = kSwitchSetRefusedFallback;
  notices->Notify(text, nullptr, nullptr);
}

// ---- request wrappers

void RequestGetSkinSets(PlayerBehavior& player, int32_t apiToken) {
  // The signature text lists the parameter types in the order the arguments follow. The two are
  // not checked against each other here, so change them together.
  Send(player, "System.Void PlayerBehavior::RequestGetSkinSets(System.Int32)", "CmdGetSkinSets", apiToken);
}

void RequestSwitchSkinSet(PlayerBehavior& player, int32_t setIndex, int32_t apiToken) {
  // An index out of range ends here: nothing is sent, and the caller gets no message.
  if (!IsRequestSkinSetIndex(setIndex)) return;
  Send(player, "System.Void PlayerBehavior::RequestSwitchSkinSet(System.Int32,System.Int32)", "CmdSwitchSkinSet",
       setIndex, apiToken);
}

// The order sent is item, index, token, pass code, which is the order in the signature text. The
// strings are wrapped in Str, the type the server's functions take.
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

// Checks the index like the two wrappers above. The answer is either the success reply, handled as
// a set switch, or the failed one, which shows its error code as a notice.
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

// The roll count and the day are passed on just as the caller gives them; nothing is computed or
// compared on this side.
void RequestChangeSkinCosmetic(PlayerBehavior& player, int32_t sourceItemId, int32_t targetItemId,
                               const std::string& skinId, int32_t clientRollCount, int32_t clientDay,
                               const std::string& passCode, int32_t apiToken) {
  Send(player,
       "System.Void PlayerBehavior::RequestChangeSkinCosmetic(System.Int32,System.Int32,System.String,System.Int32,"
       "System.Int32,System.String,System.Int32)",
       "CmdChangeSkinCosmetic", sourceItemId, targetItemId, Str(skinId), clientRollCount, clientDay, Str(passCode),
       apiToken);
}

// Copies the ids into a platform::List of Str, the type SaveEquipmentSet takes. An empty list is
// sent too, and clears the set when the server accepts it. The one-per-type and size rules are
// checked there, not here.
void RequestSaveEquipmentSet(PlayerBehavior& player, const std::vector<std::string>& equipmentIds,
                             const std::string& setId, int32_t apiToken) {
  platform::List<Str> ids;
  for (const std::string& id : equipmentIds) ids.push_back(Str(id));
  Send(player,
       "System.Void PlayerBehavior::RequestSaveEquipmentSet(System.Collections.Generic.List`1<System.String>,"
       "System.String,System.Int32)",
       "CmdSaveEquipmentSet", ids, Str(setId), apiToken);
}

// Changes nothing locally. The session and the HUD follow once TargetEquipmentSetSwitched arrives;
// a refusal comes back as TargetEquipmentSetSwitchedFailure and ends in ShowSwitchSetFailure.
void RequestSwitchEquipmentSet(PlayerBehavior& player, const std::string& setId, int32_t apiToken) {
  Send(player, "System.Void PlayerBehavior::RequestSwitchEquipmentSet(System.String,System.Int32)",
       "CmdSwitchEquipmentSet", Str(setId), apiToken);
}

}  // namespace LookCommands
