#pragma once
// The gallery's windows as a logged-in player sees them: the login on a phone's screen and the walk
// through every window the gallery opens.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Screen.h"
#include "ui/BaseView.h"

namespace gallery_review_test {

class GalleryReview : public client_loopback::ClientLoopback {
 protected:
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
