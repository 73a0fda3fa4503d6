// The windows whose parts all come from their element host: each part sits under the part it belongs
// to (a label under its button, an amount under its row), and a window's own object carries its
// main fade group.
#include "uiscene/ClientUISceneWindows.h"

#include <functional>
#include <string>
#include <utility>

#include "appearance/PreviewCharacterUi.h"
#include "arenas/ui/EndSeasonView.h"
#include "arenas/ui/SeasonViews.h"
#include "automation/AutomationShortcutView.h"
#include "characters/CharacterBehavior.h"  // the other-character window holds one
#include "events/IngameNotifyManager.h"
#include "hud/map/TeleportUndeadView.h"
#include "hud/map/TeleportView.h"
#include "hud/windows/BaseCharacterInfoView.h"
#include "hud/windows/HelpView.h"
#include "hud/windows/HelpViewPopup.h"
#include "hud/windows/NpcClanView.h"
#include "hud/windows/SurvivalBattleHUDView.h"
#include "hud/windows/TutorialView.h"
#include "hud/windows/UnlockJailView.h"
#include "hud/windows/WikiPageView.h"
#include "items/ui/CraftView.h"
#include "items/ui/StatUI.h"
#include "items/ui/TooltipView.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ObjectPool.h"
#include "platform/media/RenderTexture.h"
#include "platform/media/Resources.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/Mask.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "quests/profile/AvatarUI.h"
#include "quests/profile/ChangeNameView.h"
#include "quests/profile/ChangePassView.h"
#include "quests/profile/CharacterInfoView.h"
#include "quests/ui/DailyQuestUI.h"
#include "quests/ui/MobBossGuideView.h"
#include "session/AccountIdentityView.h"
#include "session/GiftcodeView.h"
#include "session/OTPView.h"
#include "session/PinView.h"
#include "social/chat/AnnouncementView.h"
#include "social/community/SocialView.h"
#include "social/help/FAQView.h"
#include "social/notices/HistoryRewardView.h"
#include "ui/ViewOrder.h"
#include "ui/widgets/FactionClanView.h"
#include "uiscene/Captions.h"
#include "uiscene/WindowLayout.h"
#include "uiscene/WindowLook.h"
#include "uiscene/WindowParts.h"

