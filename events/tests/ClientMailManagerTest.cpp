/*
 * Feeds a ClientMailManager with replies raised on EventDispatcher and checks what it then holds
 * and whom it tells. Results show in three places: the manager's own list, the dot store (states
 * and a refresh count) and the call log shared by the player and window fakes. Raise runs the
 * handlers before it returns, so the checks follow it directly. A null list means that no initial
 * reply has arrived since the start or the last OnReload; an empty list means that one has. Tests
 * that look at calls clear the log just before the event they are about.
 */
#include <gtest/gtest.h>

#include "events/ClientMailManager.h"
#include "events/EventDispatcher.h"
#include "events/tests/ClientManagerTestSupport.h"
#include "platform/engine/Debug.h"

namespace clientmgr_test {
namespace client_mail_manager_test {

// Read is the default, so a mail counts as new only where a test says so.
std::shared_ptr<MailData> Mail(const std::string& id, MailState state = MailState::Read) {
  auto m = std::make_shared<MailData>();
  m->id = id;
  m->mailState = state;
  return m;
}

// Ids count from 1: Mails(3) gives m1, m2, m3, which lets a page be checked by its ids alone.
platform::List<std::shared_ptr<MailData>> Mails(int count, MailState state = MailState::Read) {
  platform::List<std::shared_ptr<MailData>> out;
  for (int i = 1; i <= count; ++i) out.push_back(Mail("m" + std::to_string(i), state));
  return out;
}

// A null list and an empty one both come out as {}, so tests that care about the difference check
// the pointer as well.
std::vector<std::string> Ids(const std::shared_ptr<ClientMailManager::MailList>& list) {
  std::vector<std::string> out;
  if (list)
    for (const auto& m : *list) out.push_back(m->id);
  return out;
}

class ClientMailManagerTest : public ClientManagerFixture {
 protected:
  // The base fixture has already bound the fakes here, so the manager's first frame finds them.
  ClientMailManagerTest() { mail = Make<ClientMailManager>("Mail"); }

  void Init(platform::List<std::shared_ptr<MailData>> mails, ErrorCode code = ErrorCode::Success) {
    InitMailDatasResponse r;
    r.MailDatas = std::move(mails);
    r.ErrorCode = code;
    EventDispatcher::Raise(r);
  }

