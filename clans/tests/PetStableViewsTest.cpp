// The pet stable's windows with fake views and the real rules: the hatch window's taps follow the
// egg's pictures, and its success and failure wait for both the reply and the camera's ease back;
// a stable slot shows an empty place, an egg or a pet; a siege unit cell keeps one listener a button.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "clans/ui/BuildingPetStableTabUI.h"
#include "clans/ui/HatchPetView.h"
#include "clans/ui/PetStableUIHolder.h"
#include "clans/ui/SiegeUnitUI.h"
#include "core/time/DataUtilsTime.h"
#include "data/records/ClanBuildingRecords.h"
#include "data/records/ErrorCode.h"
#include "hud/tests/ViewTestSupport.h"
#include "platform/media/Sprite.h"
#include "server/tests/ClanTestSupport.h"
#include "ui/assets/AssetManager.h"
#include "ui/testing/NullPreviewCharacterUi.h"

namespace pet_stable_views_test {

namespace BM = KDR::DataModels::BaseModels;
using Type = BM::ClanPetStableResponseType;

// Drives the pet stable's windows directly: a test builds a view from hand-made game objects,
// calls its public methods in the order a player and a server would, and reads back its fields,
// sprites and texts. The fixture supplies one egg card, its pictures, a named stable and an egg,
// which the hatch and slot tests share. Hatching depends on two events that arrive separately, the
// server's reply and the end of the camera's move, so a fake preview holds the second until the
// test releases it. Animations and routines advance through Run. The last test needs no fixture,
// as it calls static text functions with a fixed time.
constexpr int32_t kEggCard = 4001;
// Replies are matched to a view by this name, so the stable and the default reply must both use
// it.
constexpr const char* kStableName = "stable-1";

// The preview: keeps the camera's completion until the test lets it run.
class HeldPreview : public platform::Component, public NullPreviewCharacterUi {
 public:
  std::function<void()> cameraDone;
  std::vector<std::string> pets;
  bool glow = false;
  // Replaces any completion already held. Nothing runs here, so a view stays in its easing state
  // until FinishCamera is called.
  void PlayHatchCameraReset(std::function<void()> onCompleted) override { cameraDone = std::move(onCompleted); }
  // A null pet is recorded as an empty string, so an unexpected load still lengthens the list and
  // shows up in a comparison.
  void LoadPetBody(const std::shared_ptr<BM::Equipment>& pet) override { pets.push_back(pet ? pet->id.str() : ""); }
  void SetHatchGlow(bool on) override { glow = on; }
  // Takes the completion out and clears the field before running it, so a completion that starts
  // another camera reset can store a new one without losing it. A second call with nothing held
  // does nothing.
  void FinishCamera() {
    auto done = std::move(cameraDone);
    cameraDone = nullptr;
    if (done) done();
  }
};

class PetStableViewsTest : public hudtest::ViewTest {
 protected:
  PetStableViewsTest() {
    clan_test::PutCard(kEggCard, BM::EquipmentType::Egg, "Egg");
    assets = platform::GameObject::Create("Assets")->AddComponent<AssetManager>();
    // The number of pictures decides the number of taps: the plain name and the suffixes _1 and _2
    // make three pictures, hence a tap count of 3.
    for (const char* name : {"Egg", "Egg_1", "Egg_2"})
      assets->sprites[name] = platform::Sprite::CreateEmpty(name, {4, 4});
    stable = platform::GameObject::Create("Stable")->AddComponent<PlayerBehavior>();
    // Must equal the BuildingId in Hatch, or the view would ignore the replies meant for it.
    stable->NetworkuserName(platform::Str(kStableName));
    egg = std::make_shared<BM::Equipment>();
    egg->id = "egg-1";
    egg->itemId = kEggCard;
    egg->equipmentType = BM::EquipmentType::Egg;
  }

