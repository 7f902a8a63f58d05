// Numbers typed as a Brazilian user types them, into the real dialogs: the
// comma key of the ABNT2 layout, texts the reading takes only in part, texts
// of any length, the focus when a dialog opens, and Ctrl+C on a result.
//
// The ABNT2 comma key (and that of the other layouts) arrives as Qt::Key_Comma
// with the text ","; its keypad decimal key, with NumLock on, as
// Qt::Key_Comma with the keypad modifier and the text ",". `type` sends the
// first for every comma it types.

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <functional>

#include "engine_support/WindowTest.h"
#include "forms/frmDespesas.h"
#include "forms/frmImpostos.h"
#include "forms/frmLucro.h"
#include "forms/frmMateriaPrima.h"
#include "forms/frmPrazo.h"
#include "forms/frmPreco.h"
#include "forms_support/NumberBoxes.h"
#include "forms_support/ResultadosDoLucro.h"
#include "model/Lucro.h"
#include "model/Module1.h"
#include "model/Preco.h"
#include "model_support/Folhas.h"
#include "numbers/NumberText.h"

using namespace Engine;

namespace {

// Every number box of every dialog; the boxes of the profit dialog and the
// price dialog read at every keystroke.
void EveryBox() {
  QTest::addColumn<QString>("dialog");
  QTest::addColumn<QString>("box");
  for (const auto& [dialog, names] : NumberBoxes())
    for (const QString& box : names)
      QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(dialog, box))) << dialog << box;
}

QString Flag(const char* read, const char* advice = "use o ponto para decimais") {
  return QStringLiteral("Lido como %1 — %2")
      .arg(QString::fromUtf8(read), QString::fromUtf8(advice));
}

// Whether the box's frame shows in the error colour: the middle of its left
// edge, where a plain line edit draws its grey border.
bool FramedInError(QWidget* box) {
  const QImage shown = box->grab().toImage();
  const QColor edge = shown.pixelColor(0, shown.height() / 2);
  return edge.red() > 150 && edge.green() < 90 && edge.blue() < 90;
}

// Price 10 on the example sheet, for a volume of 100.
const QStringList ResultadosDe10{"2.449", "144.9", "55.04622", "789.7", "434.7"};

}  // namespace

class NumberBoxTest : public WindowTest {
  Q_OBJECT
 private slots:
  void init() {
    WindowTest::init();
    FolhaCusto3();
  }

  void theCommaKeyTypesAPointInEveryBox_data() { EveryBox(); }
  void theCommaKeyTypesAPointInEveryBox();
  void aPriceTypedWithTheCommaKeyIsAnalysed();
  void theCommaKeyTypesAPointInThePrompts();
  void aPasteKeepsItsComma();
  void aTextReadInPartIsFlagged_data();
  void aTextReadInPartIsFlagged();
  void theFlagFollowsTheTyping();
  void anyCharacterIsTypedAsItIs();
  void thePromptFlagsItsAnswerWhileTyped();
  void everyBoxTakesAndReadsAnyLength_data() { EveryBox(); }
  void everyBoxTakesAndReadsAnyLength();
  void aLongPriceIsReadWhole();
  void openingFocusesAndSelects_data();
  void openingFocusesAndSelects();
  void ctrlCCopiesTheSelectedPartOfAResult();
};

void NumberBoxTest::theCommaKeyTypesAPointInEveryBox() {
  QFETCH(QString, dialog);
  QFETCH(QString, box);
  Form& form = DialogNamed(dialog);
  open(form);
  auto* field = find<TextBox>(form, qPrintable(box));
  field->clear();
  type(field, "2,5");
  QCOMPARE(field->text(), "2.5");
  // The keypad's decimal key with NumLock on, on the same layout.
  QTest::sendKeyEvent(QTest::Click, field, Qt::Key_Comma, QStringLiteral(","), Qt::KeypadModifier);
  type(field, "1");
  QCOMPARE(field->text(), "2.5.1");
  // Shift and the comma key type "<", which stays.
  QTest::sendKeyEvent(QTest::Click, field, Qt::Key_Less, QStringLiteral("<"), Qt::ShiftModifier);
  QCOMPARE(field->text(), "2.5.1<");
}

