// How the clan windows read on the logged-in client's scene: the build menu's header keeps each
// figure beside its own label, the clan search's page count is never below the page it shows, and
// the storage right's button of a member row says what it is.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "clans/placement/BuildingListView.h"
#include "clans/ui/ClanManagerView.h"
#include "clans/ui/ClanMemberPanel.h"
#include "clans/ui/ClanSearchPanel.h"
#include "clans/ui/ClanView.h"
#include "clans/ui/MemberUI.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"

namespace clan_market_look_test {

namespace {

namespace BM = KDR::DataModels::BaseModels;

constexpr int32_t kStorageDialog = 2647;  // Storage

// The name compared is that of the game object, not the text it displays. The first match wins,
// and null means that no text has the name.
platform::Text* TextNamed(const platform::GameObject& root, const std::string& name) {
  for (platform::Text* text : root.GetComponentsInChildren<platform::Text>(true))
    if (text->gameObject().name() == name) return text;
  return nullptr;
}

class ClanMarketLook : public client_loopback::ClientLoopback {
 protected:
  // Whether the window stayed open is not checked here. The caller casts the result, so a missing
  // window and one of another type both end as null at its assertion.
  BaseView* Open(const char* window) {
    BaseView* view = InClient([&] { return app::OpenGalleryWindow(*parts.ui, app::GalleryWindow{window}); });
    Tick(40);
    return view;
  }
};

}  // namespace

// The menu is looked up among the client's views and not opened through the gallery. What is
// checked is geometry: where the labels and figures lie along the row once their texts are set.
TEST_F(ClanMarketLook, TheBuildMenuKeepsEachFigureBesideItsOwnLabel) {
  ASSERT_NO_FATAL_FAILURE(LogIn("cml", /*builtInResources=*/true));
  // The menu as the scene lays it out, its figures as a clan without diamonds reads them.
  BaseView* menu = InClient([&] { return parts.ui->FindView<BuildingListView>(); });
  ASSERT_NE(menu, nullptr);
  InClient([&] {
    // A text that is not found is passed over here; the assertion on label and figure below
    // reports it.
    for (const auto& [name, value] : {std::pair{"Diamonds", "0"}, std::pair{"Buildings", "2/8"}})
      if (platform::Text* text = TextNamed(menu->gameObject(), name)) text->SetText(value);
    // The new texts change the layout, so the canvases are brought up to date before any rectangle
    // or width is read.
    platform::Canvas::ForceUpdateCanvases();
    const struct {
      const char* label;
      const char* figure;
      const char* next;  // what stands right of the figure; null: the row's end
    } pairs[] = {{"DiamondsLabel", "Diamonds", "BuildingsLabel"}, {"BuildingsLabel", "Buildings", nullptr}};
    for (const auto& pair : pairs) {
      SCOPED_TRACE(pair.figure);
      platform::Text* label = TextNamed(menu->gameObject(), pair.label);
      platform::Text* figure = TextNamed(menu->gameObject(), pair.figure);
      ASSERT_TRUE(label && figure);
      // Both rectangles are in world coordinates, so they compare directly even if the two texts
      // have different parents. The gap may be 40 either way: with a label ending at 200, a figure
      // starting at 230 passes and one at 250 fails.
      const platform::Rect at = platform::RectTransform::Of(figure->gameObject())->worldRect();
      const platform::Rect labelAt = platform::RectTransform::Of(label->gameObject())->worldRect();
      // The figure starts where its label's place ends, left-aligned, and ends well before the next.
      EXPECT_NEAR(at.xMin() - labelAt.xMax(), 0, 40) << "the figure stands off its label";
      // The last figure in the row has no label to its right, so only its distance from its own
      // label counts.
      if (!pair.next) continue;
      platform::Text* next = TextNamed(menu->gameObject(), pair.next);
      ASSERT_NE(next, nullptr);
      // The end is worked out from the width the text wants, because its rectangle may be wider
      // than the characters in it. A figure starting at 300, 40 wide with font size 24, needs the
      // next label at 364 or further right.
      const float figureEnd =
          platform::RectTransform::Of(figure->gameObject())->worldRect().xMin() + figure->preferredWidth();
      const float nextStart = platform::RectTransform::Of(next->gameObject())->worldRect().xMin();
      EXPECT_GE(nextStart - figureEnd, figure->fontSize()) << "the figure runs into the next label";
    }
  });
}

// The replies are passed straight to the panel's callback with no clans in them, so the page count
// depends on the total alone and no search has to reach the server.
TEST_F(ClanMarketLook, TheClanSearchCountsNoFewerPagesThanThePageItShows) {
  ASSERT_NO_FATAL_FAILURE(LogIn("cms", /*builtInResources=*/true));
  auto* manager = dynamic_cast<ClanManagerView*>(Open("ClanManagerView"));
  ASSERT_NE(manager, nullptr);
  ClanSearchPanel* search = InClient([&] { return manager->searchClanPanel.get(); });
  ASSERT_NE(search, nullptr);
  // Current page and page count are two widgets; they are read in one go and joined with a space,
  // so one string compares both.
  const auto page = [&] {
    return InClient([&] { return search->currentPageText->text() + " " + search->maxPageText->text(); });
  };
  EXPECT_EQ(page(), "1 of 1") << "before any search";
  const struct {
    int32_t totalPage;
    // A total of 0 must still read as one page. The 3 that follows shows that a larger total is
    // taken over, and the 1 after it that the count also goes down again.
    const char* reads;
  } replies[] = {{0, "1 of 1"}, {3, "1 of 3"}, {1, "1 of 1"}};
  for (const auto& reply : replies) {
    SCOPED_TRACE(reply.totalPage);
    InClient(
        [&] { search->SearchClanCallback(ClanSearchPanel::Briefs(), BM::ClanSearchType::ClanName, reply.totalPage); });
    EXPECT_EQ(page(), reply.reads);
  }
  InClient([&] { search->ResetDataMainPanelUI(); });
  EXPECT_EQ(page(), "1 of 1") << "after the window's reset";
}

// The row comes from the member list's own cell maker and is given no member, so the caption must
// be there before any data is bound.
TEST_F(ClanMarketLook, AMemberRowsStorageButtonSaysWhatItIs) {
  ASSERT_NO_FATAL_FAILURE(LogIn("cmr", /*builtInResources=*/true));
  ClanView* clan = InClient([&] { return parts.ui->FindView<ClanView>(); });
  ASSERT_NE(clan, nullptr);
  InClient([&] {
    platform::RecyclingListView* list = clan->memberPanel ? clan->memberPanel->scroller.get() : nullptr;
    ASSERT_TRUE(list && list->makeCell);
    auto* row = dynamic_cast<MemberUI*>(list->makeCell());
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->buttonPermissionStorage);
    platform::Text* caption = nullptr;
    // If the button holds several texts, the last one found is taken as its caption.
    for (platform::Text* text :
         row->buttonPermissionStorage->gameObject().GetComponentsInChildren<platform::Text>(true))
      caption = text;
    ASSERT_NE(caption, nullptr) << "the button has a caption";
    // The expected words come from the dialog table, so the check does not depend on the language
    // loaded.
    EXPECT_EQ(caption->text(), UIManager::GetDialog(kStorageDialog));
  });
}

}  // namespace clan_market_look_test
