// The toast column, the notice dialog and the notice manager's routing onto them: the eight toast
// forms, newest first, rows that expire on the game clock, the deduplication rule, and a dialog
// whose listeners never outlive the notice they came with.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/QuestData.h"
#include "events/IngameNotifyManager.h"
#include "hud/tests/ViewTestSupport.h"
#include "platform/engine/ObjectPool.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/UIBuilder.h"
#include "social/notices/NotificationView.h"
#include "social/notices/ToastView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/widgets/ToastUI.h"

namespace notice_views_test {

using hudtest::D;
namespace BM = KDR::DataModels::BaseModels;

// Holds one toast view, one dialog and the notice manager. Tests either load a view directly or
// send a request through the manager and read the outcome from the same two views.
class NoticeViewsTest : public hudtest::ViewTest {
 protected:
  NoticeViewsTest() {
    toast = platform::GameObject::Create("ToastView")->AddComponent<ToastView>();
    toast->anchor = platform::GameObject::Create("Anchor", &toast->gameObject());
    toast->FadeGroup = toast->gameObject().AddComponent<platform::CanvasGroup>();
    // The pool has to be registered under the view's default name before the first toast, since
    // that is where the view takes its rows. Rows are made on demand, so the pool starts with no
    // instances.
    platform::ObjectPools::Current().CreatePool(ToastView::kDefaultPoolName, [this] { return MakeRow(); });
    Start(toast);
    // The canvas is hidden after Start, so an alpha of 1 later on can only come from a toast.
    toast->FadeGroup->SetAlpha(0);

    dialog = platform::GameObject::Create("NoticeView")->AddComponent<NotificationView>();
    dialog->description = platform::GameObject::Create("Text", &dialog->gameObject())->AddComponent<platform::Text>();
    // AddTab parents the button under the dialog, so the dialog must exist by now, and Start has
    // to wait until the text and all three buttons are set.
    dialog->okButtonUI = AddTab("Ok");
    dialog->cancelButtonUI = AddTab("Cancel");
    dialog->thirdButtonUI = AddTab("Third");
    Start(dialog);

    notifier = platform::GameObject::Create("Notices")->AddComponent<IngameNotifyManager>();
  }
  // The pool calls this for each new row. Both icons begin disabled, so one that is enabled later
  // was switched on by the toast that filled the row.
  platform::GameObject* MakeRow() {
    auto* rect = platform::UIBuilder::CreateRect("Row", platform::GameObject::Create("Free"));
    auto* row = rect->gameObject().AddComponent<ToastUI>();
    row->description = platform::UIBuilder::CreateText("Text", &rect->gameObject(), "");
    row->backgroundRarity = platform::UIBuilder::CreateImage("Back", &rect->gameObject());
    row->itemIcon = platform::UIBuilder::CreateImage("Item", &rect->gameObject());
    row->npcIcon = platform::UIBuilder::CreateImage("Npc", &rect->gameObject());
    row->itemIcon->SetEnabled(false);
    row->npcIcon->SetEnabled(false);
    return &rect->gameObject();
  }
  // Button, tab and object are one, with the label below it, so hiding the object hides the whole
  // button and Shown can read its active flag.
  TabButtonUI* AddTab(const std::string& name) {
    platform::GameObject* go = platform::GameObject::Create(name, &dialog->gameObject());
    auto* tab = go->AddComponent<TabButtonUI>();
    tab->uiButton = go->AddComponent<platform::Button>();
    tab->text = platform::GameObject::Create("Label", go)->AddComponent<platform::Text>();
    return tab;
  }
  // The rows under the anchor, top first.
  std::vector<ToastUI*> Rows() const {
    std::vector<ToastUI*> out;
    platform::Transform& anchor = toast->anchor->transform();
    // Inactive children are skipped, so a row that has been switched off does not count even if it
    // is still parented here. Child 0 is the top row.
    for (int i = 0; i < anchor.childCount(); ++i)
      if (platform::GameObject& go = anchor.GetChild(i)->gameObject(); go.activeSelf())
        out.push_back(go.GetComponent<ToastUI>());
    return out;
  }
  // Only the ok action can be given; the two arguments after it stay null. Key and policy are the
  // parts that decide whether the manager drops the request.
  std::shared_ptr<const NotificationRequest> Request(NotificationChannel channel, const std::string& text,
                                                     NotificationQueuePolicy policy, platform::Str key,
                                                     NotificationRequest::Action ok = nullptr) {
    return std::make_shared<NotificationRequest>(channel, text, std::move(ok), nullptr, nullptr, std::move(key), 0,
                                                 0.0f, policy);
  }
  bool Shown(TabButtonUI* tab) const { return tab->gameObject().activeSelf(); }

