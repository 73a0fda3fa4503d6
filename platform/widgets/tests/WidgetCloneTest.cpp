#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/engine/Instantiate.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/LayoutGroup.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"

namespace widget_clone_test {

using namespace platform;

// An event widget: a group, a button with its picture as target graphic and two labels.
class WidgetCloneTest : public uitest::UITest {
 protected:
  void SetUp() override {
    column = UIBuilder::CreateRect("Column", root, RectPlacement::At({}, {400, 800}));
    element = UIBuilder::CreateRect("Raid", &column->gameObject(), RectPlacement::At({0, 200}, {300, 120}));
    group = element->gameObject().AddComponent<CanvasGroup>();
    group->SetAlpha(0.5f);
    button = UIBuilder::CreateButton("Button", &element->gameObject(), RectPlacement::At({}, {300, 120}));
    button->SetTargetGraphic(button->GetComponent<Image>());
    button->onClick.AddPersistentListener([this] { ++designClicks; });
    button->onClick.AddListener([this] { ++originalClicks; });
    top = UIBuilder::CreateText("Top", &element->gameObject(), "Clan raid", RectPlacement::At({0, 30}, {300, 40}), 20);
    Frame();
  }
  RectTransform* column = nullptr;
  RectTransform* element = nullptr;
  CanvasGroup* group = nullptr;
  Button* button = nullptr;
  Text* top = nullptr;
  int designClicks = 0, originalClicks = 0;
};

TEST_F(WidgetCloneTest, ACopiedWidgetKeepsItsSettingsAndAnswersItsOwnEvents) {
  GameObject* copy = Instantiate(&element->gameObject(), &column->gameObject());
  ASSERT_NE(copy, nullptr);
  auto* copyRect = copy->GetComponent<RectTransform>();
  ASSERT_NE(copyRect, nullptr);
  EXPECT_EQ(copy->GetComponents<RectTransform>().size(), 1u);
  uitest::ExpectVec(copyRect->anchoredPosition(), {0, 200});
  uitest::ExpectVec(copyRect->sizeDelta(), {300, 120});
  EXPECT_FLOAT_EQ(copy->GetComponent<CanvasGroup>()->alpha(), 0.5f);

  auto* copyText = copy->GetComponentInChildren<Text>(true);
  ASSERT_NE(copyText, nullptr);
  EXPECT_NE(copyText, top);
  EXPECT_EQ(copyText->text(), "Clan raid");
  EXPECT_FLOAT_EQ(copyText->fontSize(), 20);

  auto* copyButton = copy->GetComponentInChildren<Button>();
  ASSERT_NE(copyButton, nullptr);
  EXPECT_NE(copyButton, button);
  // Its target graphic is its own picture, not the original's.
  ASSERT_NE(copyButton->targetGraphic(), nullptr);
  EXPECT_EQ(&copyButton->targetGraphic()->gameObject(), &copyButton->gameObject());

  // No listener came along: the copy answers only its own.
  EXPECT_FALSE(copyButton->onClick.HasListeners());
  int copyClicks = 0;
  copyButton->onClick.AddListener([&] { ++copyClicks; });
  EXPECT_TRUE(copyButton->Click());
  EXPECT_EQ(designClicks, 0);
  EXPECT_EQ(originalClicks, 0);
  EXPECT_EQ(copyClicks, 1);

  // The original is untouched and answers only its own listeners, by a real tap too.
  copyText->SetText("Viking rush");
  EXPECT_EQ(top->text(), "Clan raid");
  EXPECT_EQ(button->onClick.GetPersistentEventCount(), 1);
  EXPECT_EQ(button->onClick.GetRuntimeListenerCount(), 1);
  copyRect->SetAnchoredPosition({0, -200});
  Frame();
  EventSystem::Instance()->Tap({540, 960 - 200});
  EXPECT_EQ(copyClicks, 2);
  EXPECT_EQ(originalClicks, 0);
  EventSystem::Instance()->Tap({540, 960 + 200});
  EXPECT_EQ(originalClicks, 1);
  EXPECT_EQ(designClicks, 1);
  EXPECT_EQ(copyClicks, 2);
}

// A list's cells are copies of a template: each copy keeps the height the list lays it out at, and an
// icon copied before its picture came still draws nothing.
TEST_F(WidgetCloneTest, ACopiedCellKeepsItsRowHeightAndItsIconsLook) {
  GameObject& cell = UIBuilder::CreateRect("Cell", &column->gameObject())->gameObject();
  cell.AddComponent<LayoutElement>()->SetPreferredHeight(150);
  UIBuilder::CreateImage("Icon", &cell)->SetDrawnEmpty(false);
  auto* raw = UIBuilder::CreateRect("Thumbnail", &cell)->gameObject().AddComponent<RawImage>();
  raw->SetDrawnEmpty(false);
  raw->SetUvRect({0, 0, 0.5f, 1});
  GameObject* copy = Instantiate(&cell, &column->gameObject());
  ASSERT_NE(copy, nullptr);
  auto* element = copy->GetComponent<LayoutElement>();
  ASSERT_NE(element, nullptr);
  EXPECT_FLOAT_EQ(element->preferredHeight(), 150);
  auto* icon = copy->GetComponentInChildren<Image>(true);
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->drawnEmpty());
  auto* thumbnail = copy->GetComponentInChildren<RawImage>(true);
  ASSERT_NE(thumbnail, nullptr);
  EXPECT_FALSE(thumbnail->drawnEmpty());
  EXPECT_FLOAT_EQ(thumbnail->uvRect().width, 0.5f);
}

// A row of slots copied from its template stands its slots side by side as the template does, not
// piled on one spot.
TEST_F(WidgetCloneTest, ACopiedRowOfSlotsKeepsItsGrid) {
  GameObject& row =
      UIBuilder::CreateRect("Row", &column->gameObject(), RectPlacement::At({}, {400, 120}))->gameObject();
  auto* grid = row.AddComponent<GridLayoutGroup>();
  grid->SetCellSize({100, 100});
  grid->SetSpacing({12, 12});
  grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  grid->SetConstraintCount(3);
  grid->SetChildAlignment(TextAnchor::UpperCenter);
  for (const char* name : {"A", "B", "C"}) UIBuilder::CreateImage(name, &row);
  GameObject* copy = Instantiate(&row, &column->gameObject());
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<GridLayoutGroup>();
  ASSERT_NE(copied, nullptr);
  EXPECT_FLOAT_EQ(copied->cellSize().x, 100);
  EXPECT_FLOAT_EQ(copied->spacing().x, 12);
  EXPECT_EQ(copied->constraint(), GridLayoutGroup::Constraint::FixedColumnCount);
  EXPECT_EQ(copied->constraintCount(), 3);
  EXPECT_EQ(copied->childAlignment(), TextAnchor::UpperCenter);
  Frame();
  const auto x = [&](int child) {
    return copy->transform().GetChild(child)->gameObject().GetComponent<RectTransform>()->worldRect().x;
  };
  EXPECT_FLOAT_EQ(x(1) - x(0), 112);
  EXPECT_FLOAT_EQ(x(2) - x(1), 112);
}

}  // namespace widget_clone_test
