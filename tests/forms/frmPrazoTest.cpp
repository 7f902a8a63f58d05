// The instalment dialog, typed into as a user would: the result follows the
// rate box, on each change of its text and when the focus moves into it.

#include "engine_support/WindowTest.h"
#include "forms/frmPrazo.h"
#include "forms/frmZorvan.h"

using namespace Engine;

class frmPrazoTest : public WindowTest {
  Q_OBJECT
 private slots:
  void controlsFollowTheirTable();
  void tabTwiceIntoTheEmptyRateShowsZero();
  void theResultFollowsTheRateBoxOnly();
  void theThreeBoxesAsTyped_data();
  void theThreeBoxesAsTyped();
  void aFaultKeepsTheLastResultAndComesOnce_data();
  void aFaultKeepsTheLastResultAndComesOnce();
  void okKeepsTheTextsAndTheCloseBoxDiscardsThem();

 private:
  static QWidget* focused() { return QApplication::focusWidget(); }
  // A modal dialog gets its activation from the window system a little later.
  static void waitActive(QWidget& window) {
    if (!QTest::qWaitForWindowActive(&window))
      qWarning("%s not active", qPrintable(window.objectName()));
  }
  // Cash, days, then Tab into the rate box and type the rate.
  static void fill(frmPrazo& form, const QString& vista, const QString& dias, const QString& taxa) {
    type(form.txtVista, vista);
    tab(form.txtVista);
    type(form.txtDias, dias);
    tab(form.txtDias);
    type(form.txtTaxa, taxa);
  }
};

void frmPrazoTest::controlsFollowTheirTable() {
  auto& form = open<frmPrazo>();
  checkDesigned(
      form, "Parcelamento", {4575, 4530},
      {
          {"Label1", "", {0, 0, 4695, 495}, "Digite ou modifique os valores:"},
          {"lblVista",
           "",
           {120, 720, 1815, 495},
           "Preço à vista, $",
           "Faixa exemplo: (2.00 - 20.00)"},
          {"txtVista", "", {120, 1200, 1215, 495}, ""},
          {"lblDias", "", {120, 2040, 1815, 495}, "Número de dias", "Faixa exemplo: (1 - 90)"},
          {"txtDias", "", {120, 2520, 1215, 495}, ""},
          {"lblTaxa",
           "",
           {120, 3360, 1815, 495},
           "Taxa financeira, %",
           "Faixa exemplo: (2.0 - 3.0)"},
          {"txtTaxa", "", {120, 3840, 1215, 495}, ""},
          {"fraFrame1", "", {2160, 600, 2295, 2775}, ""},
          {"lblPrazo", "fraFrame1", {240, 240, 1815, 900}, "Preço total a prazo, $"},
          {"lblPrazo1", "fraFrame1", {240, 1800, 1815, 645}, "", "", "lblPrazo"},
          {"cmdOk", "", {3480, 3840, 850, 495}, "&OK"},
      });
  if (QTest::currentTestFailed()) return;
  QCOMPARE(form.txtTaxa->accessibleName(), QStringLiteral("Taxa financeira, %"));

  // The result: empty until the first computation, centred, named after its caption.
  QCOMPARE(form.lblPrazo1->Caption(), "");
  QVERIFY(form.lblPrazo1->alignment() & Qt::AlignHCenter);
  QCOMPARE(form.lblPrazo1->accessibleName(), QStringLiteral("Preço total a prazo, $"));
}

void frmPrazoTest::tabTwiceIntoTheEmptyRateShowsZero() {
  auto& form = open<frmPrazo>();
  QCOMPARE(focused(), form.txtVista);
  tab(focused());
  QCOMPARE(focused(), form.txtDias);
  QCOMPARE(form.lblPrazo1->Caption(), "");  // nothing computed on the way
  tab(focused());
  QCOMPARE(focused(), form.txtTaxa);
  QCOMPARE(form.lblPrazo1->Caption(), "0");

  // On round the ring; labels and the frame take no focus.
  tab(focused());
  QCOMPARE(focused(), form.cmdOk);
  tab(focused());
  QCOMPARE(focused(), form.txtVista);
}

