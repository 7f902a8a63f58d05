// The price dialog, typed into as a user would: one result label for the
// two target boxes, computed at every keystroke.

#include "engine_support/WindowTest.h"
#include "forms/frmPreco.h"
#include "forms/frmZorvan.h"
#include "model/Module1.h"
#include "model_support/Folhas.h"
#include "numbers/NumberText.h"

using namespace Engine;

namespace {

// 3.05 / 0.7397, the price at which the example sheet breaks even.
const QString PontoDeEquilibrio = QStringLiteral("4.123293");

}  // namespace

class frmPrecoTest : public WindowTest {
  Q_OBJECT
 private slots:
  void init() {
    WindowTest::init();
    FolhaCusto3();
  }

  void controlsAsDesigned();
  void opensAsADialogAtItsPlace();
  void opensEmptyWithTheFocusInTheMargin();
  void eachTargetGivesItsPrice_data();
  void eachTargetGivesItsPrice();
  void emptyingABoxGivesTheBreakEven();
  void theLabelShowsTheBoxTypedInLast();
  void okKeepsThePriceUntilABoxChanges();
  void aFaultKeepsThePriceBeforeIt();
};

void frmPrecoTest::controlsAsDesigned() {
  auto& form = open<frmPreco>();
  checkDesigned(
      form, "Calcule o preço", {4680, 3120},
      {
          {"lblInfo", "", {0, 0, 4800, 495}, "Digite ou modifique os valores:"},
          {"lblMC", "", {120, 720, 1215, 375}, "Margem, %", "Faixa exemplo: (20 - 70)"},
          {"txtMC", "", {120, 1080, 1215, 495}, ""},
          {"lblPreco", "", {1440, 1560, 1695, 495}, "Preço, $"},
          {"lblPreco1", "", {3360, 1560, 1215, 495}, "", "", "lblPreco"},
          {"lblLucro", "", {120, 1920, 1215, 375}, "Lucro, %", "Faixa exemplo: (50 - 150)"},
          {"txtLucro", "", {120, 2280, 1215, 495}, ""},
          {"cmdOk", "", {3480, 2280, 850, 495}, "&OK"},
      });
  if (QTest::currentTestFailed()) return;
  // Not where the platform puts new windows: at a fixed place on the screen.
  QCOMPARE(form.client()->mapToGlobal(QPoint(0, 0)), QPoint(Pixels(2580), Pixels(2880)));
  QVERIFY(form.lblPreco->alignment() & Qt::AlignRight);
  QCOMPARE(form.lblMC->buddy(), form.txtMC);
  QCOMPARE(form.lblLucro->buddy(), form.txtLucro);
}

// Opened from the main window, as the dialog of it that it then is, and
// opened again: its client area at its place, not its frame.
void frmPrecoTest::opensAsADialogAtItsPlace() {
  auto& main = open<frmZorvan>();
  main.HabilitaObjetivos();
  for (int opening = 1; opening <= 2; ++opening) {
    dialogs.expect("frmPreco", [](Form& shown) {
      QVERIFY(QTest::qWaitForWindowExposed(&shown));
      QCOMPARE(shown.client()->mapToGlobal(QPoint(0, 0)),
               QPoint(Pixels(2580, shown.scale()), Pixels(2880, shown.scale())));
      shown.Hide();
    });
    choose(main.mnuObjetivoPreco);
    QCOMPARE(dialogs.seen.size(), opening);
  }
}

void frmPrecoTest::opensEmptyWithTheFocusInTheMargin() {
  auto& form = open<frmPreco>();
  QCOMPARE(QApplication::focusWidget(), form.txtMC);
  QCOMPARE(form.txtMC->text(), QString());
  QCOMPARE(form.txtLucro->text(), QString());
  QCOMPARE(form.lblPreco1->text(), QString());  // opening computes nothing

  QCOMPARE(focusAfterTabs(3), (QStringList{"txtMC", "txtLucro", "cmdOk", "txtMC"}));
}

