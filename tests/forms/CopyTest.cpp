// Copying a result from the profit dialog as a user does: a double-click or a
// drag of the mouse over a result, a selection in a box, then Ctrl+C (sent to
// the focused control, as the window system sends it) or the label's own
// "Copiar". What lands on the clipboard is the last selection the user made,
// whole, as plain text.

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include "engine_support/WindowTest.h"
#include "forms/frmLucro.h"
#include "model_support/Folhas.h"

using namespace Engine;

namespace {

// The middle of the character at `index` of a label's text, in the label.
QPoint AtCharacter(const Label* label, int index) {
  const QFontMetrics metrics(label->font());
  const QString shown = label->text();
  const int x = metrics.horizontalAdvance(shown.left(index)) +
                metrics.horizontalAdvance(shown.mid(index, 1)) / 2;
  return {label->contentsRect().left() + x, metrics.height() / 2};
}

void DoubleClick(Label* label, int index) {
  QTest::mouseDClick(label, Qt::LeftButton, {}, AtCharacter(label, index));
}

// A drag of the mouse over the characters [from, to) of a label's text.
void Drag(Label* label, int from, int to) {
  const QFontMetrics metrics(label->font());
  const QString shown = label->text();
  const int y = metrics.height() / 2;
  QTest::mousePress(label, Qt::LeftButton, {},
                    QPoint(metrics.horizontalAdvance(shown.left(from)), y));
  QTest::mouseMove(label, QPoint(metrics.horizontalAdvance(shown.left(to)), y));
  QTest::mouseRelease(label, Qt::LeftButton, {},
                      QPoint(metrics.horizontalAdvance(shown.left(to)), y));
}

QString CtrlC() {
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  return QGuiApplication::clipboard()->text();
}

// The right button on the label, through the window as the window system
// delivers it (which raises the context menu), then "Copiar" in the menu.
QString Copiar(Label* label, int index) {
  QGuiApplication::clipboard()->clear();
  QWidget* window = label->window();
  QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                    label->mapTo(window, AtCharacter(label, index)));
  auto* menu = WindowTest::find<QMenu>(label, "copyMenu");
  if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) return "<no menu>";
  auto* copiar = WindowTest::find<QAction>(menu, "copyAction");
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copiar).center());
  return QGuiApplication::clipboard()->text();
}

QStringList Selections(const frmLucro& form) {
  QStringList selected;
  for (const Label* label :
       {form.lblK1, form.lblLucro1, form.lblMC1, form.lblFatura1, form.lblContrib1})
    if (label->hasSelectedText()) selected << label->objectName() + "=" + label->selectedText();
  for (const TextBox* box : {form.txtPreco, form.txtVolume})
    if (box->hasSelectedText()) selected << box->objectName() + "=" + box->selectedText();
  return selected;
}

}  // namespace

class CopyTest : public WindowTest {
  Q_OBJECT
 private slots:
  void init() {
    WindowTest::init();
    FolhaCusto3();
  }

  void aDoubleClickSelectsTheWholeNumber_data();
  void aDoubleClickSelectsTheWholeNumber();
  void theSecondOfTwoSelectionsIsCopied();
  void aSelectionInTheBoxAfterAResultsIsTheBoxs();
  void reopeningLeavesNoSelectionOfBefore();
};

void CopyTest::aDoubleClickSelectsTheWholeNumber_data() {
  QTest::addColumn<QString>("volume");
  QTest::addColumn<QString>("price");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<int>("clickedAt");  // the character double-clicked
  // Typed in this order, the totals are single precision, in exponent form
  // from 10^7 up.
  QTest::newRow("decimals, on the decimals") << ""
                                             << "10"
                                             << "lblK1"
                                             << "2.449" << 3;
  QTest::newRow("decimals, on the units") << ""
                                          << "10"
                                          << "lblK1"
                                          << "2.449" << 0;
  QTest::newRow("decimals, on the point") << ""
                                          << "10"
                                          << "lblK1"
                                          << "2.449" << 1;
  QTest::newRow("a sign") << ""
                          << "2.5"
                          << "lblLucro1"
                          << "-40.02667" << 5;
  QTest::newRow("an exponent, on the decimals") << "100000000000000"
                                                << "10"
                                                << "lblFatura1"
                                                << "7.897E+14" << 4;
  QTest::newRow("an exponent, on its digits") << "100000000000000"
                                              << "10"
                                              << "lblFatura1"
                                              << "7.897E+14" << 8;
}

