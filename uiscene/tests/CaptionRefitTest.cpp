// A button's caption is refitted to the button when its text changes: a long word of wide letters
// is set smaller to stay within the button, and a short one gets the caption's own size back.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/model/BaseData.h"
#include "data/records/Dialog.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextMetrics.h"
#include "platform/widgets/UIBuilder.h"
#include "uiscene/WindowLayout.h"

namespace caption_refit_test {

namespace BM = KDR::DataModels::BaseModels;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

constexpr Spot kSpots[] = {
    {.path = "Ok", .role = Role::Button, .caption = 0},
};
constexpr Table kTable{.spots = kSpots, .panel = {1000, 1600}, .landscape = {1600, 900}};

class CaptionRefit : public ::testing::Test {
 protected:
  CaptionRefit() {
    auto text = std::make_shared<BM::LanguageItem>();
    text->Name = "Ok";
    data.AddData<BM::Dialog>()->languageItem = {text};
    platform::Screen::SetResolution(1080, 1920);
    canvas = platform::UIBuilder::CreateCanvas("Canvas", platform::Vector2{1080, 1920});
    root = &platform::UIBuilder::CreateRect("Window", &canvas->gameObject(), platform::RectPlacement::Stretch())
                ->gameObject();
    platform::UIBuilder::CreateButton("Ok", root, {}, "Ok");
  }
  platform::Text* Caption() const {
    platform::Transform* t = root->transform().Find("Ok");
    return t ? t->gameObject().GetComponentInChildren<platform::Text>(true) : nullptr;
  }
  // The widest word of the caption at its size, in the text model.
  static float WidestWord(const platform::Text& text) {
    const std::u32string visible = platform::TextMetrics::Decode(text.GetParsedText());
    float widest = 0;
    for (std::size_t at = 0; at < visible.size();) {
      std::size_t end = std::min(visible.find(U' ', at), visible.size());
      widest = std::max(widest, platform::TextMetrics::Layout(std::u32string_view(visible).substr(at, end - at),
                                                              text.Settings(false, 0))
                                    .width);
      at = end + 1;
    }
    return widest;
  }

  platform::Engine engine{platform::EngineOptions{"caption-refit", true}};
  platform::EngineScope scope{engine};
  BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
  platform::Canvas* canvas = nullptr;
  platform::GameObject* root = nullptr;
};

TEST_F(CaptionRefit, ACaptionIsRefittedWhenItsTextChanges) {
  window_layout::Place(*root, kTable);
  engine.Tick(0.1f);
  platform::Text* caption = Caption();
  ASSERT_NE(caption, nullptr);
  const float own = caption->fontSize();
  const float width = caption->rectTransform()->size().x;
  ASSERT_GT(width, 0);
  struct Step {
    const char* text;
    bool smaller;  // than the caption's own size
  };
  const Step steps[] = {
      {"Mmmmmmmmmmmmmmmmmmmmm", true},  // wide letters: too wide at the caption's own size
      {"Ok", false},                    // back to its own size
      {"Illicit lilies", false},        // narrow letters fit as they are
      {"WWWWWWWWWWWWWWWWWWWWW", true},  // wider still
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.text);
    caption->SetText(step.text);
    engine.Tick(0.1f);
    if (step.smaller) {
      EXPECT_LT(caption->fontSize(), own);
      EXPECT_GE(caption->fontSize(), window_layout::kLegibleTextSize);
      if (caption->fontSize() > window_layout::kLegibleTextSize) {
        EXPECT_LE(WidestWord(*caption), width + 0.01f);
      }
    } else {
      EXPECT_EQ(caption->fontSize(), own);
      EXPECT_LE(WidestWord(*caption), width + 0.01f);
    }
  }
}

}  // namespace caption_refit_test
