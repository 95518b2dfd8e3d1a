// The records view: the ten records of "score.dat" in green on the black panel of a framed picture.
#pragma once

#include <QDialog>
#include <QImage>
#include <filesystem>

#include "records/records_file.h"
#include "records/records_table.h"

class QShowEvent;

namespace records {

class RecordsPicture;

class TForm5 : public QDialog {
  Q_OBJECT

 public:
  // The picture comes from the program's resources (":/records.png"); `file` is the records file
  // read at every showing.
  explicit TForm5(QWidget* parent = nullptr, std::filesystem::path file = kRecordsFileName);
  TForm5(const QImage& picture, QWidget* parent = nullptr,
         std::filesystem::path file = kRecordsFileName);

  // What the last showing read and drew.
  const TRecordsTable& Table() const { return table_; }
  const QImage& Picture() const;
  QWidget* Image1() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();

  TRecordsTable table_{};
  QImage blankPicture_;
  std::filesystem::path file_;
  RecordsPicture* image1_;
};

// Draws the table's ten rows onto a copy of the blank picture.
QImage DrawRecordsTable(const QImage& blankPicture, const TRecordsTable& table);

}  // namespace records
