#include "events/IngameNotifyManager.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "events/ClientManagerRecords.h"
#include "events/testing/NullUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/widgets/UIBuilder.h"

namespace ingame_notify_manager_test {

using KDR::DataModels::BaseModels::ChatData;
using KDR::DataModels::BaseModels::ChatID;
using KDR::DataModels::BaseModels::ErrorCode;
using KDR::DataModels::BaseModels::LandType;
using Action = std::function<void()>;

// A notice window with real OK and Cancel buttons, recording what it was asked to show.
class FakeNotificationView : public INotificationView {
 public:
  FakeNotificationView(const std::string& name, bool withCancel = true) {
    root = platform::GameObject::Create(name);
    ok = platform::UIBuilder::CreateButton("Ok", root);
    if (withCancel) cancel = platform::UIBuilder::CreateButton("Cancel", root);
  }
  bool IsOpen() const override { return open; }
  platform::Button* okButton() const override { return ok; }
  platform::Button* cancelButton() const override { return cancel; }
  platform::GameObject* sceneObject() const override { return root; }
  void LoadData(const std::string& message) override {
    open = true;
    shown.push_back(message);
    third = false;
  }
  void LoadData(const std::string& message, Action okA, Action cancelA, Action thirdA) override {
    open = true;
    shown.push_back(message);
    requestButtons = {static_cast<bool>(okA), static_cast<bool>(cancelA), static_cast<bool>(thirdA)};
  }
  void LoadData(platform::SpriteRef, const std::string& linkTarget, bool haveCancel, float time) override {
    open = true;
    links.push_back(linkTarget);
    linkCancel = haveCancel;
    linkTime = time;
  }
  bool CancelVisible() const { return cancel->gameObject().activeSelf(); }

  platform::GameObject* root = nullptr;
  platform::Button* ok = nullptr;
  platform::Button* cancel = nullptr;
  bool open = false, third = true, linkCancel = false;
  float linkTime = 0;
  std::vector<std::string> shown, links;
  std::vector<bool> requestButtons;
};

class FakeToastView : public IToastView {
 public:
  bool IsOpen() const override { return open; }
  void Load(const std::string& description) override {
    open = true;
    rows.push_back(description);
  }
  void Load(const KDR::DataModels::BaseModels::NotifyData& notifyData, bool useRareColor) override {
    rich.push_back(notifyData.IntParam);
    rareColour = useRareColor;
  }
  std::vector<int32_t> rich;
  bool rareColour = false;
  bool open = false;
  std::vector<std::string> rows;
};

class FakeBanner : public platform::Component, public IAnnouncementBanner {
 public:
  platform::Component* bannerComponent() override { return this; }
  bool IsPlaying() const override { return playing; }
  void DisplayAnnouncement(std::shared_ptr<ChatData> chat, std::function<void()> onComplete) override {
    playing = true;
    shown.push_back(chat->PlayerChat);
    done = std::move(onComplete);
  }
  // The strip has scrolled out: idle first, then the call back.
  void Finish() {
    playing = false;
    auto cb = std::move(done);
    if (cb) cb();
  }
  bool playing = false;
  std::vector<std::string> shown;
  std::function<void()> done;
};

class FakeHud : public INoticeHud {
 public:
  void OnNotifyMiddle(const std::string& content) override { middle.push_back(content); }
  IAnnouncementBanner* announcementBanner() override { return banner; }
  FakeBanner* banner = nullptr;
  std::vector<std::string> middle;
};

// The UI manager: the notice windows by object name, the toast columns and the HUD.
class FakeUi : public NullUIManager {
 public:
  IShopPanel* GetShopUI(ShopId) override { return nullptr; }
  std::string GetDialog(int32_t dialogId) override { return "D" + std::to_string(dialogId); }
  void Bind() { binding_.emplace(this); }
  void Unbind() { binding_.reset(); }

  std::map<std::string, INotificationView*> views;
  IToastView* toast = nullptr;
  IToastView* left = nullptr;
  INoticeHud* hud = nullptr;

 protected:
  void* FindViewAs(std::type_index type, Cast, std::string_view name) override {
    if (type == typeid(INotificationView)) {
      auto it = views.find(std::string(name));
      return it == views.end() ? nullptr : it->second;
    }
    if (type == typeid(IToastView)) return name.empty() ? toast : (name == "ToastViewLeft" ? left : nullptr);
    if (type == typeid(INoticeHud)) return hud;
    return nullptr;
  }

