// TForm1: the window's parts, the menu, and the handlers that hand everything to the session.
#include "app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTimer>
#include <utility>

#include "app/application.h"
#include "app/board_keys.h"
#include "app/menu_choices.h"
#include "app/menu_keys.h"
#include "engine/geometry.h"
#include "engine/intro.h"
#include "view/board_accessible.h"
#include "view/board_image.h"
#include "view/display_scale.h"
#include "view/intro_image.h"
#include "view/pictures.h"
#include "view/stretched_picture.h"
#include "view/window_icon.h"

namespace {

const QString kCaption = QStringLiteral("Шароряд (1992-2010)");

QTimer* DesignedTimer(QObject* owner, const char* name, int intervalMs) {
  auto* timer = new QTimer(owner);
  timer->setObjectName(QString::fromLatin1(name));
  timer->setTimerType(Qt::PreciseTimer);
  timer->setInterval(intervalMs);
  return timer;
}

view::StretchedPicture* HiddenPicture(QWidget* parent, const char* name) {
  auto* picture = new view::StretchedPicture(parent);
  picture->setObjectName(QString::fromLatin1(name));
  picture->hide();
  return picture;
}

}  // namespace

TForm1::TForm1(std::filesystem::path recordsFile, QWidget* parent)
    : QMainWindow(parent),
      Image1(new view::BoardImage),
      Image2(new view::IntroImage),
      Image3(HiddenPicture(this, "Image3")),
      Image4(HiddenPicture(this, "Image4")),
      Image5(HiddenPicture(this, "Image5")),
      Image6(HiddenPicture(this, "Image6")),
      Timer1(DesignedTimer(this, "Timer1", engine::kBounceIntervalMs)),
      Timer2(DesignedTimer(this, "Timer2", engine::kRemovalIntervalMs)),
      Timer3(DesignedTimer(this, "Timer3", engine::kIntroFirstIntervalMs)),
      Timer4(DesignedTimer(this, "Timer4", session::kMusicCheckIntervalMs)),
      soundOutputWatch_(DesignedTimer(this, "SoundOutputWatch", session::kSoundOutputWatchMs)),
      sessionClock_(DesignedTimer(this, "SessionClock", 0)),
      recordsFile_(std::move(recordsFile)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(kCaption);
  setWindowIcon(view::WindowIcon());
  // A fixed single border: system menu, minimise and close, never maximise.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  // The client area: Image2 lies above Image1 and both fill it, stretching their pictures.
  auto* client = new QWidget;
  client->setObjectName(QStringLiteral("ClientArea"));
  auto* layers = new QGridLayout(client);
  layers->setContentsMargins(0, 0, 0, 0);
  layers->setSpacing(0);
  Image1->setObjectName(QStringLiteral("Image1"));
  // The board holds the keyboard focus, so that assistive technology follows what it says; the
  // keys it does not take itself reach the window.
  Image1->setFocusPolicy(Qt::StrongFocus);
  Image1->setFocus();
  Image2->setObjectName(QStringLiteral("Image2"));
  layers->addWidget(Image1, 0, 0);
  layers->addWidget(Image2, 0, 0);
  Image2->raise();
  setCentralWidget(client);
  // The window's size always follows the client area and the menu bar; the player cannot change it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  Image1->SetPicture(view::BoardPicture());
  otherBoard_ = Image1->Picture();
  // The title picture covers the empty board until the intro ends.
  Image2->SetPicture(view::IntroPictureWithColourTable());

  menu_ = app::BuildMainMenu(*menuBar());
  menuBar()->setObjectName(QStringLiteral("MainMenu1"));
  menuKeyboard_ = new app::MenuKeyboard(*menuBar(), *Image1);
  sessionClock_->setSingleShot(true);
}

void TForm1::Play(session::Session& session) {
  session_ = &session;
  // The screen reader reads every cell as the session describes it.
  Image1->SetCellWordsSource(
      [this](int column, int row) { return QString::fromStdString(session_->CellWords(column, row)); });
  ConnectHandlers();
  FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers() {
  // The commands of each choice's "on" and "off" items, row by row as app::kMenuChoices.
  struct ChoiceCommands {
    void (TForm1::*on)();
    void (TForm1::*off)();
  };
  static constexpr ChoiceCommands kChoiceCommands[] = {
      {&TForm1::N1x1Click, &TForm1::N15x1Click}, {&TForm1::N5Click, &TForm1::N4Click},
      {&TForm1::N7Click, &TForm1::N8Click},      {&TForm1::N10Click, &TForm1::N11Click},
      {&TForm1::N17Click, &TForm1::N18Click},    {&TForm1::N20Click, &TForm1::N21Click},
  };
  static_assert(std::size(kChoiceCommands) == app::kMenuChoices.size(), "commands for every pair of the menu");

  connect(menu_.N2, &QAction::triggered, this, &TForm1::N2Click);
  for (std::size_t i = 0; i < std::size(kChoiceCommands); ++i) {
    connect(app::OnItem(menu_, i), &QAction::triggered, this, kChoiceCommands[i].on);
    connect(app::OffItem(menu_, i), &QAction::triggered, this, kChoiceCommands[i].off);
  }
  connect(menu_.N15, &QAction::triggered, this, &TForm1::N15Click);
  connect(menu_.N13, &QAction::triggered, this, &TForm1::N13Click);
  connect(menu_.N14, &QAction::triggered, this, &TForm1::N14Click);
  // Queued: the menu has closed and handed its focus back by then. Like the command, it waits for
  // what the command drew to play: the screen reader hears a new game's words, then the board.
  connect(
      menuBar(), &QMenuBar::triggered, this, [this] { session_->MenuCommand([this] { BackToBoard(); }); },
      Qt::QueuedConnection);
  connect(Image1, &view::BoardImage::MouseUp, this, &TForm1::Image1MouseUp);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  connect(Timer2, &QTimer::timeout, this, &TForm1::Timer2Timer);
  connect(Image2, &view::IntroImage::Click, this, &TForm1::Image2Click);
  connect(Timer3, &QTimer::timeout, this, &TForm1::Timer3Timer);
  connect(Timer4, &QTimer::timeout, this, &TForm1::Timer4Timer);
  connect(soundOutputWatch_, &QTimer::timeout, this, [this] { session_->FinishOpeningMusic(); });
  connect(sessionClock_, &QTimer::timeout, this, [this] { session_->ClockTick(); });
}

// Start-up runs outside the event dispatch: the session shows its errors itself.
void TForm1::FormCreate() { session_->Start(); }

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Queued, so the window reaches the screen first: opening the piece reads its file.
  if (introMusicQueued_) return;
  introMusicQueued_ = true;
  QMetaObject::invokeMethod(
      this, [this] { session_->StartIntroMusic(); }, Qt::QueuedConnection);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
    event->accept();
    menuKeyboard_->Open();
    return;
  }
  if (event->key() == Qt::Key_F2 && event->modifiers() == Qt::NoModifier) {
    event->accept();
    TellPanel();
    return;
  }
  const std::optional<session::BoardKey> key = app::BoardKeyOf(*event);
  if (!key) {
    QMainWindow::keyPressEvent(event);
    return;
  }
  event->accept();
  session_->PressKey(*key);
}

