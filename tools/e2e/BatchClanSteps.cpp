/*
 * Takes one of two batch players through sharing a clan: one founds it, the other finds it by name
 * and applies, and both end by checking the member list and trading a greeting in clan chat.
 * Update runs the handler of the current phase once per call, and a handler waits, enters another
 * phase, or ends the step as passed, failed or skipped. The founder goes through Found and
 * AwaitApplication, the applicant through Search, Apply and AwaitAccept, and the two paths meet
 * again in Members and Chat. Success is read from the replicated clan id and the window lists, not
 * from a tap having been taken.
 */
#include "tools/e2e/BatchClanSteps.h"

#include <cctype>
#include <filesystem>
#include <utility>

#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "clans/client/ClientClanManager.h"
#include "clans/ui/ClanManagerView.h"
#include "clans/ui/ClanRecruitRequestPanel.h"
#include "clans/ui/ClanRecruitSettingPanel.h"
#include "clans/ui/ClanRecruitmentPanel.h"
#include "clans/ui/ClanSearchPanel.h"
#include "clans/ui/ClanView.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Toggle.h"
#include "session/ClientManager.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "tools/e2e/BatchMarketSteps.h"
#include "tools/e2e/BatchStepSupport.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementType.h"
#include "ui/UIManager.h"
#include "ui/ports/IChatWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/widgets/SwitchToggle.h"

