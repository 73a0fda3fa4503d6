/*
 * Cleans, splits and marks up texts, shortens numbers and finds the link under a point. The
 * cleaning functions run the text through shared patterns that keep ASCII letters and digits, some
 * also apostrophes or white space; accented letters are replaced like punctuation. For links,
 * FindLinkInCharacters turns a point into a character index, ExtractLinkTagIndices works out the
 * link ranges from the text, and IsIndexInsideLinkTag matches the two. Nothing but the patterns,
 * built on first use, is kept between calls.
 */
#include "core/scene/SceneUtilsText.h"

#include <cmath>

#include "core/utils/Culture.h"
#include "core/utils/Numeric.h"
#include "core/utils/Regex.h"
#include "core/utils/Utf8.h"
#include "platform/engine/Debug.h"

namespace KDR::Scene::SceneUtils {

namespace {

const Regex& AlnumOnly() {
  static const Regex r("[^0-9a-zA-Z]");
  return r;
}
const Regex& AlnumApos() {
  static const Regex r("[^0-9a-zA-Z\\']");
  return r;
}
const Regex& AlnumApos2() {
  static const Regex r("[^0-9a-zA-Z\\'\u2019]");
  return r;
}
const Regex& AlnumSpaceApos2() {
  static const Regex r("[^0-9a-zA-Z\\s\\'\u2019]");
  return r;
}

std::string ReplaceAll(std::string_view s, std::string_view from, std::string_view to) {
  std::string out;
  if (from.empty()) return std::string(s);
  std::size_t start = 0;
  for (;;) {
    std::size_t at = s.find(from, start);
    if (at == std::string_view::npos) break;
    out.append(s.substr(start, at - start));
    out.append(to);
    // The search resumes behind the match in the source, so inserted text is never searched again
    // and a `to` that contains `from` cannot loop.
    start = at + from.size();
  }
  out.append(s.substr(start));
  return out;
}

// n separators give n + 1 pieces, empty ones included: "a@@b" gives "a", "" and "b", and an empty
// text gives one empty piece. The pieces are views into `s`, which must outlive them.
std::vector<std::string_view> SplitAt(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  for (std::size_t start = 0;;) {
    std::size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}

template <class Pieces>
std::vector<std::string> KeepWords(const Pieces& pieces) {
  std::vector<std::string> out;
  for (const auto& p : pieces)
    if (!p.empty() && p != " ") out.emplace_back(p);
  return out;
}

// F0 above 99, F1 above 9 (or when asked), else F2.
int DecimalsFor(float t, int requested) {
  // Size wins over the request: 150 has no decimals even when one is asked for. The limits are
  // strict, so 9 still gets two decimals, 9.5 gets one and 99.5 none.
  float a = std::fabs(t);
  if (a > 99 || requested == 0) return 0;
  if (a > 9 || requested == 1) return 1;
  return 2;
}

}  // namespace

std::string GetPlainTextString(std::string_view value) { return AlnumOnly().Replace(Culture::ToLower(value), ""); }

std::string RegexInvalidCharacter(std::string_view value) { return AlnumOnly().Replace(value, ""); }

std::string GetPlainVoiceString(std::string_view value) {
  // Apostrophes pass the pattern and are deleted afterwards, which keeps a contraction one word;
  // turning them into blanks would split it in two.
  return ReplaceAll(AlnumApos().Replace(Culture::ToLower(value), " "), "'", "");
}

std::string GetLowerTextString(std::string_view value) { return AlnumApos2().Replace(Culture::ToLower(value), " "); }

std::string RemoveSpaceTextString(std::string_view value) {
  static const Regex r("\\s+");
  return r.Replace(value, " ");
}

std::string TrimLineFeedTextString(std::string_view value) {
  static const Regex r("\\n+");
  return r.Replace(value, "\n");
}

std::string ReplaceSpecialCharacter(std::string_view value, bool removeSpace, std::string_view replacement) {
  return (removeSpace ? AlnumApos2() : AlnumSpaceApos2()).Replace(value, replacement);
}

std::string ReplaceWhiteSpace(std::string_view value, std::string_view replacement, bool allKindSpace) {
  // Each white space character is replaced by itself, not each run: "a  b" with "-" becomes
  // "a--b".
  static const Regex anySpace("\\s");
  static const Regex blank(" ");
  return (allKindSpace ? anySpace : blank).Replace(value, replacement);
}

std::string ReplaceString(std::string_view oldString, std::string_view value1, std::optional<std::string_view> value2,
                          std::optional<std::string_view> value3) {
  std::string s = ReplaceAll(oldString, "@@@studentName", value1);
  if (value2) s = ReplaceAll(s, "@@@parentName", *value2);
  if (value3) s = ReplaceAll(s, "@@@days", *value3);
  return s;
}

bool CompareVoiceText(std::string_view text1, std::string_view text2) {
  // Case, blanks and punctuation do not count. Two texts without any ASCII letter or digit both
  // reduce to nothing and compare equal.
  return GetPlainTextString(text1) == GetPlainTextString(text2);
}

std::string GetValidateString(std::string_view words, int index) {
  auto pieces = SplitAt(words, '@');
  if (index < 0 || static_cast<std::size_t>(index) >= pieces.size()) return {};
  return std::string(pieces[static_cast<std::size_t>(index)]);
}

std::vector<std::string> GetStringList(std::string_view words) {
  std::vector<std::string> out;
  for (std::string_view piece : SplitAt(words, ' ')) {
    if (piece.empty() || piece == " ") continue;
    std::string s(piece);
    // Tags go after the emptiness test, so a piece made only of tags stays in the list as an empty
    // word.
    for (std::string_view tag : {"<u>", "</u>", "<b>", "</b>", "<i>", "</i>", "</n>"}) s = ReplaceAll(s, tag, "");
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<std::string> GetPlainStringVoiceList(std::string_view words) {
  // The pieces are views, so the cleaned text needs a local that lives until KeepWords has copied
  // them.
  std::string plain = GetPlainVoiceString(words);
  return KeepWords(SplitAt(plain, ' '));
}

std::vector<std::string> GetPlainStringTextList(std::string_view words) {
  static const Regex r("([^will,shall,can]n't)|('[^t][a-z]{0,1})|(\\s)");
  return KeepWords(r.Split(words));
}

std::vector<std::string> GetSentencseList(std::string_view text) {
  // The look-behind leaves the end mark with its sentence, while the blanks and tabs after it are
  // dropped.
  static const Regex r("(?<=[\\.!\\?])[ \\t]*");
  return r.Split(text);
}

std::string AddLinkFormat(std::string_view text, int id) {
  std::string s = "<link=" + std::to_string(id) + ">";
  s += text;
  s += "</link>";
  return s;
}

std::string AddColorFormat(std::string_view text, std::string_view color) {
  std::string s = "<color=";
  s += color;
  s += ">";
  s += text;
  s += "</color>";
  return s;
}

std::string AddUnderlineFormat(std::string_view text) {
  std::string s = "<u>";
  s += text;
  s += "</u>";
  return s;
}

std::string AddBoldFormat(std::string_view text) {
  std::string s = "<b>";
  s += text;
  s += "</b>";
  return s;
}

std::string EscapeNoticeName(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  // Going byte by byte is sound in UTF-8, where neither sign's byte occurs inside a longer
  // character.
  for (char c : name) {
    if (c == '<')
      out += "\xEF\xBC\x9C";
    else if (c == '>')
      out += "\xEF\xBC\x9E";
    else
      out += c;
  }
  return out;
}

std::string GetStringNumber(float t, int f) { return Numeric::FormatF(t, DecimalsFor(t, f)); }

std::string GetStringWithSignNumber(float t) {
  if (t == 0) return {};
  // The -1 matches no requested count, so size alone decides. The formatter supplies the minus
  // sign; only the plus is added here.
  std::string s = Numeric::FormatF(t, DecimalsFor(t, -1));
  return t > 0 ? "+" + s : s;
}

std::string AddSuffixValue(float value, bool usePlus) {
  static constexpr const char* kSuffixes[] = {"", "k", "m", "b", "t"};
  int step = 0;
  // The cap at 4 keeps `step` inside kSuffixes. 1500000 is divided twice and gives "1.5m";
  // negative values are never divided.
  while (value >= 1000 && step < 4) {
    value /= 1000.0f;
    ++step;
  }
  // Rounding down from 100 on keeps 999999 at "999k" instead of a rounded "1000k".
  std::string number = value >= 100 ? Numeric::ToText(std::floor(value)) : Numeric::Format(value, "0.#");
  std::string s = usePlus ? "+ " : "";
  s += number;
  s += kSuffixes[step];
  return s;
}

namespace TextDetectCharacterHelper {

std::pair<bool, platform::Str> FindLinkInCharacters(std::string_view text,
                                                    const std::vector<GeneratedCharacter>& characters, float fontSize,
                                                    platform::Vector2 localPoint) {
  platform::Debug::Log("textGenerator.characterCount " + std::to_string(characters.size()));
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const GeneratedCharacter& c = characters[i];
    // Both ranges are half-open, so touching characters never claim the same point. The first hit
    // decides, and its index is compared with UTF-16 positions, so `characters` needs one entry
    // per unit of `text`, markup included.
    if (c.cursorPos.x <= localPoint.x && localPoint.x < c.cursorPos.x + c.charWidth &&
        c.cursorPos.y - fontSize <= localPoint.y && localPoint.y < c.cursorPos.y)
      return IsIndexInsideLinkTag(static_cast<int>(i), ExtractLinkTagIndices(text));
  }
  platform::Debug::Log("characterIndex: valid");
  return {false, platform::Str::Null()};
}

std::vector<LinkTagIndices> ExtractLinkTagIndices(std::string_view input) {
  static const Regex r("<a id=.*?</a>");
  std::vector<LinkTagIndices> out;
  std::string repaired = Utf8::IsValid(input) ? std::string() : Utf8::Sanitize(input);
  // `repaired` must stay alive as long as this view; for repaired input the positions count in the
  // repaired text.
  std::string_view text = repaired.empty() ? input : std::string_view(repaired);
  for (const auto& m : r.FindAll(text)) {
    LinkTagIndices link;
    link.StartIndex = static_cast<int>(Utf8::Utf16Length(text.substr(0, m.index)));
    // Inclusive end: a link of 13 units behind three plain characters gets StartIndex 3 and
    // EndIndex 15.
    link.EndIndex = link.StartIndex + static_cast<int>(Utf8::Utf16Length(m.value)) - 1;
    link.Context = ExtractContentBetweenLinkTags(m.value);
    out.push_back(std::move(link));
  }
  return out;
}

std::pair<bool, platform::Str> IsIndexInsideLinkTag(int index, const std::vector<LinkTagIndices>& links) {
  for (const auto& link : links)
    if (link.StartIndex <= index && index <= link.EndIndex) return {true, platform::Str(link.Context)};
  return {false, platform::Str::Null()};
}

std::string ExtractContentBetweenLinkTags(std::string_view input) {
  static const Regex r("<a id=(.*?)>");
  Regex::Match m = r.FindFirst(input);
  // Without an opening tag the whole input comes back as the id.
  if (!m.success) return std::string(input);
  return m.groups[1].value;
}

}  // namespace TextDetectCharacterHelper

}  // namespace KDR::Scene::SceneUtils
