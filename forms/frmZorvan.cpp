/*
 * Builds the menus and the picture strip and routes each command to a dialog or to the end of the
 * application. Every picture has a menu item with the same effect but a handler of its own, so a
 * change to one handler must be repeated in its twin. The objective commands start disabled in
 * Form_Load and are opened through HabilitaObjetivos, which the raw-material dialog calls after
 * storing a cost per litre. The window itself calculates nothing.
 */
#include "forms/frmZorvan.h"

#include "forms/frmDespesas.h"
#include "forms/frmImpostos.h"
#include "forms/frmLucro.h"
#include "forms/frmMateriaPrima.h"
#include "forms/frmPrazo.h"
#include "forms/frmPreco.h"
#include "forms/frmSobre.h"

using namespace Engine;

frmZorvan::frmZorvan() : Form("frmZorvan", "Calcule o lucro", 5220, 3480) {
  closingEndsApplication();

  // Each menu is made before its items, because they take its pointer as their parent; an item
  // moved above its menu would be handed a pointer not yet set.
  mnuCustos = menu("mnuCustos", "&Custos");
  mnuCustosMateriaPrima = menuItem(mnuCustos, "mnuCustosMateriaPrima", "&Matéria-Prima");
  mnuCustosImpostos = menuItem(mnuCustos, "mnuCustosImpostos", "&Impostos");
  mnuCustosDespesas = menuItem(mnuCustos, "mnuCustosDespesas", "&Despesas");
  mnuObjetivo = menu("mnuObjetivo", "&Objetivo");
  mnuObjetivoLucro = menuItem(mnuObjetivo, "mnuObjetivoLucro", "&Lucro");
  mnuObjetivoPreco = menuItem(mnuObjetivo, "mnuObjetivoPreco", "&Preço");
  mnuParcelamento = menu("mnuParcelamento", "&Parcelamento");
  mnuParcelamentoPrecoAPrazo =
      menuItem(mnuParcelamento, "mnuParcelamentoPrecoAPrazo", "Preço a pra&zo");
  mnuAjuda = menu("mnuAjuda", "&Ajuda");
  mnuAjudaSobre = menuItem(mnuAjuda, "mnuAjudaSobre", "&Sobre");
  mnuArquivo = menu("mnuArquivo", "&Arquivo");
  mnuArquivoSair = menuItem(mnuArquivo, "mnuArquivoSair", "&Sair");

  // The strip must exist before the pictures placed in it. Pictures 1 to 6 stand 600 apart, so
  // picture 4 is at 3 * 600 = 1800; pictures 7 and 8 follow at steps of 720, which widens the gap
  // from 120 to 240.
  Picture1 = pictureBox("Picture1", 495);
  Image1 = picture("Image1", Resource{":/icons/Image1.xpm"}, {0, 0, 480, 360}, Picture1)
               ->tip("Matéria-prima");
  Image2 = picture("Image2", Resource{":/icons/Image2.xpm"}, {600, 0, 480, 360}, Picture1)
               ->tip("Impostos");
  Image3 = picture("Image3", Resource{":/icons/Image3.xpm"}, {1200, 0, 480, 360}, Picture1)
               ->tip("Despesas");
  Image4 = picture("Image4", Resource{":/icons/Image4.xpm"}, {1800, 0, 480, 360}, Picture1)
               ->tip("Preço");
  Image5 = picture("Image5", Resource{":/icons/Image5.xpm"}, {2400, 0, 480, 435}, Picture1)
               ->tip("Lucro");
  Image6 = picture("Image6", Resource{":/icons/Image6.xpm"}, {3000, 0, 480, 360}, Picture1)
               ->tip("Preço a prazo");
  Image7 = picture("Image7", Resource{":/icons/Image7.xpm"}, {3720, 0, 480, 360}, Picture1)
               ->tip("Sobre");
  Image8 =
      picture("Image8", Resource{":/icons/Image8.xpm"}, {4440, 0, 480, 360}, Picture1)->tip("Sair");

  fraFrame1 = frame("fraFrame1", "", {360, 720, 4455, 2415});
  lblLabel1 = label("lblLabel1",
                    "Entre com os custos primeiro e depois calcule o lucro para um determinado "
                    "preço ou o preço para um determinado lucro.  Se preferir, calcule um preço a "
                    "prazo entrando com os juros e o período.",
                    {360, 360, 3735, 1335}, fraFrame1)
                  ->wraps();
  lblLabel2 =
      label("lblLabel2", "Use o teclado numérico (para decimais, use ponto em vez de vírgula!)",
            {360, 1800, 3735, 495}, fraFrame1)
          ->arial(8.25)
          ->wraps();

  // Connected last, when every control named here has been created.
  on(Image1, &Picture::Click, &frmZorvan::Image1_Click);
  on(mnuCustosMateriaPrima, &MenuItem::Click, &frmZorvan::mnuCustosMateriaPrima_Click);
  on(Image2, &Picture::Click, &frmZorvan::Image2_Click);
  on(mnuCustosImpostos, &MenuItem::Click, &frmZorvan::mnuCustosImpostos_Click);
  on(Image3, &Picture::Click, &frmZorvan::Image3_Click);
  on(mnuCustosDespesas, &MenuItem::Click, &frmZorvan::mnuCustosDespesas_Click);
  on(Image4, &Picture::Click, &frmZorvan::Image4_Click);
  on(mnuObjetivoLucro, &MenuItem::Click, &frmZorvan::mnuObjetivoLucro_Click);
  on(Image5, &Picture::Click, &frmZorvan::Image5_Click);
  on(mnuObjetivoPreco, &MenuItem::Click, &frmZorvan::mnuObjetivoPreco_Click);
  on(Image6, &Picture::Click, &frmZorvan::Image6_Click);
  on(mnuParcelamentoPrecoAPrazo, &MenuItem::Click, &frmZorvan::mnuParcelamentoPrecoAPrazo_Click);
  on(Image7, &Picture::Click, &frmZorvan::Image7_Click);
  on(mnuAjudaSobre, &MenuItem::Click, &frmZorvan::mnuAjudaSobre_Click);
  on(Image8, &Picture::Click, &frmZorvan::Image8_Click);
  on(mnuArquivoSair, &MenuItem::Click, &frmZorvan::mnuArquivoSair_Click);
}

