#include "forms/frmLucro.h"

#include "engine/PedeAteValido.h"
#include "model/Lucro.h"
#include "model/Module1.h"
#include "numbers/NumberText.h"

using namespace Engine;

namespace {

constexpr RegraDoCampo kPreco{ReadCurrency, PrecoValido, CurrencyToText,
                              Mensagem{"Qual será o preço?"}, Titulo{"Preço"}};

}  // namespace

frmLucro::frmLucro() : Form("frmLucro", "Cálculo do lucro", 5385, 5550) {
  Label1 = label("Label1", "Digite ou modifique os valores:", {0, 0, 5505, 495});
  lblPreco =
      label("lblPreco", "Preço, $", {120, 600, 1815, 255})->tip("Faixa exemplo: (2.50 - 25.00)");
  txtPreco = textBox("txtPreco", "", {120, 960, 1215, 495}, lblPreco);
  fraFrame1 = frame("fraFrame1", "", {2040, 480, 3255, 2415});
  lblK = label("lblK", "Fator = ", {120, 360, 1895, 405}, fraFrame1);
  lblK1 = resultLabel("lblK1", lblK, {2160, 360, 945, 405}, fraFrame1);
  lblLucro = label("lblLucro", "Lucro, % = ", {120, 1080, 1895, 405}, fraFrame1);
  lblLucro1 = resultLabel("lblLucro1", lblLucro, {2160, 1080, 945, 405}, fraFrame1);
  lblMC = label("lblMC", "Margem, % = ", {120, 1800, 1895, 405}, fraFrame1);
  lblMC1 = resultLabel("lblMC1", lblMC, {2160, 1800, 945, 405}, fraFrame1);
  lblVolume =
      label("lblVolume", "Volume, l", {120, 3240, 1815, 255})->tip("Faixa exemplo: (1 - 10000)");
  txtVolume = textBox("txtVolume", "", {120, 3600, 1215, 495}, lblVolume);
  fraFrame2 = frame("fraFrame2", "", {2040, 3120, 3255, 1695});
  lblFatura = label("lblFatura", "Fatura líq., $", {120, 360, 1890, 405}, fraFrame2);
  lblFatura1 = resultLabel("lblFatura1", lblFatura, {2160, 360, 945, 405}, fraFrame2);
  lblContrib = label("lblContrib", "Contribuição, $", {120, 960, 1890, 405}, fraFrame2);
  lblContrib1 = resultLabel("lblContrib1", lblContrib, {2160, 960, 945, 405}, fraFrame2);
  cmdOk = commandButton("cmdOk", "&OK", {4320, 4920, 850, 495});

  tabOrder({txtPreco, txtVolume, cmdOk});
  everyOpeningFocusesFirst();

  on(txtPreco, &TextBox::Change, &frmLucro::txtPreco_Change);
  on(txtVolume, &TextBox::Change, &frmLucro::txtVolume_Change);
  on(cmdOk, &CommandButton::Click, &frmLucro::cmdOk_Click);
}

// Only a price above zero is analysed. A price that had to be asked for is
// written into the box, and that write runs this handler again, nested,
// before it returns; this run then goes on with the price it was given, so
// its results are the ones left standing.
void frmLucro::txtPreco_Change() {
  const Currency preco = PedeAteValido(kPreco.le(txtPreco->Text()), kPreco, txtPreco);

  const AnaliseDoPreco analise = AnaliseLucro(preco);
  lblK1->setCaption(SingleToText(analise.Fator));
  lblLucro1->setCaption(SingleToText(analise.LucroPct));
  lblMC1->setCaption(SingleToText(analise.MargemPct));

  const Currency volume = ReadCurrency(txtVolume->Text());
  const TotaisDoVolume totais = TotaisVolume(volume);
  lblFatura1->setCaption(SingleToText(CurrencyToSingle(totais.FaturaTotal)));
  lblContrib1->setCaption(SingleToText(CurrencyToSingle(totais.ContribTotal)));
}

// The totals of the last price analysed, shown exactly; no price is read.
void frmLucro::txtVolume_Change() {
  const Currency volume = ReadCurrency(txtVolume->Text());
  const TotaisDoVolume totais = TotaisVolume(volume);
  lblFatura1->setCaption(CurrencyToText(totais.FaturaTotal));
  lblContrib1->setCaption(CurrencyToText(totais.ContribTotal));
}

void frmLucro::cmdOk_Click() {
  Hide();
}
