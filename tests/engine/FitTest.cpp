// The window fit's geometry without a window: the frame guessed and the
// frame learnt, the scale at which a window fits a free area, and its place
// in it, for screens and frames of real desktops.

#include <QTest>
#include <functional>

#include "engine/Fit.h"

using namespace Engine;

Q_DECLARE_METATYPE(QList<QMargins>)

namespace {

QByteArray Said(const QMargins& frame) {
  return QStringLiteral("%1, %2, %3, %4")
      .arg(frame.left())
      .arg(frame.top())
      .arg(frame.right())
      .arg(frame.bottom())
      .toUtf8();
}

// A window's size at a scale: its client area of `twips` (15 a pixel at a
// scale of 1), and a menu bar of `menuBar` pixels, which does not follow
// the scale.
std::function<QSize(double)> SizeAt(QSize twips, int menuBar = 0) {
  return [twips, menuBar](double scale) {
    return QSize(qRound(twips.width() * scale / 15), qRound(twips.height() * scale / 15) + menuBar);
  };
}

}  // namespace

class FitTest : public QObject {
  Q_OBJECT
 private slots:
  void theFrameIsGuessedTwoLinesHigh_data();
  void theFrameIsGuessedTwoLinesHigh();
  void theFrameDrawnIsLearnt_data();
  void theFrameDrawnIsLearnt();
  void aWindowTakesTheLargestScaleThatFits_data();
  void aWindowTakesTheLargestScaleThatFits();
  void aWindowMovesIntoTheFreeAreaNoFurtherThanItMust_data();
  void aWindowMovesIntoTheFreeAreaNoFurtherThanItMust();
};

void FitTest::theFrameIsGuessedTwoLinesHigh_data() {
  QTest::addColumn<int>("line");
  QTest::addColumn<QMargins>("frame");
  QTest::newRow("8 points at 96 dots an inch") << 13 << QMargins(4, 30, 4, 8);
  QTest::newRow("11 points at 130 dots an inch") << 24 << QMargins(4, 52, 4, 8);
  QTest::newRow("Windows' 9-point Segoe UI") << 16 << QMargins(4, 36, 4, 8);
}

// A title bar two lines of the desktop's font high with its border; the
// sides and the bottom a border and a grip, whatever the font.
void FitTest::theFrameIsGuessedTwoLinesHigh() {
  QFETCH(int, line);
  QFETCH(QMargins, frame);
  QCOMPARE(Said(GuessedFrame(line)), Said(frame));
}

void FitTest::theFrameDrawnIsLearnt_data() {
  QTest::addColumn<QList<QRect>>("outers");
  QTest::addColumn<QList<QRect>>("inners");
  QTest::addColumn<QMargins>("frame");
  const QRect client(100, 200, 400, 300);
  QTest::newRow("none drawn yet: the guess")
      << QList<QRect>() << QList<QRect>() << QMargins(4, 52, 4, 8);
  // Openbox at an 11-point font: far less than the guess, and taken.
  QTest::newRow("openbox's, thinner than the guess")
      << QList<QRect>{client.adjusted(-1, -23, 1, 5)} << QList<QRect>{client}
      << QMargins(1, 23, 1, 5);
  // A theme with a title font far larger than the desktop's.
  QTest::newRow("a title bar taller than the guess")
      << QList<QRect>{client.adjusted(-6, -90, 6, 6)} << QList<QRect>{client}
      << QMargins(6, 90, 6, 6);
  QTest::newRow("the main window's and a dialog's, the larger side by side")
      << QList<QRect>{client.adjusted(-3, -30, 1, 9), QRect(0, 0, 210, 160)}
      << QList<QRect>{client, QRect(5, 25, 200, 130)} << QMargins(5, 30, 5, 9);
  QTest::newRow("no window manager: no frame")
      << QList<QRect>{client} << QList<QRect>{client} << QMargins();
}

void FitTest::theFrameDrawnIsLearnt() {
  QFETCH(QList<QRect>, outers);
  QFETCH(QList<QRect>, inners);
  QFETCH(QMargins, frame);
  QList<QMargins> drawn;
  for (qsizetype i = 0; i < outers.size(); ++i) drawn << FrameBetween(outers[i], inners[i]);
  QCOMPARE(Said(LearntFrame(GuessedFrame(24), drawn)), Said(frame));
}

