// The raw-material dialog: its controls, the order of its tests and prompts,
// the write-back of prompted figures, the cost per litre and the gate of the
// objective commands, hide against close box, and a fault on the way.

#include "engine_support/WindowTest.h"
#include "forms/frmMateriaPrima.h"
#include "forms/frmZorvan.h"
#include "model/Module1.h"
#include "numbers/NumberText.h"

using namespace Engine;

namespace {

// The three checks run in this order: loss, weight, cost. Title and text are both compared, so a
// reworded message in the dialog must be changed here too.
const Prompt Perda{"Perda", "Perda não pode ser 100% ou maior!"};
const Prompt Peso{"Peso específico", "0 < Peso específico <= 10"};
const Prompt Custo{"Custo de matéria-prima", "Matéria-prima deve ter um custo!"};

// The cost per litre and the objective commands, as they stand.
QString Estado(frmZorvan& main) {
  // Each isEnabled() lands in the text as 1 or 0, so a finished calculation reads "CustoLitro
  // 3.3928, objetivos 1111" and one comparison covers the cost and all four commands.
  return QStringLiteral("CustoLitro %1, objetivos %2%3%4%5")
      .arg(WindowTest::Texto(Module1::CustoLitro))
      .arg(main.mnuObjetivoLucro->isEnabled())
      .arg(main.mnuObjetivoPreco->isEnabled())
      .arg(main.Image4->isEnabled())
      .arg(main.Image5->isEnabled());
}

// Notes the state each time a prompt comes up, to show that nothing is
// computed or enabled while a figure is still being asked for.
class AoAbrirPrompt : public QObject {
 public:
  // The filter sits on the application because the prompt does not exist yet when the test sets
  // this up. The state callback runs later, so whatever it captures by reference must outlive this
  // object.
  explicit AoAbrirPrompt(std::function<QString()> state) : state_(std::move(state)) {
    qApp->installEventFilter(this);
  }
  // Removed here because state_ is destroyed before the QObject base gets to drop the filter
  // itself.
  ~AoAbrirPrompt() override { qApp->removeEventFilter(this); }
  QStringList states;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Events of every object pass through here, so both the event type and the object name are
    // needed to single out a prompt coming up.
    if (event->type() == QEvent::Show && watched->objectName() == QLatin1String("inputBox"))
      states << state_();
    // Returning true would swallow the Show event; the filter only watches.
    return false;
  }

 private:
  std::function<QString()> state_;
};

}  // namespace

class frmMateriaPrimaTest : public WindowTest {
  Q_OBJECT
 private slots:
  void controlsAsDesigned();
  void captionColour();
  void focusStartsOnCostAndTabFollowsTheTable();
  void enterAndEscDoNotPressOk();
  void okFlow_data();
  void okFlow();
  void okFromTheMainWindowOpensTheObjectiveCommands();
  void okHidesAndKeepsTheTexts();
  void closeBoxChangesNothingAndDiscardsTheTexts();
  void faultStopsTheFlowBeforeAnythingIsStored_data();
  void faultStopsTheFlowBeforeAnythingIsStored();
};

void frmMateriaPrimaTest::controlsAsDesigned() {
  // The weight box is the only one with a preset, "1". The tests below therefore use retype for
  // it, which replaces the text, and plain type for the boxes that open empty.
  checkDesigned(
      open<frmMateriaPrima>(), "Custos de matéria-prima", {4785, 3780},
      {
          {"lblLabel1", "", {0, 0, 4905, 495}, "Digite ou modifique os valores:"},
          {"lblMP", "", {120, 600, 1815, 495}, "Custo, $/kg", "Faixa exemplo: (1.00 - 99.99)"},
          {"txtMP", "", {2160, 600, 1215, 495}, ""},
          {"lblPE", "", {120, 1440, 1815, 495}, "Peso Específico", "Faixa exemplo: (0.71 - 7.10)"},
          {"txtPE", "", {2160, 1440, 1215, 495}, "1"},
          {"lblPerda", "", {120, 2280, 1815, 495}, "Perda, %", "Faixa exemplo: (0 - 5)"},
          {"txtPerda", "", {2160, 2280, 1215, 495}, ""},
          {"lblEmbalagem",
           "",
           {120, 3120, 1815, 495},
           "Embalagem + Rótulo, $/l",
           "Faixa exemplo: (0.05 - 0.50)"},
          {"txtEmbalagem", "", {2160, 3120, 1215, 495}, ""},
          {"cmdOk", "", {3720, 3120, 850, 495}, "&OK"},
      });
}

