/*
 * Checks that a banner picks its sprite from the season type last saved, and that a confirm box is
 * already hidden when its chosen action runs. The fixture installs a resource database with two
 * icons before each banner is built, and every banner built afterwards reads the stored type on
 * activation. A save is therefore observed through the next banner created, not through the one
 * that made it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/assets/UIRes.h"
#include "ui/tests/UISceneTest.h"
#include "ui/widgets/AdminConfirmView.h"
#include "ui/widgets/BannerUI.h"

using KDR::DataModels::BaseModels::SeasonEventType;
using platform::GameObject;
using platform::UIBuilder;

namespace widgets_banner_ui_test {

class BannerUITest : public uitest::UISceneTest {
 protected:
  void SetUp() override {
    auto db = std::make_shared<UIResourceDatabase>();
    db->loadingBanners.Icons = {{"None", SeasonEventType::None, plain},
                                {"Halloween", SeasonEventType::Halloween, halloween}};
    UIRes::SetDB(db);
  }
  // UIRes holds the database outside the fixture, so it is reset here; left in place, this test's
  // sprites would carry over into the next one.
  void TearDown() override {
    UIRes::SetDB(nullptr);
    UISceneTest::TearDown();
  }
  BannerUI* Create() {
    GameObject* go = GameObject::Create("Banner", &mainCanvas->gameObject());
    // The object stays inactive until `banner` and `isInitOnCreate` are set, because activation is
    // what makes the component show its sprite. The tests read that sprite straight after
    // Create(), with no frame in between.
    go->SetActive(false);
    auto* b = go->AddComponent<BannerUI>();
    b->banner = UIBuilder::CreateImage("Image", go);
    b->isInitOnCreate = true;
    go->SetActive(true);
    return b;
  }

  platform::SpriteRef plain = std::make_shared<platform::Sprite>();
  platform::SpriteRef halloween = std::make_shared<platform::Sprite>();
};

TEST_F(BannerUITest, TheLastSavedBannerShowsOnTheNextCreation) {
  EXPECT_EQ(Create()->banner->sprite(), plain);  // nothing stored

  BannerUI* loading = Create();
  // The second argument decides whether the type is stored. With false only this banner changes,
  // so the next one created still shows `plain`.
  loading->LoadBanner(SeasonEventType::Halloween, false);
  EXPECT_EQ(loading->banner->sprite(), halloween);
  EXPECT_EQ(Create()->banner->sprite(), plain);  // not saved

  loading->LoadBanner(SeasonEventType::Halloween, true);
  EXPECT_EQ(Create()->banner->sprite(), halloween);

  // A type without a banner of its own, and a stored number that names no type, show None's.
  EXPECT_EQ(BannerUI::GetBanner(SeasonEventType::Noel), plain);
  BannerUI::SaveBanner(static_cast<SeasonEventType>(999));
  EXPECT_EQ(Create()->banner->sprite(), plain);
}

TEST_F(BannerUITest, ConfirmBoxHidesBeforeItsActionRuns) {
  GameObject* go = GameObject::Create("Confirm", &mainCanvas->gameObject());
  go->SetActive(false);
  auto* box = go->AddComponent<AdminConfirmView>();
  box->valueInput = UIBuilder::CreateInputField("Input", go);
  box->title = UIBuilder::CreateRichText("Title", go, "");
  box->okButton = UIBuilder::CreateButton("Ok", go);
  box->cancelButton = UIBuilder::CreateButton("Cancel", go);
  go->SetActive(true);

  std::vector<std::string> calls;
  box->Load(
      "Ban player?", [&](const std::string& text) { calls.push_back("ok " + text); },
      [&] {
        calls.push_back(std::string("cancel, shown ") + (box->gameObject().activeSelf() ? "yes" : "no"));
        box->Load("Again?", nullptr, nullptr, false, false);  // the action may reopen the box
      },
      true, true);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(box->title->text(), "Ban player?");
  EXPECT_TRUE(box->valueInput->gameObject().activeSelf());
  EXPECT_EQ(box->valueInput->keyboardType(), platform::InputField::KeyboardType::NumbersAndPunctuation);

  // The cancel action reopens the box from inside the click. Hiding has to come first: if the box
  // hid after the action, it would close the "Again?" prompt that was just loaded and the checks
  // below would fail.
  box->cancelButton->Click();
  EXPECT_EQ(calls, (std::vector<std::string>{"cancel, shown no"}));
  EXPECT_TRUE(go->activeSelf());
  EXPECT_EQ(box->title->text(), "Again?");
  EXPECT_FALSE(box->valueInput->gameObject().activeSelf());
  EXPECT_EQ(box->valueInput->keyboardType(), platform::InputField::KeyboardType::Default);
  box->OnOk();  // no actions: just hides
  EXPECT_FALSE(go->activeSelf());

  box->Load(
      "Amount?", [&](const std::string& text) { calls.push_back("ok " + text); }, nullptr, true, true);
  box->valueInput->SetText("250");
  box->okButton->Click();
  EXPECT_EQ(calls.back(), "ok 250");
  EXPECT_FALSE(go->activeSelf());
  box->Load("Amount?", nullptr, nullptr, true, false);
  EXPECT_EQ(box->valueInput->text(), "");  // emptied on every load
}

}  // namespace widgets_banner_ui_test
