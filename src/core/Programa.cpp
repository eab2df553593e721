#include "core/Programa.h"

#include "citations/FrmEstilos.h"
#include "citations/FrmRTF.h"
#include "citations/frmFind.h"
#include "common/Global.h"
#include "common/Pedidos.h"
#include "core/FrmMenu.h"
#include "core/Frmsobre.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"
#include "platform/shell/Files.h"
#include "records/FrmVerbet.h"
#include "search/FrmInsVerbet.h"
#include "search/FrmProjetos.h"
#include "search/PedidoProjeto.h"
#include "search/Resultado.h"

#include <QCoreApplication>

void PreparaPrograma() {
    forms::RegisterForm<FrmMenu>("FrmMenu");
    forms::RegisterForm<Frmsobre>("Frmsobre");
    forms::RegisterForm<FrmVerbet>("FrmVerbet");
    forms::RegisterForm<FrmRTF>("FrmRTF");
    forms::RegisterForm<FrmEstilos>("FrmEstilos");
    forms::RegisterForm<frmFind>("frmFind");
    forms::RegisterForm<Resultado>("Resultado");
    forms::RegisterForm<FrmProjetos>();
    forms::RegisterForm<FrmInsVerbet>();
    Pedidos().ProjetoExistente = [](qint16 projeto) { PedidoProjeto(projeto); };
    // A database file the engine holds open must not be deleted or renamed under it.
    shell::SetInUsePredicate([](const QString& caminho) { return jet::DBEngine::IsOpen(caminho); });
}

int ExecutaPrograma() {
    PreparaPrograma();
    auto& menu = forms::Get<FrmMenu>("FrmMenu");
    int resultado = 0;
    if (menu.Iniciado()) {
        menu.Show();
        resultado = QCoreApplication::exec();
    }
    EncerraPrograma();
    return resultado;
}

void EncerraPrograma() {
    forms::DestroyAllForms();
    ReiniciaEstadoGlobal();
}