void frmMateriaPrimaTest::captionColour() {
  auto& form = open<frmMateriaPrima>();
  QCOMPARE(form.lblMP->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  // The expected colour comes from the application palette, not from a fixed value, so the check
  // holds under any desktop theme. Only the cost caption departs from it.
  const QColor standard = QApplication::palette(form.lblPE).color(QPalette::WindowText);
  QCOMPARE(form.lblPE->palette().color(QPalette::WindowText), standard);
  QCOMPARE(form.lblPerda->palette().color(QPalette::WindowText), standard);
}

void frmMateriaPrimaTest::focusStartsOnCostAndTabFollowsTheTable() {
  auto& form = open<frmMateriaPrima>();
  QCOMPARE(QApplication::focusWidget(), form.txtMP);
  // Five Tabs give six names, the starting box included; the last one shows that the ring closes
  // on the cost.
  QCOMPARE(focusAfterTabs(5),
           (QStringList{"txtMP", "txtPE", "txtPerda", "txtEmbalagem", "cmdOk", "txtMP"}));
}

// With the preset texts OK would ask for the cost at once: no prompt means
// no OK.
void frmMateriaPrimaTest::enterAndEscDoNotPressOk() {
  auto& form = open<frmMateriaPrima>();
  for (QWidget* box : {static_cast<QWidget*>(form.txtMP), static_cast<QWidget*>(form.txtPE)}) {
    QTest::keyClick(box, Qt::Key_Return);
    // Qt reports the keypad's Enter as a key of its own, apart from Return, so both are pressed.
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(box, Qt::Key_Escape);
  }
  QVERIFY(prompts.seen.isEmpty());
  QVERIFY(form.isVisible());
}

void frmMateriaPrimaTest::okFlow_data() {
  QTest::addColumn<QStringList>("typed");    // txtMP, txtPE, txtPerda, txtEmbalagem
  QTest::addColumn<QStringList>("answers");  // to the prompts, in order
  QTest::addColumn<QList<Prompt>>("asked");
  // A box that was prompted for holds the accepted number; the others keep their text exactly as
  // typed.
  QTest::addColumn<QStringList>("after");  // the four texts once the dialog has hidden
  QTest::addColumn<QString>("custoLitro");

  // The empty cost brings the first prompt, the cancel the second and the 0 the third. 2.5 is
  // accepted, and with weight 1, no loss and no packaging it is also the cost per litre.
  QTest::newRow("preset texts: the cost is asked for until positive")
      << QStringList{"", "1", "", ""} << QStringList{Cancelar, "0", "2.5"}
      << QList<Prompt>{Custo, Custo, Custo} << QStringList{"2.5", "1", "", ""} << "2.5";
  // The rounded figure enters the calculation: 2.50 * 1.2 / (1 - 0.0346) + 0.30 = 3.4075, while
  // the unrounded 3.456 would give 3.4074.
  QTest::newRow("loss 100: the answer is rounded and written back")
      << QStringList{"2.50", "1.2", "100", "0.30"} << QStringList{"3.456"} << QList<Prompt>{Perda}
      << QStringList{"2.50", "1.2", "3.46", "0.30"} << "3.4075";
  // A cancelled prompt counts as 0, which is a valid loss, so it is not repeated and "0" is
  // written into the box: 2.50 * 1.2 = 3.
  QTest::newRow("loss prompt cancelled: 0 passes")
      << QStringList{"2.50", "1.2", "100", ""} << QStringList{Cancelar} << QList<Prompt>{Perda}
      << QStringList{"2.50", "1.2", "0", ""} << "3";
  QTest::newRow("loss abc reads as 0 and keeps its text")
      << QStringList{"2.50", "1.2", "abc", "0.30"} << QStringList{} << QList<Prompt>{}
      << QStringList{"2.50", "1.2", "abc", "0.30"} << "3.3";
  // Each figure is settled before the next is looked at: 100 fails and 5 passes for the loss;
  // cancel and 11 fail and 2 passes for the weight; 0 fails and 1 passes for the cost. The result
  // is 1 * 2 / 0.95 = 2.1053.
  QTest::newRow("all three invalid: loss, weight, cost, each until valid")
      << QStringList{"-1", "0", "100", ""} << QStringList{"100", "5", Cancelar, "11", "2", "0", "1"}
      << QList<Prompt>{Perda, Perda, Peso, Peso, Peso, Custo, Custo}
      << QStringList{"1", "2", "5", ""} << "2.1053";
  // This row and the next pin the upper limit from both sides: 10 itself is allowed, 10.0001 is
  // not. The answer "10.00" comes back as "10".
  QTest::newRow("weight 10 passes") << QStringList{"2.50", "10", "", ""} << QStringList{}
                                    << QList<Prompt>{} << QStringList{"2.50", "10", "", ""} << "25";
  QTest::newRow("weight 10.0001 is asked for")
      << QStringList{"2.50", "10.0001", "", ""} << QStringList{"10.00"} << QList<Prompt>{Peso}
      << QStringList{"2.50", "10", "", ""} << "25";
  // 2.50 * 1.2 = 3 per litre, divided by 0.97 for the 3 % loss gives 3.0928, plus 0.30 for
  // packaging makes 3.3928.
  QTest::newRow("worked example, no prompt")
      << QStringList{"2.50", "1.2", "3", "0.30"} << QStringList{} << QList<Prompt>{}
      << QStringList{"2.50", "1.2", "3", "0.30"} << "3.3928";
}

void frmMateriaPrimaTest::okFlow() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, answers);
  QFETCH(QList<Prompt>, asked);
  QFETCH(QStringList, after);
  QFETCH(QString, custoLitro);

  // The main window is needed only for the state of its commands, so it is not opened.
  auto& main = instance<frmZorvan>();
  auto& form = open<frmMateriaPrima>();
  TextBox* fields[] = {form.txtMP, form.txtPE, form.txtPerda, form.txtEmbalagem};
  // Boxes that already hold the wanted text are left alone, so the first row runs on the untouched
  // presets.
  for (int i = 0; i < 4; ++i)
    if (fields[i]->text() != typed[i]) retype(fields[i], typed[i]);
  // The answers must be queued before the click, which does not return until the whole flow,
  // prompts included, is over.
  prompts.answerEach(answers);

  const QString before = Estado(main);
  AoAbrirPrompt atPrompt([&] { return Estado(main); });
  click(form.cmdOk);

  QCOMPARE(prompts.seen, asked);
  // One entry per expected prompt, each equal to the state before OK: a cost stored or a command
  // enabled between two prompts would show up here.
  QCOMPARE(atPrompt.states, QStringList(asked.size(), before));
  QCOMPARE((QStringList{form.txtMP->text(), form.txtPE->text(), form.txtPerda->text(),
                        form.txtEmbalagem->text()}),
           after);
  QCOMPARE(Texto(Module1::CustoLitro), custoLitro);
  QCOMPARE(Estado(main), QStringLiteral("CustoLitro %1, objetivos 1111").arg(custoLitro));
  QVERIFY(form.isHidden());
}

