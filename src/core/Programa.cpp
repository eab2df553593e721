/*
 * Registers the windows the program opens by type and hooks the services that let one layer reach
 * another, then runs the main window under the event loop and tears everything down at the end,
 * whether or not the main window started.
 */
#include "core/Programa.h"

#include "citations/FrmEstilos.h"
#include "citations/FrmRTF.h"
#include "citations/frmFind.h"
#include "common/Global.h"
#include "common/Pedidos.h"
#include "core/FrmMenu.h"
#include "core/Frmsobre.h"
#include "exchange/frmWizard.h"
#include "loans/AgBusca.h"
#include "loans/AgCategorias.h"
#include "loans/AgEmpr.h"
#include "loans/Agenda.h"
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
    forms::RegisterForm<FrmMenu>();
    forms::RegisterForm<Frmsobre>();
    forms::RegisterForm<FrmVerbet>();
    forms::RegisterForm<FrmRTF>();
    forms::RegisterForm<FrmEstilos>();
    forms::RegisterForm<frmFind>();
    forms::RegisterForm<Resultado>();
    forms::RegisterForm<AgBusca>();
    forms::RegisterForm<AgCategorias>();
    forms::RegisterForm<AgEmpr>();
    forms::RegisterForm<Agenda>();
    // Code that only knows Pedidos can show the about box through this hook.
    Pedidos().Sobre = [](QWidget& chamador) { MostraSobre(chamador); };
    forms::RegisterForm<frmWizard>();
    forms::RegisterForm<FrmProjetos>();
    forms::RegisterForm<FrmInsVerbet>();
    // Opening a project by its number goes through this hook.
    Pedidos().ProjetoExistente = [](qint16 projeto) { PedidoProjeto(projeto); };
    // A database file the engine holds open must not be deleted or renamed under it.
    shell::SetInUsePredicate([](const QString& caminho) { return jet::DBEngine::IsOpen(caminho); });
}

int ExecutaPrograma() {
    PreparaPrograma();
    auto& menu = forms::Get<FrmMenu>();
    int resultado = 0;
    // When the main window fails to start, the event loop is never entered, the status stays 0,
    // and the end still runs.
    if (menu.Iniciado()) {
        menu.Show();
        resultado = QCoreApplication::exec();
    }
    EncerraPrograma();
    return resultado;
}

void EncerraPrograma() {
    // The windows are destroyed before the global state is reset.
    forms::DestroyAllForms();
    ReiniciaEstadoGlobal();
}
