/*
 * Runs the arena registration window and turns arena state changes into HUD, camera and joystick
 * actions. Opening it starts a coroutine that waits for the arena objects, then fills the mode,
 * price, entrants and teams from local data; after that, server responses refresh the same parts
 * through the same update methods. Each step looks the current arena up again from the UI
 * manager's id, so no arena pointer is kept between calls. Register and cancel share one send
 * path, while refusals and missing data end in toasts or notices.
 */
#include "arenas/ui/ColosseumView.h"

#include <algorithm>

#include "arenas/arena/ArenaBehavior.h"
#include "arenas/arena/ArenaCalls.h"
#include "arenas/events/EventManager.h"
#include "characters/PlayerBehavior.h"
#include "core/ports/ISoundManager.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/model/CurrencyData.h"
#include "data/ports/INoticeManager.h"
#include "data/records/CharacterData.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"
#include "ui/UIManager.h"
#include "ui/manager/ReplyHandlers.h"
#include "ui/ports/IArenaMatchHud.h"
#include "ui/ports/IHUDView.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ArenaState;
using BM::ArenaType;
using BM::CurrencyID;
using BM::ErrorCode;

namespace {

// Gives an empty string without a UI manager, so callers can put the result straight into a longer
// text.
std::string ColosseumDialog(int32_t id) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetDialog(id) : std::string();
}

void ColosseumToast(const std::string& text) {
  if (INoticeManager* notices = platform::Service<INoticeManager>::Get()) notices->Toast(text);
}

// The scene object that requests are sent through. ColosseumPlayer below is the session's view of
// the same player, used for reading names, clan and currencies.
PlayerBehavior* ColosseumPlayerObject() {
  const ClientManager* session = ClientManager::Instance();
  return session ? dynamic_cast<PlayerBehavior*>(session->myCharacterObject()) : nullptr;
}

ILocalPlayer* ColosseumPlayer() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->myCharacter() : nullptr;
}

// Any other id gives an empty label, and the texts built on it then simply start with what
// follows.
std::string ArenaLabel(int32_t arenaId) {
  switch (arenaId) {
    case 0: return "[Arena 1]";
    case 1: return "[Clan War]";
    case 2: return "[Arena 2]";
    default: return {};
  }
}

// The arena's durations in whole seconds, truncated toward zero.
int32_t WholeSeconds(float seconds) { return KDR::Numeric::ToInt32(seconds); }

}  // namespace

// With arena 0, TrophyOutOfRange, trophy 120, dialog "needs" and intParam 200 the text is "[Arena
// 1][120] needs 200 Trophy". The bracketed number is what the player has and intParam is the
// server's figure. Only the three trophy codes use the dialog; a code without its own case shows
// its enum name.
std::string ColosseumView::RegisterErrorText(int32_t arenaId, ErrorCode code, int32_t intParam, int32_t trophy,
                                             int32_t playerArenaPoints, float power, const std::string& dialog) {
  const std::string label = ArenaLabel(arenaId);
  switch (code) {
    case ErrorCode::TrophyInvalid:
    case ErrorCode::InsufficientClanTrophy:
    case ErrorCode::TrophyOutOfRange:
      return KDR::Numeric::FormatText("{0}[{1}] {2} {3} Trophy", label, trophy, dialog, intParam);
    case ErrorCode::PlayerArenaInvalid:
      return KDR::Numeric::FormatText("{0}[{1}] need {2} Player Arena Point", label, playerArenaPoints, intParam);
    case ErrorCode::PowerInvalid: return KDR::Numeric::FormatText("{0}[{1:F0}] need {2} Power", label, power, intParam);
    default: return KDR::Numeric::FormatText("{0} {1}", label, std::string(KDR::EnumName(code)));
  }
}