// The user's road: the menu opens the dialog modally, OK closes it and the
// objective commands can be used from then on.
void frmMateriaPrimaTest::okFromTheMainWindowOpensTheObjectiveCommands() {
  auto& main = open<frmZorvan>();
  QCOMPARE(Estado(main), QStringLiteral("CustoLitro 0, objetivos 0000"));
  // The script is registered first because choosing the menu item blocks until the modal dialog is
  // hidden by its own OK.
  dialogs.expect("frmMateriaPrima", [](Form& shown) {
    auto& form = static_cast<frmMateriaPrima&>(shown);
    type(form.txtMP, "2.50");
    retype(form.txtPE, "1.2");
    type(form.txtPerda, "3");
    type(form.txtEmbalagem, "0.30");
    click(form.cmdOk);
  });
  choose(main.mnuCustosMateriaPrima);
  QCOMPARE(dialogs.seen, QStringList{"frmMateriaPrima"});
  QVERIFY(prompts.seen.isEmpty());
  QCOMPARE(Estado(main), QStringLiteral("CustoLitro 3.3928, objetivos 1111"));
}

void frmMateriaPrimaTest::okHidesAndKeepsTheTexts() {
  auto& form = open<frmMateriaPrima>();
  type(form.txtMP, "4");
  type(form.txtEmbalagem, "0.5");
  click(form.cmdOk);
  QVERIFY(form.isHidden());
  // 4 * 1 / (1 - 0) + 0.5: the empty loss counts as 0.
  QCOMPARE(Texto(Module1::CustoLitro), QStringLiteral("4.5"));

  auto& again = open<frmMateriaPrima>();
  // OK only hides the form, so opening it again brings back the same object with its texts, the
  // empty loss included.
  QCOMPARE(&again, &form);
  QCOMPARE((QStringList{again.txtMP->text(), again.txtPE->text(), again.txtPerda->text(),
                        again.txtEmbalagem->text()}),
           (QStringList{"4", "1", "", "0.5"}));
}

