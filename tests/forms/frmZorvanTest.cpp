// The main window: its menus and pictures, the gate of the objective
// commands, the commands that open the dialogs, and the end.

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "engine_support/WindowTest.h"
#include "forms/frmImpostos.h"
#include "forms/frmZorvan.h"

using namespace Engine;

// Drives the real main window with clicks, menu choices, keys and accessibility presses, then
// compares what the window and the fixture report. Each test opens frmZorvan afresh and works on
// that one reference. A test that opens a dialog registers a handler with dialogs.expect before
// giving the command, because the command returns only once the handler has dismissed the dialog;
// dialogs.seen then lists what came, in order. The objective commands need HabilitaObjetivos
// first, and the ending tests read ended and exitCode.
class frmZorvanTest : public WindowTest {
  Q_OBJECT
 private slots:
  void captionClientAreaAndTexts();
  void menuBarHasEveryMenuAndItemInOrder();
  // Qt Test pairs a test with its rows by name: the slot with the _data suffix runs first, then
  // the test once for each row. Renaming one means renaming both.
  void picturesSitInTheStripWithTheirTooltips_data();
  void picturesSitInTheStripWithTheirTooltips();
  void theStripFollowsTheWidthAndNothingElseMoves();
  void loadDisablesTheObjectiveCommands();
  void screenReadersMeetThePicturesAsButtons();
  void eachCommandOpensItsDialogModally_data();
  void eachCommandOpensItsDialogModally();
  void accessKeysChooseMenuItems();
  void exitEndsTheApplicationWhateverWasOpened_data();
  void exitEndsTheApplicationWhateverWasOpened();
  void closeBoxEndsTheApplication();
};

void frmZorvanTest::captionClientAreaAndTexts() {
  auto& main = open<frmZorvan>();
  checkDesigned(main, "Calcule o lucro", {5220, 3480},
                {
                    {"fraFrame1", "", {360, 720, 4455, 2415}, ""},
                    {"lblLabel1",
                     "fraFrame1",
                     {360, 360, 3735, 1335},
                     "Entre com os custos primeiro e depois calcule o lucro para um determinado "
                     "preço ou o preço para um determinado lucro.  Se preferir, calcule um preço "
                     "a prazo entrando com os juros e o período."},
                    {"lblLabel2",
                     "fraFrame1",
                     {360, 1800, 3735, 495},
                     "Use o teclado numérico (para decimais, use ponto em vez de vírgula!)"},
                });
  // A failed Qt Test check returns only from the function it stands in, so a failure inside the
  // helper has to be asked for here before the test goes on to use the control.
  if (QTest::currentTestFailed()) return;
  auto* lblLabel2 = find<QLabel>(main, "lblLabel2");
  QCOMPARE(lblLabel2->font().family(), QStringLiteral("Arial"));
  QCOMPARE(lblLabel2->font().pointSizeF(), 8.25 * FontScale());
}

void frmZorvanTest::menuBarHasEveryMenuAndItemInOrder() {
  auto& main = open<frmZorvan>();
  QStringList bar;
  for (QAction* top : find<QMenuBar>(main.window(), "")->actions()) {
    QStringList items;
    // Each item becomes one text of name and caption, with a mark added for a separator, a
    // shortcut or a check box. The expected list has no marks, so giving mnuAjudaSobre a shortcut
    // would read "mnuAjudaSobre &Sobre shortcut" and fail, as would a missing, extra or moved
    // item.
    for (QAction* item : top->menu()->actions())
      items << item->objectName() + " " + item->text() + (item->isSeparator() ? " |" : "") +
                   (item->shortcut().isEmpty() ? "" : " shortcut") +
                   (item->isCheckable() ? " check" : "");
    bar << top->menu()->objectName() + " " + top->text() + ": " + items.join(", ");
  }
  QCOMPARE(bar, (QStringList{
                    "mnuCustos &Custos: mnuCustosMateriaPrima &Matéria-Prima, mnuCustosImpostos "
                    "&Impostos, mnuCustosDespesas &Despesas",
                    "mnuObjetivo &Objetivo: mnuObjetivoLucro &Lucro, mnuObjetivoPreco &Preço",
                    "mnuParcelamento &Parcelamento: mnuParcelamentoPrecoAPrazo Preço a pra&zo",
                    "mnuAjuda &Ajuda: mnuAjudaSobre &Sobre",
                    "mnuArquivo &Arquivo: mnuArquivoSair &Sair",
                }));
}

