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
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/Accessibility.h"
#include "engine/Activation.h"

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

void Form::prepareFirstShow() {
  if (prepared_) return;
  prepared_ = true;
  fitScreen();
  focusFirstControl();
}

namespace {

// The smallest scale a window takes to fit its screen: its design size in
// the screen's own pixels, 15 twips a pixel, the desktop's face at about 7
// points where the design had an 8-point font. The tallest window, the profit dialog, is then 370
// pixels high and 359 wide with its frame on top, so every window fits a 1024x600 screen at any
// font and scale with room for a panel or two. A screen whose area is smaller than a window at that
// (about 420 pixels high, far below any laptop's) gets the window at this scale all the same,
// larger than the area: its title bar at the area's top left, where the window manager's move
// reaches the rest (Alt and a drag), and Tab and the access keys every control.
constexpr double SmallestScaleOnScreen = 1.0;

// The window manager's frame around a window, in the window's pixels. Qt
// knows it only once the window is mapped and the window manager has put
// its frame around it, and a window must be sized before that. So the fit
// takes the larger, side by side, of a frame already drawn around another
// of our windows (the main window shows first, so a dialog gets the real
// frame) and a generous guess from the desktop's font, at which window
// managers draw their titles: a title bar two lines high with its border,
// 4 pixels at the sides and 8 at the bottom, where some draw a grip.
// Openbox's frame, at an 11-point font at 130 dots an inch, is less than
// half of that. An estimate too large costs a window that hardly fits a few
// per cent of its size; one too small would put its OK below the screen.
QMargins FrameEstimate() {
  const int line = QFontMetrics(QApplication::font()).height();
  QMargins frame(4, 2 * line + 4, 4, 8);
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!qobject_cast<Form*>(window) || !window->isVisible()) continue;
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    frame.setLeft(std::max(frame.left(), inner.left() - outer.left()));
    frame.setTop(std::max(frame.top(), inner.top() - outer.top()));
    frame.setRight(std::max(frame.right(), outer.right() - inner.right()));
    frame.setBottom(std::max(frame.bottom(), outer.bottom() - inner.bottom()));
  }
  return frame;
}

// Where a window of `size` at `at` goes so that its frame lies inside the
// area, moved no further than that; one larger than the area keeps its
// title bar's corner in it.
QPoint Inside(QPoint at, const QSize& size, const QMargins& frame, const QRect& area) {
  at.setX(std::min(at.x(), area.right() + 1 - frame.right() - size.width()));
  at.setY(std::min(at.y(), area.bottom() + 1 - frame.bottom() - size.height()));
  at.setX(std::max(at.x(), area.left() + frame.left()));
  at.setY(std::max(at.y(), area.top() + frame.top()));
  return at;
}

}  // namespace

// Where the window opens: at its place, or over the window that opens it,
// as window managers put a new window.
QScreen* Form::openingScreen() const {
  if (placed_) {
    const QPoint at(Pixels(clientPositionTwips_.x()), Pixels(clientPositionTwips_.y()));
    if (QScreen* screen = QGuiApplication::screenAt(at)) return screen;
  }
  if (QWidget* opener = QApplication::activeWindow(); opener && opener != this)
    return opener->screen();
  return QGuiApplication::primaryScreen();
}

// The window at the font's scale, or at the largest smaller one at which it
// fits the available area of its screen, frame included: every control
// and the font together, so that each text still fits its control. The menu
// bar's height does not follow the scale exactly, so the fit is taken
// again until it holds.
void Form::fitScreen() {
  const QScreen* screen = openingScreen();
  const QRect area = screen->availableGeometry();
  const QMargins frame = FrameEstimate();
  const QSize room = area.size().shrunkBy(frame);
  const double smallest = std::min(FontScale(), SmallestScaleOnScreen / screen->devicePixelRatio());
  if (scale_ != FontScale()) takeScale(FontScale());
  for (int step = 0; step < 8 && scale_ > smallest; ++step) {
    const QSize size = windowSize();
    const double fits =
        std::min(double(room.width()) / size.width(), double(room.height()) / size.height());
    if (fits >= 1) break;
    takeScale(std::max(smallest, scale_ * fits * 0.998));
  }
  const QSize size = windowSize();
  if (placed_) {
    const QPoint at(Pixels(clientPositionTwips_.x(), scale_),
                    Pixels(clientPositionTwips_.y(), scale_));
    setGeometry(QRect(Inside(at, size, frame, area), size));
  } else {
    resize(size);
  }
}

void Form::takeScale(double scale) {
  scale_ = scale;
  setFont(scale < FontScale() ? FontAt(scale) : QFont());
  for (const Placed& placed : places_)
    if (placed.control) placed.control->setGeometry(Pixels(placed.place, scale));
  for (PictureBox* box : findChildren<PictureBox*>()) box->takeWindowScale();
  for (Label* label : findChildren<Label*>()) label->takeWindowScale();
  for (Picture* picture : findChildren<Picture*>()) picture->update();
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
  prepareFirstShow();
  if (style == Modeless || showLoop_) {
    show();
    activateWindow();
    return;
  }
  ActivationReturn activation;  // the window that opened this one
  if (isVisible()) hide();      // modality and owner can change only while hidden
  belongTo(HandlerOf::opener());
  setWindowModality(Qt::ApplicationModal);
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
