// The own character sheet as the logged-in player sees it, checked where a look at its picture
// found it wrong.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "apps/tests/GalleryReview.h"
#include "characters/PlayerBehavior.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "hud/windows/LocalPlayerObject.h"
#include "hud/windows/MyCharacterInfoView.h"
#include "platform/engine/Service.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "ui/UIManager.h"

namespace gallery_review_test {
namespace {

namespace BM = KDR::DataModels::BaseModels;
using platform::GameObject;
using platform::Rect;

Rect RectOf(GameObject& go) { return platform::RectTransform::Of(go)->worldRect(); }

// The sheet's protection row from the first frame it is open: its time while the protection lasts,
// nothing at all (no bare label) without one.
TEST_F(GalleryReview, TheSheetShowsTheProtectionsTimeOrNoProtectionRow) {
  ASSERT_NO_FATAL_FAILURE(LogInOnAPhone("plp"));
  const struct {
    float seconds;
    const char* shown;  // empty: the row is hidden
  } cases[] = {{0, ""}, {3725.6f, "01:02:05"}, {360000, "100:00:00"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    const bool beginner = InClient([&] {
      PlayerBehavior* me = HUDWindows::LocalPlayerObject();
      if (me) me->NetworkprotectionTime(c.seconds);
      ISession* session = platform::Service<ISession>::Get();
      const ILocalPlayer* local = session ? session->myCharacter() : nullptr;
      return local && local->IsInBeginnerLand();
    });
    auto* sheet = OpenAs<MyCharacterInfoView>("MyCharacterInfoView");
    ASSERT_NE(sheet, nullptr) << "the gallery opens MyCharacterInfoView";
    // Well within the first second, before any of the sheet's once-a-second updates.
    Tick(2);
    InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      ProtectionTimeUI* protection = sheet->protectionTimeUI.get();
      ASSERT_NE(protection, nullptr);
      GameObject& row = protection->gameObject();
      platform::Transform* time = row.transform().Find("Time");
      ASSERT_NE(time, nullptr);
      const bool expected = !std::string(c.shown).empty() && !beginner;
      EXPECT_EQ(row.activeInHierarchy(), expected);
      if (expected) {
        EXPECT_EQ(time->gameObject().GetComponent<platform::Text>()->text(), c.shown);
        EXPECT_GT(RectOf(time->gameObject()).width, 0);
      }
    });
    InClient([&] { sheet->Close(); });
    Tick(3);
  }
}

}  // namespace
}  // namespace gallery_review_test
