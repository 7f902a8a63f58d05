// The profit dialog, typed into as a user would: the price and the volume
// keystroke by keystroke, the price prompt answered from a script.

#include "engine_support/WindowTest.h"
#include "forms/frmLucro.h"
#include "forms_support/ResultadosDoLucro.h"
#include "model/Module1.h"
#include "model_support/Folhas.h"
#include "numbers/NumberText.h"

using namespace Engine;

namespace {

void Apaga(QWidget* box, int keystrokes) {
  for (int i = 0; i < keystrokes; ++i) QTest::keyClick(box, Qt::Key_Backspace);
}

const Prompt PerguntaDoPreco{"Preço", "Qual será o preço?"};

// Price 10 on the example sheet, for a volume of 100.
const QStringList ResultadosDe10{"2.449", "144.9", "55.04622", "789.7", "434.7"};
// Price 2.5, volume empty: net invoice 1.9742 a litre, contribution -1.2008.
const QStringList ResultadosDe2_5{"0.5997334", "-40.02667", "-60.82464", "0", "0"};

}  // namespace

class frmLucroTest : public WindowTest {
  Q_OBJECT
 private slots:
  void init() {
    WindowTest::init();
    FolhaCusto3();
  }

  void controlsAsDesigned();
  void opensEmptyWithTheFocusInThePrice();
  void eachKeystrokeOfThePriceAnalysesIt();
  void theTotalsFollowBothBoxesInTwoForms();
  void aVolumeWithoutAPriceUsesTheStoredValues();
  void aFirstKeystrokeNotAboveZeroAsksForThePrice_data();
  void aFirstKeystrokeNotAboveZeroAsksForThePrice();
  void thePromptRepeatsUntilThePriceIsAboveZero();
  void aPromptedPriceRunsTheFlowNestedAndThenItsOwn();
  void clearingThePriceAsksForIt_data();
  void clearingThePriceAsksForIt();
  void aTypedPriceKeepsItsText();
  void okKeepsTheResultsUntilThePriceChanges();
  void theCloseBoxDiscardsWhatWasTyped();
  void aFaultLeavesTheLabelsNotYetReached_data();
  void aFaultLeavesTheLabelsNotYetReached();
};

void frmLucroTest::controlsAsDesigned() {
  checkDesigned(
      open<frmLucro>(), "Cálculo do lucro", {5385, 5550},
      {
          {"Label1", "", {0, 0, 5505, 495}, "Digite ou modifique os valores:"},
          {"lblPreco", "", {120, 600, 1815, 255}, "Preço, $", "Faixa exemplo: (2.50 - 25.00)"},
          {"txtPreco", "", {120, 960, 1215, 495}, ""},
          {"fraFrame1", "", {2040, 480, 3255, 2415}, ""},
          {"lblK", "fraFrame1", {120, 360, 1895, 405}, "Fator = "},
          {"lblK1", "fraFrame1", {2160, 360, 945, 405}, "", "", "lblK"},
          {"lblLucro", "fraFrame1", {120, 1080, 1895, 405}, "Lucro, % = "},
          {"lblLucro1", "fraFrame1", {2160, 1080, 945, 405}, "", "", "lblLucro"},
          {"lblMC", "fraFrame1", {120, 1800, 1895, 405}, "Margem, % = "},
          {"lblMC1", "fraFrame1", {2160, 1800, 945, 405}, "", "", "lblMC"},
          {"lblVolume", "", {120, 3240, 1815, 255}, "Volume, l", "Faixa exemplo: (1 - 10000)"},
          {"txtVolume", "", {120, 3600, 1215, 495}, ""},
          {"fraFrame2", "", {2040, 3120, 3255, 1695}, ""},
          {"lblFatura", "fraFrame2", {120, 360, 1890, 405}, "Fatura líq., $"},
          {"lblFatura1", "fraFrame2", {2160, 360, 945, 405}, "", "", "lblFatura"},
          {"lblContrib", "fraFrame2", {120, 960, 1890, 405}, "Contribuição, $"},
          {"lblContrib1", "fraFrame2", {2160, 960, 945, 405}, "", "", "lblContrib"},
          {"cmdOk", "", {4320, 4920, 850, 495}, "&OK"},
      });
}

void frmLucroTest::opensEmptyWithTheFocusInThePrice() {
  auto& form = open<frmLucro>();
  QCOMPARE(QApplication::focusWidget(), form.txtPreco);
  QCOMPARE(Resultados(form), QStringList(5, QString()));
  QCOMPARE(Module1::FaturaLitro, Currency{});  // opening computes nothing

  QCOMPARE(focusAfterTabs(3), (QStringList{"txtPreco", "txtVolume", "cmdOk", "txtPreco"}));
}

void frmLucroTest::eachKeystrokeOfThePriceAnalysesIt() {
  auto& form = open<frmLucro>();
  type(form.txtVolume, "100");
  type(form.txtPreco, "1");
  // Price 1 is below the outlay of 3.10: the contribution is -2.3103.
  QCOMPARE(Resultados(form), (QStringList{"0.2299", "-77.01", "-292.5541", "78.97", "-231.03"}));
  type(form.txtPreco, "0");
  QCOMPARE(Resultados(form), ResultadosDe10);
  QCOMPARE(Module1::FaturaLitro, ReadCurrency("7.897"));
  QCOMPARE(Module1::ContribLitro, ReadCurrency("4.347"));
  QVERIFY(prompts.seen.isEmpty());
}

