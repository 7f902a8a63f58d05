// The form engine, through a small window with the kinds of control and
// event the dialogs use.

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPalette>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

#include "engine_support/WindowTest.h"
#include "numbers/NumberText.h"

using namespace Engine;

namespace {

class frmEnsaio : public Form {
 public:
  frmEnsaio() : Form("frmEnsaio", "Ensaio", 4680, 3120) {
    lblPreco = label("lblPreco", "Preço, $", {120, 120, 1215, 375})->tip("Faixa exemplo: (1 - 5)");
    txtPreco = textBox("txtPreco", "", {120, 480, 1215, 495}, lblPreco);
    lblVolume = label("lblVolume", "Volume, l", {120, 1080, 1215, 375});
    txtVolume = textBox("txtVolume", "1", {120, 1440, 1215, 495}, lblVolume);
    fraFrame1 = frame("fraFrame1", "", {1560, 360, 2895, 1335});
    lblK = label("lblK", "Fator = ", {120, 360, 1215, 405}, fraFrame1);
    lblK1 = resultLabel("lblK1", lblK, {1440, 360, 945, 405}, fraFrame1)->align(Align::Center);
    cmdOk = commandButton("cmdOk", "&OK", {3480, 2280, 850, 495});
    tabOrder({txtPreco, txtVolume, cmdOk});
    on(txtPreco, &TextBox::Change, &frmEnsaio::txtPreco_Change);
    on(txtVolume, &TextBox::GotFocus, &frmEnsaio::txtVolume_GotFocus);
    on(cmdOk, &CommandButton::Click, &frmEnsaio::cmdOk_Click);
  }

  Label* lblPreco;
  TextBox* txtPreco;
  Label* lblVolume;
  TextBox* txtVolume;
  Frame* fraFrame1;
  Label* lblK;
  Label* lblK1;
  CommandButton* cmdOk;

  // What the handlers did, for the tests to read.
  QStringList precoRuns;  // depth:text at each run of txtPreco_Change, and after a write-back
  int gotFocus = 0;
  int okClicks = 0;
  std::optional<FaultKind> faultOnFocus;
  std::optional<FaultKind> faultOnOk;
  bool hideOnOk = false;
  std::function<void()> showOnOk;

 private:
  int depth_ = 0;

  // Like the profit dialog's price: a price that is not above zero is asked
  // for again and written back, which runs this handler again, nested.
  void txtPreco_Change() {
    ++depth_;
    precoRuns << QStringLiteral("%1:%2").arg(depth_).arg(txtPreco->text());
    Currency preco = ReadCurrency(txtPreco->Text());
    if (CurrencyCompare(preco, 0) <= 0) {
      do preco = ReadCurrency(InputBox(Mensagem{"Qual será o preço?"}, Titulo{"Preço"}));
      while (CurrencyCompare(preco, 0) <= 0);
      txtPreco->setText(CurrencyToText(preco));
      precoRuns << QStringLiteral("%1:after write").arg(depth_);
    }
    lblK1->setCaption(CurrencyToText(preco));
    --depth_;
  }

  void txtVolume_GotFocus() {
    ++gotFocus;
    if (faultOnFocus) RaiseFault(*faultOnFocus);
  }

  void cmdOk_Click() {
    ++okClicks;
    if (showOnOk) showOnOk();
    lblK1->setCaption("antes");
    if (faultOnOk) RaiseFault(*faultOnOk);
    lblK1->setCaption("depois");
    if (hideOnOk) Hide();
  }
};

// Two more windows: one to be active while frmEnsaio's handlers run, and a
// dialog for them to open.
class frmOutra : public Form {
 public:
  frmOutra() : Form("frmOutra", "Outra", 2400, 1200) {}
};
class frmDialogo : public Form {
 public:
  frmDialogo() : Form("frmDialogo", "Diálogo", 2400, 1200) {}
};

// The window that a modal box belongs to: the one it is transient for.
QString OwnerOf(const QWidget* box) {
  const QWindow* owner =
      box && box->windowHandle() ? box->windowHandle()->transientParent() : nullptr;
  for (const QWidget* window : QApplication::topLevelWidgets())
    if (owner && window->windowHandle() == owner) return window->objectName();
  return QStringLiteral("<none>");
}

// A window of any size, at a fixed place or where the platform puts it: a
// caption in the top left corner, an OK in the bottom right.
class frmTamanho : public Form {
 public:
  frmTamanho(int width, int height, std::optional<QPoint> at)
      : Form("frmTamanho", "Tamanho", width, height) {
    lblPreco = label("lblPreco", "Preço, $", {120, 120, 1215, 375});
    cmdOk = commandButton("cmdOk", "&OK", {width - 1335, height - 615, 1215, 495});
    if (at) placeClientAt(at->x(), at->y());
  }
  Label* lblPreco;
  CommandButton* cmdOk;
};

}  // namespace

