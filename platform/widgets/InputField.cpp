/*
 * Holds the text of an editable field and filters characters before they are stored. Typing goes
 * through TypeText to Insert and Backspace, whole texts through Apply; both bring caret, text and
 * label in step before telling listeners. The caret counts code points while the text is stored
 * encoded, so edits decode, change and encode again. An edit runs from ActivateInputField, which
 * keeps the starting text, to DeactivateInputField, which reports the end.
 */
#include "platform/widgets/InputField.h"

#include <algorithm>

namespace platform {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsUpper(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool IsLower(char32_t c) { return c >= U'a' && c <= U'z'; }
bool IsAsciiLetter(char32_t c) { return IsUpper(c) || IsLower(c); }
// Letters beyond ASCII are taken as letters without case rules (no character tables here).
bool IsLetter(char32_t c) { return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7); }

constexpr std::u32string_view kEmailSpecials = U"!#$%&'*+-/=?^_`{|}~";

bool SpaceOrApostrophe(char32_t c) { return c == U' ' || c == U'\''; }

}  // namespace

// ---- validation

char32_t InputField::Validate(const std::string& text, int pos, char32_t ch) const {
  return Filter(TextMetrics::Decode(text), pos, ch);
}

// Returns the character to store, perhaps in another case, or 0 to refuse it. The text is what
// stands before the insertion, and pos is the code point index where the character would go.
char32_t InputField::Filter(const std::u32string& text, int pos, char32_t ch) const {
  const int n = static_cast<int>(text.size());
  pos = std::clamp(pos, 0, n);
  // A custom validator replaces the built-in rules entirely, and gets pos already clamped.
  if (onValidateInput) return onValidateInput(TextMetrics::Encode(text), pos, ch);
  auto at = [&](int i) { return text[static_cast<std::size_t>(i)]; };
  switch (validation_) {
    case CharacterValidation::None: return ch;
    case CharacterValidation::Integer:
    case CharacterValidation::Decimal: {
      if (pos == 0 && n > 0 && at(0) == U'-') return 0;  // nothing goes before the sign
      if (IsDigit(ch)) return ch;
      // A minus is taken only at the front: "5" can become "-5", while the check above keeps out a
      // second one.
      if (ch == U'-' && pos == 0) return ch;
      if (ch == U'.' && validation_ == CharacterValidation::Decimal && text.find(U'.') == std::u32string::npos)
        return ch;
      return 0;
    }
    case CharacterValidation::Alphanumeric: return IsAsciiLetter(ch) || IsDigit(ch) ? ch : 0;
    case CharacterValidation::Name: {
      char32_t prev = pos > 0 ? at(pos - 1) : 0;
      if (IsLetter(ch)) {
        // Capitalises word starts and lowers capitals inside words, so "mary ANN" entered in order
        // becomes "Mary Ann". After an apostrophe both cases stay as typed.
        if (IsLower(ch) && (pos == 0 || prev == U' ')) return ch - U'a' + U'A';
        if (IsUpper(ch) && pos > 0 && prev != U' ' && prev != U'\'') return ch - U'A' + U'a';
        return ch;
      }
      // Looks at both sides of the insertion point, so that a space or apostrophe is refused
      // beside another.
      bool crowded = (pos > 0 && SpaceOrApostrophe(prev)) || (pos < n && SpaceOrApostrophe(at(pos)));
      if (ch == U'\'') return text.find(U'\'') == std::u32string::npos && !crowded ? ch : 0;
      if (ch == U' ') return pos != 0 && !crowded ? ch : 0;
      return 0;
    }
    case CharacterValidation::EmailAddress: {
      if (IsAsciiLetter(ch) || IsDigit(ch)) return ch;
      if (ch == U'@') return text.find(U'@') == std::u32string::npos ? ch : 0;
      if (kEmailSpecials.find(ch) != std::u32string_view::npos) return ch;
      if (ch == U'.') {
        // At either end of the text a character other than a dot is compared instead, so a dot may
        // come first or last; only a dot beside another is refused.
        char32_t before = pos > 0 ? at(pos - 1) : U' ';
        char32_t after = pos < n ? at(pos) : U'\n';
        return before != U'.' && after != U'.' ? ch : 0;
      }
      return 0;
    }
  }
  return 0;
}