namespace client_ui_scene_windows {

// The lab's figure (a mounted one stands about 1.3 units high) and the three lines of its labels
// over it, from a little below its feet.
constexpr float kPreviewCameraSize = 1.05f;
constexpr platform::Vector3 kPreviewCameraOffset{0, 0.9f, 0};

void PreviewPicture(PreviewCharacterUi& preview, platform::GameObject& holder) {
  // In the world, not under the window: the canvas's scale would carry it off its lab.
  auto* camera = platform::GameObject::Create(holder.name() + "Camera")->AddComponent<platform::Camera>();
  camera->orthographicSize = kPreviewCameraSize;
  camera->targetTexture = platform::RenderTexture::Create();
  camera->transform().SetPosition({0, 0, -10});
  preview.cameraChar = camera;
  preview.offset = kPreviewCameraOffset;
  platform::RectTransform* place =
      platform::UIBuilder::CreateRect("Picture", &holder, platform::RectPlacement::Stretch());
  auto* picture = place->gameObject().AddComponent<platform::RawImage>();
  picture->SetTexture(camera->targetTexture);
  picture->SetRaycastTarget(false);
}

using platform::GameObject;
using T = UIElementType;

namespace {

// A window's button that runs one of its handlers (a member, or a call on the window) while the
// window lives.
template <typename View, typename Handler>
platform::Button* HandlerButton(View& view, const char* name, Handler handler, GameObject* parent = nullptr) {
  platform::Button* made = WindowParts::MakeButton(name, parent ? *parent : view.gameObject());
  BindToWindow(made->onClick, view, std::move(handler));
  return made;
}

// The typed code of the code windows, shown a character a box.
template <typename View>
void BuildCodeEntry(View& view, platform::Ref<platform::InputField>& field, std::size_t boxes) {
  field = platform::UIBuilder::CreateInputField("Code", &view.gameObject());
  field->onValueChanged.AddListener([self = platform::Ref<View>(&view)](const std::string& text) {
    if (View* window = self.get()) window->OnChangeInputOTP(text);
  });
  GameObject& row = platform::UIBuilder::CreateRect("Boxes", &view.gameObject())->gameObject();
  for (std::size_t i = 0; i < boxes; ++i)
    view.boxes.otpNumbers.emplace_back(platform::UIBuilder::CreateText("Box" + std::to_string(i), &row, {}));
}

}  // namespace

namespace {

using window_layout::Flow;
using window_layout::Role;

// The identity form: the name, the e-mail and the phone with their checks, the dates of birth and
// of issue, the identity card's number and place, the address, the policy, and the answers; the
// backdrop behind it while an account is being registered.
constexpr window_layout::Spot kIdentityFormSpots[] = {
    {.path = "FullName", .role = Role::Field, .caption = caption::kFullName},
    {.path = "Email", .role = Role::Field, .caption = caption::kEmail, .width = -1},
    {.path = "VerifyEmail",
     .role = Role::Button,
     .caption = caption::kVerify,
     .height = 96,
     .width = 180,
     .flow = Flow::Beside},
    {.path = "RemoveEmail",
     .role = Role::Button,
     .caption = caption::kRemove,
     .height = 96,
     .width = 180,
     .flow = Flow::Beside},
    {.path = "PhoneNumber", .role = Role::Field, .caption = caption::kPhoneNumber, .width = -1},
    {.path = "VerifyPhone",
     .role = Role::Button,
     .caption = caption::kVerify,
     .height = 96,
     .width = 180,
     .flow = Flow::Beside},
    {.path = "RemovePhone",
     .role = Role::Button,
     .caption = caption::kRemove,
     .height = 96,
     .width = 180,
     .flow = Flow::Beside},
    {.path = "DayOfBirth", .role = Role::Field, .caption = caption::kDayOfBirth},
    {.path = "MonthOfBirth", .role = Role::Field, .caption = caption::kMonthOfBirth, .flow = Flow::Beside},
    {.path = "YearOfBirth", .role = Role::Field, .caption = caption::kYearOfBirth, .flow = Flow::Beside},
    {.path = "Address", .role = Role::Field, .caption = caption::kAddress},
    {.path = "IdentityNumber", .role = Role::Field, .caption = caption::kIdentityNumber, .flow = Flow::Column},
    {.path = "IssuedDay", .role = Role::Field, .caption = caption::kDayOfIssue},
    {.path = "IssuedMonth", .role = Role::Field, .caption = caption::kMonthOfIssue, .flow = Flow::Beside},
    {.path = "IssuedYear", .role = Role::Field, .caption = caption::kYearOfIssue, .flow = Flow::Beside},
    {.path = "IssuedPlace", .role = Role::Field, .caption = caption::kPlaceOfIssue},
    {.path = "Policy", .role = Role::Text, .height = -1},
    {.path = "Confirm", .role = Role::Button, .caption = caption::kConfirm},
    {.path = "Cancel", .role = Role::Button, .caption = caption::kCancel, .flow = Flow::Beside},
};
constexpr window_layout::Table kIdentityForm{.spots = kIdentityFormSpots, .padding = 0};
constexpr window_layout::Spot kIdentitySpots[] = {
    {.path = "Background", .role = Role::Backdrop},
    {.path = "Title", .role = Role::Title, .caption = caption::kYourIdentity, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "Form", .role = Role::Group, .height = -1, .inner = &kIdentityForm},
    {.path = "Quit", .role = Role::Button, .caption = caption::kQuitGame},
};
constexpr window_layout::Table kIdentity{.spots = kIdentitySpots, .panel = {1000, 1700}, .landscape = {1700, 1000}};

}  // namespace

void BuildParts(AccountIdentityView& view) {
  WindowParts parts(view);
  parts.FadeGroup(T::Enable);
  // The backdrop shown behind the form only when the account is being registered.
  GameObject& backdrop = platform::UIBuilder::CreateImage("Background", &view.gameObject())->gameObject();
  parts.host.AddSceneObject(&backdrop, T::Background);
  platform::UIBuilder::CreateText("Title", &view.gameObject(), "");
  GameObject& form = platform::UIBuilder::CreateRect("Form", &view.gameObject())->gameObject();
  // Each field with the highlight that marks it as one still to fill.
  const struct {
    T type;
    const char* name;
  } fields[] = {{T::Name, "FullName"},          {T::Description, "Email"},         {T::Day, "DayOfBirth"},
                {T::Month, "MonthOfBirth"},     {T::Year, "YearOfBirth"},          {T::LevelNumber, "PhoneNumber"},
                {T::OrderId, "IdentityNumber"}, {T::OrderLastUpdate, "IssuedDay"}, {T::Progress, "IssuedMonth"},
                {T::InProgress, "IssuedYear"},  {T::Map, "IssuedPlace"},           {T::Village, "Address"}};
  for (const auto& field : fields) parts.InputField(field.type, field.name, &form);
  const struct {
    T type;
    const char* name;
  } highlights[] = {{T::Name, "FullNameHighlight"},
                    {T::Day, "DateOfBirthHighlight"},
                    {T::VerifyPhone, "PhoneNumberHighlight"},
                    {T::Address, "AddressHighlight"}};
  for (const auto& highlight : highlights) parts.Object(highlight.type, highlight.name, &form).SetActive(false);
  const struct {
    T type;
    const char* name;
  } buttons[] = {{T::VerifyPhone, "VerifyPhone"}, {T::RemovePhone, "RemovePhone"}, {T::VerifyEmail, "VerifyEmail"},
                 {T::RemoveEmail, "RemoveEmail"}, {T::Confirm, "Confirm"},         {T::Cancel, "Cancel"}};
  for (const auto& button : buttons) parts.ButtonUI(button.type, button.name, &form);
  parts.RichText(T::Policy, "Policy", &form);
  BindToWindow(parts.Button(T::Close, "Close")->onClick, view, &AccountIdentityView::Close);
  parts.Button(T::Quit, "Quit");
  window_layout::Place(view.gameObject(), kIdentity);
}

namespace {

// The announcement panel across the top of the screen, clear of its middle: its title, and either
// the text to announce with its send button or, with no announcement left, the way to buy some.
constexpr window_layout::Spot kAnnouncementInputSpots[] = {
    {.path = "Message", .role = window_layout::Role::Field, .caption = caption::kWriteAnnouncement, .width = -1},
    {.path = "Send",
     .role = window_layout::Role::Button,
     .caption = caption::kSend,
     .width = 240,
     .flow = window_layout::Flow::Beside},
};
constexpr window_layout::Table kAnnouncementInput{.spots = kAnnouncementInputSpots, .padding = 0};
constexpr window_layout::Spot kAnnouncementPanelSpots[] = {
    {.path = "Title", .role = window_layout::Role::Title, .caption = caption::kAnnouncement},
    {.path = "AnnouncementAmount", .role = window_layout::Role::Group, .height = 104, .inner = &kAnnouncementInput},
    {.path = "BuyAnnouncement",
     .role = window_layout::Role::Button,
     .caption = caption::kBuyAnnouncements,
     .flow = window_layout::Flow::Over},
};
constexpr window_layout::Table kAnnouncementPanel{.spots = kAnnouncementPanelSpots};
// What a tap beside the panel does, said on a strip right under it, where the eye leaves the panel.
constexpr int32_t kTapAnywhereToClose = 2985;
constexpr window_layout::Spot kAnnouncementHintSpots[] = {
    {.path = "Text", .role = window_layout::Role::Caption, .caption = kTapAnywhereToClose, .height = -1}};
constexpr window_layout::Table kAnnouncementHint{.spots = kAnnouncementHintSpots, .padding = 0};
constexpr window_layout::Spot kAnnouncementCloseSpots[] = {
    {.role = window_layout::Role::Gap, .height = 76, .width = -1},
    {.path = "Hint",
     .role = window_layout::Role::Panel,
     .height = 76,
     .width = 560,
     .flow = window_layout::Flow::Beside,
     .inner = &kAnnouncementHint},
    {.role = window_layout::Role::Gap, .height = 76, .width = -1, .flow = window_layout::Flow::Beside},
    {.role = window_layout::Role::Gap, .height = -1},
};
constexpr window_layout::Table kAnnouncementClose{.spots = kAnnouncementCloseSpots, .padding = 0};
// The close area fills the screen under the panel, beside it rather than under it, so that every
// tap on the panel reaches the panel's parts.
constexpr window_layout::Spot kAnnouncementSpots[] = {
    {.path = "Panel", .role = window_layout::Role::Panel, .height = 300, .inner = &kAnnouncementPanel},
    {.path = "CloseArea", .role = window_layout::Role::Group, .height = -1, .inner = &kAnnouncementClose},
};
constexpr window_layout::Table kAnnouncement{.spots = kAnnouncementSpots, .padding = 0};

}  // namespace

void BuildParts(AnnouncementView& view) {
  WindowParts parts(view);
  // The area around the panel: a press on it closes the window (it catches presses only while the
  // panel rests in place).
  platform::Button* closeArea = WindowParts::MakeButton("CloseArea", view.gameObject());
  parts.host.AddSceneObject(&closeArea->gameObject(), T::Close);
  if (auto* dim = closeArea->GetComponent<platform::Image>()) dim->SetColor({0, 0, 0, 0.45f});
  // Part of the area: a tap on it closes as well.
  GameObject& hint = platform::UIBuilder::CreateRect("Hint", &closeArea->gameObject())->gameObject();
  platform::UIBuilder::CreateText("Text", &hint, "")->SetRaycastTarget(false);
  closeArea->onClick.AddListener([self = platform::Ref<AnnouncementView>(&view)] {
    if (AnnouncementView* window = self.get()) window->Close();
  });
  GameObject& panel = parts.Object(T::Panel, "Panel");
  platform::UIBuilder::CreateText("Title", &panel, "");
  // The text and its send button show together, while the player has announcements.
  GameObject& input = parts.Object(T::AnnouncementAmount, "AnnouncementAmount", &panel);
  parts.InputField(T::Chat, "Message", &input);
  parts.ButtonUI(T::Announcement, "Send", &input);
  parts.ButtonUI(T::BuyPrice, "BuyAnnouncement", &panel);
  window_layout::Place(view.gameObject(), kAnnouncement);
}

void BuildParts(FactionClanView& view) {
  WindowParts parts(view);
  parts.ButtonUI(T::Join, "Join");
  parts.ButtonUI(T::Leave, "Leave");
}

namespace {

// The rename panel: its title (and its close, where the player may leave without a new name), the
// price (the diamond and the figure), the name field and the button.
constexpr window_layout::Spot kRenamePriceSpots[] = {
    {.path = "Icon", .role = window_layout::Role::Icon, .width = 80},
    // The amount right beside its diamond, read as one price.
    {.path = "Cost", .role = window_layout::Role::Label, .flow = window_layout::Flow::Beside},
};
constexpr window_layout::Table kRenamePrice{.spots = kRenamePriceSpots};
constexpr window_layout::Spot kRenameSpots[] = {
    {.path = "Title", .role = window_layout::Role::Title, .caption = 382},
    {.path = "Close",
     .role = window_layout::Role::Button,
     .caption = caption::kClose,
     .width = 200,
     .flow = window_layout::Flow::Beside},
    {.path = "Price", .role = window_layout::Role::Group, .height = 80, .inner = &kRenamePrice},
    {.path = "Name", .role = window_layout::Role::Field, .caption = caption::kCharacterName},
    {.path = "Rename", .role = window_layout::Role::Button, .caption = 382},
};
constexpr window_layout::Table kRename{.spots = kRenameSpots, .panel = {900, 0}};

}  // namespace

void BuildParts(ChangeNameView& view, bool closable) {
  platform::UIBuilder::CreateText("Title", &view.gameObject(), "");
  if (closable)
    BindToWindow(WindowParts::MakeButton("Close", view.gameObject())->onClick, view, &ChangeNameView::Close);
  WindowParts parts(view);
  // The price, in a registry of its own.
  GameObject& price = platform::UIBuilder::CreateRect("Price", &view.gameObject())->gameObject();
  WindowParts priceParts(*price.AddComponent<UIElementHost>(), price);
  view.playerDiamondMono = &priceParts.host;
  priceParts.Image(T::Diamond, "Icon");
  priceParts.Text(T::Cost, "Cost");
  parts.InputField(T::ChangeName, "Name");
  // Greyed out until the name typed may be paid for.
  TabButtonUI* rename = parts.ButtonUI(T::ChangeName, "Rename");
  auto* blocker = rename->gameObject().AddComponent<BlockInteractable>();
  blocker->selectable = rename->uiButton.get();
  blocker->SetUp();
  rename->blockInteractable = blocker;
  window_layout::Place(view.gameObject(), kRename);
}

namespace {

using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

// The small forms: a title, their fields (a code also a box a character), the button that sends
// them and the way back.
constexpr Spot kCodeBoxSpots[] = {{.path = "", .role = Role::Caption}};
constexpr Table kCodeBox{.spots = kCodeBoxSpots, .padding = 0};
constexpr Spot kGiftcodeSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kGiftCode},
    {.path = "Code", .role = Role::Field, .caption = caption::kCode},
    {.path = "Submit", .role = Role::Button, .caption = caption::kRedeem},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .flow = Flow::Beside},
};
constexpr Table kGiftcode{.spots = kGiftcodeSpots, .panel = {900, 0}};
template <int32_t kTitle>
struct CodeForm {
  static constexpr Spot kSpots[] = {
      {.path = "Title", .role = Role::Title, .caption = kTitle},
      {.path = "Code", .role = Role::Field, .caption = caption::kCode},
      {.path = "Boxes", .role = Role::Grid, .height = 100, .inner = &kCodeBox, .cell = {90, 90}},
      {.path = "Submit", .role = Role::Button, .caption = caption::kConfirm},
      {.path = "Close", .role = Role::Button, .caption = caption::kClose, .flow = Flow::Beside},
  };
  static constexpr Table kTable{.spots = kSpots, .panel = {900, 0}};
};

}  // namespace

