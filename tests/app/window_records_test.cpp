// The records through the real main window offscreen: a game that fills the board with a high
// score (name asked, "score.dat" written, table shown), the same when the save fails, and the
// rival bars measured against record 0 of the table as it is at each redraw.
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "app/application.h"
#include "view/board_image.h"
#include "app/main_window.h"
#include "dialogs/name_dialog.h"
#include "dialogs/records_view.h"
#include "tests/support/modal_closer.h"
#include "tests/support/ordinary_user.h"
#include "records/records_file.h"
#include "records/records_table.h"
#include "view/fonts.h"
#include "view/name_codec.h"
#include "view/pictures.h"
#include "view/score_panel.h"
#include "tests/support/window_test_support.h"

using test_support::BallsOnBoard;
using test_support::CellCentre;
using test_support::kQuietSettings;
using test_support::ModalCloser;

namespace {

// A table whose king is "Иван" with 500, above the default king with 100.
records::TRecordsTable TableWithIvan() {
  records::TRecordsTable table{};
  records::MakeDefaultRecords(table);
  records::InsertRecord(table, 0, view::EncodeName(u"Иван"), 500);
  return table;
}

// Everyone may enter and read the folder, only its owner (root) may write in it.
void MakeReadOnlyForPlayers(const QString& folder) {
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
}

// No two neighbours in any direction share a colour, so no run can form anywhere.
int PatternColour(int column, int row) { return (column + 3 * row) % 7; }

// Every cell filled but three; the ball at (3, 4) moving right to (4, 4) lets the last spawn fill
// the three free cells (0, 8), (3, 4), (8, 0) in column order: the board is full.
void PrepareLastMove(TForm1& form, int score) {
  std::vector<std::tuple<int, int, int>> balls;
  for (int column = 0; column < engine::kColumns; ++column)
    for (int row = 0; row < engine::kRows; ++row) {
      const bool free = (column == 4 && row == 4) || (column == 0 && row == 8) || (column == 8 && row == 0);
      if (!free) balls.emplace_back(column, row, PatternColour(column, row));
    }
  test_support::PlaceBalls(form, balls);
  engine::GameState& state = form.Game().State();
  state.Score = score;
  state.nextBalls = {6, 4, 2};
}

}  // namespace

class WindowRecordsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void fullBoardWithHighScore_data();
  void fullBoardWithHighScore();
  void recordHolderShowsRecordZerosScoreAndName();
  void rivalBarsMeasureAgainstRecordZero();
  void newGameFinishesWhenTheRecordsFileCannotBeWritten();
  void aRecordDialogThatCannotBeBuiltLeavesTheBoardPlayable();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QString iniPath_;
  QString scorePath_;
  QString previousDir_;
};

void WindowRecordsTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  previousDir_ = QDir::currentPath();
  QDir::setCurrent(dir_->path());
  iniPath_ = dir_->filePath(QStringLiteral("sharoryad.INI"));
  scorePath_ = dir_->filePath(QStringLiteral("score.dat"));
}

void WindowRecordsTest::cleanup() {
  QDir::setCurrent(previousDir_);
  dir_.reset();
}

void WindowRecordsTest::fullBoardWithHighScore_data() {
  QTest::addColumn<bool>("saveFails");
  QTest::newRow("saved") << false;
  QTest::newRow("save refused") << true;
}