void frmPrazoTest::theResultFollowsTheRateBoxOnly() {
  auto& form = open<frmPrazo>();
  type(form.txtVista, "100");
  tab(form.txtVista);
  type(form.txtDias, "30");
  QCOMPARE(form.lblPrazo1->Caption(), "");
  tab(form.txtDias);
  QCOMPARE(form.lblPrazo1->Caption(), "100");  // an empty rate keeps the cash price

  QStringList shown;
  for (const QChar key : QStringLiteral("2.5")) {
    type(form.txtTaxa, key);
    shown << form.lblPrazo1->text();
  }
  QCOMPARE(shown, (QStringList{"102", "102", "102.5"}));  // "2." reads as 2

  // The days alone do not refresh the result; entering the rate box does.
  QTest::keyClick(form.txtTaxa, Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(focused(), form.txtDias);
  type(form.txtDias, "60");  // the Tab selected the old days
  QCOMPARE(form.txtDias->Text(), "60");
  QCOMPARE(form.lblPrazo1->Caption(), "102.5");
  click(form.txtTaxa);
  QCOMPARE(form.lblPrazo1->Caption(), "105.0625");

  // Nor does the cash price; a click into the rate box does, and so does
  // every change of the rate text, deletions included.
  click(form.txtVista);
  retype(form.txtVista, "1000");
  QCOMPARE(form.lblPrazo1->Caption(), "105.0625");
  click(form.txtTaxa);
  QCOMPARE(form.lblPrazo1->Caption(), "1050.625");
  QTest::keyClick(form.txtTaxa, Qt::Key_End);
  QTest::keyClick(form.txtTaxa, Qt::Key_Backspace);
  QCOMPARE(form.txtTaxa->Text(), "2.");
  QCOMPARE(form.lblPrazo1->Caption(), "1040.4");

  // A cleared rate shows the cash price itself.
  retype(form.txtTaxa, "");
  QCOMPARE(form.lblPrazo1->Caption(), "1000");
}

void frmPrazoTest::theThreeBoxesAsTyped_data() {
  QTest::addColumn<QString>("vista");
  QTest::addColumn<QString>("dias");
  QTest::addColumn<QString>("taxa");
  QTest::addColumn<QString>("prazo");
  QTest::newRow("30.6 days count as 31") << "1000"
                                         << "30.6"
                                         << "2.5"
                                         << "1025.844";
  QTest::newRow("half a month grows by a square root") << "12.5"
                                                       << "15"
                                                       << "2.5"
                                                       << "12.65529";
  QTest::newRow("negative days discount") << "102"
                                          << "-30"
                                          << "2"
                                          << "100";
  QTest::newRow("-150 a month over two months") << "100"
                                                << "60"
                                                << "-150"
                                                << "25";
  QTest::newRow("empty cash price") << ""
                                    << "30"
                                    << "2"
                                    << "0";
  QTest::newRow("empty days") << "100"
                              << ""
                              << "2"
                              << "100";
  QTest::newRow("text after the number") << "100abc"
                                         << "45 dias"
                                         << "2%"
                                         << "103.015";
  // Whole months, where a power a few units in the last place off shows a
  // cent more.
  QTest::newRow("17 months at 4.9 %") << "9267.32"
                                      << "510"
                                      << "4.9"
                                      << "20899.57";
  QTest::newRow("18 months at 2.18 %") << "8633.03"
                                       << "540"
                                       << "2.18"
                                       << "12727.68";
  QTest::newRow("838 months at 0.47 %") << "619.47"
                                        << "25140"
                                        << "0.47"
                                        << "31515.58";
}

void frmPrazoTest::theThreeBoxesAsTyped() {
  QFETCH(QString, vista);
  QFETCH(QString, dias);
  QFETCH(QString, taxa);
  QFETCH(QString, prazo);
  auto& form = open<frmPrazo>();
  fill(form, vista, dias, taxa);
  QCOMPARE(form.lblPrazo1->text(), prazo);
}

void frmPrazoTest::aFaultKeepsTheLastResultAndComesOnce_data() {
  QTest::addColumn<QString>("dias");  // first days, with 100 and the rate below
  QTest::addColumn<QString>("taxa");
  QTest::addColumn<QString>("shown");     // the result they give
  QTest::addColumn<QString>("box");       // then this box is retyped...
  QTest::addColumn<QString>("faulting");  // ...with this text
  QTest::addColumn<QString>("message");
  QTest::newRow("days beyond a 16-bit integer") << "30"
                                                << "2"
                                                << "102"
                                                << "txtDias"
                                                << "40000"
                                                << "Estouro de capacidade.";
  QTest::newRow("no real power") << "60"
                                 << "-150"
                                 << "25"
                                 << "txtDias"
                                 << "45"
                                 << "Operação inválida.";
  QTest::newRow("zero base to a negative power") << "30"
                                                 << "-100"
                                                 << "0"
                                                 << "txtDias"
                                                 << "-30"
                                                 << "Divisão por zero.";
  QTest::newRow("cash price beyond Currency") << "30"
                                              << "2"
                                              << "102"
                                              << "txtVista"
                                              << "10000000000000000"
                                              << "Estouro de capacidade.";
}

// The faulting text is typed and the rate box entered: the fault comes from
// GotFocus and the label keeps its text. When the message closes the focus
// comes back to the rate box, and that brings no second message; a change
// of the rate text does, and so does nothing when the dialog is hidden with
// the focus in the rate box and opened again.
void frmPrazoTest::aFaultKeepsTheLastResultAndComesOnce() {
  QFETCH(QString, dias);
  QFETCH(QString, taxa);
  QFETCH(QString, shown);
  QFETCH(QString, box);
  QFETCH(QString, faulting);
  QFETCH(QString, message);
  auto& form = open<frmPrazo>();
  fill(form, "100", dias, taxa);
  QCOMPARE(form.lblPrazo1->Caption(), shown.toStdString());

  auto* changed = find<TextBox>(form, qPrintable(box));
  click(changed);
  retype(changed, faulting);
  QCOMPARE(form.lblPrazo1->Caption(), shown.toStdString());
  faults.accept();
  click(form.txtTaxa);
  QCOMPARE(faults.seen, QStringList{message});
  QCOMPARE(form.lblPrazo1->Caption(), shown.toStdString());
  // The window system gives the activation back to the dialog, and with it
  // the focus to the rate box.
  form.activateWindow();
  waitActive(form);
  QCOMPARE(focused(), form.txtTaxa);
  QTest::qWait(50);
  QCOMPARE(faults.seen.size(), 1);

  faults.accept();
  QTest::keyClick(form.txtTaxa, Qt::Key_End);
  type(form.txtTaxa, ".");  // the same rate, another text
  QCOMPARE(faults.seen, (QStringList{message, message}));
  QCOMPARE(form.lblPrazo1->Caption(), shown.toStdString());
  form.activateWindow();
  waitActive(form);

  QTest::keyClick(form.txtTaxa, Qt::Key_O, Qt::AltModifier);
  QTRY_VERIFY(form.isHidden());
  auto& main = open<frmZorvan>();
  dialogs.expect("frmPrazo", [&](Form& reopened) {
    waitActive(reopened);
    QCOMPARE(focused(), form.txtTaxa);
    click(form.cmdOk);
  });
  click(main.Image6);
  QCOMPARE(faults.seen.size(), 2);
  QCOMPARE(form.lblPrazo1->Caption(), shown.toStdString());
}

// OK hides and keeps everything, the stale result too: opening computes
// nothing. The close box discards; the next opening starts empty.
void frmPrazoTest::okKeepsTheTextsAndTheCloseBoxDiscardsThem() {
  auto& main = open<frmZorvan>();
  dialogs.expect("frmPrazo", [&](Form& shown) {
    auto& form = static_cast<frmPrazo&>(shown);
    waitActive(form);
    QCOMPARE(focused(), form.txtVista);
    fill(form, "100", "30", "2.5");
    QTest::keyClick(form.txtTaxa, Qt::Key_Tab, Qt::ShiftModifier);
    type(form.txtDias, "60");
    tab(form.txtDias);
    tab(form.txtTaxa);
    QCOMPARE(focused(), form.cmdOk);
    QCOMPARE(form.lblPrazo1->Caption(), "105.0625");
    QTest::keyClick(form.cmdOk, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(form.txtTaxa, Qt::Key_Tab, Qt::ShiftModifier);
    type(form.txtDias, "30");
    click(form.cmdOk);
  });
  click(main.Image6);
  QVERIFY(loaded<frmPrazo>());
  QVERIFY(instance<frmPrazo>().isHidden());

  dialogs.expect("frmPrazo", [&](Form& shown) {
    auto& form = static_cast<frmPrazo&>(shown);
    waitActive(form);
    QCOMPARE(form.txtVista->Text(), "100");
    QCOMPARE(form.txtDias->Text(), "30");
    QCOMPARE(form.txtTaxa->Text(), "2.5");
    QCOMPARE(form.lblPrazo1->Caption(), "105.0625");  // from 60 days, before the change
    QCOMPARE(focused(), form.cmdOk);
    QTest::keyClick(form.cmdOk, Qt::Key_Return);
  });
  choose(main.mnuParcelamentoPrecoAPrazo);
  QVERIFY(instance<frmPrazo>().isHidden());

  dialogs.expect("frmPrazo", [](Form& shown) { shown.close(); });
  click(main.Image6);
  QVERIFY(!loaded<frmPrazo>());
  dialogs.expect("frmPrazo", [&](Form& shown) {
    auto& form = static_cast<frmPrazo&>(shown);
    waitActive(form);
    QCOMPARE(form.txtVista->Text(), "");
    QCOMPARE(form.txtDias->Text(), "");
    QCOMPARE(form.txtTaxa->Text(), "");
    QCOMPARE(form.lblPrazo1->Caption(), "");
    QCOMPARE(focused(), form.txtVista);
    click(form.cmdOk);
  });
  click(main.Image6);
  QCOMPARE(dialogs.seen, (QStringList{"frmPrazo", "frmPrazo", "frmPrazo", "frmPrazo"}));
}

ZORVAN_WINDOW_TEST_MAIN(frmPrazoTest)
#include "frmPrazoTest.moc"
