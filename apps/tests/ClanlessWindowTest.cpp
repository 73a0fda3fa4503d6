// The clan windows a player who belongs to no clan gets, as the logged-in client lays them out:
// the clan window opened on its own (as the gallery and a stray notice open it) and the window the
// HUD's clan entry opens. Every tab a tap reaches leads to something to read, and the window says
// where a clan is found.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "apps/tests/WindowChecks.h"
#include "clans/ui/ClanMemberPanel.h"
#include "clans/ui/ClanQuestPanel.h"
#include "clans/ui/ClanRecruitmentPanel.h"
#include "clans/ui/ClanView.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/INoClanWindow.h"

namespace clanless_window_test {

namespace {

constexpr int32_t kNotInClanDialog = 1616;      // You are not in a clan.
constexpr int32_t kFindClanMasterDialog = 525;  // Find the clan master in the village.

// The parts of a clan window that are there whatever tab shows: its heading, figures, tab bar and
// buttons. What a tab leads to is what the window shows besides them.
constexpr const char* kFrameParts[] = {"ClanName", "Title", "Figures", "Tabs", "Close", "Leave"};

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

std::string Listed(const std::vector<std::string>& texts) {
  std::string all;
  for (const std::string& text : texts) all += "\n  " + text;
  return all;
}

platform::Vector2 CentreOf(const platform::GameObject& go) {
  const auto* rect = go.GetComponent<platform::RectTransform>();
  return rect ? rect->worldRect().center() : platform::Vector2{};
}

bool IsUnder(const platform::GameObject* go, const platform::GameObject& root) {
  for (; go; go = go->parent())
    if (go == &root) return true;
  return false;
}

// The tabs of `window` a tap at their middle reaches through the hit test.
std::vector<platform::Selectable*> ReachableTabs(BaseView& window) {
  std::vector<platform::Selectable*> tabs;
  auto* events = platform::EventSystem::Instance();
  if (!events) return tabs;
  for (platform::Selectable* control : window.gameObject().GetComponentsInChildren<platform::Selectable>(false)) {
    const platform::GameObject& go = control->gameObject();
    if (go.name().rfind("Tab", 0) != 0 || !go.activeInHierarchy() || !control->IsInteractable()) continue;
    const std::vector<platform::RaycastResult> hits = events->RaycastAll(CentreOf(go));
    if (!hits.empty() && IsUnder(hits.front().gameObject.get(), go)) tabs.push_back(control);
  }
  return tabs;
}

// What the window shows apart from its frame.
std::vector<std::string> Content(BaseView& window) {
  std::vector<std::string> frame;
  for (const char* name : kFrameParts)
    if (platform::Transform* part = window.gameObject().transform().Find(name))
      for (platform::Text* text : part->gameObject().GetComponentsInChildren<platform::Text>(true))
        frame.push_back(text->text());
  std::vector<std::string> content;
  for (const std::string& text : window_checks::ShownTexts(window))
    if (!Has(frame, text)) content.push_back(text);
  return content;
}

bool ShownByGroup(const platform::Component* part) {
  if (!part || !part->gameObject().activeInHierarchy()) return false;
  const auto* group = part->GetComponent<platform::CanvasGroup>();
  return !group || group->alpha() > 0.01f;
}

class ClanlessWindow : public client_loopback::ClientLoopback {
 protected:
  // Each reachable tab tapped in turn leads to a panel that shows something, and the window tells
  // the player where a clan is found.
  void ExpectEveryTabLeadsSomewhere(BaseView& window) {
    const std::string findClan = InClient([] { return UIManager::GetDialog(kFindClanMasterDialog); });
    ASSERT_FALSE(findClan.empty());
    const std::vector<platform::Selectable*> tabs = InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      return ReachableTabs(window);
    });
    for (platform::Selectable* tab : tabs) {
      const std::string name = InClient([&] { return tab->gameObject().name(); });
      SCOPED_TRACE(name);
      InClient([&] { platform::EventSystem::Instance()->Tap(CentreOf(tab->gameObject())); });
      Tick(5);
      InClient([&] {
        platform::Canvas::ForceUpdateCanvases();
        const std::vector<std::string> content = Content(window);
        EXPECT_FALSE(content.empty()) << "the tab leads to an empty panel; the window shows:"
                                      << Listed(window_checks::ShownTexts(window));
      });
    }
    InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      const std::vector<std::string> texts = window_checks::ShownTexts(window);
      EXPECT_TRUE(Has(texts, findClan)) << "the window says where a clan is found:" << Listed(texts);
    });
  }
};

}  // namespace

TEST_F(ClanlessWindow, EveryTabItShowsLeadsToSomethingToRead) {
  ASSERT_NO_FATAL_FAILURE(LogIn("cwl", /*builtInResources=*/true));
  Tick(60);
  ASSERT_TRUE(InClient([] {
    const ILocalPlayer* player = UIManager::LocalPlayer();
    return player && player->clanId().empty();
  })) << "the new player belongs to no clan";

  struct Opening {
    const char* what;
    std::function<BaseView*()> open;
  };
  const Opening openings[] = {
      {"the clan window opened on its own",
       [&] { return InClient([&] { return app::OpenGalleryWindow(*parts.ui, app::GalleryWindow{"ClanView"}); }); }},
      {"the HUD's clan entry",
       [&]() -> BaseView* {
         InClient([&] { parts.ui->OnClickClan(0); });
         return InClient([&] { return dynamic_cast<BaseView*>(parts.ui->FindViewWith<INoClanWindow>()); });
       }},
  };
  for (const Opening& opening : openings) {
    SCOPED_TRACE(opening.what);
    BaseView* window = opening.open();
    Tick(40);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(InClient([&] { return window->IsOpen(); })) << "the window opens";
    ExpectEveryTabLeadsSomewhere(*window);
    InClient([&] { window->Close(); });
    Tick(10);
  }
}

// A notice or a reply may move the clan window to any of its tabs while a clanless player has it
// open: none brings up a panel that has nothing to show.
TEST_F(ClanlessWindow, NoTabTheWindowIsMovedToShowsAnEmptyPanel) {
  ASSERT_NO_FATAL_FAILURE(LogIn("cwm", /*builtInResources=*/true));
  Tick(60);
  auto* clan = dynamic_cast<ClanView*>(
      InClient([&] { return app::OpenGalleryWindow(*parts.ui, app::GalleryWindow{"ClanView"}); }));
  Tick(40);
  ASSERT_NE(clan, nullptr);
  ASSERT_TRUE(InClient([&] { return clan->IsOpen() && clan->withoutClan; })) << "opened for a clanless player";
  for (int32_t tab = ClanView::TAB_MEMBER; tab <= ClanView::TAB_RECRUIT; ++tab) {
    SCOPED_TRACE(tab);
    InClient([&] { clan->OnTabChange(tab); });
    Tick(5);
    InClient([&] {
      platform::Canvas::ForceUpdateCanvases();
      EXPECT_FALSE(ShownByGroup(clan->memberPanel.get())) << "the member panel";
      EXPECT_FALSE(ShownByGroup(clan->clanQuestPanel.get())) << "the quest panel";
      EXPECT_FALSE(ShownByGroup(clan->clanRecruitmentPanel.get())) << "the recruitment panel";
      const std::vector<std::string> texts = window_checks::ShownTexts(*clan);
      EXPECT_TRUE(Has(texts, UIManager::GetDialog(kNotInClanDialog))) << Listed(texts);
      EXPECT_TRUE(Has(texts, UIManager::GetDialog(kFindClanMasterDialog))) << Listed(texts);
    });
  }
}

}  // namespace clanless_window_test
