#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestSupport.h"

namespace input_field_test {

using namespace platform;
using CT = InputField::ContentType;

class InputFieldTest : public uitest::UITest {
 protected:
  void SetUp() override {
    field = UIBuilder::CreateInputField("field", root, RectPlacement::At({}, {300, 40}), "Enter...");
    field->onValueChanged.AddListener([this](const std::string& s) { events.push_back("change:" + s); });
    field->onEndEdit.AddListener([this](const std::string& s) { events.push_back("end:" + s); });
    field->onSubmit.AddListener([this](const std::string& s) { events.push_back("submit:" + s); });
  }
  InputField* field = nullptr;
  std::vector<std::string> events;
};

TEST_F(InputFieldTest, TypedCharactersFollowTheContentType) {
  struct Case {
    CT type;
    const char* typed;
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {CT::Standard, "Hello, World!", "Hello, World!", "Hello, World!"},
      {CT::IntegerNumber, "-12a3-4", "-1234", "-1234"},
      {CT::DecimalNumber, "3.14.15", "3.1415", "3.1415"},
      {CT::Alphanumeric, "ab_c 12!", "abc12", "abc12"},
      {CT::Name, "jOHN o'neil", "John O'neil", "John O'neil"},
      {CT::Name, " a  b''c", "A B'c", "A B'c"},
      {CT::EmailAddress, "a..b@@c.d", "a.b@c.d", "a.b@c.d"},
      {CT::EmailAddress, "x+y_z@mail!", "x+y_z@mail!", "x+y_z@mail!"},
      {CT::Password, "s3cr\xC3\xA9t", "s3cr\xC3\xA9t", "******"},
      {CT::Pin, "12-34", "1234", "****"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    field->SetTextWithoutNotify("");
    field->SetContentType(c.type);
    ASSERT_TRUE(field->ActivateInputField());
    field->TypeText(c.typed);
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(field->displayText(), c.shown);
    EXPECT_EQ(field->textComponent()->text(), c.shown);
    field->DeactivateInputField();
  }
  // Nothing goes in front of a minus sign.
  field->SetContentType(CT::IntegerNumber);
  field->SetTextWithoutNotify("-5");
  field->ActivateInputField();
  field->SetCaretPosition(0);
  field->TypeText("1-");
  EXPECT_EQ(field->text(), "-5");
}

TEST_F(InputFieldTest, SettingTextValidatesLimitsAndNotifiesOnChange) {
  field->SetContentType(CT::IntegerNumber);
  field->SetCharacterLimit(4);
  field->SetText("12x345");
  EXPECT_EQ(field->text(), "1234");
  field->SetText("1234");  // unchanged
  field->SetTextWithoutNotify("99");
  EXPECT_EQ(events, (std::vector<std::string>{"change:1234"}));
  EXPECT_EQ(field->text(), "99");

  field->SetContentType(CT::Standard);
  field->SetText("line\none\ttab");  // a single-line field drops line breaks and tabs
  EXPECT_EQ(field->text(), "line");
  field->SetCharacterLimit(0);
  field->SetText("line\none");
  EXPECT_EQ(field->text(), "lineone");
  field->SetCharacterLimit(3);  // a lower limit cuts the text
  EXPECT_EQ(field->text(), "lin");
  field->SetCharacterLimit(-2);
  EXPECT_EQ(field->characterLimit(), 0);
  // Limits count characters, not bytes.
  field->SetCharacterLimit(2);
  field->SetText("\xC3\xA9\xC3\xA9\xC3\xA9");
  EXPECT_EQ(field->text(), "\xC3\xA9\xC3\xA9");
}

TEST_F(InputFieldTest, ACustomValidatorRefusesCharactersAsTheyAreTyped) {
  const std::u32string banned = U"\n\r\u0085\u2028\u2029<>#*{}\"|[]/\\";
  field->onValidateInput = [&](const std::string&, int, char32_t c) -> char32_t {
    return banned.find(c) == std::u32string::npos ? c : 0;
  };
  field->SetLineType(InputField::LineType::MultiLineNewline);
  field->ActivateInputField();
  field->TypeText("<b>hi</b> #1 {x} \xE2\x80\xA8ok");
  EXPECT_EQ(field->text(), "bhib 1 x ok");
  field->SetText("a|b[c]");
  EXPECT_EQ(field->text(), "abc");
}

TEST_F(InputFieldTest, EditingSubmittingAndCancelling) {
  Text* placeholder = UIBuilder::Find<Text>(&field->gameObject(), "Placeholder");
  ASSERT_NE(placeholder, nullptr);
  EXPECT_TRUE(placeholder->enabled());
  EXPECT_FALSE(field->TypeText("x"));  // not focused

  ASSERT_TRUE(field->ActivateInputField());
  EXPECT_TRUE(field->TypeText("abc\b"));
  EXPECT_EQ(field->text(), "ab");
  EXPECT_FALSE(placeholder->enabled());
  field->TypeText("\nignored");  // enter submits a single-line field
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(events,
            (std::vector<std::string>{"change:a", "change:ab", "change:abc", "change:ab", "submit:ab", "end:ab"}));

  events.clear();
  field->ActivateInputField();
  field->TypeText("cd");
  field->CancelEdit();
  EXPECT_EQ(field->text(), "ab");
  EXPECT_EQ(events, (std::vector<std::string>{"change:abc", "change:abcd", "change:ab", "end:ab"}));

  // Multi-line fields take the line break.
  field->SetLineType(InputField::LineType::MultiLineNewline);
  field->ActivateInputField();
  field->TypeText("\nz");
  EXPECT_EQ(field->text(), "ab\nz");

  // Read-only fields refuse typing but not code.
  field->SetReadOnly(true);
  EXPECT_FALSE(field->TypeText("q"));
  field->SetText("set");
  EXPECT_EQ(field->text(), "set");

  // Disabling ends the edit.
  events.clear();
  field->SetReadOnly(false);
  field->gameObject().SetActive(false);
  EXPECT_EQ(events, (std::vector<std::string>{"end:set"}));
  EXPECT_FALSE(field->ActivateInputField());
}

TEST_F(InputFieldTest, ContentTypesSetTheirRulesAndHandChangesMakeThemCustom) {
  field->SetContentType(CT::Pin);
  EXPECT_EQ(field->inputType(), InputField::InputType::Password);
  EXPECT_EQ(field->keyboardType(), InputField::KeyboardType::NumberPad);
  EXPECT_EQ(field->characterValidation(), InputField::CharacterValidation::Integer);
  field->SetInputType(InputField::InputType::Standard);
  EXPECT_EQ(field->contentType(), CT::Custom);
  field->SetContentType(CT::EmailAddress);
  field->SetLineType(InputField::LineType::MultiLineSubmit);
  EXPECT_EQ(field->contentType(), CT::Custom);
  EXPECT_EQ(field->characterValidation(), InputField::CharacterValidation::EmailAddress);
  // The rule alone, as other code may ask it.
  EXPECT_EQ(field->Validate("a@b", 3, U'@'), 0u);
  EXPECT_EQ(field->Validate("a", 1, U'.'), U'.');
}

}  // namespace input_field_test
