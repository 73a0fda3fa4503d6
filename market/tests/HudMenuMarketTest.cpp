// The HUD menu's market entry opens the marketplace through its port, for an account with a valid
// e-mail address only.
#include <gtest/gtest.h>

#include "hud/widgets/HUDMenu.h"
#include "market/MarketPlaceView.h"
#include "platform/widgets/Selectable.h"
#include "ui/tests/UISceneTest.h"

namespace hud_menu_market_test {

// Builds a menu whose market button sits under an entry registered with the menu's element host,
// next to a closed marketplace view. The constructor sets up the whole scene and the session's
// player before the test calls Boot. The test then clicks one button twice, changing only the
// account's address in between.
class HudMenuMarketTest : public uitest::UISceneTest {
 protected:
  HudMenuMarketTest() {
    fakes.session.player = &fakes.player;
    market = AddView<MarketPlaceView>("MarketPlaceView");
    platform::GameObject* go = platform::GameObject::Create("Menu");
    menu = go->AddComponent<HUDMenu>();
    menu->ui = go->AddComponent<UIElementHost>();
    platform::GameObject* entry = platform::GameObject::Create("Market", go);
    button = platform::GameObject::Create("Button", entry)->AddComponent<platform::Button>();
    menu->ui->AddSceneObject(entry, UIElementType::Market);
  }
  HUDMenu* menu = nullptr;
  MarketPlaceView* market = nullptr;
  platform::Button* button = nullptr;
};

TEST_F(HudMenuMarketTest, TheMarketEntryOpensTheMarketplaceOnlyWithAValidEmail) {
  ASSERT_TRUE(Boot());
  Frame();
  fakes.session.account->email = "";
  // Clears what startup logged, so an entry found after the click comes from the click.
  fakes.log.clear();
  button->Click();
  EXPECT_FALSE(market->IsOpen());
  EXPECT_FALSE(fakes.log.empty()) << "the prompt to add an e-mail address";

  // The menu is not rebuilt here, so the second click must read the address afresh.
  fakes.session.account->email = "ann@example.com";
  button->Click();
  EXPECT_TRUE(market->IsOpen());
}

}  // namespace hud_menu_market_test