namespace Corvane::Testing {

namespace BM = KDR::DataModels::BaseModels;

namespace ClanSteps {

// Keeps the first twelve letters and digits of the account and drops the rest: "batch_founder_01"
// gives "batchfounder". An account without a letter or digit gives an empty name, which Start
// turns into a skip.
std::string ClanNameFor(std::string_view founderAccount) {
  constexpr std::size_t kLongest = 12;
  std::string name;
  // The cast matters because isalnum is undefined for a negative char, which a byte of non-ASCII
  // text can be.
  for (const char c : founderAccount)
    if (std::isalnum(static_cast<unsigned char>(c)) && name.size() < kLongest) name.push_back(c);
  return name;
}

// A clan id matches when it is the typed name, an underscore and at least one digit. For typed
// "abc", "abc_12" matches, "abc_" is too short, and "abcd_1" fails because its fourth character is
// not the underscore.
bool IsClanTyped(std::string_view clanId, std::string_view typed) {
  if (typed.empty() || clanId.size() <= typed.size() + 1 || clanId.substr(0, typed.size()) != typed ||
      clanId[typed.size()] != '_')
    return false;
  for (const char c : clanId.substr(typed.size() + 1))
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Reads back the line that Keep wrote: "clan=abc_12" with its newline gives "abc_12". Text of
// another shape gives nullopt, so Start can warn and carry on without a last run to compare with.
std::optional<std::string> ParseKept(std::string_view text) {
  constexpr std::string_view kTag = "clan=";
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  // substr shortens its count to the text's length, so text shorter than the tag compares unequal
  // instead of throwing.
  if (text.substr(0, kTag.size()) != kTag) return std::nullopt;
  const std::string_view id = text.substr(kTag.size());
  // The last underscore splits name from number. An id such as "a_b_1" therefore passes
  // IsClanTyped with the name "a_b" and is turned away by the letters-and-digits loop below, as
  // ClanNameFor makes no such name.
  const std::size_t separator = id.rfind('_');
  if (separator == std::string_view::npos || !IsClanTyped(id, id.substr(0, separator))) return std::nullopt;
  for (const char c : id.substr(0, separator))
    if (!std::isalnum(static_cast<unsigned char>(c))) return std::nullopt;
  return std::string(id);
}

std::string JoinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace ClanSteps

namespace {

using State = AccountStepVerdict::State;

// Seconds between two repeats of the same request, measured on sinceAsk_, so a wait does not tap
// the window every frame.
constexpr float kAskEvery = 3;

// Looked up afresh at each use and null while the client has no local player object, so callers
// test it first.
PlayerBehavior* ClanPlayer() {
  platform::NetworkIdentity* identity = platform::NetworkClient::localPlayer();
  return identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
}

std::string Seconds(float seconds) { return std::to_string(static_cast<int>(seconds)) + " s"; }

// The clan manager NPC the server placed, as this client sees it.
// A button of the clan manager window's own, by its object's name, pressed as a person does; false
// when it is not there or takes no press (hidden, say).
bool PressManagerButton(ClanManagerView& window, const char* name) {
  platform::GameObject* object = window.gameObject().FindInChildren(name);
  auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
  // activeInHierarchy also covers hidden parents: a button that is itself active inside a hidden
  // tab is not pressed.
  return button && object->activeInHierarchy() && StepSupport::TapButton(button);
}

// Goes through the objects spawned on this client, so null means that no clan NPC is among them at
// the moment; WalkToManager gives it time to appear.
platform::NetworkIdentity* FindClanManager() {
  for (platform::NetworkIdentity* identity : platform::NetworkClient::SpawnedObjects()) {
    const auto* npc = identity ? identity->GetComponent<CharacterBehavior>() : nullptr;
    if (npc && npc->GetNpcType() == BM::NpcType::Clan) return identity;
  }
  return nullptr;
}

// The member names as the clan window lists them: the account, or the character name beside it.
std::vector<std::string> ListedMembers(const ClanView& window) {
  std::vector<std::string> names;
  if (window.characterBriefsSorted.IsNull()) return names;
  for (const auto& brief : window.characterBriefsSorted)
    if (brief) names.push_back(brief->id.str() + " (" + brief->characterName.str() + ")");
  return names;
}

// The clan window's tab button `tab` (in its tab bar, or under its own object) tapped as a person
// does; false (StepSupport::LastMiss() says why) where it takes no tap. A tap on the tab that shows
// asks the server for its list again.
bool PressClanTab(ClanView& window, int32_t tab) {
  // The window's own object is the fallback bar, for a layout whose tab buttons have no "Tabs"
  // parent.
  platform::GameObject* bar = &window.gameObject();
  for (const auto& child : window.gameObject().children())
    if (child->name() == "Tabs") bar = child.get();
  // Counts just the children that carry a Button and a name beginning with "Tab", so `tab` is a
  // position among those and other children do not shift it.
  int32_t index = 0;
  for (const auto& child : bar->children()) {
    auto* button = child->GetComponent<platform::Button>();
    if (!button || !child->name().starts_with("Tab")) continue;
    if (index++ == tab) return StepSupport::TapButton(button);
  }
  return StepSupport::TapButton(nullptr);
}

// Compares the account id, not the character name shown beside it, and needs an exact match. A
// list that has not arrived counts as not listing anyone.
bool Lists(const ClanView& window, const std::string& account) {
  if (window.characterBriefsSorted.IsNull()) return false;
  for (const auto& brief : window.characterBriefsSorted)
    if (brief && brief->id.str() == account) return true;
  return false;
}

}  // namespace

BatchClanStep::BatchClanStep(Setup setup) : setup_(std::move(setup)) {
  // Both runs must arrive at the same name without talking to each other, so each derives it from
  // the founder's account. If alpha1 founds and beta2 applies, alpha1 uses its own account and
  // beta2 uses its partner's, and both get "alpha1".
  clanTyped_ = ClanSteps::ClanNameFor(setup_.founds ? setup_.account : setup_.partner);
}

ClanManagerView* BatchClanStep::ManagerWindow() const {
  UIManager* ui = UIManager::instance();
  return ui ? ui->FindView<ClanManagerView>() : nullptr;
}

ClanView* BatchClanStep::ClanWindow() const {
  UIManager* ui = UIManager::instance();
  return ui ? ui->FindView<ClanView>() : nullptr;
}

// Taps the menu entry and notes the tab, while PressPendingTab presses the tab in a later update,
// once the window reports itself open. A missed menu tap is logged, not failed, since the phases
// that wait on this window ask for it again.
void BatchClanStep::OpenClanWindow(int32_t tab) {
  if (!StepSupport::TapMenuEntry(UIElementType::Clan))
    platform::Debug::LogWarning("[E2E] The HUD menu's clan entry took no tap (" + StepSupport::LastMiss() + ")");
  pendingTab_ = tab;
}

void BatchClanStep::PressPendingTab() {
  ClanView* window = ClanWindow();
  // A negative tab means nothing is pending. While the window is still closed the request is kept
  // and tried again at the next update.
  if (pendingTab_ < 0 || !window || !window->IsOpen()) return;
  if (!PressClanTab(*window, pendingTab_))
    platform::Debug::LogWarning("[E2E] The clan window's tab " + std::to_string(pendingTab_) + " took no press (" +
                                StepSupport::LastMiss() + ")");
  // Cleared even after a refused press, so one request makes one attempt and one warning at most.
  pendingTab_ = -1;
}

std::string BatchClanStep::OwnClanId() {
  // The player object's replicated clan, which the server sets on founding and on admission; the
  // clan window asks for the clan's record when it opens.
  const PlayerBehavior* player = ClanPlayer();
  const std::string id = player ? player->NetworkclanId().str() : std::string();
  // The ids that stand for no clan or an NPC clan become an empty string, so the phases can test
  // empty() for "not in a player clan".
  return BM::ClanData::IsNoClanOrClanNPC(platform::Str(id)) ? std::string() : id;
}

void BatchClanStep::Keep(const std::string& clanId) const {
  StepSupport::KeepForNextRun(setup_.folder, ClanSteps::kKeptFile, "clan=" + clanId + "\n");
}

// Restarts both clocks and clears the marks a phase keeps for itself; partnerSeen_, pendingTab_
// and the collected texts carry over. It returns the same empty verdict a waiting handler returns,
// so the new phase first runs at the next update.
AccountStepVerdict BatchClanStep::Enter(Phase phase) {
  phase_ = phase;
  phaseTime_ = 0;
  sinceAsk_ = 0;
  sent_ = false;
  rowShownSince_ = -1;
  return {};
}

// Handlers fail through here so that a character still walking is told to stand before the step
// ends. The callback may be unset.
AccountStepVerdict BatchClanStep::Fail(std::string detail) {
  if (setup_.stand) setup_.stand();
  return {State::Failed, std::move(detail)};
}

// Ends a wait that depended on the other player: skipped if the partner was not seen in this step,
// failed if it was there and its part still did not come about.
AccountStepVerdict BatchClanStep::PartnerWaitOver(std::string why) {
  if (!partnerSeen_) return {State::Skipped, std::move(why) + ", and " + setup_.partner + " never came in sight here"};
  return Fail(std::move(why));
}

AccountStepVerdict BatchClanStep::Update(float deltaTime) {
  // Both clocks advance before the handler runs, so in the first update of a phase they are equal.
  // Search relies on this to send its first request without delay.
  phaseTime_ += deltaTime;
  sinceAsk_ += deltaTime;
  // The other's part of the meeting at the clan manager needs it there: one that never comes in
  // sight (its session ended elsewhere) skips this player's waits instead of failing them.
  if (!partnerSeen_ && !setup_.partner.empty() && phase_ != Phase::Start)
    partnerSeen_ = StepSupport::AccountPlayer(setup_.partner) != nullptr;
  // Runs ahead of the handler, so a tab asked for by a phase is pressed at the next update at the
  // earliest.
  PressPendingTab();
  switch (phase_) {
    case Phase::Start: return Start();
    case Phase::WalkToManager: return WalkToManager();
    case Phase::PressNpc: return PressNpc();
    case Phase::Funds: return Funds();
    case Phase::Found: return Found();
    case Phase::Search:
    case Phase::Apply: return Search();
    case Phase::AwaitApplication: return AwaitApplication();
    case Phase::AwaitAccept: return AwaitAccept();
    case Phase::Members: return Members();
    case Phase::Chat: return Chat();
  }
  return {};
}

// Decides how the step begins. What the run or the world lacks is a skip, a clan that differs from
// the kept one is a failure, and a character already in a clan goes straight to Members without
// visiting the NPC.
AccountStepVerdict BatchClanStep::Start() {
  PlayerBehavior* player = ClanPlayer();
  const ClientClanManager* clans = ClientClanManager::Instance();
  const ClientManager* session = ClientManager::Instance();
  if (!player || !clans || !session) return {State::Skipped, "no player object or clan manager here"};
  if (setup_.partner.empty()) return {State::Skipped, "a run of one player has nobody to share a clan with"};
  if (clanTyped_.empty()) return {State::Skipped, "the founder's account name holds no letter for a clan name"};
  // A member's clan arrives with the login (none is asked for outside a player clan); it is given
  // a moment, as the account record is.
  const ILocalPlayer* me = UIManager::LocalPlayer();
  // Separates a member whose clan record is still on its way from a player with no clan, for whom
  // waiting on clanData would end in a needless skip.
  const bool member = me && !BM::ClanData::IsNoClanOrClanNPC(platform::Str(me->clanId()));
  if (!me || (member && !clans->clanData()) || !session->myAccountInfo) {
    if (phaseTime_ < setup_.answerSeconds) return {};
    return {State::Skipped, std::string("the server sent no ") + (session->myAccountInfo ? "clan" : "account record") +
                                " after " + Seconds(setup_.answerSeconds)};
  }
  if (player->LocalPlayer().IsInBeginnerLand())
    return {State::Skipped,
            "the clan manager stands in the centre land only, and this character is in the beginner land"};
  // This needs the username from the account record, which is why the check above holds the phase
  // until myAccountInfo is there.
  partnerAccount_ = MarketSteps::PartnerAccount(setup_.account, session->myAccountInfo->username.str(), setup_.partner);
  const std::filesystem::path file = std::filesystem::path(setup_.folder) / ClanSteps::kKeptFile;
  if (const auto text = StepSupport::ReadKeptLine(file)) {
    last_ = ClanSteps::ParseKept(*text);
    if (!last_)
      platform::Debug::LogWarning("[E2E] " + file.string() + " is not this client's; the last run is not checked");
  }
  const std::string own = OwnClanId();
  if (last_) {
    // A kept clan must still be this character's clan according to the server. Being in none or in
    // another one fails here, before anything new could be founded over it.
    if (own != *last_)
      return Fail("the last run left this character in clan " + *last_ + ", but the server has it " +
                  (own.empty() ? std::string("in none") : "in " + own));
    resumed_ = true;
    joinedText_ = "in clan " + own + " as the last run left it";
    platform::Debug::Log("[E2E] Still in clan " + own + ": opening the clan window's member list");
    OpenClanWindow(ClanView::TAB_MEMBER);
    return Enter(Phase::Members);
  }
  // Without a kept record the existing clan is taken over, but Members still requires both players
  // in its list and fails after partnerSeconds if the partner is not there.
  if (!own.empty()) {
    // A clan this run did not make: the step reads it as it is.
    joinedText_ = "already in clan " + own;
    OpenClanWindow(ClanView::TAB_MEMBER);
    return Enter(Phase::Members);
  }
  platform::Debug::Log("[E2E] Walking to the clan manager to " + std::string(setup_.founds ? "found " : "apply to ") +
                       clanTyped_);
  return Enter(Phase::WalkToManager);
}

AccountStepVerdict BatchClanStep::WalkToManager() {
  platform::NetworkIdentity* manager = FindClanManager();
  const auto* npc = manager ? manager->GetComponent<CharacterBehavior>() : nullptr;
  if (!npc) {
    // The clock counts from the start of the phase, so an NPC that drops out of sight after
    // answerSeconds of walking ends the step at once.
    if (phaseTime_ < setup_.answerSeconds) return {};
    return {State::Skipped, "no clan manager in sight within " + Seconds(setup_.answerSeconds)};
  }
  // Called again each update with the NPC's present position until it reports arrival within 0.8.
  // Without a walk callback the phase ends at walkSeconds.
  if (setup_.walk && setup_.walk(npc->Position2D(), 0.8f)) {
    if (setup_.stand) setup_.stand();
    return Enter(Phase::PressNpc);
  }
  if (phaseTime_ >= setup_.walkSeconds)
    return Fail("the clan manager could not be reached in " + Seconds(setup_.walkSeconds));
  return {};
}

AccountStepVerdict BatchClanStep::PressNpc() {
  // Standing by the clan manager offers its NPC button; its press opens the clan manager window.
  ClanManagerView* window = ManagerWindow();
  // Tested before the NPC button, so pressing stops as soon as the window is open.
  if (window && window->IsOpen()) {
    if (setup_.founds) {
      const ILocalPlayer* me = UIManager::LocalPlayer();
      const int64_t diamonds = me ? me->GetCurrency(BM::CurrencyID::Diamond) : 0;
      // funded_ allows one detour to Funds. On coming back the founding goes ahead even if the
      // balance still reads short, so the two phases cannot send each other round in a loop.
      if (!funded_ && diamonds < ClanManagerView::kDefaultCreateClanCost) {
        funded_ = true;
        return Enter(Phase::Funds);
      }
      if (!PressManagerButton(*window, "TabCreate")) return Fail("the clan manager's founding tab takes no press");
      return Enter(Phase::Found);
    }
    if (!PressManagerButton(*window, "TabSearch")) return Fail("the clan manager's search tab takes no press");
    return Enter(Phase::Search);
  }
  if (auto why = StepSupport::PressHudNpcButton(sinceAsk_, phaseTime_, setup_.answerSeconds, "clan manager",
                                                "clan manager window"))
    return Fail(std::move(*why));
  return {};
}

AccountStepVerdict BatchClanStep::Funds() {
  const AccountStepVerdict verdict =
      funds_.Update(phaseTime_, ClanManagerView::kDefaultCreateClanCost, "founding", setup_.answerSeconds);
  // Copied at each update so that Found can put it in front of its own report after this phase has
  // ended.
  fundsText_ = funds_.Text();
  if (verdict.state == State::Failed) return Fail(verdict.detail);
  // Goes back through PressNpc because the window has to be open and on its founding tab before
  // the form can be filled in.
  if (verdict.state == State::Passed) return Enter(Phase::PressNpc);
  return {};
}

AccountStepVerdict BatchClanStep::Found() {
  ClanManagerView* window = ManagerWindow();
  if (!window) return Fail("the clan manager window went");
  const std::string own = OwnClanId();
  // The replicated clan id is looked at first, so a founding that has taken effect wins over a
  // notice or a timeout in the same update.
  if (!own.empty()) {
    if (!ClanSteps::IsClanTyped(own, clanTyped_))
      return Fail("founding " + clanTyped_ + " put this character in clan " + own);
    joinedText_ = (fundsText_.empty() ? std::string() : fundsText_ + "; ") + "founded " + own;
    platform::Debug::Log("[E2E] Founded " + own + ": waiting for " + partnerAccount_ + "'s application");
    OpenClanWindow(ClanView::TAB_RECRUIT);
    return Enter(Phase::AwaitApplication);
  }
  if (!sent_) {
    // Set before the form is touched: filling in and sending happen in one update, and later
    // updates just wait for the answer.
    sent_ = true;
    // Emptied before the create tap, so a notice found in a later update belongs to this attempt
    // and not to an earlier one.
    window->lastNotice.clear();
    ClanRecruitSettingPanel* panel = window->createClanPanel.get();
    platform::InputField* field = panel ? panel->clanNameInputField.get() : nullptr;
    platform::Button* create = panel ? panel->createClanButton.get() : nullptr;
    // Recruiting, and by the leader's permission: the other player finds the clan in the search
    // and its application waits for the founder.
    if (panel) {
      SwitchToggle* recruiting = panel->isRecruiting.get();
      platform::Toggle* toggle = recruiting ? recruiting->Toggle() : nullptr;
      // Tapped only while it reads off, because a tap on a switch that is already on would stop
      // the recruiting.
      if (toggle && !toggle->isOn() && !StepSupport::TapShown(&toggle->gameObject()))
        return Fail("the founding form's recruiting switch takes no tap (" + StepSupport::LastMiss() + ")");
      // The form's button that steps the recruit type on, pressed until it reads Permission.
      platform::GameObject* next = panel->gameObject().FindInChildren("NextRecruitType");
      platform::Button* step = next ? next->GetComponent<platform::Button>() : nullptr;
      // The type is read again after each tap, and none is made if it already reads Permission.
      // The limit of three keeps a button that changes nothing from looping for good.
      for (int i = 0; i < 3 && panel->recruitType() != BM::ClanRecruitType::Permission; ++i)
        if (!StepSupport::TapButton(step))
          return Fail("the founding form's recruit type button takes no tap (" + StepSupport::LastMiss() + ")");
    }
    platform::Debug::Log("[E2E] Founding clan " + clanTyped_ + " through the clan manager window, recruiting " +
                         (panel && panel->isCruiting() ? "on" : "off") + ", by the leader's permission");
    if (!StepSupport::TypeInto(field, clanTyped_))
      return Fail("the founding form's name field takes no typing (" + StepSupport::LastMiss() + ")");
    if (!StepSupport::TapButton(create))
      return Fail("the founding form's create button takes no tap (" + StepSupport::LastMiss() + ")");
    return {};
  }
  // The window refuses before it sends (the season's day, the diamonds, the name): its notice says why.
  if (!window->lastNotice.empty() && window->IsOpen())
    return Fail("the clan manager window sent no founding of " + clanTyped_ + ": " + window->lastNotice);
  if (phaseTime_ >= setup_.answerSeconds) {
    const ILocalPlayer* me = UIManager::LocalPlayer();
    return Fail("the server founded no clan " + clanTyped_ + " within " + Seconds(setup_.answerSeconds) +
                " (the character holds " + std::to_string(me ? me->GetCurrency(BM::CurrencyID::Diamond) : 0) +
                " diamonds)");
  }
  return {};
}

// Serves two phases: in Search it looks for the clan's row and opens its detail, in Apply it
// presses the detail's apply button.
AccountStepVerdict BatchClanStep::Search() {
  ClanManagerView* window = ManagerWindow();
  ClanSearchPanel* panel = window ? window->searchClanPanel.get() : nullptr;
  if (!window || !panel) return Fail("the clan manager window has no search tab");
  // A clan id that is already set goes to AwaitAccept, which checks that it is the clan that was
  // sought.
  if (!OwnClanId().empty()) return Enter(Phase::AwaitAccept);
  if (phase_ == Phase::Apply) {
    // The application is out: the leader's acceptance makes this character a member.
    // The detail's apply button, shown (from the next frame) to a player without a clan who has not
    // applied there.
    if (!sent_ && window->currentClanSearchData && PressManagerButton(*window, "Apply")) {
      sent_ = true;
      platform::Debug::Log("[E2E] Applied to " + window->currentClanSearchData->clanName.str());
      return Enter(Phase::AwaitAccept);
    }
    if (phaseTime_ >= setup_.answerSeconds)
      return Fail("the clan's detail with its apply button did not show in the clan manager window");
    return {};
  }
  // The rows are scanned before a new search is sent, so the results of the previous search are
  // used first. Cells without a brief hold no clan and are passed over.
  for (const auto& cell : panel->clanSearchCellViews) {
    const ClanSearchCellView* view = cell.get();
    const auto& brief = view ? view->searchClanDataBrief() : nullptr;
    if (!brief || !ClanSteps::IsClanTyped(brief->clanName.str(), clanTyped_)) continue;
    // The row's press opens the clan's detail, whose apply button sends the application.
    platform::Button* detail = view->openDetailInfoButton.get();
    if (!StepSupport::TapButton(detail))
      return Fail("the search row of " + brief->clanName.str() + " takes no tap (" + StepSupport::LastMiss() + ")");
    return Enter(Phase::Apply);
  }
  // The equality holds in the phase's first update and ends once sinceAsk_ is reset. With steps of
  // 0.5 s the first search goes out at 0.5, the next when sinceAsk_ reaches 3, at 3.5.
  if (sinceAsk_ >= kAskEvery || phaseTime_ == sinceAsk_) {
    sinceAsk_ = 0;
    int shown = 0;
    for (const auto& cell : panel->clanSearchCellViews)
      if (const ClanSearchCellView* view = cell.get(); view && view->searchClanDataBrief()) ++shown;
    platform::Debug::Log("[E2E] Searching the clan manager window for " + clanTyped_ + " (" + std::to_string(shown) +
                         " clan(s) shown)");
    platform::InputField* field = panel->clanNameInputField.get();
    // The name is typed only when the field does not hold it yet; the button below is tapped each
    // time, since that is what repeats the search.
    if (field && field->text() != clanTyped_ && !StepSupport::TypeInto(field, clanTyped_))
      return Fail("the clan search's name field takes no typing (" + StepSupport::LastMiss() + ")");
    if (!StepSupport::TapButton(panel->searchButton.get()))
      return Fail("the clan search's button takes no tap (" + StepSupport::LastMiss() + ")");
  }
  if (phaseTime_ >= setup_.partnerSeconds) {
    // A founder that never came to the clan manager founded nothing to find: its own line says why.
    return PartnerWaitOver("the clan manager window's search found no clan " + clanTyped_ + " within " +
                           Seconds(setup_.partnerSeconds));
  }
  return {};
}

AccountStepVerdict BatchClanStep::AwaitApplication() {
  ClanView* window = ClanWindow();
  ClanRecruitmentPanel* recruit = window ? window->clanRecruitmentPanel.get() : nullptr;
  ClanRecruitRequestPanel* requests = recruit ? recruit->requestPanel.get() : nullptr;
  if (!window || !requests) return Fail("the clan window has no recruitment tab");
  const std::string clan = OwnClanId();
  // The first half looks for the row and taps Accept; sent_ then lets the following update drop
  // through to the member list.
  if (!sent_) {
    // The application's row in the recruitment tab's join requests, accepted with a tap on its
    // Accept. A row that shows and keeps refusing the tap ends the step: a person is stuck there.
    RequestJoinClanCellView* row = window->IsOpen() && window->CurrentTab() == ClanView::TAB_RECRUIT
                                       ? requests->ShownRowOf(partnerAccount_)
                                       : nullptr;
    if (row) {
      if (!StepSupport::TapTabShown(recruit->Tabs(), ClanRecruitmentPanel::TAB_REQUEST_JOIN))
        return Fail("the recruitment tab's join requests take no tap (" + StepSupport::LastMiss() + ")");
      if (StepSupport::TapButton(row->buttonAccept.get())) {
        sent_ = true;
        platform::Debug::Log("[E2E] Accepting " + partnerAccount_ + "'s application to " + clan +
                             " with a tap on its row's Accept");
        return {};
      }
      // Starts at the first refused tap, not at the start of the phase: refused at 7 s with
      // answerSeconds of 20, the step fails at 27 s. It is not restarted if the row goes and comes
      // back.
      if (rowShownSince_ < 0) rowShownSince_ = phaseTime_;
      if (phaseTime_ - rowShownSince_ >= setup_.answerSeconds)
        return Fail("the clan window's join requests show " + partnerAccount_ +
                    "'s application, but its Accept took no tap in " + Seconds(setup_.answerSeconds) + " (" +
                    StepSupport::LastMiss() + ")");
      // Leaves before the refresh and the partner timeout, so while a row shows, the refused-tap
      // limit is the one that counts.
      return {};
    }
    if (sinceAsk_ >= kAskEvery) {
      sinceAsk_ = 0;
      std::vector<std::string> waiting;
      for (const auto& request : requests->requests())
        if (request) waiting.push_back(request->username.str());
      platform::Debug::Log("[E2E] The clan window " + std::string(window->IsOpen() ? "shows" : "is closed; it showed") +
                           " the application(s) of " +
                           (waiting.empty() ? std::string("nobody") : ClanSteps::JoinNames(waiting)));
      // The recruitment tab's tap asks the server for the join requests again.
      if (!window->IsOpen()) {
        OpenClanWindow(ClanView::TAB_RECRUIT);
      } else if (!PressClanTab(*window, ClanView::TAB_RECRUIT)) {
        refreshMiss_ = StepSupport::LastMiss();
      } else {
        // Forgets an earlier miss once a tap lands, so the timeout text blames the tab only if its
        // latest tap was refused.
        refreshMiss_.clear();
      }
    }
    if (phaseTime_ >= setup_.partnerSeconds) {
      // An application that is held but has no row to tap is this window's failure, whatever the
      // partner did, so it is told apart from one that did not arrive, which may end as a skip.
      for (const auto& request : requests->requests())
        if (request && request->username.str() == partnerAccount_)
          return Fail("the clan window's join requests hold " + partnerAccount_ +
                      "'s application but showed no row of it to tap within " + Seconds(setup_.partnerSeconds));
      return PartnerWaitOver(
          "no application of " + partnerAccount_ + " reached the clan window within " + Seconds(setup_.partnerSeconds) +
          (refreshMiss_.empty() ? std::string() : " (its recruitment tab took no tap: " + refreshMiss_ + ")"));
    }
    return {};
  }
  // The accept's reply brings the new member to the member list.
  joinedText_ += ", accepted " + partnerAccount_ + "'s application";
  // Accepting needed the window open, so the tab is queued directly instead of going through the
  // menu entry again.
  pendingTab_ = ClanView::TAB_MEMBER;  // its tab button, pressed with the next update
  return Enter(Phase::Members);
}

AccountStepVerdict BatchClanStep::AwaitAccept() {
  const std::string own = OwnClanId();
  if (!own.empty()) {
    if (!ClanSteps::IsClanTyped(own, clanTyped_))
      return Fail("the application to " + clanTyped_ + " put this character in " + own);
    joinedText_ = "applied to " + own + " and was accepted";
    platform::Debug::Log("[E2E] Accepted into " + own);
    OpenClanWindow(ClanView::TAB_MEMBER);
    return Enter(Phase::Members);
  }
  // A plain failure, not PartnerWaitOver: the clan was found and applied to, so the founder had
  // done its part up to there.
  if (phaseTime_ >= setup_.partnerSeconds)
    return Fail("the application to " + clanTyped_ + " was not accepted within " + Seconds(setup_.partnerSeconds));
  return {};
}

AccountStepVerdict BatchClanStep::Members() {
  ClanView* window = ClanWindow();
  if (!window) return Fail("no clan window here");
  const ILocalPlayer* me = UIManager::LocalPlayer();
  const std::string self = me ? me->userName() : std::string();
  if (Lists(*window, self) && Lists(*window, partnerAccount_)) {
    membersText_ = "the clan window lists " + ClanSteps::JoinNames(ListedMembers(*window));
    // Kept only once both players are listed, and before the chat, so a failed chat still leaves
    // the next run a clan to check.
    Keep(OwnClanId());
    return Enter(Phase::Chat);
  }
  if (sinceAsk_ >= kAskEvery) {
    sinceAsk_ = 0;
    // Opening the window on its member tab again is how a fresh list is requested while one of the
    // two is missing.
    OpenClanWindow(ClanView::TAB_MEMBER);
  }
  if (phaseTime_ >= setup_.partnerSeconds)
    return Fail(
        "the clan window's member list of " + OwnClanId() + " shows " +
        (ListedMembers(*window).empty() ? std::string("nobody") : ClanSteps::JoinNames(ListedMembers(*window))) +
        ", not both " + self + " and " + partnerAccount_ + ", within " + Seconds(setup_.partnerSeconds));
  return {};
}

AccountStepVerdict BatchClanStep::Chat() {
  if (!ChatNetworkBehavior::Instance()) return Fail("no chat object here");
  const std::string clan = OwnClanId();
  // The greeting and the awaited line mirror each other: what alpha1 says, "clan abc_12: hello
  // from alpha1", is letter for letter what beta2 waits for. A change of wording must reach both.
  const std::string said = "clan " + clan + ": hello from " + setup_.account;
  const std::string awaited = "clan " + clan + ": hello from " + setup_.partner;
  // Created once and kept over the updates, so the greeting is not begun anew each frame.
  if (!chat_) chat_.emplace(true, said, awaited);
  switch (chat_->Update(platform::Time::deltaTime())) {
    case StepSupport::ChatExchange::State::Failed:
      return Fail(joinedText_ + "; " + membersText_ + "; but the clan chat: " + chat_->failure());
    case StepSupport::ChatExchange::State::Done:
      chatText_ = "said '" + said + "' and heard '" + awaited + "' (from " + chat_->heardFrom() +
                  ") in the chat window's clan tab";
      return {State::Passed, joinedText_ + "; " + membersText_ + "; " + chatText_};
    case StepSupport::ChatExchange::State::Running: break;
  }
  // echoed() tells the two silent cases apart: this player's own line did not come back, or it did
  // and the partner's is missing.
  if (phaseTime_ >= setup_.partnerSeconds)
    return Fail(joinedText_ + "; " + membersText_ + "; but the clan chat " +
                (chat_->echoed() ? "carried no '" + awaited + "'" : "did not carry this player's own '" + said + "'") +
                " within " + Seconds(setup_.partnerSeconds));
  return {};
}

}  // namespace Corvane::Testing
