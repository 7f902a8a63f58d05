// Start-up: creates the main window, which runs its Form_Load, shows it and
// runs the application until End.

#include <QApplication>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "WindowIcon.h"
#include "app/QtPortuguese.h"
#include "forms/frmZorvan.h"

namespace {

// The name under which the package installs the desktop entry, the metainfo
// and the launcher icon. A desktop ties the running window to its launcher by
// it: on Wayland by the desktop file name, on X11 by the class half of
// WM_CLASS, which Qt takes from the application name.
const QString AppId = QStringLiteral("io.github.zorvan.Zorvan");

std::string program = "zorvan";
QtMessageHandler qtMessages = nullptr;
// What the platform said while it started, kept until it is known whether
// the start failed: on success it is noise, on failure it is the reason.
QStringList platformSays;

// Started from a terminal with no desktop behind it (a text console, a remote
// shell without X forwarding): the window can only be opened in a desktop
// session, so say that rather than suggest a display nobody sees.
void SayNoDisplay() {
  std::fprintf(stderr,
               "Zorvan: não há tela disponível para abrir a janela (DISPLAY ou WAYLAND_DISPLAY).\n"
               "  Abra o %s numa sessão gráfica (pelo menu ou num terminal dela).\n"
               "Zorvan: there is no display to open the window on (DISPLAY or "
               "WAYLAND_DISPLAY).\n"
               "  Start %s in a desktop session (from its menu or one of its terminals).\n",
               program.c_str(), program.c_str());
}

// A display is named, or a platform chosen, and still the platform did not
// start: a plugin missing or broken, a display that does not answer. Qt's own
// words name the plugin and the display; they follow the program's line.
void SayPlatformFailed(const QString& fatal) {
  std::fprintf(stderr,
               "Zorvan: a janela não pôde ser aberta; o Qt diz por quê:\n"
               "Zorvan: the window could not be opened; Qt says why:\n");
  for (const QString& line : platformSays) std::fprintf(stderr, "  %s\n", qPrintable(line));
  for (const QString& line : fatal.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
    std::fprintf(stderr, "  %s\n", qPrintable(line));
}

bool NoDisplayInSight() {
#ifdef Q_OS_WIN
  return false;  // Windows always has its desktop; no variable names it
#else
  return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
         qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#endif
}

// A platform that cannot start ends Qt with an abort; say why instead, in
// Qt's words, and end with a failure status.
void StartUpMessages(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    SayPlatformFailed(message);
    std::_Exit(EXIT_FAILURE);
  }
  if (context.category && QByteArray(context.category).startsWith("qt.qpa")) {
    platformSays.append(message);
    return;
  }
  if (qtMessages)
    qtMessages(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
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
  QApplication::setWindowIcon(WindowIcon());
  QApplication::setQuitOnLastWindowClosed(false);  // End ends it
  InstallQtPortuguese();

  Engine::instance<frmZorvan>().Show(Engine::Modeless);
  const int exitCode = QApplication::exec();
  Engine::DestroyAll();
  return exitCode;
}