// Both panels get callbacks that capture this window. The team panel gets -1 as its host arena,
// because its teams are pushed to it by UpdateTeams.
platform::Routine ColosseumView::OnInitialize() {
  if (RegisterPanel* panel = registerPanel.get()) panel->Init([this] { Register(); }, [this] { Cancel(); });
  if (ArenaUI* panel = arenaUI.get()) panel->Init([this] { OnClickWatch(); }, -1);
  co_yield BaseView::OnInitialize();
}

// The load coroutine starts after the base load and gives up on its first step if the window is
// not open.
void ColosseumView::OnLoadDataUI(BaseViewParamRef param) {
  CloseDefaultView();
  if (platform::Text* t = timeText.get()) t->SetText("");
  BaseView::OnLoadDataUI(std::move(param));
  StartCoroutine(LoadCO());
}

// Brings back the default view that OnLoadDataUI closed; the two calls must stay paired.
void ColosseumView::OnClosed() {
  LoadDefaultView();
  BaseView::OnClosed();
}

// Null when a manager is missing, when the current id has no local arena, or when the object found
// is not an ArenaBehavior. Every caller has to check.
ArenaBehavior* ColosseumView::CurrentArena() const {
  UIManager* ui = UIManager::instance();
  EventManager* events = EventManager::Instance();
  if (!ui || !events) return nullptr;
  return dynamic_cast<ArenaBehavior*>(events->GetArenaBehaviorLocal(ui->GetArenaId()));
}

platform::Routine ColosseumView::LoadCO() {
  // The arena objects arrive with the world: until the first one is here, look again each frame.
  for (;;) {
    // Tested on every pass, so closing the window ends the wait instead of leaving it polling for
    // arenas.
    if (!IsOpen()) co_return;
    const EventManager* events = EventManager::Instance();
    if (events && events->HasArenaBehaviorsLocal()) break;
    co_yield platform::NextFrame{};
  }
  ArenaBehavior* arena = CurrentArena();
  if (!arena) {
    ColosseumToast("Arena not found! Please try again!");
    co_return;
  }
  if (platform::Text* t = modeText.get())
    t->SetText(std::string(KDR::EnumName(static_cast<ArenaType>(arena->arenaType()))));
  if (RegisterPanel* panel = registerPanel.get()) panel->OnLoad(arena->GetRegisterCost().value);
  co_yield platform::NextFrame{};
  // Fetched again after the yield: during that frame the arena may have gone or the current id may
  // have changed, and the old pointer must not be used.
  arena = CurrentArena();
  if (!arena) co_return;
  UpdateRegisterPlayers(arena->GetRegisterPlayerLocal());
  UpdateTeams(arena->GetArenaTeamDatasLocal());
}

void ColosseumView::HandleServerResponse(const ArenaResponse& response) {
  using T = BM::ArenaResponseType;
  // A successful Register changes nothing here; the entrants change only when a response carrying
  // the list arrives.
  switch (response.ResponseType) {
    case T::Register:
      if (response.ErrorCode != ErrorCode::Success) ShowRegisterError(response);
      break;
    case T::UpdateRegisterPlayer:
    case T::AddRegisterPlayer: {
      std::vector<std::shared_ptr<CharacterBrief>> entrants;
      // A null list counts as empty, so the panel is still updated, with no entrants. Both
      // response types pass their list on whole, without merging it with earlier entrants.
      if (!response.PlayerBehaviors.IsNull())
        entrants.assign(response.PlayerBehaviors.begin(), response.PlayerBehaviors.end());
      UpdateRegisterPlayers(entrants);
      break;
    }
    case T::UpdateArenaTeamDatas: {
      std::vector<std::shared_ptr<ArenaTeamData>> teams;
      if (!response.ArenaTeamDatas.IsNull())
        teams.assign(response.ArenaTeamDatas.begin(), response.ArenaTeamDatas.end());
      UpdateTeams(teams);
      break;
    }
    case T::ChangeState: OnArenaChangeState(response); break;
    default: break;
  }
}

