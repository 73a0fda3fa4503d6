// The community window (reward markers, the dot, links opened at once or after the claim, unsafe
// addresses refused), the rate prompt, and the language-bound labels; then the window on a real
// client and server, where a link's reward and the rating reward are each paid once.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/storage/LocalPrefKeys.h"
#include "data/records/CharacterData.h"
#include "data/records/Dialog.h"
#include "data/static/DataHolder.h"
#include "events/NotifyDotManager.h"
#include "hud/tests/ViewTestSupport.h"
#include "market/MarketCommands.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "session/ClientManager.h"
#include "social/community/SocialView.h"
#include "social/help/LanguageUI.h"
#include "social/tests/SocialLoopbackWorld.h"
#include "ui/TabButtonUI.h"

namespace community_views_test {

namespace BM = KDR::DataModels::BaseModels;
using KDR::Manager::Client::NotifyDotManager;

// Opens a view as the UI manager does.
class OpeningUI : public hudtest::ViewsUI {
 public:
  bool OpenView(platform::Component& view) override {
    // A component that is not a BaseView is answered with false instead of being loaded. For a
    // view, the answer is whatever IsOpen says after Load, so a view that stays closed is also
    // reported as not opened.
    auto* base = dynamic_cast<BaseView*>(&view);
    if (!base) return false;
    base->Load();
    return base->IsOpen();
  }
};

// The player whose claimed list the test writes by hand. The override returns the field as it
// stands, so a change to it shows the next time the code asks.
class ClaimingPlayer : public hudtest::WindowPlayer {
 public:
  platform::List<platform::Str> claimed{};
  platform::List<platform::Str> ClaimedSocialRewards() const override { return claimed; }
};

// Pointers for reading and clicking only. The widgets belong to the game objects built in the
// fixture's constructor, and nothing is freed through these.
struct LinkWidgets {
  platform::CanvasGroup* marker = nullptr;
  platform::Button* button = nullptr;
};

// The constructor builds the window by hand: six links with their markers, the rate prompt, and a
// client manager that records addresses. The widgets are registered with the host before the views
// start.
class SocialViewTest : public hudtest::ViewTest {
 protected:
  SocialViewTest() {
    windowSession.player = &claimer;
    opening.views = ui.views;
    client = platform::GameObject::Create("Client")->AddComponent<ClientManager>();
    // Addresses land in a list instead of a browser, so a test can check what was opened, how
    // often and in which order. The lambda holds this and so must not be called after the fixture
    // is gone.
    client->openUrl = [this](const std::string& url) { opened.push_back(url); };
    view = platform::GameObject::Create("Social")->AddComponent<SocialView>();
    HostOf(view)->AddCanvasGroup(view->gameObject().AddComponent<platform::CanvasGroup>(), UIElementType::Parent);
    // Each link gets its own object below the view, and its marker sits on a child of that object.
    // Marker and button are registered under the same type, which is also the key the tests use to
    // find them in the links map.
    for (UIElementType type : {UIElementType::Fanpage, UIElementType::Discord, UIElementType::TikTok,
                               UIElementType::Youtube, UIElementType::Wiki, UIElementType::RateUs}) {
      auto* go = platform::GameObject::Create("Link", &view->gameObject());
      auto* marker = platform::GameObject::Create("Marker", go)->AddComponent<platform::CanvasGroup>();
      auto* tab = go->AddComponent<TabButtonUI>();
      tab->uiButton = go->AddComponent<platform::Button>();
      HostOf(view)->AddCanvasGroup(marker, type);
      HostOf(view)->AddButtonUI(tab, type);
      links[type] = {marker, tab->uiButton.get()};
    }
    // The client manager binds itself as the session: the test's session answers again.
    sessionAgain.emplace(&windowSession);
    rate = platform::GameObject::Create("Rate")->AddComponent<RateUsView>();
    Start(view);
    Start(rate);
    // Assigned a second time because the views have been created and started since the first
    // assignment, so opening now has ui.views as it stands after that.
    opening.views = ui.views;
    NotifyDotManager::Instance();
  }
  // Replaces the whole list, so each call names the complete set of claimed keys and not an
  // addition. The view is not told; tests that look at the markers call Load afterwards.
  void Claimed(std::vector<std::string> keys) {
    claimer.claimed = platform::List<platform::Str>{};
    for (auto& k : keys) claimer.claimed.push_back(platform::Str(k));
  }
  // The alpha is 1 for a reward still to be had and 0 for a claimed one. Pass one of the six types
  // set up in the constructor: the map's index operator would add an entry with null pointers for
  // another type, and reading its alpha would crash.
  float Marker(UIElementType type) { return links[type].marker->alpha(); }
  void Tap(UIElementType type) { links[type].button->Click(); }

