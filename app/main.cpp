// Start-up: creates the main window, which runs its Form_Load, shows it and
// runs the application until End.

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "forms/frmZorvan.h"

namespace {

// The name under which the package installs the desktop entry, the metainfo
// and the launcher icon. A desktop ties the running window to its launcher by
// it: on Wayland by the desktop file name, on X11 by the class half of
// WM_CLASS, which Qt takes from the application name.
const QString AppId = QStringLiteral("io.github.zorvan.Zorvan");

std::string program = "zorvan";
QtMessageHandler qtMessages = nullptr;

void SayNoDisplay() {
  std::fprintf(stderr,
               "Zorvan: não há tela disponível para abrir a janela (DISPLAY ou WAYLAND_DISPLAY).\n"
               "  Para rodar sem tela, use o Xvfb:  xvfb-run -a %s\n"
               "Zorvan: there is no display to open the window on (DISPLAY or "
               "WAYLAND_DISPLAY).\n"
               "  To run without a display, use Xvfb:  xvfb-run -a %s\n",
               program.c_str(), program.c_str());
}

bool NoDisplayInSight() {
#ifdef Q_OS_WIN
  return false;  // Windows always has its desktop; no variable names it
#else
  return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
         qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

// While the platform starts, a display that cannot be reached ends Qt with an
// abort; say it plainly instead, and keep quiet the platform's own warnings.
void StartUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    SayNoDisplay();
    std::_Exit(EXIT_FAILURE);
  }
  if (context.category && QByteArray(context.category).startsWith("qt.qpa")) return;
  if (qtMessages)
    qtMessages(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The launcher's icon, at the sizes a title bar, a task switcher and a dock
// ask for; built into the program, so that it shows started from anywhere.
QIcon AppIcon() {
  QIcon icon;
  const QDir sizes(QStringLiteral(":/app-icon"));
  for (const QString& picture : sizes.entryList(QDir::Files)) icon.addFile(sizes.filePath(picture));
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 0 && argv[0]) program = argv[0];
  if (NoDisplayInSight()) {
    SayNoDisplay();
    return EXIT_FAILURE;
  }

  qtMessages = qInstallMessageHandler(StartUpMessages);
  QApplication application(argc, argv);
  qInstallMessageHandler(qtMessages);
  QApplication::setApplicationName(AppId);
  QGuiApplication::setDesktopFileName(AppId);
  QApplication::setWindowIcon(AppIcon());
  QApplication::setQuitOnLastWindowClosed(false);  // End ends it

  Forms::instance<frmZorvan>().Show(Forms::Modeless);
  const int exitCode = QApplication::exec();
  Forms::DestroyAll();
  return exitCode;
}