void TForm1::BackToBoard() {
  // Already holding the keys, the board gets no focus event from the toolkit: its cell is
  // announced anew, so the screen reader leaves the menu item it spoke last.
  if (Image1->hasFocus()) {
    view::AnnounceCursorFocus(*Image1);
  } else {
    Image1->setFocus(Qt::OtherFocusReason);
  }
}

void TForm1::TellPanel() {
  if (Image1->PanelText().isEmpty()) {
    Image1->Tell(view::IntroReading());
    return;
  }
  const std::string next = session_->NextBallWords();
  Image1->Tell(Image1->PanelText() + (next.empty() ? QString() : QLatin1Char(' ') + QString::fromStdString(next)));
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TForm1::FormClose() { session_->Close(); }

// --- menu commands ---

void TForm1::N2Click() { session_->NewGame(); }
void TForm1::N1x1Click() { session_->Choose(settings::kScale, true); }
void TForm1::N15x1Click() { session_->Choose(settings::kScale, false); }
void TForm1::N5Click() { session_->Choose(settings::kMusic, true); }
void TForm1::N4Click() { session_->Choose(settings::kMusic, false); }
void TForm1::N7Click() { session_->Choose(settings::kSound, true); }
void TForm1::N8Click() { session_->Choose(settings::kSound, false); }
void TForm1::N10Click() { session_->Choose(settings::kHint, true); }
void TForm1::N11Click() { session_->Choose(settings::kHint, false); }
void TForm1::N17Click() { session_->Choose(settings::kSteps, true); }
void TForm1::N18Click() { session_->Choose(settings::kSteps, false); }
void TForm1::N20Click() { session_->Choose(settings::kSymbols, true); }
void TForm1::N21Click() { session_->Choose(settings::kSymbols, false); }
void TForm1::N15Click() {
  session_->MenuCommand([this] { ShowDialog(*Form5); });
}
void TForm1::N13Click() {
  session_->MenuCommand([this] { ShowDialog(*Form3); });
}
void TForm1::N14Click() {
  session_->MenuCommand([this] { ShowDialog(*Form2); });
}

void TForm1::ShowDialog(QDialog& dialog) {
  // A command that was already queued when another modal window took over the input (clicks in
  // quick succession) arrives inside that window's event loop: it is dropped, as the click would
  // have been had it come a moment later.
  if (QApplication::activeModalWidget() != nullptr) return;
  // Once a dialog has closed its exec() still has to return, and a click that came at once after
  // the closing one arrives before it has: that command waits for it, since a dialog cannot be
  // shown again from inside its own loop.
  if (dialogLoops_ > 0) {
    dialogAfterLoop_ = &dialog;
    return;
  }
  InDialogLoop([&dialog] { dialog.exec(); });
  BackToBoard();
}

void TForm1::InDialogLoop(const std::function<void()>& exec) {
  ++dialogLoops_;
  const auto done = qScopeGuard([this] {
    if (--dialogLoops_ > 0 || dialogAfterLoop_.isNull()) return;
    // Queued: a dialog the session showed is part of its step, which ends first.
    QMetaObject::invokeMethod(
        this,
        [this, next = std::exchange(dialogAfterLoop_, nullptr)] {
          if (next) ShowDialog(*next);
        },
        Qt::QueuedConnection);
  });
  exec();
}

// --- handlers of the pictures and timers ---

void TForm1::Image1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { session_->ClickBoard(x, y); }
void TForm1::Timer1Timer() { session_->BounceTick(); }
void TForm1::Timer2Timer() { session_->RemovalTick(); }
void TForm1::Timer3Timer() { session_->IntroTick(); }
void TForm1::Image2Click() { session_->EndIntro(); }
void TForm1::Timer4Timer() { session_->MusicCheckTick(); }
