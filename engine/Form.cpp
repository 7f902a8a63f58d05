#include "engine/Form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHideEvent>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/Accessibility.h"
#include "engine/Activation.h"
#include "engine/Fit.h"

namespace Engine {
namespace {

// The live instance of each window type; a discarded window leaves at once,
// even while its deletion is still pending.
std::unordered_map<std::type_index, Form*>& Instances() {
  static std::unordered_map<std::type_index, Form*> instances;
  return instances;
}

// Every window not yet deleted, discarded ones included.
QList<Form*>& Alive() {
  static QList<Form*> alive;
  return alive;
}

std::function<void(int)>& EndAction() {
  static std::function<void(int)> action = [](int exitCode) { QCoreApplication::exit(exitCode); };
  return action;
}

void Forget(const Form* form) {
  auto& instances = Instances();
  for (auto it = instances.begin(); it != instances.end();) {
    if (it->second == form)
      it = instances.erase(it);
    else
      ++it;
  }
}

}  // namespace

namespace detail {

Form* FindInstance(const std::type_info& type) {
  const auto found = Instances().find(type);
  return found == Instances().end() ? nullptr : found->second;
}

void AddInstance(const std::type_info& type, Form* form) {
  Instances()[type] = form;
}

}  // namespace detail

Form::Form(const char* name, std::string_view caption, int clientWidth, int clientHeight)
    : QWidget(nullptr),
      layout_(new QVBoxLayout(this)),
      client_(new QWidget(this)),
      clientTwips_(clientWidth, clientHeight),
      scale_(FontScale()) {
  UseAccessibleControls();
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(ToQString(caption));
  // Only End ends the application, whichever window closes last.
  setAttribute(Qt::WA_QuitOnClose, false);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->addWidget(client_);
  Alive().append(this);
}

Form::~Form() {
  quitShow();
  Forget(this);
  Alive().removeAll(this);
}

void Form::place(QWidget* control, const Place& place) {
  control->setGeometry(Pixels(place, scale_));
  places_.append({control, place});
}

QWidget* Form::container(QWidget* in) const {
  if (!in) return client_;
  if (auto* box = qobject_cast<PictureBox*>(in)) return box->inside();
  return in;
}

Label* Form::label(const char* name, std::string_view caption, Place place, QWidget* in) {
  auto* control = new Label(container(in));
  control->setObjectName(QString::fromLatin1(name));
  control->setText(ToQString(caption));
  this->place(control, place);
  return control;
}

Label* Form::resultLabel(const char* name, const Label* captionLabel, Place place, QWidget* in) {
  Label* control = label(name, {}, place, in);
  control->makeResult(captionLabel);
  return control;
}

TextBox* Form::textBox(const char* name, std::string_view text, Place place, Label* captionLabel,
                       QWidget* in) {
  auto* control = new TextBox(container(in));
  control->setObjectName(QString::fromLatin1(name));
  control->setText(text);
  this->place(control, place);
  if (captionLabel) {
    captionLabel->setBuddy(control);
    control->setAccessibleName(SpokenName(captionLabel->text()));
  }
  return control;
}

Frame* Form::frame(const char* name, std::string_view caption, Place place, QWidget* in) {
  auto* control = new Frame(container(in));
  control->setObjectName(QString::fromLatin1(name));
  control->setTitle(ToQString(caption));
  this->place(control, place);
  return control;
}

CommandButton* Form::commandButton(const char* name, std::string_view caption, Place place,
                                   QWidget* in) {
  auto* control = new CommandButton(container(in));
  control->setObjectName(QString::fromLatin1(name));
  control->setText(ToQString(caption));
  this->place(control, place);
  return control;
}

PictureBox* Form::pictureBox(const char* name, int heightTwips) {
  auto* control = new PictureBox(client_, heightTwips);
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

Picture* Form::picture(const char* name, Resource resource, Place place, QWidget* in) {
  auto* control = new Picture(container(in), QString::fromLatin1(resource.path));
  control->setObjectName(QString::fromLatin1(name));
  this->place(control, place);
  return control;
}

Menu* Form::menu(const char* name, std::string_view caption) {
  if (!menuBar_) {
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);
    layout_->setMenuBar(menuBar_);
  }
  auto* control = new Menu(ToQString(caption), menuBar_);
  control->setObjectName(QString::fromLatin1(name));
  menuBar_->addMenu(control);
  return control;
}

MenuItem* Form::menuItem(Menu* menu, const char* name, std::string_view caption) {
  auto* item = new MenuItem(ToQString(caption), menu);
  item->setObjectName(QString::fromLatin1(name));
  menu->addAction(item);
  return item;
}

void Form::tabOrder(std::initializer_list<QWidget*> controls) {
  tabOrder_.clear();
  QWidget* previous = nullptr;
  for (QWidget* control : controls) {
    if (previous) QWidget::setTabOrder(previous, control);
    tabOrder_.append(control);
    previous = control;
  }
}

void Form::placeClientAt(int leftTwips, int topTwips) {
  placed_ = true;
  clientPositionTwips_ = QPoint(leftTwips, topTwips);
}

void Form::load() {
  RunHandler([this] { Form_Load(); });
}

// The first opening gives the focus to the first control; every opening,
// the first included, fits the window to its screen as the screen is now.
void Form::fitToShow() {
  if (isVisible()) return;
  fitScreen(Refit::Opening);
  if (prepared_) return;
  prepared_ = true;
  focusFirstControl();
}

namespace {

// The frame to fit a window for: the one drawn around our windows on the
// screen, or the guess from the desktop's font while none is.
QMargins FrameToFit() {
  QList<QMargins> drawn;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    // Qt knows a frame only once the window manager has put it around the
    // window, before it is exposed.
    if (!qobject_cast<Form*>(window) || !window->isVisible() || !window->windowHandle() ||
        !window->windowHandle()->isExposed())
      continue;
    drawn.append(FrameBetween(window->frameGeometry(), window->geometry()));
  }
  return LearntFrame(GuessedFrame(QFontMetrics(QApplication::font()).height()), drawn);
}

// The window a window opens over, as window managers put a new window: the
// one whose handler opens it, else the active one.
QWidget* Opener(const QWidget* form) {
  QWidget* opener = HandlerOf::opener();
  return opener && opener->window() != form ? opener->window() : nullptr;
}

}  // namespace

