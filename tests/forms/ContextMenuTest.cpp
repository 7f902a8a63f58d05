// What Qt draws itself, read as a user meets it: the context menu of every
// text box, opened by the right button and by the Menu key, in Brazilian
// Portuguese, as the program installs Qt's translation (app/QtPortuguese.h)
// before its first window.

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QWindow>
#include <functional>

#include "app/QtPortuguese.h"
#include "engine_support/WindowTest.h"
#include "forms/frmDespesas.h"
#include "forms/frmImpostos.h"
#include "forms/frmLucro.h"
#include "forms/frmMateriaPrima.h"
#include "forms/frmPrazo.h"
#include "forms/frmPreco.h"
#include "forms_support/NumberBoxes.h"
#include "model_support/Folhas.h"

using namespace Engine;

namespace {

// A text box's own menu, each item as Qt's Brazilian translation names it,
// without its access key's "&" and its shortcut.
const QStringList BoxMenu{"Desfazer", "Refazer", "Recortar",       "Copiar",
                          "Colar",    "Excluir", "Selecionar tudo"};

// The items of the menu that the right button or the Menu key opens over a
// control, each sent to its window as the window system sends it; the menu
// is closed again by Esc. "<no menu>" where none opens. A platform answers
// the Menu key with a context menu event for the window, which goes on to
// the focused control (the offscreen platform, which has no keyboard of its
// own, is sent that event here).
QStringList MenuOver(QWidget* control, bool menuKey) {
  QWidget* window = control->window();
  if (menuKey) {
    control->setFocus(Qt::OtherFocusReason);
    QContextMenuEvent menuKeyEvent(QContextMenuEvent::Keyboard, QPoint(), QPoint());
    QCoreApplication::sendEvent(window->windowHandle(), &menuKeyEvent);
  } else {
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                      control->mapTo(window, control->rect().center()));
  }
  if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 500))
    return {"<no menu>"};
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return {"<not a menu>"};
  QStringList items;
  for (const QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    QString text = action->text().section(QLatin1Char('\t'), 0, 0);
    items << text.remove(QLatin1Char('&'));
  }
  QTest::keyClick(menu, Qt::Key_Escape);
  if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 2000))
    items << "<the menu stayed open>";
  return items;
}

}  // namespace

class ContextMenuTest : public WindowTest {
  Q_OBJECT
 private slots:
  void initTestCase() { InstallQtPortuguese(); }
  void init() {
    WindowTest::init();
    FolhaCusto3();
  }

  void everyBoxMenuIsInPortuguese_data();
  void everyBoxMenuIsInPortuguese();
  void thePromptsAnswerMenuIsInPortuguese_data();
  void thePromptsAnswerMenuIsInPortuguese();
  void theFaultBoxIsInPortuguese();
};

void ContextMenuTest::everyBoxMenuIsInPortuguese_data() {
  QTest::addColumn<QString>("dialog");
  QTest::addColumn<QString>("box");
  QTest::addColumn<bool>("menuKey");
  for (const auto& [dialog, names] : NumberBoxes())
    for (const QString& box : names)
      for (const bool menuKey : {false, true})
        QTest::newRow(qPrintable(
            QStringLiteral("%1.%2 %3").arg(dialog, box, menuKey ? "Menu key" : "right button")))
            << dialog << box << menuKey;
}

void ContextMenuTest::everyBoxMenuIsInPortuguese() {
  QFETCH(QString, dialog);
  QFETCH(QString, box);
  QFETCH(bool, menuKey);
  Form& form = DialogNamed(dialog);
  open(form);
  auto* field = find<TextBox>(form, qPrintable(box));
  QCOMPARE(MenuOver(field, menuKey), BoxMenu);
  // The menu leaves the box as it was.
  QVERIFY(prompts.seen.isEmpty());
}

void ContextMenuTest::thePromptsAnswerMenuIsInPortuguese_data() {
  QTest::addColumn<bool>("menuKey");
  QTest::newRow("right button") << false;
  QTest::newRow("Menu key") << true;
}

// The profit dialog asks for a price when its box reads 0; the menu is
// opened over the prompt's answer field, then the prompt is answered.
void ContextMenuTest::thePromptsAnswerMenuIsInPortuguese() {
  QFETCH(bool, menuKey);
  auto& form = open<frmLucro>();
  QStringList items;
  prompts.replyWith([&](const Prompt&) {
    auto* answer = find<TextBox>(QApplication::activeModalWidget(), "inputBoxAnswer");
    items = MenuOver(answer, menuKey);
    prompts.answer("10");
  });
  type(form.txtPreco, "0");
  QCOMPARE(prompts.seen, (QList<Prompt>{{"Preço", "Qual será o preço?"}}));
  QCOMPARE(items, BoxMenu);
}

// A total beyond the range of amounts: the fault box, a message box of Qt's
// with Qt's own OK, its texts offering no menu.
void ContextMenuTest::theFaultBoxIsInPortuguese() {
  auto& form = open<frmLucro>();
  type(form.txtVolume, "300000000000000");
  QStringList buttons, menus;
  faults.replyWith([&](const QString&) {
    QWidget* box = QApplication::activeModalWidget();
    for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
      buttons << button->text();
    for (QLabel* label : box->findChildren<QLabel*>())
      if (!label->text().isEmpty()) menus << MenuOver(label, false);
    faults.accept();
  });
  type(form.txtPreco, "10");
  QCOMPARE(faults.seen, QStringList{"Estouro de capacidade."});
  QCOMPARE(buttons, QStringList{"OK"});
  QCOMPARE(menus, (QStringList{"<no menu>", "<no menu>"}));
}

ZORVAN_WINDOW_TEST_MAIN(ContextMenuTest)
#include "ContextMenuTest.moc"
