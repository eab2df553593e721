// The main window's handlers of the "Inserções" tab: the new-reference commands.

#include "core/FrmMenu.h"

#include "common/Mensagens.h"
#include "platform/forms/ComboBox.h"
#include "platform/shell/Ui.h"
#include "records/PedidoFicha.h"

#include <QPushButton>
#include <QTabWidget>

void FrmMenu::LigaEventosInsercoes() {
    for (auto& [tipo, botao] : CmdNova) {
        connect(botao, &QPushButton::clicked, this, [this, tipo = tipo] { CmdNova_Click(tipo); });
    }
}

// A fixed button's index is its type; "Segue >>" (0) takes the type chosen in one of the two lists.
void FrmMenu::CmdNova_Click(int tipo) {
    shell::Ui& ui = shell::ui();
    const int impresso = CmbImp[0]->ListIndex();
    const int eletronico = CmbImp[1]->ListIndex();
    if (tipo == 0 && impresso >= 0 && eletronico >= 0) {
        ui.MsgBox("Selecione opções em apenas uma das caixas! Deixe a outra em branco.",
                  shell::vbOKOnly | shell::vbExclamation, shell::AppTitle);
        CmbImp[0]->SetListIndex(-1);
        CmbImp[1]->SetListIndex(-1);
        return;
    }
    if (tipo == 0 && impresso < 0 && eletronico < 0) {
        ui.MsgBox("Selecione uma das opções com um tipo válido!", shell::vbOKOnly | shell::vbExclamation,
                  shell::AppTitle);
        return;
    }
    if (tipo == 0) tipo = impresso >= 0 ? CmbImp[0]->ItemData(impresso) : CmbImp[1]->ItemData(eletronico);
    CmbImp[0]->SetListIndex(-1);
    CmbImp[1]->SetListIndex(-1);
    try {
        PedidoFichaNova(tipo);
    } catch (const std::exception& e) {
        MostraErro(e);
    }
    SSTab1->setCurrentIndex(AbaAtual);
}