  // Builds a complete hatch window, already holding the stable and the egg. Each call also points
  // preview at the new window's own fake, so FinishCamera acts on the window made last and its
  // list of pets starts empty.
  HatchPetView* MakeHatchView() {
    platform::GameObject* go = platform::GameObject::Create("HatchPetView");
    auto* view = go->AddComponent<HatchPetView>();
    auto* eggImage = platform::GameObject::Create("Egg", go)->AddComponent<platform::Image>();
    auto* animator = eggImage->gameObject().AddComponent<platform::Animator>();
    animator->AddState("Idle", 1);
    // The failure test relies on this length of 1: the animation still runs after 0.5 and is over
    // after 1.5.
    animator->AddState(HatchPetView::kHatchState, 1, false);
    view->eggSprite = eggImage;
    view->eggAnimator = animator;
    view->eggGO = platform::GameObject::Create("EggObject", go);
    // One marker for each of the egg's three pictures, so that every tap has a marker to blacken.
    for (int i = 0; i < 3; ++i)
      view->tapCountImgs.emplace_back(platform::GameObject::Create("Tap", go)->AddComponent<platform::Image>());
    preview = platform::GameObject::Create("Preview", go)->AddComponent<HeldPreview>();
    view->previewUI = preview;
    Start(view);
    view->Load();
    view->LoadDataForwarView(stable, egg);
    return view;
  }
  // A missing image or sprite reads as an empty string, so a comparison fails with a message
  // instead of the test crashing.
  static std::string Shown(const HatchPetView& view) {
    const platform::Image* image = view.eggSprite.get();
    return image && image->sprite() ? image->sprite()->name : std::string();
  }
  // Keeps the order of tapCountImgs, which lets a test see from which end the markers fill. An
  // unset marker counts as not black.
  static std::vector<bool> BlackMarkers(const HatchPetView& view) {
    std::vector<bool> out;
    for (const auto& m : view.tapCountImgs) out.push_back(m.get() && m->color() == platform::Color::black());
    return out;
  }
  // A pet is attached only to a success, so a failure reply carries none. The building can be
  // overridden to make a reply that belongs to a different stable.
  BM::ClanPetStableResponse Hatch(BM::ErrorCode code, const std::string& building = kStableName) {
    BM::ClanPetStableResponse r;
    r.Type = Type::HatchEgg;
    r.ErrorCode = code;
    r.BuildingId = building;
    if (code == BM::ErrorCode::Success) {
      r.HatchedPet = std::make_shared<BM::Equipment>();
      r.HatchedPet->id = "pet-1";
    }
    return r;
  }
  // Uses up the three taps, which starts both the egg animation and the camera reset. The reply is
  // not part of this and has to be handed in by the test.
  static void TapAll(HatchPetView& view) {
    for (int i = 0; i < 3; ++i) view.OnTap();
  }
  // Looks through all notices so far, not just the latest, so it stays true once the error has
  // been shown.
  bool NoticeOf125() const {
    for (const std::string& n : Notices())
      if (n == "error 125") return true;
    return false;
  }

