/*
 * Drives two account steps of an end-to-end run, linking an e-mail address and claiming a mail
 * from the operator, through the same windows a player would use. Each step is a small state
 * machine that is updated with the time passed and returns a pending verdict until it can tell
 * passed, failed or skipped. Taps are queued as a sequence, and the outcome is then read from what
 * the server replicated, not from the taps having worked. Both steps note the state before they
 * act, so that an older state is not mistaken for the server's answer, and both restart their
 * clock as they move from stage to stage.
 */
#include "tools/e2e/BatchAccountSteps.h"

#include <algorithm>
#include <cctype>

#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "data/model/CurrencyData.h"
#include "data/model/ItemPack.h"
#include "data/records/AccountInfo.h"
#include "data/records/MailRecords.h"
#include "events/ClientMailManager.h"
#include "platform/engine/Debug.h"
#include "platform/http/HttpUrl.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/savefile/DeploymentSettings.h"
#include "platform/widgets/InputField.h"
#include "quests/profile/Setting_ProfilePanel.h"
#include "session/ClientManager.h"
#include "session/OTPView.h"
#include "social/mail/MailBoxView.h"
#include "social/mail/MailCellView.h"
#include "social/settings/ProfileSecurityPanels.h"
#include "ui/UIElementType.h"
#include "ui/manager/WalletIdentity.h"

namespace BM = KDR::DataModels::BaseModels;

namespace Corvane::Testing {
namespace {

using State = AccountStepVerdict::State;

// A default-built verdict is the "not decided yet" answer, on which the caller is to update the
// step again.
AccountStepVerdict Pending() { return {}; }
AccountStepVerdict Verdict(State state, std::string detail) { return {state, std::move(detail)}; }

// Null both while there is no local player and when its object lacks the behaviour, so callers
// need only one test.
PlayerBehavior* OwnPlayer() {
  platform::NetworkIdentity* player = platform::NetworkClient::localPlayer();
  return player ? player->GetComponent<PlayerBehavior>() : nullptr;
}

// Drops the fraction: 7.9 is shown as "7 s".
std::string Seconds(float seconds) { return std::to_string(static_cast<int>(seconds)) + " s"; }

// Items in the bag and ingredients, as the server replicated them.
int32_t BagItems(PlayerBehavior& player) {
  // Adds up all containers of these two kinds on the player's object and leaves out any other
  // kind. The mail step compares this sum before and after a claim.
  int32_t count = 0;
  for (const ICharacterItems* items : player.gameObject().GetComponents<ICharacterItems>())
    if (items && (items->ContainerKind() == ItemContainerKind::Inventory ||
                  items->ContainerKind() == ItemContainerKind::Ingredient))
      count += items->ItemCount();
  return count;
}

// A one-time code as the server makes them: a few letters or digits.
bool IsCode(std::string_view text) {
  // Used to tell a code from some other reply: "a1b2" passes, while "12 34" fails on the space and
  // "abc" on its length. The characters are taken as unsigned because isalnum is undefined for
  // negative values.
  return text.size() >= 4 && text.size() <= 16 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c); });
}

// Looks the mail up by id on every call instead of holding on to a record, so the state that is
// read is the one in the current list. Null covers a missing manager, a missing list and an id
// that is no longer there.
std::shared_ptr<BM::MailData> HeldMail(const std::string& id) {
  const ClientMailManager* mail = ClientMailManager::Instance();
  if (!mail || !mail->mailDatas()) return nullptr;
  for (const auto& m : *mail->mailDatas())
    if (m && m->id.str() == id) return m;
  return nullptr;
}

}  // namespace

// ---- the e-mail link

BatchEmailLink::~BatchEmailLink() { request_.Cancel(); }

// The same account gives the same address on every run: "Bot01" has the local part "bot01". Lower
// case keeps the later exact comparisons with the server's record from failing on letter case
// alone. The .invalid domain is reserved, so no real mailbox can belong to the address.
std::string BatchEmailLink::AddressFor(const std::string& account) {
  std::string local;
  for (unsigned char c : account) local.push_back(static_cast<char>(std::tolower(c)));
  return local + "@e2e.invalid";
}

