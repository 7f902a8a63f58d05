// Every window as the user sees it: each caption, label, button, frame title
// and menu title shows whole in its own font, the result labels show the
// widest texts their formats produce on one line, Arial is drawn with
// Arial's metrics, the pictures stay pixel art and the fault box shows its
// whole title. CTest runs this program under each desktop setting of
// tests/forms/CMakeLists.txt: the default font, an 11-point font at 130
// logical dots an inch, and twice the scale; each on the offscreen
// platform's own screen and on the small screens of laptops, on which every
// window must fit as well.

#include <QFontInfo>
#include <QImage>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QToolTip>
#include <cstdint>
#include <limits>

#include "engine_support/WindowTest.h"
#include "forms/frmDespesas.h"
#include "forms/frmImpostos.h"
#include "forms/frmLucro.h"
#include "forms/frmMateriaPrima.h"
#include "forms/frmPrazo.h"
#include "forms/frmPreco.h"
#include "forms/frmSobre.h"
#include "forms/frmZorvan.h"
#include "forms_support/ResultadosDoLucro.h"
#include "model/Module1.h"
#include "numbers/NumberText.h"

using namespace Engine;

namespace {

const QStringList Windows{"frmZorvan", "frmMateriaPrima", "frmImpostos", "frmDespesas",
                          "frmLucro",  "frmPreco",        "frmPrazo",    "frmSobre"};

Form& Open(const QString& name) {
  if (name == "frmZorvan") return WindowTest::open<frmZorvan>();
  if (name == "frmMateriaPrima") return WindowTest::open<frmMateriaPrima>();
  if (name == "frmImpostos") return WindowTest::open<frmImpostos>();
  if (name == "frmDespesas") return WindowTest::open<frmDespesas>();
  if (name == "frmLucro") return WindowTest::open<frmLucro>();
  if (name == "frmPreco") return WindowTest::open<frmPreco>();
  if (name == "frmPrazo") return WindowTest::open<frmPrazo>();
  return WindowTest::open<frmSobre>();
}

// The controls that show a text of their own.
QList<QWidget*> Controls(Form& form) {
  QList<QWidget*> controls;
  for (QWidget* child : form.findChildren<QWidget*>()) {
    if (qobject_cast<Label*>(child) || qobject_cast<CommandButton*>(child) ||
        qobject_cast<Frame*>(child) || qobject_cast<QMenuBar*>(child))
      controls << child;
  }
  return controls;
}

QString Text(const std::string& utf8) {
  return ToQString(utf8);
}

// The widest texts of the results' two formats: seven significant digits,
// with a sign and the most leading zeros before the exponent form, or the
// exponent form; an exact amount with its four decimals.
struct Widest {
  QString text;
  bool legible;  // drawn at a legible size, and not only whole
};
QList<Widest> WidestResults() {
  return {
      {Text(SingleToText(-0.0004882812f)), true},
      {Text(SingleToText(-0.00001234567f)), true},
      {Text(SingleToText(-1.234568e14f)), true},
      {Text(SingleToText(-1.401298e-45f)), true},
      {Text(SingleToText(-1234567.0f)), true},
      {Text(CurrencyToText(ReadCurrency("-1234567.5"))), true},
      {Text(CurrencyToText(ReadCurrency("-12345.6789"))), true},
      // An exact total beyond ten thousand million is whole only smaller.
      {Text(CurrencyToText(Currency{std::numeric_limits<std::int64_t>::max()})), false},
      {Text(CurrencyToText(Currency{std::numeric_limits<std::int64_t>::min()})), false},
  };
}

// The colours of `picture` as drawn at the screen's pixel ratio.
QSet<QRgb> Drawn(Picture* picture) {
  const qreal ratio = picture->devicePixelRatioF();
  QImage image((QSizeF(picture->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  picture->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  QSet<QRgb> colours;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours << image.pixel(x, y);
  return colours;
}

QSet<QRgb> Colours(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QSet<QRgb> colours{QColor(Qt::transparent).rgba()};
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colours << image.pixel(x, y);
  return colours;
}

// The tooltip on the screen, if one is.
const QLabel* ShownTooltip() {
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (window->inherits("QTipLabel") && window->isVisible())
      return qobject_cast<const QLabel*>(window);
  return nullptr;
}

}  // namespace

class LayoutTest : public WindowTest {
  Q_OBJECT
 private slots:
  // The setting of this run, for the log.
  void initTestCase() {
    const QFont font = QApplication::font();
    qInfo("font %s %.1f pt, scale %.3f, device pixel ratio %.2f",
          qPrintable(QFontInfo(font).family()), font.pointSizeF(), FontScale(),
          qApp->devicePixelRatio());
    // Windows' text size, set on the platform for this run: the system font
    // it gives (ZORVAN_TEST_TEXT_PIXELS, in logical pixels) is the one the
    // windows are drawn with.
    const double textPixels = qEnvironmentVariable("ZORVAN_TEST_TEXT_PIXELS").toDouble();
    if (textPixels > 0) {
      const double pixels = font.pointSizeF() * 96 / 72;
      QVERIFY2(qAbs(pixels - textPixels) <= 1,
               qUtf8Printable(QStringLiteral("the system font is %1 logical pixels high, not %2")
                                  .arg(pixels)
                                  .arg(textPixels)));
    }
    // The screen the run asked the platform for, in the screen's own pixels.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize pixels =
        QSizeF(QSizeF(screen->geometry().size()) * screen->devicePixelRatio()).toSize();
    qInfo("screen %dx%d, available %dx%d at %d,%d", pixels.width(), pixels.height(),
          screen->availableGeometry().width(), screen->availableGeometry().height(),
          screen->availableGeometry().x(), screen->availableGeometry().y());
    const QString asked = qEnvironmentVariable("ZORVAN_TEST_SCREEN");
    if (!asked.isEmpty()) {
      const QStringList size = asked.split(QLatin1Char('x'));
      QCOMPARE(size.size(), 2);
      QVERIFY2(qAbs(pixels.width() - size[0].toInt()) <= 2 &&
                   qAbs(pixels.height() - size[1].toInt()) <= 2,
               qPrintable(QStringLiteral("asked for %1").arg(asked)));
    }
  }
  void everyWindowFitsTheScreen_data();
  void everyWindowFitsTheScreen();
  void everyTextShowsWhole_data();
  void everyTextShowsWhole();
  void theWidestResultsShowWhole_data();
  void theWidestResultsShowWhole();
  void theReadmeExampleShowsWhole();
  void arialHasArialsMetricsAndNothingElseMixes_data();
  void arialHasArialsMetricsAndNothingElseMixes();
  void picturesStayPixelArt();
  void theFaultBoxShowsItsWholeTitle();
  void theLongestFlagsShowWholeAsTooltips();
  void thePromptsShowEachLineWhole();
  void theWindowsGrowWithTheDisplayScale();
};

void LayoutTest::everyTextShowsWhole_data() {
  QTest::addColumn<QString>("window");
  for (const QString& window : Windows) QTest::newRow(qPrintable(window)) << window;
}

void LayoutTest::everyTextShowsWhole() {
  QFETCH(QString, window);
  Form& form = Open(window);
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  for (QWidget* control : Controls(form)) {
    showsWhole(control);
    if (QTest::currentTestFailed()) return;
  }
}

void LayoutTest::everyWindowFitsTheScreen_data() {
  everyTextShowsWhole_data();
}

// Its frame inside the screen's available area, and every box, button,
// frame and picture inside the window: the OK whole on the screen, and its
// caption with it. The
// price dialog opens at a fixed place, low on the screen at a large font.
void LayoutTest::everyWindowFitsTheScreen() {
  QFETCH(QString, window);
  Form& form = Open(window);
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  const QRect area = form.screen()->availableGeometry();
  const auto where = [](const QRect& rect) {
    return QStringLiteral("%1,%2 %3x%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
  };
  qInfo("%s at scale %.3f of %.3f: frame %s in %s", qPrintable(window), form.scale(), FontScale(),
        qPrintable(where(form.frameGeometry())), qPrintable(where(area)));
  QVERIFY2(
      area.contains(form.frameGeometry()),
      qPrintable(
          QStringLiteral("frame %1 outside %2").arg(where(form.frameGeometry()), where(area))));
  // Labels may reach past the window's edge by design, with their texts inside.
  for (QWidget* control : form.findChildren<QWidget*>()) {
    if (!qobject_cast<CommandButton*>(control) && !qobject_cast<TextBox*>(control) &&
        !qobject_cast<Frame*>(control) && !qobject_cast<Picture*>(control))
      continue;
    const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
    QVERIFY2(form.geometry().contains(onScreen) && area.contains(onScreen),
             qPrintable(QStringLiteral("%1 at %2, the window %3")
                            .arg(control->objectName(), where(onScreen), where(form.geometry()))));
  }
  if (window == QLatin1String("frmZorvan")) return;  // the main window has no OK
  showsWhole(find<CommandButton>(form, "cmdOk"));
}

void LayoutTest::theWidestResultsShowWhole_data() {
  QTest::addColumn<QString>("window");
  for (const char* window : {"frmLucro", "frmPreco", "frmPrazo"}) QTest::newRow(window) << window;
}

// Written as the windows write them, into every result label of the window.
void LayoutTest::theWidestResultsShowWhole() {
  QFETCH(QString, window);
  Form& form = Open(window);
  const QFont windowFont = form.client()->font();
  int results = 0;
  for (Label* label : form.findChildren<Label*>()) {
    if (!label->isResult()) continue;
    ++results;
    for (const Widest& widest : WidestResults()) {
      label->setCaption(ToUtf8(widest.text));
      QCOMPARE(label->text(), widest.text);
      QCOMPARE(label->accessibleDescription(), widest.text);
      showsWhole(label);
      if (QTest::currentTestFailed()) return;
      // Glyphs come in whole pixels of the screen, and a window shrunk to
      // fit a small screen draws a small font, where one pixel is a
      // larger share of it: one pixel of slack.
      const double pointsAPixel = 72 / (label->logicalDpiY() * label->devicePixelRatioF());
      if (widest.legible)
        QVERIFY2(label->font().pointSizeF() >= 0.75 * windowFont.pointSizeF() - pointsAPixel,
                 qPrintable(QStringLiteral("%1: \"%2\" drawn at %3 pt")
                                .arg(label->objectName(), widest.text)
                                .arg(label->font().pointSizeF())));
    }
    label->setCaption("0.5");  // a result that fits takes the window's font again
    QCOMPARE(label->font(), windowFont);
  }
  QVERIFY(results > 0);
}

// The README's example, typed in: raw material 2.50, 1.2, 3 % and 0.30 (a
// cost of 3.3928 a litre), the taxes and expenses as their dialogs open.
void LayoutTest::theReadmeExampleShowsWhole() {
  Module1::CustoLitro = ReadCurrency("3.3928");
  Module1::TaxaImpostos = ReadCurrency("0.2103");
  Module1::TaxaComissao = ReadCurrency("0.05");
  Module1::FreteLitro = ReadCurrency("0.05");
  auto& form = open<frmLucro>();
  const auto shownWhole = [&](const QStringList& expected) {
    QCOMPARE(Resultados(form), expected);
    for (Label* result :
         {form.lblK1, form.lblLucro1, form.lblMC1, form.lblFatura1, form.lblContrib1}) {
      showsWhole(result);
      if (QTest::currentTestFailed()) return;
    }
  };
  type(form.txtVolume, "100");
  type(form.txtPreco, "1");
  shownWhole({"0.2032834", "-79.67166", "-342.2946", "78.97", "-270.31"});
  if (QTest::currentTestFailed()) return;
  type(form.txtPreco, "0");
  shownWhole({"2.165468", "116.5468", "50.07218", "789.7", "395.42"});
  if (QTest::currentTestFailed()) return;
  retype(form.txtVolume, "156641.5");  // the volume flow's exact totals
  shownWhole({"2.165468", "116.5468", "50.07218", "1236997.9255", "619391.8193"});
}

void LayoutTest::arialHasArialsMetricsAndNothingElseMixes_data() {
  everyTextShowsWhole_data();
}

void LayoutTest::arialHasArialsMetricsAndNothingElseMixes() {
  QFETCH(QString, window);
  Form& form = Open(window);
  const QString face = QFontInfo(QApplication::font()).family();
  for (Label* label : form.findChildren<Label*>()) {
    const QString drawnIn = QFontInfo(label->font()).family();
    if (label->font().family() == QLatin1String("Arial"))
      QVERIFY2(drawnIn == QLatin1String("Arial") || drawnIn == QLatin1String("Liberation Sans"),
               qPrintable(label->objectName() + ": Arial drawn in " + drawnIn));
    else
      QVERIFY2(drawnIn == face, qPrintable(label->objectName() + ": drawn in " + drawnIn));
  }
}

// Stretched to the window's growth and to the screen's pixel ratio, each
// drawn pixel is one of the picture's own: no blend of two.
void LayoutTest::picturesStayPixelArt() {
  auto& main = open<frmZorvan>();
  auto& sobre = open<frmSobre>();
  for (Picture* picture : {main.Image1, main.Image5, main.Image8, sobre.Image1}) {
    QVERIFY(!picture->pixmap().isNull());
    const QSet<QRgb> own = Colours(picture->pixmap());
    const QSet<QRgb> drawn = Drawn(picture);
    QVERIFY2(own.contains(drawn), qPrintable(QStringLiteral("%1: %2 colours not its own")
                                                 .arg(picture->objectName())
                                                 .arg((drawn - own).size())));
  }
}

// A box's flag is read from its tooltip: the longest a box can give, shown
// where the box is, lies whole on the screen. The longest
// quote is cut at 20 characters; a number with thousands points is quoted
// up to its first group. In the price dialog's margin box, which asks
// nothing of any text.
void LayoutTest::theLongestFlagsShowWholeAsTooltips() {
  auto& form = open<frmPreco>();
  const QRect area = form.screen()->availableGeometry();
  for (const QString& text :
       {QStringLiteral("-0.0000000000000000000000,5"), QStringLiteral("-999.999.999,99")}) {
    paste(form.txtMC, text);
    const QString flag = form.txtMC->partReading();
    QVERIFY2(!flag.isEmpty(), qPrintable(text));
    QToolTip::showText(form.txtMC->mapToGlobal(QPoint(0, form.txtMC->height())), flag, form.txtMC);
    QTRY_VERIFY(ShownTooltip());
    const QLabel* tip = ShownTooltip();
    QCOMPARE(tip->text(), flag);
    // One line where the screen is wide enough, else wrapped by the
    // toolkit at the screen's width: either way whole.
    const int advance = QFontMetrics(tip->font()).horizontalAdvance(flag);
    const bool whole = tip->wordWrap() ? tip->height() >= tip->heightForWidth(tip->width())
                                       : advance <= tip->contentsRect().width();
    QVERIFY2(whole && area.contains(tip->geometry()),
             qPrintable(QStringLiteral("\"%1\" takes %2 px, the tip %3x%4 px at %5 of a screen %6 "
                                       "wide")
                            .arg(flag)
                            .arg(advance)
                            .arg(tip->width())
                            .arg(tip->height())
                            .arg(tip->x())
                            .arg(area.width())));
    QToolTip::hideText();
    retype(form.txtMC, "");
  }
}

// Its title whole in the window manager's bar, and each of its two short
// sentences on one line.
void LayoutTest::theFaultBoxShowsItsWholeTitle() {
  int width = 0;
  QString title;
  QFont font;
  struct Line {
    QString text;
    int advance, room;
  };
  QList<Line> lines;
  faults.replyWith([&](const QString&) {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    QVERIFY(box);
    width = box->width();
    title = box->windowTitle();
    font = box->font();
    for (QLabel* label : box->findChildren<QLabel*>()) {
      if (!label->text().isEmpty())
        lines.append({label->text(), QFontMetrics(label->font()).horizontalAdvance(label->text()),
                      label->contentsRect().width()});
    }
    faults.accept();
  });
  RunHandler([] { throw ArithmeticFault(FaultKind::DivisionByZero); });
  QCOMPARE(title, QStringLiteral("Erro de cálculo"));
  QCOMPARE(lines.size(), 2);
  for (const Line& line : lines)
    QVERIFY2(line.advance <= line.room, qPrintable(QStringLiteral("\"%1\" takes %2 px of %3")
                                                       .arg(line.text)
                                                       .arg(line.advance)
                                                       .arg(line.room)));
  // In a bold title-bar font, beside the window manager's icon and three buttons, each
  // a square a line and a half wide.
  font.setBold(true);
  const QFontMetrics metrics(font);
  QVERIFY2(width >= metrics.horizontalAdvance(title) + 6 * metrics.height(),
           qPrintable(QStringLiteral("%1 px for a title of %2 px")
                          .arg(width)
                          .arg(metrics.horizontalAdvance(title))));
}

// Each line of a prompt's message stays one line, as it is written: the
// taxes dialog's three prompts, the longest lines, and the raw-material
// dialog's, each answered with a figure that passes.
void LayoutTest::thePromptsShowEachLineWhole() {
  const QHash<QString, QString> answers{
      {"ICMS", "18"}, {"PIS/COFINS", "2.65"},     {"CPMF", "0.38"},
      {"Perda", "3"}, {"Peso específico", "1.2"}, {"Custo de matéria-prima", "2.50"}};
  QStringList wrapped;
  prompts.replyWith([&](const Prompt& prompt) {
    for (QWidget* box : QApplication::topLevelWidgets()) {
      if (box->objectName() != QLatin1String("inputBox") || !box->isVisible()) continue;
      const auto* message = find<QLabel>(box, "inputBoxMessage");
      const QFontMetrics metrics(message->font());
      for (const QString& line : prompt.message.split(QLatin1Char('\n'))) {
        if (metrics.horizontalAdvance(line) > message->contentsRect().width())
          wrapped << QStringLiteral("%1: \"%2\" takes %3 px of %4")
                         .arg(prompt.title, line)
                         .arg(metrics.horizontalAdvance(line))
                         .arg(message->contentsRect().width());
      }
    }
    prompts.answer(answers.value(prompt.title, QStringLiteral("1")));
  });
  auto& impostos = open<frmImpostos>();
  retype(impostos.txtICMS, "100");
  click(impostos.cmdOk);
  auto& materiaPrima = open<frmMateriaPrima>();
  retype(materiaPrima.txtPerda, "100");
  retype(materiaPrima.txtPE, "0");
  click(materiaPrima.cmdOk);
  QCOMPARE(prompts.seen.size(), 6);
  QVERIFY2(wrapped.isEmpty(), qPrintable(wrapped.join(QStringLiteral("; "))));
}

// At a display scaling set on the platform (Windows' 125 % is 120 dots an
// inch, ZORVAN_TEST_SCREEN_DPI names it), the windows are drawn that much
// larger on top of the font's growth: a logical pixel stays a 96th of an inch
// and the screen's pixel ratio carries the rest, so that neither the font
// nor the twips grow twice.
void LayoutTest::theWindowsGrowWithTheDisplayScale() {
  const double dpi = qEnvironmentVariable("ZORVAN_TEST_SCREEN_DPI").toDouble();
  if (dpi <= 0) {  // QSKIP without its variadic argument is an extension to clang
    QTest::qSkip("no display scaling set for this run (ZORVAN_TEST_SCREEN_DPI)", __FILE__,
                 __LINE__);
    return;
  }
  auto& main = open<frmZorvan>();
  QCOMPARE(main.screen()->logicalDotsPerInch(), 96.0);
  QCOMPARE(main.devicePixelRatioF(), dpi / 96);
  const QFontInfo font(QApplication::font());
  QVERIFY2(qAbs(font.pixelSize() - font.pointSizeF() * 96 / 72) <= 1,
           qUtf8Printable(QStringLiteral("%1 pt drawn %2 logical pixels high")
                              .arg(font.pointSizeF())
                              .arg(font.pixelSize())));
}

ZORVAN_WINDOW_TEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