class FormEngineTest : public WindowTest {
  Q_OBJECT
 private slots:
  void controlsArePlacedInTwipsAndNamed();
  void focusStartsOnTheFirstControlAndFollowsTheTabOrder();
  void aWriteRaisesChangeInsideIt();
  void aWriteBackFromAPromptRunsChangeNested();
  void gotFocusComesFromMovingTheFocusNotFromActivation();
  void aFaultIsReportedAndTheHandlerStops_data();
  void aFaultIsReportedAndTheHandlerStops();
  void hideKeepsTheWindowAndTheCloseBoxDiscardsIt();
  void promptReturnsTheAnswerOrEmpty();
  void controlsGrowWithTheFont();
  void aWindowFitsItsScreen_data();
  void aWindowFitsItsScreen();
  void aWindowTooLargeForItsScreenKeepsItsDesignSize();
  void aWindowFitsTheFrameDrawnAroundAnother();
  void promptShowsTwoLines();
  void keypadDecimalKeyTypesAPoint_data();
  void keypadDecimalKeyTypesAPoint();
  void resultLabelCopiesWithoutTakingTheFocus();
  void resultLabelTellsScreenReadersOfEveryChange();
  void onlyAFocusedButtonAnswersEnterOrSpace();
  void whatAHandlerOpensBelongsToItsWindow();
  void theOpenerIsTheHandlersWindowUnlessAnotherIsModal_data();
  void theOpenerIsTheHandlersWindowUnlessAnotherIsModal();
  void aFrameLooksAsTheStyleDrawsAGroupBox();
  void aResultIsDrawnAsAPlainLabelDrawsIt_data();
  void aResultIsDrawnAsAPlainLabelDrawsIt();
  void aResultIsDrawnWholeWhateverTheFont_data();
  void aResultIsDrawnWholeWhateverTheFont();
};

void FormEngineTest::controlsArePlacedInTwipsAndNamed() {
  auto& form = open<frmEnsaio>();
  QCOMPARE(form.windowTitle(), QStringLiteral("Ensaio"));
  QCOMPARE(form.client()->size(), QSize(Pixels(4680), Pixels(3120)));
  checkControl(form.client(), "txtPreco", form.client(), {120, 480, 1215, 495}, "");
  // Inside a frame, relative to the frame.
  checkControl(form.client(), "lblK1", form.fraFrame1, {1440, 360, 945, 405}, "");
  checkControl(form.client(), "lblPreco", form.client(), {120, 120, 1215, 375}, "Preço, $",
               "Faixa exemplo: (1 - 5)");
  if (QTest::currentTestFailed()) return;

  // Screen readers: every box is named by its caption label, and so is the result.
  QCOMPARE(find<QLabel>(form, "lblPreco")->buddy(), find(form, "txtPreco"));
  QCOMPARE(find(form, "txtPreco")->accessibleName(), QStringLiteral("Preço, $"));
  QCOMPARE(find(form, "txtVolume")->accessibleName(), QStringLiteral("Volume, l"));
  QCOMPARE(find(form, "lblK1")->accessibleName(), QStringLiteral("Fator"));
}

void FormEngineTest::focusStartsOnTheFirstControlAndFollowsTheTabOrder() {
  auto& form = open<frmEnsaio>();
  QCOMPARE(QApplication::focusWidget(), form.txtPreco);
  // Labels, frames and the result label take no focus.
  QCOMPARE(focusAfterTabs(3), (QStringList{"txtPreco", "txtVolume", "cmdOk", "txtPreco"}));
}

void FormEngineTest::aWriteRaisesChangeInsideIt() {
  auto& form = open<frmEnsaio>();
  form.txtPreco->setText("7");
  QCOMPARE(form.precoRuns, QStringList{"1:7"});  // already ran when the write returned
  QCOMPARE(form.lblK1->Caption(), "7");
  form.txtPreco->setText("7");  // no change, no Change
  QCOMPARE(form.precoRuns.size(), 1);

  form.precoRuns.clear();
  type(form.txtPreco, "12");  // one Change a keystroke
  QCOMPARE(form.precoRuns, (QStringList{"1:71", "1:712"}));
}

void FormEngineTest::aWriteBackFromAPromptRunsChangeNested() {
  auto& form = open<frmEnsaio>();
  prompts.cancel();
  prompts.answer("abc");
  prompts.answer("2.5");
  type(form.txtPreco, "0");

  // The outer run prompts until 2.5 and writes it; the write runs the
  // handler again, nested, before it returns.
  QCOMPARE(form.precoRuns, (QStringList{"1:0", "2:2.5", "1:after write"}));
  const Prompt price{"Preço", "Qual será o preço?"};
  QCOMPARE(prompts.seen, (QList<Prompt>{price, price, price}));
  QCOMPARE(form.txtPreco->Text(), "2.5");
  QCOMPARE(form.lblK1->Caption(), "2.5");
}

