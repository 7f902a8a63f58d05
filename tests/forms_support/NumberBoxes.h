#pragma once

// The dialogs that hold number boxes and their boxes, by name, for the
// window tests that go through every box the same way. Only the windows: no
// test fixture.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

#include "forms/frmDespesas.h"
#include "forms/frmImpostos.h"
#include "forms/frmLucro.h"
#include "forms/frmMateriaPrima.h"
#include "forms/frmPrazo.h"
#include "forms/frmPreco.h"

// Every number box of every dialog, dialog by dialog in the menus' order.
inline const QList<QPair<const char*, QStringList>>& NumberBoxes() {
  static const QList<QPair<const char*, QStringList>> boxes{
      {"frmMateriaPrima", {"txtMP", "txtPE", "txtPerda", "txtEmbalagem"}},
      {"frmImpostos", {"txtICMS", "txtPISC", "txtCPMF"}},
      {"frmDespesas", {"txtComissao", "txtFrete"}},
      {"frmLucro", {"txtPreco", "txtVolume"}},
      {"frmPreco", {"txtMC", "txtLucro"}},
      {"frmPrazo", {"txtVista", "txtDias", "txtTaxa"}},
  };
  return boxes;
}

// The dialog of that name: its instance, made on first use and not shown.
inline Engine::Form& DialogNamed(const QString& dialog) {
  using Engine::Form;
  using Engine::instance;
  static const QMap<QString, std::function<Form&()>> instances{
      {"frmMateriaPrima", [] { return std::ref<Form>(instance<frmMateriaPrima>()); }},
      {"frmImpostos", [] { return std::ref<Form>(instance<frmImpostos>()); }},
      {"frmDespesas", [] { return std::ref<Form>(instance<frmDespesas>()); }},
      {"frmLucro", [] { return std::ref<Form>(instance<frmLucro>()); }},
      {"frmPreco", [] { return std::ref<Form>(instance<frmPreco>()); }},
      {"frmPrazo", [] { return std::ref<Form>(instance<frmPrazo>()); }},
  };
  return instances.value(dialog)();
}