  // Opened and past its fade, so that it takes taps.
  void Open() {
    view->Load();
    Run(0.3f);
  }

  ClaimingPlayer claimer;
  OpeningUI opening;
  platform::ServiceBinding<IUIManager> openingBinding{&opening};
  // Optional because the binding has to be made in the constructor body, after the ClientManager
  // exists. A plain member would be bound before the body runs, and the client manager's own
  // binding would then come later and win.
  std::optional<platform::ServiceBinding<ISession>> sessionAgain;
  ClientManager* client = nullptr;
  SocialView* view = nullptr;
  RateUsView* rate = nullptr;
  std::map<UIElementType, LinkWidgets> links;
  std::vector<std::string> opened;
};

TEST_F(SocialViewTest, MarkersAndTheDotFollowTheClaimedKeys) {
  struct Case {
    std::vector<std::string> claimed;
    bool dot;
    float fanpage, rateUs;
  };
  // The second row shows that two claimed keys are not enough: Discord and others are still open,
  // so the dot stays. The third claims the five links but not the rating, and the dot goes out
  // while the rating's marker remains at 1. The rating therefore never keeps the dot lit by
  // itself.
  const std::vector<Case> cases = {
      {{}, true, 1, 1},
      {{"Fanpage", "Rate Us"}, true, 0, 0},
      {{"Fanpage", "Discord", "TikTok", "Youtube", "Game Wiki"}, false, 0, 1},
  };
  for (const Case& c : cases) {
    Claimed(c.claimed);
    view->Load();
    EXPECT_FLOAT_EQ(Marker(UIElementType::Fanpage), c.fanpage) << c.claimed.size();
    EXPECT_FLOAT_EQ(Marker(UIElementType::RateUs), c.rateUs) << c.claimed.size();
    EXPECT_EQ(SocialView::HasUnclaimedReward(), c.dot) << c.claimed.size();
    EXPECT_EQ(NotifyDotManager::Instance()->IsActive("Social.Root"), c.dot) << c.claimed.size();
    // Closed at the end of each round so that the next Load is a new opening, made after the
    // claimed list has changed.
    view->Close();
  }
  // The window fades in and takes input once the fade is done.
  view->Load();
  platform::CanvasGroup* root = view->fadeGroup.get();
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->interactable());
  Run(0.3f);
  EXPECT_FLOAT_EQ(root->alpha(), 1);
  EXPECT_TRUE(root->interactable());
}

// Discord is claimed and Youtube is not, so one open window covers both paths: the page at once,
// and the page after a wait.
TEST_F(SocialViewTest, AClaimedLinkOpensAtOnceAnUnclaimedOneAfterTheClaim) {
  Claimed({"Discord"});
  view->Load();
  Tap(UIElementType::Discord);
  EXPECT_TRUE(opened.empty()) << "no taps while the window fades in";
  Run(0.3f);
  Tap(UIElementType::Discord);
  // Comparing the whole list also proves that the tap made during the fade was dropped and not
  // kept for later; otherwise the address would stand here twice.
  EXPECT_EQ(opened, std::vector<std::string>{view->links.discord});

  opened.clear();
  Tap(UIElementType::Youtube);
  // The two runs bracket the wait without fixing its exact length: nothing has opened 1.4 seconds
  // after the tap, and the page is open by 1.6.
  Run(1.4f);
  EXPECT_TRUE(opened.empty()) << "the page waits for the claim";
  EXPECT_FLOAT_EQ(Marker(UIElementType::Youtube), 1);
  Run(0.2f);
  EXPECT_EQ(opened, std::vector<std::string>{view->links.youtube});
  EXPECT_FLOAT_EQ(Marker(UIElementType::Youtube), 0) << "the marker goes when the page opens";

  // An address that is not absolute https never reaches the browser.
  opened.clear();
  // The link is marked as claimed so that a tap takes the path without a wait. An empty list
  // afterwards then means that the address was refused, not that it is still waiting for its
  // claim.
  Claimed({"Game Wiki"});
  for (const char* bad : {"http://wiki.example/", "javascript:alert(1)", "https://wiki.example/a b", ""}) {
    view->links.wiki = bad;
    Tap(UIElementType::Wiki);
  }
  EXPECT_TRUE(opened.empty());
}