  ToastView* toast = nullptr;
  NotificationView* dialog = nullptr;
  IngameNotifyManager* notifier = nullptr;
};

TEST_F(NoticeViewsTest, TheToastFormsFillTheirRowNewestFirstAndEmptyOnesShowNothing) {
  auto sender = platform::Sprite::CreateEmpty("sender", {8, 8});
  auto item = platform::Sprite::CreateEmpty("item", {8, 8});
  const platform::Color clear{0, 0, 0, 0}, red{1, 0, 0, 1};
  BM::QuestData quest;
  quest.questId = 41;
  struct Case {
    const char* name;
    // The lambdas hold the sprites, the quest and the parameter by reference, so those are
    // declared before the table and must live until the loop ends.
    std::function<void()> load;
    // An empty text marks a form that should show nothing, in which case the fields after it are
    // not checked.
    std::string text;
    bool senderShown, itemShown;
    platform::Color color;
  };
  RewardHistoryParam param{"param", sender, item, red};
  // Each sprite passed lights its own icon. The background is white for text alone, clear when
  // sprites come without a colour, and otherwise the colour given.
  const Case cases[] = {
      {"text", [&] { toast->Load("plain"); }, "plain", false, false, platform::Color::white()},
      {"sender", [&] { toast->Load("from npc", sender); }, "from npc", true, false, clear},
      {"sender and item", [&] { toast->Load("both", sender, item); }, "both", true, true, clear},
      {"all four", [&] { toast->Load("coloured", sender, item, red); }, "coloured", true, true, red},
      {"history param", [&] { toast->Load(param); }, "param", true, true, red},
      // Without a UI manager the history line is empty: a toast with nothing to say shows nothing.
      {"notice", [&] { toast->Load(BM::NotifyData{}, true); }, "", false, false, clear},
      {"item id", [&] { toast->Load(12, BM::Sender::Market); }, "", false, false, clear},
      {"quest", [&] { toast->Load(quest); }, "", false, false, clear},
      {"blank text", [&] { toast->Load(" \n"); }, "", false, false, clear},
      {"blank with icons", [&] { toast->Load("", sender, item, red); }, "", false, false, clear},
  };
  // No time passes inside the loop, so rows pile up and n counts them: five forms have text and
  // take it to 5, and the five empty ones must leave it there.
  std::size_t n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier toast leaves the alpha at 1, which would hide a form that fails to show the
    // canvas and fail one that rightly shows nothing.
    toast->FadeGroup->SetAlpha(0);
    c.load();
    const std::vector<ToastUI*> rows = Rows();
    if (c.text.empty()) {
      EXPECT_EQ(toast->FadeGroup->alpha(), 0) << "an empty toast leaves the canvas hidden";
      EXPECT_EQ(rows.size(), n) << "and spawns no row";
      continue;
    }
    EXPECT_EQ(toast->FadeGroup->alpha(), 1) << "each form shows the canvas";
    ASSERT_EQ(rows.size(), ++n);
    ToastUI* newest = rows.front();
    EXPECT_EQ(newest->description->text(), c.text);
    EXPECT_EQ(newest->npcIcon->enabled(), c.senderShown);
    EXPECT_EQ(newest->itemIcon->enabled(), c.itemShown);
    EXPECT_EQ(newest->backgroundRarity->color(), c.color);
    // Rows are created under another parent, so the newest has to be placed at the anchor's origin
    // and not keep an offset of its own.
    EXPECT_EQ(newest->transform().localPosition(), platform::Vector3::zero());
  }
}

// The two notices are built by static functions, so their fields can be checked without the
// history text, which is empty in this fixture.
TEST_F(NoticeViewsTest, TheLastTwoFormsDescribeTheirNotice) {
  const BM::NotifyData item = ToastView::ItemNotice(12, BM::Sender::Market);
  EXPECT_EQ(item.Sender, BM::Sender::Market);
  EXPECT_EQ(item.NotifyType, BM::NotifyType::AddItem);
  EXPECT_EQ(item.IntParam, 12);
  EXPECT_EQ(item.ActionType, BM::HistoryLogActionType::Add);
  EXPECT_EQ(item.Source, BM::BoxSourceType::None);

  BM::QuestData quest;
  quest.questId = 41;
  // The quest has no list of required stats yet, and the function must cope with that and leave
  // the type at zero.
  EXPECT_EQ(static_cast<int>(ToastView::QuestNotice(quest).NotifyStateType), 0) << "no required stat";
  auto stat = std::make_shared<BM::StatValue>();
  stat->statType = BM::StatType::Critical;
  // With one required stat in the list, its type is carried over into the notice, next to the
  // quest id in IntParam.
  quest.requireStatValues = BM::StatValueList{stat};
  const BM::NotifyData done = ToastView::QuestNotice(quest);
  EXPECT_EQ(done.Sender, BM::Sender::NPCQuest);
  EXPECT_EQ(done.NotifyType, BM::NotifyType::QuestCompleted);
  EXPECT_EQ(done.NotifyStateType, BM::StatType::Critical);
  EXPECT_EQ(done.IntParam, 41);
}

