#include "app/QtPortuguese.h"

#include <QCoreApplication>
#include <QTranslator>

void InstallQtPortuguese() {
  auto* translator = new QTranslator(QCoreApplication::instance());
  // Stored uncompressed, the translation is read in place, where it lies in
  // the program's own file.
  if (translator->load(QStringLiteral(":/qt-pt_BR/qtbase_pt_BR.qm")))
    QCoreApplication::installTranslator(translator);
  else
    delete translator;
}
