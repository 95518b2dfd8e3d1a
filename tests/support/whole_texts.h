// Finds the label texts and button captions of a window that its widgets cut off.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

namespace test_support {

// "Name 'text'" for every label or button of `window` whose text does not fit its widget in the
// installed fonts, or whose widget reaches outside the window.
inline std::vector<std::string> CutTexts(const QWidget& window) {
  std::vector<std::string> cut;
  const auto note = [&cut](const QWidget& widget, const QString& text, const char* why) {
    cut.push_back((widget.objectName() + QStringLiteral(" '") + text + QStringLiteral("': ")).toStdString() + why);
  };
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty()) continue;  // a picture holder
    const QFontMetrics metrics(label->font());
    if (label->contentsRect().width() < metrics.horizontalAdvance(label->text()))
      note(*label, label->text(), "too narrow");
    if (label->contentsRect().height() < metrics.height()) note(*label, label->text(), "too low");
    if (!window.rect().contains(label->geometry())) note(*label, label->text(), "outside the window");
  }
  for (const QPushButton* button : window.findChildren<QPushButton*>()) {
    // The button's own size hint is the room its style needs for the whole caption and glyph.
    if (button->width() < button->sizeHint().width()) note(*button, button->text(), "too narrow");
    if (button->height() < QFontMetrics(button->font()).height()) note(*button, button->text(), "too low");
    if (!window.rect().contains(button->geometry())) note(*button, button->text(), "outside the window");
  }
  return cut;
}

// How many labels and buttons with text the window has, so a check over none cannot pass.
inline int TextCount(const QWidget& window) {
  int count = 0;
  for (const QLabel* label : window.findChildren<QLabel*>()) count += label->text().isEmpty() ? 0 : 1;
  return count + static_cast<int>(window.findChildren<QPushButton*>().size());
}

}  // namespace test_support