void FormEngineTest::gotFocusComesFromMovingTheFocusNotFromActivation() {
  auto& form = open<frmEnsaio>();
  tab(form.txtPreco);
  QCOMPARE(form.gotFocus, 1);
  click(form.txtPreco);
  click(form.txtVolume);
  QCOMPARE(form.gotFocus, 2);

  // Another window takes the activation and gives it back: the box gets the
  // focus again, but nothing moved into it.
  QWidget other;
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QCOMPARE(QApplication::focusWidget(), form.txtVolume);
  QCOMPARE(form.gotFocus, 2);

  // A fault shown from GotFocus does not bring itself back when its message closes.
  form.faultOnFocus = FaultKind::Overflow;
  faults.accept();
  click(form.txtPreco);
  tab(form.txtPreco);
  QTest::qWait(100);
  QCOMPARE(QApplication::focusWidget(), form.txtVolume);  // back where it was
  QCOMPARE(form.gotFocus, 3);
  QCOMPARE(faults.seen, QStringList{"Estouro de capacidade."});
}

void FormEngineTest::aFaultIsReportedAndTheHandlerStops_data() {
  QTest::addColumn<FaultKind>("kind");
  QTest::addColumn<QString>("message");
  QTest::newRow("overflow") << FaultKind::Overflow << "Estouro de capacidade.";
  QTest::newRow("division by zero") << FaultKind::DivisionByZero << "Divisão por zero.";
  QTest::newRow("invalid operation") << FaultKind::InvalidOperation << "Operação inválida.";
}

void FormEngineTest::aFaultIsReportedAndTheHandlerStops() {
  QFETCH(FaultKind, kind);
  QFETCH(QString, message);
  auto& form = open<frmEnsaio>();
  form.faultOnOk = kind;
  form.hideOnOk = true;
  faults.accept();
  click(form.cmdOk);
  QCOMPARE(faults.seen, QStringList{message});
  QCOMPARE(form.lblK1->Caption(), "antes");  // what ran before the fault stays
  QVERIFY(form.isVisible());                 // nothing after it ran

  // The application goes on.
  form.faultOnOk.reset();
  click(form.cmdOk);
  QCOMPARE(form.okClicks, 2);
  QCOMPARE(form.lblK1->Caption(), "depois");
}

void FormEngineTest::hideKeepsTheWindowAndTheCloseBoxDiscardsIt() {
  frmEnsaio* first = nullptr;
  dialogs.expect("frmEnsaio", [&](Form& shown) {
    first = static_cast<frmEnsaio*>(&shown);
    QCOMPARE(shown.windowModality(), Qt::ApplicationModal);
    QCOMPARE(QApplication::activeModalWidget(), &shown);
    type(first->txtVolume, "5");
    first->hideOnOk = true;
    click(first->cmdOk);
  });
  instance<frmEnsaio>().Show(Modal);  // returns when OK hides it
  QVERIFY(first);
  QVERIFY(!first->isVisible());
  QCOMPARE(&instance<frmEnsaio>(), first);

  dialogs.expect("frmEnsaio", [&](Form& shown) {
    QCOMPARE(&shown, first);
    QCOMPARE(first->txtVolume->Text(), "15");  // the typed text is still there
    shown.close();
  });
  instance<frmEnsaio>().Show(Modal);  // returns when the close box discards it
  QVERIFY(!loaded<frmEnsaio>());
  QCOMPARE(instance<frmEnsaio>().txtVolume->Text(), "1");  // design-time text again
  QCOMPARE(dialogs.seen, (QStringList{"frmEnsaio", "frmEnsaio"}));
}

void FormEngineTest::promptReturnsTheAnswerOrEmpty() {
  prompts.answer("3.456");
  QCOMPARE(InputBox(Mensagem{"Perda não pode ser 100% ou maior!"}, Titulo{"Perda"}), "3.456");
  prompts.answer("ção");
  QCOMPARE(InputBox(Mensagem{"m"}, Titulo{"t"}), "ção");
  prompts.cancel();
  QCOMPARE(InputBox(Mensagem{"m"}, Titulo{"t"}), "");
  prompts.cancelAfterTyping("7");  // what was typed goes with the Cancel
  QCOMPARE(InputBox(Mensagem{"m"}, Titulo{"t"}), "");
  prompts.answer("");
  QCOMPARE(InputBox(Mensagem{"m"}, Titulo{"t"}), "");
  prompts.close();
  QCOMPARE(InputBox(Mensagem{"m"}, Titulo{"t"}), "");
  QCOMPARE(prompts.seen.first(), (Prompt{"Perda", "Perda não pode ser 100% ou maior!"}));
}

// At the font the windows were designed for a twip is a 15th of a pixel; a font twice as
// large makes every window and control twice as large.
void FormEngineTest::controlsGrowWithTheFont() {
  const QFont desktop = QApplication::font();
  const double scale = FontScale();
  QCOMPARE(Pixels(1440), qRound(1440 * scale / 15));
  const QSize client = open<frmEnsaio>().client()->size();
  DestroyAll();

  QFont twice = desktop;
  twice.setPointSizeF(desktop.pointSizeF() * 2);
  QApplication::setFont(twice);
  const double grown = FontScale();
  const QSize grownClient = open<frmEnsaio>().client()->size();
  QApplication::setFont(desktop);
  QVERIFY2(grown > 1.8 * scale && grown < 2.2 * scale, qPrintable(QString::number(grown / scale)));
  QVERIFY(grownClient.width() > 1.8 * client.width() && grownClient.width() < 2.2 * client.width());
  QVERIFY(grownClient.height() > 1.8 * client.height() &&
          grownClient.height() < 2.2 * client.height());
  QCOMPARE(FontScale(), scale);  // measured again for the font of the moment
}

