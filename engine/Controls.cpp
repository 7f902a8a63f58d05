#include "engine/Controls.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>

namespace Forms {

int Pixels(int twips) {
  // Nearest pixel; the windows' places are nearly all multiples of 15.
  return (twips >= 0 ? twips + TwipsPerPixel / 2 : twips - TwipsPerPixel / 2) / TwipsPerPixel;
}

QRect Pixels(const Place& place) {
  return QRect(Pixels(place.left), Pixels(place.top), Pixels(place.width), Pixels(place.height));
}

QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string ToUtf8(const QString& text) {
  return text.toUtf8().toStdString();
}

QString SpokenName(const QString& caption) {
  QString name = caption;
  name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  name = name.trimmed();
  if (name.endsWith(QLatin1Char('='))) name.chop(1);
  return name.trimmed();
}

// ---------------------------------------------------------------------------

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textChanged, this, &TextBox::Change);
}

std::string TextBox::Text() const {
  return ToUtf8(text());
}

void TextBox::setText(std::string_view text) {
  QLineEdit::setText(ToQString(text));
}

void TextBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:  // the window became active again
    case Qt::PopupFocusReason:         // a popup menu closed
    case Qt::MenuBarFocusReason:       // the menu bar gave the focus back
      return;
    default:
      emit GotFocus();
  }
}

void TextBox::keyPressEvent(QKeyEvent* event) {
  // A Brazilian keypad's decimal key gives a comma, which would end the
  // number; every layout's keypad decimal key types the point instead.
  const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
  const bool decimalKey = event->key() == Qt::Key_Comma || event->key() == Qt::Key_Period ||
                          event->text() == QLatin1String(",") ||
                          event->text() == QLatin1String(".");
  if (keypad && decimalKey) {
    QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."),
                    event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&point);
    event->setAccepted(point.isAccepted());
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// ---------------------------------------------------------------------------

Label::Label(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

std::string Label::Caption() const {
  return ToUtf8(text());
}

void Label::setCaption(std::string_view caption) {
  setText(ToQString(caption));
  if (isResult()) setAccessibleDescription(text());
}

Label* Label::tip(std::string_view tooltip) {
  setToolTip(ToQString(tooltip));
  return this;
}

Label* Label::align(Align alignment) {
  const Qt::Alignment horizontal = alignment == Align::Center  ? Qt::AlignHCenter
                                   : alignment == Align::Right ? Qt::AlignRight
                                                               : Qt::AlignLeft;
  setAlignment(horizontal | Qt::AlignTop);
  return this;
}

Label* Label::arial(double points) {
  QFont arial(QStringLiteral("Arial"));
  arial.setPointSizeF(points);
  setFont(arial);
  return this;
}

Label* Label::color(int red, int green, int blue) {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, QColor(red, green, blue));
  setPalette(colours);
  return this;
}

void Label::makeResult(const Label* captionLabel) {
  if (captionLabel) setAccessibleName(SpokenName(captionLabel->text()));
  setAccessibleDescription(text());
  // Mouse selection only: a label that took the keyboard focus would change
  // the windows' focus order.
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setFocusPolicy(Qt::NoFocus);
  copyMenu_ = new QMenu(this);
  copyMenu_->setObjectName(QStringLiteral("copyMenu"));
  QAction* copiar = copyMenu_->addAction(QStringLiteral("Copiar"), this, &Label::copy);
  copiar->setObjectName(QStringLiteral("copyAction"));
}

void Label::contextMenuEvent(QContextMenuEvent* event) {
  if (!copyMenu_) {
    QLabel::contextMenuEvent(event);
    return;
  }
  copyMenu_->popup(event->globalPos());
  event->accept();
}

// A selectable label keeps its text in a text document, which Qt rebuilds
// and lays out again at the first paint after every change: several times
// the cost of the rest of a keystroke in the profit dialog. Until the user
// selects some of it, a result label is drawn as a plain label draws its
// text, pixel for pixel the same, and the document is left for the mouse.
void Label::paintEvent(QPaintEvent* event) {
  if (!isResult() || !isEnabled() || hasSelectedText() || margin() != 0 || indent() >= 0) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  QStyleOption option;
  option.initFrom(this);
  const int flags = QStyle::visualAlignment(layoutDirection(), alignment()) |
                    (wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextHideMnemonic;
  style()->drawItemText(&painter, contentsRect(), flags, option.palette, true, text(),
                        foregroundRole());
}

void Label::copy() {
  QGuiApplication::clipboard()->setText(hasSelectedText() ? selectedText() : text());
}

// ---------------------------------------------------------------------------

Frame::Frame(QWidget* parent) : QGroupBox(parent) {}

// ---------------------------------------------------------------------------

CommandButton::CommandButton(QWidget* parent) : QPushButton(parent) {
  setAutoDefault(false);
  setDefault(false);
  // A click that arrives while another window is modal over this one (an
  // access key's delayed click landing inside a prompt the button's own flow
  // opened) would run the flow again, nested; the user cannot have meant it.
  connect(this, &QPushButton::clicked, this, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != window()) return;
    emit Click();
  });
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
      click();
      return;
    }
  }
  QPushButton::keyPressEvent(event);
}

// ---------------------------------------------------------------------------

Picture::Picture(QWidget* parent, const QString& resource) : QWidget(parent) {
  pixmap_.load(resource);
}

Picture* Picture::tip(std::string_view tooltip) {
  setToolTip(ToQString(tooltip));
  setAccessibleName(toolTip());
  return this;
}

Picture* Picture::stretch(bool stretched) {
  stretched_ = stretched;
  update();
  return this;
}

void Picture::paintEvent(QPaintEvent*) {
  if (pixmap_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  if (stretched_)
    painter.drawPixmap(rect(), pixmap_);
  else
    painter.drawPixmap(0, 0, pixmap_);
}

void Picture::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
  const bool click =
      pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed_ = false;
  event->accept();
  if (click) emit Click();
}

// ---------------------------------------------------------------------------

PictureBox::PictureBox(QWidget* client, int heightTwips)
    : QFrame(client), inside_(new QWidget(this)) {
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  setFixedHeight(Pixels(heightTwips));
  client->installEventFilter(this);
  dock();
}

bool PictureBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) dock();
  return QFrame::eventFilter(watched, event);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  inside_->setGeometry(contentsRect());
}

void PictureBox::dock() {
  setGeometry(0, 0, parentWidget()->width(), height());
  inside_->setGeometry(contentsRect());
}

// ---------------------------------------------------------------------------

MenuItem::MenuItem(const QString& caption, QObject* parent) : QAction(caption, parent) {
  connect(this, &QAction::triggered, this, &MenuItem::Click);
}

}  // namespace Forms