void frmZorvanTest::picturesSitInTheStripWithTheirTooltips_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QRect>("place");  // twips inside the strip's border
  QTest::addColumn<QString>("tooltip");
  QTest::newRow("Image1") << "Image1" << QRect(0, 0, 480, 360) << "Matéria-prima";
  QTest::newRow("Image2") << "Image2" << QRect(600, 0, 480, 360) << "Impostos";
  QTest::newRow("Image3") << "Image3" << QRect(1200, 0, 480, 360) << "Despesas";
  QTest::newRow("Image4") << "Image4" << QRect(1800, 0, 480, 360) << "Preço";
  // The one picture taller than the rest: 435 twips against 360.
  QTest::newRow("Image5") << "Image5" << QRect(2400, 0, 480, 435) << "Lucro";
  QTest::newRow("Image6") << "Image6" << QRect(3000, 0, 480, 360) << "Preço a prazo";
  QTest::newRow("Image7") << "Image7" << QRect(3720, 0, 480, 360) << "Sobre";
  QTest::newRow("Image8") << "Image8" << QRect(4440, 0, 480, 360) << "Sair";
}

void frmZorvanTest::picturesSitInTheStripWithTheirTooltips() {
  QFETCH(QString, name);
  QFETCH(QRect, place);
  QFETCH(QString, tooltip);
  auto& main = open<frmZorvan>();
  auto* strip = find<PictureBox>(main, "Picture1");
  // The parent passed is the strip's inside, not the strip, so the places count from within its
  // border.
  checkControl(strip, qPrintable(name), strip->inside(),
               {place.x(), place.y(), place.width(), place.height()}, "", tooltip);
  if (QTest::currentTestFailed()) return;
  // Stretching happens in the control, and the pixmap keeps its own size. At 96 dpi, 15 twips to
  // the pixel, a place of 480 by 360 is 32 by 24 pixels, yet the pixmap must still be 32 by 32.
  auto* picture = find<Picture>(strip, qPrintable(name));
  QVERIFY(picture->stretched());
  QCOMPARE(picture->pixmap().size(), QSize(32, 32));
}

void frmZorvanTest::theStripFollowsTheWidthAndNothingElseMoves() {
  auto& main = open<frmZorvan>();
  auto* strip = find(main, "Picture1");
  const int height = Pixels(495);
  QCOMPARE(strip->geometry(), QRect(0, 0, Pixels(5220), height));
  // Taken before the resize, so the comparison at the end is with where the controls really were.
  const QRect frame = find(main, "fraFrame1")->geometry();
  const QRect image8 = find(main, "Image8")->geometry();

  // The size is in pixels, not twips. The height grows too, so a strip that also followed the
  // height would fail the check on its geometry.
  main.resize(600, main.height() + 100);
  // The client area may get its new width only when events are processed, so this waits for it
  // before the strip is measured.
  QTRY_COMPARE(main.client()->width(), 600);
  QCOMPARE(strip->geometry(), QRect(0, 0, 600, height));
  QCOMPARE(find(main, "fraFrame1")->geometry(), frame);
  QCOMPARE(find(main, "Image8")->geometry(), image8);
}