// "9,90" typed into the price box shows 9.90 and the results for 9.9.
void NumberBoxTest::aPriceTypedWithTheCommaKeyIsAnalysed() {
  auto& form = open<frmLucro>();
  type(form.txtVolume, "1,5");
  type(form.txtPreco, "9,90");
  QCOMPARE(form.txtPreco->text(), "9.90");
  QCOMPARE(form.txtVolume->text(), "1.5");
  const AnaliseDoPreco analise = AnaliseLucro(ReadCurrency("9.9"));
  const TotaisDoVolume totais = TotaisVolume(ReadCurrency("1.5"));
  QStringList esperados;
  for (single value : {analise.Fator, analise.LucroPct, analise.MargemPct,
                       CurrencyToSingle(totais.FaturaTotal), CurrencyToSingle(totais.ContribTotal)})
    esperados << ToQString(SingleToText(value));
  QCOMPARE(Resultados(form), esperados);
  QCOMPARE(form.txtPreco->partReading(), QString());
}

// The taxes typed again as "2,65" and "0,38" are the rates 2.65 and 0.38.
void NumberBoxTest::theCommaKeyTypesAPointInThePrompts() {
  auto& form = open<frmImpostos>();
  form.txtICMS->clear();
  type(form.txtICMS, "100");
  prompts.answer("18");
  prompts.answer("2,65");
  prompts.answer("0,38");
  click(form.cmdOk);
  QCOMPARE(prompts.seen.size(), 3);
  QCOMPARE(form.txtPISC->text(), "2.65");
  QCOMPARE(form.txtCPMF->text(), "0.38");
  QCOMPARE(Module1::TaxaImpostos, ReadCurrency("0.2103"));
}

void NumberBoxTest::aPasteKeepsItsComma() {
  auto& form = open<frmPreco>();
  paste(form.txtMC, "9,90");
  QCOMPARE(form.txtMC->text(), "9,90");
  // And it reads by the rule: the margin 9.
  QCOMPARE(form.lblPreco1->text(), ToQString(SingleToText(PrecoPorMargem(ReadCurrency("9")))));
}

void NumberBoxTest::aTextReadInPartIsFlagged_data() {
  QTest::addColumn<QString>("flag");
  // Digits left unread: a comma, a grouping, a sign before the number.
  QTest::newRow("9,90") << Flag("9");
  QTest::newRow("R$ 9,90") << Flag("0");
  QTest::newRow("1.234,56") << Flag("1.234",
                                    "tire o ponto dos milhares e use o ponto para decimais");
  QTest::newRow("1.234.567,89") << Flag("1.234",
                                        "tire os pontos dos milhares e use o ponto para decimais");
  QTest::newRow("1 000") << Flag("1", "tire o espaço dos milhares e use o ponto para decimais");
  QTest::newRow("1\u00a0234\u00a0567,89")
      << Flag("1", "tire os espaços dos milhares e use o ponto para decimais");
  QTest::newRow("2.,5") << Flag("2");
  // A long number is quoted in part.
  const QByteArray longNumber = "0." + QByteArray(30, '0') + ",5";
  QTest::newRow(longNumber.constData()) << Flag(qUtf8Printable("0." + QString(18, '0') + "…"));
  // Read as meant: what is left holds no digit.
  QTest::newRow("3 %") << QString();
  QTest::newRow("12abc") << QString();
  QTest::newRow("9.90") << QString();
  QTest::newRow("abc") << QString();
}

// Pasted into the price dialog's margin box, which reads at every change.
void NumberBoxTest::aTextReadInPartIsFlagged() {
  QFETCH(QString, flag);
  const QString text = QString::fromUtf8(QTest::currentDataTag());
  auto& form = open<frmPreco>();
  paste(form.txtMC, text);
  const QString price = ToQString(SingleToText(PrecoPorMargem(ReadCurrency(ToUtf8(text)))));

  QCOMPARE(form.txtMC->text(), text);       // the text as pasted...
  QCOMPARE(form.lblPreco1->text(), price);  // ...read by the rule
  QCOMPARE(form.txtMC->partReading(), flag);
  QCOMPARE(form.txtMC->toolTip(), flag);
  QCOMPARE(form.txtMC->accessibleDescription(), flag);
  QCOMPARE(FramedInError(form.txtMC), !flag.isEmpty());
  QCOMPARE(form.txtMC->accessibleName(), "Margem, %");  // the box keeps its name
  QVERIFY(!FramedInError(form.txtLucro));
  QVERIFY(prompts.seen.isEmpty());
}

