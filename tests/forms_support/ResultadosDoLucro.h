#pragma once

// What the profit dialog shows, read the same way by its window tests and by
// the keystroke benchmark. Only the dialog itself: no test fixture.

#include <QStringList>

#include "forms/frmLucro.h"

// The texts of the five result labels: factor, profit, margin, invoice and
// contribution, in that order.
inline QStringList Resultados(const frmLucro& form) {
  QStringList shown;
  for (const Engine::Label* result :
       {form.lblK1, form.lblLucro1, form.lblMC1, form.lblFatura1, form.lblContrib1})
    shown << result->text();
  return shown;
}