// The objective commands wait for a cost per litre.
void frmZorvan::Form_Load() {
  // Menu items and pictures are disabled together, since either route alone would open an
  // objective dialog while the cost per litre is still 0, and the profit ratios divide by that
  // cost.
  mnuObjetivoLucro->setEnabled(false);
  mnuObjetivoPreco->setEnabled(false);
  Image4->setEnabled(false);
  Image5->setEnabled(false);
}

// Mirrors Form_Load: a control added to one list belongs in the other. Nothing disables these
// again, so repeated calls are harmless, and if a later cost calculation fails the commands stay
// open on the last cost stored.
void frmZorvan::HabilitaObjetivos() {
  mnuObjetivoLucro->setEnabled(true);
  mnuObjetivoPreco->setEnabled(true);
  Image4->setEnabled(true);
  Image5->setEnabled(true);
}

void frmZorvan::Image1_Click() {
  instance<frmMateriaPrima>().Show(Modal);
}
void frmZorvan::mnuCustosMateriaPrima_Click() {
  instance<frmMateriaPrima>().Show(Modal);
}

// Taxes and expenses are open from the start and may be entered before or after the raw material;
// until then their values in the cost sheet count as 0.
void frmZorvan::Image2_Click() {
  instance<frmImpostos>().Show(Modal);
}
void frmZorvan::mnuCustosImpostos_Click() {
  instance<frmImpostos>().Show(Modal);
}

void frmZorvan::Image3_Click() {
  instance<frmDespesas>().Show(Modal);
}
void frmZorvan::mnuCustosDespesas_Click() {
  instance<frmDespesas>().Show(Modal);
}

// Picture 4 names what the profit dialog asks for (a price), the menu item
// what it computes (the profit); picture 5 and "Preço" the other way round.
void frmZorvan::Image4_Click() {
  instance<frmLucro>().Show(Modal);
}
void frmZorvan::mnuObjetivoLucro_Click() {
  instance<frmLucro>().Show(Modal);
}

// The price formulas read the cost sheet and store nothing, so this command and the profit one can
// be used in either order.
void frmZorvan::Image5_Click() {
  instance<frmPreco>().Show(Modal);
}
void frmZorvan::mnuObjetivoPreco_Click() {
  instance<frmPreco>().Show(Modal);
}

// Needs no cost per litre, which is why it has no place in Form_Load or HabilitaObjetivos.
void frmZorvan::Image6_Click() {
  instance<frmPrazo>().Show(Modal);
}
void frmZorvan::mnuParcelamentoPrecoAPrazo_Click() {
  instance<frmPrazo>().Show(Modal);
}

void frmZorvan::Image7_Click() {
  instance<frmSobre>().Show(Modal);
}
void frmZorvan::mnuAjudaSobre_Click() {
  instance<frmSobre>().Show(Modal);
}

// Nothing is saved here: the cost sheet lives in memory, so the next start begins with zeros and
// the objective commands disabled.
void frmZorvan::Image8_Click() {
  End();
}
void frmZorvan::mnuArquivoSair_Click() {
  End();
}
