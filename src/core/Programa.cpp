#include "core/Programa.h"

#include "core/FrmMenu.h"
#include "core/Frmsobre.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"
#include "platform/shell/Files.h"

void PreparaPrograma() {
    forms::RegisterForm<FrmMenu>("FrmMenu");
    forms::RegisterForm<Frmsobre>("Frmsobre");
    // A database file the engine holds open must not be deleted or renamed under it.
    shell::SetInUsePredicate([](const QString& caminho) { return jet::DBEngine::IsOpen(caminho); });
}
