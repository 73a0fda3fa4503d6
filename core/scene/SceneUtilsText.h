#pragma once
// The text operations of SceneUtils: pattern-based cleaning and splitting, rich-text markup, the
// short number texts of the widgets and the link search of plain text widgets.
//   AddSuffixValue(34567)            -> "34.6k"
//   GetPlainVoiceString("Don't Stop!") -> "dont stop "
// Lower-casing uses the culture model of core/utils/Culture.h.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"

namespace KDR::Scene::SceneUtils {

// ---- cleaning and comparing
std::string GetPlainTextString(std::string_view value);     // lower case, letters and digits only
std::string RegexInvalidCharacter(std::string_view value);  // letters and digits only
std::string GetPlainVoiceString(std::string_view value);
std::string GetLowerTextString(std::string_view value);
std::string RemoveSpaceTextString(std::string_view value);   // runs of white space -> one blank
std::string TrimLineFeedTextString(std::string_view value);  // runs of line feeds -> one
std::string ReplaceSpecialCharacter(std::string_view value, bool removeSpace, std::string_view replacement);
std::string ReplaceWhiteSpace(std::string_view value, std::string_view replacement, bool allKindSpace);
// "@@@studentName" -> value1; "@@@parentName" -> value2 and "@@@days" -> value3 when given.
std::string ReplaceString(std::string_view oldString, std::string_view value1,
                          std::optional<std::string_view> value2 = std::nullopt,
                          std::optional<std::string_view> value3 = std::nullopt);
bool CompareVoiceText(std::string_view text1, std::string_view text2);
// Piece `index` of `words` split at "@"; empty when there is no such piece.
std::string GetValidateString(std::string_view words, int index);

// ---- splitting
std::vector<std::string> GetStringList(std::string_view words);
std::vector<std::string> GetPlainStringVoiceList(std::string_view words);
std::vector<std::string> GetPlainStringTextList(std::string_view words);
std::vector<std::string> GetSentencseList(std::string_view text);

// ---- markup
std::string AddLinkFormat(std::string_view text, int id);
std::string AddColorFormat(std::string_view text, std::string_view color);
std::string AddUnderlineFormat(std::string_view text);
std::string AddBoldFormat(std::string_view text);
// A player-chosen name (a clan, a friend) made safe to place in a notice or toast: '<' and '>'
// become the full-width U+FF1C and U+FF1E, so the name cannot open or close a tag.
std::string EscapeNoticeName(std::string_view name);

// ---- numbers
std::string GetStringNumber(float t, int f);
std::string GetStringWithSignNumber(float t);
std::string AddSuffixValue(float value, bool usePlus = false);

// One link of a text: positions (UTF-16 units, as the text layout counts) of its "<" and of the
// ">" of its "</a>", and its id.
struct LinkTagIndices {
  int StartIndex = 0;
  int EndIndex = 0;
  std::string Context;
};

namespace TextDetectCharacterHelper {

// A laid-out character: its cursor position (left, baseline top) and width, in the widget's local space.
struct GeneratedCharacter {
  platform::Vector2 cursorPos;
  float charWidth = 0;
};

// The link under `localPoint` given the laid-out characters of `text`; the text widget's touch
// handler converts the screen point and lays the text out, then calls this.
std::pair<bool, platform::Str> FindLinkInCharacters(std::string_view text,
                                                    const std::vector<GeneratedCharacter>& characters, float fontSize,
                                                    platform::Vector2 localPoint);
std::vector<LinkTagIndices> ExtractLinkTagIndices(std::string_view input);
std::pair<bool, platform::Str> IsIndexInsideLinkTag(int index, const std::vector<LinkTagIndices>& links);
std::string ExtractContentBetweenLinkTags(std::string_view input);

}  // namespace TextDetectCharacterHelper

}  // namespace KDR::Scene::SceneUtils