void BuildParts(ChangePassView& view) {
  GameObject& root = view.gameObject();
  view.passwordField = platform::UIBuilder::CreateInputField("Password", &root);
  view.newPasswordField1 = platform::UIBuilder::CreateInputField("NewPassword", &root);
  view.newPasswordField2 = platform::UIBuilder::CreateInputField("RepeatPassword", &root);
  view.changePass = HandlerButton(view, "Change", &ChangePassView::OnChangePass);
}

StatUI* BuildStatRow(GameObject& holder, KDR::DataModels::BaseModels::StatType type, const std::string& name) {
  constexpr platform::Color kRowBacking{1, 1, 1, 0.06f};
  GameObject& row = platform::UIBuilder::CreateRect(name, &holder)->gameObject();
  auto* backing = row.AddComponent<platform::Image>();
  backing->SetColor(kRowBacking);
  backing->SetRaycastTarget(true);
  auto* stat = row.AddComponent<StatUI>();
  stat->statType = type;
  stat->icon = platform::UIBuilder::CreateImage("Icon", &row);
  stat->value = platform::UIBuilder::CreateText("Value", &row, "");
  platform::Text* mark = platform::UIBuilder::CreateText("Help", &row, "?");
  for (platform::Graphic* part :
       {static_cast<platform::Graphic*>(stat->icon.get()), static_cast<platform::Graphic*>(stat->value.get()),
        static_cast<platform::Graphic*>(mark)})
    part->SetRaycastTarget(false);
  return stat;
}

namespace {

// A row's name shown only while the row has a value: the role of a plain player is empty, and a
// name over nothing reads as a value missing.
class ShownWithItsValue : public platform::Component {
 public:
  platform::Ref<platform::Text> value;

 protected:
  void LateUpdate() override {
    const platform::Text* shown = value.get();
    GameObject* name = nameObject();
    if (!name) return;
    const bool on = shown && !shown->text().empty();
    if (name->activeSelf() != on) name->SetActive(on);
  }

 private:
  // The name is a sibling: this component stays active to watch while the name hides.
  GameObject* nameObject() const {
    platform::Transform* row = gameObject().transform().parent();
    platform::Transform* name = row ? row->Find(gameObject().name() + "Label") : nullptr;
    return name ? &name->gameObject() : nullptr;
  }
};

}  // namespace

platform::GameObject& BuildStatParts(BaseCharacterInfoView& view, platform::GameObject* parent) {
  WindowParts parts(view);
  parts.FadeGroup(T::Parent);
  GameObject& stats = platform::UIBuilder::CreateRect("Stats", parent ? parent : &view.gameObject())->gameObject();
  const struct {
    T type;
    const char* name;
  } counts[] = {{T::TrophyAmount, "Trophy"},         {T::ChestAmount, "Chest"},        {T::MobAmount, "Mob"},
                {T::PlayerKillAmount, "PlayerKill"}, {T::CraftAmount, "Craft"},        {T::BossAmount, "Boss"},
                {T::PvpArenaCount, "PvpArena"},      {T::ClanArenaCount, "ClanArena"}, {T::Role, "Role"}};
  // Each count beside its name, which the window's table writes from its dialog.
  for (const auto& count : counts) {
    platform::UIBuilder::CreateText(std::string(count.name) + "Label", &stats, "");
    platform::Text* value = parts.Text(count.type, count.name, &stats);
    if (count.type == T::Role) value->gameObject().AddComponent<ShownWithItsValue>()->value = value;
  }
  platform::UIBuilder::CreateText("QuestScoreLabel", &stats, "");
  GameObject& questScore = platform::UIBuilder::CreateRect("QuestScore", &stats)->gameObject();
  parts.Text(T::QuestScore, "Value", &questScore);
  // The jail mark with the time left in jail, shown only while the player is jailed.
  GameObject& lock = parts.Object(T::Lock, "Jail", &stats);
  platform::UIBuilder::CreateText("Label", &lock, "");
  parts.Text(T::Time, "Time", &lock);
  return questScore;
}

void BuildParts(CraftView& view) {
  WindowParts parts(view);
  parts.Text(T::Notify, "Notify");
  parts.Text(T::LevelNumber, "Level");
  parts.Slider(T::Progress, "LevelProgress");
  parts.Text(T::Progress, "Step");
  parts.Image(T::Glow, "Glow");
  parts.Image(T::Outline, "Outline");
  parts.Text(T::Chance, "Chance");
  platform::Button* craft = parts.Button(T::Craft, "Craft");
  parts.Image(T::Cost, "CostIcon", &craft->gameObject());
  parts.Text(T::Cost, "Cost", &craft->gameObject());
  parts.Button(T::Push, "Push");
  // The craft points, and the labels that float up or down as ingredients come and go.
  const struct {
    T type;
    const char* name;
  } points[] = {{T::CraftPoint, "CraftPoint"}, {T::Increase, "Increase"}, {T::Decrease, "Decrease"}};
  for (const auto& point : points) {
    GameObject& go = parts.Object(point.type, point.name);
    parts.Text(point.type, "Value", &go);
  }
  // Covers the window while a craft is in flight.
  parts.Object(T::Panel, "BlockRaycast").SetActive(false);
  parts.Color(T::FailColor, platform::Color{0.86f, 0.2f, 0.2f, 1});
  parts.Color(T::SuccessColor, platform::Color{3 / 255.0f, 190 / 255.0f, 0, 1});
}

void BuildParts(DailyQuestUI& row) {
  WindowParts parts(*row.uiElementHost.get(), row.gameObject());
  parts.Image(T::Description, "Icon");
  parts.Text(T::Description, "Name");
  parts.Slider(T::Progress, "Progress");
  parts.Text(T::Progress, "ProgressValue");
  parts.Image(T::InProgress, "ProgressMark");
  parts.Object(T::InProgress, "InProgress");
  parts.Object(T::Completed, "Completed");
  GameObject& points = parts.Object(T::AchievementQuestPoint, "QuestPoint");
  parts.Text(T::AchievementQuestPoint, "Value", &points);
  GameObject& title = parts.Object(T::CharacterTitle, "CharacterTitle");
  parts.Text(T::CharacterTitle, "Name", &title);
  platform::Button* claim = HandlerButton(row, "Claim", &DailyQuestUI::OnClickClaim);
  parts.host.AddSceneObject(&claim->gameObject(), T::Claim);
  // The go-to button's action depends on the quest; the row sets it as it loads one, and until then
  // it leads where a gameplay quest does.
  platform::Button* go = parts.Button(T::GoTo, "GoTo");
  BindToWindow(go->onClick, row, [](DailyQuestUI& cell) {
    if (cell.OnGoGameplay) cell.OnGoGameplay();
  });
  parts.host.AddSceneObject(&go->gameObject(), T::GoTo);
  TabButtonUI* reroll = parts.ButtonUI(T::Reroll, "Reroll");
  BindToWindow(reroll->uiButton->onClick, row, &DailyQuestUI::OnClickReroll);
}

