// The window icon: every size a window system asks for is served from the
// smallest of the program's sizes that covers it, as drawn where it is that
// size and shrunk where it is larger; a size above the largest gets the
// largest as drawn, not grown.

#include <QIcon>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QTest>

#include "WindowIcon.h"

namespace {

// The program's sizes, as the build renders them into its resources.
const QList<int> Sides = {16, 24, 32, 48, 64};

QImage Drawn(int side) {
  return QImage(QStringLiteral(":/app-icon/%1.png").arg(side))
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

class WindowIconTest : public QObject {
  Q_OBJECT
 private slots:
  void offersTheProgramsSizes();
  void everySizeIsServedAsDrawnOrShrunk_data();
  void everySizeIsServedAsDrawnOrShrunk();
};

void WindowIconTest::offersTheProgramsSizes() {
  QList<QSize> sizes;
  for (int side : Sides) sizes.append(QSize(side, side));
  QCOMPARE(WindowIcon().availableSizes(), sizes);
  for (int side : Sides) QCOMPARE(Drawn(side).size(), QSize(side, side));
}

void WindowIconTest::everySizeIsServedAsDrawnOrShrunk_data() {
  QTest::addColumn<QSize>("asked");
  QTest::addColumn<int>("from");  // the size it is drawn from
  QTest::addColumn<QSize>("served");
  for (int side : Sides)
    QTest::addRow("%d, one of its own", side) << QSize(side, side) << side << QSize(side, side);
  QTest::newRow("17, just above 16") << QSize(17, 17) << 24 << QSize(17, 17);
  QTest::newRow("20, between 16 and 24") << QSize(20, 20) << 24 << QSize(20, 20);
  QTest::newRow("40, between 32 and 48") << QSize(40, 40) << 48 << QSize(40, 40);
  QTest::newRow("63, just below 64") << QSize(63, 63) << 64 << QSize(63, 63);
  QTest::newRow("1, below the smallest") << QSize(1, 1) << 16 << QSize(1, 1);
  QTest::newRow("32 by 16, an oblong") << QSize(32, 16) << 32 << QSize(16, 16);
  QTest::newRow("128, above the largest") << QSize(128, 128) << 64 << QSize(64, 64);
  QTest::newRow("256 by 96, above the largest") << QSize(256, 96) << 64 << QSize(64, 64);
}

void WindowIconTest::everySizeIsServedAsDrawnOrShrunk() {
  QFETCH(QSize, asked);
  QFETCH(int, from);
  QFETCH(QSize, served);
  const QIcon icon = WindowIcon();
  const QImage drawn = Drawn(from);
  const QImage expected = drawn.size() == served
                              ? drawn
                              : drawn.scaled(served, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QCOMPARE(icon.actualSize(asked), served);
  const QImage got = icon.pixmap(asked, 1.0).toImage().convertToFormat(expected.format());
  QCOMPARE(got.size(), served);
  QVERIFY2(got == expected, "another size's picture, or shrunk otherwise");
}

QTEST_MAIN(WindowIconTest)
#include "WindowIconTest.moc"
