/*
 * Tests the tables that turn an error code or a VIP bonus into a dialog number. A lookup uses the
 * value as a row index and accepts the row only if it names that same value; everything else gives
 * -1. Small tables built by hand cover the rule and its edges. The built-in table is then checked
 * against the loaded game data, and the JSON reader against malformed input.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/records/Dialog.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "ui/widgets/DialogMappers.h"

namespace dialog_mapper_test {

using KDR::DataModels::BaseModels::ErrorCode;
using KDR::DataModels::BaseModels::VipBonusType;

// Row i names code i and carries dialog 1000 + i, so a result shows at once which row it came
// from.
ErrorCodeToDialogMapper TenRows() {
  ErrorCodeToDialogMapper m;
  for (int i = 0; i < 10; ++i) m.errorDialogMappings.push_back({"row", static_cast<ErrorCode>(i), 1000 + i});
  return m;
}

// The codes cover both ends of the ten rows, the first values outside them and the limits of int.
// The smallest int is written as a subtraction because 2147483648 alone does not fit an int.
TEST(DialogMapperTest, RowIDescribesValueIAndNothingOutsideTheTable) {
  ErrorCodeToDialogMapper m = TenRows();
  struct Case {
    int code;
    int32_t dialog;
  } cases[] = {{0, 1000}, {5, 1005}, {9, 1009}, {10, -1}, {11, -1}, {-1, -1}, {-2147483647 - 1, -1}, {2147483647, -1}};
  for (const Case& c : cases) EXPECT_EQ(m.GetDialogId(static_cast<ErrorCode>(c.code)), c.dialog) << c.code;
  EXPECT_EQ(m.GetDialogId(ErrorCode::Success), 1000);  // Success maps like any other code
}

// Shows that the table is indexed and not searched. With row 5 naming 6, code 5 finds a row for
// another code and gets -1, while code 6 still reads row 6 and gets 1006; a search would have
// stopped at row 5 with 1005.
TEST(DialogMapperTest, AMisplacedRowMapsNeitherItsIndexNorItsValue) {
  ErrorCodeToDialogMapper m = TenRows();
  m.errorDialogMappings[5].ErrorCode = static_cast<ErrorCode>(6);
  EXPECT_EQ(m.GetDialogId(static_cast<ErrorCode>(5)), -1);
  EXPECT_EQ(m.GetDialogId(static_cast<ErrorCode>(6)), 1006);  // row 6 still names 6
  m.errorDialogMappings[6].ErrorCode = static_cast<ErrorCode>(2);
  EXPECT_EQ(m.GetDialogId(static_cast<ErrorCode>(6)), -1);
  EXPECT_EQ(m.GetDialogId(static_cast<ErrorCode>(2)), 1002);

  ErrorCodeToDialogMapper empty;
  EXPECT_EQ(empty.GetDialogId(ErrorCode::Success), -1);
}

TEST(DialogMapperTest, VipBonusNamesFollowTheSameRule) {
  VipBonusToDialogMapper m;
  m.vipStatMappings.push_back({"None", VipBonusType::None, 0});
  m.vipStatMappings.push_back({"Ingredient", VipBonusType::IngredientRate, 1501});
  // Sits at index 2, which is not the value of GoldRate, so GoldRate finds no dialog although a
  // row names it.
  m.vipStatMappings.push_back({"wrong", VipBonusType::GoldRate, 1502});
  EXPECT_EQ(m.GetDialogID(VipBonusType::IngredientRate), 1501);
  EXPECT_EQ(m.GetDialogID(VipBonusType::DiamondRate), -1);
  EXPECT_EQ(m.GetDialogID(VipBonusType::GoldRate), -1);
  EXPECT_EQ(m.GetDialogID(static_cast<VipBonusType>(-4)), -1);
}

// The notices' built-in table: every code a reply can carry has a text of its own in every
// language, so that no player reads a code's name.
TEST(DialogMapperTest, TheBuiltInTableGivesEveryErrorCodeADialogInEachLanguage) {
  platform::Engine engine(platform::EngineOptions{"dialog-mapper", true, -1});
  platform::EngineScope scope(engine);
  // The resources path is replaced only if the variable is set; otherwise the engine keeps its
  // own. It has to be settled before the data is loaded below.
  if (const char* dir = std::getenv("GAME_RESOURCES_DIR")) engine.environment().SetResourcesPath(dir);
  KDR::DataModels::BaseModels::DataHolder& data = KDR::DataModels::BaseModels::DataHolder::CreateInstance();
  data.Init(false);
  const std::shared_ptr<ErrorCodeToDialogMapper> table = ErrorCodeToDialogMapper::LoadBuiltIn();
  ASSERT_TRUE(table);
  // Walks up from 0 and ends at the first undefined value, so it covers the codes that follow each
  // other without a gap.
  for (int32_t code = 0; KDR::EnumIsDefined(static_cast<ErrorCode>(code)); ++code) {
    const auto error = static_cast<ErrorCode>(code);
    const int32_t id = table->GetDialogId(error);
    // Fatal, because the number is used for the next lookup; -1 would only produce a second,
    // misleading failure.
    ASSERT_NE(id, -1) << KDR::EnumName(error) << " has no dialog";
    const auto dialog = data.GetData<KDR::DataModels::BaseModels::Dialog>(id);
    ASSERT_TRUE(dialog) << KDR::EnumName(error) << ": no dialog " << id;
    // Exactly two languages are required before the loop asks for names 0 and 1.
    ASSERT_EQ(dialog->languageItem.size(), 2u) << id;
    for (int language = 0; language < 2; ++language)
      EXPECT_FALSE(dialog->GetName(language).str().empty()) << KDR::EnumName(error) << " in language " << language;
  }
  engine.Shutdown();
}

// An empty text, a root that is not an object, a cut-off text and a field of the wrong type all
// yield null rather than an empty table. The valid text has its only row at index 0 with code 0,
// so it obeys the index rule, and Unknown finds nothing.
TEST(DialogMapperTest, ATableThatDoesNotReadIsNone) {
  for (const char* text : {"", "[]", "{", R"({"errorDialogMappings": 3})"})
    EXPECT_EQ(ErrorCodeToDialogMapper::FromJson(text), nullptr) << text;
  const auto table =
      ErrorCodeToDialogMapper::FromJson(R"({"errorDialogMappings": [{"Name": "ok", "ErrorCode": 0, "DialogId": 7}]})");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->GetDialogId(ErrorCode::Success), 7);
  EXPECT_EQ(table->GetDialogId(ErrorCode::Unknown), -1);
}

}  // namespace dialog_mapper_test
