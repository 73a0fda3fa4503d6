#pragma once
// The gallery's windows as a logged-in player sees them: the login on a phone's screen and the walk
// through every window the gallery opens.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "apps/common/WindowGallery.h"
#include "apps/tests/CentreLandTrip.h"
#include "apps/tests/ClientLoopback.h"
#include "events/ClientQuestManager.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Screen.h"
#include "quests/ui/DailyQuestsView.h"
#include "ui/BaseView.h"
#include "ui/widgets/TabsUI.h"

namespace gallery_review_test {

class GalleryReview : public client_loopback::ClientLoopback {
 protected:
  // The quest window's login tab (its tabs: main, daily, login, achievements).
  static constexpr int kLoginTab = 2;
  // Logged in on the built-in world, on a portrait phone's screen.
  void LogInOnAPhone(const std::string& user) {
    ASSERT_NO_FATAL_FAILURE(LogIn(user, /*builtInResources=*/true));
    Tick(60);
    InClient([] { platform::Screen::SetResolution(1080, 1920); });
    Tick(30);
  }
  // The gallery's window `name` opened as the gallery opens it, as a `View`, or null.
  template <class View>
  View* OpenAs(std::string_view name) {
    for (const app::GalleryWindow& window : app::GalleryWindows())
      if (std::string_view(window.name) == name)
        return InClient([&] { return dynamic_cast<View*>(app::OpenGalleryWindow(*parts.ui, window)); });
    return nullptr;
  }
  // The quest window opened on its login calendar, in the centre land: a character is given the
  // calendar once it has left the beginner land. Null, with a failure, when it does not come.
  DailyQuestsView* OpenLoginCalendar() {
    const std::string account = InClient([&] {
      const auto& info = parts.session->myAccountInfo;
      return info ? info->username.str() : std::string();
    });
    if (!server.In([&] { return centre_land_trip::SendToCentreLand(account); })) {
      ADD_FAILURE() << "the player reaches the centre land";
      return nullptr;
    }
    const auto calendarCame = [] {
      const ClientQuestManager* quests = ClientQuestManager::Instance();
      return quests && quests->GetContinuousLoginQuestDatas() && !quests->GetContinuousLoginQuestDatas()->empty();
    };
    Tick(600, calendarCame);
    if (!InClient(calendarCame)) {
      ADD_FAILURE() << "the login calendar's quests come";
      return nullptr;
    }
    auto* quests = OpenAs<DailyQuestsView>("DailyQuestsView");
    if (!quests || !InClient([&] { return quests->tabsUI != nullptr; })) {
      ADD_FAILURE() << "the quest window opens in the centre land";
      return nullptr;
    }
    Tick(20);
    InClient([&] { quests->tabsUI->OnTabButtonClicked(kLoginTab); });
    Tick(40);
    return quests;
  }
  // Each window of the gallery that has a layout and opens for the player, opened as the gallery
  // opens it and given a moment to fill, then `check` on the client's thread.
  template <class Check>
  void ForEachOpenWindow(Check check) {
    for (const app::GalleryWindow& window : app::GalleryWindows()) {
      if (window.unlaid) continue;
      SCOPED_TRACE(window.name);
      BaseView* view = InClient([&] { return app::OpenGalleryWindow(*parts.ui, window); });
      if (!view) continue;
      Tick(20);
      InClient([&] {
        platform::Canvas::ForceUpdateCanvases();
        check(window, *view);
      });
    }
  }
};

// The gallery's entry of that name, or null.
inline const app::GalleryWindow* GalleryEntry(std::string_view name) {
  for (const app::GalleryWindow& window : app::GalleryWindows())
    if (std::string_view(window.name) == name) return &window;
  return nullptr;
}

}  // namespace gallery_review_test
