// The windows fit their screen again when it changes under them: on two
// screens side by side, a large one and a laptop's 1024x600, at an 11-point
// font at 130 logical dots an inch (CTest gives the screens as the
// offscreen platform's configuration file). The profit dialog, 725x747
// pixels at that font, fits only the large one at the font's scale.

#include <QScreen>

#include "engine_support/WindowTest.h"
#include "forms/frmLucro.h"
#include "forms/frmZorvan.h"
#include "model_support/Folhas.h"

using namespace Engine;

namespace {

QString Where(const QRect& rect) {
  return QStringLiteral("%1,%2 %3x%4")
      .arg(rect.x())
      .arg(rect.y())
      .arg(rect.width())
      .arg(rect.height());
}

}  // namespace

class ScreenChangeTest : public WindowTest {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::screens().size(), 2);
    large_ = QGuiApplication::screens().at(0);
    small_ = QGuiApplication::screens().at(1);
    // In the screen's own pixels; at 130 dots an inch Qt draws a logical
    // pixel on 1.35 of them.
    QCOMPARE((QSizeF(small_->geometry().size()) * small_->devicePixelRatio()).toSize(),
             QSize(1024, 600));
  }
  void init() {
    WindowTest::init();
    FolhaCusto3();
  }
  void aDialogReopenedOverAWindowOnAnotherScreenFitsThatScreen();
  void aDialogLeftOpenFollowsItsScreen();

 private:
  // The window on `screen`, at the font's scale or below it, with its frame
  // inside the screen's free area and its OK whole in it.
  static void fits(const Form& form, const QScreen* screen, bool atTheFontsScale);
  // Moves the window, as its title bar dragged, until it is on `screen`.
  static void moveTo(Form& form, const QScreen* screen);

  QScreen* large_ = nullptr;
  QScreen* small_ = nullptr;
};

void ScreenChangeTest::fits(const Form& form, const QScreen* screen, bool atTheFontsScale) {
  qInfo("%s on %s at %s, scale %.3f", qPrintable(form.objectName()),
        qPrintable(form.screen()->name()), qPrintable(Where(form.frameGeometry())), form.scale());
  QCOMPARE(form.screen(), screen);
  QCOMPARE(form.scale() == FontScale(), atTheFontsScale);
  const QRect area = screen->availableGeometry();
  QVERIFY2(area.contains(form.frameGeometry()),
           qPrintable(QStringLiteral("%1: frame %2 outside %3")
                          .arg(form.objectName(), Where(form.frameGeometry()), Where(area))));
  const auto* ok = find(form, "cmdOk");
  const QRect onScreen(ok->mapToGlobal(QPoint(0, 0)), ok->size());
  QVERIFY2(area.contains(onScreen) && form.geometry().contains(onScreen),
           qPrintable(QStringLiteral("OK at %1").arg(Where(onScreen))));
  showsWhole(ok);
}

void ScreenChangeTest::moveTo(Form& form, const QScreen* screen) {
  form.move(screen->availableGeometry().topLeft() + QPoint(40, 40));
  QTRY_COMPARE(form.screen(), screen);
}

// The main window moved to the laptop's screen: the profit dialog opens
// over it there, smaller, with what was typed in it; back on the large
// screen it takes the font's scale again.
void ScreenChangeTest::aDialogReopenedOverAWindowOnAnotherScreenFitsThatScreen() {
  auto& main = open<frmZorvan>();
  main.HabilitaObjetivos();
  QCOMPARE(main.screen(), large_);
  const auto opened = [&](const QScreen* screen, bool atTheFontsScale) {
    dialogs.expect("frmLucro", [&](Form& shown) {
      auto& lucro = static_cast<frmLucro&>(shown);
      QVERIFY(QTest::qWaitForWindowExposed(&lucro));
      if (lucro.txtPreco->text().isEmpty()) type(lucro.txtPreco, "10");
      QCOMPARE(lucro.txtPreco->text(), QStringLiteral("10"));
      fits(lucro, screen, atTheFontsScale);
      if (!QTest::currentTestFailed()) click(lucro.cmdOk);
    });
    choose(main.mnuObjetivoLucro);
    QCOMPARE(dialogs.seen.size(), 1);
    dialogs.seen.clear();
  };
  opened(large_, true);
  if (QTest::currentTestFailed()) return;
  moveTo(main, small_);
  opened(small_, false);
  if (QTest::currentTestFailed()) return;
  moveTo(main, large_);
  opened(large_, true);
}

// Moved to the laptop's screen while open, the dialog shrinks to fit it,
// keeping what was typed; moved back, it grows again.
void ScreenChangeTest::aDialogLeftOpenFollowsItsScreen() {
  open<frmZorvan>();
  auto& lucro = open<frmLucro>();
  type(lucro.txtPreco, "10");
  fits(lucro, large_, true);
  if (QTest::currentTestFailed()) return;
  moveTo(lucro, small_);
  QTRY_VERIFY(lucro.scale() < FontScale());
  fits(lucro, small_, false);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(lucro.txtPreco->text(), QStringLiteral("10"));
  moveTo(lucro, large_);
  QTRY_COMPARE(lucro.scale(), FontScale());
  fits(lucro, large_, true);
  QCOMPARE(lucro.txtPreco->text(), QStringLiteral("10"));
}

ZORVAN_WINDOW_TEST_MAIN(ScreenChangeTest)
#include "ScreenChangeTest.moc"
