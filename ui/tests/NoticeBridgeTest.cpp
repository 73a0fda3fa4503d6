/*
 * Runs notices from the place where they are requested to the view that shows them. A request goes
 * to the INoticeManager service, which the bridge provides, and reaches a window that is looked up
 * through IUIManager by interface and, if given, by name. The views here only record what they
 * receive, so the tests compare plain lists of strings. The fixture adds the views first and the
 * bridge and notice manager last, and a test has to call Boot() before a UI manager can be found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/IngameNotifyManager.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "ui/tests/UISceneTest.h"
#include "ui/widgets/AnnouncementUI.h"
#include "ui/widgets/UINoticeBridge.h"

namespace notice_bridge_test {

using Action = std::function<void()>;

// A notice window as the later layer builds it: a view that implements the notice interface.
class NotificationView : public uitest::RecordingView, public INotificationView {
 public:
  bool CanLoadBeforePlayer() const override { return true; }
  bool IsOpen() const override { return BaseView::IsOpen(); }
  platform::Button* okButton() const override { return ok; }
  platform::Button* cancelButton() const override { return cancel; }
  platform::GameObject* sceneObject() const override { return &gameObject(); }
  void LoadData(const std::string& message) override { shown.push_back(message); }
  // Keeps whether the two callbacks were set, not the callbacks themselves. The list is replaced
  // on each call, so it describes the latest notice that came through this overload, while shown
  // goes on growing.
  void LoadData(const std::string& message, Action okA, Action cancelA, Action) override {
    shown.push_back(message);
    buttons = {static_cast<bool>(okA), static_cast<bool>(cancelA)};
  }
  void LoadData(platform::SpriteRef, const std::string&, bool, float) override {}

  platform::Button* ok = nullptr;
  platform::Button* cancel = nullptr;
  std::vector<std::string> shown;
  // Confirm first, cancel second: {true, false} would be a notice with a confirm action and no
  // cancel action.
  std::vector<bool> buttons;
};

class ToastView : public uitest::RecordingView, public IToastView {
 public:
  bool IsOpen() const override { return BaseView::IsOpen(); }
  void Load(const std::string& description) override { rows.push_back(description); }
  void Load(const KDR::DataModels::BaseModels::NotifyData&, bool) override {}
  std::vector<std::string> rows;
};

// The HUD with its announcement strip and middle line.
class NoticeHud : public uitest::RecordingView, public INoticeHud {
 public:
  bool CanLoadBeforePlayer() const override { return true; }
  void OnNotifyMiddle(const std::string& content) override { middle.push_back(content); }
  IAnnouncementBanner* announcementBanner() override { return banner; }
  AnnouncementUI* banner = nullptr;
  std::vector<std::string> middle;
};

class NoticeBridgeTest : public uitest::UISceneTest {
 protected:
  void SetUp() override {
    // Added before NoticeView and under another name, so that a lookup which ignored the name
    // would return this window and fail the test.
    other = AddView<NotificationView>("LinkNoticeView");
    notice = AddView<NotificationView>("NoticeView");
    notice->ok = platform::UIBuilder::CreateButton("Ok", &notice->gameObject());
    notice->cancel = platform::UIBuilder::CreateButton("Cancel", &notice->gameObject());
    toast = AddView<ToastView>("ToastView");
    hud = AddView<NoticeHud>("Hud");
    platform::GameObject* strip = &platform::UIBuilder::CreateRect("Strip", &hud->gameObject())->gameObject();
    hud->banner = strip->AddComponent<AnnouncementUI>();
    hud->banner->announcement = &platform::UIBuilder::CreateRect("Moving", strip)->gameObject();
    hud->banner->announcementCanvas = strip->AddComponent<platform::CanvasGroup>();
    hud->banner->announcementContent = platform::UIBuilder::CreateText("Content", hud->banner->announcement.get(), "",
                                                                       platform::RectPlacement::At({}, {100, 20}));
    // The content is 100 wide too, so a message crosses the strip in the reference time of 1 s.
    // That keeps the run of three messages short.
    hud->banner->widthDefault = 100;
    hud->banner->timeDefault = 1;
    fakes.Unbind<INoticeManager>();  // the bridge is the notice service
    bridge = platform::GameObject::Create("Bridge")->AddComponent<UINoticeBridge>();
    manager = platform::GameObject::Create("Notices")->AddComponent<IngameNotifyManager>();
  }

  NotificationView* other = nullptr;
  NotificationView* notice = nullptr;
  ToastView* toast = nullptr;
  NoticeHud* hud = nullptr;
  UINoticeBridge* bridge = nullptr;
  IngameNotifyManager* manager = nullptr;
};

// Boot() is left out on purpose. Both requests have to return quietly when there is no UI manager
// to ask for a window.
TEST_F(NoticeBridgeTest, WithoutUiManagerTheNoticesFindNoWindow) {
  EXPECT_EQ(platform::Service<IUIManager>::Get(), nullptr);
  platform::Service<INoticeManager>::Get()->Notify("plain", nullptr, nullptr);
  platform::Service<INoticeManager>::Get()->Toast("toasted");
  EXPECT_TRUE(notice->shown.empty());
  EXPECT_TRUE(toast->rows.empty());
}

TEST_F(NoticeBridgeTest, FindsWindowsByInterfaceAndNameAndServesTheUi) {
  ASSERT_TRUE(Boot());
  IUIManager* ui = platform::Service<IUIManager>::Get();
  ASSERT_NE(ui, nullptr);
  // The cast takes the INoticeManager part of the component, so that two pointers of the same type
  // are compared.
  EXPECT_EQ(platform::Service<INoticeManager>::Get(), static_cast<INoticeManager*>(bridge));
  EXPECT_EQ(ui->FindViewWith<INotificationView>("NoticeView"), notice);
  EXPECT_EQ(ui->FindViewWith<INotificationView>(""), other);  // the first one
  EXPECT_EQ(ui->FindViewWith<INotificationView>("Missing"), nullptr);
  EXPECT_EQ(ui->FindViewWith<IToastView>(), toast);
  EXPECT_EQ(ui->FindViewWith<INoticeHud>(), hud);

  // The UI's notice service reaches the windows through the notice manager.
  platform::Service<INoticeManager>::Get()->Notify("plain", nullptr, nullptr);
  // Both actions are set but empty, and they are not run here. Their presence alone gives {true,
  // true} below.
  platform::Service<INoticeManager>::Get()->Notify(
      "ask", [] {}, [] {});
  platform::Service<INoticeManager>::Get()->Toast("toasted");
  // Both texts arrive at NoticeView although LinkNoticeView comes first in an unnamed search, so
  // the service has to ask for the window by name.
  EXPECT_EQ(notice->shown, (std::vector<std::string>{"plain", "ask"}));
  EXPECT_EQ(notice->buttons, (std::vector<bool>{true, true}));
  EXPECT_EQ(toast->rows, (std::vector<std::string>{"toasted"}));
  // An error code is shown as a text made from the name of its enum value.
  platform::Service<INoticeManager>::Get()->NotifyErrorCode(KDR::DataModels::BaseModels::ErrorCode::Success, nullptr);
  EXPECT_EQ(notice->shown.back(), "Success");

  // The windows stay the UI manager's; the notice service goes with the bridge.
  platform::DestroyImmediate(&bridge->gameObject());
  EXPECT_EQ(platform::Service<INoticeManager>::Get(), nullptr);
  EXPECT_EQ(platform::Service<IUIManager>::Get(), ui);
}

TEST_F(NoticeBridgeTest, AnnouncementsPlayOnTheHudStripOneAfterAnotherSystemFirst) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(manager->HasBanner());
  auto chat = [](KDR::DataModels::BaseModels::ChatID id, const std::string& text) {
    auto c = std::make_shared<KDR::DataModels::BaseModels::ChatData>();
    c->ChatId = id;
    c->SenderCharacterName = "Bob";
    c->PlayerChat = text;
    return c;
  };
  using KDR::DataModels::BaseModels::ChatID;
  // The strip is idle, so p1 starts at once. p2 and s1 then wait, and s1 overtakes p2 without
  // interrupting p1, which gives p1, s1, p2.
  manager->AddAnnouncement(chat(ChatID::Player, "p1"), 1);
  manager->AddAnnouncement(chat(ChatID::Player, "p2"), 1);
  manager->AddAnnouncement(chat(ChatID::System, "s1"), 1);
  // Read before the first frame, so the list already starts with p1.
  std::vector<std::string> shown{hud->banner->announcementContent->text()};
  // Both conditions are needed, because the strip can be idle for a moment while entries still
  // wait. The limit of 600 frames of 0.05 s, 30 s in all, ends the loop if the queue gets stuck.
  for (int i = 0; i < 600 && (hud->banner->IsPlaying() || !manager->Announcements().empty()); ++i) {
    Frame(0.05f);
    const std::string& now = hud->banner->announcementContent->text();
    // Only changes are recorded, so two equal texts in a row would count as one. The three
    // messages differ for that reason.
    if (now != shown.back()) shown.push_back(now);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"p1", "s1", "p2"}));
  EXPECT_FALSE(hud->banner->IsPlaying());
  manager->OnMiddleNotify(7, " up");
  // The line is the dialog text for the number, then the given text, then an exclamation mark.
  EXPECT_EQ(hud->middle.back(), UIManager::GetDialog(7) + " up!");
}

}  // namespace notice_bridge_test