// Accepts nothing but a bare http origin on this machine, since the inbox request is formed by
// appending its own path and query to this text. A path, query or fragment already present would
// change what is asked for. The '#' is looked for in the raw text, apart from the parsed parts.
bool BatchEmailLink::IsLoopbackInbox(std::string_view url) {
  const auto parsed = platform::HttpUrl::Parse(url);
  return parsed && parsed->scheme == "http" && parsed->IsLoopback() && !parsed->hasUserInfo &&
         (parsed->path.empty() || parsed->path == "/") && parsed->query.empty() &&
         url.find('#') == std::string_view::npos;
}

// Empty when the setting is absent. The mail step also uses this to decide whether waiting for an
// operator's mail makes sense.
std::string BatchEmailLink::InboxUrl() { return platform::DeploymentSetting(kInboxSetting).value_or(""); }

AccountStepVerdict BatchEmailLink::Update(const std::string& account, float deltaTime) {
  elapsed_ += deltaTime;
  const ClientManager* session = ClientManager::Instance();
  PlayerBehavior* player = OwnPlayer();
  // Checked on every update, so the stages below, Start included, can use the session without
  // testing it again. Losing either object midway ends the step as skipped.
  if (!session || !player) return Verdict(State::Skipped, "no session or player object here");
  const AccountRecord& record = session->myAccountInfo;
  switch (stage_) {
    case Stage::Start: return Start(account);
    case Stage::WaitSubmit: {
      // Starts out as a pending verdict and is overwritten only if a tap failed, so returning it
      // is right both for taps still running and for taps that broke down.
      AccountStepVerdict failed;
      if (!TapsDone(deltaTime, failed)) return failed;
      // The server answers the request with the account record that awaits the code's address.
      if (record && record != before_ && record->submitEmail.str() == address_) {
        // The inbox is asked only once the server's record shows that it awaits this address, and
        // the waiting time starts afresh for the mail.
        AskInbox();
        stage_ = Stage::WaitCode;
        elapsed_ = 0;
        return Pending();
      }
      if (elapsed_ < answerSeconds) return Pending();
      return Verdict(State::Failed, "the server did not answer the request to link " + address_ + " within " +
                                        Seconds(answerSeconds) + " with a record awaiting its code (the record " +
                                        (record && record != before_ ? "came back without it" : "did not change") +
                                        ")");
    }
    case Stage::WaitCode:
      // Counts down the pause between two questions to the inbox. The stage's clock runs on
      // through the retries, so they all share one limit of answerSeconds. Once that is used up,
      // ReadInbox is called without an answer in hand and gives the failure.
      if (retryIn_ > 0) {
        retryIn_ -= deltaTime;
        if (retryIn_ <= 0) AskInbox();
        return elapsed_ < answerSeconds ? Pending() : ReadInbox();
      }
      return ReadInbox();
    // Passing takes a record other than the one held when the code was read, with a valid e-mail
    // equal to the address asked for. A changed record alone is not enough, as it could have
    // changed for another reason.
    case Stage::WaitVerify: {
      AccountStepVerdict failed;
      if (!TapsDone(deltaTime, failed)) return failed;
      if (record && record != before_ && WalletIdentity::HasValidEmail(record.get()) &&
          record->email.str() == address_) {
        // The notice of the linked address is answered, so that it covers no later window.
        StepSupport::DismissNotice();
        return Verdict(State::Passed, "linked " + address_ +
                                          ": the server mailed a one-time code through its admin web service, the "
                                          "code was read from the inbox, and the server's account record now holds "
                                          "the address");
      }
      if (elapsed_ < answerSeconds) return Pending();
      return Verdict(State::Failed, "the server did not link " + address_ + " within " + Seconds(answerSeconds) +
                                        " of the code from the inbox (its record shows " +
                                        (record && !record->email.empty() ? record->email.str() : std::string("none")) +
                                        ")");
    }
  }
  return Pending();
}