void frmLucroTest::theTotalsFollowBothBoxesInTwoForms() {
  auto& form = open<frmLucro>();
  type(form.txtPreco, "10");
  type(form.txtVolume, "1.5");  // the volume flow: exact
  QCOMPARE(form.lblFatura1->text(), "11.8455");
  QCOMPARE(form.lblContrib1->text(), "6.5205");
  type(form.txtPreco, ".");  // "10." is still 10: the price flow, in single precision
  QCOMPARE(form.lblFatura1->text(), "11.8455");
  QCOMPARE(form.lblContrib1->text(), "6.5205");

  // Totals beyond seven digits show the difference: a net invoice of
  // 1234.5678 and a contribution of 1153.3509 for one litre.
  form.txtPreco->selectAll();
  type(form.txtPreco, "1563.3377");
  Apaga(form.txtVolume, 3);
  type(form.txtVolume, "1");
  QCOMPARE(form.lblFatura1->text(), "1234.5678");
  QCOMPARE(form.lblContrib1->text(), "1153.3509");
  type(form.txtPreco, "0");  // "1563.33770": the same price, analysed again
  QCOMPARE(form.lblFatura1->text(), "1234.568");
  QCOMPARE(form.lblContrib1->text(), "1153.351");
  type(form.txtVolume, ".");
  QCOMPARE(form.lblFatura1->text(), "1234.5678");
  QCOMPARE(form.lblContrib1->text(), "1153.3509");
}

void frmLucroTest::aVolumeWithoutAPriceUsesTheStoredValues() {
  auto& form = open<frmLucro>();
  type(form.txtVolume, "100");  // nothing analysed yet
  QCOMPARE(Resultados(form), (QStringList{"", "", "", "0", "0"}));

  // The per-litre values of a price analysed in an earlier opening.
  Module1::FaturaLitro = ReadCurrency("7.897");
  Module1::ContribLitro = ReadCurrency("4.347");
  type(form.txtVolume, "0");
  QCOMPARE(Resultados(form), (QStringList{"", "", "", "7897", "4347"}));
  QCOMPARE(form.txtPreco->text(), QString());
  QVERIFY(prompts.seen.isEmpty());  // the watchdog fails the test on any prompt
}

void frmLucroTest::aFirstKeystrokeNotAboveZeroAsksForThePrice_data() {
  QTest::addColumn<QString>("key");
  QTest::newRow("0") << "0";
  QTest::newRow("point") << ".";
  QTest::newRow("minus") << "-";
  QTest::newRow("letter") << "x";
}

void frmLucroTest::aFirstKeystrokeNotAboveZeroAsksForThePrice() {
  QFETCH(QString, key);
  auto& form = open<frmLucro>();
  prompts.answer("2.5");
  type(form.txtPreco, key);
  QCOMPARE(prompts.seen, QList<Prompt>{PerguntaDoPreco});
  QCOMPARE(form.txtPreco->text(), "2.5");
  QCOMPARE(Resultados(form), ResultadosDe2_5);
}

void frmLucroTest::thePromptRepeatsUntilThePriceIsAboveZero() {
  auto& form = open<frmLucro>();
  prompts.cancel();
  prompts.close();
  prompts.answer("0");
  prompts.answer("-2.5");
  prompts.answer("abc");
  prompts.answer("02.50");  // written back as the number it reads
  type(form.txtPreco, "0");
  QCOMPARE(prompts.seen, QList<Prompt>(6, PerguntaDoPreco));
  QCOMPARE(form.txtPreco->text(), "2.5");
  QCOMPARE(Resultados(form), ResultadosDe2_5);
}

void frmLucroTest::aPromptedPriceRunsTheFlowNestedAndThenItsOwn() {
  // With no cost the factor is a division by zero: each run of the flow
  // shows it once, the nested run of the write-back and then the outer one.
  Module1::CustoLitro = Currency{};
  auto& form = open<frmLucro>();
  prompts.answer("2.5");
  faults.accept();
  faults.accept();
  type(form.txtPreco, "0");
  QCOMPARE(faults.seen, (QStringList{"Divisão por zero.", "Divisão por zero."}));
  QCOMPARE(prompts.seen.size(), 1);  // the nested run read 2.5 and asked nothing
  QCOMPARE(form.txtPreco->text(), "2.5");
  QCOMPARE(Module1::FaturaLitro, ReadCurrency("1.9742"));
}

void frmLucroTest::clearingThePriceAsksForIt_data() {
  QTest::addColumn<bool>("deleteKey");
  QTest::newRow("backspace") << false;
  QTest::newRow("delete") << true;
}

