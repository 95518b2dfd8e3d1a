// Image1 of the records view: the framed picture with the ten rows of a table written on its panel.
#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "records/records_table.h"
#include "view/pixel_art.h"

class QDialog;
class QMouseEvent;
class QPaintEvent;

namespace dialogs {

// The ten rows as text, one a line ("1. Иван, 250"), for assistive technology.
QString RecordsReading(const records::TRecordsTable& table);

// Draws the table's ten rows onto a copy of the blank picture.
QImage DrawRecordsTable(const QImage& blankPicture, const records::TRecordsTable& table);

// The picture stretched to the control with its proportions kept; a click closes the view.
class RecordsPicture : public QWidget {
 public:
  explicit RecordsPicture(QDialog* view);

  // The blank picture alone, or with the rows of a table written on it.
  void SetPicture(const QImage& blank, std::optional<records::TRecordsTable> table = std::nullopt);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QDialog* view_;
  QImage blank_;
  std::optional<records::TRecordsTable> table_;
  QImage picture_;
  view::PixelArtPainter pixelArt_;
};

}  // namespace dialogs
