#include "common/Janelas.h"

#include "common/Global.h"
#include "platform/forms/Registry.h"

#include <QStringList>

bool FormCarregado(const QString& nome) { return forms::IsLoaded(nome); }

bool DescarregaForms() {
    static const QStringList janelas = {"AgBusca", "AgCategorias", "AgEmpr",  "Agenda",   "FrmVerbet",
                                        "FrmEstilos", "FrmProjetos", "FrmRTF", "Resultado"};
    EstadoGlobal& g = G();
    g.DescarregandoForms = true;
    bool todas = true;
    for (const QString& nome : janelas) {
        if (FormCarregado(nome) && !forms::UnloadForm(nome)) {
            todas = false;
            break;
        }
    }
    g.DescarregandoForms = false;
    return todas;
}