void frmPrecoTest::eachTargetGivesItsPrice_data() {
  QTest::addColumn<QString>("box");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("price");
  QTest::newRow("profit 144.9") << "txtLucro"
                                << "144.9"
                                << "10";
  QTest::newRow("margin 55.0462") << "txtMC"
                                  << "55.0462"
                                  << "10";
  // The divisor is minus the commission rate.
  QTest::newRow("margin 100") << "txtMC"
                              << "100"
                              << "-61";
  // Texts without a number read as 0, and nothing asks again.
  QTest::newRow("margin -") << "txtMC"
                            << "-" << PontoDeEquilibrio;
  QTest::newRow("margin letter") << "txtMC"
                                 << "x" << PontoDeEquilibrio;
  // A comma-first text can only be pasted: the comma key types a point.
  QTest::newRow("margin ,5 pasted") << "txtMC"
                                    << ",5" << PontoDeEquilibrio;
  QTest::newRow("profit -") << "txtLucro"
                            << "-" << PontoDeEquilibrio;
  QTest::newRow("profit letter") << "txtLucro"
                                 << "x" << PontoDeEquilibrio;
  QTest::newRow("profit ,5 pasted") << "txtLucro"
                                    << ",5" << PontoDeEquilibrio;
}

void frmPrecoTest::eachTargetGivesItsPrice() {
  QFETCH(QString, box);
  QFETCH(QString, keys);
  QFETCH(QString, price);
  auto& form = open<frmPreco>();
  if (QByteArray(QTest::currentDataTag()).endsWith(" pasted"))
    paste(find(form, qPrintable(box)), keys);
  else
    type(find(form, qPrintable(box)), keys);
  QCOMPARE(form.lblPreco1->text(), price);
  QCOMPARE(Module1::FaturaLitro, Currency{});  // the price dialog stores nothing
}

void frmPrecoTest::emptyingABoxGivesTheBreakEven() {
  auto& form = open<frmPreco>();
  for (TextBox* box : {form.txtMC, form.txtLucro}) {
    type(box, "5");
    QVERIFY(form.lblPreco1->text() != PontoDeEquilibrio);
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(form.lblPreco1->text(), PontoDeEquilibrio);
  }
}

void frmPrecoTest::theLabelShowsTheBoxTypedInLast() {
  auto& form = open<frmPreco>();
  type(form.txtMC, "100");
  type(form.txtLucro, "144.9");
  QCOMPARE(form.lblPreco1->text(), "10");
  QCOMPARE(form.txtMC->text(), "100");
}

void frmPrecoTest::okKeepsThePriceUntilABoxChanges() {
  frmPreco* form = nullptr;
  dialogs.expect("frmPreco", [&](Form& shown) {
    form = static_cast<frmPreco*>(&shown);
    type(form->txtLucro, "144.9");
    click(form->cmdOk);
  });
  instance<frmPreco>().Show(Modal);  // returns when OK hides it
  QVERIFY(form && !form->isVisible());

  Module1::TaxaImpostos = ReadCurrency("0.1");
  dialogs.expect("frmPreco", [&](Form& shown) {
    QCOMPARE(&shown, form);
    QCOMPARE(form->txtLucro->text(), "144.9");
    QCOMPARE(form->lblPreco1->text(), "10");  // not recomputed on opening
    // "144.90" is the same target, priced on the new taxes: 7.397 / 0.85.
    type(form->txtLucro, "0");
    QCOMPARE(form->lblPreco1->text(), "8.702353");
    click(form->cmdOk);
  });
  instance<frmPreco>().Show(Modal);
  QCOMPARE(dialogs.seen, (QStringList{"frmPreco", "frmPreco"}));
}

void frmPrecoTest::aFaultKeepsThePriceBeforeIt() {
  // Before the expenses dialog the commission is 0, and a margin of 100
  // leaves no net share to divide by.
  Module1::TaxaComissao = Currency{};
  auto& form = open<frmPreco>();
  faults.accept();
  type(form.txtMC, "100");  // the targets 1, 10 and 100, one a keystroke
  QCOMPARE(faults.seen, QStringList{"Divisão por zero."});
  QCOMPARE(form.lblPreco1->text(), "4.291543");  // the price for 10: 3.05 / 0.7107
  QCOMPARE(form.txtMC->text(), "100");

  // The dialog goes on.
  type(form.txtLucro, "144.9");
  QCOMPARE(form.lblPreco1->text(), "9.366848");  // 7.397 / 0.7897
}

ZORVAN_WINDOW_TEST_MAIN(frmPrecoTest)
#include "frmPrecoTest.moc"
