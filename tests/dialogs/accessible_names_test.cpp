// Every field, button and picture of the four dialogs has a Russian name for assistive technology,
// and the records view's rows, drawn as a picture, can be read as text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <memory>
#include <vector>

#include "dialogs/about_dialog.h"
#include "dialogs/name_dialog.h"
#include "dialogs/records_picture.h"
#include "dialogs/records_view.h"
#include "dialogs/rules_dialog.h"
#include "records/records_table.h"
#include "view/name_codec.h"

namespace {

QString AccessibleName(QWidget* widget) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

// The widgets a player reaches or reads: fields, buttons, the text box and the pictures. Labels
// of plain text name themselves.
std::vector<QWidget*> ThingsToName(QDialog& dialog) {
  std::vector<QWidget*> things;
  for (QWidget* widget : dialog.findChildren<QWidget*>()) {
    auto* label = qobject_cast<QLabel*>(widget);
    const bool picture = label && label->text().isEmpty();
    if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
        qobject_cast<QPlainTextEdit*>(widget) || dynamic_cast<dialogs::RecordsPicture*>(widget) || picture)
      things.push_back(widget);
  }
  return things;
}

TEST(DialogAccessibleNames, EveryFieldButtonAndPictureIsNamed) {
  std::vector<std::unique_ptr<QDialog>> dialogs;
  dialogs.push_back(std::make_unique<TForm2>());
  dialogs.push_back(std::make_unique<TForm3>());
  dialogs.push_back(std::make_unique<TForm4>());
  dialogs.push_back(std::make_unique<TForm5>(QImage(284, 170, QImage::Format_RGB32)));
  for (const auto& dialog : dialogs) {
    const std::vector<QWidget*> things = ThingsToName(*dialog);
    EXPECT_FALSE(things.empty()) << dialog->objectName().toStdString();
    for (QWidget* widget : things) {
      EXPECT_FALSE(AccessibleName(widget).trimmed().isEmpty())
          << dialog->objectName().toStdString() << " / " << widget->objectName().toStdString();
    }
  }
}

TEST(DialogAccessibleNames, TheNameFieldAndTheRulesAreNamedForWhatTheyHold) {
  TForm4 name;
  EXPECT_EQ(AccessibleName(name.Edit1), QStringLiteral("Ваше имя"));
  EXPECT_EQ(AccessibleName(name.Button1), QStringLiteral("ОК"));
  TForm2 rules;
  auto* memo = rules.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(AccessibleName(memo), QStringLiteral("Правила игры"));
}

TEST(RecordsReading, OneLinePerRowWithRankNameAndScore) {
  records::TRecordsTable table{};
  records::MakeDefaultRecords(table);
  records::SetName(table[0], view::EncodeName(QStringLiteral("Ёжик")));
  table[0].score = 250;
  table[9].score = -3;
  const QStringList lines = dialogs::RecordsReading(table).split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 10);
  EXPECT_EQ(lines[0], QStringLiteral("1. Ёжик, 250"));
  EXPECT_TRUE(lines[9].startsWith(QStringLiteral("10. "))) << lines[9].toStdString();
  EXPECT_TRUE(lines[9].endsWith(QStringLiteral(", -3"))) << lines[9].toStdString();
}

TEST(RecordsReading, TheViewsPictureCarriesTheRowsOnceATableIsShown) {
  dialogs::RecordsPicture* picture = nullptr;
  QDialog owner;
  picture = new dialogs::RecordsPicture(&owner);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Таблица рекордов"));
  EXPECT_TRUE(accessible->text(QAccessible::Description).isEmpty());
  records::TRecordsTable table{};
  records::MakeDefaultRecords(table);
  picture->SetPicture(QImage(284, 170, QImage::Format_RGB32), table);
  EXPECT_EQ(accessible->text(QAccessible::Description), dialogs::RecordsReading(table));
}

}  // namespace
