#include "engine/Form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHideEvent>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWindow>
#include <typeindex>
#include <unordered_map>

#include "engine/Accessibility.h"
#include "engine/Activation.h"

namespace Forms {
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
      clientSize_(Pixels(clientWidth), Pixels(clientHeight)) {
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

QWidget* Form::container(QWidget* in) const {
  if (!in) return client_;
  if (auto* box = qobject_cast<PictureBox*>(in)) return box->inside();
  return in;
}

Label* Form::label(const char* name, std::string_view caption, Place place, QWidget* in) {
  auto* control = new Label(container(in));
  control->setObjectName(QString::fromLatin1(name));
  control->setText(ToQString(caption));
  control->setGeometry(Pixels(place));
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
  control->setGeometry(Pixels(place));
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
  control->setGeometry(Pixels(place));
  return control;
}

CommandButton* Form::commandButton(const char* name, std::string_view caption, Place place,
                                   QWidget* in) {
  auto* control = new CommandButton(container(in));
  control->setObjectName(QString::fromLatin1(name));
  control->setText(ToQString(caption));
  control->setGeometry(Pixels(place));
  return control;
}

PictureBox* Form::pictureBox(const char* name, int heightTwips) {
  auto* control = new PictureBox(client_, heightTwips);
  control->setObjectName(QString::fromLatin1(name));
  return control;
}

Picture* Form::picture(const char* name, const char* resource, Place place, QWidget* in) {
  auto* control = new Picture(container(in), QString::fromLatin1(resource));
  control->setObjectName(QString::fromLatin1(name));
  control->setGeometry(Pixels(place));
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
  clientPosition_ = QPoint(Pixels(leftTwips), Pixels(topTwips));
}

void Form::load() {
  RunHandler([this] { Form_Load(); });
}

void Form::prepareFirstShow() {
  if (prepared_) return;
  prepared_ = true;
  int height = clientSize_.height();
  if (menuBar_) {
    const int menuHeight = menuBar_->heightForWidth(clientSize_.width());
    height += menuHeight > 0 ? menuHeight : menuBar_->sizeHint().height();
  }
  if (placed_)
    setGeometry(QRect(clientPosition_, QSize(clientSize_.width(), height)));
  else
    resize(clientSize_.width(), height);
  focusFirstControl();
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

}  // namespace Forms
