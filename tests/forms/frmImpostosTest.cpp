// The taxes dialog: its controls, the sum tested as typed, the cycles of
// three prompts while the sum is refused, the write-back of the last cycle,
// hide against close box, and a fault that leaves the tax rate as it was.

#include "engine_support/WindowTest.h"
#include "forms/frmImpostos.h"
#include "model/Module1.h"
#include "numbers/NumberText.h"

using namespace Engine;

namespace {

// The prompt shows the two lines of its message one under the other.
const Prompt ICMS{"ICMS", "0 <= ICMS < 100% !\nSoma dos impostos deve ser menor que 100!"};
// Prompts are compared by exact title and message, so the slash in this title and the plus sign in
// its message must both stay as they are.
const Prompt PISC{"PIS/COFINS",
                  "0 <= PIS+COFINS < 100% !\nSoma dos impostos deve ser menor que 100!"};
const Prompt CPMF{"CPMF", "0 <= CPMF < 100% !\nSoma dos impostos deve ser menor que 100!"};

// The order ICMS, PIS/COFINS, CPMF is also that of the data columns and of the prompts in a cycle,
// so the lists compare by position.
QStringList Campos(const frmImpostos& form) {
  return {form.txtICMS->text(), form.txtPISC->text(), form.txtCPMF->text()};
}

}  // namespace

// With no init() or cleanup() of its own, the class gets WindowTest's around each test function
// and each data row. The tests that expect TaxaImpostos to be 0 rely on that reset, since the rate
// lives outside the dialog and outlasts it.
class frmImpostosTest : public WindowTest {
  Q_OBJECT
 private slots:
  void controlsAsDesigned();
  void focusStartsOnIcmsAndTabFollowsTheTable();
  void enterAndEscDoNotPressOk();
  void okFlow_data();
  void okFlow();
  void closeBoxChangesNothingAndDiscardsTheTexts();
  void faultLeavesTheTaxRateAsItWas_data();
  void faultLeavesTheTaxRateAsItWas();
};

void frmImpostosTest::controlsAsDesigned() {
  checkDesigned(
      open<frmImpostos>(), "Impostos", {4680, 2985},
      {
          {"lblLabel1", "", {0, 0, 4800, 495}, "Digite ou modifique os valores:"},
          {"lblICMS", "", {120, 600, 1815, 495}, "ICMS, %", "Faixa exemplo: (12 - 18)"},
          {"txtICMS", "", {2040, 600, 1215, 495}, "18"},
          {"lblPISC", "", {120, 1440, 1815, 495}, "PIS/COFINS, %", "Faixa exemplo: (2.00 - 4.00)"},
          {"txtPISC", "", {2040, 1440, 1215, 495}, "2.65"},
          {"lblCPMF", "", {120, 2280, 1815, 495}, "CPMF, %", "Faixa exemplo: (0.20 - 0.50)"},
          {"txtCPMF", "", {2040, 2280, 1215, 495}, "0.38"},
          {"cmdOk", "", {3600, 2280, 850, 495}, "&OK"},
      });
}

void frmImpostosTest::focusStartsOnIcmsAndTabFollowsTheTable() {
  auto& form = open<frmImpostos>();
  QCOMPARE(QApplication::focusWidget(), form.txtICMS);
  // Four presses give five names, the first being the control focused before any Tab; the last
  // press shows the focus wrapping from OK back to the first box.
  QCOMPARE(focusAfterTabs(4), (QStringList{"txtICMS", "txtPISC", "txtCPMF", "cmdOk", "txtICMS"}));
}

// OK with the preset texts would store their sum and hide the dialog.
void frmImpostosTest::enterAndEscDoNotPressOk() {
  auto& form = open<frmImpostos>();
  for (QWidget* box : {static_cast<QWidget*>(form.txtICMS), static_cast<QWidget*>(form.txtCPMF)}) {
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(box, Qt::Key_Escape);
  }
  QVERIFY(form.isVisible());
  // A pressed OK would have stored 0.2103 here, from the preset 18 + 2.65 + 0.38 = 21.03 %.
  QCOMPARE(Texto(Module1::TaxaImpostos), QStringLiteral("0"));
}