  ClientMailManager* mail = nullptr;
};

TEST_F(ClientMailManagerTest, PagesOfTheConfiguredSize) {
  struct Case {
    int mails;
    int pageSize;
    int pages;
    int page;
    std::vector<std::string> ids;
  };
  // The page count rounds up and a page skips (page - 1) * size mails: 7 mails at size 3 make 3
  // pages, and page 3 skips 6 and holds m7.
  const Case cases[] = {
      {0, 5, 0, 1, {}},
      {5, 5, 1, 1, {"m1", "m2", "m3", "m4", "m5"}},
      {6, 5, 2, 2, {"m6"}},
      {6, 5, 2, 3, {}},
      {6, 5, 2, 0, {"m1", "m2", "m3", "m4", "m5"}},  // a page at or below 0 skips nothing
      {7, 3, 3, 3, {"m7"}},
      {3, 0, 3, 2, {"m2"}},  // a page size below 1 counts as 1 rather than dividing by zero
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mails " + std::to_string(c.mails) + " size " + std::to_string(c.pageSize) + " page " +
                 std::to_string(c.page));
    auto config = std::make_shared<GameDataConfig>();
    config->MaxMailInPage = c.pageSize;
    hub.gameDataConfig = config;
    // One manager goes through all the rows, so each list must fully replace the one before.
    Init(Mails(c.mails));
    EXPECT_EQ(mail->GetMailPageCount(), c.pages);
    auto page = mail->GetMailDatasByPageIndex(c.page);
    // No mails at all gives a null page, while a page past the end of a filled mailbox, such as
    // page 3 of 6 mails at size 5, gives an empty list.
    if (c.mails == 0) {
      EXPECT_EQ(page, nullptr);
    } else {
      ASSERT_NE(page, nullptr);
      EXPECT_EQ(Ids(page), c.ids);
    }
  }
}

TEST_F(ClientMailManagerTest, WithoutConfigurationThePageSizeIsFive) {
  // The hub gets no GameDataConfig here, so 6 mails split into 5 and 1.
  Init(Mails(6));
  EXPECT_EQ(mail->GetMailPageCount(), 2);
  EXPECT_EQ(mail->GetMailDatasByPageIndex(2)->size(), 1u);
}

TEST_F(ClientMailManagerTest, InitialListSetsDotAndReportsTheStepOncePerSession) {
  Init({Mail("a", MailState::New), Mail("b")});
  EXPECT_TRUE(mail->HaveData());
  EXPECT_TRUE(dots.On("Mail.Root"));
  EXPECT_EQ(session.progress, std::vector<std::string>{"[Mail Init]"});

  // A second list replaces the first. Its only mail is read, so the dot goes off, and the loading
  // step is not reported again.
  Init({Mail("c")});
  EXPECT_EQ(Ids(mail->mailDatas()), std::vector<std::string>{"c"});
  EXPECT_FALSE(dots.On("Mail.Root"));
  EXPECT_EQ(session.progress.size(), 1u);

  // A reload drops the list to null and arms the report again, so even the empty list below adds a
  // second entry.
  mail->OnReload();
  EXPECT_EQ(mail->mailDatas(), nullptr);
  EXPECT_FALSE(mail->HaveData());
  Init({});
  EXPECT_EQ(session.progress.size(), 2u);
}

TEST_F(ClientMailManagerTest, FailedInitialListLeavesAnEmptyMailboxAndStillReports) {
  platform::LogCapture log;
  // The failed reply does carry a new mail; it must be dropped, or the dot would come on.
  Init({Mail("a", MailState::New)}, ErrorCode::Unknown);
  EXPECT_FALSE(mail->HaveData());
  ASSERT_NE(mail->mailDatas(), nullptr);
  EXPECT_TRUE(mail->mailDatas()->empty());
  EXPECT_FALSE(dots.On("Mail.Root"));
  EXPECT_TRUE(log.Contains("[Mail Init] InitMailDatasResponse error: Unknown"));
  EXPECT_EQ(session.progress, std::vector<std::string>{"[Mail Init]"});
}

TEST_F(ClientMailManagerTest, NewMailGoesToTheFrontAndTurnsTheDotOn) {
  CreateMailDataResponse early;
  early.MailData = Mail("early", MailState::New);
  EventDispatcher::Raise(early);  // before the initial list: not stored, but the dot is on
  EXPECT_EQ(mail->mailDatas(), nullptr);
  EXPECT_TRUE(dots.On("Mail.Root"));

  Init({Mail("a")});
  CreateMailDataResponse r;
  r.MailData = Mail("new", MailState::New);
  calls.clear();
  EventDispatcher::Raise(r);
  EXPECT_EQ(Ids(mail->mailDatas()), (std::vector<std::string>{"new", "a"}));
  EXPECT_TRUE(Called("MailBox.ReloadUI(1)"));
}

TEST_F(ClientMailManagerTest, UpdateReplacesOnlyAHeldMail) {
  Init({Mail("a", MailState::New), Mail("b")});
  // Page 2 differs from the fake's default of 1, so the ReloadUI(2) below shows that the reload
  // keeps the page the window is on.
  views.mailBox.page = 2;
  views.mailBox.detailOpen = true;

  UpdateMailDataResponse claimed;
  claimed.MailData = Mail("a", MailState::Claimed);
  EventDispatcher::Raise(claimed);
  EXPECT_EQ((*mail->mailDatas())[0]->mailState, MailState::Claimed);
  EXPECT_FALSE(mail->HasNewMail());  // its only new mail was claimed
  EXPECT_TRUE(Called("MailBox.UpdateDetailPanel(a)"));
  EXPECT_TRUE(Called("MailBox.ReloadUI(2)"));
  // The count is 1 after an initial list and one update, so the initial list does not go through
  // RefreshMailNotifications.
  EXPECT_EQ(dots.mailRefreshes, 1);

  calls.clear();
  UpdateMailDataResponse stranger;
  // An id that is not held is not added, yet the window reload and the dot refresh still happen.
  stranger.MailData = Mail("zzz", MailState::New);
  EventDispatcher::Raise(stranger);
  EXPECT_EQ(Ids(mail->mailDatas()), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(Called("MailBox.ReloadUI(2)"));
  EXPECT_EQ(dots.mailRefreshes, 2);
}

TEST_F(ClientMailManagerTest, ClaimAllAndDeleteAll) {
  Init({Mail("a", MailState::New), Mail("b", MailState::New), Mail("c")});
  views.mailBox.page = 3;

  ClaimAllMailDatasResponse claim;
  // Held mails are replaced where they stand, and x is ignored, so the size stays 3.
  claim.MailDatas = {Mail("b", MailState::Claimed), Mail("x", MailState::Claimed)};
  EventDispatcher::Raise(claim);
  EXPECT_EQ((*mail->mailDatas())[1]->mailState, MailState::Claimed);
  EXPECT_EQ(mail->mailDatas()->size(), 3u);
  EXPECT_TRUE(Called("MailBox.ReloadUI(3)"));

  calls.clear();
  DeleteAllMailDatasResponse del;
  // Mails are matched by id, not by state: a is held as New and comes back as Read, and is still
  // removed.
  del.MailDatas = {Mail("a"), Mail("c"), Mail("not-held")};
  EventDispatcher::Raise(del);
  EXPECT_EQ(Ids(mail->mailDatas()), std::vector<std::string>{"b"});
  // The window goes back to page 1 before it reloads, since page 3 may be gone after a deletion.
  EXPECT_EQ(calls, (CallLog{"MailBox.SetCurrentPage(1)", "MailBox.ReloadUI(1)"}));

  calls.clear();
  DeleteAllMailDatasResponse none;
  none.MailDatas = nullptr;
  // A null list leaves the window alone but still refreshes the dots.
  const int before = dots.mailRefreshes;
  EventDispatcher::Raise(none);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(dots.mailRefreshes, before + 1);
}

TEST_F(ClientMailManagerTest, RepliesBeforeTheInitialListOrWithoutWindowsDoNoHarm) {
  Headless();
  UpdateMailDataResponse u;
  u.MailData = Mail("a");
  ClaimAllMailDatasResponse c;
  c.MailDatas = {Mail("a")};
  DeleteAllMailDatasResponse d;
  d.MailDatas = {Mail("a")};
  EventDispatcher::Raise(u);
  EventDispatcher::Raise(c);
  EventDispatcher::Raise(d);
  EXPECT_EQ(mail->mailDatas(), nullptr);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ClientMailManagerTest, InitialRequestNeedsAUserName) {
  mail->RequestInitGetMailDatas(&player);
  // 77 is the token of the fake session.
  EXPECT_EQ(calls, CallLog{"InitGetMailDatas(hero,77)"});
  calls.clear();
  player.name.clear();
  mail->RequestInitGetMailDatas(&player);
  mail->RequestInitGetMailDatas(nullptr);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ClientMailManagerTest, ASecondManagerGoesAndTheFirstKeepsHandling) {
  platform::GameObject::Create("Mail2")->AddComponent<ClientMailManager>();
  // The duplicate is gone after its first frame. With two handlers left, each initial list would
  // be processed twice.
  Tick();
  EXPECT_EQ(ClientMailManager::Instance(), mail);
  EXPECT_EQ(platform::GameObject::Find("Mail2"), nullptr);
  EXPECT_EQ(EventDispatcher::HandlerCount<InitMailDatasResponse>(), 1u);
}

}  // namespace client_mail_manager_test
using namespace client_mail_manager_test;  // the code below reads the helpers above
}  // namespace clientmgr_test
