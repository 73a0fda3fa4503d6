/*
 * Tests how the UI manager finds and formats the texts it shows: dialogs by number and language,
 * references inside server texts, labels for roles, rarities and equipment, short numbers and
 * times. The fixture fills a data holder with 120 numbered dialogs before the manager boots,
 * because booting is when the manager takes its caches. Most rows read "name i", so an expected
 * text names the row that was looked up. A few rows with missing or empty texts drive the fallback
 * to language 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "UISceneTest.h"
#include "data/records/Card.h"
#include "data/records/Dialog.h"
#include "data/static/DataHolder.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "ui/manager/DialogTexts.h"

namespace dialog_text_test {

using namespace uitest;
using KDR::DataModels::BaseModels::DataHolder;
using KDR::DataModels::BaseModels::Dialog;
using KDR::DataModels::BaseModels::EquipmentType;
using KDR::DataModels::BaseModels::GameDataTypes;
using KDR::DataModels::BaseModels::LanguageItem;
using KDR::DataModels::BaseModels::MemberRole;
using KDR::DataModels::BaseModels::RareType;
using platform::TimeSpan;

class DialogTextTest : public UISceneTest {
 protected:
  void SetUp() override {
    DataHolder& data = DataHolder::CreateInstance(GameDataTypes());
    // The manager works with positions in this list, not with these numbers: English is language
    // 0, Vietnamese 1 and French 2.
    data.languageIDs = {12, 45, 17};  // English, Vietnamese, French
    // Row i: "name i" in language 0; rows 12 and 85 have texts of their own.
    for (int i = 0; i < 120; ++i) AddDialog(data, {"name " + std::to_string(i)});
    // Each special row has a different gap: row 12 has an empty third text, row 85 has no third
    // text at all, and row 7 has no texts.
    Row(12)->languageItem = Texts({"Gold", "Vang", ""});
    Row(85)->languageItem = Texts({"Member", "Thanh vien"});
    Row(7)->languageItem.clear();
    // The only card, so index 0 is valid and 1 is already outside.
    data.AddData<KDR::DataModels::BaseModels::Card>()->languageItem = Texts({"Slime", "", ""});
  }
  // One item per name, in language order. The description is the name plus " text", so "Vang" gets
  // "Vang text"; an empty name keeps an empty description.
  static platform::List<std::shared_ptr<LanguageItem>> Texts(std::vector<std::string> names) {
    platform::List<std::shared_ptr<LanguageItem>> out;
    for (auto& n : names) {
      auto item = std::make_shared<LanguageItem>();
      item->Name = n;
      item->Description = n.empty() ? "" : n + " text";
      out.push_back(item);
    }
    return out;
  }
  // A row's number is simply its place in the order of adding, which is why SetUp adds 0 to 119 in
  // sequence and changes single rows afterwards.
  void AddDialog(DataHolder& data, std::vector<std::string> names) {
    data.AddData<Dialog>()->languageItem = Texts(names);
  }
  std::shared_ptr<Dialog> Row(int i) { return DataHolder::Instance().GetData<Dialog>(i); }
};

// Follows one lookup through its limits: -1 and 120 lie just outside the rows and give an empty
// text, as does any number before Boot.
TEST_F(DialogTextTest, DialogsByNumberFallBackToLanguageZero) {
  EXPECT_EQ(UIManager::GetDialog(0), "");  // before the caches are taken
  ASSERT_TRUE(Boot());
  EXPECT_EQ(UIManager::GetLanguageID(), 0);  // English is position 0
  EXPECT_EQ(UIManager::GetDialog(0), "name 0");
  EXPECT_EQ(UIManager::GetDialog(-1), "");
  EXPECT_EQ(UIManager::GetDialog(120), "");
  EXPECT_EQ(UIManager::GetDialog(7), "");  // a row without texts

  manager->SetLanguageID(1);
  EXPECT_EQ(UIManager::GetDialog(12), "Vang");
  EXPECT_EQ(UIManager::GetFullDialog(12), (std::pair<std::string, std::string>{"Vang", "Vang text"}));
  // Both gaps lead to language 0: a text that is present but empty, and a row that is too short.
  manager->SetLanguageID(2);
  EXPECT_EQ(UIManager::GetDialog(12), "Gold");    // empty in that language
  EXPECT_EQ(UIManager::GetDialog(85), "Member");  // the row has only two languages
  // Past the end of languageIDs; the lookup still answers from language 0.
  manager->SetLanguageID(3);
  EXPECT_EQ(UIManager::GetDialog(85), "Member");
  EXPECT_EQ(UIManager::GetFullDialog(-4), (std::pair<std::string, std::string>{"", ""}));

  EXPECT_EQ(manager->GetFullDialogMob(0).first, "Slime");
  EXPECT_EQ(manager->GetFullDialogMob(1), (std::pair<std::string, std::string>{"", ""}));
  ASSERT_NE(manager->GetCard(0), nullptr);
  EXPECT_EQ(manager->GetCard(-1), nullptr);
  EXPECT_EQ(manager->GetCard(1), nullptr);
  EXPECT_EQ(manager->GetQuest(0), nullptr);
  EXPECT_EQ(manager->GetTitle(0), nullptr);
}

// The variable is matched by its language part, so "fr_FR.UTF-8" gives French at position 2.
// Japanese is not in the data and falls back to 0. The last value is set before Boot, since that
// is when the manager adopts the default.
TEST_F(DialogTextTest, TheDeviceLanguageIsTheDefaultWhenTheDataHasIt) {
  env().SetVariable("LANGUAGE", "fr_FR.UTF-8");
  EXPECT_EQ(UIManager::GetSystemLanguageId(), 2);
  env().SetVariable("LANGUAGE", "ja");
  EXPECT_EQ(UIManager::GetSystemLanguageId(), 0);
  env().SetVariable("LANGUAGE", "vi");
  ASSERT_TRUE(Boot());
  EXPECT_EQ(UIManager::GetLanguageID(), 1);
  EXPECT_EQ(UIManager::GetDialog(12), "Vang");
}

TEST_F(DialogTextTest, ServerTextsExpandTheirDialogReferences) {
  ASSERT_TRUE(Boot());
  // A reference is replaced only if it is complete, spelled exactly and its number fits a 32-bit
  // int: 2147483648 is one too many and stays as written. A number that fits but has no row, such
  // as 500, becomes an empty text. Leading zeros are accepted. Replaced text is not scanned again,
  // so the nested case ends as "{DialogId=name 4}".
  const struct {
    const char* raw;
    const char* shown;
  } cases[] = {
      {"{DialogId=12} / {DialogId=99999999999}", "Gold / {DialogId=99999999999}"},
      {"You got {DialogId=12}{DialogId=3}!", "You got Goldname 3!"},
      {"{DialogId=2147483648}", "{DialogId=2147483648}"},
      {"{DialogId=0000000003}", "name 3"},
      {"{DialogId=500} is outside", " is outside"},
      {"{DialogId=}{DialogId=x}{dialogid=3}{DialogId=3", "{DialogId=}{DialogId=x}{dialogid=3}{DialogId=3"},
      {"{DialogId={DialogId=4}}", "{DialogId=name 4}"},
      {"", ""},
      {"plain", "plain"},
  };
  for (const auto& c : cases) EXPECT_EQ(manager->ParseServerDialog(c.raw), c.shown) << c.raw;
}

TEST_F(DialogTextTest, RolesRaritiesAndEquipmentLabels) {
  ASSERT_TRUE(Boot());
  // Reads row 85, one of the rows with texts of their own.
  EXPECT_EQ(manager->GetRoleDialog(MemberRole::Member), "Member");
  EXPECT_EQ(manager->GetRoleDialog(MemberRole::Leader), "");  // dialog 1113 is past this table
  platform::LogCapture capture;
  // An undefined role also gives an empty text but is logged, unlike the Leader above, whose
  // dialog number is known and merely has no row.
  EXPECT_EQ(manager->GetRoleDialog(static_cast<MemberRole>(9)), "");
  EXPECT_TRUE(capture.Contains("[MemberUI] Member role not exist!"));
  EXPECT_EQ(manager->GetRareText(RareType::Common), "name 65");
  EXPECT_EQ(manager->GetRareText(RareType::Legendary), "name 111");
  EXPECT_EQ(manager->GetRareText(static_cast<RareType>(8)), "");
  // Two rows name the same type, and the first one wins. Pet has no row here and gets its built-in
  // dialog 52, while the unuse text for Horse ignores this table and stays at 55.
  manager->equipmentTypeUseTitle = {{"horse", EquipmentType::Horse, 30}, {"again", EquipmentType::Horse, 31}};
  EXPECT_EQ(manager->GetEquipmentTypeUse(EquipmentType::Horse), "name 30");
  EXPECT_EQ(manager->GetEquipmentTypeUse(EquipmentType::Pet), "name 52");
  EXPECT_EQ(manager->GetEquipmentTypeUnUse(EquipmentType::Horse), "name 55");
}

TEST_F(DialogTextTest, AVipBonusIsNamedByItsMappedDialogThroughTheManagersPort) {
  using KDR::DataModels::BaseModels::VipBonusType;
  ASSERT_TRUE(Boot());
  // Row i names value i; a misplaced row and a -1 row name nothing.
  manager->Texts().vipBonusToDialog.vipStatMappings = {{"none", VipBonusType::None, 3},
                                                       {"ingredient", VipBonusType::IngredientRate, 40},
                                                       {"misplaced", VipBonusType::GoldRate, 41},
                                                       {"gold", VipBonusType::GoldRate, -1}};
  IUIManager* port = platform::Service<IUIManager>::Get();
  ASSERT_NE(port, nullptr);
  const struct {
    VipBonusType type;
    std::string text;
  } cases[] = {{VipBonusType::IngredientRate, "name 40"},
               {VipBonusType::DiamondRate, ""},
               {VipBonusType::GoldRate, ""},
               {VipBonusType::MarketTax, ""}};
  // The port takes a plain number, hence the cast. DiamondRate and MarketTax have no row naming
  // them; GoldRate has two, one at the wrong index and one holding -1.
  for (const auto& c : cases)
    EXPECT_EQ(port->GetVipBonusDialog(static_cast<int32_t>(c.type)), c.text) << static_cast<int>(c.type);
}

// Digits are cut, not rounded: 4250 gives 4 and a remainder of 250, so "4,2k". There is no unit
// above thousands, hence "1234,5k", and negative values are written in full.
TEST(UITextFormats, ShortNumbers) {
  const struct {
    int value;
    const char* text;
  } cases[] = {{0, "0"},     {999, "999"},     {1000, "1k"},         {1100, "1,1k"},      {4250, "4,2k"},
               {7080, "7k"}, {-5000, "-5000"}, {1234567, "1234,5k"}, {1999999, "1999,9k"}};
  for (const auto& c : cases) EXPECT_EQ(UIManager::FormatNumber(c.value), c.text) << c.value;
  // Bignumber has no lower limit of its own: 10 holds zero thousands. Keeping values below 1000 in
  // full is up to FormatNumber.
  EXPECT_EQ(UIManager::Bignumber(10), "0k");
}

// Fractions of a second are dropped, so 59.9 still reads "00:59". The hours appear from 3600 on
// and grow past two digits instead of turning into days.
TEST_F(DialogTextTest, TimeTextsAndRegionIds) {
  ASSERT_TRUE(Boot());
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{0, "00:00"},       {59, "00:59"},      {59.9f, "00:59"},
               {3599.9f, "59:59"}, {3600, "01:00:00"}, {360000, "100:00:00"}};
  for (const auto& c : cases) EXPECT_EQ(manager->GetTimeText(c.seconds), c.text) << c.seconds;
  auto* label = platform::UIBuilder::CreateText("Left", &gate->gameObject(), "");
  manager->UpdateTimeText(61, label);
  EXPECT_EQ(label->text(), "01:01");
  // A missing label is accepted and ignored.
  manager->UpdateTimeText(61, nullptr);
  // Only the hours within the day are shown: 26 hours are one day and 2 hours, and the day is left
  // out.
  EXPECT_EQ(manager->DisplayTime(TimeSpan::FromHours(26)), "02h:00m:00s");
  EXPECT_EQ(manager->DisplayTime(TimeSpan::FromSeconds(3 * 60 + 7)), "00h:03m:07s");

  // The suffix to remove is built from this index, here "_3". It is removed wherever it occurs, so
  // "a_3b_3" becomes "ab", while "_4" stays.
  fakes.battle.index = 3;
  EXPECT_EQ(manager->RemoveRegionId("clan_42_3"), "clan_42");
  EXPECT_EQ(manager->RemoveRegionId("a_3b_3"), "ab");
  EXPECT_EQ(manager->RemoveRegionId("clan_4"), "clan_4");
  EXPECT_EQ(manager->RemoveRegionId(""), "");

  // The next UTC midnight of the device clock, from the server's time.
  fakes.battle.now = platform::DateTime::UtcNow();
  const platform::TimeSpan left = manager->GetTimeUntilNextDay();
  EXPECT_GT(left, TimeSpan::Zero());
  EXPECT_LE(left, TimeSpan::FromDays(1));
}

}  // namespace dialog_text_test
