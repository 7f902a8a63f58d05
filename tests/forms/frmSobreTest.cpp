// The About box: fixed texts and the mailbox picture; only its focused OK
// button answers the keyboard, and opening it changes nothing.

#include "engine_support/WindowTest.h"
#include "forms/Contato.h"
#include "forms/frmSobre.h"
#include "forms/frmZorvan.h"
#include "model/Module1.h"

using namespace Engine;

class frmSobreTest : public WindowTest {
  Q_OBJECT
 private slots:
  void showsTheVersionAndTheContacts();
  void onlyTheFocusedOkAnswersAndNothingChanges();

 private:
  static QWidget* focused() { return QApplication::focusWidget(); }
  static void waitActive(QWidget& window) {
    if (!QTest::qWaitForWindowActive(&window))
      qWarning("%s not active", qPrintable(window.objectName()));
  }
  static bool centred(const QLabel* label) { return label->alignment() & Qt::AlignHCenter; }
  static QList<qint64> folha() {
    using namespace Module1;
    return {CustoLitro.n, TaxaImpostos.n, TaxaComissao.n,
            FreteLitro.n, FaturaLitro.n,  ContribLitro.n};
  }
};

void frmSobreTest::showsTheVersionAndTheContacts() {
  auto& form = open<frmSobre>();
  const QString email = QStringLiteral("mailto: ") + ToQString(Contato::Email);
  checkDesigned(
      form, "Sobre", {4680, 3195},
      {
          {"fraSobre", "", {120, 360, 4455, 2175}, "Versão 3.0a (17/06/2003)"},
          {"lblVersao", "fraSobre", {480, 360, 3615, 375}, "1a. versão: 10/05/2003"},
          {"Image1", "fraSobre", {360, 840, 480, 480}, ""},
          {"Label1", "fraSobre", {1440, 840, 2415, 495}, email},
          {"lblDownload", "fraSobre", {240, 1560, 3855, 615}, ToQString(Contato::Downloads)},
          {"cmdOk", "", {1800, 2640, 1215, 495}, "&OK"},
      });
  if (QTest::currentTestFailed()) return;

  QVERIFY(centred(form.lblVersao));
  QCOMPARE(form.lblVersao->font().family(), QStringLiteral("Arial"));
  QCOMPARE(form.lblVersao->font().pointSizeF(), 8.25 * FontScale());

  // The picture at its own size, grown with the window, not stretched to its place.
  QVERIFY(!form.Image1->stretched());
  QCOMPARE(form.Image1->pixmap().size(), QSize(32, 32));
  QVERIFY(form.Image1->pixmap().hasAlpha());

  QVERIFY(form.Label1->alignment() & Qt::AlignLeft);
  QVERIFY(!form.Label1->testAttribute(Qt::WA_SetFont));  // the default font

  QVERIFY(centred(form.lblDownload));
  QCOMPARE(form.lblDownload->font().family(), QStringLiteral("Arial"));
  QCOMPARE(form.lblDownload->font().pointSizeF(), 9.0 * FontScale());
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
    QTest::keyClick(form.cmdOk, Qt::Key_Escape);
    click(form.Label1);
    click(form.lblDownload);
    QTest::qWait(20);
    QVERIFY(form.isVisible());
    QCOMPARE(focused(), form.cmdOk);
    QTest::keyClick(form.cmdOk, Qt::Key_Return);
  });
  click(main.Image7);
  QVERIFY(first && first->isHidden());
  QCOMPARE(objectives(), disabled);

  main.HabilitaObjetivos();
  dialogs.expect("frmSobre", [&](Form& shown) {
    QCOMPARE(&shown, first);  // hidden, not discarded
    waitActive(shown);
    QTest::keyClick(first->cmdOk, Qt::Key_Space);
  });
  choose(main.mnuAjudaSobre);
  QVERIFY(first->isHidden());
  QCOMPARE(objectives(), (QList<bool>{true, true, true, true}));

  QCOMPARE(folha(), (QList<qint64>{33928, 2500, 0, 0, 0, 0}));
  QCOMPARE(dialogs.seen, (QStringList{"frmSobre", "frmSobre"}));
}

ZORVAN_WINDOW_TEST_MAIN(frmSobreTest)
#include "frmSobreTest.moc"