AccountStepVerdict BatchEmailLink::Start(const std::string& account) {
  const ClientManager* session = ClientManager::Instance();
  PlayerBehavior* player = OwnPlayer();
  // The record may arrive some time after the session, so it is waited for up to answerSeconds. If
  // it never comes, the step is skipped, because nothing was tried yet that could have failed.
  if (!session->isMyAccountHaveData || !session->myAccountInfo) {
    if (elapsed_ < answerSeconds) return Pending();
    return Verdict(State::Skipped, "the server sent no account record");
  }
  const BM::AccountInfo& record = *session->myAccountInfo;
  // An address from an earlier run is enough to pass, so a repeated run neither needs an inbox nor
  // asks for a second link.
  if (WalletIdentity::HasValidEmail(&record))
    return Verdict(State::Passed,
                   "already linked: the server's account record of " + account + " holds " + record.email.str());
  inbox_ = InboxUrl();
  if (inbox_.empty())
    return Verdict(State::Skipped, std::string("the account has no linked e-mail, and no inbox is given (") +
                                       kInboxSetting +
                                       "): the one-time code the server mails through its admin web service "
                                       "cannot be read here");
  // A missing inbox setting skips the step, but one that is present and unusable fails it: the
  // first is a choice of setup, the second a mistake in it.
  if (!IsLoopbackInbox(inbox_))
    return Verdict(State::Failed, std::string(kInboxSetting) + " is not an http address on this machine");
  while (!inbox_.empty() && inbox_.back() == '/') inbox_.pop_back();
  address_ = AddressFor(account);
  // Later stages compare the session's record with this one to recognise an answer. It has to be
  // taken before the taps, or a quick reply could be stored here as the old state and then be
  // waited for in vain.
  before_ = session->myAccountInfo;
  // As a person links one: the settings' e-mail page, the address typed into its field, its button.
  std::vector<StepSupport::TapSequence::Action> taps =
      StepSupport::OpenProfilePage(Setting_ProfilePanel::TAB_LINK_EMAIL, "e-mail");
  // The actions run in later updates, so they capture the address by value and look up the panel
  // each time instead of keeping a pointer to it. False reports that the page or field is not
  // there yet.
  taps.push_back({"the e-mail page's address field", [address = address_] {
                    Setting_ProfilePanel* profile = StepSupport::ShownProfilePanel();
                    LinkEmailUI* page = profile ? profile->linkEmailUI.get() : nullptr;
                    return page && StepSupport::TypeInto(page->inputField.get(), address);
                  }});
  taps.push_back({"the e-mail page's link button", [address = address_] {
                    Setting_ProfilePanel* profile = StepSupport::ShownProfilePanel();
                    LinkEmailUI* page = profile ? profile->linkEmailUI.get() : nullptr;
                    if (!page || !StepSupport::TapButton(StepSupport::ButtonNamed(&page->gameObject(), "LinkEmail")))
                      return false;
                    platform::Debug::Log("[E2E] email: asked the server to link " + address +
                                         " with the settings' e-mail page");
                    return true;
                  }});
  taps_.Start(std::move(taps));
  (void)player;
  stage_ = Stage::WaitSubmit;
  elapsed_ = 0;
  return Pending();
}

void BatchEmailLink::AskInbox() {
  platform::HttpRequest request;
  // The address is escaped because it becomes a query value, where characters such as '@' or '&'
  // must not be read as part of the URL's structure.
  request.url = inbox_ + "/inbox?address=" + platform::EscapeUrlSegment(address_);
  request.timeoutSeconds = 5;
  // Only the configured address was checked to be on this machine. Following a redirect could take
  // the request to a host that never went through that check.
  request.followRedirects = false;
  request.maxResponseBytes = 4096;
  // The callback holds its own share of the slot, so a reply that comes after this object is gone
  // still has somewhere to be written. Each question gets a new slot, and a late reply to an
  // earlier one lands in the old slot, where it is not read.
  auto answer = std::make_shared<std::optional<platform::HttpResponse>>();
  answer_ = answer;
  request_ = platform::HttpClient::Instance().Send(std::move(request),
                                                   [answer](const platform::HttpResponse& r) { *answer = r; });
}