void frmMateriaPrimaTest::closeBoxChangesNothingAndDiscardsTheTexts() {
  auto& main = instance<frmZorvan>();
  auto& form = open<frmMateriaPrima>();
  type(form.txtMP, "2.50");
  retype(form.txtPE, "1.2");
  form.close();
  // Unlike OK, the close box unloads the form; the next opening builds a new one, with the weight
  // back at its preset 1.
  QVERIFY(!loaded<frmMateriaPrima>());
  QCOMPARE(Estado(main), QStringLiteral("CustoLitro 0, objetivos 0000"));

  auto& again = open<frmMateriaPrima>();
  QCOMPARE((QStringList{again.txtMP->text(), again.txtPE->text(), again.txtPerda->text(),
                        again.txtEmbalagem->text()}),
           (QStringList{"", "1", "", ""}));
}

void frmMateriaPrimaTest::faultStopsTheFlowBeforeAnythingIsStored_data() {
  QTest::addColumn<QStringList>("typed");  // txtMP, txtPE
  QTest::addColumn<QStringList>("answers");
  QTest::addColumn<QList<Prompt>>("asked");
  QTest::newRow("cost typed beyond the Currency range")
      << QStringList{"1000000000000000", "1"} << QStringList{} << QList<Prompt>{};
  // The cost fits by itself; it is the product, 9E+15, that overflows.
  QTest::newRow("cost times weight beyond the range")
      << QStringList{"900000000000000", "10"} << QStringList{} << QList<Prompt>{};
  QTest::newRow("cost answered beyond the range")
      << QStringList{"0", "1"} << QStringList{"1000000000000000"} << QList<Prompt>{Custo};
}

void frmMateriaPrimaTest::faultStopsTheFlowBeforeAnythingIsStored() {
  QFETCH(QStringList, typed);
  QFETCH(QStringList, answers);
  QFETCH(QList<Prompt>, asked);

  auto& main = instance<frmZorvan>();
  // A cost other than 0 shows that the failed run neither overwrites nor clears the stored value.
  // Setting it directly enables no command, hence the 0000 expected at the end.
  Module1::CustoLitro = CurrencyFromDouble(1.5);  // from an earlier product
  auto& form = open<frmMateriaPrima>();
  type(form.txtMP, typed[0]);
  retype(form.txtPE, typed[1]);
  for (const QString& answer : answers) prompts.answer(answer);
  faults.accept();
  click(form.cmdOk);

  QCOMPARE(prompts.seen, asked);
  QCOMPARE(faults.seen, QStringList{"Estouro de capacidade."});
  // The fault ends the flow before the hide, so the user still has the dialog and its figures to
  // correct.
  QVERIFY(form.isVisible());
  QCOMPARE(Estado(main), QStringLiteral("CustoLitro 1.5, objetivos 0000"));
}

ZORVAN_WINDOW_TEST_MAIN(frmMateriaPrimaTest)
#include "frmMateriaPrimaTest.moc"