// ---- text

void InputField::Apply(std::string_view s, bool notify) {
  // Rebuilds the text one character at a time, each checked against what was kept so far, as if
  // typed at the end: "1-2a3" under Integer becomes "123".
  std::u32string in = TextMetrics::Decode(s);
  std::u32string out;
  out.reserve(in.size());
  const bool validating = onValidateInput || validation_ != CharacterValidation::None;
  for (char32_t ch : in) {
    if (ch == 0) continue;
    if (!multiLine() && (ch == U'\n' || ch == U'\r' || ch == U'\t')) continue;
    // The limit counts characters kept, so refused ones use up no room.
    if (limit_ > 0 && static_cast<int>(out.size()) >= limit_) break;
    if (validating) ch = Filter(out, static_cast<int>(out.size()), ch);
    if (ch != 0) out += ch;
  }
  std::string result = TextMetrics::Encode(out);
  caret_ = std::clamp(caret_, 0, static_cast<int>(out.size()));
  if (result == text_) {
    UpdateLabel();
    return;
  }
  text_ = std::move(result);
  caret_ = static_cast<int>(out.size());
  UpdateLabel();
  if (notify) onValueChanged.Invoke(text_);
}

bool InputField::Insert(char32_t ch) {
  std::u32string cur = TextMetrics::Decode(text_);
  if (limit_ > 0 && static_cast<int>(cur.size()) >= limit_) return false;
  caret_ = std::clamp(caret_, 0, static_cast<int>(cur.size()));
  char32_t c = Filter(cur, caret_, ch);
  if (c == 0) return false;
  cur.insert(cur.begin() + caret_, c);
  ++caret_;
  text_ = TextMetrics::Encode(cur);
  UpdateLabel();
  // Comes last, so that a listener reading or changing the field meets finished text, caret and
  // label.
  onValueChanged.Invoke(text_);
  return true;
}

bool InputField::Backspace() {
  std::u32string cur = TextMetrics::Decode(text_);
  caret_ = std::clamp(caret_, 0, static_cast<int>(cur.size()));
  if (caret_ == 0) return false;
  cur.erase(cur.begin() + (caret_ - 1));
  --caret_;
  text_ = TextMetrics::Encode(cur);
  UpdateLabel();
  onValueChanged.Invoke(text_);
  return true;
}

// Treats each character as a key press. Where Enter does not add a line, "ab\ncd" offers "ab" to
// Insert, submits and drops "cd". The result tells whether the text was edited, not whether
// everything was accepted.
bool InputField::TypeText(std::string_view utf8) {
  if (!focused_ || readOnly_) return false;
  bool changed = false;
  for (char32_t ch : TextMetrics::Decode(utf8)) {
    if (!focused_) break;  // a listener ended the edit
    if (ch == U'\b') {
      changed |= Backspace();
    } else if (ch == U'\n' || ch == U'\r') {
      if (lineType_ == LineType::MultiLineNewline) {
        changed |= Insert(U'\n');
      } else {
        Submit();
        break;
      }
    } else if (ch == U'\t') {
      if (multiLine()) changed |= Insert(ch);
    } else if (ch >= 0x20 && ch != 0x7F) {
      changed |= Insert(ch);
    }
  }
  return changed;
}

std::string InputField::displayText() const {
  if (inputType_ != InputType::Password) return text_;
  std::u32string stars(TextMetrics::Decode(text_).size(), asteriskChar);
  return TextMetrics::Encode(stars);
}

