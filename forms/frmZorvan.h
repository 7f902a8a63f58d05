#pragma once

#include "engine/FormEngine.h"

// The start-up window and the only modeless one: an instruction text, the
// menu bar and the strip of pictures. Every command opens one of the seven
// dialogs modally or ends the application. The objective commands (profit
// and price) stay disabled until the raw-material dialog has a cost.
class frmZorvan : public Forms::Form {
  Q_OBJECT
 public:
  frmZorvan();

  // The raw-material dialog's OK makes the objective commands available.
  void HabilitaObjetivos();

  Forms::Menu* mnuCustos;
  Forms::MenuItem* mnuCustosMateriaPrima;
  Forms::MenuItem* mnuCustosImpostos;
  Forms::MenuItem* mnuCustosDespesas;
  Forms::Menu* mnuObjetivo;
  Forms::MenuItem* mnuObjetivoLucro;
  Forms::MenuItem* mnuObjetivoPreco;
  Forms::Menu* mnuParcelamento;
  Forms::MenuItem* mnuParcelamentoPrecoAPrazo;
  Forms::Menu* mnuAjuda;
  Forms::MenuItem* mnuAjudaSobre;
  Forms::Menu* mnuArquivo;
  Forms::MenuItem* mnuArquivoSair;

  Forms::PictureBox* Picture1;
  Forms::Picture* Image1;
  Forms::Picture* Image2;
  Forms::Picture* Image3;
  Forms::Picture* Image4;
  Forms::Picture* Image5;
  Forms::Picture* Image6;
  Forms::Picture* Image7;
  Forms::Picture* Image8;

  Forms::Frame* fraFrame1;
  Forms::Label* lblLabel1;
  Forms::Label* lblLabel2;

 protected:
  void Form_Load() override;

 private:
  void Image1_Click();
  void mnuCustosMateriaPrima_Click();
  void Image2_Click();
  void mnuCustosImpostos_Click();
  void Image3_Click();
  void mnuCustosDespesas_Click();
  void Image4_Click();
  void mnuObjetivoLucro_Click();
  void Image5_Click();
  void mnuObjetivoPreco_Click();
  void Image6_Click();
  void mnuParcelamentoPrecoAPrazo_Click();
  void Image7_Click();
  void mnuAjudaSobre_Click();
  void Image8_Click();
  void mnuArquivoSair_Click();
};
