// The red frame of a box whose text is read only in part, on the windows of
// the light and the dark palettes desktops give: it must stand out 3:1
// against the window, as the Web Content Accessibility Guidelines ask of a
// cue that is not text, and still read as red.

#include <QImage>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <cmath>
#include <memory>

#include "engine_support/WindowTest.h"

using namespace Engine;

namespace {

// WCAG 2's relative luminance of an sRGB colour, and the contrast ratio.
double Luminance(const QColor& colour) {
  const auto linear = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double lighter = std::max(Luminance(a), Luminance(b));
  const double darker = std::min(Luminance(a), Luminance(b));
  return (lighter + 0.05) / (darker + 0.05);
}

const QColor DesignRed(0xc6, 0x28, 0x28);

class frmFlag : public Form {
 public:
  frmFlag() : Form("frmFlag", "Flag", 2400, 1200) {
    lblPreco = label("lblPreco", "Preço, $", {120, 120, 1215, 375});
    txtPreco = textBox("txtPreco", "", {120, 480, 1215, 495}, lblPreco);
  }
  Label* lblPreco;
  TextBox* txtPreco;
};

}  // namespace

class PartReadingFlagTest : public WindowTest {
  Q_OBJECT
 private slots:
  void theFrameStandsOutAgainstTheWindow_data();
  void theFrameStandsOutAgainstTheWindow();
};

void PartReadingFlagTest::theFrameStandsOutAgainstTheWindow_data() {
  QTest::addColumn<QColor>("window");
  QTest::addColumn<bool>("designRed");  // the design's own red already stands out
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
  // Light windows.
  QTest::newRow("Fusion") << fusion->standardPalette().color(QPalette::Window) << true;
  QTest::newRow("Adwaita") << QColor(0xf6, 0xf5, 0xf4) << true;
  QTest::newRow("Breeze") << QColor(0xef, 0xf0, 0xf1) << true;
  QTest::newRow("Windows") << QColor(0xf0, 0xf0, 0xf0) << true;
  QTest::newRow("white") << QColor(Qt::white) << true;
  QTest::newRow("silver") << QColor(0xc0, 0xc0, 0xc0) << true;
  // A mid grey, where the red must be darker.
  QTest::newRow("grey") << QColor(0x80, 0x80, 0x80) << false;
  // Dark windows, where it must be lighter.
  QTest::newRow("Adwaita-dark") << QColor(0x35, 0x35, 0x35) << false;
  QTest::newRow("Breeze Dark") << QColor(0x31, 0x36, 0x3b) << false;
  QTest::newRow("Windows dark") << QColor(0x20, 0x20, 0x20) << false;
  QTest::newRow("black") << QColor(Qt::black) << true;
}

void PartReadingFlagTest::theFrameStandsOutAgainstTheWindow() {
  QFETCH(QColor, window);
  QFETCH(bool, designRed);
  QPalette palette = QApplication::palette();
  palette.setColor(QPalette::Window, window);

  const QColor red = PartReadingColour(palette);
  QVERIFY2(ContrastRatio(red, window) >= 3.0,
           qPrintable(QStringLiteral("%1 against %2: %3:1")
                          .arg(red.name(), window.name())
                          .arg(ContrastRatio(red, window), 0, 'f', 2)));
  // Red to the eye: the design's hue, well saturated, neither pale nor black.
  QCOMPARE(red.hslHue(), DesignRed.hslHue());
  QCOMPARE_GE(red.hslSaturationF(), 0.5f);
  QCOMPARE_GE(red.lightnessF(), 0.2f);
  QCOMPARE_LE(red.lightnessF(), 0.75f);
  if (designRed) QCOMPARE(red, DesignRed);

  // And a flagged box on such a window is framed in it: the middle of its
  // left edge, where a plain line edit draws its border.
  auto& form = instance<frmFlag>();
  form.setPalette(palette);
  open(form);
  paste(form.txtPreco, QStringLiteral("9,90"));
  QVERIFY(!form.txtPreco->partReading().isEmpty());
  const QImage shown = form.txtPreco->grab().toImage();
  QCOMPARE(shown.pixelColor(0, shown.height() / 2), red);
  QCOMPARE(shown.pixelColor(1, shown.height() / 2), red);
}

ZORVAN_WINDOW_TEST_MAIN(PartReadingFlagTest)
#include "PartReadingFlagTest.moc"