void FormEngineTest::aWindowFitsItsScreen_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  QTest::addColumn<std::optional<QPoint>>("at");
  QTest::addColumn<bool>("smaller");
  // Four fifths of the screen in twips at 15 a pixel: too large at the
  // font's scale, not at the smallest.
  const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size() * 12;
  QTest::newRow("that fits") << 2400 << 1800 << std::optional<QPoint>() << false;
  QTest::newRow("taller") << 4680 << screen.height() << std::optional<QPoint>() << true;
  QTest::newRow("wider") << screen.width() << 3120 << std::optional<QPoint>() << true;
  QTest::newRow("placed low and right")
      << 2400 << 1800 << std::optional<QPoint>(QPoint(screen.width(), screen.height())) << false;
  QTest::newRow("placed and taller")
      << 4680 << screen.height() << std::optional<QPoint>(QPoint(1200, 1200)) << true;
}

// Shrunk where it would not fit, the window keeps its proportions, and its
// font shrinks with it, so that its texts still fit their controls; a
// window at a fixed place comes inside the screen.
void FormEngineTest::aWindowFitsItsScreen() {
  QFETCH(int, width);
  QFETCH(int, height);
  QFETCH(std::optional<QPoint>, at);
  QFETCH(bool, smaller);
  auto* form = new frmTamanho(width, height, at);  // deleted with every window after the test
  form->Show(Modeless);
  QVERIFY(QTest::qWaitForWindowExposed(form));
  const QRect area = form->screen()->availableGeometry();
  QVERIFY2(area.contains(form->frameGeometry()),
           qPrintable(QStringLiteral("frame at %1,%2 %3x%4")
                          .arg(form->frameGeometry().x())
                          .arg(form->frameGeometry().y())
                          .arg(form->frameGeometry().width())
                          .arg(form->frameGeometry().height())));
  QCOMPARE(form->scale() < FontScale(), smaller);
  QCOMPARE(form->client()->size(),
           QSize(Pixels(width, form->scale()), Pixels(height, form->scale())));
  checkControl(form, "cmdOk", form->client(), {width - 1335, height - 615, 1215, 495}, "&OK");
  checkControl(form, "lblPreco", form->client(), {120, 120, 1215, 375}, "Preço, $");
  QVERIFY(FontScale(form->font()) <= form->scale());
  if (smaller) QVERIFY(form->font().pointSizeF() < QApplication::font().pointSizeF());
  if (at && !smaller) {  // moved in as far as it must, give or take a frame's estimate
    const QPoint short_ = area.bottomRight() - form->frameGeometry().bottomRight();
    QVERIFY2(short_.x() <= 8 && short_.y() <= 8,
             qPrintable(QStringLiteral("%1, %2 short").arg(short_.x()).arg(short_.y())));
  }
}

// A screen too small for a window at its design size gets it at that size,
// its title bar's corner in the screen.
void FormEngineTest::aWindowTooLargeForItsScreenKeepsItsDesignSize() {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  auto* form = new frmTamanho(4680, 2 * 15 * area.height(), QPoint(1200, 1200));
  form->Show(Modeless);
  QVERIFY(QTest::qWaitForWindowExposed(form));
  QVERIFY2(qAbs(form->scale() - 1 / form->screen()->devicePixelRatio()) < 1e-6,
           qPrintable(QString::number(form->scale())));
  QVERIFY(area.contains(form->frameGeometry().topLeft()));
  QVERIFY(form->frameGeometry().top() < area.top() + 100);
}

// Once a window is on the screen, the next is fitted for the frame the
// platform drew around it rather than for the guess from the font: placed
// low and right, its frame meets the free area's corner exactly.
void FormEngineTest::aWindowFitsTheFrameDrawnAroundAnother() {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  open<frmOutra>();
  auto* form = new frmTamanho(2400, 1800, QPoint(30 * area.width(), 30 * area.height()));
  form->Show(Modeless);
  QVERIFY(QTest::qWaitForWindowExposed(form));
  QCOMPARE(form->frameGeometry().bottomRight(), area.bottomRight());
}

void FormEngineTest::promptShowsTwoLines() {
  // The lines the message takes in the prompt as shown.
  auto linesShown = [this](const char* message) {
    int lines = 0;
    prompts.cancel();
    QTimer::singleShot(0, [&] {
      auto* text = find<QLabel>(QApplication::activeModalWidget(), "inputBoxMessage");
      lines = text->heightForWidth(text->width()) / text->fontMetrics().lineSpacing();
    });
    InputBox(Mensagem{message}, Titulo{"ICMS"});
    return lines;
  };
  QCOMPARE(linesShown("0 <= ICMS < 100% !"), 1);
  QCOMPARE(linesShown("0 <= ICMS < 100% !\r\nSoma dos impostos deve ser menor que 100!"), 2);
  QCOMPARE(prompts.seen.last().message,
           "0 <= ICMS < 100% !\nSoma dos impostos deve ser menor que 100!");
}

