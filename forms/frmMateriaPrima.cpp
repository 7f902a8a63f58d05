#include "forms/frmMateriaPrima.h"

#include "engine/PedeAteValido.h"
#include "forms/frmZorvan.h"
#include "model/Module1.h"
#include "numbers/NumberText.h"

using namespace Engine;

namespace {

constexpr RegraDoCampo kPerda{ReadPercent, PerdaValida, PercentToText,
                              Mensagem{"Perda não pode ser 100% ou maior!"}, Titulo{"Perda"}};
constexpr RegraDoCampo kPesoEspecifico{ReadCurrency, PesoEspecificoValido, CurrencyToText,
                                       Mensagem{"0 < Peso específico <= 10"},
                                       Titulo{"Peso específico"}};
constexpr RegraDoCampo kCustoKg{ReadCurrency, CustoKgValido, CurrencyToText,
                                Mensagem{"Matéria-prima deve ter um custo!"},
                                Titulo{"Custo de matéria-prima"}};

}  // namespace

frmMateriaPrima::frmMateriaPrima()
    : Form("frmMateriaPrima", "Custos de matéria-prima", 4785, 3780) {
  lblLabel1 = label("lblLabel1", "Digite ou modifique os valores:", {0, 0, 4905, 495});
  lblMP = label("lblMP", "Custo, $/kg", {120, 600, 1815, 495})
              ->tip("Faixa exemplo: (1.00 - 99.99)")
              ->color(255, 0, 0);
  txtMP = textBox("txtMP", "", {2160, 600, 1215, 495}, lblMP);
  lblPE = label("lblPE", "Peso Específico", {120, 1440, 1815, 495})
              ->tip("Faixa exemplo: (0.71 - 7.10)");
  txtPE = textBox("txtPE", "1", {2160, 1440, 1215, 495}, lblPE);
  lblPerda = label("lblPerda", "Perda, %", {120, 2280, 1815, 495})->tip("Faixa exemplo: (0 - 5)");
  txtPerda = textBox("txtPerda", "", {2160, 2280, 1215, 495}, lblPerda);
  lblEmbalagem = label("lblEmbalagem", "Embalagem + Rótulo, $/l", {120, 3120, 1815, 495})
                     ->tip("Faixa exemplo: (0.05 - 0.50)");
  txtEmbalagem = textBox("txtEmbalagem", "", {2160, 3120, 1215, 495}, lblEmbalagem);
  cmdOk = commandButton("cmdOk", "&OK", {3720, 3120, 850, 495});

  tabOrder({txtMP, txtPE, txtPerda, txtEmbalagem, cmdOk});
  on(cmdOk, &CommandButton::Click, &frmMateriaPrima::cmdOk_Click);
}

// All four figures are read before any is tested; the tests then run loss,
// specific weight, cost, each with all its prompts before the next. The
// packaging cost has no rule. The cost per litre and the objective commands
// change only once everything has passed and the cost is computed, so a
// fault on the way leaves both as they were.
void frmMateriaPrima::cmdOk_Click() {
  MateriaPrima materia;
  materia.custoKg = kCustoKg.le(txtMP->Text());
  materia.pesoEspecifico = kPesoEspecifico.le(txtPE->Text());
  materia.perda = kPerda.le(txtPerda->Text());
  materia.embalagem = ReadCurrency(txtEmbalagem->Text());

  materia.perda = PedeAteValido(materia.perda, kPerda, txtPerda);
  materia.pesoEspecifico = PedeAteValido(materia.pesoEspecifico, kPesoEspecifico, txtPE);
  materia.custoKg = PedeAteValido(materia.custoKg, kCustoKg, txtMP);

  const Currency custoLitro = CalculaCustoLitro(materia);
  Module1::CustoLitro = custoLitro;
  instance<frmZorvan>().HabilitaObjetivos();
  Hide();
}