// Must follow each change to the text or input type, or the label and placeholder show the old
// state. Either may be unset.
void InputField::UpdateLabel() {
  if (Text* t = textComponent_.get()) t->SetText(displayText());
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

void InputField::SetTextComponent(Text* t) {
  textComponent_ = t;
  UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
  placeholder_ = g;
  UpdateLabel();
}

void InputField::SetCaretPosition(int pos) { caret_ = std::clamp(pos, 0, TextMetrics::CodePointCount(text_)); }

void InputField::SetCharacterLimit(int limit) {
  limit_ = std::max(limit, 0);
  // Longer text loses its end: "hello" with limit 3 becomes "hel", and a caret at 5 moves to 3.
  if (limit_ > 0 && TextMetrics::CodePointCount(text_) > limit_) {
    std::u32string cur = TextMetrics::Decode(text_);
    cur.resize(static_cast<std::size_t>(limit_));
    text_ = TextMetrics::Encode(cur);
    caret_ = std::min(caret_, limit_);
    UpdateLabel();
    onValueChanged.Invoke(text_);
  }
}

// ---- content type

void InputField::SetContentType(ContentType t) {
  contentType_ = t;
  EnforceContentType();
}

// Custom leaves the settings alone, and types without a one-line rule keep their line type. Text
// already held is not filtered again.
void InputField::EnforceContentType() {
  using CT = ContentType;
  using CV = CharacterValidation;
  auto set = [&](bool singleLine, InputType input, KeyboardType keyboard, CV validation) {
    if (singleLine) lineType_ = LineType::SingleLine;
    inputType_ = input;
    keyboardType_ = keyboard;
    validation_ = validation;
  };
  switch (contentType_) {
    case CT::Standard: set(false, InputType::Standard, KeyboardType::Default, CV::None); break;
    case CT::Autocorrected: set(false, InputType::AutoCorrect, KeyboardType::Default, CV::None); break;
    case CT::IntegerNumber: set(true, InputType::Standard, KeyboardType::NumberPad, CV::Integer); break;
    case CT::DecimalNumber: set(true, InputType::Standard, KeyboardType::NumbersAndPunctuation, CV::Decimal); break;
    case CT::Alphanumeric: set(true, InputType::Standard, KeyboardType::ASCIICapable, CV::Alphanumeric); break;
    case CT::Name: set(true, InputType::Standard, KeyboardType::NamePhonePad, CV::Name); break;
    case CT::EmailAddress: set(true, InputType::Standard, KeyboardType::EmailAddress, CV::EmailAddress); break;
    case CT::Password: set(true, InputType::Password, KeyboardType::Default, CV::None); break;
    case CT::Pin: set(true, InputType::Password, KeyboardType::NumberPad, CV::Integer); break;
    case CT::Custom: break;
  }
  UpdateLabel();
}

void InputField::SetInputType(InputType t) {
  if (t == inputType_) return;
  inputType_ = t;
  // The settings are now chosen by hand; as Custom, a later EnforceContentType leaves them as they
  // are.
  contentType_ = ContentType::Custom;
  UpdateLabel();
}

void InputField::SetCharacterValidation(CharacterValidation v) {
  if (v == validation_) return;
  validation_ = v;
  contentType_ = ContentType::Custom;
}

void InputField::SetLineType(LineType t) {
  if (t == lineType_) return;
  lineType_ = t;
  // Types whose rule is one line become hand-made when given several.
  if (t != LineType::SingleLine && contentType_ != ContentType::Standard && contentType_ != ContentType::Autocorrected)
    contentType_ = ContentType::Custom;
}

// ---- focus

bool InputField::ActivateInputField() {
  if (!IsActive() || !IsInteractable()) return false;
  // Returning here keeps original_ from the start of the edit; taking it again would make
  // CancelEdit restore half-typed text.
  if (focused_) return true;
  focused_ = true;
  original_ = text_;
  caret_ = TextMetrics::CodePointCount(text_);
  return true;
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the listeners run, so that one calling back in returns at once and the end is
  // reported once.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::Submit() {
  if (!focused_) return;
  // A listener may end the edit itself; the call below then does nothing.
  onSubmit.Invoke(text_);
  DeactivateInputField();
}

void InputField::CancelEdit() {
  if (!focused_) return;
  // Restored before the edit ends, so that onEndEdit reports the restored text.
  if (text_ != original_) Apply(original_, true);
  DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

// The submit event starts an edit; in a field already being edited it changes nothing, since
// Submit is what ends one.
void InputField::OnSubmit(BaseEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
  // Ends a running edit first, so that its listeners are still told when the field is disabled.
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace platform
