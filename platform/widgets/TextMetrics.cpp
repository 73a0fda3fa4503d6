/*
 * Turns text into measured lines and finds characters in them. Markup is parsed into visible code
 * points, styles and links, whose positions count visible characters rather than bytes; Layout
 * then gives each character an advance and breaks the text into lines; CharacterAt walks the same
 * lines and advances back from a point to an index. TextGenerator chains parsing and layout for
 * callers that have settings but no label.
 */
#include "platform/widgets/TextMetrics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "platform/widgets/GlyphAdvances.h"

namespace platform {

namespace {

// Stands in for each byte that Decode cannot use.
constexpr char32_t kReplacement = 0xFFFD;

bool IsTagNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// Changes ASCII letters and no others, so the result does not depend on the locale.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Brackets around a name that is not listed stay in the text: "<foo>" is shown as typed.
bool KnownTag(const std::string& name) {
  static const std::array<const char*, 20> kTags = {"b",     "i",      "u",    "s",    "color",    "size",  "link",
                                                    "mark",  "sup",    "sub",  "font", "material", "alpha", "align",
                                                    "style", "sprite", "quad", "br",   "noparse",  "a"};
  for (const char* t : kTags)
    if (name == t) return true;
  return false;
}

struct Tag {
  bool closing = false;
  std::string name;     // lower case; "color" for "#rrggbb"
  std::string value;    // after '=', quotes removed
  std::size_t end = 0;  // index just past '>'
};

// A tag at markup[pos] ('<'), or false when the brackets hold plain text.
bool ReadTag(std::string_view m, std::size_t pos, Tag& tag) {
  std::size_t close = m.find('>', pos + 1);
  if (close == std::string_view::npos) return false;
  std::string_view body = m.substr(pos + 1, close - pos - 1);
  // In "a < b <b>" the first '<' reaches the '>' of the real tag; the second '<' inside the body
  // shows that it is plain text.
  if (body.empty() || body.find('<') != std::string_view::npos || body.find('\n') != std::string_view::npos)
    return false;
  tag = Tag{};
  tag.end = close + 1;
  if (body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  if (!body.empty() && body.front() == '#') {
    tag.name = "color";
    tag.value = std::string(body);
    // The value keeps its '#'. A lone "<#>" and a closing "</#...>" are plain text.
    return !tag.closing && body.size() > 1;
  }
  std::size_t n = 0;
  while (n < body.size() && IsTagNameChar(body[n])) ++n;
  if (n == 0) return false;
  tag.name = Lower(body.substr(0, n));
  if (!KnownTag(tag.name)) return false;
  std::string_view rest = body.substr(n);
  if (!rest.empty()) {
    // The name must end at '=', a blank or the bracket, so "<b/>" is not read as a tag.
    if (rest.front() != '=' && rest.front() != ' ') return false;
    if (tag.closing) return false;
    if (rest.front() == '=') {
      rest.remove_prefix(1);
      std::size_t space = rest.find(' ');
      std::string_view v = rest.substr(0, space);
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      tag.value = std::string(v);
    }
  }
  return true;
}

// The lead byte tells the length and the others carry six bits each: U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::u32string TextMetrics::Decode(std::string_view s) {
  // The lowest code point for each number of following bytes. A smaller result is an overlong
  // form, such as C0 80 for zero, and is refused.
  static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += static_cast<char32_t>(b);
      ++i;
      continue;
    }
    int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    // A sequence cut off by the end of the text fails here, before its missing bytes are read.
    bool ok = extra > 0 && i + static_cast<std::size_t>(extra) < s.size();
    // The mask leaves the lead byte's own bits: 0x1F, 0x0F or 0x07 for one, two or three following
    // bytes.
    char32_t cp = ok ? static_cast<char32_t>(b & (0x3F >> extra)) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
      auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // When extra is -1, ok is already false and kMin is not indexed.
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out += kReplacement;
      // One byte is skipped, not the whole sequence, so a valid character right after a broken
      // lead byte is still found.
      ++i;
      continue;
    }
    out += cp;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string TextMetrics::Encode(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

namespace {

// Each visible character's advance; the reach of a "b" style is bold.
std::vector<float> Advances(std::u32string_view text, float fontSize, const TextSettings& settings) {
  std::vector<bool> bold(text.size(), settings.bold);
  if (settings.styles)
    for (const RichTextStyle& style : *settings.styles) {
      if (style.tag != "b") continue;
      // Clamped to the text, so that a style reaching past either end marks just the characters
      // that exist. A negative length counts as 0.
      const auto from = static_cast<std::size_t>(std::clamp(style.start, 0, static_cast<int>(text.size())));
      const auto to = static_cast<std::size_t>(
          std::clamp(style.start + std::max(style.length, 0), static_cast<int>(from), static_cast<int>(text.size())));
      std::fill(bold.begin() + static_cast<std::ptrdiff_t>(from), bold.begin() + static_cast<std::ptrdiff_t>(to), true);
    }
  std::vector<float> advances(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) advances[i] = GlyphAdvances::At(text[i], bold[i], fontSize);
  return advances;
}

}  // namespace

TextLayout TextMetrics::Layout(std::u32string_view text, const TextSettings& settings) {
  TextLayout layout;
  // A size that is negative, infinite or not a number measures as 0, which also turns wrapping off
  // below.
  float fontSize = std::isfinite(settings.fontSize) && settings.fontSize > 0 ? settings.fontSize : 0;
  float spacing = std::isfinite(settings.lineSpacing) ? settings.lineSpacing : 1;
  layout.lineHeight = fontSize * spacing;
  // Empty text has a line height but no lines, hence no width or height.
  if (text.empty()) return layout;
  layout.advances = Advances(text, fontSize, settings);
  const std::vector<float>& advance = layout.advances;
  const int n = static_cast<int>(text.size());
  bool wrap = settings.wrap && std::isfinite(settings.width) && settings.width > 0 && fontSize > 0;
  // The margin lets a line that fills the width exactly stay whole in spite of rounding in the
  // advances.
  const double room = static_cast<double>(settings.width) + 1e-3;
  // How many characters from `from` (at least one) stay within the wrap width.
  auto fitting = [&](int from, int end) {
    double used = 0;
    int count = 0;
    while (from + count < end) {
      used += advance[static_cast<std::size_t>(from + count)];
      // The first character is taken even when it is wider than the box; a count of 0 would stop
      // the wrapping loop from advancing.
      if (used > room && count > 0) break;
      ++count;
    }
    return count;
  };
  auto push = [&](int start, int end) {
    // Trailing spaces count neither in the line's length nor in its width, whether the line was
    // wrapped or not.
    int len = end - start;
    while (len > 0 && text[static_cast<std::size_t>(start + len - 1)] == U' ') --len;
    double width = 0;
    for (int i = start; i < start + len; ++i) width += advance[static_cast<std::size_t>(i)];
    layout.lines.push_back(TextLine{start, len, static_cast<float>(width)});
  };
  int ps = 0;
  while (true) {
    int pe = ps;
    while (pe < n && text[static_cast<std::size_t>(pe)] != U'\n') ++pe;
    if (!wrap) {
      push(ps, pe);
    } else {
      int i = ps;
      bool first = true;
      while (true) {
        const int fit = fitting(i, pe);
        if (pe - i <= fit) {
          // An empty paragraph still gets one line.
          if (first || i < pe) push(i, pe);
          break;
        }
        // The last space among the characters that fit, or the one just after them.
        int k = -1;
        // Starts at the character just past the fit, which exists because more than fit characters
        // remain. With advance 10 and width 50, "aaaaa bbb" fits 5 and finds the space at 5, so
        // the full word stays on its line. A space at i is left out, as breaking there would not
        // advance.
        for (int j = i + fit; j > i; --j)
          if (text[static_cast<std::size_t>(j)] == U' ') {
            k = j;
            break;
          }
        if (k < 0) {
          // A word longer than the line is split where the room ends.
          push(i, i + fit);
          i += fit;
        } else {
          push(i, k);
          i = k;
          while (i < pe && text[static_cast<std::size_t>(i)] == U' ') ++i;
          // Nothing but spaces was left, so no empty line is added for them.
          if (i == pe) break;
        }
        first = false;
      }
    }
    // Leaves after the paragraph that reaches the end. A final '\n' ends its paragraph before n,
    // so one more, empty, line follows.
    if (pe >= n) break;
    ps = pe + 1;
  }
  for (auto& l : layout.lines) layout.width = std::max(layout.width, l.width);
  layout.height = static_cast<float>(layout.lines.size()) * layout.lineHeight;
  return layout;
}

ParsedRichText TextMetrics::ParseRichText(std::string_view markup) {
  ParsedRichText out;
  struct OpenLink {
    std::string id;
    int start;
  };
  // Links and styles keep separate stacks, so the two kinds may overlap without closing each
  // other.
  std::vector<OpenLink> open;
  std::vector<std::size_t> openStyles;  // places in out.styles, innermost last
  std::string chunk;
  // Must run before a tag's position is taken: text still waiting in chunk is not yet in
  // out.visible. Gathering bytes first also keeps a multi-byte character whole for Decode.
  auto flush = [&] {
    if (!chunk.empty()) {
      out.visible += Decode(chunk);
      chunk.clear();
    }
  };
  std::size_t i = 0;
  bool noparse = false;
  while (i < markup.size()) {
    if (markup[i] == '<') {
      Tag tag;
      // Between the noparse tags other markup is text, and the closing noparse is the one tag
      // still read.
      if (ReadTag(markup, i, tag) && (!noparse || (tag.closing && tag.name == "noparse"))) {
        flush();
        if (tag.name == "noparse") {
          noparse = !tag.closing;
        } else if (tag.name == "br" && !tag.closing) {
          out.visible += U'\n';
        } else if (tag.name == "b" || tag.name == "i" || tag.name == "color" || tag.name == "size") {
          const int at = static_cast<int>(out.visible.size());
          if (!tag.closing) {
            openStyles.push_back(out.styles.size());
            // The length stays -1 until the closing tag or the end of the text sets it. In
            // "a<b>bc</b>" the style starts at 1 and gets length 2.
            out.styles.push_back(RichTextStyle{tag.name, tag.value, at, -1});
          } else {
            // Closes the nearest open style of the same name, even under others, so
            // "<b>x<i>y</b>z</i>" gives two overlapping styles. A closing tag with no match
            // vanishes.
            for (auto it = openStyles.rbegin(); it != openStyles.rend(); ++it)
              if (out.styles[*it].tag == tag.name) {
                out.styles[*it].length = at - out.styles[*it].start;
                // Turns the reverse iterator into the forward one for the same element, which
                // erase needs.
                openStyles.erase(std::next(it).base());
                break;
              }
          }
        } else if (tag.name == "link" || tag.name == "a") {
          int at = static_cast<int>(out.visible.size());
          if (!tag.closing) {
            open.push_back({tag.value, at});
          } else if (!open.empty()) {
            // "link" and "a" share this stack, so either closing tag ends the last link opened.
            OpenLink l = open.back();
            open.pop_back();
            out.links.push_back(RichTextLink{
                l.id, l.start, at - l.start,
                Encode(std::u32string_view(out.visible)
                           .substr(static_cast<std::size_t>(l.start), static_cast<std::size_t>(at - l.start)))});
          }
        }
        // Known tags without a branch above, such as "<u>", are dropped from the text and leave no
        // style.
        i = tag.end;
        continue;
      }
    }
    chunk += markup[i];
    ++i;
  }
  flush();
  // Styles never closed run to the end of the text.
  for (std::size_t index : openStyles)
    out.styles[index].length = static_cast<int>(out.visible.size()) - out.styles[index].start;
  // A link left open runs to the end of the text.
  while (!open.empty()) {
    OpenLink l = open.back();
    open.pop_back();
    int at = static_cast<int>(out.visible.size());
    out.links.push_back(
        RichTextLink{l.id, l.start, at - l.start,
                     Encode(std::u32string_view(out.visible).substr(static_cast<std::size_t>(l.start)))});
  }
  // Links are recorded as they close, an inner one before the one around it, so they are put back
  // in order of their start.
  std::stable_sort(out.links.begin(), out.links.end(), [](const RichTextLink& a, const RichTextLink& b) {
    return a.firstCharacterIndex < b.firstCharacterIndex;
  });
  return out;
}

int TextMetrics::CharacterAt(const TextLayout& layout, Rect rect, TextAnchor alignment, Vector2 local) {
  if (layout.lines.empty() || layout.lineHeight <= 0) return -1;
  float top = rect.yMax() - (rect.height - layout.height) * VerticalFractionFromTop(alignment);
  float fromTop = top - local.y;
  if (fromTop < 0) return -1;
  auto line = static_cast<std::size_t>(std::floor(fromTop / layout.lineHeight));
  if (line >= layout.lines.size()) return -1;
  const TextLine& l = layout.lines[line];
  // Each line is aligned by its own width, so the left edge may differ from line to line.
  float left = rect.x + (rect.width - l.width) * HorizontalFraction(alignment);
  float fromLeft = local.x - left;
  if (fromLeft < 0) return -1;
  for (int i = l.start; i < l.start + l.length && static_cast<std::size_t>(i) < layout.advances.size(); ++i) {
    fromLeft -= layout.advances[static_cast<std::size_t>(i)];
    if (fromLeft < 0) return i;
  }
  // The point lies to the right of the line's last character.
  return -1;
}

TextLayout TextGenerator::LayOut(std::string_view text, const TextGenerationSettings& s, bool wrap) {
  TextSettings t;
  t.fontSize = s.fontSize;
  t.lineSpacing = s.lineSpacing;
  t.wrap = wrap && s.horizontalOverflow == HorizontalWrapMode::Wrap;
  t.width = s.generationExtents.x;
  t.bold = s.bold;
  if (!s.richText) return TextMetrics::Layout(TextMetrics::Decode(text), t);
  // Must live until Layout returns, because t.styles points into it.
  const ParsedRichText parsed = TextMetrics::ParseRichText(text);
  t.styles = &parsed.styles;
  return TextMetrics::Layout(parsed.visible, t);
}

float TextGenerator::GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) {
  // Without wrapping the width is that of the longest line between line breaks.
  return LayOut(text, settings, false).width;
}

float TextGenerator::GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) {
  return LayOut(text, settings, true).height;
}

bool TextGenerator::Populate(std::string_view text, const TextGenerationSettings& settings) {
  // Kept so that layout() can be read afterwards; the height of the extents plays no part in it.
  layout_ = LayOut(text, settings, true);
  return true;
}

}  // namespace platform