AccountStepVerdict BatchEmailLink::ReadInbox() {
  // Covers both a question still under way and a slot already used up. Past the time limit either
  // one becomes the failure.
  if (!answer_ || !answer_->has_value()) {
    if (elapsed_ < answerSeconds) return Pending();
    return Verdict(State::Failed, "the inbox gave no code for " + address_ + " within " + Seconds(answerSeconds));
  }
  const platform::HttpResponse response = std::move(**answer_);
  // The answer is taken out and its slot dropped, so it is handled once. During a retry pause the
  // empty slot means there is nothing to read.
  answer_.reset();
  // A 404 is read as "no mail yet" only while time is left. After that it falls through to the
  // general failure below, which names the status code.
  if (response.error == platform::HttpError::HttpStatus && response.statusCode == 404 && elapsed_ < answerSeconds) {
    // The mail may still be on its way: asked again a moment later.
    retryIn_ = 0.5f;
    return Pending();
  }
  if (!response.ok()) {
    std::string why = "the inbox did not answer with a code for " + address_ + " (";
    why.append(platform::HttpErrorName(response.error));
    if (response.statusCode) why.append(" ").append(std::to_string(response.statusCode));
    return Verdict(State::Failed, why.append(")"));
  }
  // Only white space at the end is removed, so a body of "AB12" and a line break becomes "AB12".
  // Anything else around the code makes the check below refuse it.
  std::string code = response.body;
  while (!code.empty() && std::isspace(static_cast<unsigned char>(code.back()))) code.pop_back();
  if (!IsCode(code)) return Verdict(State::Failed, "the inbox answered something that is not a one-time code");
  const ClientManager* session = ClientManager::Instance();
  // Moves the point of comparison forward to the record that awaits the code. Otherwise that same
  // record would already count as changed in the verify stage.
  before_ = session->myAccountInfo;
  // Typed into the code window that the server's answer opened (its notice answered first), and
  // sent with the window's button.
  const auto shown = [] { return dynamic_cast<OTPView*>(StepSupport::ShownWindow("OTPView")); };
  taps_.Start({{"the code window's field",
                [shown, code] {
                  // A notice that had to be dismissed uses up this attempt, and typing waits for a
                  // later one, when the code window is no longer covered.
                  if (StepSupport::DismissNotice()) return false;
                  OTPView* otp = shown();
                  return otp && StepSupport::TypeInto(otp->inputOTPCode.get(), code);
                }},
               {"the code window's submit button", [shown, address = address_] {
                  OTPView* otp = shown();
                  if (!otp || !StepSupport::TapButton(StepSupport::ButtonNamed(&otp->gameObject(), "Submit")))
                    return false;
                  platform::Debug::Log("[E2E] email: sent the code from the inbox for " + address +
                                       " with the code window");
                  return true;
                }}});
  stage_ = Stage::WaitVerify;
  elapsed_ = 0;
  return Pending();
}

bool BatchEmailLink::TapsDone(float deltaTime, AccountStepVerdict& failed) {
  switch (taps_.Update(deltaTime)) {
    // The clock is held at zero while taps are running, so answerSeconds measures the server's
    // time to answer and not the time spent finding windows and buttons.
    case StepSupport::TapSequence::State::Running: elapsed_ = 0; return false;
    case StepSupport::TapSequence::State::Failed: failed = Verdict(State::Failed, taps_.failure()); return false;
    default: return true;
  }
}

// ---- the operator's mail

AccountStepVerdict BatchMailClaim::Skip(const std::string& why) const {
  // Puts the same explanation before each reason, so a skipped verdict tells why the step could
  // not bring about a mail by itself.
  return Verdict(State::Skipped,
                 "no player command sends mail, the server's comes from its admin tasks and season "
                 "rewards; " +
                     why);
}

