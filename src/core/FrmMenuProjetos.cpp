// The main window's handlers of the "Projetos" tab: a new project, the browse of all projects, and the
// finds by title and by authors.

#include "core/FrmMenu.h"

#include "common/Mensagens.h"
#include "platform/forms/ComboBox.h"
#include "search/PedidoProjeto.h"

#include <QPushButton>
#include <QTabWidget>

void FrmMenu::LigaEventosProjetos() {
    connect(Cmdprojeto, &QPushButton::clicked, this, [this] { Cmdprojeto_Click(); });
    connect(conproj, &QPushButton::clicked, this, [this] { conproj_Click(); });
    connect(Cmdprtit, &QPushButton::clicked, this, [this] { Cmdprtit_Click(); });
    connect(Cmdpraut, &QPushButton::clicked, this, [this] { Cmdpraut_Click(); });
    // Either list getting the focus refills both, each keeping its choice.
    for (forms::ComboBox* lista : {Combpraut, Combprtit})
        connect(lista, &forms::ComboBox::GotFocus, this, [this] { Combpr_GotFocus(); });
}

void FrmMenu::Combpr_GotFocus() {
    try {
        PreencheCombpraut();
        PreencheCombprtit();
    } catch (const std::exception& e) {
        MostraErro(e);
    }
}

void FrmMenu::Cmdprojeto_Click() {
    PedidoProjetoNovo();
    SSTab1->setCurrentIndex(AbaAtual);
}

void FrmMenu::conproj_Click() {
    PedidoProjetoCorrida();
    SSTab1->setCurrentIndex(AbaAtual);
}

void FrmMenu::Cmdprtit_Click() {
    PedidoProjetoPorCampo(CampoDoProjeto::Titulo,
                          Combprtit->ListIndex() >= 0 ? Combprtit->Text() : QString());
    SSTab1->setCurrentIndex(AbaAtual);
}

void FrmMenu::Cmdpraut_Click() {
    PedidoProjetoPorCampo(CampoDoProjeto::Autores,
                          Combpraut->ListIndex() >= 0 ? Combpraut->Text() : QString());
    SSTab1->setCurrentIndex(AbaAtual);
}