// Tapping the link swaps the social window for the prompt and stores nothing yet. The preference
// is written, and the store page opened, when RateUs is called on the prompt.
TEST_F(SocialViewTest, TheRateLinkOpensThePromptWhichMarksTheGameRated) {
  client->androidLink = "https://store.example/app";
  Open();
  Tap(UIElementType::RateUs);
  EXPECT_FALSE(view->IsOpen());
  EXPECT_TRUE(rate->IsOpen());
  EXPECT_FALSE(LocalPrefKeys::RateUs().Exists());
  rate->RateUs();
  EXPECT_FALSE(rate->IsOpen());
  EXPECT_TRUE(LocalPrefKeys::RateUs().Exists());
  EXPECT_EQ(LocalPrefKeys::RateUs().Load(), 1);
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/app"});
}

// ---- language-bound labels

class LanguageUIManager : public hudtest::ViewsUI {
 public:
  // Writing this field switches the language but tells no label. A label changes when
  // ChangeLanguage is called on it or when it refreshes itself.
  int32_t language = 0;
  int32_t languageId() const override { return language; }
};

class LanguageLabelTest : public hudtest::ViewTest {
 protected:
  // Three dialogs with three language slots each. Language 0 is filled for all of them, so dialog
  // i reads "name" and "about" followed by i, and slots 1 and 2 start without text.
  LanguageLabelTest() {
    BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
    for (int i = 0; i < 3; ++i) {
      auto dialog = data.AddData<BM::Dialog>();
      dialog->languageItem = {std::make_shared<BM::LanguageItem>(), std::make_shared<BM::LanguageItem>(),
                              std::make_shared<BM::LanguageItem>()};
      dialog->SetName(0, "name" + std::to_string(i));
      dialog->SetDescription(0, "about" + std::to_string(i));
    }
    // Dialog 1 is the one with its own text in language 2. Dialogs 0 and 2 have none there, which
    // is what the fallback cases need.
    data.GetData<BM::Dialog>(1)->SetName(2, "nom1");
    data.GetData<BM::Dialog>(1)->SetDescription(2, "sur1");
  }
  // Puts a text and a label on one object, so the label can write to the text beside it. The label
  // is returned and the text handed out through plain, since the tests drive the first and read
  // the second.
  template <class L>
  L* Label(int32_t dialogId, platform::Text** plain) {
    auto* go = platform::GameObject::Create("Label");
    *plain = go->AddComponent<platform::Text>();
    auto* label = go->AddComponent<L>();
    // Set after the component has been added, so the label has its dialog id only from here on.
    // The tests call ChangeLanguage or run a frame before they read the text.
    label->dialogId = dialogId;
    return label;
  }
  LanguageUIManager languages;
  platform::ServiceBinding<IUIManager> languagesBinding{&languages};
};

TEST_F(LanguageLabelTest, NamesAndDescriptionsFallBackToLanguageZeroAndMissingDialogsShowNothing) {
  struct Case {
    int32_t dialogId, language;
    std::string name, description;
  };
  // Dialog 1 in language 2 has its own words. Dialog 2 in language 2 has an empty slot and falls
  // back to "name2" and "about2". The ids -1, -7 and 3, the last being one past the end, belong to
  // no dialog and give empty text, not an error.
  const std::vector<Case> cases = {
      {1, 2, "nom1", "sur1"}, {2, 2, "name2", "about2"}, {0, 0, "name0", "about0"}, {-1, 0, "", ""},
      {3, 0, "", ""},         {-7, 2, "", ""},
  };
  for (const Case& c : cases) {
    languages.language = c.language;
    platform::Text *nameText = nullptr, *descriptionText = nullptr;
    LanguageUI* name = Label<LanguageUI>(c.dialogId, &nameText);
    LanguageUIDes* description = Label<LanguageUIDes>(c.dialogId, &descriptionText);
    name->ChangeLanguage();
    description->ChangeLanguage();
    EXPECT_EQ(nameText->text(), c.name) << c.dialogId << "/" << c.language;
    EXPECT_EQ(descriptionText->text(), c.description) << c.dialogId << "/" << c.language;
  }
}

