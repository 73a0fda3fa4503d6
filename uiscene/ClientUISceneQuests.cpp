// Quest windows' widgets in the client's scene. The cyclic quest window: the rarity list, the
// progress bar, the five step panels, the answer keys and the step buttons.
#include <string>

#include "hud/windows/SuggestionQuestPanel.h"
#include "items/ui/ItemUI.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "quests/ui/BeginnerQuestView.h"
#include "quests/ui/QuestView.h"
#include "social/chat/SocialListView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/widgets/TabsUI.h"
#include "uiscene/Captions.h"
#include "uiscene/ClientUIScene.h"
#include "uiscene/WindowLayout.h"
#include "uiscene/WindowLook.h"
#include "uiscene/WindowParts.h"

void ClientUIScene::AddBeginnerQuestWindow() {
  auto* view = Add<BeginnerQuestView>("BeginnerQuestView");
  // The panel: its quest button (the quest's text and progress), the pop-up it resizes and the glow.
  // It stays open all through the line: at the top of the screen, clear of the player in the middle,
  // the stats down the left edge and the HUD's buttons down the right.
  platform::RectTransform* frame = platform::UIBuilder::CreateRect("SuggestionQuestPanel", &view->gameObject());
  window_look::Place(*frame, {0.5f, 1}, {-60, -40}, {540, 110});
  platform::GameObject& go = frame->gameObject();
  auto* panel = go.AddComponent<SuggestionQuestPanel>();
  // Through which the panel hides once the line is over.
  panel->fadeGroup = go.AddComponent<platform::CanvasGroup>();
  panel->rectPopup = platform::UIBuilder::CreateRect("Popup", &go);
  panel->rectAnim = platform::UIBuilder::CreateRect("Anim", &go);
  panel->rectGlow = platform::UIBuilder::CreateRect("Glow", &go);
  for (platform::RectTransform* part : {panel->rectPopup.get(), panel->rectAnim.get(), panel->rectGlow.get()})
    window_look::Fill(*part);
  platform::Button* button =
      platform::UIBuilder::CreateButton("QuestButton", &panel->rectPopup->gameObject(), {}, "Quest");
  window_look::Fill(*button->GetComponent<platform::RectTransform>());
  if (auto* plate = button->GetComponent<platform::Image>()) window_look::Plate(*plate);
  auto* tab = button->gameObject().AddComponent<TabButtonUI>();
  tab->AutoSet();
  panel->btnQuest = tab;
  view->suggestionQuestPanel = panel;
}

namespace quest_layout {

using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

// The four rarities, from common up, and the accept button under them.
constexpr Spot kRaritySpots[] = {
    {.path = "QuestButton0", .role = Role::Button, .caption = caption::kCommon},
    {.path = "QuestButton1", .role = Role::Button, .caption = caption::kRare, .flow = Flow::Beside},
    {.path = "QuestButton2", .role = Role::Button, .caption = caption::kEpic},
    {.path = "QuestButton3", .role = Role::Button, .caption = caption::kLegendary, .flow = Flow::Beside},
    {.path = "Accept", .role = Role::Button, .caption = caption::kAccept},
};
constexpr Table kRarity{.spots = kRaritySpots, .padding = 0};
// The rarity's name, the quest points reached and their bar.
constexpr Spot kProgressSpots[] = {
    {.path = "LabelQuest", .role = Role::Label, .width = -2},
    {.path = "ProgressText", .role = Role::Value, .width = -1, .flow = Flow::Beside},
    {.path = "ProgressSlider", .role = Role::Slider},
};
constexpr Table kProgress{.spots = kProgressSpots, .padding = 0};
// A step's counter.
constexpr Spot kValueSpots[] = {{.path = "Value", .role = Role::Caption}};
constexpr Table kValue{.spots = kValueSpots, .padding = 0};
// A typed answer: the field, the six letter keys and the key that takes the last letter back.
constexpr Spot kAnswerSpots[] = {
    {.path = "Answer", .role = Role::Field, .caption = caption::kYourAnswer},
    {.path = "Key0", .role = Role::Button},
    {.path = "Key1", .role = Role::Button, .flow = Flow::Beside},
    {.path = "Key2", .role = Role::Button, .flow = Flow::Beside},
    {.path = "Key3", .role = Role::Button, .flow = Flow::Beside},
    {.path = "Key4", .role = Role::Button, .flow = Flow::Beside},
    {.path = "Key5", .role = Role::Button, .flow = Flow::Beside},
    {.path = "Backspace", .role = Role::Button, .caption = caption::kErase},
};
constexpr Table kAnswer{.spots = kAnswerSpots, .padding = 0};
// The rarity list and the progress on the left (the top in portrait), the step, its description
// and its buttons on the right; the five step panels share one place, as one shows at a time.
constexpr Spot kQuestSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kVillageQuests, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    {.path = "PanelListQuest", .role = Role::Group, .height = 340, .inner = &kRarity},
    {.path = "PanelQuestProgress", .role = Role::Group, .height = 120, .inner = &kProgress},
    {.path = "Description", .role = Role::Text, .height = -1, .flow = Flow::Column},
    {.path = "QuestMobBoss", .role = Role::Group, .height = 340, .inner = &kValue},
    {.path = "QuestStat", .role = Role::Group, .flow = Flow::Over, .inner = &kValue},
    {.path = "QuestPlayerStat", .role = Role::Group, .flow = Flow::Over},
    {.path = "QuestItem", .role = Role::Group, .flow = Flow::Over},
    {.path = "QuestText", .role = Role::Group, .flow = Flow::Over, .inner = &kAnswer},
    {.path = "CompleteStep", .role = Role::Button, .caption = caption::kCompleteStep},
    {.path = "CompleteQuest", .role = Role::Button, .caption = caption::kCompleteQuest, .flow = Flow::Over},
    {.path = "Skip", .role = Role::Button, .caption = caption::kSkip},
    {.path = "Skip/SkipCost", .role = Role::Badge},
    {.path = "Abandon", .role = Role::Button, .caption = caption::kAbandon, .flow = Flow::Beside},
    {.path = "Abandon/AbandonCost", .role = Role::Badge},
    {.path = "Guide", .role = Role::Button, .caption = caption::kGuide, .flow = Flow::Beside},
    {.path = "SkipCountDown", .role = Role::Caption},
};
constexpr Table kQuest{.spots = kQuestSpots, .panel = {1000, 1700}, .landscape = {1700, 1000}};

}  // namespace quest_layout