void WindowRecordsTest::fullBoardWithHighScore() {
  QFETCH(bool, saveFails);
  records::SaveRecords(TableWithIvan(), scorePath_.toStdString());
  const QByteArray oldFile = test_support::ReadBytes(scorePath_);
  QCOMPARE(oldFile.size(), 1040);

  auto form = test_support::OpenPlaying(iniPath_, kQuietSettings);
  // The folder is read-only for the player we turn into, so the save is refused even when the
  // tests run as the superuser.
  std::optional<test_support::OrdinaryUser> player;
  if (saveFails) {
    MakeReadOnlyForPlayers(dir_->path());
    player.emplace();
    QVERIFY(player->ok());
  }
  PrepareLastMove(*form, 600);
  engine::GameState& state = form->Game().State();

  ModalCloser closer([&form](QDialog& dialog) {
    if (&dialog != form->Form4) return;
    form->Form4->Edit1->setText(QStringLiteral("Пётр"));
    form->Form4->Button1->click();
  });
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(3, 4));
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(4, 4));

  QCOMPARE(BallsOnBoard(*form), 81);
  QCOMPARE(state.board[4][4], PatternColour(3, 4));
  QCOMPARE(state.board[0][8], 6);
  QCOMPARE(state.board[3][4], 4);
  QCOMPARE(state.board[8][0], 2);
  QCOMPARE(closer.seen.size(), std::size_t{2});
  QCOMPARE(closer.seen[0].widget, static_cast<QWidget*>(form->Form4));
  records::TRecordsTable onDisk{};
  QVERIFY(records::LoadRecords(onDisk, scorePath_.toStdString()));
  if (saveFails) {
    // One box naming the file and the system's reason; the old file is whole; no table shown.
    QCOMPARE(closer.seen[1].icon, QMessageBox::Critical);
    QCOMPARE(closer.seen[1].title, QStringLiteral("window_records_test"));
    QVERIFY2(closer.seen[1].text.contains(QStringLiteral("score.dat")), qPrintable(closer.seen[1].text));
    QVERIFY2(closer.seen[1].text.contains(QString::fromLocal8Bit(std::strerror(EACCES))),
             qPrintable(closer.seen[1].text));
    QCOMPARE(test_support::ReadBytes(scorePath_), oldFile);
  } else {
    QCOMPARE(closer.seen[1].widget, static_cast<QWidget*>(form->Form5));
    QCOMPARE(std::string(records::NameBytes(onDisk[0])), view::EncodeName(u"Пётр"));
    QCOMPARE(onDisk[0].score, 600);
    QCOMPARE(std::string(records::NameBytes(onDisk[1])), view::EncodeName(u"Иван"));
    QCOMPARE(onDisk[1].score, 500);
    QCOMPARE(onDisk[2].score, 100);
  }

  // The turn completed: the board takes clicks again.
  QVERIFY(form->Image1->InputEnabled());
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(6, 2));
  QCOMPARE(state.SelX, 6);
  QCOMPARE(state.SelY, 2);
  QVERIFY(form->Timer1.isActive());
  QCOMPARE(closer.seen.size(), std::size_t{2});
}

// The top-left box and the king's name come from record 0 of the file, its name read as code page
// 1251, not from the default king below it.
void WindowRecordsTest::recordHolderShowsRecordZerosScoreAndName() {
  records::SaveRecords(TableWithIvan(), scorePath_.toStdString());
  auto form = test_support::OpenPlaying(iniPath_, kQuietSettings);
  QCOMPARE(form->KingScore(), 500);
  const QImage shown = form->Image1->Picture().copy();
  QImage ivan = shown.copy();
  QCOMPARE(view::DrawRecordHolder(ivan, 500, QStringLiteral("Иван")), 500);
  QImage defaultKing = shown.copy();
  view::DrawRecordHolder(defaultKing, 100, QStringLiteral("Король"));
  for (const QRect& box : {view::panel::kKingScoreBox, view::panel::kKingNameBox}) {
    QCOMPARE(shown.copy(box), ivan.copy(box));
    QVERIFY(shown.copy(box) != defaultKing.copy(box));
  }
}

void WindowRecordsTest::rivalBarsMeasureAgainstRecordZero() {
  records::SaveRecords(TableWithIvan(), scorePath_.toStdString());
  auto form = test_support::OpenPlaying(iniPath_, kQuietSettings);
  QCOMPARE(form->KingScore(), 500);
  const QRect kingBox = view::panel::kKingScoreBox;
  const QImage kingBoxBefore = form->Image1->Picture().copy(kingBox);

  // Without a records file the new game plays on the default table and leaves the top-left box.
  QVERIFY(QFile::remove(scorePath_));
  form->Menu().N2->trigger();
  QCOMPARE(form->RecordsTable()[0].score, 100);
  QCOMPARE(form->KingScore(), 500);
  QCOMPARE(form->Image1->Picture().copy(kingBox), kingBoxBefore);

  // Ten points: a tenth of the default king's 100, a fiftieth of Ivan's 500.
  const int red = 5;
  test_support::PlaceBalls(*form, {{0, 3, red}, {1, 3, red}, {2, 3, red}, {3, 3, red}, {6, 7, red}, {8, 1, 0}});
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(6, 7));
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(4, 3));
  QTRY_COMPARE(form->Game().State().Score, 10);

  const view::RivalPictures pictures = view::LoadRivalPictures();
  const QImage shown = form->Image1->Picture().copy();
  QImage againstDefault = shown.copy();
  view::DrawRivalBars(againstDefault, 100, 10, pictures);
  QImage againstIvan = shown.copy();
  view::DrawRivalBars(againstIvan, 500, 10, pictures);
  for (const QRect& area : {view::panel::kLeftBarsArea, view::panel::kRightBarsArea})
    QCOMPARE(shown.copy(area), againstDefault.copy(area));
  QVERIFY(shown.copy(view::panel::kRightBarsArea) != againstIvan.copy(view::panel::kRightBarsArea));
}

