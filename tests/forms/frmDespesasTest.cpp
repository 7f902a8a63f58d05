// The expenses dialog: its controls, the commission settled before the
// freight, the write-back of prompted rates, hide against close box, and a
// fault that stores neither value.

#include "engine_support/WindowTest.h"
#include "forms/frmDespesas.h"
#include "model/Module1.h"
#include "numbers/NumberText.h"

using namespace Engine;

namespace {

const Prompt Comissao{"Comissão", "0 <= Comissão < 100% !"};
const Prompt Frete{"Frete", "0 <= Frete < 100% !"};

QStringList Campos(const frmDespesas& form) {
  return {form.txtComissao->text(), form.txtFrete->text()};
}

// TaxaComissao and FreteLitro, as they stand.
QStringList Valores() {
  return {WindowTest::Texto(Module1::TaxaComissao), WindowTest::Texto(Module1::FreteLitro)};
}

}  // namespace

class frmDespesasTest : public WindowTest {
  Q_OBJECT
 private slots:
  void controlsAsDesigned();
  void focusStartsOnCommissionAndTabFollowsTheTable();
  void enterAndEscDoNotPressOk();
  void okFlow_data();
  void okFlow();
  void closeBoxChangesNothingAndDiscardsTheTexts();
  void faultStoresNeitherValue();
  void aClickWhileItsPromptIsOpenRunsNoSecondFlow();
};

void frmDespesasTest::controlsAsDesigned() {
  checkDesigned(
      open<frmDespesas>(), "Despesas", {4545, 2220},
      {
          {"Label1", "", {0, 0, 4665, 495}, "Digite ou modifique os valores:"},
          {"lblComissao", "", {120, 600, 1815, 495}, "Comissão, %/NF", "Faixa exemplo: (0 - 7)"},
          {"txtComissao", "", {2040, 600, 1215, 495}, "5"},
          {"lblFrete", "", {120, 1440, 1815, 495}, "Frete, %/volume", "Faixa exemplo: (1 - 5)"},
          {"txtFrete", "", {2040, 1440, 1215, 495}, "5"},
          {"cmdOk", "", {3480, 1440, 850, 495}, "&OK"},
      });
}

void frmDespesasTest::focusStartsOnCommissionAndTabFollowsTheTable() {
  auto& form = open<frmDespesas>();
  QCOMPARE(QApplication::focusWidget(), form.txtComissao);
  QCOMPARE(focusAfterTabs(3), (QStringList{"txtComissao", "txtFrete", "cmdOk", "txtComissao"}));
}

// OK with the preset texts would store 0.05 twice and hide the dialog.
void frmDespesasTest::enterAndEscDoNotPressOk() {
  auto& form = open<frmDespesas>();
  for (QWidget* box :
       {static_cast<QWidget*>(form.txtComissao), static_cast<QWidget*>(form.txtFrete)}) {
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(box, Qt::Key_Escape);
  }
  QVERIFY(form.isVisible());
  QCOMPARE(Valores(), (QStringList{"0", "0"}));
}

void frmDespesasTest::okFlow_data() {
  QTest::addColumn<QStringList>("typed");    // txtComissao, txtFrete
  QTest::addColumn<QStringList>("answers");  // to the prompts, in order
  QTest::addColumn<QList<Prompt>>("asked");
  QTest::addColumn<QStringList>("after");   // the two texts once the dialog has hidden
  QTest::addColumn<QStringList>("stored");  // TaxaComissao, FreteLitro

  QTest::newRow("preset texts pass as they are")
      << QStringList{"5", "5"} << QStringList{} << QList<Prompt>{} << QStringList{"5", "5"}
      << QStringList{"0.05", "0.05"};
  QTest::newRow("passing rates keep their texts as typed")
      << QStringList{"7.0", "2.50"} << QStringList{} << QList<Prompt>{}
      << QStringList{"7.0", "2.50"} << QStringList{"0.07", "0.025"};
  QTest::newRow("99.99 passes") << QStringList{"99.99", "99.99"} << QStringList{} << QList<Prompt>{}
                                << QStringList{"99.99", "99.99"} << QStringList{"0.9999", "0.9999"};
  QTest::newRow("commission 100 is asked for")
      << QStringList{"100", "5"} << QStringList{"7"} << QList<Prompt>{Comissao}
      << QStringList{"7", "5"} << QStringList{"0.07", "0.05"};
  QTest::newRow("freight -1 asked for, cancelled: 0 passes")
      << QStringList{"5", "-1"} << QStringList{Cancelar} << QList<Prompt>{Frete}
      << QStringList{"5", "0"} << QStringList{"0.05", "0"};
  QTest::newRow("both invalid: the commission until valid, then the freight")
      << QStringList{"100", "-1"} << QStringList{"-3", "100", "7.25", "120", "2"}
      << QList<Prompt>{Comissao, Comissao, Comissao, Frete, Frete} << QStringList{"7.25", "2"}
      << QStringList{"0.0725", "0.02"};
}