void LayOutQuestRows(const std::vector<platform::Ref<DailyQuestUI>>& rows) {
  constexpr float kRowHeight = 124, kGap = 10;
  using window_look::Place;
  const auto part = [](platform::GameObject& row, const char* name) -> platform::RectTransform* {
    platform::Transform* t = row.transform().Find(name);
    return t ? platform::RectTransform::Of(&t->gameObject()) : nullptr;
  };
  float top = 0;
  for (const auto& ref : rows) {
    DailyQuestUI* cell = ref.get();
    if (!cell) continue;
    platform::GameObject& row = cell->gameObject();
    if (platform::RectTransform* rect = platform::RectTransform::Of(row)) {
      rect->SetAnchors({0, 1}, {1, 1});
      rect->SetPivot({0.5f, 1});
      rect->SetSizeDelta({0, kRowHeight});
      rect->SetAnchoredPosition({0, top});
    }
    top -= kRowHeight + kGap;
    auto* plate = row.GetComponent<platform::Image>();
    if (!plate) plate = row.AddComponent<platform::Image>();
    plate->SetColor({0.22f, 0.26f, 0.34f, 1});
    plate->SetRaycastTarget(false);
    const struct {
      const char* name;
      platform::Vector2 anchor, position, size;
      float font;  // 0: no label of its own
      platform::TextAnchor alignment;
    } parts[] = {
        {"Icon", {0, 0.5f}, {14, 0}, {84, 84}, 0, platform::TextAnchor::MiddleLeft},
        {"Name", {0, 1}, {112, -10}, {500, 56}, 30, platform::TextAnchor::MiddleLeft},
        {"Progress", {0, 0}, {112, 18}, {360, 26}, 0, platform::TextAnchor::MiddleLeft},
        {"ProgressValue", {0, 0}, {484, 10}, {140, 42}, 26, platform::TextAnchor::MiddleLeft},
        {"Claim", {1, 0.5f}, {-14, 0}, {200, 88}, 30, platform::TextAnchor::MiddleCenter},
        {"GoTo", {1, 0.5f}, {-14, 0}, {200, 88}, 30, platform::TextAnchor::MiddleCenter},
        {"Reroll", {1, 0.5f}, {-226, 0}, {130, 88}, 26, platform::TextAnchor::MiddleCenter},
    };
    for (const auto& p : parts) {
      platform::RectTransform* rect = part(row, p.name);
      if (!rect) continue;
      Place(*rect, p.anchor, p.position, p.size);
      if (p.font <= 0) continue;
      if (rect->GetComponent<platform::Button>()) {
        if (auto* image = rect->GetComponent<platform::Image>()) window_look::Plate(*image);
        if (auto* label = rect->GetComponentInChildren<platform::Text>(true)) label->SetFontSize(p.font);
      } else if (auto* text = rect->GetComponent<platform::Text>()) {
        window_look::Label(*text, p.font, p.alignment);
      }
    }
  }
}

void BuildParts(EndSeasonView& view) {
  WindowParts parts(view);
  parts.Text(T::Reset, "Title");
  parts.Object(T::TipEquipment, "TipEquipment");
  parts.Object(T::TipCurrency, "TipCurrency");
  GameObject& currency = parts.Object(T::Currency, "Currency");
  for (const auto& [type, name] : {std::pair{T::Diamond, "Diamond"}, std::pair{T::Shard, "Shard"}}) {
    GameObject& row = parts.Object(type, name, &currency);
    parts.Text(type, "Amount", &row);
  }
  parts.Button(T::Completed, "Completed");
}

namespace {

// A help page: its title and icon, its text and screenshot (a short page) or the same in a scroll
// (a long one) in one place, the page bar, and a quest level's reward line, note and rewards.
constexpr window_layout::Spot kHelpShotSpots[] = {{.path = "Screenshot", .role = window_layout::Role::Picture}};
constexpr window_layout::Table kHelpShot{.spots = kHelpShotSpots, .padding = 0};
constexpr window_layout::Spot kHelpPageSpots[] = {
    {.path = "Text", .role = window_layout::Role::Text},
    {.path = "ScreenshotPanel", .role = window_layout::Role::Group, .height = -1, .inner = &kHelpShot},
};
constexpr window_layout::Table kHelpPage{.spots = kHelpPageSpots, .padding = 0};
constexpr window_layout::Spot kHelpScrollSpots[] = {
    {.path = "Panel", .role = window_layout::Role::Group, .height = -1, .inner = &kHelpPage}};
constexpr window_layout::Table kHelpScroll{.spots = kHelpScrollSpots, .padding = 0};
constexpr window_layout::Spot kHelpPagesSpots[] = {
    {.path = "Previous", .role = window_layout::Role::Button, .caption = caption::kPrevious},
    {.path = "CurrentPage", .role = window_layout::Role::Caption, .flow = window_layout::Flow::Beside},
    {.path = "Next",
     .role = window_layout::Role::Button,
     .caption = caption::kNext,
     .flow = window_layout::Flow::Beside},
};
constexpr window_layout::Table kHelpPages{.spots = kHelpPagesSpots, .padding = 0};
constexpr window_layout::Spot kHelpPanelSpots[] = {
    {.path = "Background", .role = window_layout::Role::Fill},
    {.path = "Icon", .role = window_layout::Role::Icon, .width = 96},
    {.path = "Title", .role = window_layout::Role::Title, .flow = window_layout::Flow::Beside},
    {.path = "Close",
     .role = window_layout::Role::Button,
     .caption = caption::kClose,
     .width = 200,
     .flow = window_layout::Flow::Beside},
    {.path = "ShortDescription", .role = window_layout::Role::Group, .height = -3, .inner = &kHelpPage},
    {.path = "Scroll", .role = window_layout::Role::Group, .flow = window_layout::Flow::Over, .inner = &kHelpScroll},
    {.path = "RewardLine", .role = window_layout::Role::Group, .height = 60},
    {.path = "RandomNote", .role = window_layout::Role::Group, .height = 60},
    {.path = "Rewards", .role = window_layout::Role::Group, .height = 150},
    {.path = "Pages", .role = window_layout::Role::Group, .height = 104, .inner = &kHelpPages},
};
constexpr window_layout::Table kHelpPanel{.spots = kHelpPanelSpots};
constexpr window_layout::Spot kHelpPopupSpots[] = {
    {.path = "Panel", .role = window_layout::Role::Group, .height = -1, .inner = &kHelpPanel}};
constexpr window_layout::Table kHelpPopup{.spots = kHelpPopupSpots, .panel = {1000, 1500}, .landscape = {1500, 1000}};

}  // namespace

void BuildParts(HelpViewPopup& view) {
  WindowParts parts(view);
  GameObject& panel = parts.Object(T::Panel, "Panel");
  view.background = platform::UIBuilder::CreateRect("Background", &panel);
  parts.Text(T::Label, "Title", &panel);
  parts.Image(T::Icon, "Icon", &panel);
  // The pop-up opens over any window and has no other way out.
  BindToWindow(WindowParts::MakeButton("Close", panel)->onClick, view, &HelpViewPopup::Close);
  // A short page: its text and its screenshot.
  GameObject& shortDescription = parts.Object(T::Description, "ShortDescription", &panel);
  parts.Text(T::Description, "Text", &shortDescription);
  view.screenshotPanel = platform::UIBuilder::CreateRect("ScreenshotPanel", &shortDescription);
  parts.Image(T::Screenshot, "Screenshot", &view.screenshotPanel->gameObject());
  // A long or paged one scrolls, in a registry of its own.
  GameObject& scrollArea = platform::UIBuilder::CreateRect("Scroll", &panel)->gameObject();
  WindowParts scroll(*scrollArea.AddComponent<UIElementHost>(), scrollArea);
  view.scrollDialogMono = &scroll.host;
  GameObject& scrollPanel = scroll.Object(T::Panel, "Panel");
  scroll.Text(T::Description, "Text", &scrollPanel);
  view.scrollScreenshotPanel = platform::UIBuilder::CreateRect("ScreenshotPanel", &scrollPanel);
  scroll.Image(T::Screenshot, "Screenshot", &view.scrollScreenshotPanel->gameObject());
  // The page bar of a page list.
  view.pageRect = platform::UIBuilder::CreateRect("Pages", &panel);
  GameObject& pages = view.pageRect->gameObject();
  parts.Button(T::Previous, "Previous", &pages);
  parts.Text(T::CurrentPage, "CurrentPage", &pages);
  parts.Button(T::Next, "Next", &pages);
  // A quest level's rewards: the reward line, the note on random rewards and the reward list (its
  // pop-up is the scene's own).
  parts.Object(T::RewardLine, "RewardLine", &panel);
  parts.Object(T::Guide, "RandomNote", &panel);
  parts.Object(T::Rewardted, "Rewards", &panel);
  window_layout::Place(view.gameObject(), kHelpPopup);
}

