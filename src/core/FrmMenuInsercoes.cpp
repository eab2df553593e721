// The main window's handlers of the "Inserções" tab: the new-reference commands.

#include "core/FrmMenu.h"

void FrmMenu::LigaEventosInsercoes() {}
