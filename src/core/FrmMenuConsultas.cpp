// The main window's handlers of the search tabs: filters, number, free text and keywords.

#include "core/FrmMenu.h"

void FrmMenu::LigaEventosConsultas() {}
