/*
 * Builds two label-and-grid pairs stacked in one column, then binds each grid to its own table in
 * the contacts database. Load opens the categories table first, then the notes table. A failure on
 * either table is shown, and the other table still opens. Unload asks both grids to store any row
 * still being edited.
 */
#include "loans/AgCategorias.h"

#include "common/Global.h"
#include "common/Mensagens.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/DataControl.h"
#include "platform/forms/Twips.h"

#include <QLabel>
#include <QVBoxLayout>

using forms::FromTwips;

AgCategorias::AgCategorias() {
    setWindowTitle("Categorias");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(FromTwips(4200), FromTwips(6000));
    auto* coluna = new QVBoxLayout(this);
    const auto grade = [&](const QString& titulo, const QString& legenda, const QString& campo) {
        coluna->addWidget(new QLabel(titulo, this));
        auto* g = new forms::DBGrid(this);
        g->SetColumns({{legenda, campo, 3300}});
        g->SetAllowAddNew(true);
        // The stretch factor of 1 on each grid makes the two grids share the window's spare height
        // equally; the labels keep their own height.
        coluna->addWidget(g, 1);
        return g;
    };
    DBGrid1 = grade("Categorias de Usuário", "Categoria", "Categorias");
    DBGrid2 = grade("Observações de Telefones", "Observação", "Obs");
    DtaCat = new forms::DataControl(this);
    DtaObs = new forms::DataControl(this);
}

void AgCategorias::Load() {
    for (auto [dados, grade, tabela] :
         {std::tuple{DtaCat, DBGrid1, "Categorias"}, {DtaObs, DBGrid2, "Obs"}}) {
        dados->SetDatabaseName(G().CaminhoAgenda);
        dados->SetRecordSource(tabela);
        try {
            dados->Refresh();
            grade->SetRecordset(dados->Recordset());
        } catch (const std::exception& e) {
            MostraErro(e);
        }
    }
}

void AgCategorias::Unload(bool& cancel) {
    // Both grids are always asked, even after the first refuses. Closing is cancelled only when a
    // row cannot be stored and forms are not being unloaded all together.
    for (forms::DBGrid* g : {DBGrid1, DBGrid2})
        if (!g->StorePendingRow() && !G().DescarregandoForms) cancel = true;
}
