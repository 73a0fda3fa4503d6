// A notice the server sends to every player with a time, as the world's event announcements come,
// in the composed client logged in to the composed server: it shows its seconds and goes by itself
// when they have run out (game time), so it never stays over the windows the player opens.
#include <gtest/gtest.h>

#include <string>

#include "apps/tests/ClientLoopback.h"
#include "events/IngameNotifyManager.h"
#include "events/NoticeViews.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/TapPoint.h"
#include "platform/widgets/Text.h"
#include "social/notices/NotificationView.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"

namespace notice_close_test {

constexpr int kFps = 60;  // frames of a second of game time

class NoticeClose : public client_loopback::ClientLoopback {
 protected:
  INotificationView* Notice() {
    return parts.ui->FindViewWith<INotificationView>(IngameNotifyManager::AUTO_CLOSE_NOTICE_VIEW);
  }
  bool Shows(const std::string& text) {
    return InClient([&] {
      auto* view = dynamic_cast<NotificationView*>(Notice());
      return view && view->IsOpen() && view->description && view->description->text() == text;
    });
  }
  bool Open() {
    return InClient([&] {
      INotificationView* view = Notice();
      return view && view->IsOpen();
    });
  }
  // The notice's countdown as it reads; empty without it.
  std::string Seconds() {
    return InClient([&]() -> std::string {
      auto* view = dynamic_cast<NotificationView*>(Notice());
      UIElementHost* host = view ? view->uiElementHost.get() : nullptr;
      const platform::Text* time = host ? host->FindText(UIElementType::Time) : nullptr;
      return time ? time->text() : std::string();
    });
  }
  // Sent by the server to all, until the client shows it.
  void Announce(const std::string& text, float seconds) {
    server.In([&] { server.scene.hub->SendServerNotificationToAll(text, seconds); });
    Tick(240, [&] { return Shows(text); });
    ASSERT_TRUE(Shows(text)) << "the client shows \"" << text << "\"";
  }
  bool TapOk() {
    return InClient([&] {
      INotificationView* view = Notice();
      platform::EventSystem* events = platform::EventSystem::Instance();
      platform::Button* ok = view && view->IsOpen() ? view->okButton() : nullptr;
      if (!ok || !events || !ok->gameObject().activeInHierarchy()) return false;
      platform::Canvas::ForceUpdateCanvases();
      const auto at = platform::FindTapPoint(*events, ok->gameObject());
      if (at) events->Tap(*at);
      return at.has_value();
    });
  }
};

TEST_F(NoticeClose, ATimedAnnouncementCountsDownAndGoesByItself) {
  ASSERT_NO_FATAL_FAILURE(LogInAndName("ncl", "Watcher"));
  ASSERT_NO_FATAL_FAILURE(Announce("Frost is coming", 5));
  EXPECT_EQ(Seconds(), "5") << "it shows its seconds";
  Tick(4 * kFps);
  EXPECT_TRUE(Open()) << "it stays while its time runs";
  EXPECT_NE(Seconds(), "5") << "its seconds count down";
  Tick(2 * kFps);
  EXPECT_FALSE(Open()) << "it goes by itself once its time has run out";
}

TEST_F(NoticeClose, ANoticeTappedAwayLeavesTheNextOneItsWholeTime) {
  ASSERT_NO_FATAL_FAILURE(LogInAndName("nct", "Tapper"));
  ASSERT_NO_FATAL_FAILURE(Announce("first", 5));
  Tick(1 * kFps);
  ASSERT_TRUE(TapOk()) << "its OK takes a tap";
  Tick(12);
  EXPECT_FALSE(Open()) << "a tap puts it away";
  Tick(1 * kFps);
  // The first one's countdown would have ended 3 s from here.
  ASSERT_NO_FATAL_FAILURE(Announce("second", 5));
  Tick(4 * kFps);
  EXPECT_TRUE(Shows("second")) << "the earlier countdown does not cut the next notice short";
  Tick(2 * kFps);
  EXPECT_FALSE(Open()) << "it goes at the end of its own time";
}

}  // namespace notice_close_test
