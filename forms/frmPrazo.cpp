#include "forms/frmPrazo.h"

#include <cstdint>

#include "model/Prazo.h"
#include "numbers/DoubleSteps.h"
#include "numbers/NumberText.h"

using namespace Engine;

frmPrazo::frmPrazo() : Form("frmPrazo", "Parcelamento", 4575, 4530) {
  Label1 = label("Label1", "Digite ou modifique os valores:", {0, 0, 4695, 495});
  lblVista = label("lblVista", "Preço à vista, $", {120, 720, 1815, 495})
                 ->tip("Faixa exemplo: (2.00 - 20.00)");
  txtVista = textBox("txtVista", "", {120, 1200, 1215, 495}, lblVista);
  lblDias =
      label("lblDias", "Número de dias", {120, 2040, 1815, 495})->tip("Faixa exemplo: (1 - 90)");
  txtDias = textBox("txtDias", "", {120, 2520, 1215, 495}, lblDias);
  lblTaxa = label("lblTaxa", "Taxa financeira, %", {120, 3360, 1815, 495})
                ->tip("Faixa exemplo: (2.0 - 3.0)");
  txtTaxa = textBox("txtTaxa", "", {120, 3840, 1215, 495}, lblTaxa);
  fraFrame1 = frame("fraFrame1", "", {2160, 600, 2295, 2775});
  lblPrazo = label("lblPrazo", "Preço total a prazo, $", {240, 240, 1815, 900}, fraFrame1)->wraps();
  lblPrazo1 =
      resultLabel("lblPrazo1", lblPrazo, {240, 1800, 1815, 645}, fraFrame1)->align(Align::Center);
  cmdOk = commandButton("cmdOk", "&OK", {3480, 3840, 850, 495});
  tabOrder({txtVista, txtDias, txtTaxa, cmdOk});

  on(txtTaxa, &TextBox::Change, &frmPrazo::txtTaxa_Change);
  on(txtTaxa, &TextBox::GotFocus, &frmPrazo::txtTaxa_GotFocus);
  on(cmdOk, &CommandButton::Click, &frmPrazo::cmdOk_Click);
}

void frmPrazo::txtTaxa_Change() {
  MostraPrecoAPrazo();
}

// Typing a cash price or days refreshes nothing; entering the rate box
// shows the result for what those boxes hold by then.
void frmPrazo::txtTaxa_GotFocus() {
  MostraPrecoAPrazo();
}

void frmPrazo::cmdOk_Click() {
  Hide();
}

// All three boxes are read before the formula runs, and the label is
// written only at the end: a fault leaves the last result in place.
void frmPrazo::MostraPrecoAPrazo() {
  const Currency vista = ReadCurrency(txtVista->Text());
  const std::int16_t dias = DoubleToInteger(ReadNumber(txtDias->Text()));
  const Currency taxaMensal = ReadCurrency(txtTaxa->Text());  // per cent, as typed
  const single prazo = PrecoAPrazo(vista, dias, taxaMensal);
  lblPrazo1->setCaption(SingleToText(prazo));
}