void FormEngineTest::keypadDecimalKeyTypesAPoint_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<QString>("typed");
  QTest::newRow("keypad comma") << int(Qt::Key_Comma) << "," << int(Qt::KeypadModifier) << "2.5";
  QTest::newRow("keypad period") << int(Qt::Key_Period) << "." << int(Qt::KeypadModifier) << "2.5";
  // A comma layout's keypad decimal key: the period key, with a comma as its text.
  QTest::newRow("keypad period giving a comma")
      << int(Qt::Key_Period) << "," << int(Qt::KeypadModifier) << "2.5";
  // The main keyboard's comma key, of the ABNT2 layout and every other.
  QTest::newRow("main comma") << int(Qt::Key_Comma) << "," << int(Qt::NoModifier) << "2.5";
}

void FormEngineTest::keypadDecimalKeyTypesAPoint() {
  QFETCH(int, key);
  QFETCH(QString, text);
  QFETCH(int, modifiers);
  QFETCH(QString, typed);
  auto& form = open<frmEnsaio>();
  form.txtVolume->setText("");
  type(form.txtVolume, "2");
  QTest::sendKeyEvent(QTest::Click, form.txtVolume, Qt::Key(key), text,
                      Qt::KeyboardModifiers(modifiers));
  type(form.txtVolume, "5");
  QCOMPARE(form.txtVolume->text(), typed);
}

void FormEngineTest::resultLabelCopiesWithoutTakingTheFocus() {
  auto& form = open<frmEnsaio>();
  form.txtPreco->setText("2.449");
  QCOMPARE(form.lblK1->focusPolicy(), Qt::NoFocus);
  QVERIFY(form.lblK1->textInteractionFlags() & Qt::TextSelectableByMouse);
  click(form.lblK1);
  QCOMPARE(QApplication::focusWidget(), form.txtPreco);

  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2),
                              form.lblK1->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(form.lblK1, &menuEvent);
  auto* menu = find<QMenu>(form.lblK1, "copyMenu");
  QVERIFY(menu->isVisible());
  QCOMPARE(menu->actions().first()->text(), QStringLiteral("Copiar"));
  QGuiApplication::clipboard()->clear();
  menu->actions().first()->trigger();
  menu->close();
  QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2.449"));
  QVERIFY(!QGuiApplication::clipboard()->mimeData()->hasHtml());
  QCOMPARE(QApplication::focusWidget(), form.txtPreco);
}

// A screen reader reads a result from its description; the change events
// that tell it to read again come only from a platform bridge, which the
// offscreen platform has not (tests/e2e/a11y_zorvan.py counts them).
void FormEngineTest::resultLabelTellsScreenReadersOfEveryChange() {
  auto& form = open<frmEnsaio>();
  QAccessibleInterface* label = QAccessible::queryAccessibleInterface(form.lblK1);
  QCOMPARE(label->role(), QAccessible::StaticText);
  QCOMPARE(label->text(QAccessible::Name), QStringLiteral("Fator"));
  QCOMPARE(label->text(QAccessible::Description), QString());
  type(form.txtPreco, "1");
  QCOMPARE(label->text(QAccessible::Description), QStringLiteral("1"));
  type(form.txtPreco, "2");
  QCOMPARE(label->text(QAccessible::Description), QStringLiteral("12"));
  // Emptied, the box asks for a price and writes the answer back, nested.
  prompts.answer("2.5");
  retype(form.txtPreco, "");
  QCOMPARE(label->text(QAccessible::Description), QStringLiteral("2.5"));
  type(form.txtPreco, "7");
  QCOMPARE(label->text(QAccessible::Description), QStringLiteral("2.57"));
  QCOMPARE(form.lblK1->Caption(), "2.57");
}

