/*
 * Builds a fixed dialog whose version, address and download texts come from Contato. All the work
 * happens in the constructor; after that only the OK click runs, and it touches no shared state.
 */
#include "forms/frmSobre.h"

#include <string>

#include "forms/Contato.h"

using namespace Engine;

frmSobre::frmSobre() : Form("frmSobre", "Sobre", 4680, 3195) {
  fraSobre = frame(
      "fraSobre",
      "Versão " + std::string(Contato::Versao) + " (" + std::string(Contato::DataDaVersao) + ")",
      {120, 360, 4455, 2175});
  // This text is a literal and not taken from Contato, so a new version number there changes the
  // frame's caption but leaves this line as it is.
  lblVersao = label("lblVersao", "1a. versão: 10/05/2003", {480, 360, 3615, 375}, fraSobre)
                  ->align(Align::Center)
                  ->arial(8.25);
  Image1 = picture("Image1", Resource{":/icons/Mailbox.xpm"}, {360, 840, 480, 480}, fraSobre)
               ->stretch(false);
  // Plain texts: the addresses are there to be read, not clicked.
  Label1 =
      label("Label1", "mailto: " + std::string(Contato::Email), {1440, 840, 2415, 495}, fraSobre);
  lblDownload = label("lblDownload", Contato::Downloads, {240, 1560, 3855, 615}, fraSobre)
                    ->align(Align::Center)
                    ->arial(9);
  cmdOk = commandButton("cmdOk", "&OK", {1800, 2640, 1215, 495});
  tabOrder({cmdOk});

  on(cmdOk, &CommandButton::Click, &frmSobre::cmdOk_Click);
}

void frmSobre::cmdOk_Click() {
  Hide();
}
