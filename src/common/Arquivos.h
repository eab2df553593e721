#pragma once
// The program's file dialogs (open, import, export, save a report): each opens in the folder of the last
// file chosen in that same dialog during this run, else in the folder of the open database, not in the
// program's working folder. A dialog is told from the others by its title and filter.

#include "platform/shell/Ui.h"

// The chosen file's full path, or "" after a cancel. A dialog that names its own folder or file keeps it.
QString EscolheArquivoParaAbrir(shell::FileDialog dialogo);
QString EscolheArquivoParaSalvar(shell::FileDialog dialogo);
