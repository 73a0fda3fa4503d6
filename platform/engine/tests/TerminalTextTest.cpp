// The console's terminal lines: the rich-text tags of the windows' texts are left out, anything
// else in angle brackets is kept, and the listeners still get the line as written.
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/TerminalText.h"

namespace terminal_text_test {

TEST(TerminalText, RichTextTagsAreLeftOutAndOtherBracketsKept) {
  const struct {
    const char *written, *shown;
  } cases[] = {
      {"<color=yellow>[HUD][Cat] visible</color>", "[HUD][Cat] visible"},
      {"<color=Red>contentFadeGroup is missing</color>", "contentFadeGroup is missing"},
      {"<COLOR=#ff0000>x</Color> <b>bold</B> <i>i</i> <size=20>big</size>", "x bold i big"},
      {"<u>u</u><s>s</s><sup>1</sup><sub>2</sub><mark=#ffff00aa>m</mark><alpha=#80>a</alpha>", "us12ma"},
      {"a < b and c > d", "a < b and c > d"},
      {"<none> <b=1> <color> </color=red> <br> <link=x>", "<none> <b=1> <color> </color=red> <br> <link=x>"},
      {"unclosed <color=red", "unclosed <color=red"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::TerminalText(c.written), c.shown) << c.written;
}

TEST(TerminalText, TheListenersGetTheLineAsWritten) {
  platform::LogCapture log;
  platform::Debug::Log("<color=yellow>[HUD] plain</color>");
  EXPECT_TRUE(log.Contains("<color=yellow>[HUD] plain</color>"));
}

}  // namespace terminal_text_test
