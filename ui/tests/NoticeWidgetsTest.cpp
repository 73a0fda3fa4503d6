/*
 * Plays the toast, the middle line, the auto close countdown and the announcement strip frame by
 * frame and checks what they show at chosen times. The fixtures build a small object tree by hand
 * and fill in the public fields of the widget before it is initialised. Tests then load some
 * content, let game time pass with Run() or Frame(), and read texts, positions, opacity and active
 * state. Times are summed over successive Run() calls, so changing one call shifts the checks
 * after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Time.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Tween.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/BaseView.h"
#include "ui/widgets/AnnouncementUI.h"
#include "ui/widgets/AutoClose.h"
#include "ui/widgets/NotifyMiddle.h"
#include "ui/widgets/ToastUI.h"

namespace notice_widgets_test {

using KDR::DataModels::BaseModels::ChatData;
using KDR::DataModels::BaseModels::ChatID;
using platform::Vector2;
using uitest::ExpectVec;

class NoticeWidgetsTest : public uitest::UITest {
 protected:
  // Frames of `dt` until `seconds` of game time have passed.
  void Run(float seconds, float dt = 0.05f) {
    // The sum of float steps can end just below the target, and the small margin then prevents an
    // extra frame. Run(0.25f) is five frames of 0.05 s. A span that is no multiple of dt is
    // rounded up to whole frames.
    for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
  }
};

// ---------------------------------------------------------------- toast

class ToastTest : public NoticeWidgetsTest {
 protected:
  // Builds a toast without content. The sizes matter to the tests: the root and background are 300
  // wide, while the text box is 200 wide and its text has size 10.
  ToastUI* MakeToast() {
    auto* rect = platform::UIBuilder::CreateRect("Toast", root, platform::RectPlacement::At({}, {300, 40}));
    auto* toast = rect->gameObject().AddComponent<ToastUI>();
    toast->backgroundRarity =
        platform::UIBuilder::CreateImage("Background", &rect->gameObject(), platform::RectPlacement::At({}, {300, 40}));
    toast->description = platform::UIBuilder::CreateText("Text", &rect->gameObject(), "",
                                                         platform::RectPlacement::At({}, {200, 40}), 10);
    toast->itemIcon = platform::UIBuilder::CreateImage("Item", &rect->gameObject());
    toast->npcIcon = platform::UIBuilder::CreateImage("Npc", &rect->gameObject());
    return toast;
  }
  void SetUp() override {
    // The factory captures the fixture, since the toasts are built under its root. It returns the
    // game object, which is what the pool hands out and takes back.
    platform::ObjectPools::Current().CreatePool(ToastUI::kPoolName, [this] { return &MakeToast()->gameObject(); });
  }
};

TEST_F(ToastTest, GoesBackToItsPoolALittleOverThreeSecondsAfterItsLastLoad) {
  platform::GameObject* go = platform::ObjectPools::Current().Get(ToastUI::kPoolName);
  auto* toast = go->GetComponent<ToastUI>();
  toast->LoadData("hello");
  EXPECT_EQ(toast->description->text(), "hello");
  // The second load comes 2 s after the first. Without a restart the toast would be gone soon
  // after 3 s, but it is still active at 5 s and returns to the pool within the next 0.2 s.
  Run(2.0f);
  toast->LoadData("again");  // a new load restarts the 3 s
  Run(3.0f);
  EXPECT_TRUE(go->activeSelf());
  Run(0.2f);
  EXPECT_FALSE(go->activeSelf());
  platform::ObjectPool* pool = platform::ObjectPools::Current().Find(ToastUI::kPoolName);
  EXPECT_TRUE(pool->IsFree(go));
  // The elapsed time is cleared on the way back, so the next user of the same object starts from
  // zero.
  EXPECT_EQ(toast->time, 0);
  // Handed out again it is the same object.
  EXPECT_EQ(platform::ObjectPools::Current().Get(ToastUI::kPoolName), go);
}

TEST_F(ToastTest, RichLoadSizesTheBackgroundShowsIconsAndColours) {
  ToastUI* toast = platform::ObjectPools::Current().Get(ToastUI::kPoolName)->GetComponent<ToastUI>();
  auto* back = platform::RectTransform::Of(toast->backgroundRarity->gameObject());
  auto sprite = std::make_shared<platform::Sprite>();
  // The item sprite comes before the npc sprite. A null sprite disables its image.
  toast->LoadData("short", sprite, nullptr, platform::Color(1, 0, 0, 1));
  // One line: as wide as its text.
  ExpectVec(back->sizeDelta(), {uitest::ModelWidth("short", 10), 40});
  EXPECT_TRUE(toast->itemIcon->enabled());
  EXPECT_EQ(toast->itemIcon->sprite(), sprite);
  EXPECT_FALSE(toast->npcIcon->enabled());
  EXPECT_EQ(toast->backgroundRarity->color(), platform::Color(1, 0, 0, 1));
  // Several lines: the text box's width.
  toast->LoadData(std::string(100, 'x') + " " + std::string(10, 'y'), nullptr, sprite, platform::Color::white());
  ExpectVec(back->sizeDelta(), {200, 40});
  EXPECT_FALSE(toast->itemIcon->enabled());
  EXPECT_TRUE(toast->npcIcon->enabled());
}

// ---------------------------------------------------------------- middle notice

class MiddleTest : public NoticeWidgetsTest {
 protected:
  // The component sits on root and hides a child object, so it stays active itself while the line
  // is hidden. Init() comes last because it puts the line at orinialPos and hides the parent, and
  // needs both fields for that.
  MiddleTest() {
    auto* parentRect = platform::UIBuilder::CreateRect("Middle", root);
    middle = root->AddComponent<NotifyMiddle>();
    middle->parent = &parentRect->gameObject();
    middle->rect = platform::UIBuilder::CreateRect("Line", &parentRect->gameObject());
    middle->fadeGroup = parentRect->gameObject().AddComponent<platform::CanvasGroup>();
    middle->content = platform::UIBuilder::CreateText("Text", &middle->rect->gameObject(), "");
    middle->orinialPos = {0, -300};
    middle->targetPos = {0, 200};
    middle->Init();
  }
  NotifyMiddle* middle = nullptr;
};

TEST_F(MiddleTest, SlidesInStaysFadesAndHides) {
  EXPECT_FALSE(middle->parent->activeSelf());
  ExpectVec(middle->rect->anchoredPosition(), {0, -300});
  middle->OnLoadDataUI("Boss appeared");
  EXPECT_TRUE(middle->parent->activeSelf());
  EXPECT_EQ(middle->content->text(), "Boss appeared");
  // The slide covers 500 units in 0.5 s at even speed. After 0.25 s the line is at -300 + 250 =
  // -50.
  Run(0.25f);
  ExpectVec(middle->rect->anchoredPosition(), {0, -50});
  Run(0.25f);
  ExpectVec(middle->rect->anchoredPosition(), {0, 200});
  Run(3.5f);  // 4 s: the fade begins
  EXPECT_NEAR(middle->fadeGroup->alpha(), 1, 1e-4f);
  // Half of a fade that lasts 1 s, so the opacity is about 0.5. The tolerance of 0.06 allows for
  // one frame of 0.05 s more or less.
  Run(0.5f);
  EXPECT_NEAR(middle->fadeGroup->alpha(), 0.5f, 0.06f);
  EXPECT_TRUE(middle->parent->activeSelf());
  // 5.05 s in all, one frame past the end of the fade. Position and opacity are put back on
  // hiding, so the next line does not begin at the target or transparent.
  Run(0.55f);
  EXPECT_FALSE(middle->parent->activeSelf());
  ExpectVec(middle->rect->anchoredPosition(), {0, -300});
  EXPECT_EQ(middle->fadeGroup->alpha(), 1);
}

TEST_F(MiddleTest, ASecondLineDuringTheFadeRestartsAtRestWithFullOpacity) {
  middle->OnLoadDataUI("first");
  // Half a second into the fade of the first line, when its opacity is clearly below 1.
  Run(4.5f);
  ASSERT_LT(middle->fadeGroup->alpha(), 0.9f);
  middle->OnLoadDataUI("second");
  EXPECT_EQ(middle->content->text(), "second");
  EXPECT_EQ(middle->fadeGroup->alpha(), 1);
  ExpectVec(middle->rect->anchoredPosition(), {0, -300});
  // The first line's fade does not go on working on the second line.
  Run(1.0f);
  EXPECT_EQ(middle->fadeGroup->alpha(), 1);
  EXPECT_TRUE(middle->parent->activeSelf());
  // 1 s and 4.05 s make 5.05 s from the second load: it gets its full time and is not cut to the
  // rest of the first.
  Run(4.05f);
  EXPECT_FALSE(middle->parent->activeSelf());
}

// Here the component is on the very object that it hides, so hiding also switches the component
// off. A restart has to activate the object before it starts new routines. The content field stays
// unset, so a line without a text object has to run as well.
TEST_F(NoticeWidgetsTest, AMiddleLineOnTheObjectItHidesRunsAndRestartsToo) {
  auto* line = platform::UIBuilder::CreateRect("Line", root);
  auto* middle = line->gameObject().AddComponent<NotifyMiddle>();
  middle->parent = &line->gameObject();
  middle->rect = line;
  middle->fadeGroup = line->gameObject().AddComponent<platform::CanvasGroup>();
  middle->targetPos = {0, 100};
  middle->Init();
  middle->OnLoadDataUI("one");
  Run(4.5f);
  middle->OnLoadDataUI("two");  // hides and shows its own object
  EXPECT_TRUE(line->gameObject().activeSelf());
  Run(0.5f);
  ExpectVec(line->anchoredPosition(), {0, 100});
  // 5.05 s after the second load. orinialPos was left at its default, so the line ends at {0, 0}.
  Run(4.55f);
  EXPECT_FALSE(line->gameObject().activeSelf());
  ExpectVec(line->anchoredPosition(), {0, 0});
}

// ---------------------------------------------------------------- auto close

class OpenView : public BaseView {};

class AutoCloseTest : public NoticeWidgetsTest {
 protected:
  AutoCloseTest() {
    view = root->AddComponent<OpenView>();
    // The state is set by hand instead of loading the view, as the countdown needs a view that
    // counts as open.
    view->viewState = ViewState::Open;
    autoClose = root->AddComponent<AutoClose>();
    autoClose->timeCountdown = platform::UIBuilder::CreateText("Countdown", root, "");
    texts = autoClose->timeCountdown.get();
  }
  OpenView* view = nullptr;
  AutoClose* autoClose = nullptr;
  platform::Text* texts = nullptr;
};

TEST_F(AutoCloseTest, CountsDownEverySecondAndClosesTheWindowAtZero) {
  autoClose->SetupAutoClose(view, 5.9f);  // truncated to 5
  std::vector<std::string> shown{texts->text()};
  // The limit of 100 frames is exactly 5 s, so a countdown that takes longer leaves the view open
  // and fails instead of looping on. The text is compared after the frame, which also catches the
  // "0" of the frame that closes the view.
  for (int i = 0; i < 100 && view->IsOpen(); ++i) {
    Frame(0.05f);
    if (texts->text() != shown.back()) shown.push_back(texts->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_FALSE(view->IsOpen());
  // The lower bound matters here: it shows that the view did not close early.
  EXPECT_NEAR(platform::Time::time(), 5.0f, 0.06f);
}

TEST_F(AutoCloseTest, ASecondSetupRestartsAndBelowOneClosesAtOnce) {
  autoClose->SetupAutoClose(view, 30);
  EXPECT_EQ(texts->text(), "30");
  Run(2.0f);
  EXPECT_EQ(texts->text(), "28");
  // The old countdown has 28 s left and must not go on beside the new one. The view stays open at
  // 4.5 s and is closed at 5.05 s.
  autoClose->SetupAutoClose(view, 5);
  EXPECT_EQ(texts->text(), "5");
  Run(4.5f);
  EXPECT_TRUE(view->IsOpen());
  Run(0.55f);
  EXPECT_FALSE(view->IsOpen());

  view->viewState = ViewState::Open;
  // 0.5 is truncated to 0, so the view closes inside the call, before a frame runs.
  autoClose->SetupAutoClose(view, 0.5f);
  EXPECT_FALSE(view->IsOpen());
  EXPECT_EQ(texts->text(), "0");
  view->viewState = ViewState::Open;
  // Converting NaN to an integer is undefined in C++, so it has to be caught before the
  // truncation. It closes the view at once, like a value below one.
  autoClose->SetupAutoClose(view, NAN);
  EXPECT_FALSE(view->IsOpen());
}

// ---------------------------------------------------------------- announcement strip

class AnnouncementTest : public NoticeWidgetsTest {
 protected:
  AnnouncementTest() {
    platform::GameObject* strip = &platform::UIBuilder::CreateRect("Strip", root)->gameObject();
    // The strip is inactive while it is put together. With initOnAwake the banner looks up its
    // parts when it awakes, which on an active object would happen in AddComponent, before the
    // host and its entries are set. SetActive(true) at the end starts it.
    strip->SetActive(false);
    host = strip->AddComponent<UIElementHost>();
    group = strip->AddComponent<platform::CanvasGroup>();
    moving = platform::UIBuilder::CreateRect("Moving", strip, platform::RectPlacement::At({400, 0}, {600, 40}));
    auto* titleBox = platform::UIBuilder::CreateRect("TitleBox", &moving->gameObject());
    title = platform::UIBuilder::CreateRichText("Title", &titleBox->gameObject(), "");
    content = platform::UIBuilder::CreateText("Content", &moving->gameObject(), "",
                                              platform::RectPlacement::At({}, {1000, 40}));
    // The banner gets its parts by role from the host, not through its own fields. Title is
    // registered twice, as the box to be resized and as the text inside it.
    host->AddSceneObject(&moving->gameObject(), UIElementType::Parent);
    host->AddSceneObject(&titleBox->gameObject(), UIElementType::Title);
    host->AddRichText(title, UIElementType::Title);
    host->AddText(content, UIElementType::Content);
    host->AddCanvasGroup(group, UIElementType::Announcement);
    banner = strip->AddComponent<AnnouncementUI>();
    banner->uiElementHost = host;
    banner->initOnAwake = true;
    // The reference speed: 500 units of content take 4 s. The content above is 1000 wide.
    banner->widthDefault = 500;
    banner->timeDefault = 4;
    banner->startPos = {400, 0, 0};
    strip->SetActive(true);
  }
  static std::shared_ptr<ChatData> Chat(ChatID id, const std::string& sender, const std::string& text) {
    auto c = std::make_shared<ChatData>();
    c->ChatId = id;
    c->SenderCharacterName = sender;
    c->PlayerChat = text;
    return c;
  }
  float TitleWidth() const {
    return banner->announcementTitleGO->GetComponent<platform::LayoutElement>()->preferredWidth();
  }

  UIElementHost* host = nullptr;
  platform::CanvasGroup* group = nullptr;
  platform::RectTransform* moving = nullptr;
  platform::RichText* title = nullptr;
  platform::Text* content = nullptr;
  AnnouncementUI* banner = nullptr;
};

// Initialisation has already run in the constructor. The strip is hidden through its canvas group
// and stays active, so that its routines can run.
TEST_F(AnnouncementTest, InitFindsThePartsAndHidesTheStrip) {
  EXPECT_EQ(banner->announcement.get(), &moving->gameObject());
  EXPECT_EQ(banner->announcementContent.get(), content);
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_FALSE(group->interactable());
  EXPECT_FALSE(group->blocksRaycasts());
}

TEST_F(AnnouncementTest, AMessageTwiceTheReferenceWidthMovesForTwiceTheTimeThenFadesAndCallsBack) {
  bool idleAtCallback = false;
  int calls = 0;
  banner->DisplayAnnouncement(Chat(ChatID::Player, "Bob", "hello world"), [&] {
    ++calls;
    // The strip has to be free before the callback runs, so that a callback can start the next
    // announcement.
    idleAtCallback = !banner->IsPlaying();
  });
  EXPECT_TRUE(banner->IsPlaying());
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_EQ(title->text(), "Bob");
  EXPECT_EQ(content->text(), "hello world");
  // Time and end position are worked out from the content width, so they are read after the first
  // frames and not right after the call.
  Run(0.1f);
  // 4 s * 1000 / 500 = 8 s.
  EXPECT_FLOAT_EQ(banner->timeToMove, 8);  // 1000 wide, 500 takes 4 s
  EXPECT_FLOAT_EQ(banner->endPos.x, -1105);
  Run(4.0f);
  // Halfway from 400 to -1105 is -352.5. The strip moves about 188 units per second, so the
  // tolerance of 15 is less than 0.1 s of travel.
  EXPECT_NEAR(moving->anchoredPosition().x, 400 + (-1105 - 400) * 0.5f, 15);
  Run(4.0f);
  EXPECT_NEAR(moving->anchoredPosition().x, -1105, 1e-3f);
  // The movement is over but the fade is not, and the callback belongs to the end of the fade.
  EXPECT_EQ(calls, 0);
  Run(1.2f);  // the fade: 0.1 every 0.1 s
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(idleAtCallback);
  EXPECT_EQ(group->alpha(), 0);
  ExpectVec(moving->anchoredPosition(), {400, 0});
}

TEST_F(AnnouncementTest, AShortMessageStillTakesTheReferenceTime) {
  // In proportion, a width of 100 would take 4 * 100 / 500 = 0.8 s, too quick to read. The
  // reference time is the lower limit.
  platform::RectTransform::Of(content->gameObject())->SetSizeDelta({100, 40});
  banner->DisplayAnnouncement(Chat(ChatID::Player, "Bob", "hi"), nullptr);
  Run(0.1f);
  EXPECT_FLOAT_EQ(banner->timeToMove, 4);
}

TEST_F(AnnouncementTest, TitleBoxWidthIsClampedAndSystemAndUnknownEntries) {
  // Three cases of one rule, the text width and 30, held between 100 and 350: too short, too long
  // and in between.
  banner->SetWidthForTitle("Bo");
  EXPECT_EQ(TitleWidth(), 100);
  banner->SetWidthForTitle(std::string(60, 'W'));
  EXPECT_EQ(TitleWidth(), 350);
  banner->SetWidthForTitle(std::string(15, 'W'));  // the text and 30
  EXPECT_FLOAT_EQ(TitleWidth(), uitest::ModelWidth(std::string(15, 'W'), 14) + 30);

  // A system entry without a UI manager: the server's text as it came, the title from the dialogs.
  banner->DisplayAnnouncement(Chat(ChatID::System, "ignored", "Server restarts"), nullptr);
  EXPECT_EQ(content->text(), "Server restarts");
  EXPECT_EQ(title->text(), "");
  platform::LogCapture log;
  // Global has no display of its own. The error is logged and the content cleared, so "Server
  // restarts" from the call before does not stay on the strip.
  banner->DisplayAnnouncement(Chat(ChatID::Global, "x", "y"), nullptr);
  EXPECT_TRUE(log.Contains("Error unknown!!!"));
  EXPECT_EQ(content->text(), "");
}

TEST_F(AnnouncementTest, AStoppedRunDoesNotLeaveTheStripBusy) {
  banner->DisplayAnnouncement(Chat(ChatID::Player, "Bob", "hello"), nullptr);
  EXPECT_TRUE(banner->IsPlaying());
  // A stopped routine cannot reach its own clean-up, so the busy state must not depend on it.
  // Otherwise a caller that waits for an idle strip would wait for ever.
  banner->gameObject().SetActive(false);  // its routines stop
  EXPECT_FALSE(banner->IsPlaying());
}

}  // namespace notice_widgets_test