void frmZorvanTest::loadDisablesTheObjectiveCommands() {
  auto& main = open<frmZorvan>();
  QVERIFY(!main.mnuObjetivoLucro->isEnabled());
  QVERIFY(!main.mnuObjetivoPreco->isEnabled());
  QVERIFY(!main.Image4->isEnabled());
  QVERIFY(!main.Image5->isEnabled());
  // The gate covers just the two objective items and their two pictures; these others work from
  // the start.
  QVERIFY(main.mnuCustosMateriaPrima->isEnabled() && main.mnuParcelamentoPrecoAPrazo->isEnabled());
  QVERIFY(main.Image1->isEnabled() && main.Image6->isEnabled());

  // Greyed and dead: no dialog comes (the watchdog would report one).
  click(main.Image4);
  click(main.Image5);
  choose(main.mnuObjetivoLucro);
  choose(main.mnuObjetivoPreco);
  QVERIFY(dialogs.seen.isEmpty());

  main.HabilitaObjetivos();
  QVERIFY(main.mnuObjetivoLucro->isEnabled() && main.mnuObjetivoPreco->isEnabled());
  QVERIFY(main.Image4->isEnabled() && main.Image5->isEnabled());
}

void frmZorvanTest::screenReadersMeetThePicturesAsButtons() {
  auto& main = open<frmZorvan>();
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&main);
  QCOMPARE(window->role(), QAccessible::Window);
  QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Calcule o lucro"));
  // The dialog is asked for its role without being shown, in contrast to the main window's role
  // above.
  QCOMPARE(QAccessible::queryAccessibleInterface(&instance<frmImpostos>())->role(),
           QAccessible::Dialog);

  QStringList buttons;
  for (Picture* picture : {main.Image1, main.Image2, main.Image3, main.Image4, main.Image5,
                           main.Image6, main.Image7, main.Image8}) {
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(picture);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
    // The names expected are the tooltip texts, and the disabled mark puts the state of the gate
    // into the same comparison.
    buttons << button->text(QAccessible::Name) + (button->state().disabled ? " disabled" : "");
  }
  QCOMPARE(buttons, (QStringList{"Matéria-prima", "Impostos", "Despesas", "Preço disabled",
                                 "Lucro disabled", "Preço a prazo", "Sobre", "Sair"}));

  // Pressed from the event loop, as a click: a disabled one does nothing.
  auto pressed = [](Picture* picture) {
    QAccessible::queryAccessibleInterface(picture)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    // Gives the event loop time to deliver the press. Without the wait, the checks that nothing
    // opened would pass before anything could have.
    QTest::qWait(50);
  };
  pressed(main.Image4);
  QVERIFY(dialogs.seen.isEmpty());
  main.HabilitaObjetivos();
  QVERIFY(!QAccessible::queryAccessibleInterface(main.Image4)->state().disabled);
  // Nor does one while a dialog is modal over the main window.
  dialogs.expect("frmLucro", [&](Form& shown) {
    // Image2 is enabled and would open frmImpostos, so only the modal dialog can hold it back; a
    // second name in dialogs.seen would show that it did not.
    pressed(main.Image2);
    shown.Hide();
  });
  pressed(main.Image4);
  QCOMPARE(dialogs.seen, QStringList{"frmLucro"});
}

void frmZorvanTest::eachCommandOpensItsDialogModally_data() {
  QTest::addColumn<QString>("picture");
  QTest::addColumn<QString>("menuItem");
  QTest::addColumn<QString>("dialog");
  QTest::newRow("raw material") << "Image1"
                                << "mnuCustosMateriaPrima"
                                << "frmMateriaPrima";
  QTest::newRow("taxes") << "Image2"
                         << "mnuCustosImpostos"
                         << "frmImpostos";
  QTest::newRow("expenses") << "Image3"
                            << "mnuCustosDespesas"
                            << "frmDespesas";
  // Image4 goes with frmLucro and Image5 with frmPreco, although their tooltips read Preço and
  // Lucro.
  QTest::newRow("profit") << "Image4"
                          << "mnuObjetivoLucro"
                          << "frmLucro";
  QTest::newRow("price") << "Image5"
                         << "mnuObjetivoPreco"
                         << "frmPreco";
  QTest::newRow("instalment") << "Image6"
                              << "mnuParcelamentoPrecoAPrazo"
                              << "frmPrazo";
  QTest::newRow("about") << "Image7"
                         << "mnuAjudaSobre"
                         << "frmSobre";
}

