#pragma once

// What Qt draws itself for the program, in Brazilian Portuguese as the
// program's own texts are: a text box's context menu ("Desfazer" …
// "Selecionar tudo"), a message box's buttons. Qt's own translation is built
// into the program, so that nothing is read from disk, and it holds whatever
// the user's locale: the program speaks only Portuguese.

// Installs it into the running application; before the first window, so that
// no text is ever drawn in English first.
void InstallQtPortuguese();