void frmImpostosTest::okFlow_data() {
  QTest::addColumn<QStringList>("typed");    // txtICMS, txtPISC, txtCPMF
  QTest::addColumn<QStringList>("answers");  // to the prompts, in order
  QTest::addColumn<QList<Prompt>>("asked");
  QTest::addColumn<QStringList>("after");  // the three texts once the dialog has hidden
  QTest::addColumn<QString>("taxaImpostos");

  // The stored rate is the sum of the three percentages divided by 100, rounded nowhere in these
  // rows: 21.03 gives 0.2103.
  QTest::newRow("preset texts pass as they are")
      << QStringList{"18", "2.65", "0.38"} << QStringList{} << QList<Prompt>{}
      << QStringList{"18", "2.65", "0.38"} << "0.2103";
  // Only the leading number of a text counts, so "3abc" adds 3: 12.50 + 3 + 0.380 = 15.88. The box
  // still keeps the text as typed.
  QTest::newRow("a passing sum keeps the texts as typed")
      << QStringList{"12.50", "3abc", "0.380"} << QStringList{} << QList<Prompt>{}
      << QStringList{"12.50", "3abc", "0.380"} << "0.1588";
  // The rates are not tested one by one: -5 + 10 + 0 = 5 lies within range.
  QTest::newRow("a negative rate passes when the sum does")
      << QStringList{"-5", "10", "0"} << QStringList{} << QList<Prompt>{}
      << QStringList{"-5", "10", "0"} << "0.05";
  // The empty last box counts as 0 and stays empty, so the sum is 99.99, just under the limit.
  QTest::newRow("99.99 passes") << QStringList{"99.99", "0", ""} << QStringList{} << QList<Prompt>{}
                                << QStringList{"99.99", "0", ""} << "0.9999";
  QTest::newRow("a sum of 100 asks for all three")
      << QStringList{"50", "30", "20"} << QStringList{"18", "2.65", "0.38"}
      << QList<Prompt>{ICMS, PISC, CPMF} << QStringList{"18", "2.65", "0.38"} << "0.2103";
  // 60 + 30 + 10 is again 100, so three more prompts come; 12.5 + 3 + 0.2 = 15.7 then passes, and
  // only this last cycle reaches the boxes.
  QTest::newRow("a refused cycle brings another")
      << QStringList{"50", "30", "20"} << QStringList{"60", "30", "10", "12.5", "3", "0.2"}
      << QList<Prompt>{ICMS, PISC, CPMF, ICMS, PISC, CPMF} << QStringList{"12.5", "3", "0.2"}
      << "0.157";
  // The typed sum of -1 is refused too, so the lower bound holds for the sum. Neither 150 nor -60
  // brings its own prompt back, and 150 - 60 - 80 = 10 passes.
  QTest::newRow("only the sum is tested, after the whole cycle")
      << QStringList{"0", "-1", "0"} << QStringList{"150", "-60", "-80"}
      << QList<Prompt>{ICMS, PISC, CPMF} << QStringList{"150", "-60", "-80"} << "0.1";
  // A cancelled prompt counts as 0, and a sum of 0 is in range, so cancelling all three ends the
  // flow instead of starting another cycle.
  QTest::newRow("a cancelled cycle gives 0 everywhere")
      << QStringList{"50", "30", "20"} << QStringList{Cancelar, Cancelar, Cancelar}
      << QList<Prompt>{ICMS, PISC, CPMF} << QStringList{"0", "0", "0"} << "0";
}