void frmZorvanTest::eachCommandOpensItsDialogModally() {
  QFETCH(QString, picture);
  QFETCH(QString, menuItem);
  QFETCH(QString, dialog);
  auto& main = open<frmZorvan>();
  main.HabilitaObjetivos();

  // The picture opens the dialog; while it is open the main window takes no input.
  Form* opened = nullptr;
  dialogs.expect(dialog, [&](Form& shown) {
    // Kept to prove below that the menu item shows this same object, hidden in between and not
    // built anew.
    opened = &shown;
    QCOMPARE(shown.windowModality(), Qt::ApplicationModal);
    QVERIFY(shown.isVisible());
    QCOMPARE(QApplication::activeModalWidget(), &shown);
    shown.Hide();
  });
  click(find(main, qPrintable(picture)));
  QCOMPARE(dialogs.seen, QStringList{dialog});

  // The menu item opens the same instance.
  dialogs.expect(dialog, [&](Form& shown) {
    QCOMPARE(&shown, opened);
    // Closed this time, not hidden: closing a dialog must also end its modal state, yet leave the
    // main window open and the application running.
    shown.close();
  });
  choose(find<QAction>(main, qPrintable(menuItem)));
  QCOMPARE(dialogs.seen, (QStringList{dialog, dialog}));
  QVERIFY(main.isVisible());
  QVERIFY(!ended);
}

void frmZorvanTest::accessKeysChooseMenuItems() {
  auto& main = open<frmZorvan>();
  dialogs.expect("frmImpostos");
  QTest::keyClick(&main, Qt::Key_C, Qt::AltModifier);
  // The menu has to be up before the next key, which is sent to the menu itself and not to the
  // window.
  QTRY_VERIFY(main.mnuCustos->isVisible());
  QTest::keyClick(main.mnuCustos, Qt::Key_I);  // "&Impostos"
  QCOMPARE(dialogs.seen, QStringList{"frmImpostos"});
}

void frmZorvanTest::exitEndsTheApplicationWhateverWasOpened_data() {
  QTest::addColumn<bool>("byPicture");
  QTest::newRow("Image8") << true;
  QTest::newRow("mnuArquivoSair") << false;
}

void frmZorvanTest::exitEndsTheApplicationWhateverWasOpened() {
  QFETCH(bool, byPicture);
  auto& main = open<frmZorvan>();
  dialogs.expect("frmImpostos", [](Form& shown) { shown.Hide(); });
  // Leaves a dialog loaded but hidden, so that the exit has more than the main window to unload.
  click(main.Image2);
  QVERIFY(loaded<frmImpostos>());

  if (byPicture)
    click(main.Image8);
  else
    choose(main.mnuArquivoSair);
  QVERIFY(ended);
  QCOMPARE(exitCode, 0);
  QVERIFY(!loaded<frmImpostos>());
  QVERIFY(!loaded<frmZorvan>());
  // The reference is still used after the form counts as unloaded, so unloading must not destroy
  // the object at once.
  QVERIFY(!main.isVisible());
}

void frmZorvanTest::closeBoxEndsTheApplication() {
  auto& main = open<frmZorvan>();
  // Closing the main window has to end things just as the exit command does, with code 0.
  main.close();
  QVERIFY(ended);
  QCOMPARE(exitCode, 0);
  QVERIFY(!loaded<frmZorvan>());
}

ZORVAN_WINDOW_TEST_MAIN(frmZorvanTest)
#include "frmZorvanTest.moc"
