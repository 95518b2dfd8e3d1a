// The board's accessible interface and its announcements.
#include "view/board_accessible.h"

#include <QAccessibleEvent>

#include "view/board_image.h"
#include "view/score_panel.h"

namespace view {
namespace {

QAccessibleInterface* BoardFactory(const QString& key, QObject* object) {
  if (key != QLatin1String(BoardImage::staticMetaObject.className())) return nullptr;
  if (auto* board = qobject_cast<BoardImage*>(object)) return new BoardAccessible(board);
  return nullptr;
}

AccessibleEventSink& Sink() {
  static AccessibleEventSink sink = &QAccessible::updateAccessibility;
  return sink;
}

}  // namespace

AccessibleEventSink SetAccessibleEventSink(AccessibleEventSink sink) {
  const AccessibleEventSink previous = Sink();
  Sink() = sink ? sink : &QAccessible::updateAccessibility;
  return previous;
}

BoardAccessible::BoardAccessible(BoardImage* board) : QAccessibleWidget(board, QAccessible::Canvas) {}

const BoardImage& BoardAccessible::Board() const { return *static_cast<const BoardImage*>(widget()); }

QString BoardAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name:
      return Board().CursorText().isEmpty() ? QStringLiteral("Игровое поле") : Board().CursorText();
    case QAccessible::Value:
      return Board().CursorText();
    case QAccessible::Description:
      return Board().PanelText();
    default:
      return QAccessibleWidget::text(t);
  }
}

void InstallBoardAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(BoardFactory);
    return true;
  }();
  (void)installed;
}

void AnnounceCursorText(BoardImage& board) {
  // Screen readers speak a name change of the object they follow; the value change serves those
  // that watch values instead.
  QAccessibleEvent nameChanged(&board, QAccessible::NameChanged);
  Sink()(&nameChanged);
  QAccessibleValueChangeEvent valueChanged(&board, board.CursorText());
  Sink()(&valueChanged);
}

void AnnouncePanelText(BoardImage& board) {
  QAccessibleEvent changed(&board, QAccessible::DescriptionChanged);
  Sink()(&changed);
}

QString PanelReading(int score, const std::optional<PanelRecordHolder>& holder) {
  const QString scoreText = QStringLiteral("Счёт: %1.").arg(score);
  // Without a records file the first game draws no king and no contender.
  if (!holder) return scoreText;
  return scoreText + QStringLiteral(" Король: %1, рекорд %2. %3.")
                         .arg(holder->name.trimmed())
                         .arg(holder->score)
                         .arg(ContenderName());
}

}  // namespace view
