// Start-up: creates the main window, which runs its Form_Load, shows it and
// runs the application until End.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "forms/frmZorvan.h"

namespace {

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
  return qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
         qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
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
  QApplication::setApplicationName(QStringLiteral("zorvan"));
  QApplication::setQuitOnLastWindowClosed(false);  // End ends it

  Forms::instance<frmZorvan>().Show(Forms::Modeless);
  const int exitCode = QApplication::exec();
  Forms::DestroyAll();
  return exitCode;
}