void ClientUIScene::AddCyclicQuestWindow() {
  auto* quest = Add<QuestView>("QuestView");
  platform::GameObject& go = quest->gameObject();
  const auto object = [](const std::string& name, platform::GameObject& parent) {
    return platform::Ref<platform::GameObject>(&platform::UIBuilder::CreateRect(name, &parent)->gameObject());
  };
  const auto text = [](const std::string& name, platform::GameObject& parent) {
    return platform::Ref<platform::Text>(platform::UIBuilder::CreateText(name, &parent, ""));
  };
  const auto button = [quest](const std::string& name, platform::GameObject& parent, void (QuestView::*action)()) {
    platform::Button* b = WindowParts::MakeButton(name, parent);
    b->onClick.AddListener([quest, action] { (quest->*action)(); });
    return platform::Ref<platform::Button>(b);
  };

  platform::UIBuilder::CreateText("Title", &go, "");
  BindToWindow(WindowParts::MakeButton("Close", go)->onClick, *quest, &QuestView::Close);
  // The rarity list, one button per rarity from common up.
  quest->panelListQuest = object("PanelListQuest", go);
  for (int rarity = 0; rarity < 4; ++rarity) {
    platform::Button* b = WindowParts::MakeButton("QuestButton" + std::to_string(rarity), *quest->panelListQuest);
    b->onClick.AddListener([quest, rarity] { quest->OnButtonQuestClick(rarity); });
    quest->questButton.emplace_back(b);
  }
  quest->buttonAccept = button("Accept", *quest->panelListQuest, &QuestView::OnClickAccept);

  quest->panelQuestProgress = object("PanelQuestProgress", go);
  platform::GameObject& progress = *quest->panelQuestProgress;
  quest->labelQuest = text("LabelQuest", progress);
  quest->progressText = text("ProgressText", progress);
  quest->progressSlider = platform::UIBuilder::CreateSlider("ProgressSlider", &progress).slider;
  quest->stepReward = object("StepReward", progress);
  quest->description = text("Description", go);

  quest->questMobBossParent = object("QuestMobBoss", go);
  quest->statMobBossValue = text("Value", *quest->questMobBossParent);
  quest->questStatParent = object("QuestStat", go);
  quest->statValue = text("Value", *quest->questStatParent);
  quest->questPlayerStatParent = object("QuestPlayerStat", go);
  quest->questItemParent = object("QuestItem", go);
  quest->questTextParent = object("QuestText", go);
  platform::GameObject& answer = *quest->questTextParent;
  quest->inputField = platform::UIBuilder::CreateInputField("Answer", &answer);
  // The letter keys; the window sets their letters and clicks as a text step shows.
  for (std::size_t i = 0; i < QuestView::kLetterKeys; ++i) {
    platform::Button* key = platform::UIBuilder::CreateButton("Key" + std::to_string(i), &answer);
    quest->buttonsInput.emplace_back(key);
    platform::Text* letter = platform::UIBuilder::CreateText("Letter", &key->gameObject(), "");
    quest->textsInput.emplace_back(letter);
    // Types the letter it shows, until the window binds it to a step's own letter.
    key->onClick.AddListener([quest = platform::Ref<QuestView>(quest), shown = platform::Ref<platform::Text>(letter)] {
      platform::InputField* field = quest.get() ? quest->inputField.get() : nullptr;
      if (field && shown.get()) field->SetText(field->text() + shown->text());
    });
  }
  WindowParts::MakeButton("Backspace", answer)->onClick.AddListener([quest] { quest->RemoveLastChar(); });

  quest->buttonCompleteStep = button("CompleteStep", go, &QuestView::OnClickCompleteStep);
  quest->buttonCompleteQuest = button("CompleteQuest", go, &QuestView::OnClickCompleteQuest);
  quest->buttonSkip = button("Skip", go, &QuestView::OnClickSkip);
  quest->skipCost = text("SkipCost", quest->buttonSkip->gameObject());
  quest->skipCountDown = text("SkipCountDown", go);
  quest->buttonAbandonQuest = button("Abandon", go, &QuestView::OnClickAbandon);
  quest->abandonCost = text("AbandonCost", quest->buttonAbandonQuest->gameObject());
  quest->buttonGuide = button("Guide", go, &QuestView::OnCLickGuide);
  // The rarity list shows alone until a quest is taken: the window shows a step's panel and
  // buttons as it loads the step.
  for (platform::GameObject* part :
       {quest->questMobBossParent.get(), quest->questStatParent.get(), quest->questPlayerStatParent.get(),
        quest->questItemParent.get(), quest->questTextParent.get(), &quest->buttonCompleteStep->gameObject(),
        &quest->buttonCompleteQuest->gameObject(), &quest->buttonSkip->gameObject(),
        &quest->buttonAbandonQuest->gameObject(), &quest->buttonGuide->gameObject(),
        &quest->skipCountDown->gameObject()})
    part->SetActive(false);
  window_layout::Place(go, quest_layout::kQuest);
}
