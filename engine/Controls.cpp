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
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <limits>

#include "numbers/NumberText.h"

namespace Engine {

namespace {

// A command that arrives while another window is modal over the control's
// own (an access key's delayed click landing inside a prompt that the
// control's own flow opened, a screen reader's press) would run its flow
// again, nested; the user cannot have meant it.
bool ModalOverWindowOf(const QWidget* control) {
  const QWidget* modal = QApplication::activeModalWidget();
  return modal && modal != control->window();
}

// A flag quotes at most this much of a long number.
constexpr qsizetype QuotedAtMost = 20;

// "Lido como 9 — use o ponto para decimais" for "9,90": the number as the
// reading took it, a trailing point dropped, 0 where it took no digit, and
// what to change for the whole text to read.
QString PartReadingText(std::string_view text) {
  std::string_view read = ReadPart(text);
  if (!read.empty() && read.back() == '.') read.remove_suffix(1);
  QString quoted = read.empty() ? QStringLiteral("0") : ToQString(read);
  if (quoted.size() > QuotedAtMost) quoted = quoted.left(QuotedAtMost) + QChar(0x2026);
  return QStringLiteral("Lido como %1 \u2014 %2").arg(quoted, ToQString(PartReadingAdvice(text)));
}

// The relative luminance of an sRGB colour, and the contrast of two, as the
// Web Content Accessibility Guidelines define them.
double Luminance(const QColor& colour) {
  const auto linear = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The design's red, and how far its lightness may go and still read as red:
// a rose on a dark window, a maroon on a mid-grey one.
const QColor ErrorColour(0xc6, 0x28, 0x28);
constexpr double LightestRed = 0.75;
constexpr double DarkestRed = 0.2;
// What a cue that is not text needs against what lies around it.
constexpr double FrameContrast = 3.0;

}  // namespace

QColor PartReadingColour(const QPalette& palette) {
  const QColor window = palette.color(QPalette::Window);
  // A flagged box repaints at every blink of its cursor.
  static QRgb lastWindow = 0;
  static QColor lastColour;
  if (lastColour.isValid() && window.rgb() == lastWindow) return lastColour;
  lastWindow = window.rgb();

  // The nearest lightness, lighter or darker, at which the red stands out
  // enough, in steps a screen shows; the most contrast where none does.
  const float hue = ErrorColour.hslHueF(), saturation = ErrorColour.hslSaturationF();
  const double designed = ErrorColour.lightnessF();
  QColor best = ErrorColour;
  double bestContrast = Contrast(best, window);
  for (int steps = 0;; ++steps) {
    bool within = false;
    for (const double lightness : {designed + steps / 256.0, designed - steps / 256.0}) {
      if (lightness > LightestRed || lightness < DarkestRed) continue;
      within = true;
      const QColor red = steps == 0
                             ? ErrorColour
                             : QColor(QColor::fromHslF(hue, saturation, float(lightness)).rgb());
      const double contrast = Contrast(red, window);
      if (contrast >= FrameContrast) return lastColour = red;
      if (contrast > bestContrast) best = red, bestContrast = contrast;
    }
    if (!within) return lastColour = best;
  }
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  // The toolkit cuts a text at 32767 characters unless told otherwise; a
  // longer paste would be read as a different number.
  setMaxLength(std::numeric_limits<int>::max());
  // The text and its flag are brought up to date before any handler reads them.
  connect(this, &QLineEdit::textChanged, this, &TextBox::flagPartReading);
  connect(this, &QLineEdit::textChanged, this, &TextBox::Change);
  // A selection made in the box is the one Ctrl+C now copies.
  connect(this, &QLineEdit::selectionChanged, this, [this] {
    if (hasSelectedText()) ClearResultSelections(window());
  });
}

std::string TextBox::Text() const {
  return text_;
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
// a keystroke in a long text costs one conversion and one scan of it.
void TextBox::flagPartReading() {
  text_ = ToUtf8(text());
  const QString flag = DigitsLeftUnread(text_) ? PartReadingText(text_) : QString();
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
  painter.setPen(QPen(PartReadingColour(palette()), 2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

namespace {

// The window's result labels, not those of the windows it owns.
QList<Label*> ResultsOf(const QWidget* window) {
  QList<Label*> results;
  for (Label* label : window->findChildren<Label*>())
    if (label->isResult() && label->window() == window) results.append(label);
  return results;
}

}  // namespace

// A window holds one selection at a time, the last one the user made: in
// its focused box or in one of its result labels. So Ctrl+C has one text to
// copy, the one the user sees selected.
void ClearResultSelections(const QWidget* window, const Label* except) {
  for (Label* label : ResultsOf(window))
    if (label != except && label->hasSelectedText()) label->setSelection(0, 0);
}

bool CopySelectedResult(QKeyEvent* event, QWidget* focused) {
  if (!event->matches(QKeySequence::Copy)) return false;
  for (Label* label : ResultsOf(focused->window())) {
    if (label->hasSelectedText()) {
      label->copy();
      event->accept();
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------------------

// A control starts at the scale its window starts at, the font's.
Label::Label(QWidget* parent) : QLabel(parent), windowScale_(FontScale()) {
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

namespace {

// What results are written with: digits, the point, a sign and an exponent.
constexpr std::string_view ResultCharacters = "0123456789.-+E";
// Laying a text out to measure it costs several times the rest of a result's
// change. The sum of the characters' own advances gives the same width but
// for kerning, which brings letters closer, or in a rare face a little
// apart; a text that comes this close to the edge is measured.
constexpr double KerningEdge = 0.97;

// The font at which `text`, `needed` wide at `full`, fits `room`.
QFont SmallerToFit(const QFont& full, const QString& text, double room, double needed) {
  QFont smaller = full;
  const bool inPoints = full.pointSizeF() > 0;
  double size = (inPoints ? full.pointSizeF() : full.pixelSize()) * room / needed;
  for (;;) {
    if (inPoints)
      smaller.setPointSizeF(size);
    else
      smaller.setPixelSize(std::max(1, int(size)));
    needed = QFontMetricsF(smaller).horizontalAdvance(text);
    if (needed <= room || size <= 1) return smaller;
    // Hinting rounds some sizes up, to whole pixels a sign where the
    // platform draws so (Windows): shrink by the overshoot, a little at least.
    size = std::min(size * room / needed, size * 0.99);
  }
}

}  // namespace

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
  if (room > 0 && !fitsWithoutMeasuring(full, room)) {
    const double needed = QFontMetricsF(full).horizontalAdvance(text());
    if (needed > room) {
      const QFont smaller = SmallerToFit(full, text(), room, needed);
      if (font() != smaller) setFont(smaller);
      return;
    }
  }
  if (testAttribute(Qt::WA_SetFont)) setFont(QFont());  // back to the window's font
}

// Whether the text fits `room` at `font` beyond doubt, without laying it out:
// a text of result characters whose advances add up to well inside it.
bool Label::fitsWithoutMeasuring(const QFont& font, double room) {
  if (advances_.empty() || font != advancesFont_) {
    const QFontMetricsF metrics(font);
    advances_.clear();
    for (const char character : ResultCharacters)
      advances_.push_back(metrics.horizontalAdvance(QLatin1Char(character)));
    advancesFont_ = font;
  }
  double width = 0;
  for (const QChar character : text()) {
    const std::size_t i = character.unicode() < 0x80
                              ? ResultCharacters.find(char(character.unicode()))
                              : std::string_view::npos;
    if (i == std::string_view::npos) return false;
    width += advances_[i];
  }
  return width <= room * KerningEdge;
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
  arial.setPointSizeF(points * windowScale_);
  setFont(arial);
  arialPoints_ = points;
  return this;
}

void Label::takeWindowScale(double scale) {
  windowScale_ = scale;
  if (arialPoints_ > 0) arial(arialPoints_);
  if (isResult()) fitResult();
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

void Label::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (isResult() && hasSelectedText()) selectionMade();
}

namespace {

// What a number shown as a result is written with: "-2.5E-07", "1234.568".
bool PartOfNumber(QChar c) {
  return c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-') || c == QLatin1Char('+') ||
         c == QLatin1Char('E') || c == QLatin1Char('e');
}

}  // namespace

// The toolkit selects a word, and a word ends at the point: "375517" of
// "2.375517", "050134E" of "1.050134E+15". Copied, that is another number;
// a double-click selects the whole number the word is part of.
void Label::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  if (!isResult() || !hasSelectedText()) return;
  const QString shown = text();
  qsizetype from = selectionStart();
  qsizetype to = from + selectedText().size();
  while (from > 0 && PartOfNumber(shown[from - 1])) --from;
  while (to < shown.size() && PartOfNumber(shown[to])) ++to;
  setSelection(int(from), int(to - from));
  selectionMade();
}

// A selection made in a result label is the one the user now means: the
// focused box's selection and the other results' go. Where the window
// system keeps a selection of its own (X11's, pasted with the middle
// button), it gets the plain text too, not the label's rich copy.
void Label::selectionMade() {
  QWidget* own = window();
  ClearResultSelections(own, this);
  if (auto* box = qobject_cast<QLineEdit*>(own->focusWidget())) box->deselect();
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->supportsSelection()) clipboard->setText(selectedText(), QClipboard::Selection);
}

// A selectable label keeps its text in a text document, which Qt rebuilds
// and lays out again at the first paint after every change: several times
// the cost of the rest of a keystroke in the profit dialog. Until the user
// selects some of it, a result label is drawn as a plain label draws its
// plain text, by the same call with the same flags, pixel for pixel the
// same. What a plain label draws otherwise is left to QLabel, the document
// and all: a text not plain, a margin, an indent (a frame brings one of its
// own), a buddy's access key. A style sheet's box and colours reach both
// drawings alike, as the label's contents margins and palette.
void Label::paintEvent(QPaintEvent* event) {
  if (!isResult() || hasSelectedText() || textFormat() != Qt::PlainText || margin() != 0 ||
      indent() >= 0 || frameWidth() != 0 || buddy()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  QStyleOption option;
  option.initFrom(this);
  // A plain label aligns its text by the text's own direction.
  const bool rightToLeft = text().isRightToLeft();
  const int flags =
      QStyle::visualAlignment(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight, alignment()) |
      (wordWrap() ? Qt::TextWordWrap : 0) |
      (rightToLeft ? Qt::TextForceRightToLeft : Qt::TextForceLeftToRight);
  style()->drawItemText(&painter, contentsRect(), flags, option.palette, isEnabled(), text(),
                        foregroundRole());
}

void Label::copy() {
  QGuiApplication::clipboard()->setText(hasSelectedText() ? selectedText() : text());
}

// ---------------------------------------------------------------------------

Frame::Frame(QWidget* parent) : QGroupBox(parent) {}

// Every member of the option the style draws a group box from (its own,
// QStyleOptionComplex's and QStyleOption's), and what else the drawing
// reads: the font the painter writes the caption in, the screen's pixel
// ratio and the style itself. The option's font metrics follow the font, and
// its style object is this frame.
Frame::Look Frame::Look::Of(const QStyleOptionGroupBox& option, const QWidget& frame) {
  return {option.rect,
          frame.devicePixelRatioF(),
          int(option.state),
          option.direction,
          option.palette.cacheKey(),
          frame.font(),
          option.text,
          int(option.textAlignment),
          option.textColor,
          int(option.features),
          option.lineWidth,
          option.midLineWidth,
          int(option.subControls),
          int(option.activeSubControls),
          frame.style()};
}

bool Frame::Look::operator==(const Look& other) const {
  return rect == other.rect && pixelRatio == other.pixelRatio && state == other.state &&
         direction == other.direction && palette == other.palette && font == other.font &&
         caption == other.caption && captionAlignment == other.captionAlignment &&
         captionColour == other.captionColour && features == other.features &&
         lineWidth == other.lineWidth && midLineWidth == other.midLineWidth &&
         subControls == other.subControls && activeSubControls == other.activeSubControls &&
         style == other.style;
}

// The result labels are transparent, so every change of a result repaints the
// frame under it: a region of as many rectangles as labels changed. The style
// draws a frame by stretching the pieces of a picture along its edges, which
// within a clip of several rectangles the raster engine blends line by line,
// handing the lines out in pieces to Qt's thread pool: at every keystroke
// three threads woken, and the picture looked up by its file, to draw a frame
// that did not change. So at its first repaint in part the frame is drawn
// into an image of its own, again only when its look changes, and each
// rectangle of a repaint copies its part back unscaled, on the window's own
// thread. The copy is the style's own drawing, give or take one level of
// rounding where its shading is translucent.
void Frame::paintEvent(QPaintEvent* event) {
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const Look look = Look::Of(option, *this);
  const qreal ratio = look.pixelRatio;
  if (!(look == drawn_)) {
    // Drawn whole, one rectangle, the style's drawing costs no more than the
    // image's would; a frame under labels that never change (the main
    // window's) is then never kept twice.
    if (event->region() == QRegion(rect())) {
      QGroupBox::paintEvent(event);
      return;
    }
    drawing_ = QImage(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    drawing_.setDevicePixelRatio(ratio);
    drawing_.fill(Qt::transparent);
    QPainter drawer(&drawing_);
    // Drawn on the window itself, a stretched picture is smoothed on a scaled
    // screen (the raster engine's own choice, not one of the painter's hints).
    if (ratio != 1) drawer.setRenderHint(QPainter::SmoothPixmapTransform);
    drawer.setFont(font());
    drawer.setPen(palette().color(foregroundRole()));
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &drawer, this);
    drawn_ = look;
  }
  QPainter painter(this);
  for (const QRect& part : event->region()) {
    painter.setClipRect(part);
    painter.drawImage(QRectF(part), drawing_,
                      QRectF(QPointF(part.topLeft()) * ratio, QSizeF(part.size()) * ratio));
  }
}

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

Picture::Picture(QWidget* parent, const QString& resource)
    : QWidget(parent), windowScale_(FontScale()) {
  pixmap_.load(resource);
}

void Picture::takeWindowScale(double scale) {
  windowScale_ = scale;
  update();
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
    painter.drawPixmap(QRect(QPoint(0, 0), pixmap_.size() * windowScale_), pixmap_);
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
    : QFrame(client),
      inside_(new QWidget(this)),
      heightTwips_(heightTwips),
      windowScale_(FontScale()) {
  setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  setFixedHeight(Pixels(heightTwips, windowScale_));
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

void PictureBox::takeWindowScale(double scale) {
  windowScale_ = scale;
  setFixedHeight(Pixels(heightTwips_, windowScale_));
  dock();
}

void PictureBox::dock() {
  setGeometry(0, 0, parentWidget()->width(), height());
  inside_->setGeometry(contentsRect());
}

// ---------------------------------------------------------------------------

MenuItem::MenuItem(const QString& caption, QObject* parent) : QAction(caption, parent) {
  connect(this, &QAction::triggered, this, &MenuItem::Click);
}

}  // namespace Engine