void frmDespesasTest::okFlow() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, answers);
  QFETCH(QList<Prompt>, asked);
  QFETCH(QStringList, after);
  QFETCH(QStringList, stored);

  auto& form = open<frmDespesas>();
  if (form.txtComissao->text() != typed[0]) retype(form.txtComissao, typed[0]);
  if (form.txtFrete->text() != typed[1]) retype(form.txtFrete, typed[1]);
  prompts.answerEach(answers);
  click(form.cmdOk);

  QCOMPARE(prompts.seen, asked);
  QCOMPARE(Campos(form), after);
  QCOMPARE(Valores(), stored);
  QVERIFY(form.isHidden());

  // Hidden, not discarded: the next opening shows the same texts.
  QCOMPARE(&open<frmDespesas>(), &form);
  QCOMPARE(Campos(form), after);
}

void frmDespesasTest::closeBoxChangesNothingAndDiscardsTheTexts() {
  auto& form = open<frmDespesas>();
  retype(form.txtComissao, "3");
  form.close();
  QVERIFY(!loaded<frmDespesas>());
  QCOMPARE(Valores(), (QStringList{"0", "0"}));
  QCOMPARE(Campos(open<frmDespesas>()), (QStringList{"5", "5"}));
}

// The commission has passed when the freight's answer faults: neither is
// stored, so the pair stays the one of the last completed OK.
void frmDespesasTest::faultStoresNeitherValue() {
  auto& form = open<frmDespesas>();
  click(form.cmdOk);
  QCOMPARE(Valores(), (QStringList{"0.05", "0.05"}));

  open<frmDespesas>();
  retype(form.txtComissao, "7");
  retype(form.txtFrete, "100");
  prompts.answer("100000000000000000000");
  faults.accept();
  click(form.cmdOk);

  QCOMPARE(prompts.seen, QList<Prompt>{Frete});
  QCOMPARE(faults.seen, QStringList{"Estouro de capacidade."});
  QCOMPARE(Valores(), (QStringList{"0.05", "0.05"}));
  QCOMPARE(Campos(form), (QStringList{"7", "100"}));
  QVERIFY(form.isVisible());
}

// Alt+O presses OK after a short delay; a mouse click on OK just before it
// has already opened the commission prompt by the time the delayed click
// lands. That click must not run a second OK flow inside the prompt.
void frmDespesasTest::aClickWhileItsPromptIsOpenRunsNoSecondFlow() {
  auto& form = open<frmDespesas>();
  retype(form.txtComissao, "100");
  prompts.replyWith([this](const Prompt&) {
    QTest::qWait(400);  // well past the delayed click
    prompts.answer("7");
  });
  form.cmdOk->animateClick();
  click(form.cmdOk);
  QTRY_VERIFY(form.isHidden());
  QTest::qWait(200);
  QCOMPARE(prompts.seen, QList<Prompt>{Comissao});
  QCOMPARE(Texto(Module1::TaxaComissao), QString("0.07"));
}

ZORVAN_WINDOW_TEST_MAIN(frmDespesasTest)
#include "frmDespesasTest.moc"