namespace {

// A line of the reward history: the sender's and the reward's pictures, the line and its time.
constexpr window_layout::Spot kHistoryRowSpots[] = {
    {.path = "Tap", .role = window_layout::Role::Fill},
    {.path = "Sender", .role = window_layout::Role::Icon, .height = 64, .width = 64},
    {.path = "Item", .role = window_layout::Role::Icon, .height = 64, .width = 64, .flow = window_layout::Flow::Beside},
    {.path = "Description", .role = window_layout::Role::Text, .flow = window_layout::Flow::Beside},
    {.path = "Time", .role = window_layout::Role::Value, .width = 380, .flow = window_layout::Flow::Beside},
};
constexpr window_layout::Table kHistoryRow{.spots = kHistoryRowSpots, .padding = 10};
// A character's face, its layers over each other, back to front: the frame behind the figure.
constexpr const char* kAvatarLayers[] = {"Frame",    "Body",           "ArmLeft",  "ArmRight", "Head",
                                         "HairBack", "Hair",           "FaceHair", "EyeLeft",  "EyeLeftColour",
                                         "EyeRight", "EyeRightColour", "HairFront"};
constexpr window_layout::Spot kAvatarSpots[] = {
    {.path = "Frame", .role = window_layout::Role::Picture, .height = -1},
    {.path = "Body", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
    {.path = "ArmLeft", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
    {.path = "ArmRight", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
    {.path = "Head", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
    {.path = "HairBack", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
    {.path = "Hair", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
    {.path = "FaceHair", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
    {.path = "EyeLeft", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
    {.path = "EyeLeftColour", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
    {.path = "EyeRight", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
    {.path = "EyeRightColour", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
    {.path = "HairFront", .role = window_layout::Role::Picture, .flow = window_layout::Flow::Over},
};
constexpr window_layout::Table kAvatar{.spots = kAvatarSpots, .padding = 0};
// The character a tapped row names: its face and its name.
constexpr window_layout::Spot kHistoryCharacterSpots[] = {
    {.path = "Avatar", .role = window_layout::Role::Group, .height = -1, .width = 220, .inner = &kAvatar},
    {.path = "Name", .role = window_layout::Role::Label, .flow = window_layout::Flow::Beside},
};
constexpr window_layout::Table kHistoryCharacter{.spots = kHistoryCharacterSpots, .padding = 20};

// The face widget with its layers, under `parent`.
AvatarUI& MakeAvatar(GameObject& parent) {
  GameObject& face = platform::UIBuilder::CreateRect("Avatar", &parent)->gameObject();
  auto* avatar = face.AddComponent<AvatarUI>();
  std::vector<platform::Image*> layers;
  for (const char* name : kAvatarLayers) {
    platform::Image* layer = platform::UIBuilder::CreateImage(name, &face);
    layer->SetRaycastTarget(false);
    layers.push_back(layer);
  }
  avatar->frame = layers[0];
  avatar->body = layers[1];
  avatar->armLeft = layers[2];
  avatar->armRight = layers[3];
  avatar->head = layers[4];
  avatar->hairBack = layers[5];
  avatar->hair = layers[6];
  avatar->faceHair = layers[7];
  avatar->left_Eyes = {layers[8], layers[9]};
  avatar->right_Eyes = {layers[10], layers[11]};
  avatar->hairFront = layers[12];
  avatar->avatarShowObj = &face;
  return *avatar;
}

constexpr window_layout::Spot kHistoryPanelSpots[] = {
    {.path = "Title", .role = window_layout::Role::Title, .caption = caption::kRewardHistory, .width = -3},
    {.path = "Close",
     .role = window_layout::Role::Button,
     .caption = caption::kClose,
     .width = 200,
     .flow = window_layout::Flow::Beside},
    {.path = "Rows", .role = window_layout::Role::Group, .height = -1},
    {.path = "Empty",
     .role = window_layout::Role::Caption,
     .caption = caption::kNoRewardsYet,
     .flow = window_layout::Flow::Over},
    {.path = "Character", .role = window_layout::Role::Panel, .height = 260, .inner = &kHistoryCharacter},
};
constexpr window_layout::Table kHistoryPanel{.spots = kHistoryPanelSpots, .padding = 0};
constexpr window_layout::Spot kHistorySpots[] = {
    {.path = "Panel", .role = window_layout::Role::Group, .height = -1, .inner = &kHistoryPanel}};
constexpr window_layout::Table kHistory{.spots = kHistorySpots, .panel = {1000, 1500}, .landscape = {1500, 1000}};

GameObject* MakeHistoryRow() {
  GameObject& row =
      platform::UIBuilder::CreateRect("HistoryRewardCell", static_cast<GameObject*>(nullptr))->gameObject();
  auto* cell = row.AddComponent<HistoryRewardCell>();
  cell->background = row.AddComponent<platform::Image>();
  cell->background->SetRaycastTarget(false);
  cell->button = WindowParts::MakeButton("Tap", row);
  // A dark veil over the rarity's colour, so that the row's light texts read on any rarity.
  if (auto* face = cell->button->gameObject().GetComponent<platform::Image>())
    face->SetColor({0.1f, 0.11f, 0.14f, 0.75f});
  cell->senderIcon = platform::UIBuilder::CreateImage("Sender", &row);
  cell->itemIcon = platform::UIBuilder::CreateImage("Item", &row);
  cell->description = platform::UIBuilder::CreateText("Description", &row, "");
  cell->time = platform::UIBuilder::CreateText("Time", &row, "");
  // The window stacks its rows down from their parent's top edge, one cell apart.
  if (platform::RectTransform* rect = platform::RectTransform::Of(row))
    window_look::Place(*rect, {0.5f, 1}, {0, 0}, {940, HistoryRewardView::kCellSize - 10});
  window_layout::PlaceNow(row, kHistoryRow, {940, HistoryRewardView::kCellSize - 10});
  return &row;
}

}  // namespace

void BuildParts(HistoryRewardView& view) {
  platform::ObjectPools::Current().CreatePool(view.cellPoolName, &MakeHistoryRow);
  WindowParts parts(view);
  GameObject& panel = parts.Object(T::Panel, "Panel");
  // The window's own group, so that the closed window's backing takes no tap either.
  parts.FadeGroup(T::View);
  platform::UIBuilder::CreateText("Title", &panel, "");
  HandlerButton(view, "Close", &HistoryRewardView::Close, &panel);
  GameObject& rows = platform::UIBuilder::CreateRect("Rows", &panel)->gameObject();
  rows.AddComponent<platform::RectMask2D>();
  // The rows hang from the list's top edge.
  platform::RectTransform* top = platform::UIBuilder::CreateRect("Lines", &rows);
  top->SetAnchors({0, 1}, {1, 1});
  top->SetPivot({0.5f, 1});
  top->SetSizeDelta({0, 0});
  top->SetAnchoredPosition({0, 0});
  view.scroller = &top->gameObject();
  view.emptyNote = &platform::UIBuilder::CreateText("Empty", &panel, "")->gameObject();
  GameObject& character = platform::UIBuilder::CreateRect("Character", &panel)->gameObject();
  view.detailCharacterPanel = &character;
  view.detailCharacterAvatar = &MakeAvatar(character);
  view.detailCharacterName = platform::UIBuilder::CreateText("Name", &character, "");
  window_layout::Place(view.gameObject(), kHistory);
  view.HideCharacterDetails();
}

namespace {

// A page about one thing (a mob, a boss, a subject of the help): its name and a close button, its
// picture, and what it says.
constexpr window_layout::Spot kGuidePageSpots[] = {
    {.path = "Name", .role = window_layout::Role::Title, .width = -3},
    {.path = "Close",
     .role = window_layout::Role::Button,
     .caption = caption::kClose,
     .width = 200,
     .flow = window_layout::Flow::Beside},
    {.path = "Icon", .role = window_layout::Role::Picture, .height = 320},
    {.path = "Description", .role = window_layout::Role::Text, .height = -1},
};
constexpr window_layout::Table kGuidePage{.spots = kGuidePageSpots, .panel = {1000, 1100}, .landscape = {1400, 900}};
// A page without a picture (most questions of the help): what it says takes the picture's room.
constexpr window_layout::Spot kGuideTextSpots[] = {
    kGuidePageSpots[0],
    kGuidePageSpots[1],
    {.path = "Description", .role = window_layout::Role::Text, .height = -1},
};
constexpr window_layout::Table kGuideText{.spots = kGuideTextSpots, .panel = {1000, 1100}, .landscape = {1400, 900}};

// Lays the page out with its picture's row while it has a picture, without it otherwise.
class GuidePictureRoom : public platform::Component {
 public:
  platform::Ref<platform::Image> icon;

 protected:
  void Update() override {
    const platform::Image* image = icon.get();
    const bool picture = image && image->enabled() && image->sprite();
    if (placed_ && picture == picture_) return;
    placed_ = true;
    picture_ = picture;
    window_layout::Place(gameObject(), picture ? kGuidePage : kGuideText);
  }

 private:
  bool placed_ = false, picture_ = false;
};

template <typename View>
void BuildGuidePage(View& view) {
  WindowParts parts(view);
  parts.Text(T::Name, "Name");
  HandlerButton(view, "Close", &View::Close);
  platform::Image* icon = parts.Image(T::Icon, "Icon");
  parts.Text(T::Description, "Description");
  window_layout::Place(view.gameObject(), kGuidePage);
  view.gameObject().template AddComponent<GuidePictureRoom>()->icon = icon;
}

}  // namespace

void BuildParts(MobBossGuideView& view) { BuildGuidePage(view); }

void BuildParts(NpcClanView& view) {
  WindowParts parts(view);
  parts.Object(T::RoyalForce, "RoyalForce");
  parts.Object(T::Assassin, "Assassin");
  parts.Button(T::Close, "Close");
}

namespace {

// The season's name and the time it has left, as a small panel; the figures under a line that says
// what they count, as the bare four pairs read as a clock.
constexpr int32_t kSeasonEndsIn = 2987;
constexpr window_layout::Spot kSeasonInfoSpots[] = {
    {.path = "Title", .role = window_layout::Role::Title},
    {.path = "Close",
     .role = window_layout::Role::Button,
     .caption = caption::kClose,
     .width = 200,
     .flow = window_layout::Flow::Beside},
    {.path = "TimeLabel", .role = window_layout::Role::Caption, .caption = kSeasonEndsIn},
    {.path = "Time", .role = window_layout::Role::Caption},
};
constexpr window_layout::Table kSeasonInfo{.spots = kSeasonInfoSpots, .panel = {900, 0}};

}  // namespace

void BuildParts(SeasonInfoView& view) {
  WindowParts parts(view);
  parts.Text(T::Title, "Title");
  BindToWindow(WindowParts::MakeButton("Close", view.gameObject())->onClick, view, &SeasonInfoView::Close);
  platform::UIBuilder::CreateText("TimeLabel", &view.gameObject(), "")->SetRaycastTarget(false);
  parts.Text(T::Time, "Time");
  window_layout::Place(view.gameObject(), kSeasonInfo);
}

namespace {

// The community window: its title and close, and the six links two by two, each with the mark of
// its reward at its corner.
constexpr window_layout::Spot kSocialSpots[] = {
    {.path = "Title", .role = window_layout::Role::Title, .caption = caption::kCommunity, .width = -3},
    {.path = "Close",
     .role = window_layout::Role::Button,
     .caption = caption::kClose,
     .width = 200,
     .flow = window_layout::Flow::Beside},
    {.path = "Fanpage", .role = window_layout::Role::Button, .caption = caption::kFanPage},
    {.path = "Discord",
     .role = window_layout::Role::Button,
     .caption = caption::kDiscord,
     .flow = window_layout::Flow::Beside},
    {.path = "TikTok", .role = window_layout::Role::Button, .caption = caption::kTikTok},
    {.path = "Youtube",
     .role = window_layout::Role::Button,
     .caption = caption::kYouTube,
     .flow = window_layout::Flow::Beside},
    {.path = "Wiki", .role = window_layout::Role::Button, .caption = caption::kWiki},
    {.path = "RateUs",
     .role = window_layout::Role::Button,
     .caption = caption::kRateUs,
     .flow = window_layout::Flow::Beside},
    {.path = "Fanpage/Reward", .role = window_layout::Role::Mark, .height = 36},
    {.path = "Discord/Reward", .role = window_layout::Role::Mark, .height = 36},
    {.path = "TikTok/Reward", .role = window_layout::Role::Mark, .height = 36},
    {.path = "Youtube/Reward", .role = window_layout::Role::Mark, .height = 36},
    {.path = "Wiki/Reward", .role = window_layout::Role::Mark, .height = 36},
    {.path = "RateUs/Reward", .role = window_layout::Role::Mark, .height = 36},
};
constexpr window_layout::Table kSocial{.spots = kSocialSpots, .panel = {900, 0}};

}  // namespace

void BuildParts(SocialView& view) {
  WindowParts parts(view);
  parts.FadeGroup(T::Parent);
  platform::UIBuilder::CreateText("Title", &view.gameObject(), "");
  HandlerButton(view, "Close", &SocialView::Close);
  // Each page's button, with the mark of a reward still to claim for visiting it.
  const struct {
    T type;
    const char* name;
  } links[] = {{T::Fanpage, "Fanpage"}, {T::Discord, "Discord"}, {T::TikTok, "TikTok"},
               {T::Youtube, "Youtube"}, {T::Wiki, "Wiki"},       {T::RateUs, "RateUs"}};
  for (const auto& link : links) {
    TabButtonUI* button = parts.ButtonUI(link.type, link.name);
    // The reward's mark: a gold dot, shown while the page's reward waits.
    platform::Image* mark = platform::UIBuilder::CreateImage("Reward", &button->gameObject());
    mark->SetColor({0.95f, 0.75f, 0.2f, 1});
    mark->SetRaycastTarget(false);
    parts.FadeGroup(link.type, &mark->gameObject());
  }
  window_layout::Place(view.gameObject(), kSocial);
}

void BuildParts(SurvivalBattleHUDView& view) {
  WindowParts parts(view);
  parts.FadeGroup(T::Parent);
  parts.Object(T::HUD, "HUD");
  GameObject& notify = parts.Object(T::Notify, "Notify");
  parts.Text(T::Content, "Content", &notify);
}

namespace {

// The trips to the event lands: a title and a button a land, and the way back.
constexpr window_layout::Spot kLandTripsSpots[] = {
    {.path = "Title", .role = window_layout::Role::Title, .caption = caption::kTravel},
    {.path = "UndeadZone", .role = window_layout::Role::Button, .caption = caption::kUndeadLand},
    {.path = "BattleTeam", .role = window_layout::Role::Button, .caption = caption::kWarLand},
    {.path = "Survival", .role = window_layout::Role::Button, .caption = caption::kSurvivalLand},
    {.path = "Close", .role = window_layout::Role::Button, .caption = caption::kClose},
};
constexpr window_layout::Table kLandTrips{.spots = kLandTripsSpots, .panel = {900, 0}};

}  // namespace

void BuildParts(TeleportUndeadView& view) {
  WindowParts parts(view);
  platform::UIBuilder::CreateText("Title", &view.gameObject(), "");
  const struct {
    T type;
    const char* name;
  } buttons[] = {
      {T::UndeadZone, "UndeadZone"}, {T::BattleTeam, "BattleTeam"}, {T::Survival, "Survival"}, {T::Close, "Close"}};
  for (const auto& button : buttons) parts.ButtonUI(button.type, button.name);
  window_layout::Place(view.gameObject(), kLandTrips);
}

namespace {

// The tooltip box that opens beside a stat row or a help mark: the stat's picture and name with the
// close button, the current and highest values, the explanation, and the ingredient that raises it.
constexpr window_layout::Spot kTooltipIngredientSpots[] = {
    {.path = "IngredientIcon", .role = window_layout::Role::Icon, .height = 56, .width = 56},
    {.path = "Ingredient", .role = window_layout::Role::Label, .flow = window_layout::Flow::Beside},
};
constexpr window_layout::Table kTooltipIngredient{.spots = kTooltipIngredientSpots, .padding = 0};
constexpr window_layout::Spot kTooltipSpots[] = {
    {.path = "StatIcon", .role = window_layout::Role::Icon, .height = 72, .width = 72},
    {.path = "Stat", .role = window_layout::Role::Heading, .flow = window_layout::Flow::Beside},
    {.path = "Close",
     .role = window_layout::Role::Button,
     .caption = caption::kClose,
     .width = 170,
     .flow = window_layout::Flow::Beside},
    {.path = "Current", .role = window_layout::Role::Label},
    {.path = "Max", .role = window_layout::Role::Label},
    {.path = "Description", .role = window_layout::Role::Text, .height = -1},
    {.path = "IngredientRow", .role = window_layout::Role::Group, .height = 64, .inner = &kTooltipIngredient},
};
constexpr window_layout::Table kTooltip{.spots = kTooltipSpots, .padding = 20};
constexpr platform::Vector2 kTooltipSize{640, 460};

}  // namespace

void BuildParts(TooltipView& view) {
  WindowParts parts(view);
  GameObject& box = parts.Object(T::View, "Tooltip");
  window_look::Back(box);
  platform::RectTransform::Of(box)->SetSizeDelta(kTooltipSize);
  parts.FadeGroup(T::Popup, &box);
  parts.Text(T::Description, "Description", &box);
  parts.Image(T::Stat, "StatIcon", &box);
  parts.Text(T::Stat, "Stat", &box);
  parts.Text(T::InProgress, "Current", &box);
  parts.Text(T::Max, "Max", &box);
  // The ingredient's picture and name in a row of their own, which the box hides as one.
  GameObject& ingredient = platform::UIBuilder::CreateRect("IngredientRow", &box)->gameObject();
  parts.Image(T::Ingredient, "IngredientIcon", &ingredient);
  parts.Text(T::Ingredient, "Ingredient", &ingredient);
  TabButtonUI* close = parts.ButtonUI(T::Close, "Close", &box);
  if (platform::Button* button = close ? close->uiButton.get() : nullptr)
    BindToWindow(button->onClick, view, &TooltipView::OnClickClose);
  window_layout::PlaceNow(box, kTooltip, kTooltipSize);
}

void BuildParts(TutorialView& view) {
  WindowParts parts(view);
  parts.Text(T::Description, "Description");
  // The focus button is the marker itself: hidden until a driver points somewhere, so no bare plate
  // stands on the screen.
  if (platform::Button* focus = parts.Button(T::Focus, "Focus"))
    view.focus = platform::RectTransform::Of(focus->gameObject());
  parts.Button(T::Revive, "Revive");
}

namespace {

// The jail: its title and close, and either the jailer's greeting to a free player or, to a jailed
// one, the time left, why, and the two ways out, each button with its label over its price.
constexpr window_layout::Spot kJailPaySpots[] = {
    {.path = "Label", .role = window_layout::Role::Caption},
    {.path = "Cost", .role = window_layout::Role::Caption},
};
constexpr window_layout::Table kJailPay{.spots = kJailPaySpots, .padding = 8};
constexpr window_layout::Spot kJailFreeSpots[] = {{.path = "NPC", .role = window_layout::Role::Text}};
constexpr window_layout::Table kJailFree{.spots = kJailFreeSpots, .padding = 0};
constexpr window_layout::Spot kJailedSpots[] = {
    {.path = "Time", .role = window_layout::Role::Caption},
    {.path = "Description", .role = window_layout::Role::Text},
    {.path = "UnlockHour", .role = window_layout::Role::Group, .height = 140, .inner = &kJailPay},
    {.path = "UnlockAll",
     .role = window_layout::Role::Group,
     .height = 140,
     .flow = window_layout::Flow::Beside,
     .inner = &kJailPay},
};
constexpr window_layout::Table kJailed{.spots = kJailedSpots, .padding = 0};
constexpr window_layout::Spot kJailSpots[] = {
    {.path = "Title", .role = window_layout::Role::Title, .caption = caption::kJail, .width = -3},
    {.path = "Close",
     .role = window_layout::Role::Button,
     .caption = caption::kClose,
     .width = 200,
     .flow = window_layout::Flow::Beside},
    {.path = "Free", .role = window_layout::Role::Group, .height = -1, .inner = &kJailFree},
    {.path = "Jailed",
     .role = window_layout::Role::Group,
     .height = -1,
     .flow = window_layout::Flow::Over,
     .inner = &kJailed},
};
constexpr window_layout::Table kJail{.spots = kJailSpots, .panel = {900, 0}};

}  // namespace

void BuildParts(UnlockJailView& view) {
  WindowParts parts(view);
  platform::UIBuilder::CreateText("Title", &view.gameObject(), "");
  HandlerButton(view, "Close", &UnlockJailView::Close);
  // A free player's panel: the jailer's greeting.
  GameObject& free = parts.Object(T::Unlock, "Free");
  parts.Text(T::NPC, "NPC", &free);
  // The jailed player's panel: the time left and the two ways to pay out.
  GameObject& jailed = parts.Object(T::Lock, "Jailed");
  parts.Text(T::Time, "Time", &jailed);
  parts.Text(T::Description, "Description", &jailed);
  const platform::Ref<UnlockJailView> self(&view);
  platform::Button* hour = parts.Button(T::Min, "UnlockHour", &jailed);
  hour->onClick.AddListener([self] {
    if (UnlockJailView* window = self.get()) window->Unlock1Hour();
  });
  parts.Text(T::Min, "Label", &hour->gameObject());
  parts.Text(T::Cost, "Cost", &hour->gameObject());
  platform::Button* all = parts.Button(T::Max, "UnlockAll", &jailed);
  all->onClick.AddListener([self] {
    if (UnlockJailView* window = self.get()) window->UnlockFullTime();
  });
  parts.Text(T::Max, "Label", &all->gameObject());
  parts.Text(T::Unlock, "Cost", &all->gameObject());
  for (platform::Button* pay : {hour, all})
    if (auto* plate = pay->GetComponent<platform::Image>()) plate->SetColor(window_look::kButton);
  window_layout::Place(view.gameObject(), kJail);
}

void BuildParts(WikiPageView& view) { BuildGuidePage(view); }

namespace {

// The shortcut shows all through play: it keeps to the screen's left edge, just below the HUD's stat
// column (as high in portrait as in landscape) and above the chat, clear of the HUD's buttons.
constexpr window_layout::Spot kShortcutSpots[] = {
    {.role = window_layout::Role::Gap, .height = 510},
    {.path = "Auto", .role = window_layout::Role::Button, .height = 100, .width = 100},
    {.role = window_layout::Role::Gap, .width = -1, .flow = window_layout::Flow::Beside},
    {.role = window_layout::Role::Gap, .height = -1},
};
constexpr window_layout::Table kShortcut{.spots = kShortcutSpots, .padding = 20};

}  // namespace

void BuildParts(AutomationShortcutView& view) {
  platform::Button* button = HandlerButton(view, "Auto", &AutomationShortcutView::OnClickAutoButton);
  // The HUD's automation picture on the button; its state icons show nothing until theirs come.
  if (auto* plate = button->GetComponent<platform::Image>()) {
    plate->SetSprite(platform::Resources::LoadSprite("Sprites/UI/HudButtons[Automation]"));
    plate->SetPreserveAspect(true);
    if (!plate->sprite()) plate->SetColor({0, 0, 0, 0.45f});
  }
  for (platform::Ref<platform::GameObject>* icon : {&view.iconAuto, &view.iconGears}) {
    platform::Image* image =
        platform::UIBuilder::CreateImage(icon == &view.iconAuto ? "IconAuto" : "IconGears", &button->gameObject());
    image->SetDrawnEmpty(false);
    *icon = &image->gameObject();
  }
  window_layout::Place(view.gameObject(), kShortcut);
}

namespace {

// A question's row: a plate over it that unfolds it, the question on its first line and the
// answer under it while unfolded.
constexpr platform::Color kFaqRowPlate{0.2f, 0.22f, 0.28f, 1};
// A row's question is its button: a tap on it unfolds the answer under it.
constexpr window_layout::Spot kFaqQuestionSpots[] = {
    {.path = "Question", .role = window_layout::Role::Label, .height = -1},
};
constexpr window_layout::Table kFaqQuestion{.spots = kFaqQuestionSpots, .padding = 0};
constexpr window_layout::Spot kFaqRowSpots[] = {
    {.path = "Tap", .role = window_layout::Role::Group, .height = 76, .inner = &kFaqQuestion},
    {.path = "Answer", .role = window_layout::Role::Text},
};
constexpr window_layout::Table kFaqRow{.spots = kFaqRowSpots, .padding = 10};
constexpr window_layout::Spot kFaqSpots[] = {
    {.path = "Title", .role = window_layout::Role::Title, .caption = caption::kQuestionsAndAnswers, .width = -3},
    {.path = "Close",
     .role = window_layout::Role::Button,
     .caption = caption::kClose,
     .width = 200,
     .flow = window_layout::Flow::Beside},
    {.path = "List", .role = window_layout::Role::Group, .height = -1},
    {.path = "Empty",
     .role = window_layout::Role::Caption,
     .caption = caption::kNoQuestions,
     .flow = window_layout::Flow::Over},
};
constexpr window_layout::Table kFaq{.spots = kFaqSpots, .panel = {1000, 1500}, .landscape = {1500, 1000}};

}  // namespace

void BuildParts(FAQView& view) {
  platform::UIBuilder::CreateText("Title", &view.gameObject(), "");
  HandlerButton(view, "Close", &FAQView::Close);
  GameObject& list = platform::UIBuilder::CreateRect("List", &view.gameObject())->gameObject();
  list.AddComponent<platform::RectMask2D>();
  view.scroller = list.AddComponent<SocialListView>();
  view.scroller->viewportFromRect = true;
  view.emptyNote = &platform::UIBuilder::CreateText("Empty", &view.gameObject(), "")->gameObject();
  // The template stands outside the window, as a pool's row does: only its copies are the list's.
  GameObject& row = platform::UIBuilder::CreateRect("FAQCellView", static_cast<GameObject*>(nullptr))->gameObject();
  row.SetActive(false);
  auto* cell = row.AddComponent<FAQCellView>();
  cell->layoutElement = row.AddComponent<platform::LayoutElement>();
  cell->button = platform::UIBuilder::CreateButton("Tap", &row);
  cell->questionText = platform::UIBuilder::CreateText("Question", &cell->button->gameObject(), "");
  // The question reads in light letters on the row's own dark plate.
  if (auto* face = cell->button->gameObject().GetComponent<platform::Image>()) face->SetColor(kFaqRowPlate);
  cell->answerText = platform::UIBuilder::CreateText("Answer", &row, "");
  cell->answerTextTransform = platform::RectTransform::Of(cell->answerText->gameObject());
  // The row's texts lie on its button: a tap on them is the button's.
  cell->questionText->SetRaycastTarget(false);
  cell->answerText->SetRaycastTarget(false);
  // A row reads apart from the next on its own plate.
  auto* plate = row.AddComponent<platform::Image>();
  plate->SetColor(kFaqRowPlate);
  plate->SetRaycastTarget(false);
  window_layout::PlaceNow(row, kFaqRow, {940, view.colapseSize - 8});
  view.cellTemplate = cell;
  window_layout::Place(view.gameObject(), kFaq);
}

void BuildParts(GiftcodeView& view) {
  platform::UIBuilder::CreateText("Title", &view.gameObject(), "");
  view.inputField = platform::UIBuilder::CreateInputField("Code", &view.gameObject());
  HandlerButton(view, "Submit", &GiftcodeView::OnClickRequestGiftcode);
  HandlerButton(view, "Close", &GiftcodeView::Close);
  window_layout::Place(view.gameObject(), kGiftcode);
}

namespace {

// The help menu: its title, the way to the questions and answers, and its close.
constexpr window_layout::Spot kHelpSpots[] = {
    {.path = "Title", .role = window_layout::Role::Title, .caption = caption::kHelp},
    {.path = "FAQ", .role = window_layout::Role::Button, .caption = caption::kQuestionsAndAnswers},
    {.path = "Close", .role = window_layout::Role::Button, .caption = caption::kClose},
};
constexpr window_layout::Table kHelp{.spots = kHelpSpots, .panel = {900, 0}};

}  // namespace

void BuildParts(HelpView& view) {
  platform::UIBuilder::CreateText("Title", &view.gameObject(), "");
  HandlerButton(view, "FAQ", &HelpView::OnClickFAQ);
  HandlerButton(view, "Close", &HelpView::Close);
  window_layout::Place(view.gameObject(), kHelp);
}

namespace {

// The rate prompt: its title, the question, and the two answers.
constexpr window_layout::Spot kRateUsSpots[] = {
    {.path = "Title", .role = window_layout::Role::Title, .caption = caption::kRateUs},
    {.path = "Text", .role = window_layout::Role::Text, .caption = caption::kRateUsAsk, .height = 140},
    {.path = "Rate", .role = window_layout::Role::Button, .caption = caption::kRateUs},
    {.path = "Later",
     .role = window_layout::Role::Button,
     .caption = caption::kLater,
     .flow = window_layout::Flow::Beside},
};
constexpr window_layout::Table kRateUs{.spots = kRateUsSpots, .panel = {900, 0}};

}  // namespace

void BuildParts(RateUsView& view) {
  platform::UIBuilder::CreateText("Title", &view.gameObject(), "");
  platform::UIBuilder::CreateText("Text", &view.gameObject(), "");
  HandlerButton(view, "Rate", &RateUsView::RateUs);
  HandlerButton(view, "Later", &RateUsView::Close);
  window_layout::Place(view.gameObject(), kRateUs);
}

void BuildParts(OTPView& view) {
  platform::UIBuilder::CreateText("Title", &view.gameObject(), "");
  BuildCodeEntry(view, view.inputOTPCode, OTPView::otpLength);
  HandlerButton(view, "Submit", &OTPView::OnClickSubmitButton);
  HandlerButton(view, "Close", &OTPView::OnClickClose);
  GameObject& loading = platform::UIBuilder::CreateRect("Loading", &view.gameObject())->gameObject();
  view.loading = loading.AddComponent<platform::CanvasGroup>();
  window_layout::Place(view.gameObject(), CodeForm<caption::kVerificationCode>::kTable);
}

void BuildParts(PinView& view) {
  platform::UIBuilder::CreateText("Title", &view.gameObject(), "");
  BuildCodeEntry(view, view.inputCode, view.boxes.boxes());
  HandlerButton(view, "Submit", &PinView::OnClickSubmitButton);
  HandlerButton(view, "Close", &PinView::Close);
  window_layout::Place(view.gameObject(), CodeForm<caption::kWalletPin>::kTable);
}

namespace {

using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

// A small panel: its title, the trip to the centre land and a close button.
constexpr Spot kTeleportSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kTravel},
    {.path = "CenterLand", .role = Role::Button, .caption = caption::kToCentreLand},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose},
};
constexpr Table kTeleport{.spots = kTeleportSpots, .panel = {900, 0}};

}  // namespace

void BuildParts(TeleportView& view) {
  platform::UIBuilder::CreateText("Title", &view.gameObject(), "");
  HandlerButton(view, "CenterLand", &TeleportView::OnClickTeleToCenterLand);
  HandlerButton(view, "Close", &TeleportView::Close);
  window_layout::Place(view.gameObject(), kTeleport);
}

namespace {

// The windows that are not plain windows, by name (the rest are plain windows: each that opens
// comes in front of the others).
constexpr std::pair<const char*, ViewTier> kWindowTiers[] = {
    {"HUDView", ViewTier::Hud},
    {"CharacterView", ViewTier::HudOverlay},
    {"InventoryView", ViewTier::HudOverlay},
    {"PackageSuggestView", ViewTier::HudOverlay},
    {"AutomationShortcutView", ViewTier::HudOverlay},
    {"BeginnerQuestView", ViewTier::HudOverlay},
    {"FactionWarHUDView", ViewTier::HudOverlay},
    {"SurvivalBattleHUDView", ViewTier::HudOverlay},
    // Over the HUD and its overlays, which would hide it for its few seconds, and under every window,
    // so that a toast never hides a window's title or controls.
    {"ToastView", ViewTier::Toast},
    {IngameNotifyManager::TOAST_VIEW_LEFT, ViewTier::Toast},
    // A paid action in the vault or the market asks for the PIN over its window, which stays open
    // under it.
    {"OTPView", ViewTier::CodePrompt},
    {"PinView", ViewTier::CodePrompt},
    // Over the login view and the naming window that stand on the login's canvas with them.
    {IngameNotifyManager::NOTICE_VIEW, ViewTier::Notice},
    {IngameNotifyManager::AUTO_CLOSE_NOTICE_VIEW, ViewTier::Notice},
    {IngameNotifyManager::LINK_NOTICE_VIEW, ViewTier::Notice},
    // It explains what lies under the finger in any window, so it draws over them all.
    {"TooltipView", ViewTier::Tooltip},
};

}  // namespace

void ArrangeWindowTiers(platform::Canvas& gate, platform::Canvas& login) {
  for (platform::Canvas* canvas : {&gate, &login}) {
    for (const auto& [name, tier] : kWindowTiers)
      if (platform::Transform* found = canvas->transform().Find(name)) view_order::SetTier(found->gameObject(), tier);
    view_order::Arrange(canvas->transform());
  }
}

}  // namespace client_ui_scene_windows