// The first frame fills both labels without a call to ChangeLanguage. After that they differ:
// switched off and on in language 2, the name becomes "nom1", while the description stays at
// "about1" until a view relabels it.
TEST_F(LanguageLabelTest, EnablingRelabelsANameButNotADescription) {
  languages.language = 0;
  platform::Text *nameText = nullptr, *descriptionText = nullptr;
  LanguageUI* name = Label<LanguageUI>(1, &nameText);
  LanguageUIDes* description = Label<LanguageUIDes>(1, &descriptionText);
  Frame();
  EXPECT_EQ(nameText->text(), "name1");
  EXPECT_EQ(descriptionText->text(), "about1");
  languages.language = 2;
  for (platform::Component* c : std::vector<platform::Component*>{name, description}) {
    c->gameObject().SetActive(false);
    c->gameObject().SetActive(true);
  }
  EXPECT_EQ(nameText->text(), "nom1");
  EXPECT_EQ(descriptionText->text(), "about1");
  // The label redraws at once with the new id. The language is still 2 and dialog 2 has no text
  // there, so the fallback gives "name2".
  name->ChangeDialog(2);
  EXPECT_EQ(nameText->text(), "name2");

  // A view relabels every label it lists, shown or hidden.
  auto* view = platform::GameObject::Create("View")->AddComponent<BaseView>();
  view->uis.emplace_back(name);
  view->uisDes.emplace_back(description);
  description->gameObject().SetActive(false);
  view->ChangeLanguage();
  EXPECT_EQ(descriptionText->text(), "sur1");
}

// ---- on a real server

using social_loopback::SocialLoopback;
using social_loopback::SocialPlayer;

// Runs the window's code in a joined client against the server. Diamonds are read from the
// server's record, so the figures are what was really paid, not what the client shows.
class CommunityLoopback : public SocialLoopback {
 protected:
  CommunityLoopback() { MarketCommands::ServeMarketCalls(); }
  int32_t Diamonds(const SocialPlayer& p) { return Record(p)->diamond; }
  void Settle(int frames) { world.Tick(frames); }
};

TEST_F(CommunityLoopback, ALinkAndTheRatingArePaidOnceEach) {
  SocialPlayer& ann = Join("ann");
  std::vector<std::string> opened;
  // The view is created inside ann's client, and later clicks go through InClient as well, so that
  // the code finds ann's session and player. The list of opened addresses is captured by reference
  // and has to outlive the client's use of it.
  SocialView* view = InClient(ann, [&] {
    ann.client->session->openUrl = [&](const std::string& url) { opened.push_back(url); };
    auto* v = platform::GameObject::Create("Social")->AddComponent<SocialView>();
    v->links = CommunityLinks::FromSettings();
    return v;
  });
  const int32_t before = Diamonds(ann);

  InClient(ann, [&] { view->OnClickFanpage(); });
  // The frames have to cover both the claim's way to the server and back and the wait before the
  // page opens, since both results are checked right after.
  Settle(200);
  EXPECT_EQ(Diamonds(ann), before + 20);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(InClient(ann, [&] { return SocialView::IsRewardClaimed(SocialView::KeyFanpage); }));
  InClient(ann, [&] { view->OnClickFanpage(); });
  Settle(200);
  EXPECT_EQ(Diamonds(ann), before + 20) << "a claimed link opens without a claim";
  EXPECT_EQ(opened.size(), 2u);

  // The rating sends its claim every time; the server pays it once.
  InClient(ann, [&] { RateUsView::Rate(); });
  Settle(60);
  InClient(ann, [&] { RateUsView::Rate(); });
  Settle(60);
  // The link paid 20 and the rating 20, although the rating was sent twice. A second payment would
  // make it 60.
  EXPECT_EQ(Diamonds(ann), before + 40);
  // One entry for the link and one for the rating: the repeated claims added no duplicates.
  EXPECT_EQ(Record(ann)->claimedSocialRewards.size(), 2u);
}

}  // namespace community_views_test
