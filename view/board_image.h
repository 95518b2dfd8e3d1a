// Image1: the board picture, stretched, whose mouse releases go to the game while its input is on,
// with the keyboard's cursor framed over it and what it shows told to assistive technology.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <utility>

#include "view/stretched_picture.h"

class QMouseEvent;

namespace view {

class BoardImage : public StretchedPicture {
  Q_OBJECT

 public:
  // A cell as (column, row), both 0..8.
  using CellPosition = std::pair<int, int>;

  explicit BoardImage(QWidget* parent = nullptr);

  // While input is off a release reaches no handler; releases queued during a blocking turn are
  // delivered after it and see the state of that moment.
  void SetInputEnabled(bool on) { inputEnabled_ = on; }
  bool InputEnabled() const { return inputEnabled_; }

  // The keyboard cursor's cell, or none to hide it. Its frame is painted over the picture on the
  // screen only; the picture itself is never drawn on.
  void SetCursorCell(std::optional<CellPosition> cell);
  std::optional<CellPosition> CursorCell() const { return cursorCell_; }
  // The control pixels the frame of `cell` covers at the control's present size.
  QRect CursorFrameArea(CellPosition cell) const;

  // What the cursor is on, in words ("Ряд 3, столбец 5: красный шар, выбран"); empty while it is
  // hidden. While the board has the focus, a change gives the cursor's cell the accessible focus,
  // so that a screen reader speaks it.
  void SetCursorText(const QString& text);
  const QString& CursorText() const { return cursorText_; }
  // The words of every cell (column, row) for assistive technology; the cursor's cell reads its
  // cursor text when no source was given.
  using CellWordsSource = std::function<QString(int column, int row)>;
  void SetCellWordsSource(CellWordsSource source) { cellWords_ = std::move(source); }
  QString CellWords(int column, int row) const;
  // The score panel's texts in one line, as the session words them, read as the board's description.
  void SetPanelText(const QString& text) { panelText_ = text; }
  const QString& PanelText() const { return panelText_; }
  // What a turn did (or what the player asked to hear), told to assistive technology at once.
  // The last few reports stay readable, each in a notification of its own: a screen reader reads
  // a report some time after it was shown, when the next one may already have come.
  static constexpr int kReportSlots = 4;
  void Tell(const QString& report);
  const QString& Report(int slot) const { return reports_[static_cast<std::size_t>(slot)]; }
  int LastReportSlot() const { return lastReport_; }

 signals:
  // Any button counts; the position is in the control's own pixels.
  void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Whenever the keys come back (after a menu command or a dialog), so does the cursor's cell.
  void focusInEvent(QFocusEvent* event) override;

 private:
  bool inputEnabled_ = true;
  std::optional<CellPosition> cursorCell_;
  QString cursorText_;
  QString panelText_;
  std::array<QString, kReportSlots> reports_;
  int lastReport_ = kReportSlots - 1;
  CellWordsSource cellWords_;
};

}  // namespace view