// The client area's place in pixels at the window's scale.
QPoint Form::placeAtScale() const {
  return QPoint(Pixels(clientPositionTwips_.x(), scale_), Pixels(clientPositionTwips_.y(), scale_));
}

// The screen under the window's place, at the font's scale.
QScreen* Form::placeScreen() const {
  const QPoint at(Pixels(clientPositionTwips_.x()), Pixels(clientPositionTwips_.y()));
  if (QScreen* screen = QGuiApplication::screenAt(at)) return screen;
  if (const QWidget* opener = Opener(this)) return opener->screen();
  return QGuiApplication::primaryScreen();
}

// The window at the font's scale, or at the largest smaller one at which it
// fits the free area of its screen, frame included: every control and the
// font together, so that each text still fits its control. Then its place:
// - a window with a place of its own opens there, at its scale, as long as
//   the user has not moved it since;
// - a new window opens where the platform puts it, on its opener's screen;
// - a window reopened over an opener on another screen opens over it;
// - else the window stays where it is.
// Each moved into the free area as far as its frame needs.
void Form::fitScreen(Refit why) {
  enum { AtItsPlace, WherePlatformPuts, OverOpener, WhereItIs } where = WhereItIs;
  const QWidget* opener = Opener(this);
  QScreen* screen = this->screen();
  if (placed_ && (!prepared_ || (why == Refit::Opening && geometry().topLeft() == fittedAt_))) {
    where = AtItsPlace;
    screen = placeScreen();
  } else if (why == Refit::Opening && !prepared_) {
    where = WherePlatformPuts;
    screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
    if (screen != this->screen()) setScreen(screen);
  } else if (why == Refit::Opening && opener && opener->screen() != screen) {
    where = OverOpener;
    screen = opener->screen();
  }

  const QRect area = screen->availableGeometry();
  const QMargins frame = FrameToFit();
  const double fitting =
      ScaleThatFits(FontScale(), SmallestScale(FontScale(), screen->devicePixelRatio()),
                    area.size().shrunkBy(frame), [this](double scale) {
                      if (scale != scale_) takeScale(scale);
                      return windowSize();
                    });
  if (fitting != scale_) takeScale(fitting);

  const QSize size = windowSize();
  QPoint at = geometry().topLeft();
  if (where == AtItsPlace) at = placeAtScale();
  if (where == OverOpener)
    at = opener->geometry().center() - QPoint(size.width() / 2, size.height() / 2);
  if (where == WherePlatformPuts) {
    resize(size);
  } else {
    setGeometry(QRect(PlaceInside(at, size, frame, area), size));
  }
  fittedAt_ = geometry().topLeft();
}

void Form::takeScale(double scale) {
  scale_ = scale;
  setFont(scale < FontScale() ? FontAt(scale) : QFont());
  for (const Placed& placed : places_)
    if (placed.control) placed.control->setGeometry(Pixels(placed.place, scale));
  for (PictureBox* box : findChildren<PictureBox*>()) box->takeWindowScale(scale);
  for (Label* label : findChildren<Label*>()) label->takeWindowScale(scale);
  for (Picture* picture : findChildren<Picture*>()) picture->takeWindowScale(scale);
}

// The client area at the window's scale, and the menu bar above it.
QSize Form::windowSize() const {
  const int width = Pixels(clientTwips_.width(), scale_);
  int height = Pixels(clientTwips_.height(), scale_);
  if (menuBar_) {
    const int menuHeight = menuBar_->heightForWidth(width);
    height += menuHeight > 0 ? menuHeight : menuBar_->sizeHint().height();
  }
  return QSize(width, height);
}

