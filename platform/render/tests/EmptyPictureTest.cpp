// A picture still without its sprite or texture is drawn as a plain colour only where it is meant to
// be one (a plate, a backing); an icon waiting for its picture draws nothing, not a square.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameCollector.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/UIBuilder.h"

namespace empty_picture_test {

using namespace platform;

TEST(EmptyPicture, OnlyPlatesWithoutAPictureDrawAsAColour) {
  Engine engine(EngineOptions{"empty-picture", true});
  EngineScope scope(engine);
  Canvas* canvas = UIBuilder::CreateCanvas("Canvas", Vector2{400, 400});
  const struct {
    const char* name;
    bool raw;
    bool drawnEmpty;
    bool drawn;
  } cases[] = {{"Plate", false, true, true},
               {"Icon", false, false, false},
               {"RawPlate", true, true, true},
               {"RawIcon", true, false, false}};
  float x = -150;
  for (const auto& c : cases) {
    const RectPlacement at = RectPlacement::At({x, 0}, {80, 80});
    x += 100;
    if (c.raw) {
      auto* raw = UIBuilder::CreateRect(c.name, &canvas->gameObject(), at)->gameObject().AddComponent<RawImage>();
      raw->SetDrawnEmpty(c.drawnEmpty);
    } else {
      UIBuilder::CreateImage(c.name, &canvas->gameObject(), at)->SetDrawnEmpty(c.drawnEmpty);
    }
  }
  DrawList frame;
  FrameCollector().Collect(engine, 400, 400, frame);
  x = -150;
  for (const auto& c : cases) {
    const Vector2 centre{200 + x, 200};
    x += 100;
    bool found = false;
    for (const DrawItem& item : frame.items)
      found = found || (item.kind == DrawKind::Picture && item.bounds.Contains(centre));
    EXPECT_EQ(found, c.drawn) << c.name;
  }
}

}  // namespace empty_picture_test