  AssetManager* assets = nullptr;
  PlayerBehavior* stable = nullptr;
  HeldPreview* preview = nullptr;
  std::shared_ptr<BM::Equipment> egg;
};

// Markers turn black from the back as the count falls: the first tap takes it from 3 to 2 and
// blackens index 2, the next index 1, the last index 0.
TEST_F(PetStableViewsTest, ThreeEggPicturesGiveThreeTapsEachMovingOnePictureAndOneMarker) {
  HatchPetView* view = MakeHatchView();
  EXPECT_EQ(view->tapCount, 3);
  EXPECT_EQ(Shown(*view), "Egg");
  view->OnTap();
  EXPECT_EQ(Shown(*view), "Egg_1");
  EXPECT_EQ(BlackMarkers(*view), (std::vector<bool>{false, false, true}));
  view->OnTap();
  EXPECT_EQ(Shown(*view), "Egg_2");
  EXPECT_EQ(BlackMarkers(*view), (std::vector<bool>{false, true, true}));
  // There is no fourth picture to move to, so the last tap blackens the remaining marker and
  // starts the hatch animation and the camera instead.
  view->OnTap();
  EXPECT_EQ(BlackMarkers(*view), (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(view->hatchAnimationRunning);
  EXPECT_TRUE(static_cast<bool>(preview->cameraDone)) << "the camera eases back";
  // The count must stop at 0; going below it would run the end of the sequence again.
  view->OnTap();
  EXPECT_EQ(view->tapCount, 0) << "no tap after the last";

  view->equipmentCache = nullptr;
  view->LoadEggStateSprites(nullptr);
  EXPECT_EQ(view->tapCount, 0) << "no egg, no pictures, no taps";
}

// Neither event may show the pet alone. Each pass checks that nothing is loaded after the first
// event and that exactly one pet is loaded after the second.
TEST_F(PetStableViewsTest, APetShowsOnceBothTheReplyAndTheCameraResetAreThereInEitherOrder) {
  for (bool replyFirst : {true, false}) {
    HatchPetView* view = MakeHatchView();
    TapAll(*view);
    if (replyFirst) {
      view->HandleHatchPetResponse(Hatch(BM::ErrorCode::Success));
      EXPECT_TRUE(preview->pets.empty()) << "the camera is still easing";
      preview->FinishCamera();
    } else {
      preview->FinishCamera();
      EXPECT_TRUE(preview->pets.empty()) << "no reply yet";
      view->HandleHatchPetResponse(Hatch(BM::ErrorCode::Success));
    }
    EXPECT_EQ(preview->pets, (std::vector<std::string>{"pet-1"})) << replyFirst;
    EXPECT_TRUE(preview->glow);
    EXPECT_FALSE(view->eggGO->activeSelf());
    // This reply is a success with a pet, like the accepted one, and differs only in its building.
    // A second entry in the list would mean the building was not compared.
    view->HandleHatchPetResponse(Hatch(BM::ErrorCode::Success, "another stable"));
    EXPECT_EQ(preview->pets.size(), 1u) << "a reply for another stable is ignored";
    view->Close();
  }
}

// The error must wait for the reply, the end of the animation and the end of the camera's move.
// The steps below release these one at a time and look for the notice after each.
TEST_F(PetStableViewsTest, AFailedHatchWaitsForTheAnimationAndTheCameraAndClosingCancelsIt) {
  HatchPetView* view = MakeHatchView();
  TapAll(*view);
  view->HandleHatchPetResponse(Hatch(BM::ErrorCode::NotEnoughStandardPointRequire));
  // The repeated reply arrives while the first one's routine is still waiting; it must not start a
  // second routine.
  view->HandleHatchPetResponse(Hatch(BM::ErrorCode::NotEnoughStandardPointRequire));
  Run(0.5f);
  EXPECT_FALSE(NoticeOf125()) << "the egg animation runs";
  // Brings the total to 1.5, past the animation's length of 1, so from here only the camera holds
  // the notice back.
  Run(1.0f);
  EXPECT_EQ(Shown(*view), "Egg_2") << "the last picture once the animation ended";
  EXPECT_FALSE(NoticeOf125()) << "the camera is still easing";
  preview->FinishCamera();
  // The waiting routine needs time to notice that the camera has finished, hence the short run
  // before the check.
  Run(0.1f);
  EXPECT_TRUE(NoticeOf125());
  // The count is kept because the notices stay listed: the closed window below can only be judged
  // by the list not growing, not by the absence of the text.
  const std::size_t notices = Notices().size();
  Run(0.5f);
  EXPECT_EQ(Notices().size(), notices) << "one routine for two failures, one notice";

  HatchPetView* closed = MakeHatchView();
  TapAll(*closed);
  closed->HandleHatchPetResponse(Hatch(BM::ErrorCode::NotEnoughStandardPointRequire));
  closed->Close();
  // Both conditions are now met for the closed window, the camera here and the animation by the
  // run of 2, so only the closing can keep the notice away.
  preview->FinishCamera();
  Run(2.0f);
  EXPECT_EQ(Notices().size(), notices) << "closing stops the routine";
}

// One slot object is reused for all the loads, so each load must also hide what the one before it
// had shown.
TEST_F(PetStableViewsTest, AStableSlotShowsAnEmptyPlaceAnEggOrAPet) {
  auto* slot = platform::GameObject::Create("Slot")->AddComponent<PetStableUIHolder>();
  // Makes a button as a child of the slot and gives it the image the slot may draw on.
  const auto button = [&](const char* name) {
    auto* b = platform::GameObject::Create(name, &slot->gameObject())->AddComponent<TabButtonUI>();
    b->uiImage = b->gameObject().AddComponent<platform::Image>();
    return b;
  };
  slot->lockButtonUI = button("Lock");
  slot->previewButtonUI = button("Preview");
  slot->feedButtonUI = button("Feed");
  slot->tapToHatch = platform::GameObject::Create("Tap", &slot->gameObject())->AddComponent<platform::Text>();
  slot->title = platform::GameObject::Create("Title", &slot->gameObject())->AddComponent<platform::Text>();
  slot->backgroundRarity = platform::GameObject::Create("Bg", &slot->gameObject())->AddComponent<platform::Image>();
  slot->addEgg = platform::GameObject::Create("AddEgg", &slot->gameObject());
  // True only for a part that is set and whose own object is switched on; the state of its parents
  // is not looked at.
  const auto shown = [](auto& ref) { return ref.get() && ref->gameObject().activeSelf(); };

  // A null equipment means an empty place: the add-egg object appears and the lock button stays
  // hidden.
  slot->OnLoadDataUI({}, {}, stable, nullptr, false, "");
  EXPECT_TRUE(slot->addEgg->activeSelf());
  EXPECT_FALSE(shown(slot->lockButtonUI));
  EXPECT_EQ(slot->backgroundRarity->color(), PetStableUIHolder::kEmptySlotColor)
      << "205 itself, as the layout gives it";
  EXPECT_EQ(slot->title->text(), "<D1473>");

  struct Case {
    bool canHatch;
    bool feed, tap;
  };
  // For an egg the hatch flag swaps two parts: false offers feeding, true offers the tap to hatch,
  // and never both. The preview button shows in either case.
  for (const Case& c : {Case{false, true, false}, Case{true, false, true}}) {
    slot->OnLoadDataUI({}, {}, stable, egg, c.canHatch, "Ann");
    EXPECT_TRUE(shown(slot->previewButtonUI)) << c.canHatch;
    EXPECT_EQ(shown(slot->feedButtonUI), c.feed) << c.canHatch;
    EXPECT_EQ(shown(slot->tapToHatch), c.tap) << c.canHatch;
    EXPECT_FALSE(shown(slot->lockButtonUI)) << c.canHatch;
    EXPECT_EQ(slot->title->text(), "<D1474>");
  }

  auto pet = std::make_shared<BM::Equipment>();
  pet->id = "pet-1";
  pet->equipmentType = BM::EquipmentType::Pet;
  pet->state = BM::EquipmentState::Lock;
  // The hatch flag is true here as well, yet the tap text stays hidden, because that flag matters
  // for an egg and not for a pet.
  slot->OnLoadDataUI({}, {}, stable, pet, true, "Ann");
  EXPECT_TRUE(shown(slot->lockButtonUI));
  EXPECT_FALSE(shown(slot->feedButtonUI));
  EXPECT_FALSE(shown(slot->tapToHatch));
  EXPECT_EQ(slot->title->text(), "<D125>");
  EXPECT_TRUE(slot->IsDisplayingEquipment("pet-1"));
  // The change is read from the test's own pet, which shows that the slot works on the shared
  // record and not on a copy: Lock becomes Inventory.
  slot->RefreshLockState(false);
  EXPECT_EQ(pet->state, BM::EquipmentState::Inventory);
}

TEST_F(PetStableViewsTest, ASiegeCellLoadedTwiceKeepsOneListenerOnEachButton) {
  auto* cell = platform::GameObject::Create("Siege")->AddComponent<SiegeUnitUI>();
  auto* unit = platform::GameObject::Create("Unit", &cell->gameObject())->AddComponent<TabButtonUI>();
  unit->uiButton = unit->gameObject().AddComponent<platform::Button>();
  cell->buttonUI = unit;
  cell->helpButton = platform::GameObject::Create("Help", &cell->gameObject())->AddComponent<platform::Button>();
  std::vector<int32_t> selected;
  int helps = 0;
  // Cells are loaded again when their list is refreshed, so a second load has to replace the first
  // one's listeners. Adding to them would make one press act twice.
  for (int i = 0; i < 2; ++i)
    cell->OnLoadDataUI(
        kEggCard, std::make_shared<FAQDataSO>(), [&](int32_t id) { selected.push_back(id); },
        [&](const SiegeUnitUI::HelpPage&) { ++helps; });
  EXPECT_EQ(unit->uiButton->onClick.GetRuntimeListenerCount(), 1);
  EXPECT_EQ(cell->helpButton->onClick.GetRuntimeListenerCount(), 1);
  // The handlers are called once each, so one id and one help prove that the second load's
  // callbacks replaced the first's.
  cell->OnClickSelect();
  cell->OnClickHelp();
  EXPECT_EQ(selected, (std::vector<int32_t>{kEggCard}));
  EXPECT_EQ(helps, 1);
  cell->OnLoadDataUI(kEggCard, nullptr, {}, {});
  EXPECT_FALSE(cell->helpButton->gameObject().activeSelf()) << "no help page, no help button";
}

// A text comes with a number that is 0 in the case shown in days and 1 in the others; both are
// compared together.
TEST(PetStableTimeText, RemainingTimesReadFromTheServersUtcTimesAndAnUnreadableOneShowsNoCountdown) {
  using Tab = BuildingPetStableTabUI;
  using platform::TimeSpan;
  struct Case {
    double seconds;
    Tab::TimeText text;
  };
  // Below a day the text has hours and minutes, from a day on days and hours: 83100 seconds give
  // 23h:05p and 183600 give 2d:3h. Leftover seconds are dropped, so 59 reads 00h:00p, while zero
  // and negative times give the caller's own text.
  for (const Case& c : {Case{23 * 3600 + 5 * 60, {"23h:05p", 1}}, Case{2 * 86400 + 3 * 3600, {"2d:3h", 0}},
                        Case{59, {"00h:00p", 1}}, Case{0, {"up", 1}}, Case{-5, {"up", 1}}}) {
    EXPECT_EQ(Tab::FormatRemainingTime(TimeSpan::FromSeconds(c.seconds), "up"), c.text) << c.seconds;
  }
  const platform::DateTime now(2026, 5, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc);
  auto meta = std::make_shared<BM::BoxSuggestion>();
  meta->guId = "egg";
  meta->startTime = KDR::DataModel::Utils::DataUtils::TimeToString(now);
  struct Phase {
    const char* what;
    double careEndFromNow;
    Tab::TimeText text;
  };
  // Incubation is counted from the end of care. With care over for 3600 seconds and an incubation
  // of 86400, 82800 remain, which reads 23h:00p. At exactly 86400 past the end nothing remains and
  // the text is empty, not the caller's text.
  for (const Phase& p : {Phase{"in care", 3600, {"01h:00p", 1}}, Phase{"in incubation", -3600, {"23h:00p", 1}},
                         Phase{"ready", -86400, {"", 1}}}) {
    meta->endTime = KDR::DataModel::Utils::DataUtils::TimeToString(now.AddSeconds(p.careEndFromNow));
    EXPECT_EQ(Tab::EggTimeText(meta.get(), now, 86400, "up"), p.text) << p.what;
  }
  // A time that cannot be parsed and a missing record both give the same dashes, so the window has
  // something to show in either case.
  meta->endTime = "tomorrow";
  EXPECT_EQ(Tab::EggTimeText(meta.get(), now, 86400, "up").text, "--:--:--");
  EXPECT_EQ(Tab::EggTimeText(nullptr, now, 86400, "up").text, "--:--:--");
}

}  // namespace pet_stable_views_test