 private:
  std::optional<platform::ServiceBinding<IUIManager>> binding_;
};

class FixedErrorMap : public IErrorCodeDialogMap {
 public:
  int32_t GetDialogId(ErrorCode code) const override { return code == ErrorCode::InsufficientMoney ? 224 : -1; }
};

class NoticeManagerTest : public ::testing::Test {
 protected:
  NoticeManagerTest() : engine(platform::EngineOptions{"notices", true, -1}), scope(engine) {
    notice = std::make_unique<FakeNotificationView>("NoticeView");
    ui.views["NoticeView"] = notice.get();
    ui.toast = &toast;
    ui.hud = &hud;
    banner = platform::GameObject::Create("Banner")->AddComponent<FakeBanner>();
    hud.banner = banner;
  }
  void TearDown() override {
    ui.Unbind();
    engine.Shutdown();
  }
  IngameNotifyManager* Start(bool installUi = true) {
    if (installUi) ui.Bind();
    manager = platform::GameObject::Create("Notices")->AddComponent<IngameNotifyManager>();
    manager->errorCodeToDialog = std::make_shared<FixedErrorMap>();
    engine.Tick(0.016f);  // Start finds the HUD's banner
    return manager;
  }
  static std::shared_ptr<const NotificationRequest> Request(NotificationChannel channel, const std::string& message,
                                                            platform::Str key, NotificationQueuePolicy policy,
                                                            Action ok = nullptr) {
    return std::make_shared<const NotificationRequest>(channel, message, std::move(ok), nullptr, nullptr,
                                                       std::move(key), 5, 2.5f, policy);
  }
  static std::shared_ptr<ChatData> Chat(ChatID id, const std::string& text, int32_t dialogId = 0) {
    auto c = std::make_shared<ChatData>();
    c->ChatId = id;
    c->PlayerChat = text;
    c->DialogId = dialogId;
    return c;
  }