TEST_F(NoticeViewsTest, RowsGoBackToTheirViewsPoolAfterTheirTime) {
  toast->Load("first");
  // The first row gets a head start of one second, so the two rows run out at different times.
  Run(1);
  toast->Load("second");
  ASSERT_EQ(Rows().size(), 2u);
  // The first row is now 3.3 seconds old and the second 2.3, so a row's time must lie between
  // those two ages.
  Run(2.3f);
  ASSERT_EQ(Rows().size(), 1u) << "the first row's time is up";
  EXPECT_EQ(Rows().front()->description->text(), "second");
  // The second row reaches 3.4 seconds and goes as well.
  Run(1.1f);
  EXPECT_TRUE(Rows().empty());
  platform::ObjectPool* pool = platform::ObjectPools::Current().Find(ToastView::kDefaultPoolName);
  EXPECT_EQ(pool->FreeCount(), 2u) << "both rows were taken back by the pool they came from";
  toast->Load("third");
  // Two rows were ever made and both are free, so the third toast must not make the instance count
  // 3.
  EXPECT_EQ(pool->InstanceCount(), 2u) << "a free row is reused";
}

// Two pools use the same row factory, so only their counts tell which one a view took its row
// from.
TEST_F(NoticeViewsTest, TheLeftColumnTakesItsRowsFromItsOwnPool) {
  platform::ObjectPools::Current().CreatePool(IngameNotifyManager::TOAST_VIEW_LEFT, [this] { return MakeRow(); });
  auto* left = platform::GameObject::Create(IngameNotifyManager::TOAST_VIEW_LEFT)->AddComponent<ToastView>();
  left->anchor = platform::GameObject::Create("Anchor", &left->gameObject());
  // The view finds its pool by this name; left at the default, it would take the row from the
  // other column's pool.
  left->poolName = IngameNotifyManager::TOAST_VIEW_LEFT;
  left->Load("reward");
  platform::ObjectPool* leftPool = platform::ObjectPools::Current().Find(IngameNotifyManager::TOAST_VIEW_LEFT);
  EXPECT_EQ(leftPool->InstanceCount(), 1u);
  // The default pool exists but has made nothing, so the row did not come from there.
  EXPECT_EQ(platform::ObjectPools::Current().Find(ToastView::kDefaultPoolName)->InstanceCount(), 0u);
  Run(3.2f);
  EXPECT_EQ(leftPool->FreeCount(), 1u);
}

TEST_F(NoticeViewsTest, AUiReloadHidesOnlyAToastViewThatClosesOnReload) {
  // The flag is off to begin with, so the first reload leaves the canvas visible; the same call
  // hides it once the flag is set.
  toast->Load("stays");
  toast->OnManagerReload();
  EXPECT_EQ(toast->FadeGroup->alpha(), 1);
  toast->closeOnReload = true;
  toast->OnManagerReload();
  EXPECT_EQ(toast->FadeGroup->alpha(), 0);
}