void FormEngineTest::onlyAFocusedButtonAnswersEnterOrSpace() {
  auto& form = open<frmEnsaio>();
  QTest::keyClick(form.txtVolume, Qt::Key_Return);
  QTest::keyClick(form.txtVolume, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(form.txtVolume, Qt::Key_Escape);
  QCOMPARE(form.okClicks, 0);
  form.cmdOk->setFocus();
  QTest::keyClick(form.cmdOk, Qt::Key_Escape);
  QCOMPARE(form.okClicks, 0);
  QTest::keyClick(form.cmdOk, Qt::Key_Return);
  QTest::keyClick(form.cmdOk, Qt::Key_Space);
  QCOMPARE(form.okClicks, 2);
  QTest::keyClick(form.cmdOk, Qt::Key_Enter, Qt::KeypadModifier);  // the keypad's Enter
  QCOMPARE(form.okClicks, 3);
  QTest::keyClick(form.txtVolume, Qt::Key_O, Qt::AltModifier);  // its access key
  QTRY_COMPARE(form.okClicks, 4);
}

// A dialog, a prompt and a fault box that a handler opens belong to the
// handler's window, whichever window is active (a screen reader presses a
// control of a window that is not): the window system keeps each above its
// owner and minimises and restores the two together. A dialog is of the
// dialog type, with its close and maximise buttons and no minimise button.
void FormEngineTest::whatAHandlerOpensBelongsToItsWindow() {
  auto& form = open<frmEnsaio>();
  open<frmOutra>();
  QCOMPARE(QApplication::activeWindow()->objectName(), "frmOutra");

  QStringList owners;
  prompts.replyWith([&](const Prompt&) {
    owners << "prompt:" + OwnerOf(QApplication::activeModalWidget());
    prompts.answer("2");
  });
  form.txtPreco->setText("0");
  faults.replyWith([&](const QString&) {
    owners << "fault:" + OwnerOf(QApplication::activeModalWidget());
    faults.accept();
  });
  form.faultOnOk = FaultKind::Overflow;
  Qt::WindowFlags dialogFlags;
  form.showOnOk = [&] {
    dialogs.expect("frmDialogo", [&](Form& shown) {
      owners << "dialog:" + OwnerOf(&shown);
      dialogFlags = shown.windowFlags();
      shown.close();
    });
    instance<frmDialogo>().Show(Modal);
  };
  form.cmdOk->click();
  QCOMPARE(owners, (QStringList{"prompt:frmEnsaio", "dialog:frmEnsaio", "fault:frmEnsaio"}));
  QCOMPARE(dialogFlags & Qt::WindowType_Mask, Qt::Dialog);
  QVERIFY(dialogFlags.testFlags(Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint));
  QVERIFY(!dialogFlags.testFlag(Qt::WindowMinimizeButtonHint));
}

// Whose is what a handler opens, by where the handler runs and what is modal:
// the handler's window, unless it is hidden or a modal box of another window
// is over it; else the top of the modal chain, or the active window. A box
// owned by a window under another's modal box could open beneath that box.
void FormEngineTest::theOpenerIsTheHandlersWindowUnlessAnotherIsModal_data() {
  QTest::addColumn<QString>("handler");  // "" for no handler running
  QTest::addColumn<bool>("handlerShown");
  QTest::addColumn<QString>("modal");  // "" for none, "box" for frmOutra's modal box
  QTest::addColumn<QString>("opener");
  QTest::newRow("no box open") << "frmEnsaio" << true << ""
                               << "frmEnsaio";
  QTest::newRow("the handler's own box") << "box" << true << "box"
                                         << "box";
  QTest::newRow("another window's box over it") << "frmEnsaio" << true << "box"
                                                << "box";
  QTest::newRow("its window hidden") << "frmDialogo" << false << ""
                                     << "frmOutra";
  QTest::newRow("its window hidden, a box open") << "frmDialogo" << false << "box"
                                                 << "box";
  QTest::newRow("no handler running") << "" << true << ""
                                      << "frmOutra";
  QTest::newRow("no handler running, a box open") << "" << true << "box"
                                                  << "box";
}

void FormEngineTest::theOpenerIsTheHandlersWindowUnlessAnotherIsModal() {
  QFETCH(QString, handler);
  QFETCH(bool, handlerShown);
  QFETCH(QString, modal);
  QFETCH(QString, opener);
  open<frmEnsaio>();
  instance<frmDialogo>();
  auto& outra = open<frmOutra>();
  QCOMPARE(QApplication::activeWindow(), &outra);
  QWidget box(&outra, Qt::Dialog);
  box.setObjectName("box");
  auto byName = [&](const QString& name) -> QWidget* {
    if (name == "box") return &box;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->objectName() == name) return window;
    return nullptr;
  };
  QWidget* shownModal = byName(modal);
  QWidget* running = byName(handler);
  if (running && !handlerShown) QVERIFY(!running->isVisible());
  // Shown and taken down again before any event is handled, so that the
  // fixture's watchdog never sees a modal box it was not told of.
  if (shownModal) {
    shownModal->setWindowModality(Qt::ApplicationModal);
    shownModal->show();
    QCOMPARE(QApplication::activeModalWidget(), shownModal);
  }
  QWidget* owner = nullptr;
  if (running) {
    const HandlerOf runs(running);
    owner = HandlerOf::opener();
  } else {
    owner = HandlerOf::opener();
  }
  if (shownModal) {
    shownModal->hide();
    shownModal->setWindowModality(Qt::NonModal);
  }
  QCOMPARE(owner ? owner->objectName() : QString("<none>"), opener);
}

// What a widget itself draws in `region`, without its children or the
// window's background, at the screen's pixel ratio.
QImage DrawnAlone(QWidget* widget, const QRegion& region) {
  const qreal ratio = widget->devicePixelRatioF();
  QImage drawn(widget->size() * ratio, QImage::Format_ARGB32_Premultiplied);
  drawn.setDevicePixelRatio(ratio);
  drawn.fill(Qt::transparent);
  widget->render(&drawn, region.boundingRect().topLeft(), region, {});
  return drawn;
}