// A change of the screen under an open window, of its size, its free area
// (a panel added, a dock) or of the screen itself (moved to another
// monitor, one undocked), fits the window again, keeping what was typed in
// it. On Windows a move to a monitor of another scaling has already kept
// the window's size in logical pixels (Qt's per-monitor scaling); the fit
// follows.
void Form::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  watchScreen();
}

void Form::watchScreen() {
  QWindow* window = windowHandle();
  if (!window) return;
  // A change of flags makes the window anew.
  if (window != watchedWindow_) {
    watchedWindow_ = window;
    connect(window, &QWindow::screenChanged, this, [this] {
      watchScreen();
      refitSoon();
    });
  }
  QScreen* screen = window->screen();
  if (screen == watchedScreen_) return;
  if (watchedScreen_) disconnect(watchedScreen_, nullptr, this, nullptr);
  watchedScreen_ = screen;
  if (!screen) return;
  connect(screen, &QScreen::geometryChanged, this, &Form::refitSoon);
  connect(screen, &QScreen::availableGeometryChanged, this, &Form::refitSoon);
}

// Once the platform is done telling the change, which comes in several
// signals (the screen's size, then its free area, then the window's screen).
void Form::refitSoon() {
  if (refitPending_) return;
  refitPending_ = true;
  QTimer::singleShot(0, this, [this] {
    refitPending_ = false;
    if (isVisible()) fitScreen(Refit::ScreenChanged);
  });
}

void Form::focusFirstControl() {
  for (const QPointer<QWidget>& control : tabOrder_) {
    if (control && control->isEnabled() && control->focusPolicy() != Qt::NoFocus) {
      control->setFocus(Qt::OtherFocusReason);
      // The focus arrives when the window becomes active, for a reason at
      // which a line edit selects nothing; a preset would be typed onto.
      if (auto* box = qobject_cast<QLineEdit*>(control.data())) box->selectAll();
      break;
    }
  }
}

void Form::Show(ShowStyle style) {
  if (prepared_ && everyOpeningFocusesFirst_ && !isVisible()) focusFirstControl();
  if (style == Modeless || showLoop_) {
    fitToShow();
    show();
    activateWindow();
    return;
  }
  ActivationReturn activation;  // the window that opened this one
  if (isVisible()) hide();      // modality and owner can change only while hidden
  belongTo(HandlerOf::opener());
  setWindowModality(Qt::ApplicationModal);
  // After the flags: a change of flags makes the window anew, and Qt would
  // keep a place given before it as the frame's instead of the client's.
  fitToShow();
  show();
  activateWindow();

  QPointer<Form> self(this);
  QEventLoop loop;
  showLoop_ = &loop;
  loop.exec(QEventLoop::DialogExec);
  if (!self) return;  // discarded by its close box, or by End
  showLoop_ = nullptr;
  if (isHidden()) setWindowModality(Qt::NonModal);
}

// A window shown modally is a dialog of the window that opened it: the
// window system keeps it above its owner, gives it the keyboard when the
// owner is activated, and minimises and restores it with the owner (on X11
// it is transient for the owner, on Wayland its child, on Windows owned by
// it). It keeps its sizable frame, its caption and its close box, and its
// maximise button; it has no minimise button of its own, since a modal
// dialog minimised alone would leave its owner waiting for an answer that
// cannot be seen.
void Form::belongTo(QWidget* owner) {
  // Named in full: a button named alone would be the only one.
  constexpr Qt::WindowFlags frame = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                    Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint;
  if (windowFlags() != frame) setWindowFlags(frame);
  create();
  QWidget* ownerWindow = owner && owner->window() != this ? owner->window() : nullptr;
  windowHandle()->setTransientParent(ownerWindow ? ownerWindow->windowHandle() : nullptr);
}

void Form::Hide() {
  hide();
  quitShow();
}

void Form::quitShow() {
  if (showLoop_) showLoop_->quit();
}

void Form::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A minimised window is hidden by the window system; its Show goes on.
  if (!event->spontaneous()) quitShow();
}

void Form::closeEvent(QCloseEvent* event) {
  // The close box runs no handler of the window.
  event->accept();
  if (closingEnds_)
    End();
  else
    discard();
}

void Form::discard() {
  Forget(this);
  quitShow();
  deleteLater();
}

void End() {
  const QList<Form*> forms = Alive();
  for (Form* form : forms) {
    Forget(form);
    form->hide();
    form->quitShow();
    form->deleteLater();
  }
  EndAction()(0);
}

void DestroyAll() {
  const QList<Form*> forms = Alive();
  for (Form* form : forms) delete form;
  Instances().clear();
}

void SetEndAction(std::function<void(int)> action) {
  EndAction() = action ? std::move(action) : [](int exitCode) { QCoreApplication::exit(exitCode); };
}

}  // namespace Engine