// Collects the player's own figures for the notice. A missing player, session or currency value
// reads as 0, so the notice still appears.
void ColosseumView::ShowRegisterError(const ArenaResponse& response) {
  ILocalPlayer* me = ColosseumPlayer();
  ISession* session = platform::Service<ISession>::Get();
  const auto data = session ? session->myCharacterData() : nullptr;
  const int32_t trophy = me ? me->GetClientCurrencyValue(CurrencyID::PlayerTrophy).value_or(0) : 0;
  const int32_t points = me ? me->GetClientCurrencyValue(CurrencyID::PlayerArena).value_or(0) : 0;
  const float power = data ? data->power : 0.0f;
  std::string dialog;
  if (response.ErrorCode == ErrorCode::TrophyInvalid)
    dialog = ColosseumDialog(362);
  else if (response.ErrorCode == ErrorCode::InsufficientClanTrophy)
    dialog = ColosseumDialog(409);
  else if (response.ErrorCode == ErrorCode::TrophyOutOfRange)
    dialog = ColosseumDialog(454);
  ColosseumToast(
      RegisterErrorText(response.ArenaID, response.ErrorCode, response.IntParam, trophy, points, power, dialog));
}

// Entrants are matched against the player by a different key per arena type: the clan id in a clan
// war, the user name in player arenas. With another type or no player the own id stays empty.
void ColosseumView::UpdateRegisterPlayers(const std::vector<std::shared_ptr<CharacterBrief>>& entrants) {
  if (!IsOpen()) return;
  ArenaBehavior* arena = CurrentArena();
  if (!arena) return;
  ILocalPlayer* me = ColosseumPlayer();
  std::string ownId;
  if (me && arena->arenaType() == static_cast<int32_t>(ArenaType::ClanWar))
    ownId = me->clanId();
  else if (me && arena->arenaType() == static_cast<int32_t>(ArenaType::PvP))
    ownId = me->userName();
  // The panel copies nothing: the ids live for the call only. An entry without an id is nobody's.
  std::vector<std::string> ids;
  for (const auto& entrant : entrants)
    if (entrant && !entrant->id.IsNull() && !entrant->id.empty()) ids.push_back(entrant->id.str());
  if (RegisterPanel* panel = registerPanel.get()) panel->UpdateRegister(&ids, ownId);
}

// The open check comes first, so team updates that arrive while the window is closed raise no
// toast. Arena types other than clan war and PvP leave the panel as it is.
void ColosseumView::UpdateTeams(const std::vector<std::shared_ptr<ArenaTeamData>>& teams) {
  if (!IsOpen()) return;
  ArenaBehavior* arena = CurrentArena();
  if (!arena) {
    UIManager* ui = UIManager::instance();
    std::string text = "Update Arena Team data fail: Local data not found. ArenaID ";
    text += std::to_string(ui ? ui->GetArenaId() : -1);
    ColosseumToast(text);
    return;
  }
  ArenaUI* panel = arenaUI.get();
  if (!panel) return;
  if (arena->arenaType() == static_cast<int32_t>(ArenaType::ClanWar))
    panel->ClanWarTeamUI(teams);
  else if (arena->arenaType() == static_cast<int32_t>(ArenaType::PvP))
    panel->PVPTeamUI(teams);
}

void ColosseumView::Send(bool cancel) {
  ArenaBehavior* arena = CurrentArena();
  ISession* session = platform::Service<ISession>::Get();
  if (!arena || !session) return;
  const int32_t id = arena->arenaId.Value();
  const int32_t token = session->GetApiToken();
  // A set sendRequest replaces the default path entirely and needs no player object. The arena and
  // the session are still required, since the id and token come from them.
  if (sendRequest) return sendRequest(id, token, cancel);
  PlayerBehavior* player = ColosseumPlayerObject();
  if (!player) return;
  if (cancel)
    ArenaCalls::RequestCancelArena(*player, id, token);
  else
    ArenaCalls::RequestRegisterArena(*player, id, token);
}

void ColosseumView::Register() { Send(false); }