void frmImpostosTest::okFlow() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, answers);
  QFETCH(QList<Prompt>, asked);
  QFETCH(QStringList, after);
  QFETCH(QString, taxaImpostos);

  auto& form = open<frmImpostos>();
  TextBox* fields[] = {form.txtICMS, form.txtPISC, form.txtCPMF};
  // A box that already holds the wanted text is left alone, so the preset row tests texts no
  // keystroke has touched.
  for (int i = 0; i < 3; ++i)
    if (fields[i]->text() != typed[i]) retype(fields[i], typed[i]);
  // The script must be complete before the click, which returns only when the whole prompt flow is
  // over.
  prompts.answerEach(answers);
  click(form.cmdOk);

  QCOMPARE(prompts.seen, asked);
  QCOMPARE(Campos(form), after);
  QCOMPARE(Texto(Module1::TaxaImpostos), taxaImpostos);
  QVERIFY(form.isHidden());

  // Hidden, not discarded: the next opening shows the same texts.
  QCOMPARE(&open<frmImpostos>(), &form);
  QCOMPARE(Campos(form), after);
}

void frmImpostosTest::closeBoxChangesNothingAndDiscardsTheTexts() {
  auto& form = open<frmImpostos>();
  retype(form.txtICMS, "12");
  form.close();
  QVERIFY(!loaded<frmImpostos>());
  QCOMPARE(Texto(Module1::TaxaImpostos), QStringLiteral("0"));
  // Closing dropped the instance, so this opening builds a new one with the preset texts, not the
  // "12" typed above.
  QCOMPARE(Campos(open<frmImpostos>()), (QStringList{"18", "2.65", "0.38"}));
}

void frmImpostosTest::faultLeavesTheTaxRateAsItWas_data() {
  QTest::addColumn<QStringList>("typed");
  QTest::addColumn<QStringList>("answers");
  QTest::addColumn<QList<Prompt>>("asked");
  // Each rate alone converts without a fault; three of them add up to 2.7E15, which does not fit.
  const QString huge = QStringLiteral("90000000000000000");  // 9E14 as a fraction: in range
  QTest::newRow("typed rates whose sum overflows")
      << QStringList{huge, huge, huge} << QStringList{} << QList<Prompt>{};
  // The fault strikes while the first answer is handled, so the other two prompts do not come.
  QTest::newRow("an answer beyond the Currency range")
      << QStringList{"50", "30", "20"} << QStringList{"100000000000000000000"}
      << QList<Prompt>{ICMS};
  // The sum is taken only after the third answer, hence three prompts before the fault.
  QTest::newRow("a cycle whose sum overflows")
      << QStringList{"50", "30", "20"} << QStringList{huge, huge, huge}
      << QList<Prompt>{ICMS, PISC, CPMF};
  QTest::newRow("a refused cycle, then a fault")
      << QStringList{"50", "30", "20"} << QStringList{"60", "30", "10", "100000000000000000000"}
      << QList<Prompt>{ICMS, PISC, CPMF, ICMS};
}

// A refused sum (here 100 %) must never be left behind in TaxaImpostos by
// a fault that stops the flow.
void frmImpostosTest::faultLeavesTheTaxRateAsItWas() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, answers);
  QFETCH(QList<Prompt>, asked);

  auto& form = open<frmImpostos>();
  // Storing a known nonzero rate first lets the final check tell an untouched rate from one reset
  // to 0 or set to the refused 1.
  click(form.cmdOk);  // the preset texts: 0.2103
  QCOMPARE(Texto(Module1::TaxaImpostos), QStringLiteral("0.2103"));

  // The OK above hid the dialog; this shows the same instance again, so `form` stays valid.
  open<frmImpostos>();
  TextBox* fields[] = {form.txtICMS, form.txtPISC, form.txtCPMF};
  for (int i = 0; i < 3; ++i) retype(fields[i], typed[i]);
  for (const QString& answer : answers) prompts.answer(answer);
  faults.accept();
  click(form.cmdOk);

  QCOMPARE(prompts.seen, asked);
  QCOMPARE(faults.seen, QStringList{"Estouro de capacidade."});
  QCOMPARE(Texto(Module1::TaxaImpostos), QStringLiteral("0.2103"));
  // Answers reach the boxes only once a cycle's sum passes: even after the full refused cycle 60,
  // 30, 10 they still show 50, 30, 20.
  QCOMPARE(Campos(form), typed);
  QVERIFY(form.isVisible());
}

ZORVAN_WINDOW_TEST_MAIN(frmImpostosTest)
#include "frmImpostosTest.moc"
