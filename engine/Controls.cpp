#include "engine/Controls.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <limits>

#include "numbers/NumberText.h"

namespace Forms {

namespace {

// The system font the windows' twips were drawn for: 8 points at 96 dots an
// inch, 15 twips a pixel.
constexpr double DesignTwipsPerPixel = 15;
constexpr double DesignLetterWidth = 6;  // pixels, the average of a to z and A to Z
constexpr double DesignLineHeight = 13;  // pixels
// The windows fit their texts to the pixel in that font, and another face's
// letters keep the average but not each proportion: a caption of capitals
// or wide signs comes out a few per cent wider than the average says.
constexpr double Allowance = 1.05;

double MeasureFontScale(const QFont& font) {
  static const QString letters =
      QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const QFontMetricsF metrics(font);
  const double letterWidth = metrics.horizontalAdvance(letters) / double(letters.size());
  // Whichever grew more, so that a caption fits both its width and its height.
  return Allowance * std::max(letterWidth / DesignLetterWidth, metrics.height() / DesignLineHeight);
}

}  // namespace

double FontScale() {
  // Measured again only when the application's font changes.
  static QFont measured;
  static double scale = 0;
  const QFont font = QApplication::font();
  if (scale == 0 || font != measured) {
    measured = font;
    scale = MeasureFontScale(font);
  }
  return scale;
}

double PixelsPerTwip() {
  return FontScale() / DesignTwipsPerPixel;
}

int Pixels(int twips) {
  return qRound(twips * PixelsPerTwip());
}

// From the edges, so that controls that meet in twips meet in pixels.
QRect Pixels(const Place& place) {
  const int left = Pixels(place.left);
  const int top = Pixels(place.top);
  return QRect(left, top, Pixels(place.left + place.width) - left,
               Pixels(place.top + place.height) - top);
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

namespace {

// A command that arrives while another window is modal over the control's
// own (an access key's delayed click landing inside a prompt that the
// control's own flow opened, a screen reader's press) would run its flow
// again, nested; the user cannot have meant it.
bool ModalOverWindowOf(const QWidget* control) {
  const QWidget* modal = QApplication::activeModalWidget();
  return modal && modal != control->window();
}

// The frame of a box whose text is read only in part.
const QColor ErrorColour(0xc6, 0x28, 0x28);
// A flag quotes at most this much of a long number.
constexpr qsizetype QuotedAtMost = 20;

// "Lido como 9 — use o ponto para decimais" for "9,90": the number as the
// reading took it, a trailing point dropped, 0 where it took no digit.
QString PartReadingText(std::string_view read) {
  if (!read.empty() && read.back() == '.') read.remove_suffix(1);
  QString quoted = read.empty() ? QStringLiteral("0") : ToQString(read);
  if (quoted.size() > QuotedAtMost) quoted = quoted.left(QuotedAtMost) + QChar(0x2026);
  return QStringLiteral("Lido como %1 \u2014 use o ponto para decimais").arg(quoted);
}

}  // namespace

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  // The toolkit cuts a text at 32767 characters unless told otherwise; a
  // longer paste would be read as a different number.
  setMaxLength(std::numeric_limits<int>::max());
  // The flag is brought up to date before any handler reads the text.
  connect(this, &QLineEdit::textChanged, this, &TextBox::flagPartReading);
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
  if (CopySelectedResult(event, this)) return;
  // A comma ends the number, and Brazilians type one for decimals by habit,
  // on the main keyboard and on the keypad's decimal key: every key that
  // types a comma, and every layout's keypad decimal key, types the point.
  const bool keypadDecimal = event->modifiers().testFlag(Qt::KeypadModifier) &&
                             (event->key() == Qt::Key_Comma || event->key() == Qt::Key_Period ||
                              event->text() == QLatin1String("."));
  if (event->text() == QLatin1String(",") || keypadDecimal) {
    QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."),
                    event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&point);
    event->setAccepted(point.isAccepted());
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// Only a change of the flag touches the tooltip and the description, so that
// a keystroke in a long text costs one scan of it.
void TextBox::flagPartReading() {
  const std::string text = Text();
  const QString flag = DigitsLeftUnread(text) ? PartReadingText(ReadPart(text)) : QString();
  if (flag == partReading_) return;
  if (partReading_.isEmpty()) {
    toolTipUnflagged_ = toolTip();
    descriptionUnflagged_ = accessibleDescription();
  }
  partReading_ = flag;
  setToolTip(flag.isEmpty() ? toolTipUnflagged_ : flag);
  setAccessibleDescription(flag.isEmpty() ? descriptionUnflagged_ : flag);
  update();
}

void TextBox::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (partReading_.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(QPen(ErrorColour, 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

bool CopySelectedResult(QKeyEvent* event, QWidget* focused) {
  if (!event->matches(QKeySequence::Copy)) return false;
  if (auto* box = qobject_cast<QLineEdit*>(focused); box && box->hasSelectedText()) return false;
  for (Label* label : focused->window()->findChildren<Label*>()) {
    if (label->isResult() && label->hasSelectedText()) {
      label->copy();
      event->accept();
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------

Label::Label(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setWordWrap(false);
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

std::string Label::Caption() const {
  return ToUtf8(text());
}

void Label::setCaption(std::string_view caption) {
  setText(ToQString(caption));
  if (isResult()) {
    describeValue();
    fitResult();
  }
}

// A cut, wrapped or elided number reads as another number ("2." for
// 2.165468); a smaller one still reads right. The result labels' designed
// widths hold the results' usual texts at the window's font; the widest ones (a negative
// exponent form, many leading zeros, a long exact total) are drawn smaller,
// at the size at which they fit: three quarters of the window's font or
// more for seven significant digits. Only an exact total of a thousand
// million or more, with its decimals, comes out smaller (down to half, for
// the largest amount), which still beats a cut one. The text, and so what a
// screen reader says, stays whole.
void Label::fitResult() {
  const QFont full = parentWidget() ? parentWidget()->font() : QApplication::font();
  const double room = contentsRect().width();
  double needed = QFontMetricsF(full).horizontalAdvance(text());
  if (needed <= room || room <= 0) {
    if (testAttribute(Qt::WA_SetFont)) setFont(QFont());  // back to the window's font
    return;
  }
  QFont smaller = full;
  const bool inPoints = full.pointSizeF() > 0;
  double size = (inPoints ? full.pointSizeF() : full.pixelSize()) * room / needed;
  for (;;) {
    if (inPoints)
      smaller.setPointSizeF(size);
    else
      smaller.setPixelSize(std::max(1, int(size)));
    needed = QFontMetricsF(smaller).horizontalAdvance(text());
    if (needed <= room || size <= 1) break;
    // Hinting rounds some sizes up, to whole pixels a sign where the
    // platform draws so (Windows): shrink by the overshoot, a little at least.
    size = std::min(size * room / needed, size * 0.99);
  }
  if (font() != smaller) setFont(smaller);
}

void Label::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  if (isResult()) fitResult();
}

// A screen reader reads a result from its description. Every write of the
// description sends it a change event, so only a change is written.
void Label::describeValue() {
  if (accessibleDescription() != text()) setAccessibleDescription(text());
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
  QFont arial;
  // Liberation Sans is drawn to Arial's metrics, so the texts take the room
  // they were laid out in; another sans would not.
  arial.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
  arial.setPointSizeF(points * FontScale());
  setFont(arial);
  return this;
}

Label* Label::wraps() {
  setWordWrap(true);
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
  describeValue();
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

// A selection made in a result label is the one the user now means: the
// focused box's own selection goes, so that Ctrl+C copies the label's.
void Label::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (!isResult() || !hasSelectedText()) return;
  if (auto* box = qobject_cast<QLineEdit*>(window()->focusWidget())) box->deselect();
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
  connect(this, &QPushButton::clicked, this, [this] {
    if (!ModalOverWindowOf(this)) emit Click();
  });
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
  if (CopySelectedResult(event, this)) return;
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

void Picture::press() {
  if (isEnabled() && !ModalOverWindowOf(this)) emit Click();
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
  // Without SmoothPixmapTransform the painter scales by nearest neighbour,
  // at the windows' growth and at the screen's device pixel ratio alike.
  QPainter painter(this);
  if (stretched_)
    painter.drawPixmap(rect(), pixmap_);
  else
    painter.drawPixmap(QRect(QPoint(0, 0), pixmap_.size() * FontScale()), pixmap_);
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
