// Image1 of the records view: the framed picture with the ten rows of a table written on its panel,
// read by assistive technology as a table of ten rows (place, name, score) walked with the arrows.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <optional>
#include <utility>

#include "records/records_table.h"
#include "view/pixel_art.h"

class QDialog;
class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace dialogs {

// The ten rows as text, one a line ("1. Иван, 250"), for assistive technology.
QString RecordsReading(const records::TRecordsTable& table);

// Draws the table's ten rows onto a copy of the blank picture.
QImage DrawRecordsTable(const QImage& blankPicture, const records::TRecordsTable& table);

// The picture stretched to the control with its proportions kept; a click closes the view. For
// assistive technology one cell is the current one: the arrows, Home and End move it and it takes
// the accessible focus; nothing of it is drawn.
class RecordsPicture : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRows = static_cast<int>(records::kRecordCount);
  static constexpr int kColumns = 3;  // place, name, score
  // (row, column).
  using Cell = std::pair<int, int>;

  explicit RecordsPicture(QDialog* view);

  // The blank picture alone, or with the rows of a table written on it; a table starts again at
  // its first row, or on the place cell of `newRecordRow`.
  void SetPicture(const QImage& blank, std::optional<records::TRecordsTable> table = std::nullopt,
                  std::optional<int> newRecordRow = std::nullopt);
  const QImage& Picture() const { return picture_; }

  // A cell's words ("1", "Иван", "250"), empty while no table is shown; where it stands on the
  // control; the current cell.
  QString CellText(Cell cell) const;
  QRect CellArea(Cell cell) const;
  Cell CurrentCell() const { return current_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // Up and Down move to the row above and below, Left and Right along the row, Home and End to the
  // first and last row; every other key goes to the view.
  void keyPressEvent(QKeyEvent* event) override;
  // The toolkit announces the table itself; its current cell follows, once that has been sent.
  void focusInEvent(QFocusEvent* event) override;

 private:
  void MoveTo(Cell cell);

  Cell current_{0, 0};
  QDialog* view_;
  QImage blank_;
  std::optional<records::TRecordsTable> table_;
  QImage picture_;
  view::PixelArtPainter pixelArt_;
};

}  // namespace dialogs
