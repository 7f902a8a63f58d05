/*
 * Lays out two input boxes that share one result label. Each box's Change handler reads its own
 * text, computes a price from it and writes the label; OK only hides the form.
 */
#include "forms/frmPreco.h"

#include "model/Preco.h"
#include "numbers/NumberText.h"

using namespace Engine;

frmPreco::frmPreco() : Form("frmPreco", "Calcule o preço", 4680, 3120) {
  placeClientAt(2580, 2880);

  lblInfo = label("lblInfo", "Digite ou modifique os valores:", {0, 0, 4800, 495});
  lblMC = label("lblMC", "Margem, %", {120, 720, 1215, 375})->tip("Faixa exemplo: (20 - 70)");
  txtMC = textBox("txtMC", "", {120, 1080, 1215, 495}, lblMC);
  lblPreco = label("lblPreco", "Preço, $", {1440, 1560, 1695, 495})->align(Align::Right);
  lblPreco1 = resultLabel("lblPreco1", lblPreco, {3360, 1560, 1215, 495});
  lblLucro =
      label("lblLucro", "Lucro, %", {120, 1920, 1215, 375})->tip("Faixa exemplo: (50 - 150)");
  txtLucro = textBox("txtLucro", "", {120, 2280, 1215, 495}, lblLucro);
  cmdOk = commandButton("cmdOk", "&OK", {3480, 2280, 850, 495});

  tabOrder({txtMC, txtLucro, cmdOk});
  everyOpeningFocusesFirst();

  // Wired last, once the boxes and the label that the handlers use exist.
  on(txtMC, &TextBox::Change, &frmPreco::txtMC_Change);
  on(txtLucro, &TextBox::Change, &frmPreco::txtLucro_Change);
  on(cmdOk, &CommandButton::Click, &frmPreco::cmdOk_Click);
}

// One label serves both targets: it shows the price for the box typed in
// last, and the other box is left as it is.
void frmPreco::txtMC_Change() {
  // The margin goes in as typed, in per cent: 30 stays 30. The label is written last, so a fault
  // on the way leaves the previous price.
  lblPreco1->setCaption(SingleToText(PrecoPorMargem(ReadCurrency(txtMC->Text()))));
}

void frmPreco::txtLucro_Change() {
  lblPreco1->setCaption(SingleToText(PrecoPorLucro(ReadCurrency(txtLucro->Text()))));
}

void frmPreco::cmdOk_Click() {
  Hide();
}
