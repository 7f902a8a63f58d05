#include "forms/frmDespesas.h"

#include "engine/PedeAteValido.h"
#include "model/Module1.h"
#include "numbers/NumberText.h"

using namespace Engine;

namespace {

constexpr RegraDoCampo kComissao{ReadPercent, TaxaValida, PercentToText,
                                 Mensagem{"0 <= Comissão < 100% !"}, Titulo{"Comissão"}};
constexpr RegraDoCampo kFrete{ReadPercent, TaxaValida, PercentToText,
                              Mensagem{"0 <= Frete < 100% !"}, Titulo{"Frete"}};

}  // namespace

frmDespesas::frmDespesas() : Form("frmDespesas", "Despesas", 4545, 2220) {
  Label1 = label("Label1", "Digite ou modifique os valores:", {0, 0, 4665, 495});
  lblComissao =
      label("lblComissao", "Comissão, %/NF", {120, 600, 1815, 495})->tip("Faixa exemplo: (0 - 7)");
  txtComissao = textBox("txtComissao", "5", {2040, 600, 1215, 495}, lblComissao);
  lblFrete =
      label("lblFrete", "Frete, %/volume", {120, 1440, 1815, 495})->tip("Faixa exemplo: (1 - 5)");
  txtFrete = textBox("txtFrete", "5", {2040, 1440, 1215, 495}, lblFrete);
  cmdOk = commandButton("cmdOk", "&OK", {3480, 1440, 850, 495});

  tabOrder({txtComissao, txtFrete, cmdOk});
  on(cmdOk, &CommandButton::Click, &frmDespesas::cmdOk_Click);
}

// The commission is settled, with all its prompts, before the freight is
// tested. The freight is read like a rate but kept as an amount per litre.
// Neither value is stored until both have passed, so a fault on the way
// (an answer beyond the Currency range) leaves the pair as it was.
void frmDespesas::cmdOk_Click() {
  Currency comissao = kComissao.le(txtComissao->Text());
  Currency frete = kFrete.le(txtFrete->Text());

  comissao = PedeAteValido(comissao, kComissao, txtComissao);
  frete = PedeAteValido(frete, kFrete, txtFrete);

  Module1::TaxaComissao = comissao;
  Module1::FreteLitro = frete;
  Hide();
}