  platform::Engine engine;
  platform::EngineScope scope;
  FakeUi ui;
  std::unique_ptr<FakeNotificationView> notice;
  FakeToastView toast;
  FakeHud hud;
  FakeBanner* banner = nullptr;
  IngameNotifyManager* manager = nullptr;
};

TEST(NotificationRequestTest, KeepsWhatItWasGivenAndANullMessageIsEmpty) {
  int runs = 0;
  NotificationRequest r(
      NotificationChannel::Toast, platform::Str(nullptr), [&] { ++runs; }, nullptr, nullptr, platform::Str("k"), 9,
      1.5f, NotificationQueuePolicy::Enqueue);
  EXPECT_EQ(r.Message(), "");
  EXPECT_EQ(r.Channel(), NotificationChannel::Toast);
  EXPECT_EQ(r.DeduplicationKey(), "k");
  EXPECT_EQ(r.Priority(), 9);
  EXPECT_EQ(r.LifetimeSeconds(), 1.5f);
  EXPECT_EQ(r.QueuePolicy(), NotificationQueuePolicy::Enqueue);
  r.OkAction()();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(r.CancelAction());
  EXPECT_TRUE(NotificationRequest(NotificationChannel::Modal, "x").DeduplicationKey().IsNull());
}

TEST_F(NoticeManagerTest, ADuplicateToastIsDroppedOnlyWhileTheToastViewStaysOpen) {
  Start();
  manager->Notify(Request(NotificationChannel::Toast, "one", "market", NotificationQueuePolicy::DropDuplicate));
  manager->Notify(Request(NotificationChannel::Toast, "two", "market", NotificationQueuePolicy::DropDuplicate));
  EXPECT_EQ(toast.rows, (std::vector<std::string>{"one"}));
  toast.open = false;  // the toasts went away
  manager->Notify(Request(NotificationChannel::Toast, "three", "market", NotificationQueuePolicy::DropDuplicate));
  EXPECT_EQ(toast.rows, (std::vector<std::string>{"one", "three"}));
  // A different key, or a policy other than DropDuplicate, is shown.
  manager->Notify(Request(NotificationChannel::Toast, "four", "other", NotificationQueuePolicy::DropDuplicate));
  manager->Notify(Request(NotificationChannel::Toast, "five", "other", NotificationQueuePolicy::Enqueue));
  EXPECT_EQ(toast.rows, (std::vector<std::string>{"one", "three", "four", "five"}));
}

TEST_F(NoticeManagerTest, EmptyAndNullKeysAreNeverDropped) {
  Start();
  for (const platform::Str& key : {platform::Str(""), platform::Str(nullptr)})
    for (int i = 0; i < 2; ++i)
      manager->Notify(Request(NotificationChannel::Toast, "t", key, NotificationQueuePolicy::DropDuplicate));
  EXPECT_EQ(toast.rows.size(), 4u);
}

TEST_F(NoticeManagerTest, ModalKeysAreReplacedByEachShownRequestAndIndependentOfToastKeys) {
  Start();
  manager->Notify(Request(NotificationChannel::Modal, "a", "pin", NotificationQueuePolicy::DropDuplicate));
  manager->Notify(Request(NotificationChannel::Modal, "b", "pin", NotificationQueuePolicy::DropDuplicate));
  EXPECT_EQ(notice->shown, (std::vector<std::string>{"a"}));
  // The same key on the toast channel is not blocked by the modal one.
  manager->Notify(Request(NotificationChannel::Toast, "t", "pin", NotificationQueuePolicy::DropDuplicate));
  EXPECT_EQ(toast.rows.size(), 1u);
  // A request without key stores a null key, so the earlier key shows again.
  manager->Notify(Request(NotificationChannel::Modal, "c", nullptr, NotificationQueuePolicy::ReplaceCurrent));
  EXPECT_TRUE(manager->activeModalKey().IsNull());
  manager->Notify(Request(NotificationChannel::Modal, "d", "pin", NotificationQueuePolicy::DropDuplicate));
  EXPECT_EQ(notice->shown, (std::vector<std::string>{"a", "c", "d"}));
  // A modal request shows exactly the buttons that have actions.
  EXPECT_EQ(notice->requestButtons, (std::vector<bool>{false, false, false}));
  manager->Notify(
      "three", [] {}, nullptr, [] {});
  EXPECT_EQ(notice->requestButtons, (std::vector<bool>{true, false, true}));
  manager->Notify(std::shared_ptr<const NotificationRequest>());  // nothing, no crash
}

TEST_F(NoticeManagerTest, LegacyModalFormsSetCancelAndReplaceEarlierButtonActions) {
  Start();
  std::vector<std::string> ran;
  auto ok = [&] { ran.push_back("ok"); };
  auto cancel = [&] { ran.push_back("cancel"); };
  notice->ok->onClick.AddPersistentListener([&] { ran.push_back("template"); });

  struct Case {
    const char* form;
    std::function<void()> call;
    bool cancelVisible;
    const char* text;
  } cases[] = {
      {"text", [&] { manager->Notify(std::string("hello")); }, false, "hello"},
      {"text+ok", [&] { manager->Notify(std::string("hello"), ok); }, true, "hello"},
      {"id", [&] { manager->Notify(12); }, false, "D12"},
      {"id+ok", [&] { manager->Notify(12, ok); }, true, "D12"},
      {"id+ignore+ok", [&] { manager->Notify(12, true, ok); }, false, "D12"},
      {"id+ok+cancel", [&] { manager->Notify(12, ok, cancel); }, true, "D12"},
      {"code", [&] { manager->Notify(ErrorCode::InsufficientMoney); }, false, "D224"},
      {"code+ok", [&] { manager->Notify(ErrorCode::InsufficientMoney, ok); }, false, "D224"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    c.call();
    EXPECT_EQ(notice->shown.back(), c.text);
    EXPECT_EQ(notice->CancelVisible(), c.cancelVisible);
  }
  // Only the last notice's actions remain; the template's own listener stays.
  ran.clear();
  notice->ok->Click();
  notice->cancel->Click();
  EXPECT_EQ(ran, (std::vector<std::string>{"template", "ok"}));
  EXPECT_EQ(notice->ok->onClick.GetRuntimeListenerCount(), 1);
  EXPECT_EQ(notice->cancel->onClick.GetRuntimeListenerCount(), 0);

  manager->Notify(12, ok, cancel);
  ran.clear();
  notice->cancel->Click();
  EXPECT_EQ(ran, (std::vector<std::string>{"cancel"}));
  manager->Notify(12, ok, nullptr);  // an absent Cancel action still closes with a listener that does nothing
  notice->cancel->Click();
  EXPECT_EQ(notice->cancel->onClick.GetRuntimeListenerCount(), 1);
}

TEST_F(NoticeManagerTest, AWindowWithoutItsButtonsOrWithoutUiShowsNothing) {
  FakeNotificationView broken("NoticeView", false);
  ui.views["NoticeView"] = &broken;
  Start();
  manager->Notify(std::string("x"));
  EXPECT_TRUE(broken.shown.empty());
  ui.views.erase("NoticeView");
  manager->Notify(std::string("x"));
  EXPECT_EQ(manager->Notify("timed", 5.0f), nullptr);
}

TEST_F(NoticeManagerTest, WithoutUiEveryOperationIsSafeAndStartSaysSo) {
  platform::LogCapture log;
  Start(false);
  EXPECT_TRUE(log.Contains("[IngameNotifyManager] UIManager.instance is null - running in headless mode?"));
  manager->Notify(std::string("x"));
  manager->Notify(Request(NotificationChannel::Toast, "t", "k", NotificationQueuePolicy::DropDuplicate));
  manager->OnToastView(std::string("t"));
  manager->OnMiddleNotify(std::string("m"));
  manager->OnLinkNotify(nullptr, "https://example.com", true, 3);
  EXPECT_EQ(manager->Notify("timed", 5.0f), nullptr);
  EXPECT_EQ(manager->GetDialogContent(12), "");
  manager->AddAnnouncement(Chat(ChatID::Player, "p"), 1);
  EXPECT_TRUE(manager->Announcements().empty());
  EXPECT_TRUE(notice->shown.empty());
  EXPECT_TRUE(toast.rows.empty());
  EXPECT_TRUE(hud.middle.empty());
}

TEST_F(NoticeManagerTest, ErrorTextsFallBackToTheMemberNameOrTheNumber) {
  Start();
  EXPECT_EQ(manager->ErrorText(ErrorCode::InsufficientMoney), "D224");
  EXPECT_EQ(manager->ErrorText(ErrorCode::Success), "Success");
  EXPECT_EQ(manager->ErrorText(static_cast<ErrorCode>(98765)), "98765");
  EXPECT_EQ(manager->GetDialogErrorCode(ErrorCode::InsufficientMoney), std::make_pair(true, std::string("D224")));
  EXPECT_EQ(manager->GetDialogErrorCode(ErrorCode::Success), std::make_pair(false, std::string()));
  EXPECT_EQ(manager->GetDialogContent(ErrorCode::Success), "");
  manager->OnToastView(ErrorCode::Success);
  manager->Notify(ErrorCode::Success);
  EXPECT_EQ(toast.rows.back(), "Success");
  EXPECT_EQ(notice->shown.back(), "Success");
  manager->errorCodeToDialog = nullptr;  // no table: every code is unmapped
  EXPECT_EQ(manager->ErrorText(ErrorCode::InsufficientMoney), "InsufficientMoney");
}

TEST_F(NoticeManagerTest, TheLandFilterDropsTheLandsOwnDialogs) {
  Start();
  LandType land = LandType::CenterLand;
  manager->landTypeSource = [&] { return std::optional<LandType>(land); };
  struct Case {
    LandType land;
    int32_t dialog;
    bool shown;
  } cases[] = {
      {LandType::CenterLand, 700, false},   {LandType::CenterLand, 704, false},
      {LandType::CenterLand, 137, true},    {LandType::CenterLand, 705, true},
      {LandType::BeginnerLand, 133, false}, {LandType::BeginnerLand, 140, false},
      {LandType::BeginnerLand, 141, true},  {LandType::WarLand, 230, false},
      {LandType::SurvivalLand, 432, false}, {LandType::SurvivalLand, 702, false},
      {LandType::UndeadLand, 137, false},   {LandType::UndeadLand, 136, true},
      {LandType::UndeadLand, 700, true},    {LandType::Dynamic, 137, true},
      {LandType::ShipLand, 700, true},      {static_cast<LandType>(42), 700, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.land)) + "/" + std::to_string(c.dialog));
    toast.rows.clear();
    land = c.land;
    manager->OnToastView("", c.dialog, "last");
    EXPECT_EQ(toast.rows.size(), c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(toast.rows[0], " D" + std::to_string(c.dialog) + " last");
    }
  }
  // The other toast forms are not filtered.
  land = LandType::UndeadLand;
  toast.rows.clear();
  manager->OnToastView(137);
  EXPECT_EQ(toast.rows, (std::vector<std::string>{"D137"}));
  // Without a session nothing is filtered.
  manager->landTypeSource = nullptr;
  manager->OnToastView("a", 137, "b");
  EXPECT_EQ(toast.rows.back(), "a D137 b");
}