AccountStepVerdict BatchMailClaim::Update(float deltaTime) {
  elapsed_ += deltaTime;
  const ClientMailManager* mail = ClientMailManager::Instance();
  PlayerBehavior* player = OwnPlayer();
  if (!player) return Skip("no player object here");
  // The first two stages are separate ifs, not branches of a switch, so the update in which the
  // mailbox arrives goes on to search it at once.
  if (stage_ == Stage::WaitMailbox) {
    if (!mail || !mail->HaveData()) {
      // Waiting helps only if a mail manager exists to receive the data. Without one the step is
      // skipped right away.
      if (mail && elapsed_ < mailboxSeconds) return Pending();
      return Skip("the server sent no mailbox");
    }
    stage_ = Stage::WaitOperatorMail;
    elapsed_ = 0;
  }
  if (stage_ == Stage::WaitOperatorMail) {
    // `count` covers every mail for the skip message, while `claimed` covers only the operator's.
    // The first unclaimed and the first claimed operator mail are kept, and deleted ones are left
    // out of both.
    int32_t count = 0, claimed = 0;
    std::shared_ptr<BM::MailData> open, done;
    if (const auto& list = mail->mailDatas())
      for (const auto& m : *list) {
        if (!m) continue;
        ++count;
        if (m->sender.str() != kOperatorSender || m->mailState == BM::MailState::Deleted) continue;
        if (m->mailState == BM::MailState::Claimed) {
          ++claimed;
          if (!done) done = m;
        } else if (!open) {
          open = m;
        }
      }
    // A claimed mail settles the step only when no open one is left. With one of each, the open
    // mail is claimed, which tests more than finding an old result.
    if (!open && done)
      return Verdict(State::Passed, "the operator's mail \"" + done->title.str() +
                                        "\" (sent by its admin task, as no player command sends mail) is still "
                                        "claimed in the server's mailbox (" +
                                        std::to_string(claimed) + " of its mail(s) claimed)");
    if (!open) {
      // Without the admin service stand-in no operator task runs: nothing to wait for.
      if (!BatchEmailLink::InboxUrl().empty() && elapsed_ < operatorMailSeconds) return Pending();
      return Skip("the server's mailbox holds " + std::to_string(count) +
                  " mail(s), none from the operator's admin task");
    }
    mailId_ = open->id.str();
    title_ = open->title.str();
    // Gold and bag are noted before the first tap, because the claim is judged by how they differ
    // afterwards.
    goldBefore_ = player->GetGold();
    bagBefore_ = BagItems(*player);
    goldSent_ = 0;
    itemsSent_ = 0;
    // Gold is summed by amount, but items and cards are counted by pack: gold packs of 100 and 50
    // with one pack of five cards give goldSent_ 150 and itemsSent_ 1. Packs of other kinds add to
    // neither, so the claim is not judged by them.
    for (const auto& pack : open->itemPacks) {
      if (!pack) continue;
      if (pack->itemClass == BM::ItemClass::Currency && pack->itemId == static_cast<int32_t>(BM::CurrencyID::Gold))
        goldSent_ += pack->number;
      else if (pack->itemClass == BM::ItemClass::Item || pack->itemClass == BM::ItemClass::Card)
        ++itemsSent_;
    }
    // Opened and claimed in the mailbox as a person does: its HUD menu entry, the mail's row (on a
    // later page when not on this one) and the detail's claim button.
    const std::string id = mailId_;
    const auto mailbox = [] { return dynamic_cast<MailBoxView*>(StepSupport::ShownWindow("MailBoxView")); };
    taps_.Start(
        {StepSupport::BackToHud(),
         {"the HUD menu's mailbox entry",
          [] {
            return StepSupport::ShownWindow("MailBoxView") || StepSupport::TapMenuEntryShown(UIElementType::Mail);
          }},
         {"the mailbox's row of the operator's mail " + id,
          [mailbox, id] {
            MailBoxView* box = mailbox();
            if (!box) return false;
            for (const auto& ref : box->mailCellViews)
              if (const MailCellView* cell = ref.get();
                  cell && cell->mailData && cell->mailData->id.str() == id && cell->gameObject().activeInHierarchy())
                return StepSupport::TapButton(cell->openMailButton.get());
            // The row is not on the page shown, so this turns the page and reports false, leaving
            // the search to the next attempt.
            StepSupport::TapButton(StepSupport::ButtonNamed(&box->gameObject(), "NextPage"));
            return false;
          }},
         {"the mail's claim button", [mailbox, id] {
            MailBoxView* box = mailbox();
            // The detail must show this very mail before the button is tapped. A detail still open
            // on another mail would otherwise have its reward claimed instead.
            if (!box || !box->IsDetailPanelOpen() || !box->currentMailData || box->currentMailData->id.str() != id ||
                !StepSupport::TapButton(box->claimRewardButton.get()))
              return false;
            platform::Debug::Log("[E2E] mail: claiming the operator's mail " + id + " in the mailbox");
            return true;
          }}});
    stage_ = Stage::Taps;
    elapsed_ = 0;
    return Pending();
  }
  if (stage_ == Stage::Taps) {
    switch (taps_.Update(deltaTime)) {
      case StepSupport::TapSequence::State::Failed: return Verdict(State::Failed, taps_.failure());
      case StepSupport::TapSequence::State::Done:
        stage_ = Stage::WaitClaim;
        elapsed_ = 0;
        return Pending();
      default: return Pending();
    }
  }
  const auto held = HeldMail(mailId_);
  const bool claimed = held && held->mailState == BM::MailState::Claimed;
  const int64_t gold = player->GetGold();
  const int32_t bag = BagItems(*player);
  // Gold may end above the expected sum, since other income can arrive meanwhile: with 200 before
  // and 150 sent, 350 or more will do. The bag only has to grow, as itemsSent_ counts packs and
  // not pieces, and it is not looked at when no items were sent.
  const bool reached = gold >= goldBefore_ + goldSent_ && (itemsSent_ == 0 || bag > bagBefore_);
  // The mail's state and the rewards may arrive in different updates, so both are required before
  // the step goes on to close the mailbox.
  if (claimed && reached) {
    // Put away as a person does once the claim shows: the detail's Close, then the window's.
    if (auto* box = dynamic_cast<MailBoxView*>(StepSupport::ShownWindow("MailBoxView"))) {
      const bool detail = box->IsDetailPanelOpen();
      // One close per update: first the detail if it is open, then the window. The step stays
      // pending after each tap and passes only when the window is no longer shown, which leaves
      // the screen clear for what follows.
      if (!(detail ? StepSupport::TapButton(box->closeDetailPanelButton.get()) : StepSupport::TapClose(box))) {
        // Adds up only the time of updates in which no close tap was taken, so the limit applies
        // to a stuck button and not to the whole closing.
        closing_ += deltaTime;
        if (closing_ < claimSeconds) return Pending();
        return Verdict(State::Failed, "claimed the operator's mail \"" + title_ + "\", but the mailbox's " +
                                          (detail ? "detail" : "window") + " Close took no tap within " +
                                          Seconds(claimSeconds) + " (" + StepSupport::LastMiss() + ")");
      }
      return Pending();
    }
    std::string what;
    if (goldSent_ > 0) what += ", gold " + std::to_string(goldBefore_) + " -> " + std::to_string(gold);
    if (itemsSent_ > 0) what += ", bag " + std::to_string(bagBefore_) + " -> " + std::to_string(bag);
    return Verdict(State::Passed, "claimed the operator's mail \"" + title_ +
                                      "\", sent by its admin task (no player command sends mail): the server's "
                                      "answer shows it claimed" +
                                      what);
  }
  if (elapsed_ < claimSeconds) return Pending();
  // Gives the claimed state along with both gold and bag values, so a reader can tell a claim that
  // was never answered from one whose rewards did not show up.
  return Verdict(State::Failed, "the server did not answer the claim of the operator's mail " + mailId_ + " within " +
                                    Seconds(claimSeconds) + " (" + (claimed ? "claimed" : "not claimed") + ", gold " +
                                    std::to_string(goldBefore_) + " -> " + std::to_string(gold) + ", bag " +
                                    std::to_string(bagBefore_) + " -> " + std::to_string(bag) + ")");
}

}  // namespace Corvane::Testing
