// Works the README's example through the program's own windows, as a user
// would with menu commands, keystrokes and clicks, and saves a picture of the
// profit dialog with its results:
//
//   raw material 2.50 $/kg, specific weight 1.2, loss 3 %, packaging 0.30 $/l;
//   taxes and expenses as their dialogs open (18, 2.65, 0.38; 5 and 5);
//   price 10 $/l, volume 100 l.
//
//   dialog_shots <folder> [<name>]    writes <folder>/<name>, by default
//                                     profit-dialog.png
//
// It needs a display; shots/screenshots.sh runs it on Xvfb.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "engine/FormEngine.h"
#include "forms/frmZorvan.h"

namespace {

// Stops at once, from wherever the run got stuck.
[[noreturn]] void Fail(const QString& message) {
  std::fprintf(stderr, "dialog_shots: %s\n", qPrintable(message));
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

template <class Control>
Control* Find(QWidget& window, const char* name) {
  auto* control = window.findChild<Control*>(name);
  if (!control) Fail(QStringLiteral("%1 has no %2").arg(window.objectName(), name));
  return control;
}

// Replaces a box's text by typing, as after selecting all of it.
void Type(QWidget& window, const char* box, const QString& keys) {
  auto* field = Find<QLineEdit>(window, box);
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, keys);
}

void Click(QWidget& window, const char* button) {
  QTest::mouseClick(Find<QPushButton>(window, button), Qt::LeftButton);
}

void Save(QWidget& window, const QString& path) {
  if (!window.grab().save(path, "PNG")) Fail("cannot write " + path);
  std::printf("wrote %s\n", qPrintable(path));
}

QWidget* ShownWindow(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == name && window->isVisible()) return window;
  return nullptr;
}

// Chooses a command of the main window and works the dialog it opens: `work`
// runs inside the dialog's modal Show, and Choose returns once the dialog is
// hidden again.
void Choose(frmZorvan& main, const char* command, const QString& dialog,
            std::function<void(QWidget&)> work) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, dialog, work = std::move(work)] {
    QWidget* window = ShownWindow(dialog);
    if (!window) return;
    poll->stop();
    poll->deleteLater();
    work(*window);
  });
  poll->start(10);
  Find<QAction>(main, command)->trigger();
  if (ShownWindow(dialog)) Fail(dialog + " is still open");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: dialog_shots <folder> [<picture name>]\n");
    return 2;
  }
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("zorvan"));
  QApplication::setQuitOnLastWindowClosed(false);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const QString picture =
      argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("profit-dialog.png");
  // The desktop setting the picture shows, for the log.
  const QFont font = QApplication::font();
  std::printf("font %s %.1f pt, device pixel ratio %.2f\n", qPrintable(QFontInfo(font).family()),
              font.pointSizeF(), QApplication::primaryScreen()->devicePixelRatio());

  // A prompt or a fault message would wait for an answer that never comes.
  QTimer::singleShot(30000, [] { Fail("a window did not come or go in 30 s"); });

  frmZorvan& main = Engine::instance<frmZorvan>();
  main.Show(Engine::Modeless);
  QTimer::singleShot(0, [&] {
    Choose(main, "mnuCustosMateriaPrima", "frmMateriaPrima", [](QWidget& dialog) {
      Type(dialog, "txtMP", "2.50");
      Type(dialog, "txtPE", "1.2");
      Type(dialog, "txtPerda", "3");
      Type(dialog, "txtEmbalagem", "0.30");
      Click(dialog, "cmdOk");
    });
    Choose(main, "mnuCustosImpostos", "frmImpostos",
           [](QWidget& dialog) { Click(dialog, "cmdOk"); });
    Choose(main, "mnuCustosDespesas", "frmDespesas",
           [](QWidget& dialog) { Click(dialog, "cmdOk"); });
    Choose(main, "mnuObjetivoLucro", "frmLucro", [&](QWidget& dialog) {
      Type(dialog, "txtPreco", "10");
      Type(dialog, "txtVolume", "100");
      Save(dialog, folder.filePath(picture));
      Click(dialog, "cmdOk");
    });
    QApplication::quit();
  });
  const int status = QApplication::exec();
  Engine::DestroyAll();
  return status;
}
