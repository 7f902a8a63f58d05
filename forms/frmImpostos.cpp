#include "forms/frmImpostos.h"

#include "model/Module1.h"
#include "numbers/NumberText.h"

using namespace Engine;

namespace {

// Each prompt states its own rate's range, but only the sum is tested.
constexpr const char* kPromptICMS =
    "0 <= ICMS < 100% !\r\nSoma dos impostos deve ser menor que 100!";
constexpr const char* kPromptPISC =
    "0 <= PIS+COFINS < 100% !\r\nSoma dos impostos deve ser menor que 100!";
constexpr const char* kPromptCPMF =
    "0 <= CPMF < 100% !\r\nSoma dos impostos deve ser menor que 100!";

}  // namespace

frmImpostos::frmImpostos() : Form("frmImpostos", "Impostos", 4680, 2985) {
  lblLabel1 = label("lblLabel1", "Digite ou modifique os valores:", {0, 0, 4800, 495});
  lblICMS = label("lblICMS", "ICMS, %", {120, 600, 1815, 495})->tip("Faixa exemplo: (12 - 18)");
  txtICMS = textBox("txtICMS", "18", {2040, 600, 1215, 495}, lblICMS);
  lblPISC = label("lblPISC", "PIS/COFINS, %", {120, 1440, 1815, 495})
                ->tip("Faixa exemplo: (2.00 - 4.00)");
  txtPISC = textBox("txtPISC", "2.65", {2040, 1440, 1215, 495}, lblPISC);
  lblCPMF =
      label("lblCPMF", "CPMF, %", {120, 2280, 1815, 495})->tip("Faixa exemplo: (0.20 - 0.50)");
  txtCPMF = textBox("txtCPMF", "0.38", {2040, 2280, 1215, 495}, lblCPMF);
  cmdOk = commandButton("cmdOk", "&OK", {3600, 2280, 850, 495});

  tabOrder({txtICMS, txtPISC, txtCPMF, cmdOk});
  on(cmdOk, &CommandButton::Click, &frmImpostos::cmdOk_Click);
}

// A sum that passes as typed is stored and the fields stay as written.
// Otherwise every cycle asks for all three rates, whichever was at fault,
// and the rates of the cycle that passes go back into the fields.
//
// The sum is formed in a local and reaches TaxaImpostos only once it has
// passed. Storing each sum as it is formed would leave a refused one
// (100 % or more, or negative) behind if a later step faulted, say an
// answer beyond the Currency range or three rates whose sum overflows, and
// every price computed afterwards would start from it.
void frmImpostos::cmdOk_Click() {
  Currency icms = ReadPercent(txtICMS->Text());
  Currency pisCofins = ReadPercent(txtPISC->Text());
  Currency cpmf = ReadPercent(txtCPMF->Text());
  Currency soma = SomaImpostos(icms, pisCofins, cpmf);
  if (TaxaValida(soma)) {
    Module1::TaxaImpostos = soma;
    Hide();
    return;
  }

  do {
    icms = ReadPercent(InputBox(Mensagem{kPromptICMS}, Titulo{"ICMS"}));
    pisCofins = ReadPercent(InputBox(Mensagem{kPromptPISC}, Titulo{"PIS/COFINS"}));
    cpmf = ReadPercent(InputBox(Mensagem{kPromptCPMF}, Titulo{"CPMF"}));
    soma = SomaImpostos(icms, pisCofins, cpmf);
  } while (!TaxaValida(soma));
  Module1::TaxaImpostos = soma;

  txtICMS->setText(PercentToText(icms));
  txtPISC->setText(PercentToText(pisCofins));
  txtCPMF->setText(PercentToText(cpmf));
  Hide();
}