// Copied by Ctrl+C and by "Copiar" alike, as plain text: what a paste into a
// box then reads is the number shown.
void CopyTest::aDoubleClickSelectsTheWholeNumber() {
  QFETCH(QString, volume);
  QFETCH(QString, price);
  QFETCH(QString, label);
  QFETCH(QString, shown);
  QFETCH(int, clickedAt);
  auto& form = open<frmLucro>();
  type(form.txtVolume, volume);
  type(form.txtPreco, price);
  auto* result = find<Label>(form, qPrintable(label));
  QCOMPARE(result->text(), shown);

  DoubleClick(result, clickedAt);
  QCOMPARE(Selections(form), QStringList{label + "=" + shown});
  QCOMPARE(CtrlC(), shown);
  QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
  QCOMPARE(Copiar(result, clickedAt), shown);
  QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});

  QTest::keyClick(form.txtVolume, Qt::Key_A, Qt::ControlModifier);
  paste(form.txtVolume, QGuiApplication::clipboard()->text());
  QCOMPARE(form.txtVolume->text(), shown);
}

// Each selection clears the one before, in whichever result it was.
void CopyTest::theSecondOfTwoSelectionsIsCopied() {
  auto& form = open<frmLucro>();
  type(form.txtVolume, "100");
  type(form.txtPreco, "10");
  DoubleClick(form.lblMC1, 5);
  DoubleClick(form.lblK1, 2);
  QCOMPARE(Selections(form), QStringList{"lblK1=2.449"});
  QCOMPARE(CtrlC(), "2.449");

  Drag(form.lblLucro1, 0, 3);
  QCOMPARE(Selections(form), QStringList{"lblLucro1=144"});
  QCOMPARE(CtrlC(), "144");
  // A result earlier in the window than the last selection.
  DoubleClick(form.lblK1, 0);
  QCOMPARE(Selections(form), QStringList{"lblK1=2.449"});
  QCOMPARE(CtrlC(), "2.449");
}

// The box's own selection, made after a result's, is the one copied; and a
// result's, made after the box's, again the result's.
void CopyTest::aSelectionInTheBoxAfterAResultsIsTheBoxs() {
  auto& form = open<frmLucro>();
  type(form.txtVolume, "100");
  type(form.txtPreco, "10");
  DoubleClick(form.lblMC1, 1);
  QCOMPARE(Selections(form), QStringList{"lblMC1=55.04622"});

  click(form.txtVolume);
  QTest::keyClick(form.txtVolume, Qt::Key_A, Qt::ControlModifier);
  QCOMPARE(Selections(form), QStringList{"txtVolume=100"});
  QCOMPARE(CtrlC(), "100");

  // The price box, reached by Shift+Tab, with the focus; a result selected;
  // then Shift+Left in the box selects its last digit.
  QTest::keyClick(form.txtVolume, Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), form.txtPreco);
  QTest::keyClick(form.txtPreco, Qt::Key_End);
  DoubleClick(form.lblFatura1, 0);
  QCOMPARE(Selections(form), QStringList{"lblFatura1=789.7"});
  QTest::keyClick(form.txtPreco, Qt::Key_Left, Qt::ShiftModifier);
  QCOMPARE(Selections(form), QStringList{"txtPreco=0"});
  QCOMPARE(CtrlC(), "0");

  DoubleClick(form.lblFatura1, 0);
  QCOMPARE(Selections(form), QStringList{"lblFatura1=789.7"});
  QCOMPARE(CtrlC(), "789.7");
}

// OK hides the dialog with a result selected; opening it again selects the
// price, which is then the only selection, and what Ctrl+C copies.
void CopyTest::reopeningLeavesNoSelectionOfBefore() {
  dialogs.expect("frmLucro", [](Form& opened) {
    auto& form = static_cast<frmLucro&>(opened);
    type(form.txtVolume, "100");
    type(form.txtPreco, "10");
    DoubleClick(form.lblK1, 3);
    QCOMPARE(Selections(form), QStringList{"lblK1=2.449"});
    click(form.cmdOk);
  });
  instance<frmLucro>().Show(Modal);
  QStringList reopened;
  QString copied;
  dialogs.expect("frmLucro", [&](Form& opened) {
    auto& form = static_cast<frmLucro&>(opened);
    reopened = Selections(form);
    copied = CtrlC();
    DoubleClick(form.lblContrib1, 1);
    copied += " " + CtrlC();
    click(form.cmdOk);
  });
  instance<frmLucro>().Show(Modal);
  QCOMPARE(dialogs.seen, (QStringList{"frmLucro", "frmLucro"}));
  QCOMPARE(reopened, QStringList{"txtPreco=10"});
  QCOMPARE(copied, "10 434.7");
}

ZORVAN_WINDOW_TEST_MAIN(CopyTest)
#include "CopyTest.moc"