TEST_F(NoticeViewsTest, DropDuplicateDropsOnlyARepeatWhileItsViewIsOpen) {
  using P = NotificationQueuePolicy;
  using C = NotificationChannel;
  // Modal: a repeat of the open notice's key is dropped; once closed it shows again.
  notifier->Notify(Request(C::Modal, "filter one", P::DropDuplicate, "filter"));
  EXPECT_TRUE(dialog->IsOpen());
  notifier->Notify(Request(C::Modal, "filter two", P::DropDuplicate, "filter"));
  EXPECT_EQ(dialog->description->text(), "filter one");
  // A different key is no repeat, so it takes the place of the open notice even under
  // DropDuplicate.
  notifier->Notify(Request(C::Modal, "other key", P::DropDuplicate, "sort"));
  EXPECT_EQ(dialog->description->text(), "other key");
  notifier->Notify(Request(C::Modal, "empty key", P::DropDuplicate, ""));
  notifier->Notify(Request(C::Modal, "empty again", P::DropDuplicate, ""));
  EXPECT_EQ(dialog->description->text(), "empty again") << "an empty key is never dropped";
  // This puts the key sort on the open notice. The request after Close repeats that key, so the
  // closed dialog is the only reason it gets through.
  notifier->Notify(Request(C::Modal, "keyed", P::DropDuplicate, "sort"));
  dialog->Close();
  notifier->Notify(Request(C::Modal, "after close", P::DropDuplicate, "sort"));
  EXPECT_EQ(dialog->description->text(), "after close");

  // ReplaceCurrent and Enqueue both replace what the open dialog shows, at once.
  notifier->Notify(Request(C::Modal, "replaced", P::ReplaceCurrent, "sort"));
  EXPECT_EQ(dialog->description->text(), "replaced");
  // The text changes at once, so an enqueued notice does not wait for the open one to be closed.
  notifier->Notify(Request(C::Modal, "enqueued", P::Enqueue, "sort"));
  EXPECT_EQ(dialog->description->text(), "enqueued");
  EXPECT_TRUE(dialog->IsOpen());

  // Toast: the same rule against the toast view's open state and the last toast key.
  notifier->Notify(Request(C::Toast, "t1", P::DropDuplicate, "market"));
  notifier->Notify(Request(C::Toast, "t2", P::DropDuplicate, "market"));
  EXPECT_EQ(Rows().size(), 2u) << "the toast view is not open: nothing is dropped";
  // Load without arguments opens the view and adds no row, so the count stays at 2 until a toast
  // gets through.
  toast->Load();
  ASSERT_TRUE(toast->IsOpen());
  // The view is now open and market is also the key of the last toast, so both halves of the rule
  // hold and the toast is dropped.
  notifier->Notify(Request(C::Toast, "t3", P::DropDuplicate, "market"));
  EXPECT_EQ(Rows().size(), 2u);
  notifier->Notify(Request(C::Toast, "t4", P::DropDuplicate, "filter"));
  ASSERT_EQ(Rows().size(), 3u);
  EXPECT_EQ(Rows().front()->description->text(), "t4");
}

TEST_F(NoticeViewsTest, ButtonsShowByTheirActionsAndCarryTheirTexts) {
  struct Case {
    bool ok, cancel, third;
  };
  // A button shows exactly when its action is set. The third case has no action at all and must
  // leave a dialog with no buttons.
  const Case cases[] = {{true, true, true}, {false, true, false}, {false, false, false}, {true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ok) + std::to_string(c.cancel) + std::to_string(c.third));
    // A missing action is a null Action, not an empty lambda, because the dialog decides by
    // whether an action is there.
    auto act = [](bool on) { return on ? NotificationView::Action([] {}) : nullptr; };
    dialog->LoadData("choose", act(c.ok), act(c.cancel), act(c.third));
    EXPECT_EQ(Shown(dialog->okButtonUI.get()), c.ok);
    EXPECT_EQ(Shown(dialog->cancelButtonUI.get()), c.cancel);
    EXPECT_EQ(Shown(dialog->thirdButtonUI.get()), c.third);
    dialog->Close();
  }
  EXPECT_EQ(dialog->okButtonUI->text->text(), D(90));
  // The last case hid the cancel button, yet its caption is still in place, so the texts can be
  // read after the loop.
  EXPECT_EQ(dialog->cancelButtonUI->text->text(), D(89));
  EXPECT_EQ(dialog->thirdButtonUI->text->text(), D(1337));
}

TEST_F(NoticeViewsTest, ANoticesActionsNeverFireOnALaterNotice) {
  std::vector<std::string> fired;
  // The name is copied into the returned action, which outlives this call, while the list is
  // shared by reference so the order of calls can be compared.
  auto record = [&fired](std::string what) { return [&fired, what] { fired.push_back(what); }; };

  dialog->LoadData("first", record("first ok"), record("first cancel"), nullptr);
  dialog->cancelButtonUI->uiButton->Click();
  EXPECT_FALSE(dialog->IsOpen()) << "a button closes after its action";
  EXPECT_EQ(dialog->okButton()->onClick.GetRuntimeListenerCount(), 0) << "closing unbinds the listeners";

  dialog->LoadData("second", record("second ok"), nullptr, nullptr);
  // Had the first notice's ok listener stayed on the button, this click would record first ok as
  // well.
  dialog->okButtonUI->uiButton->Click();
  EXPECT_EQ(fired, (std::vector<std::string>{"first cancel", "second ok"}));

  // A plain notice wired by the notice manager, then a request: only the request's action runs.
  fired.clear();
  notifier->Notify("plain", record("plain ok"));
  ASSERT_TRUE(dialog->IsOpen());
  // The dialog is not closed in between, so loading the new notice must itself remove the listener
  // of the plain one; the clean-up in Close has not run here.
  notifier->Notify(Request(NotificationChannel::Modal, "request", NotificationQueuePolicy::ReplaceCurrent, nullptr,
                           record("request ok")));
  dialog->okButtonUI->uiButton->Click();
  EXPECT_EQ(fired, std::vector<std::string>{"request ok"});
}

