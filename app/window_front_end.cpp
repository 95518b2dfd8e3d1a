// TForm1 as the session's front end: what the session draws, times and asks of the player.
#include <QTimer>

#include "app/application.h"
#include "app/main_window.h"
#include "app/menu_choices.h"
#include "dialogs/dialog_record_ui.h"
#include "view/board_accessible.h"
#include "view/board_image.h"
#include "view/display_scale.h"
#include "view/intro_frames.h"
#include "view/intro_image.h"
#include "view/name_codec.h"
#include "view/sprite_sets.h"
#include "view/stretched_picture.h"

// Every drawing on the board picture also asks for a repaint once the handler is over, so what
// is drawn without a refresh of its own (the score panel after a new game or a removal) still
// reaches the screen; RefreshBoard shows the picture at once where an animation needs it. The
// picture in the other style gets every drawing too.
void TForm1::DrawSprite(engine::SpriteSet set, int index, int x, int y) {
  const view::SpriteSets& sprites = view::SpriteSets::Instance();
  Image1->DrawWithin([&](QImage& picture) { return sprites.DrawSprite(picture, set, index, x, y, symbolsShown_); });
  sprites.DrawSprite(otherBoard_, set, index, x, y, !symbolsShown_);
}

void TForm1::RefreshBoard() { Image1->RepaintChanged(); }

void TForm1::Wait(int milliseconds) { sessionClock_->start(milliseconds); }

// The score panel looks the same in both styles.
void TForm1::DrawPanel(const std::function<void(QImage&)>& draw) {
  draw(Image1->Picture());
  draw(otherBoard_);
  Image1->update();
}

void TForm1::DrawScore(int value) {
  DrawPanel([value](QImage& picture) { view::DrawScore(picture, value); });
}

void TForm1::DrawRivalBars(int kingScore, int score) {
  const view::RivalPictures& figures = RivalPictures();
  DrawPanel([&](QImage& picture) { view::DrawRivalBars(picture, kingScore, score, figures); });
}

const view::RivalPictures& TForm1::RivalPictures() {
  // The figures stand on the board only from the first game on, so they are loaded then.
  if (!rivalPictures_) {
    rivalPictures_ = view::LoadRivalPictures();
    Image3->SetPicture(rivalPictures_->king);
    Image4->SetPicture(rivalPictures_->contender);
    Image5->SetPicture(rivalPictures_->dethronedKing);
    Image6->SetPicture(rivalPictures_->crownedContender);
  }
  return *rivalPictures_;
}

void TForm1::DrawRecordHolder(int kingScore, const std::string& kingNameBytes) {
  const QString name = view::DecodeName(kingNameBytes);
  DrawPanel([&](QImage& picture) { view::DrawRecordHolder(picture, kingScore, name); });
}

void TForm1::DescribePanel(const std::string& utf8) { Image1->SetPanelText(QString::fromStdString(utf8)); }

void TForm1::DrawIntroFrame(int frame) {
  view::DrawIntroFrames(Image2->Picture(), frame);
  Image2->repaint();
}

// Out of sight and out of the way of the mouse: the board picture shows and takes the clicks.
void TForm1::HideIntro() { Image2->hide(); }

QTimer& TForm1::TimerOf(session::Timer timer) {
  switch (timer) {
    case session::Timer::Timer1:
      return *Timer1;
    case session::Timer::Timer2:
      return *Timer2;
    case session::Timer::Timer3:
      return *Timer3;
    case session::Timer::Timer4:
      return *Timer4;
    case session::Timer::SoundOutputWatch:
      break;
  }
  return *soundOutputWatch_;
}

void TForm1::SetTimer(session::Timer timer, bool on) {
  QTimer& t = TimerOf(timer);
  if (!on) {
    t.stop();
  } else if (!t.isActive()) {
    t.start();
  }
}

void TForm1::SetTimerInterval(session::Timer timer, int milliseconds) { TimerOf(timer).setInterval(milliseconds); }

void TForm1::SetBoardInput(bool on) { Image1->SetInputEnabled(on); }

void TForm1::ShowChoice(std::size_t choice, bool on) {
  (on ? app::OnItem(menu_, choice) : app::OffItem(menu_, choice))->setChecked(true);
}

void TForm1::ShowScale(session::Scale scale) {
  const view::DisplayScale& size = scale == session::Scale::OneAndHalf ? view::kScale15x : view::kScale1x;
  centralWidget()->setFixedSize(size.clientWidth, size.clientHeight);
}

// Both pictures hold everything drawn so far, each in its own style: switching shows the other,
// so the board looks exactly as it would had the symbols been on (or off) all along, the bounce
// frames drawn over one another included.
void TForm1::ShowSymbols(bool on) {
  if (on == symbolsShown_) return;
  Image1->Picture().swap(otherBoard_);
  symbolsShown_ = on;
  Image1->update();
}

void TForm1::ShowError(const std::exception_ptr& error) { app::ShowError(error); }

// Both dialogs are built before the name is asked: a records view that cannot be built ends the
// entry before anything is saved.
dialogs::DialogRecordUi TForm1::RecordDialogs() { return {*Form4, *Form5}; }

std::string TForm1::AskName() {
  std::string name;
  InDialogLoop([this, &name] { name = RecordDialogs().AskName(); });
  BackToBoard();
  return name;
}

void TForm1::ShowRecordsView(std::optional<int> newRecordRow) {
  InDialogLoop([this, newRecordRow] { RecordDialogs().ShowRecordsView(newRecordRow); });
  BackToBoard();
}

void TForm1::ShowCursor(std::optional<session::Cell> cell) {
  if (!cell) {
    Image1->SetCursorCell(std::nullopt);
    return;
  }
  Image1->SetCursorCell(view::BoardImage::CellPosition{cell->column, cell->row});
}

void TForm1::DescribeCursor(const std::string& utf8) { Image1->SetCursorText(QString::fromStdString(utf8)); }

void TForm1::Announce(const std::string& utf8) { Image1->Tell(QString::fromStdString(utf8)); }