// The largest difference of two pictures of one size in any pixel's channel.
int LargestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  }
  return largest;
}

// A frame is drawn once and copied back at every repaint under its labels:
// whole, in the parts a change of two results repaints, and in its upper
// half, where its caption is, it looks as the style draws a group box (to one
// level of rounding), also once its size, caption, state, font, flatness or
// caption's alignment changed. Run at the screen's pixel ratio, and again at
// a ratio of 2 (form_engine_tests_ratio_2), where a picture copied at the
// wrong ratio or from the wrong place shows.
void FormEngineTest::aFrameLooksAsTheStyleDrawsAGroupBox() {
  auto& form = open<frmEnsaio>();
  Frame* frame = form.fraFrame1;
  const QString ratio = qEnvironmentVariable("QT_SCALE_FACTOR");
  if (!ratio.isEmpty()) QCOMPARE(frame->devicePixelRatioF(), ratio.toDouble());
  QGroupBox plain(frame->parentWidget());
  const QRegion underTwoLabels = QRegion(form.lblK->geometry()) + form.lblK1->geometry();
  auto differenceFromPlain = [&] {
    plain.setGeometry(frame->geometry());
    plain.setTitle(frame->title());
    plain.setEnabled(frame->isEnabled());
    plain.setFont(frame->font());
    plain.setFlat(frame->isFlat());
    plain.setAlignment(frame->alignment());
    const QRegion upperHalf(0, 0, frame->width(), frame->height() / 2);
    int largest = 0;
    for (const QRegion& region : {QRegion(frame->rect()), underTwoLabels, upperHalf})
      largest = std::max(largest,
                         LargestDifference(DrawnAlone(frame, region), DrawnAlone(&plain, region)));
    return largest;
  };
  QCOMPARE_LE(differenceFromPlain(), 1);
  frame->resize(frame->width() + Pixels(300), frame->height() - Pixels(120));
  QCOMPARE_LE(differenceFromPlain(), 1);
  frame->setTitle(QStringLiteral("Resultados"));
  QCOMPARE_LE(differenceFromPlain(), 1);
  // The window takes a smaller scale, and with it a smaller font.
  QFont smaller = frame->font();
  smaller.setPointSizeF(smaller.pointSizeF() * 0.75);
  form.setFont(smaller);
  QCOMPARE_LE(differenceFromPlain(), 1);
  frame->setAlignment(Qt::AlignHCenter);
  QCOMPARE_LE(differenceFromPlain(), 1);
  frame->setFlat(true);
  QCOMPARE_LE(differenceFromPlain(), 1);
  frame->setEnabled(false);
  QCOMPARE_LE(differenceFromPlain(), 1);
}

using LabelFeature = void (*)(QLabel*);
Q_DECLARE_METATYPE(LabelFeature)

// Until the user selects some of it, a result label draws its text itself,
// to spare the text document a selectable label keeps: it must look as a
// plain label of the same text, font and alignment, pixel for pixel, at each
// alignment the windows give a result, and with each feature of a label a
// result may come to use.
void FormEngineTest::aResultIsDrawnAsAPlainLabelDrawsIt_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<Qt::Alignment>("alignment");
  QTest::addColumn<LabelFeature>("feature");
  const LabelFeature none = [](QLabel*) {};
  QTest::newRow("left") << "1.050134E+15" << Qt::Alignment(Qt::AlignLeft) << none;
  QTest::newRow("centred") << "-2.5E-07" << Qt::Alignment(Qt::AlignHCenter) << none;
  QTest::newRow("right") << "1234.568" << Qt::Alignment(Qt::AlignRight) << none;
  QTest::newRow("centred, bottom") << "2.449" << (Qt::AlignHCenter | Qt::AlignBottom) << none;
  QTest::newRow("coloured") << "2.449" << Qt::Alignment(Qt::AlignHCenter)
                            << LabelFeature([](QLabel* label) {
                                 QPalette colours = label->palette();
                                 colours.setColor(QPalette::WindowText, QColor(0, 0, 192));
                                 label->setPalette(colours);
                               });
  QTest::newRow("disabled") << "2.449" << Qt::Alignment(Qt::AlignHCenter)
                            << LabelFeature([](QLabel* label) { label->setEnabled(false); });
  QTest::newRow("wrapped") << "1234.568 1234.568 1234.568" << Qt::Alignment(Qt::AlignHCenter)
                           << LabelFeature([](QLabel* label) { label->setWordWrap(true); });
  QTest::newRow("with a margin") << "2.449" << Qt::Alignment(Qt::AlignLeft)
                                 << LabelFeature([](QLabel* label) { label->setMargin(4); });
  QTest::newRow("indented") << "2.449" << Qt::Alignment(Qt::AlignRight)
                            << LabelFeature([](QLabel* label) { label->setIndent(9); });
  QTest::newRow("framed") << "2.449" << Qt::Alignment(Qt::AlignLeft)
                          << LabelFeature([](QLabel* label) {
                               label->setFrameStyle(QFrame::Box | QFrame::Plain);
                             });
  QTest::newRow("in a style sheet")
      << "2.449" << Qt::Alignment(Qt::AlignHCenter) << LabelFeature([](QLabel* label) {
           label->setStyleSheet("color: #c00000; padding-left: 5px; border-bottom: 1px solid");
         });
  QTest::newRow("in a style sheet, disabled")
      << "2.449" << Qt::Alignment(Qt::AlignHCenter) << LabelFeature([](QLabel* label) {
           label->setStyleSheet("QLabel:disabled { color: #00a000 }");
           label->setEnabled(false);
         });
  QTest::newRow("rich text") << "<b>2.449</b>" << Qt::Alignment(Qt::AlignRight)
                             << LabelFeature(
                                    [](QLabel* label) { label->setTextFormat(Qt::RichText); });
  QTest::newRow("a buddy's access key")
      << "&2.449" << Qt::Alignment(Qt::AlignLeft)
      << LabelFeature([](QLabel* label) { label->setBuddy(label->parentWidget()); });
}

