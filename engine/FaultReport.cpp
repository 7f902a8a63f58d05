#include "engine/FaultReport.h"

#include "engine/Activation.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>

namespace Engine {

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

namespace {

// A message box takes the width of its texts, and the window manager cuts a
// title wider than that ("Erro… culo"). The box is made as wide as the title
// in a bold title-bar font, with room beside it for the window manager's
// icon and buttons.
void WideEnoughForTitle(QMessageBox& box) {
  QFont titleFont = box.font();
  titleFont.setBold(true);
  if (titleFont.pointSizeF() > 0) titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
  const QFontMetrics metrics(titleFont);
  const int width = metrics.horizontalAdvance(box.windowTitle()) + 6 * metrics.height();
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// The box wraps its second sentence at a width of its own choosing, whatever
// room it has, and breaks a short sentence in two; both sentences are short
// enough to stand on one line at any font.
void KeepOnOneLine(QMessageBox& box) {
  for (QLabel* label : box.findChildren<QLabel*>()) label->setWordWrap(false);
}

}  // namespace

void ReportFault(const ArithmeticFault& fault) {
  ActivationReturn activation;
  // Over the window in which the fault arose; owned here, so that it is
  // gone before the handler's window could be.
  QPointer<QMessageBox> box = new QMessageBox(
      QMessageBox::Critical, QStringLiteral("Erro de cálculo"),
      FaultText(fault.kind()) + QLatin1Char('.'), QMessageBox::Ok, HandlerOf::opener());
  box->setObjectName(QStringLiteral("faultMessage"));
  box->setInformativeText(QStringLiteral("O cálculo foi interrompido neste passo."));
  KeepOnOneLine(*box);
  WideEnoughForTitle(*box);
  box->exec();
  delete box;
}

}  // namespace Engine
