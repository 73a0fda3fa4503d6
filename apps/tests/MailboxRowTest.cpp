// A mail whose title is longer than one line of its row: the row shows the whole title over more
// lines, beside its age and its rewards, each readable and none over another, on both screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "apps/tests/WindowChecks.h"
#include "data/model/ItemPack.h"
#include "data/records/MailRecords.h"
#include "platform/records/Json.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Text.h"
#include "server/datahub/BattleManager.h"
#include "social/mail/MailCellView.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"

namespace mailbox_row_test {

namespace BM = KDR::DataModels::BaseModels;

// One screen size to run the row's checks at; the name only labels failures in the trace.
struct Screenful {
  const char* name;
  int width, height;
};

// Longer than a row's line on either screen.
constexpr const char* kLongTitle = "A parcel from the governor of the village, with thanks for the wolves";

class MailboxRowTest : public client_loopback::ClientLoopback {
 protected:
  // Asks the server for the account behind the first player that has a client connection, passing
  // over players without one. With no such player the result is empty, which the test treats as
  // fatal before it addresses a mail.
  std::string Account() {
    return server.In([] {
      for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>())
        if (player->connectionToClient()) return player->authenticatedAccount();
      return std::string();
    });
  }
  // The resolution changes inside the client, then two ticks run before the caller opens a window
  // on the new size.
  void SetScreen(const Screenful& screen) {
    InClient([&] { platform::Screen::SetResolution(screen.width, screen.height); });
    Tick(2);
  }
};

// Puts each fault on its own indented line of the failure message; no faults give an empty string.
std::string Lines(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& line : faults) all += "\n  " + line;
  return all;
}

platform::Rect WorldRectOf(const platform::Component& part) {
  const auto* rect = platform::RectTransform::Of(part.gameObject());
  return rect ? rect->worldRect() : platform::Rect{};
}

// Rects that merely touch, or share no more than one unit along either axis, do not count as
// overlapping. With a spanning x 0 to 100, b starting at 99.5 is clear because 99.5 < 99 fails,
// while b starting at 98 overlaps if the y ranges do too.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.xMin() < b.xMax() - 1 && b.xMin() < a.xMax() - 1 && a.yMin() < b.yMax() - 1 && b.yMin() < a.yMax() - 1;
}

TEST_F(MailboxRowTest, ALongTitleWrapsWhollyInItsRowBesideTheAgeAndTheRewards) {
  ASSERT_NO_FATAL_FAILURE(LogIn("mlr", /*builtInResources=*/true));
  Tick(60);
  const std::string account = Account();
  ASSERT_FALSE(account.empty());
  // Gold and diamonds in the row's reward area.
  platform::List<std::shared_ptr<BM::ItemPack>> packs{};
  // Each pack holds 40 of one currency: with the class set to Currency, itemId carries the
  // currency's enum value.
  for (const BM::CurrencyID currency : {BM::CurrencyID::Gold, BM::CurrencyID::Diamond}) {
    packs.push_back(std::make_shared<BM::ItemPack>());
    packs.back()->itemClass = BM::ItemClass::Currency;
    packs.back()->itemId = static_cast<int32_t>(currency);
    packs.back()->number = 40;
  }
  // The hub takes the rewards as JSON text and the recipients as a list of accounts, here just the
  // logged-in one. A single mail serves both screens.
  server.In(
      [&] { server.scene.hub->CreateMail({account}, platform::ToJsonText(packs), "System", kLongTitle, "for you"); });
  Tick(12);
  // The size is set before the window opens and the window is closed at the end of each pass, so
  // each screen gets its own opening.
  for (const Screenful& screen : {Screenful{"portrait", 1080, 1920}, Screenful{"landscape", 1920, 1080}}) {
    SCOPED_TRACE(screen.name);
    SetScreen(screen);
    BaseView* view = InClient([&] { return app::OpenGalleryWindow(*parts.ui, app::GalleryWindow{"MailBoxView"}); });
    Tick(40);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(InClient([&] { return view->IsOpen(); })) << "the mailbox opens";
    InClient([&] {
      // Brings pending layout up to date, so the rects and text lines measured below belong to the
      // current screen.
      platform::Canvas::ForceUpdateCanvases();
      std::vector<std::string> faults = window_checks::GeometryFaults(*view);
      for (std::string& look : window_checks::LookFaults(*view)) faults.push_back(std::move(look));
      EXPECT_TRUE(faults.empty()) << Lines(faults);
      const std::vector<std::string> drawn = window_checks::ShownTexts(*view);
      EXPECT_NE(std::find(drawn.begin(), drawn.end(), kLongTitle), drawn.end()) << "the mail's title shows";

      MailCellView* row = nullptr;
      // Passing false leaves inactive cells out, and a cell without mail data is skipped before
      // its title is read. Matching on the title keeps other mails in the box from being measured
      // instead.
      for (MailCellView* cell : view->gameObject().GetComponentsInChildren<MailCellView>(false))
        if (cell->mailData && cell->mailData->title.str() == kLongTitle) row = cell;
      // A failed ASSERT in this lambda leaves only the lambda: the window is still closed and the
      // next screen still runs.
      ASSERT_NE(row, nullptr) << "a row shows the mail";
      const platform::Text* title = row->title.get();
      const platform::Text* age = row->time.get();
      platform::GameObject* rewards = row->rewards.get();
      ASSERT_TRUE(title && age && rewards);
      ASSERT_TRUE(rewards->activeInHierarchy()) << "the row shows the mail's rewards";
      // Every line the title takes fits its place: nothing of it is cut.
      const platform::TextLayout layout = title->CurrentLayout();
      // A title on a single line would leave the wrapping untested, so at least two are required.
      EXPECT_GE(layout.lines.size(), 2u) << "the title takes more than one line";
      // Both heights are in the text's own units, before any canvas scale. The extra unit absorbs
      // rounding: in a place 60 high, a layout of 60.5 passes and one of 62 fails.
      EXPECT_LE(layout.height, title->rectTransform()->rect().height + 1) << "every line of the title fits its place";
      EXPECT_FALSE(age->text().empty()) << "the row shows the mail's age";
      const platform::Rect titleAt = WorldRectOf(*title);
      EXPECT_FALSE(Overlap(titleAt, WorldRectOf(*age))) << "the title lies over the age";
      const auto* rewardRect = platform::RectTransform::Of(*rewards);
      ASSERT_NE(rewardRect, nullptr);
      EXPECT_FALSE(Overlap(titleAt, rewardRect->worldRect())) << "the title lies over the rewards";
      EXPECT_FALSE(Overlap(WorldRectOf(*age), rewardRect->worldRect())) << "the age lies over the rewards";
    });
    InClient([&] { view->Close(); });
    Tick(12);
  }
}

}  // namespace mailbox_row_test