void FormEngineTest::aResultIsDrawnAsAPlainLabelDrawsIt() {
  QFETCH(QString, text);
  QFETCH(Qt::Alignment, alignment);
  QFETCH(LabelFeature, feature);
  QWidget window;
  auto* result = new Label(&window);
  result->makeResult(nullptr);
  auto* plain = new QLabel(&window);
  plain->setTextFormat(Qt::PlainText);
  for (QLabel* label : {static_cast<QLabel*>(result), plain}) {
    label->setGeometry(Pixels(120), Pixels(120), Pixels(1815), Pixels(645));
    label->setAlignment(alignment);
    feature(label);
  }
  result->setCaption(ToUtf8(text));
  plain->setText(text);
  plain->setFont(result->font());  // a result drawn smaller to fit is compared at its size
  const QRegion whole(result->rect());
  const QImage drawn = DrawnAlone(plain, whole);
  QVERIFY(drawn != QImage(drawn.size(), drawn.format()));  // not blank
  QCOMPARE(LargestDifference(DrawnAlone(result, whole), drawn), 0);
}

// A result is drawn whole inside its label, in the window's font or smaller,
// after the window's font changed (as it does when the window takes another
// scale), and in a face whose texts lay out a little wider than their
// letters' advances add up to: letter spacing stands for such a face's
// kerning here, its text's advances 99% of the label's width.
void FormEngineTest::aResultIsDrawnWholeWhateverTheFont_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<double>("firstPoints");
  QTest::addColumn<double>("points");          // the window's font when it is drawn
  QTest::addColumn<int>("letterSpacing");      // per cent of each letter's advance
  QTest::addColumn<double>("lettersOfWidth");  // the letters' advances over the width
  QTest::newRow("the window's font grown") << "1234.568" << 8.0 << 12.0 << 100 << 0.75;
  QTest::newRow("the window's font grown much") << "-2.5E-07" << 6.0 << 18.0 << 100 << 0.9;
  QTest::newRow("letters apart, near the edge") << "1234.568" << 10.0 << 10.0 << 102 << 0.99;
  QTest::newRow("letters apart, at the edge") << "1.050134E+15" << 10.0 << 10.0 << 102 << 1.0;
}

void FormEngineTest::aResultIsDrawnWholeWhateverTheFont() {
  QFETCH(QString, text);
  QFETCH(double, firstPoints);
  QFETCH(double, points);
  QFETCH(int, letterSpacing);
  QFETCH(double, lettersOfWidth);
  auto fontOf = [&](double size) {
    QFont font = QApplication::font();
    font.setPointSizeF(size);
    font.setLetterSpacing(QFont::PercentageSpacing, letterSpacing);
    return font;
  };
  QWidget window;
  window.setFont(fontOf(firstPoints));
  auto* result = new Label(&window);
  result->makeResult(nullptr);
  double letters = 0;
  const QFontMetricsF metrics(window.font());
  for (const QChar letter : text) letters += metrics.horizontalAdvance(letter);
  result->resize(int(std::ceil(letters / lettersOfWidth)), Pixels(405));
  result->setCaption(ToUtf8(text));
  window.setFont(fontOf(points));
  result->takeWindowScale(FontScale());
  const double drawn = QFontMetricsF(result->font()).horizontalAdvance(text);
  QVERIFY2(drawn <= result->contentsRect().width(),
           qPrintable(QStringLiteral("%1 px wide in a label of %2 px, at %3 points")
                          .arg(drawn)
                          .arg(result->contentsRect().width())
                          .arg(result->font().pointSizeF())));
  QVERIFY(result->font().pointSizeF() <= points);
}

ZORVAN_WINDOW_TEST_MAIN(FormEngineTest)
#include "FormEngineTest.moc"
