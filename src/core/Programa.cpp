#include "core/Programa.h"

#include "citations/FrmEstilos.h"
#include "citations/FrmRTF.h"
#include "citations/frmFind.h"
#include "core/FrmMenu.h"
#include "core/Frmsobre.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"
#include "platform/shell/Files.h"
#include "records/FrmVerbet.h"
#include "search/Resultado.h"

void PreparaPrograma() {
    forms::RegisterForm<FrmMenu>();
    forms::RegisterForm<Frmsobre>();
    forms::RegisterForm<FrmVerbet>();
    forms::RegisterForm<FrmRTF>();
    forms::RegisterForm<FrmEstilos>();
    forms::RegisterForm<frmFind>();
    forms::RegisterForm<Resultado>();
    // A database file the engine holds open must not be deleted or renamed under it.
    shell::SetInUsePredicate([](const QString& caminho) { return jet::DBEngine::IsOpen(caminho); });
}
