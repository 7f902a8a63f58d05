#pragma once

#include "engine/FormEngine.h"

// The start-up window and the only modeless one: an instruction text, the
// menu bar and the strip of pictures. Every command opens one of the seven
// dialogs modally or ends the application. The objective commands (profit
// and price) stay disabled until the raw-material dialog has a cost.
class frmZorvan : public Engine::Form {
  Q_OBJECT
 public:
  frmZorvan();

  // The raw-material dialog's OK makes the objective commands available.
  void HabilitaObjetivos();

  Engine::Menu* mnuCustos;
  Engine::MenuItem* mnuCustosMateriaPrima;
  Engine::MenuItem* mnuCustosImpostos;
  Engine::MenuItem* mnuCustosDespesas;
  Engine::Menu* mnuObjetivo;
  Engine::MenuItem* mnuObjetivoLucro;
  Engine::MenuItem* mnuObjetivoPreco;
  Engine::Menu* mnuParcelamento;
  Engine::MenuItem* mnuParcelamentoPrecoAPrazo;
  Engine::Menu* mnuAjuda;
  Engine::MenuItem* mnuAjudaSobre;
  Engine::Menu* mnuArquivo;
  Engine::MenuItem* mnuArquivoSair;

  Engine::PictureBox* Picture1;
  Engine::Picture* Image1;
  Engine::Picture* Image2;
  Engine::Picture* Image3;
  Engine::Picture* Image4;
  Engine::Picture* Image5;
  Engine::Picture* Image6;
  Engine::Picture* Image7;
  Engine::Picture* Image8;

  Engine::Frame* fraFrame1;
  Engine::Label* lblLabel1;
  Engine::Label* lblLabel2;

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