TEST_F(NoticeViewsTest, TheDialogSurvivesAUiReload) {
  dialog->LoadData("still here");
  // The dialog has a text and no buttons here, and a reload must still leave it open for the
  // player to read.
  dialog->OnManagerReload();
  EXPECT_TRUE(dialog->IsOpen());
}

// Adds the parts that the picture and link form of the notice needs: a panel to resize, its
// content, an image and an opener that records addresses.
class LinkNoticeTest : public NoticeViewsTest {
 protected:
  LinkNoticeTest() {
    dialog->panel =
        platform::UIBuilder::CreateRect("Panel", &dialog->gameObject(), platform::RectPlacement::At({}, {300, 100}));
    // The content is taller than the panel, 150 against 100, so a panel that was not resized is
    // easy to tell apart.
    dialog->content =
        platform::UIBuilder::CreateRect("Content", &dialog->gameObject(), platform::RectPlacement::At({}, {280, 150}));
    dialog->imageLink = platform::UIBuilder::CreateImage("Picture", &dialog->gameObject());
    dialog->urlOpener = [this](const std::string& url) { opened.push_back(url); };
    // A marker text, so a test can tell whether loading wrote the ok caption or left it alone.
    dialog->okButtonUI->text->SetText("as it was");
  }
  std::vector<std::string> opened;
};

TEST_F(LinkNoticeTest, OpensAfterTheLayoutDelaySizedToItsContent) {
  dialog->LoadData(platform::Sprite::CreateEmpty("picture", {10, 10}), "https://events.example/today", true, 0);
  EXPECT_FALSE(dialog->IsOpen());
  // The dialog is still closed at 0.15 seconds and open at 0.25, which puts the layout delay
  // between the two.
  Run(0.15f);
  EXPECT_FALSE(dialog->IsOpen());
  Run(0.1f);
  ASSERT_TRUE(dialog->IsOpen());
  // The height becomes the content's 150 plus 70, which is 220, while the width keeps its 300.
  EXPECT_FLOAT_EQ(dialog->panel->sizeDelta().y, 150 + 70);
  EXPECT_FLOAT_EQ(dialog->panel->sizeDelta().x, 300);
  EXPECT_TRUE(dialog->imageLink->gameObject().activeSelf());
  EXPECT_TRUE(Shown(dialog->cancelButtonUI.get()));
  EXPECT_EQ(dialog->okButtonUI->text->text(), D(90));
  // One click does both: it passes the address to the opener and closes the dialog.
  dialog->okButtonUI->uiButton->Click();
  EXPECT_FALSE(dialog->IsOpen());
  EXPECT_EQ(opened, std::vector<std::string>{"https://events.example/today"});
}

TEST_F(LinkNoticeTest, OkOnlyClosesForATargetThatIsNotASafeAddress) {
  // The second and fourth targets contain http or https without beginning with it, so searching
  // the text for the scheme would wrongly accept them. The third is an address, but not https.
  for (const char* target : {"", "mentions http somewhere", "http://plain.example/", "javascript:alert('https')"}) {
    SCOPED_TRACE(target);
    dialog->LoadData(nullptr, target, false, 0);
    // This is longer than the layout delay, so the dialog is open before its buttons are read.
    Run(0.25f);
    ASSERT_TRUE(dialog->IsOpen());
    // The caption is written only for a target that can be opened, so the marker survives here.
    EXPECT_EQ(dialog->okButtonUI->text->text(), "as it was");
    EXPECT_FALSE(dialog->imageLink->gameObject().activeSelf()) << "no picture, no image";
    dialog->okButtonUI->uiButton->Click();
    EXPECT_FALSE(dialog->IsOpen());
  }
  // Checked after the loop, so one address opened by any of the four targets is enough to fail.
  EXPECT_TRUE(opened.empty());
}

}  // namespace notice_views_test