// The flag comes with the keystroke that leaves a digit unread and goes with
// the one after which the whole text reads; the box's own tooltip and
// description come back.
void NumberBoxTest::theFlagFollowsTheTyping() {
  auto& form = open<frmPrazo>();
  TextBox* box = form.txtVista;
  box->setToolTip("dica");
  box->setAccessibleDescription("descrição");
  QStringList flags;
  connect(box, &TextBox::Change, this, [&] { flags << box->partReading(); });
  type(box, "1 00");
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Backspace);
  type(box, ".5");
  QCOMPARE(flags, (QStringList{"", "", Flag("1"), Flag("1"), Flag("1"), "", "", "", ""}));
  QCOMPARE(box->text(), "1.5");
  QCOMPARE(box->toolTip(), "dica");
  QCOMPARE(box->accessibleDescription(), "descrição");
  QVERIFY(!FramedInError(box));
}

// Letters beyond Latin-1 and beyond 16 bits arrive whole, one keystroke
// each, and the digit among them is left unread.
void NumberBoxTest::anyCharacterIsTypedAsItIs() {
  auto& form = open<frmPrazo>();
  type(form.txtVista, "R$ 9€😀ção");
  QCOMPARE(form.txtVista->text(), "R$ 9€😀ção");
  QCOMPARE(form.txtVista->partReading(), Flag("0"));
}

void NumberBoxTest::thePromptFlagsItsAnswerWhileTyped() {
  auto& form = open<frmLucro>();
  QStringList flags;
  prompts.replyWith([&](const Prompt&) {
    auto* answer = find<TextBox>(QApplication::activeModalWidget(), "inputBoxAnswer");
    connect(answer, &TextBox::Change, this, [&flags, answer] {
      flags << answer->partReading();
      if (!answer->partReading().isEmpty() && answer->toolTip() != answer->partReading())
        flags << "the tooltip is not the flag";
    });
    prompts.answer("1 0\b\b,5");
  });
  type(form.txtPreco, "0");
  QCOMPARE(prompts.seen, (QList<Prompt>{{"Preço", "Qual será o preço?"}}));
  QCOMPARE(flags, (QStringList{"", "", Flag("1"), "", "", "", ""}));
  QCOMPARE(form.txtPreco->text(), "1.5");  // the answer, written back
}

void NumberBoxTest::everyBoxTakesAndReadsAnyLength() {
  QFETCH(QString, dialog);
  QFETCH(QString, box);
  Form& form = DialogNamed(dialog);
  open(form);
  auto* field = find<TextBox>(form, qPrintable(box));
  field->selectAll();
  // Cut at the toolkit's usual 32767, it would read as 0.
  const QString text = QString(39998, '0') + "12";
  paste(field, text);
  QCOMPARE(field->text().size(), 40000);
  QCOMPARE(ReadNumber(field->Text()), 12.0);
  type(field, "3");
  QCOMPARE(field->text().size(), 40001);
  QVERIFY(prompts.seen.isEmpty());
}

// A 40,000-character price reads the number it holds, 10.
void NumberBoxTest::aLongPriceIsReadWhole() {
  auto& form = open<frmLucro>();
  type(form.txtVolume, "100");
  paste(form.txtPreco, QString(39998, '0') + "10");
  QCOMPARE(Resultados(form), ResultadosDe10);
  QVERIFY(prompts.seen.isEmpty());
}

void NumberBoxTest::openingFocusesAndSelects_data() {
  QTest::addColumn<QString>("dialog");
  QTest::addColumn<QString>("first");       // the box with the focus at the first opening
  QTest::addColumn<QString>("typed");       // typed there, then OK
  QTest::addColumn<QString>("shown");       // what the box then holds
  QTest::addColumn<QString>("focusAgain");  // the focus when it opens again
  // The taxes dialog's preset is replaced, not typed onto; the next opening
  // keeps the focus where it was.
  QTest::newRow("frmImpostos") << "frmImpostos"
                               << "txtICMS"
                               << "12"
                               << "12"
                               << "cmdOk";
  QTest::newRow("frmDespesas") << "frmDespesas"
                               << "txtComissao"
                               << "7"
                               << "7"
                               << "cmdOk";
  QTest::newRow("frmPrazo") << "frmPrazo"
                            << "txtVista"
                            << "100"
                            << "100"
                            << "cmdOk";
  // The profit and price dialogs give the focus to their first box at every
  // opening.
  QTest::newRow("frmLucro") << "frmLucro"
                            << "txtPreco"
                            << "10"
                            << "10"
                            << "txtPreco";
  QTest::newRow("frmPreco") << "frmPreco"
                            << "txtMC"
                            << "50"
                            << "50"
                            << "txtMC";
}

