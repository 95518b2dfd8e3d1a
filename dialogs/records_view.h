// TForm5, the records view: the ten records of "score.dat" in green on the black panel of a framed picture.
#pragma once

#include <QDialog>
#include <QImage>
#include <filesystem>
#include <optional>

#include "dialogs/records_picture.h"
#include "records/records_file.h"
#include "records/records_table.h"

class QKeyEvent;
class QShowEvent;

class TForm5 : public QDialog {
  Q_OBJECT

 public:
  // The picture comes from the program's resources (":/records.png"); `file` is the records file
  // read at every showing.
  explicit TForm5(QWidget* parent = nullptr, std::filesystem::path file = records::kRecordsFileName);
  TForm5(const QImage& picture, QWidget* parent = nullptr, std::filesystem::path file = records::kRecordsFileName);

  // The next showing opens on this row (from 0) and says its place first; any later one on the
  // first row again.
  void OpenOnRow(std::optional<int> row) { openingRow_ = row; }

  // What the last showing read and drew.
  const records::TRecordsTable& Table() const { return table_; }
  const QImage& Picture() const;

  dialogs::RecordsPicture* const Image1;

 protected:
  void showEvent(QShowEvent* event) override;
  // Enter and Space close the view as Escape and a click do.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormShow();

  records::TRecordsTable table_{};
  QImage blankPicture_;
  std::filesystem::path file_;
  std::optional<int> openingRow_;
};