TEST_F(NoticeManagerTest, ARichToastGoesToTheLeftColumnWithItsRarityColour) {
  FakeToastView left;
  ui.left = &left;
  Start();
  KDR::DataModels::BaseModels::NotifyData data;
  data.IntParam = 77;
  manager->OnToastView(data);
  EXPECT_EQ(left.rich, (std::vector<int32_t>{77}));
  EXPECT_TRUE(left.rareColour);
  EXPECT_TRUE(toast.rich.empty());
}

TEST_F(NoticeManagerTest, MiddleLineTimedNoticeAndLinkNotice) {
  FakeNotificationView timed("AutoCloseNoticeView"), link("LinkNoticeView");
  ui.views["AutoCloseNoticeView"] = &timed;
  ui.views["LinkNoticeView"] = &link;
  Start();
  manager->OnMiddleNotify(12, " Bob");
  manager->OnMiddleNotify(std::string("as is"));
  EXPECT_EQ(hud.middle, (std::vector<std::string>{"D12 Bob!", "as is"}));

  EXPECT_EQ(manager->Notify("closing soon", 5.0f), timed.root);
  EXPECT_EQ(timed.shown, (std::vector<std::string>{"closing soon"}));

  struct Case {
    const char* target;
    const char* handedOn;
  } cases[] = {
      {"https://example.com/event?id=3", "https://example.com/event?id=3"},
      {"http://example.com", ""},
      {"javascript:alert('http')", ""},
      {"ftp://http.example.com/file", ""},
      {"not a link but mentions http", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    manager->OnLinkNotify(nullptr, c.target, true, 4);
    EXPECT_EQ(link.links.back(), c.handedOn) << c.target;
  }
  EXPECT_TRUE(link.linkCancel);
  EXPECT_EQ(link.linkTime, 4);
}

TEST_F(NoticeManagerTest, AnnouncementsDrainOneAtATimeWithSystemEntriesFirst) {
  Start();
  ASSERT_TRUE(manager->HasBanner());
  manager->AddAnnouncement(Chat(ChatID::Player, "p1"), 1);
  EXPECT_EQ(banner->shown, (std::vector<std::string>{"p1"}));  // shown at once
  manager->AddAnnouncement(Chat(ChatID::Player, "p2"), 0);
  manager->AddAnnouncement(Chat(ChatID::Player, "p3"), 1);
  manager->AddAnnouncement(Chat(ChatID::System, "s1"), 1);
  EXPECT_EQ(manager->Announcements().size(), 3u);  // p1 is never interrupted
  banner->Finish();
  banner->Finish();
  banner->Finish();
  banner->Finish();
  EXPECT_EQ(banner->shown, (std::vector<std::string>{"p1", "s1", "p2", "p3"}));
  EXPECT_TRUE(manager->Announcements().empty());
}

TEST_F(NoticeManagerTest, ARepeatedAnnouncementJoinsItsDialogTextWithTenSpaces) {
  Start();
  auto chat = Chat(ChatID::Player, "typed", 31);
  manager->AddAnnouncement(chat, 3);
  EXPECT_EQ(chat->PlayerChat, "D31          D31          D31");
  auto once = Chat(ChatID::Player, "typed", 31);
  banner->Finish();
  manager->AddAnnouncement(once, 1);
  EXPECT_EQ(once->PlayerChat, "typed");
}

TEST_F(NoticeManagerTest, UnknownKindsAndNullEntriesAreDroppedAndWithoutBannerEverythingIs) {
  Start();
  platform::LogCapture log;
  manager->AddAnnouncement(Chat(ChatID::Global, "g"), 1);
  EXPECT_TRUE(log.Contains("ChatId not exist!"));
  manager->AddAnnouncement(nullptr, 2);
  EXPECT_TRUE(banner->shown.empty());

  platform::DestroyImmediate(&banner->gameObject());  // the HUD went away
  hud.banner = nullptr;
  ui.hud = nullptr;
  EXPECT_FALSE(manager->HasBanner());
  manager->AddAnnouncement(Chat(ChatID::Player, "p"), 1);
  EXPECT_TRUE(manager->Announcements().empty());
}

TEST_F(NoticeManagerTest, StartWithoutHudQueuesAndDiscardsAtOnce) {
  ui.hud = nullptr;
  Start();
  EXPECT_FALSE(manager->HasBanner());
  manager->AddAnnouncement(Chat(ChatID::System, "s"), 1);
  EXPECT_TRUE(manager->Announcements().empty());
}

TEST_F(NoticeManagerTest, AHudListedAfterStartIsFoundWhenAnAnnouncementComes) {
  ui.hud = nullptr;
  Start();
  ui.hud = &hud;  // the UI lists its windows after the first frame
  manager->AddAnnouncement(Chat(ChatID::Player, "p"), 1);
  EXPECT_EQ(banner->shown, (std::vector<std::string>{"p"}));
}

TEST_F(NoticeManagerTest, ALaterManagerTakesThePlace) {
  Start();
  EXPECT_EQ(IngameNotifyManager::Instance(), manager);
  auto* second = platform::GameObject::Create("Second")->AddComponent<IngameNotifyManager>();
  EXPECT_EQ(IngameNotifyManager::Instance(), second);
  platform::DestroyImmediate(&second->gameObject());
  EXPECT_EQ(IngameNotifyManager::Instance(), nullptr);
}

}  // namespace ingame_notify_manager_test