// What a dialog's opening left: the control with the focus, the text
// selected there, and what typing made of it. Taken inside the Show, which
// the act must end whatever it finds.
struct Opening {
  QString focus;
  QString selected;
  QString afterTyping;
};

Opening TypedOnOpening(Form& opened, const QString& keys) {
  if (!QTest::qWaitForWindowActive(&opened))
    qWarning("%s not active", qPrintable(opened.objectName()));
  Opening seen;
  QWidget* focused = opened.focusWidget();
  seen.focus = focused ? focused->objectName() : QString();
  if (auto* box = qobject_cast<TextBox*>(focused)) {
    seen.selected = box->selectedText();
    // As the window system delivers keys: to the focused box.
    WindowTest::type(QApplication::focusWidget(), keys);
    seen.afterTyping = box->text();
  }
  return seen;
}

void NumberBoxTest::openingFocusesAndSelects() {
  QFETCH(QString, dialog);
  QFETCH(QString, first);
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  QFETCH(QString, focusAgain);
  Opening firstOpening;
  QString preset;
  dialogs.expect(dialog, [&](Form& opened) {
    preset = find<TextBox>(opened, qPrintable(first))->text();
    firstOpening = TypedOnOpening(opened, typed);
    click(find(opened, "cmdOk"));
  });
  DialogNamed(dialog).Show(Modal);  // returns when OK hides it
  QCOMPARE(firstOpening.focus, first);
  QCOMPARE(firstOpening.selected, preset);
  QCOMPARE(firstOpening.afterTyping, shown);

  Opening again;
  dialogs.expect(dialog, [&](Form& opened) {
    again = TypedOnOpening(opened, "2");
    opened.close();
  });
  DialogNamed(dialog).Show(Modal);
  QCOMPARE(dialogs.seen, (QStringList{dialog, dialog}));
  QCOMPARE(again.focus, focusAgain);
  if (focusAgain != "cmdOk") {
    QCOMPARE(again.selected, shown);
    QCOMPARE(again.afterTyping, "2");
  }
}

// The result label's selected part, copied with Ctrl+C as the window system
// delivers it, to the box or the button with the focus.
void NumberBoxTest::ctrlCCopiesTheSelectedPartOfAResult() {
  auto& form = open<frmLucro>();
  type(form.txtVolume, "100");
  type(form.txtPreco, "10");
  QCOMPARE(form.lblK1->text(), "2.449");
  // The whole price selected in its box: Ctrl+C there copies it.
  form.txtPreco->selectAll();
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), "10");

  // The mouse drags over "2.4" of the factor; the box's selection goes.
  const QFontMetrics metrics(form.lblK1->font());
  const int y = metrics.height() / 2;
  QTest::mousePress(form.lblK1, Qt::LeftButton, {}, QPoint(0, y));
  QTest::mouseMove(form.lblK1, QPoint(metrics.horizontalAdvance("2.4"), y));
  QTest::mouseRelease(form.lblK1, Qt::LeftButton, {}, QPoint(metrics.horizontalAdvance("2.4"), y));
  QCOMPARE(form.lblK1->selectedText(), "2.4");
  QCOMPARE(QApplication::focusWidget(), form.txtPreco);
  QVERIFY(!form.txtPreco->hasSelectedText());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), "2.4");

  // From the OK button as well.
  QGuiApplication::clipboard()->clear();
  form.cmdOk->setFocus();
  QTest::keyClick(form.cmdOk, Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QGuiApplication::clipboard()->text(), "2.4");
  QVERIFY(form.isVisible());
  QCOMPARE(form.txtPreco->text(), "10");
}

ZORVAN_WINDOW_TEST_MAIN(NumberBoxTest)
#include "NumberBoxTest.moc"
