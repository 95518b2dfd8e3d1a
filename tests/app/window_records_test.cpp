// The records as the real main window offscreen draws them: the king of the file in the panel and
// the first game's rival bars measured against him.
#include <QTest>
#include <memory>

#include "app/application.h"
#include "app/main_window.h"
#include "records/records_file.h"
#include "records/records_table.h"
#include "tests/support/window_test_support.h"
#include "view/board_image.h"
#include "view/fonts.h"
#include "view/name_codec.h"
#include "view/pictures.h"
#include "view/score_panel.h"

using test_support::kQuietSettings;

namespace {

// A table whose king is "Иван" with 500, above the default king with 100.
records::TRecordsTable TableWithIvan() {
  records::TRecordsTable table{};
  records::MakeDefaultRecords(table);
  records::InsertRecord(table, 0, view::EncodeName(u"Иван"), 500);
  return table;
}

}  // namespace

class WindowRecordsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void recordHolderShowsRecordZerosScoreAndName();
  void rivalBarsOfTheFirstGameMeasureAgainstRecordZero();

 private:
  std::unique_ptr<test_support::WorkingFolder> dir_;
  QString iniPath_;
  QString scorePath_;
};

void WindowRecordsTest::init() {
  dir_ = std::make_unique<test_support::WorkingFolder>();
  iniPath_ = dir_->Path("sharoryad.INI");
  scorePath_ = dir_->Path("score.dat");
}

void WindowRecordsTest::cleanup() { dir_.reset(); }

// The top-left box and the king's name come from record 0 of the file, its name read as code page
// 1251, not from the default king below it.
void WindowRecordsTest::recordHolderShowsRecordZerosScoreAndName() {
  records::SaveRecords(TableWithIvan(), scorePath_.toStdString());
  auto form = test_support::OpenPlaying(iniPath_, kQuietSettings);
  const QImage shown = test_support::Child<view::BoardImage>(*form, "Image1")->Picture().copy();
  QImage ivan = shown.copy();
  view::DrawRecordHolder(ivan, 500, QStringLiteral("Иван"));
  QImage defaultKing = shown.copy();
  view::DrawRecordHolder(defaultKing, 100, QStringLiteral("Король"));
  for (const QRect& box : {view::panel::kKingScoreBox, view::panel::kKingNameBox}) {
    QCOMPARE(shown.copy(box), ivan.copy(box));
    QVERIFY(shown.copy(box) != defaultKing.copy(box));
  }
}

void WindowRecordsTest::rivalBarsOfTheFirstGameMeasureAgainstRecordZero() {
  records::SaveRecords(TableWithIvan(), scorePath_.toStdString());
  auto form = test_support::OpenPlaying(iniPath_, kQuietSettings);
  const view::RivalPictures pictures = view::LoadRivalPictures();
  const QImage shown = test_support::Child<view::BoardImage>(*form, "Image1")->Picture().copy();
  QImage againstIvan = shown.copy();
  view::DrawRivalBars(againstIvan, 500, 0, pictures);
  for (const QRect& area : {view::panel::kLeftBarsArea, view::panel::kRightBarsArea})
    QCOMPARE(shown.copy(area), againstIvan.copy(area));
}

int main(int argc, char** argv) {
  app::Application application(argc, argv);
  view::RegisterPictureResources();
  view::InstallFontSubstitutes();
  WindowRecordsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_records_test.moc"
