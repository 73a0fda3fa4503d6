// The account identity form: the flexible date of birth, the age rule, the form's states after the
// account record arrived (forced or not), what a confirm sends, and the stored agreements.
#include <gtest/gtest.h>

#include <optional>

#include "core/storage/LocalPrefs.h"
#include "data/records/AccountInfo.h"
#include "events/ports/ILocalPlayer.h"
#include "events/testing/NullLocalPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "platform/widgets/UIBuilder.h"
#include "session/AccountIdentityView.h"
#include "session/ClientManager.h"
#include "ui/TabButtonUI.h"

namespace account_identity_view_test {

namespace BM = KDR::DataModels::BaseModels;
using Date = AccountIdentityView::Date;

// Each row holds the typed day, month and year and the date expected from them, or nullopt for a
// refusal. Spaces around a part are dropped and one or two digits will do for day and month, but
// "001" is refused although its value is 1. The year needs exactly four digits, which also refuses
// a date typed year first. 29 February passes in 2000 and fails in 1900, since a century is a leap
// year only when 400 divides it.
TEST(AccountIdentityDates, FlexibleDayMonthYear) {
  struct Case {
    const char *d, *m, *y;
    std::optional<Date> parsed;
  } cases[] = {
      {"1", "2", "2000", Date{1, 2, 2000}},     {"01", "02", "2000", Date{1, 2, 2000}},
      {" 1 ", "2 ", " 2000", Date{1, 2, 2000}}, {"29", "2", "2000", Date{29, 2, 2000}},
      {"1", "2", "00", std::nullopt},           {"2000", "2", "1", std::nullopt},
      {"29", "2", "1900", std::nullopt},        {"31", "4", "2001", std::nullopt},
      {"1", "13", "2000", std::nullopt},        {"0", "1", "2000", std::nullopt},
      {"", "2", "2000", std::nullopt},          {"1", "2", "20000", std::nullopt},
      {"1/2", "3", "2000", std::nullopt},       {"+1", "2", "2000", std::nullopt},
      {"001", "2", "2000", std::nullopt},
  };
  // The rows share one assertion, so the message prints the date to tell which row failed.
  for (const Case& c : cases)
    EXPECT_EQ(AccountIdentityView::TryParseFlexibleDMY(c.d, c.m, c.y), c.parsed) << c.d << "/" << c.m << "/" << c.y;
  // This check wants the strict two-digit form: "1/2/2000" fails here although the flexible parser
  // takes the same three numbers. "31/02/2000" has the right shape but names no real day.
  EXPECT_TRUE(AccountIdentityView::IsValidDate("01/02/2000"));
  EXPECT_FALSE(AccountIdentityView::IsValidDate("1/2/2000"));
  EXPECT_FALSE(AccountIdentityView::IsValidDate("31/02/2000"));
}

// A year counts from the birthday itself: born 15/6/2008 gives 18 on 15/6/2026, born a day later
// gives 17. The row 1/7/2008 guards the comparison order: its day 1 is below 15, but July is still
// to come, so the month must decide before the day does.
TEST(AccountIdentityDates, WholeYearsOfAge) {
  const Date today{15, 6, 2026};
  struct Case {
    Date birth;
    int32_t age;
  } cases[] = {{{15, 6, 2008}, 18}, {{16, 6, 2008}, 17}, {{14, 6, 2008}, 18},
               {{1, 7, 2008}, 17},  {{29, 2, 2008}, 18}, {{15, 6, 2026}, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(AccountIdentityView::AgeOn(c.birth, today), c.age) << c.birth.day << "/" << c.birth.month;
  // In a year without 29 February, someone born on that day is not yet a year older on the 28th.
  EXPECT_EQ(AccountIdentityView::AgeOn({29, 2, 2008}, {28, 2, 2026}), 17);
}

// Keeps a copy of each identity the form sends, in order, so a test can count the requests and
// read their fields. The first argument is ignored.
class RecordingPlayer : public NullLocalPlayer {
 public:
  std::vector<BM::IdentityInfo> identities;
  void RequestIdentity(int32_t, const BM::IdentityInfo& identity) override { identities.push_back(identity); }
};

// Builds the form by hand: a session for the user "ann", one canvas, and under it the widgets that
// the view's members point to. A member the view starts to use must be wired up here as well, or
// these tests run with it unset.
class AccountIdentityViewTest : public platform::testing::DataFolderTest {
 protected:
  AccountIdentityViewTest() {
    env().SetVariable("ENCRYPTION_PASSWORD", "identity-test-password");
    session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
    // The name becomes part of the keys the agreements are stored under, as in "POLICYann".
    session->myUsername = "ann";
    platform::GameObject* root = &platform::UIBuilder::CreateCanvas("Identity")->gameObject();
    view = platform::GameObject::Create("AccountIdentityView", root)->AddComponent<AccountIdentityView>();
    auto field = [&](const char* name) { return platform::UIBuilder::CreateInputField(name, root); };
    view->fullName = field("FullName");
    view->email = field("Email");
    view->dayOfBirth = field("Day");
    view->monthOfBirth = field("Month");
    view->yearOfBirth = field("Year");
    view->phoneNumber = field("Phone");
    view->identityNumber = field("IdNumber");
    view->issuedDay = field("IssuedDay");
    view->issuedMonth = field("IssuedMonth");
    view->issuedYear = field("IssuedYear");
    view->issuedPlace = field("IssuedPlace");
    view->address = field("Address");
    // The order of the options matters: the tests expect index 1 for "Nữ" and index 0 after a
    // reset.
    view->gender = platform::UIBuilder::CreateDropdown("Gender", root, {}, {"Nam", "Nữ", "Khác"});
    view->tgAgreeLicense = platform::UIBuilder::CreateToggle("License", root);
    view->policy = platform::UIBuilder::CreateToggle("Policy", root);
    auto tab = [&](const char* name) {
      TabButtonUI* t = platform::GameObject::Create(name, root)->AddComponent<TabButtonUI>();
      return t;
    };
    view->tabVerifyPhoneNumber = tab("VerifyPhone");
    view->tabRemovePhone = tab("RemovePhone");
    view->buttonVerifyEmail = tab("VerifyEmail");
    view->buttonRemoveEmail = tab("RemoveEmail");
    // The loop runs over the addresses of the members, so that the assignment reaches the view's
    // own fields and each gets its own marker.
    for (auto* marker :
         {&view->fullNameHighlight, &view->dateOfBirthHighlight, &view->phoneNumberHighlight, &view->addressHighlight})
      *marker = platform::GameObject::Create("Marker", root);
  }

  // The form's loading step on that account record, in that mode.
  void Load(const std::shared_ptr<BM::AccountInfo>& account, bool forced) {
    // ApplyAccountRecord takes no arguments, so the account and the mode must both be in place
    // before it runs.
    session->SetMyAccountInfo(account);
    view->forcePhoneRequired = forced;
    view->ApplyAccountRecord();
  }
  // A phone number on the record stands for a verified phone; without `identity` the record
  // carries no identity info. The identity values are untidy on purpose: spaces around the date
  // and the gender, a lower-case gender, and an issue date of only two parts.
  static std::shared_ptr<BM::AccountInfo> Account(bool phone, bool identity) {
    auto account = std::make_shared<BM::AccountInfo>();
    account->email = "ann@example.com";
    if (phone) account->phoneNumber = "0912345678";
    if (identity) {
      account->identityInfo = std::make_shared<BM::IdentityInfo>();
      account->identityInfo->fullName = "Ann Lee";
      account->identityInfo->dateOfBirth = " 01/02/2000 ";
      account->identityInfo->address = "1 Main St";
      account->identityInfo->gender = " nữ ";
      account->identityInfo->issuedDate = "5/6";
    }
    return account;
  }
  // Fills the fields a valid form needs and varies only the date of birth. The agreement toggles
  // and the phone's verified flag are left alone, so a test sets those itself.
  void Fill(const char* d, const char* m, const char* y) {
    view->fullName->SetText("Ann Lee");
    view->dayOfBirth->SetText(d);
    view->monthOfBirth->SetText(m);
    view->yearOfBirth->SetText(y);
    view->phoneNumber->SetText("0912345678");
    view->address->SetText("1 Main St");
  }
  static bool Shown(TabButtonUI* tab) { return tab->gameObject().activeSelf(); }

  ClientManager* session = nullptr;
  AccountIdentityView* view = nullptr;
};

// In these rows the phone can be edited and verified only while the account has none. Removing it
// is offered only when the identity is done, the form is not forced and the user has not just
// registered; each of the last three rows breaks one of these conditions. The e-mail buttons stay
// hidden throughout.
TEST_F(AccountIdentityViewTest, ControlStatesFollowTheAccountAndTheMode) {
  struct Case {
    const char* what;
    bool phone, identity, forced, registering;
    bool verifyShown, removeShown, phoneEditable;
  } cases[] = {
      {"new account", false, false, false, false, true, false, true},
      {"verified, identity done", true, true, false, false, false, true, false},
      {"verified, forced", true, true, true, false, false, false, false},
      {"verified, just registered", true, true, false, true, false, false, false},
      {"verified, no identity", true, false, false, false, false, false, false},
  };
  // One view goes through all the rows, so each load must also undo the state before it: the
  // verify button shown for the new account has to be gone in the second row.
  for (const Case& c : cases) {
    // Set in every row and before the load, so that the login type of the row before does not
    // carry over.
    session->loginType = c.registering ? BM::LoginType::Register : BM::LoginType::Login;
    Load(Account(c.phone, c.identity), c.forced);
    EXPECT_EQ(Shown(view->tabVerifyPhoneNumber.get()), c.verifyShown) << c.what;
    EXPECT_EQ(Shown(view->tabRemovePhone.get()), c.removeShown) << c.what;
    EXPECT_EQ(!view->phoneNumber->readOnly(), c.phoneEditable) << c.what;
    EXPECT_FALSE(Shown(view->buttonVerifyEmail.get())) << c.what;
    EXPECT_FALSE(Shown(view->buttonRemoveEmail.get())) << c.what;
  }
}

TEST_F(AccountIdentityViewTest, SetDataSplitsTheDatesAndMatchesTheGenderLoosely) {
  const auto account = Account(true, true);
  // " 01/02/2000 " is trimmed and split into "01", "02" and "2000", and " nữ " finds the option
  // "Nữ" despite its spaces and case. The issue date "5/6" has no third part, so no day is taken
  // from it.
  view->SetData(account->identityInfo.get());
  EXPECT_EQ(view->dayOfBirth->text(), "01");
  EXPECT_EQ(view->monthOfBirth->text(), "02");
  EXPECT_EQ(view->yearOfBirth->text(), "2000");
  EXPECT_EQ(view->issuedDay->text(), "") << "an issue date of two parts empties the fields";
  EXPECT_EQ(view->gender->value(), 1);
  // Showing a stored identity also ticks the licence agreement.
  EXPECT_TRUE(view->tgAgreeLicense->isOn());
  // With no earlier identity to compare against, the form counts as changed.
  EXPECT_TRUE(view->IsUserInfoChanged(nullptr));
  view->ResetData();
  EXPECT_EQ(view->fullName->text(), "");
  EXPECT_EQ(view->gender->value(), 0);
  EXPECT_FALSE(view->tgAgreeLicense->isOn());
}

TEST_F(AccountIdentityViewTest, ValidationMarksBlankFieldsAndRewritesTheDate) {
  // The account has a phone but no identity, so the date of birth starts out empty and is marked
  // below, while the phone is not.
  Load(Account(true, false), false);
  // A name made only of spaces counts as blank.
  view->fullName->SetText("  ");
  EXPECT_FALSE(view->IsValidUserForm());
  EXPECT_TRUE(view->fullNameHighlight->activeSelf());
  EXPECT_TRUE(view->dateOfBirthHighlight->activeSelf());
  EXPECT_FALSE(view->phoneNumberHighlight->activeSelf());

  // Validation does more than answer: it writes "1" and "2" back to the fields as "01" and "02",
  // and takes away the marker that the failed attempt left.
  Fill("1", "2", "2000");
  view->tgAgreeLicense->SetIsOn(true);
  view->policy->SetIsOn(true);
  EXPECT_TRUE(view->IsValidUserForm());
  EXPECT_EQ(view->dayOfBirth->text(), "01");
  EXPECT_EQ(view->monthOfBirth->text(), "02");
  EXPECT_FALSE(view->fullNameHighlight->activeSelf());

  // Each row breaks one condition of the form accepted above: a two-digit year, a date typed year
  // first, a real date that makes the user too young, the licence not agreed, the policy not
  // agreed, and a phone not verified.
  struct Case {
    const char *d, *m, *y;
    bool license, policy, phoneVerified;
  } refused[] = {{"1", "2", "00", true, true, true},    {"2000", "2", "1", true, true, true},
                 {"1", "2", "2020", true, true, true},  {"1", "2", "2000", false, true, true},
                 {"1", "2", "2000", true, false, true}, {"1", "2", "2000", true, true, false}};
  for (const Case& c : refused) {
    // Everything a row depends on is set again, so a refusal comes from that row's own fault and
    // not from what the last one left behind.
    Fill(c.d, c.m, c.y);
    view->tgAgreeLicense->SetIsOn(c.license);
    view->policy->SetIsOn(c.policy);
    view->hasVerifiedPhoneNumber = c.phoneVerified;
    EXPECT_FALSE(view->IsValidUserForm()) << c.d << "/" << c.m << "/" << c.y;
  }
}

TEST_F(AccountIdentityViewTest, ConfirmSendsOnlyAChangeWithoutTheDocumentFields) {
  const auto account = Account(true, true);
  Load(account, false);
  platform::Component* body = platform::GameObject::Create("Player")->AddComponent<platform::Component>();
  RecordingPlayer player;
  session->SetMyCharacter(*body, player);
  // A copy, so that the edits below don't reach the account's own record.
  view->cacheIdentityInfo = std::make_shared<BM::IdentityInfo>(*account->identityInfo);
  // The date and gender are put in the form the widgets give back. With the untidy originals, the
  // comparison could see a change the user never made.
  view->cacheIdentityInfo->dateOfBirth = "01/02/2000";
  view->cacheIdentityInfo->gender = "Nữ";
  view->SetData(view->cacheIdentityInfo.get());
  // The identity number is a document field: typing it does not count as a change, so the first
  // confirm still sends nothing.
  view->identityNumber->SetText("123456789");
  view->policy->SetIsOn(true);

  view->OnClickConfirm();
  EXPECT_TRUE(player.identities.empty()) << "an unchanged form sends nothing";
  // Confirming stores both agreements even when no identity is sent. The licence was ticked by
  // SetData, the policy by hand.
  EXPECT_EQ(LocalPrefs::Load<int32_t>("POLICYann", 0), 1);
  EXPECT_EQ(LocalPrefs::Load<int32_t>("LICENSEann", 0), 1);

  // The address is one of the compared fields, so this edit alone makes the second confirm send.
  view->address->SetText("2 Side St");
  view->OnClickConfirm();
  ASSERT_EQ(player.identities.size(), 1u);
  const BM::IdentityInfo& sent = player.identities[0];
  EXPECT_EQ(sent.address, "2 Side St");
  EXPECT_EQ(sent.dateOfBirth, "01/02/2000");
  EXPECT_EQ(sent.gender, "Nữ");
  // The document fields go out empty, although a number was typed above.
  EXPECT_EQ(sent.identityNumber, "");
  EXPECT_EQ(sent.issuedDate, "");
  EXPECT_EQ(sent.issuedPlace, "");
  // The cache takes over what was sent, so the next confirm is compared with the new address.
  EXPECT_EQ(view->cacheIdentityInfo->address, "2 Side St");
}

// The toggles are stored as policy on and licence off, then both are flipped before loading. The
// load must therefore write both values, the off one included, for the checks to pass.
TEST_F(AccountIdentityViewTest, AgreementsAreStoredPerUser) {
  view->policy->SetIsOn(true);
  view->tgAgreeLicense->SetIsOn(false);
  view->SavePolicyAgreement();
  view->policy->SetIsOn(false);
  view->tgAgreeLicense->SetIsOn(true);
  view->LoadPolicyAgreement();
  EXPECT_TRUE(view->policy->isOn());
  EXPECT_FALSE(view->tgAgreeLicense->isOn());
  // Nothing is stored for this user, so loading has to clear the policy toggle that ann's
  // agreement left on.
  session->myUsername = "bob";
  view->LoadPolicyAgreement();
  EXPECT_FALSE(view->policy->isOn()) << "another user's agreement is not this one's";
}

TEST_F(AccountIdentityViewTest, AReloadForgetsTheCachedIdentity) {
  // Both members are given values other than the expected ones, so the checks show that the reload
  // itself cleared them.
  view->cacheIdentityInfo = std::make_shared<BM::IdentityInfo>();
  view->isIdentityChanged = true;
  view->OnManagerReload();
  EXPECT_EQ(view->cacheIdentityInfo, nullptr);
  EXPECT_FALSE(view->isIdentityChanged);
}

}  // namespace account_identity_view_test
