/*
 * Taps single characters of a one-line label and checks which link ids reach the click handlers
 * and what these call or log. Label returns the text inactive, so a test adds and sets up its
 * handler first and activates the label last. Char turns a character index into a screen point, so
 * the cases name characters and not pixels. Documents is the target that records the calls, and
 * LogCapture collects messages from the moment it is created.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/widgets/RichTextLinkClickHandler.h"

namespace widgets_rich_text_link_test {

using namespace platform;

// Records in order which operation was called. It is a component as well, so it can sit on root
// and be assigned as the handler's actionTarget.
class Documents : public Component, public ILegalDocumentsTarget {
 public:
  std::vector<std::string> opened;
  void OnPrivacy() override { opened.push_back("privacy"); }
  void OnTermService() override { opened.push_back("terms"); }
};

// A one-line label at the canvas's lower-left corner: font 20, so each character is 10 px wide.
// "Read <privacy> and <terms>." with the links on characters 5..11 and 17..21.
class WidgetsRichTextLinkTest : public uitest::UITest {
 protected:
  RichText* Label(const std::string& markup) {
    RichText* label = UIBuilder::CreateRichText("consent", root, markup,
                                                RectPlacement{{0, 0}, {600, 40}, {0, 0}, {0, 0}, {0, 0}}, 20);
    label->gameObject().SetActive(false);
    return label;
  }
  // The middle of visible character `i`.
  static Vector2 Char(int i) { return {10.0f * i + 5, 30}; }
  static constexpr const char* kMarkup = R"(Read <link="privacy">privacy</link> and <link="terms">terms</link>.)";
};

TEST_F(WidgetsRichTextLinkTest, ATapOnALinkOpensItsDocument) {
  RichText* label = Label(kMarkup);
  auto* handler = label->gameObject().AddComponent<RichTextLinkClickHandler>();
  auto* docs = root->AddComponent<Documents>();
  handler->actionTarget = docs;
  label->gameObject().SetActive(true);
  ASSERT_EQ(handler->linkText.get(), label);  // taken from its own object

  struct Case {
    int character;
    std::vector<std::string> opened;
  };
  // Characters 6 and 18 lie inside the two links, 1 and 14 in plain text. The visible line has 23
  // characters, so 40 (x = 405) is past its end but still on the 600 px wide label.
  const std::vector<Case> cases = {
      {6, {"privacy"}}, {18, {"terms"}}, {1, {}}, {14, {}}, {40, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    docs->opened.clear();
    EventSystem::Instance()->Tap(Char(c.character));
    EXPECT_EQ(docs->opened, c.opened);
  }
}

TEST_F(WidgetsRichTextLinkTest, OnlyTheExactIdsOpenAnything) {
  // Near misses of the known ids: a capital letter, a web address, and "term" without its s.
  RichText* label =
      Label(R"(<link="Privacy">AAAA</link><link="https://example.com">BBBB</link><link="term">CC</link>)");
  auto* handler = label->gameObject().AddComponent<RichTextLinkClickHandler>();
  auto* docs = root->AddComponent<Documents>();
  handler->actionTarget = docs;
  label->gameObject().SetActive(true);
  // Created after activation, so it holds just what the taps cause.
  LogCapture log;
  // One tap for each link: the A's are characters 0..3, the B's 4..7 and the C's 8..9.
  for (int i : {1, 5, 9}) EventSystem::Instance()->Tap(Char(i));
  EXPECT_TRUE(docs->opened.empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(WidgetsRichTextLinkTest, WithoutATargetTheIdIsReportedAndNothingOpens) {
  RichText* label = Label(kMarkup);
  label->gameObject().AddComponent<RichTextLinkClickHandler>();
  label->gameObject().SetActive(true);
  LogCapture log;
  EventSystem::Instance()->Tap(Char(6));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
  EXPECT_EQ(log.Lines()[0].text, "[RichTextLinkClickHandler] actionTarget chưa gán. LinkID: privacy");
}

TEST_F(WidgetsRichTextLinkTest, ATargetWithoutTheOperationsIsReported) {
  RichText* label = Label(kMarkup);
  auto* handler = label->gameObject().AddComponent<RichTextLinkClickHandler>();
  // A plain rect can be assigned as the target but does not implement ILegalDocumentsTarget, which
  // shows only when a link is tapped.
  handler->actionTarget = UIBuilder::CreateRect("not documents", root);
  label->gameObject().SetActive(true);
  LogCapture log;
  EventSystem::Instance()->Tap(Char(18));
  EXPECT_TRUE(log.Contains("has no operation OnTermService"));
}

TEST_F(WidgetsRichTextLinkTest, TheDiagnosticLinkWritesTheTappedId) {
  RichText* label = Label(kMarkup);
  // The leading :: picks the type from the global scope, whatever the using-directive above brings
  // in under that name.
  auto* link = label->gameObject().AddComponent<::RichTextLink>();
  link->text = label;
  label->gameObject().SetActive(true);
  LogCapture log;
  EventSystem::Instance()->Tap(Char(19));
  EventSystem::Instance()->Tap(Char(2));
  // Character 2 is plain text, so two taps leave a single line.
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"linkInfo terms"});

  link->text = nullptr;  // no label: nothing
  EventSystem::Instance()->Tap(Char(19));
  EXPECT_EQ(log.Texts().size(), 1u);
}

}  // namespace widgets_rich_text_link_test