void frmLucroTest::clearingThePriceAsksForIt() {
  QFETCH(bool, deleteKey);
  auto& form = open<frmLucro>();
  type(form.txtPreco, "10");
  prompts.answer("2.5");
  if (deleteKey) {
    form.txtPreco->selectAll();
    QTest::keyClick(form.txtPreco, Qt::Key_Delete);
  } else {
    Apaga(form.txtPreco, 2);
  }
  QCOMPARE(prompts.seen, QList<Prompt>{PerguntaDoPreco});
  QCOMPARE(form.txtPreco->text(), "2.5");
  QCOMPARE(Resultados(form), ResultadosDe2_5);
}

void frmLucroTest::aTypedPriceKeepsItsText() {
  auto& form = open<frmLucro>();
  type(form.txtVolume, "100");
  type(form.txtPreco, "10.00");
  QCOMPARE(form.txtPreco->text(), "10.00");
  QCOMPARE(Resultados(form), ResultadosDe10);
}

void frmLucroTest::okKeepsTheResultsUntilThePriceChanges() {
  frmLucro* form = nullptr;
  dialogs.expect("frmLucro", [&](Form& shown) {
    form = static_cast<frmLucro*>(&shown);
    type(form->txtPreco, "10");
    type(form->txtVolume, "100");
    click(form->cmdOk);
  });
  instance<frmLucro>().Show(Modal);  // returns when OK hides it
  QVERIFY(form && !form->isVisible());

  Module1::CustoLitro = ReadCurrency("4");
  dialogs.expect("frmLucro", [&](Form& shown) {
    QCOMPARE(&shown, form);
    QCOMPARE(Resultados(*form), ResultadosDe10);  // not recomputed on opening
    // The volume alone: totals from the old price's per-litre values.
    type(form->txtVolume, "0");
    QCOMPARE(Resultados(*form), (QStringList{"2.449", "144.9", "55.04622", "7897", "4347"}));
    // The price brings everything up to the new cost: contribution 3.347.
    // The reopened dialog has the price selected; End keeps it.
    QTest::keyClick(form->txtPreco, Qt::Key_End);
    type(form->txtPreco, ".");
    QCOMPARE(Resultados(*form), (QStringList{"1.83675", "83.675", "42.38318", "7897", "3347"}));
    click(form->cmdOk);
  });
  instance<frmLucro>().Show(Modal);
  QCOMPARE(dialogs.seen, (QStringList{"frmLucro", "frmLucro"}));
}

void frmLucroTest::theCloseBoxDiscardsWhatWasTyped() {
  auto& first = open<frmLucro>();
  type(first.txtPreco, "10");
  type(first.txtVolume, "100");
  first.close();
  QVERIFY(!loaded<frmLucro>());

  auto& form = open<frmLucro>();
  QCOMPARE(form.txtPreco->text(), QString());
  QCOMPARE(form.txtVolume->text(), QString());
  QCOMPARE(Resultados(form), QStringList(5, QString()));
  // The cost sheet keeps the last price's per-litre values.
  type(form.txtVolume, "100");
  QCOMPARE(Resultados(form), (QStringList{"", "", "", "789.7", "434.7"}));
}

void frmLucroTest::aFaultLeavesTheLabelsNotYetReached_data() {
  QTest::addColumn<QString>("volume");
  QTest::addColumn<QString>("custo");
  QTest::addColumn<QStringList>("after");
  QTest::addColumn<QString>("fault");
  QTest::addColumn<QString>("contribLitro");
  // The results of price 1 stand; the per-litre values of price 10 are stored.
  QTest::newRow("no cost: the factor")
      << "1"
      << "0" << QStringList{"0.2299", "-77.01", "-292.5541", "0.7897", "-2.3103"}
      << "Divisão por zero."
      << "7.347";
  // The ratios of price 10 are shown; its totals would leave the Currency range.
  QTest::newRow("huge volume: the totals")
      << "300000000000000"
      << "3" << QStringList{"2.449", "144.9", "55.04622", "2.3691E+14", "-6.9309E+14"}
      << "Estouro de capacidade."
      << "4.347";
}

void frmLucroTest::aFaultLeavesTheLabelsNotYetReached() {
  QFETCH(QString, volume);
  QFETCH(QString, custo);
  QFETCH(QStringList, after);
  QFETCH(QString, fault);
  QFETCH(QString, contribLitro);
  auto& form = open<frmLucro>();
  type(form.txtVolume, volume);
  type(form.txtPreco, "1");

  Module1::CustoLitro = ReadCurrency(custo.toStdString());
  faults.accept();
  type(form.txtPreco, "0");
  QCOMPARE(faults.seen, QStringList{fault});
  QCOMPARE(Resultados(form), after);
  QCOMPARE(Module1::FaturaLitro, ReadCurrency("7.897"));
  QCOMPARE(Module1::ContribLitro, ReadCurrency(contribLitro.toStdString()));

  // The dialog goes on.
  Module1::CustoLitro = ReadCurrency("3");
  form.txtVolume->selectAll();
  type(form.txtVolume, "100");
  type(form.txtPreco, ".");
  QCOMPARE(Resultados(form), ResultadosDe10);
}

ZORVAN_WINDOW_TEST_MAIN(frmLucroTest)
#include "frmLucroTest.moc"
