// The main window's handlers of the "Relatórios" tab: citation lists.

#include "core/FrmMenu.h"

void FrmMenu::LigaEventosRelatorios() {}