// With no "score.dat" and a folder the player cannot write, a new game shows one error box and
// still finishes: the bars are drawn again, now from the default table the game plays on.
void WindowRecordsTest::newGameFinishesWhenTheRecordsFileCannotBeWritten() {
  records::SaveRecords(TableWithIvan(), scorePath_.toStdString());
  auto form = test_support::OpenPlaying(iniPath_, kQuietSettings);
  QCOMPARE(form->RecordsTable()[0].score, 500);
  QVERIFY(QFile::remove(scorePath_));
  QFile::remove(scorePath_ + QStringLiteral(".sharoryad-lock"));
  // The bars of a game at 300 against Ivan's 500, which the new game must replace.
  form->Game().State().Score = 300;
  form->DrawRivalBars();
  const view::RivalPictures pictures = view::LoadRivalPictures();
  QImage againstDefault = form->Image1->Picture().copy();
  view::DrawRivalBars(againstDefault, 100, 0, pictures);
  QVERIFY(form->Image1->Picture().copy(view::panel::kRightBarsArea) != againstDefault.copy(view::panel::kRightBarsArea));

  MakeReadOnlyForPlayers(dir_->path());
  ModalCloser closer;
  {
    test_support::OrdinaryUser player;
    QVERIFY(player.ok());
    QTimer::singleShot(0, form->Menu().N2, &QAction::trigger);
    QTRY_COMPARE(closer.seen.size(), std::size_t{1});
  }
  QVERIFY2(closer.seen[0].text.contains(QStringLiteral("score.dat")), qPrintable(closer.seen[0].text));
  QVERIFY(!QFile::exists(scorePath_));
  QCOMPARE(form->RecordsTable()[0].score, 100);
  QCOMPARE(form->Game().State().Score, 0);
  const QImage shown = form->Image1->Picture();
  for (const QRect& area : {view::panel::kLeftBarsArea, view::panel::kRightBarsArea})
    QCOMPARE(shown.copy(area), againstDefault.copy(area));
  QVERIFY(form->Image1->InputEnabled());
  QCOMPARE(closer.seen.size(), std::size_t{1});
}

// Building a record dialog can fail like any other step of the entry (the name dialog is built at
// its first use, here at the end of the game): one box, and the turn still completes.
void WindowRecordsTest::aRecordDialogThatCannotBeBuiltLeavesTheBoardPlayable() {
  records::SaveRecords(TableWithIvan(), scorePath_.toStdString());
  const QByteArray oldFile = test_support::ReadBytes(scorePath_);
  auto form = test_support::OpenPlaying(iniPath_, kQuietSettings);
  QVERIFY(!form->Form4.IsBuilt());
  form->Form4.MakeWith([](QWidget*) -> TForm4* { throw std::runtime_error("no name dialog"); });
  PrepareLastMove(*form, 600);
  ModalCloser closer;
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(3, 4));
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(4, 4));
  QCOMPARE(BallsOnBoard(*form), 81);
  QCOMPARE(closer.seen.size(), std::size_t{1});
  QCOMPARE(closer.seen[0].icon, QMessageBox::Critical);
  QCOMPARE(closer.seen[0].text, QStringLiteral("no name dialog."));
  QCOMPARE(test_support::ReadBytes(scorePath_), oldFile);
  QVERIFY(form->Image1->InputEnabled());
  QTest::mouseClick(form->Image1, Qt::LeftButton, {}, CellCentre(6, 2));
  QCOMPARE(form->Game().State().SelX, 6);
}

int main(int argc, char** argv) {
  app::Application application(argc, argv);
  view::RegisterPictureResources();
  view::InstallFontSubstitutes();
  WindowRecordsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "window_records_test.moc"