// Asks the arena locally first and sends only when that check succeeds. Register has no such
// check: its refusals come back from the server and reach ShowRegisterError.
void ColosseumView::Cancel() {
  ArenaBehavior* arena = CurrentArena();
  if (!arena) return;
  const ArenaResponse check = arena->TryUnRegister(ColosseumPlayerObject());
  if (check.ErrorCode != ErrorCode::Success) {
    // Codes 1 and 2 are the silent ones of the error notice.
    Notify(check.ErrorCode);
    return;
  }
  Send(true);
}

void ColosseumView::OnClickWatch() {
  Close();
  if (UIManager* ui = UIManager::instance()) ui->SetWatchMode();
}

// Has no open check, unlike the list updates, so match states drive the HUD while this window is
// closed.
void ColosseumView::OnArenaChangeState(const ArenaResponse& response) {
  ArenaBehavior* arena = CurrentArena();
  UIManager* ui = UIManager::instance();
  if (!arena || !ui) return;
  ILocalPlayer* me = ColosseumPlayer();
  const std::string name = me ? me->userName() : std::string();
  bool takingPart = arena->TeamDatasContain(name);
  // In a clan war a team member whose name is in the PlayerOutOfArena reply is treated as a
  // spectator from here on, although the team data still lists them.
  if (takingPart && arena->arenaType() == static_cast<int32_t>(ArenaType::ClanWar)) {
    const auto& left = ui->Replies().PlayerOutOfArena();
    takingPart = std::find(left.begin(), left.end(), name) == left.end();
  }
  const ArenaState state = response.ArenaState;
  // A participant in watch mode is taken out of it unless the match is about to start or running.
  // Someone who neither takes part nor watches stops here and sees no HUD change. Participants and
  // watchers go on to the switch.
  if (takingPart && ui->IsWatchMode() && state != ArenaState::PreparationStartMatch && state != ArenaState::Playing)
    ui->ExitWatchMode();
  else if (!takingPart && !ui->IsWatchMode())
    return;
  // Each HUD part is looked up by interface and may be missing, so the cases check each one
  // separately.
  IHudArenaControls* hud = ui->FindViewWith<IHudArenaControls>();
  IHudWindow* hudWindow = ui->FindViewWith<IHudWindow>();
  IArenaMatchHud* matchHud = ui->FindViewWith<IArenaMatchHud>();
  switch (state) {
    case ArenaState::PreparationEndMatch:
      if (hud) hud->SetIsInMatch(false);
      if (matchHud) matchHud->StartProgressCountdown(WholeSeconds(arena->endMatchDuration.Value()));
      break;
    // Watchers also get their views closed and the match countdown; the joystick and the match
    // camera are for participants only.
    case ArenaState::Playing:
      ui->CloseAllView(false);
      if (hudWindow && !hudWindow->IsMinimizeMode()) hudWindow->ApplyLayoutMode(1);
      if (takingPart) {
        if (matchHud) matchHud->CloseMenuPanel();
        ui->EnableJoystick(true);
        ui->SetUpCameraInMatch();
      }
      // Fractions are dropped, so a duration of 90.7 starts the countdown at 90.
      if (matchHud) matchHud->StartProgressCountdown(WholeSeconds(arena->matchDuration.Value()));
      break;
    // The start sound and countdown reach watchers too, but only participants have their windows
    // closed and the default view loaded.
    case ArenaState::PreparationStartMatch:
      if (ISoundManager* sound = platform::Service<ISoundManager>::Get())
        sound->PlaySounds({"StartBattle"}, 1.0f, 1, false, false);
      if (matchHud) matchHud->StartMatchCountdown(WholeSeconds(arena->preparationTime.Value()));
      if (takingPart) {
        ui->CloseAllView(false);
        ui->EnableJoystick(true);
        ui->LoadDefaultView();
        if (matchHud) matchHud->CloseMenuPanel();
        ui->SetUpCameraInfo();
      }
      break;
    default: break;
  }
}
