#pragma once
// A text entry. The input layer (and tests) deliver typed characters with TypeText while the field is
// focused; each character passes the field's validator (onValidateInput when set, else the content
// type's rule) and the character limit. Texts are UTF-8; limits and positions count code points.
//
// Content types: Standard and Autocorrected take anything; IntegerNumber takes digits and a leading
// '-'; DecimalNumber also one '.'; Alphanumeric takes ASCII letters and digits; Name takes letters,
// spaces and apostrophes, capitalising each word; EmailAddress takes letters, digits, one '@', the
// address punctuation !#$%&'*+-/=?^_`{|}~ and '.' not next to another '.'; Password takes anything and
// shows asterisks; Pin takes digits (and a leading '-') and shows asterisks. Custom keeps the
// validation, input type and line type set by hand.
#include <functional>
#include <string>
#include <string_view>

#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"

namespace platform {

class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  enum class ContentType : std::int32_t {
    Standard = 0,
    Autocorrected = 1,
    IntegerNumber = 2,
    DecimalNumber = 3,
    Alphanumeric = 4,
    Name = 5,
    EmailAddress = 6,
    Password = 7,
    Pin = 8,
    Custom = 9,
  };
  enum class InputType : std::int32_t { Standard = 0, AutoCorrect = 1, Password = 2 };
  enum class CharacterValidation : std::int32_t {
    None = 0,
    Integer = 1,
    Decimal = 2,
    Alphanumeric = 3,
    Name = 4,
    EmailAddress = 5,
  };
  enum class LineType : std::int32_t { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
  enum class KeyboardType : std::int32_t {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
  };
  // Answers the character to insert, or 0 to refuse it: (text so far, insertion index, character).
  using Validator = std::function<char32_t(const std::string& text, int charIndex, char32_t added)>;

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  UIEvent<const std::string&> onSubmit;
  Validator onValidateInput;
  char32_t asteriskChar = U'*';

  const std::string& text() const { return text_; }
  // Replaces the text, passing it through the validator and the limit, and tells onValueChanged
  // when it changed. Allowed on read-only fields (only typing is refused there).
  void SetText(std::string_view s) { Apply(s, true); }
  void SetTextWithoutNotify(std::string_view s) { Apply(s, false); }

  ContentType contentType() const { return contentType_; }
  void SetContentType(ContentType t);
  InputType inputType() const { return inputType_; }
  void SetInputType(InputType t);
  CharacterValidation characterValidation() const { return validation_; }
  void SetCharacterValidation(CharacterValidation v);
  LineType lineType() const { return lineType_; }
  void SetLineType(LineType t);
  KeyboardType keyboardType() const { return keyboardType_; }
  void SetKeyboardType(KeyboardType t) { keyboardType_ = t; }
  bool multiLine() const { return lineType_ != LineType::SingleLine; }
  // 0 = no limit; a negative limit counts as 0. A lower limit cuts the text (telling onValueChanged).
  int characterLimit() const { return limit_; }
  void SetCharacterLimit(int limit);
  bool readOnly() const { return readOnly_; }
  void SetReadOnly(bool on) { readOnly_ = on; }

  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* t);
  // Shown (enabled) while the text is empty.
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g);

  // The text as the label shows it: asterisks for passwords.
  std::string displayText() const;
  bool isFocused() const { return focused_; }
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int pos);

  // Focus; refused while the field is inactive or not interactable.
  bool ActivateInputField();
  // Ends the edit: onEndEdit with the text.
  void DeactivateInputField();
  // Characters as typed at the caret: '\b' deletes the character before it; '\n' or '\r' submits a
  // single-line or submit-on-enter field (onSubmit, then onEndEdit) and is a new line otherwise.
  // Ignored unless focused and not read-only. Answers whether the text changed.
  bool TypeText(std::string_view utf8);
  // Enter: onSubmit then onEndEdit.
  void Submit();
  // Escape: restores the text the edit began with, then ends the edit.
  void CancelEdit();

  // The content type's rule for one character (as used when no onValidateInput is set).
  char32_t Validate(const std::string& text, int pos, char32_t ch) const;

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect(BaseEventData& e) override;
  void OnDeselect(BaseEventData& e) override;
  void OnSubmit(BaseEventData& e) override;

 protected:
  void OnDisable() override;

 private:
  void Apply(std::string_view s, bool notify);
  bool Insert(char32_t ch);
  bool Backspace();
  void UpdateLabel();
  void EnforceContentType();
  char32_t Filter(const std::u32string& text, int pos, char32_t ch) const;

  std::string text_;
  std::string original_;
  ContentType contentType_ = ContentType::Standard;
  InputType inputType_ = InputType::Standard;
  CharacterValidation validation_ = CharacterValidation::None;
  LineType lineType_ = LineType::SingleLine;
  KeyboardType keyboardType_ = KeyboardType::Default;
  int limit_ = 0;
  bool readOnly_ = false;
  bool focused_ = false;
  int caret_ = 0;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
};

}  // namespace platform
