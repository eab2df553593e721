/*
 * Gives each test a program folder holding both templates and its own XDG data folder, with global
 * state reset before and after.
 */
#include "janelas.h"

#include "common/Global.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Registry.h"
#include "platform/shell/Files.h"
#include "platform/shell/ProgramFolder.h"

#include <QFile>

namespace teste {

void AmbienteJanelas::SetUp() {
    ReiniciaEstadoGlobal();
    for (const char* modelo : {"clean.cln", "agenda.modelo"})
        ASSERT_TRUE(QFile::copy(PastaPrograma() + modelo, programa.Caminho(modelo)));
    shell::SetProgramFolder(programa.Raiz() + "/");
    // The previous value is kept so that TearDown can put it back.
    dadosAnteriores_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dados.Raiz().toUtf8());
}

void AmbienteJanelas::TearDown() {
    qputenv("XDG_DATA_HOME", dadosAnteriores_);
    // Forms are destroyed before the global state is reset again.
    forms::DestroyAllForms();
    ReiniciaEstadoGlobal();
    shell::ResetFileFailures();
    shell::SetProgramFolder({});
}

QStringList AmbienteJanelas::itens(const forms::ComboBox& c) {
    QStringList l;
    for (int i = 0; i < c.ListCount(); ++i)
        l << c.List(i);
    return l;
}

} // namespace teste