void FitTest::aWindowTakesTheLargestScaleThatFits_data() {
  QTest::addColumn<double>("fontScale");
  QTest::addColumn<double>("pixelRatio");
  QTest::addColumn<QSize>("twips");
  QTest::addColumn<int>("menuBar");
  QTest::addColumn<QSize>("room");
  QTest::addColumn<double>("scale");  // 0: the largest below the font's that fits
  // The profit dialog, 5385x5550 twips, at an 11-point font at 130 dots an
  // inch: 725x747 pixels at the font's scale.
  const QSize lucro(5385, 5550);
  const double font11 = 725.0 * 15 / 5385;
  QTest::newRow("a large screen: the font's scale")
      << font11 << 1.0 << lucro << 0 << QSize(1912, 1020) << font11;
  QTest::newRow("a screen just large enough: the font's scale")
      << font11 << 1.0 << lucro << 0 << QSize(725, 747) << font11;
  QTest::newRow("1024x600 less a panel and a frame: smaller")
      << font11 << 1.0 << lucro << 0 << QSize(1016, 510) << 0.0;
  QTest::newRow("narrow: smaller by the width")
      << font11 << 1.0 << lucro << 0 << QSize(500, 1020) << 0.0;
  // The main window's menu bar keeps its height as the scale falls.
  QTest::newRow("a menu bar on top")
      << font11 << 1.0 << QSize(5220, 3600) << 30 << QSize(1016, 330) << 0.0;
  QTest::newRow("a screen too small: the design's size")
      << font11 << 1.0 << lucro << 0 << QSize(300, 300) << 1.0;
  QTest::newRow("too small at twice the pixels: the design's size in the screen's")
      << 2 * font11 << 2.0 << lucro << 0 << QSize(150, 150) << 0.5;
  QTest::newRow("a font below the design's: its own scale")
      << 0.8 << 1.0 << lucro << 0 << QSize(100, 100) << 0.8;
}

// The font's scale where the window fits at it; else the largest smaller
// scale at which it fits, within a per cent; never below the design's size
// in the screen's pixels.
void FitTest::aWindowTakesTheLargestScaleThatFits() {
  QFETCH(double, fontScale);
  QFETCH(double, pixelRatio);
  QFETCH(QSize, twips);
  QFETCH(int, menuBar);
  QFETCH(QSize, room);
  QFETCH(double, scale);
  const auto sizeAt = SizeAt(twips, menuBar);
  const double smallest = SmallestScale(fontScale, pixelRatio);
  const double fits = ScaleThatFits(fontScale, smallest, room, sizeAt);
  if (scale > 0) {
    QCOMPARE(fits, scale);
    return;
  }
  const QSize size = sizeAt(fits);
  QVERIFY2(fits < fontScale && fits > smallest, qPrintable(QString::number(fits)));
  QVERIFY2(size.width() <= room.width() && size.height() <= room.height(),
           qPrintable(QStringLiteral("%1x%2 in %3x%4")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(room.width())
                          .arg(room.height())));
  const QSize larger = sizeAt(fits * 1.01);
  QVERIFY2(larger.width() > room.width() || larger.height() > room.height(),
           qPrintable(QStringLiteral("fits at %1 as well").arg(fits * 1.01)));
}

void FitTest::aWindowMovesIntoTheFreeAreaNoFurtherThanItMust_data() {
  QTest::addColumn<QPoint>("at");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QMargins>("frame");
  QTest::addColumn<QRect>("area");
  QTest::addColumn<QPoint>("placed");
  const QMargins openbox(1, 23, 1, 5);
  const QRect laptop(0, 0, 1024, 570);  // 1024x600 less a panel at the bottom
  // The price dialog's place, 2580 and 2880 twips, at an 11-point font.
  QTest::newRow("inside: where it is")
      << QPoint(346, 386) << QSize(628, 121) << openbox << laptop << QPoint(346, 386);
  QTest::newRow("low: up to the bottom of the area")
      << QPoint(346, 386) << QSize(628, 419) << openbox << laptop << QPoint(346, 146);
  QTest::newRow("right: left to the area's edge")
      << QPoint(900, 20) << QSize(628, 121) << openbox << laptop << QPoint(395, 23);
  QTest::newRow("above a panel at the top: below it")
      << QPoint(10, 10) << QSize(300, 200) << openbox << QRect(0, 32, 1024, 568) << QPoint(10, 55);
  QTest::newRow("on a second screen at the right")
      << QPoint(2900, 900) << QSize(628, 419) << openbox << QRect(1920, 0, 1024, 600)
      << QPoint(2315, 176);
  QTest::newRow("larger than the area: its title bar's corner in it")
      << QPoint(346, 386) << QSize(1100, 700) << openbox << laptop << QPoint(1, 23);
}

// Its frame inside the free area, and where it was on each side that fits.
void FitTest::aWindowMovesIntoTheFreeAreaNoFurtherThanItMust() {
  QFETCH(QPoint, at);
  QFETCH(QSize, size);
  QFETCH(QMargins, frame);
  QFETCH(QRect, area);
  QFETCH(QPoint, placed);
  QCOMPARE(PlaceInside(at, size, frame, area), placed);
}

// No application object: nothing here needs a platform.
int main(int argc, char** argv) {
  FitTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "FitTest.moc"
