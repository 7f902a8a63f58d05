#include "engine/FaultReport.h"

#include "engine/Activation.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace Forms {

QString FaultText(FaultKind kind) {
  switch (kind) {
    case FaultKind::Overflow:
      return QStringLiteral("Estouro de capacidade");
    case FaultKind::DivisionByZero:
      return QStringLiteral("Divisão por zero");
    case FaultKind::InvalidOperation:
      return QStringLiteral("Operação inválida");
  }
  return QStringLiteral("Erro de cálculo");
}

void ReportFault(const ArithmeticFault& fault) {
  ActivationReturn activation;
  // Over the window in which the fault arose; owned here, so that it is
  // gone before the handler's window could be.
  QPointer<QMessageBox> box = new QMessageBox(
      QMessageBox::Critical, QStringLiteral("Erro de cálculo"),
      FaultText(fault.kind()) + QLatin1Char('.'), QMessageBox::Ok, QApplication::activeWindow());
  box->setObjectName(QStringLiteral("faultMessage"));
  box->setInformativeText(QStringLiteral("O cálculo foi interrompido neste passo."));
  box->exec();
  delete box;
}

}  // namespace Forms
