// The rules text's shape and the facts it states about the game.
#include "dialogs/rules_text.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringConverter>
#include <QStringList>
#include <vector>

namespace {

// Holds the rules text to a fixed shape and to the game's own facts. The layout tests work on the
// separate lines from RulesLines and tell headings, paragraph starts and continuations apart by
// their leading spaces alone. The content tests search the whole text with its line breaks turned
// into spaces, so that wrapping cannot hide a phrase.
constexpr int kLineCount = 31;
constexpr int kMaxLineLength = 71;
const QString kHeadingIndent(10, QLatin1Char(' '));
const QString kParagraphIndent(5, QLatin1Char(' '));

QStringList RulesLines() {
  QString text = dialogs::RulesText();
  EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
  // Drops the final line break before splitting, which would otherwise yield an extra empty line:
  // "a\nb\n" would give three pieces instead of two.
  text.chop(1);
  return text.split(QLatin1Char('\n'));
}

// For a line of spaces only, the result equals the line's length, and for an empty one it is 0.
// The blank-line check relies on this by requiring the indent to be less than the size.
int LeadingSpaces(const QString& line) {
  int count = 0;
  while (count < line.size() && line[count] == QLatin1Char(' ')) {
    ++count;
  }
  return count;
}

TEST(RulesText, HasThirtyOneLinesEachEndingInALineBreak) {
  const QString text = dialogs::RulesText();
  EXPECT_EQ(text.count(QLatin1Char('\n')), kLineCount);
  EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
  EXPECT_FALSE(text.contains(QLatin1Char('\r')));
  EXPECT_EQ(RulesLines().size(), kLineCount);
}

TEST(RulesText, HeadingsOpenTheThreeSectionsInOrderIndentedTenSpaces) {
  const QStringList lines = RulesLines();
  std::vector<QString> headings;
  for (const QString& line : lines) {
    // The match is exact: a heading indented by nine or eleven spaces would be missing from the
    // list and fail the comparison.
    if (LeadingSpaces(line) == kHeadingIndent.size()) {
      headings.push_back(line.mid(kHeadingIndent.size()));
    }
  }
  const std::vector<QString> expected{QStringLiteral("1.Принцип игры"), QStringLiteral("2.Управление"),
                                      QStringLiteral("3.Важные замечания")};
  EXPECT_EQ(headings, expected);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_EQ(lines.first(), kHeadingIndent + expected[0]) << "the text opens on the first heading";
}

// Every line is a heading (ten spaces), a paragraph's first line (five spaces) or a
// continuation (no indent); each heading is followed by a paragraph, and nothing is blank.
TEST(RulesText, EveryLineIsAHeadingAParagraphStartOrAContinuation) {
  const QStringList lines = RulesLines();
  for (int i = 0; i < lines.size(); ++i) {
    const QString& line = lines[i];
    SCOPED_TRACE(QStringLiteral("line %1: \"%2\"").arg(i + 1).arg(line).toStdString());
    const int indent = LeadingSpaces(line);
    EXPECT_TRUE(indent == 0 || indent == kParagraphIndent.size() || indent == kHeadingIndent.size());
    EXPECT_LT(indent, line.size()) << "blank line";
    EXPECT_FALSE(line.endsWith(QLatin1Char(' '))) << "trailing blank";
    if (indent == kHeadingIndent.size()) {
      // Stops the test here, since the next check reads the line after the heading and would run
      // past the end.
      ASSERT_LT(i + 1, lines.size()) << "a heading ends the text";
      EXPECT_EQ(LeadingSpaces(lines[i + 1]), kParagraphIndent.size()) << "a heading must open a paragraph";
    }
    // The first line has no predecessor to look at. A later paragraph may follow a heading
    // directly, or a line ending in a full stop, a closing bracket or an exclamation mark.
    if (i > 0 && indent == kParagraphIndent.size()) {
      const QString& before = lines[i - 1];
      EXPECT_TRUE(LeadingSpaces(before) == kHeadingIndent.size() || before.endsWith(QLatin1Char('.')) ||
                  before.endsWith(QLatin1Char(')')) || before.endsWith(QLatin1Char('!')))
          << "a new paragraph follows a finished sentence";
    }
  }
}

TEST(RulesText, LinesAreAtMostSeventyOneCharacters) {
  for (const QString& line : RulesLines()) {
    EXPECT_LE(line.size(), kMaxLineLength) << line.toStdString();
  }
}

// The game's texts live in the Windows Cyrillic code page: no character may fall outside it.
TEST(RulesText, FitsTheCyrillicCodePage) {
  QStringEncoder encoder("windows-1251");
  // Whether this code page is available by name depends on how Qt was built, so its absence is
  // reported here and not as a fault of the text.
  ASSERT_TRUE(encoder.isValid());
  const QString text = dialogs::RulesText();
  const QByteArray bytes = encoder.encode(text);
  EXPECT_FALSE(encoder.hasError());
  EXPECT_EQ(bytes.size(), text.size()) << "one byte per character, nothing replaced";
}

// Quoted names must be the main menu's captions exactly, so a player can find them.
TEST(RulesText, QuotedMenuNamesAreTheMenuCaptions) {
  const QStringList captions{QStringLiteral("Новая игра"),  QStringLiteral("Разрешение"),  QStringLiteral("Музыка"),
                             QStringLiteral("Включена"),    QStringLiteral("Выключена"),   QStringLiteral("Звук"),
                             QStringLiteral("Включен"),     QStringLiteral("Выключен"),    QStringLiteral("Подсказка"),
                             QStringLiteral("Следы"),       QStringLiteral("Следах"),      QStringLiteral("Включены"),
                             QStringLiteral("Выключены"),   QStringLiteral("Рекорды"),     QStringLiteral("Помощь"),
                             QStringLiteral("О программе"), QStringLiteral("Правила игры")};
  QString text = dialogs::RulesText();
  // A quoted name may be wrapped over two lines; a space in place of the break restores the
  // caption, as in "Новая игра".
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QRegularExpression quoted(QStringLiteral("«([^»]*)»"));
  int found = 0;
  for (auto match = quoted.globalMatch(text); match.hasNext();) {
    const QString name = match.next().captured(1);
    EXPECT_TRUE(captions.contains(name)) << name.toStdString();
    ++found;
  }
  // Without a single quoted name the loop would check nothing and the test would still pass.
  EXPECT_GT(found, 0);
}

// The scoring and turn facts the player relies on, as this game applies them.
TEST(RulesText, StatesTheGamesOwnRules) {
  // Collapses line breaks and indents into single spaces, so each phrase is found wherever its
  // line happens to wrap.
  QString text = dialogs::RulesText().simplified();
  const struct {
    const char* fact;
    const char* phrase;
  } facts[] = {
      {"board size", "9 на 9 клеток"},
      {"five or more in a line", "линии из пяти и более шаров одного цвета"},
      {"all four directions", "по горизонтали, по вертикали или по диагонали"},
      {"three new balls", "три новых шара"},
      {"2 points a ball with hints on", "2 очка за шар"},
      {"3 points a ball with hints off", "«Подсказка» — «Выключена») 3 очка"},
      {"a name for a top-ten score", "в десятку лучших"},
  };
  for (const auto& entry : facts) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(entry.phrase))) << entry.fact;
  }
}

}  // namespace
