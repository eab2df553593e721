#include "common/Janelas.h"

#include "common/Global.h"
#include "platform/forms/Registry.h"

#include <QStringList>

bool DescarregaForms() {
    // By the names they are registered under (their class names); the windows live in the subsystems above.
    static const QStringList janelas = {"AgBusca",    "AgCategorias", "AgEmpr", "Agenda",   "FrmVerbet",
                                        "FrmEstilos", "FrmProjetos",  "FrmRTF", "Resultado"};
    EstadoGlobal& g = G();
    g.DescarregandoForms = true;
    bool todas = true;
    for (const QString& nome : janelas) {
        if (forms::IsLoaded(nome) && !forms::UnloadForm(nome)) {
            todas = false;
            break;
        }
    }
    g.DescarregandoForms = false;
    return todas;
}
