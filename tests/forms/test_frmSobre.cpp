// The About box: fixed texts and the mailbox picture; only its focused OK
// button answers the keyboard, and opening it changes nothing.

#include "WindowTest.h"
#include "forms/Contato.h"
#include "forms/frmSobre.h"
#include "forms/frmZorvan.h"
#include "model/Module1.h"

using namespace Forms;

// Checks the About box in two ways: its designed texts, places and fonts in pixels, and its
// behaviour when opened twice from the main window, first by picture and then by menu. The second
// test sets two cost values beforehand and compares the sheet and the objective commands
// afterwards, so a side effect of opening the box would show. Its handlers run while the box is
// modal and must hide it, or the command that opened it would not return.
class frmSobreTest : public WindowTest {
  Q_OBJECT
 private slots:
  void showsTheVersionAndTheContacts();
  void onlyTheFocusedOkAnswersAndNothingChanges();

 private:
  static QWidget* focused() { return QApplication::focusWidget(); }
  // Qt reports no focus widget while none of the application's windows is active, so focus is read
  // only after this wait. A timeout only warns; the focus check that follows is what fails.
  static void waitActive(QWidget& window) {
    if (!QTest::qWaitForWindowActive(&window))
      qWarning("%s not active", qPrintable(window.objectName()));
  }
  // The alignment is a set of flags that also holds the vertical part, so the bit is tested
  // instead of comparing the whole value.
  static bool centred(const QLabel* label) { return label->alignment() & Qt::AlignHCenter; }
  // Takes the raw integers of the cost sheet, so the comparison is exact and involves no
  // formatting.
  static QList<qint64> folha() {
    using namespace Module1;
    return {CustoLitro.n, TaxaImpostos.n, TaxaComissao.n,
            FreteLitro.n, FaturaLitro.n,  ContribLitro.n};
  }
};

void frmSobreTest::showsTheVersionAndTheContacts() {
  auto& form = open<frmSobre>();
  QCOMPARE(form.windowTitle(), QStringLiteral("Sobre"));
  QCOMPARE(form.client()->size(), QSize(312, 213));

  QCOMPARE(form.fraSobre->title(), QStringLiteral("Versão 3.0a (17/06/2003)"));
  // The frame ends at 24 + 145 = 169, above the OK button, which starts at 176 in the same client
  // area.
  QCOMPARE(form.fraSobre->geometry(), QRect(8, 24, 297, 145));

  // Geometry is relative to the parent, so the parent is checked too: x = 32 in a frame at x = 8
  // is 40 in the client area.
  QCOMPARE(form.lblVersao->parentWidget(), form.fraSobre);
  QCOMPARE(form.lblVersao->Caption(), "1a. versão: 10/05/2003");
  QCOMPARE(form.lblVersao->geometry(), QRect(32, 24, 241, 25));
  QVERIFY(centred(form.lblVersao));
  QCOMPARE(form.lblVersao->font().family(), QStringLiteral("Arial"));
  QCOMPARE(form.lblVersao->font().pointSizeF(), 8.25);

  // The picture at its own size, not stretched to its place.
  QCOMPARE(form.Image1->parentWidget(), form.fraSobre);
  QCOMPARE(form.Image1->geometry(), QRect(24, 56, 32, 32));
  // The place and the pixmap are both 32 by 32, so sizes alone could not tell a stretched picture
  // from an unstretched one.
  QVERIFY(!form.Image1->stretched());
  QCOMPARE(form.Image1->pixmap().size(), QSize(32, 32));
  QVERIFY(form.Image1->pixmap().hasAlpha());

  QCOMPARE(form.Label1->parentWidget(), form.fraSobre);
  QCOMPARE(form.Label1->text(), QStringLiteral("mailto: ") + ToQString(Contato::Email));
  QCOMPARE(form.Label1->geometry(), QRect(96, 56, 161, 33));
  QVERIFY(form.Label1->alignment() & Qt::AlignLeft);
  QVERIFY(!form.Label1->testAttribute(Qt::WA_SetFont));  // the default font

  QCOMPARE(form.lblDownload->parentWidget(), form.fraSobre);
  QCOMPARE(form.lblDownload->text(), ToQString(Contato::Downloads));
  QCOMPARE(form.lblDownload->geometry(), QRect(16, 104, 257, 41));
  QVERIFY(centred(form.lblDownload));
  QCOMPARE(form.lblDownload->font().family(), QStringLiteral("Arial"));
  QCOMPARE(form.lblDownload->font().pointSizeF(), 9.0);

  QCOMPARE(form.cmdOk->parentWidget(), form.client());
  QCOMPARE(form.cmdOk->text(), QStringLiteral("&OK"));
  QCOMPARE(form.cmdOk->geometry(), QRect(120, 176, 81, 33));
}

// Esc, Enter elsewhere and clicks on the addresses do nothing; Enter and
// Space on the focused OK hide the box. The cost sheet and the objective
// commands are as they were, disabled or enabled.
void frmSobreTest::onlyTheFocusedOkAnswersAndNothingChanges() {
  auto& main = open<frmZorvan>();
  Module1::CustoLitro = Currency{33928};
  Module1::TaxaImpostos = Currency{2500};
  const auto objectives = [&] {
    return QList<bool>{main.mnuObjetivoLucro->isEnabled(), main.mnuObjetivoPreco->isEnabled(),
                       main.Image4->isEnabled(), main.Image5->isEnabled()};
  };
  const QList<bool> disabled{false, false, false, false};
  QCOMPARE(objectives(), disabled);

  frmSobre* first = nullptr;
  dialogs.expect("frmSobre", [&](Form& shown) {
    auto& form = static_cast<frmSobre&>(shown);
    first = &form;
    waitActive(form);
    QCOMPARE(focused(), form.cmdOk);
    // A key the button ignores passes on to its parents, so this offers Escape to the form as
    // well.
    QTest::keyClick(form.cmdOk, Qt::Key_Escape);
    click(form.Label1);
    click(form.lblDownload);
    // Gives a hide that was only queued the time to happen before visibility is checked.
    QTest::qWait(20);
    QVERIFY(form.isVisible());
    QCOMPARE(focused(), form.cmdOk);
    QTest::keyClick(form.cmdOk, Qt::Key_Return);
  });
  click(main.Image7);
  // The pointer is still null if the box never came, so it is tested before use.
  QVERIFY(first && first->isHidden());
  QCOMPARE(objectives(), disabled);

  // The second pass starts with the commands enabled: the first could only show that opening the
  // box does not enable them, this one that it does not disable them.
  main.HabilitaObjetivos();
  dialogs.expect("frmSobre", [&](Form& shown) {
    QCOMPARE(&shown, first);  // hidden, not discarded
    waitActive(shown);
    QTest::keyClick(first->cmdOk, Qt::Key_Space);
  });
  choose(main.mnuAjudaSobre);
  QVERIFY(first->isHidden());
  QCOMPARE(objectives(), (QList<bool>{true, true, true, true}));

  // The first two are the values set above; the other four must have been zero from the start and
  // have stayed so.
  QCOMPARE(folha(), (QList<qint64>{33928, 2500, 0, 0, 0, 0}));
  QCOMPARE(dialogs.seen, (QStringList{"frmSobre", "frmSobre"}));
}

ZORVAN_WINDOW_TEST_MAIN(frmSobreTest)
#include "test_frmSobre.moc"
