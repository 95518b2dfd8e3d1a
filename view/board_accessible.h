// The board as assistive technology sees it: its name, what the keyboard cursor is on, and the
// score panel's texts.
#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <optional>

namespace view {

class BoardImage;

// Name: the cursor's text while it shows, else "Игровое поле". Value: the cursor's text.
// Description: the score panel's texts.
class BoardAccessible : public QAccessibleWidget {
 public:
  explicit BoardAccessible(BoardImage* board);
  QString text(QAccessible::Text t) const override;

 private:
  const BoardImage& Board() const;
};

// Makes Qt build a BoardAccessible for every board; once per program is enough, more is harmless.
void InstallBoardAccessibility();

// Tells assistive technology that the board's texts changed.
void AnnounceCursorText(BoardImage& board);
void AnnouncePanelText(BoardImage& board);

// Where the announcements go: QAccessible::updateAccessibility unless replaced. Qt passes events
// on only while a screen reader's bridge is active, so a test that wants to hear them puts its
// own listener here. Returns the one it replaced.
using AccessibleEventSink = void (*)(QAccessibleEvent* event);
AccessibleEventSink SetAccessibleEventSink(AccessibleEventSink sink);

// The king's name and score as the panel last drew them.
struct PanelRecordHolder {
  int score;
  QString name;
};

// The panel's score and, once they have been drawn, the king's name and score and the
// contender's name, as one line to read.
QString PanelReading(int score, const std::optional<PanelRecordHolder>& holder);

}  // namespace view
