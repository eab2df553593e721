// A project with 10,000 linked references (of a generated collection of 20,000 by default), through the
// project window itself: the window opened on the project (its list loaded), a sort by title, the linking
// window's candidates, and "Gerar Citações" with the style "Padrão" into the report window.
//
//   QT_QPA_PLATFORM=offscreen bench_projeto [links] [references]

#include "citations/FrmRTF.h"
#include "colecao.h"
#include "common/Global.h"
#include "common/ModCombo.h"
#include "core/Programa.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "platform/jet/jet.h"
#include "search/FrmInsVerbet.h"
#include "search/FrmProjetos.h"
#include "search/PedidoProjeto.h"
#include "search/Projetos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Times `f` and then drains the event queue, so work the call posts as events is counted too; the
// result is in milliseconds.
double Mede(const std::function<void()>& f) {
    QElapsedTimer relogio;
    relogio.start();
    f();
    QApplication::processEvents();
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // At least one link; with no argument, 10,000.
    const int vinculos = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    // The collection is never smaller than the link count, so the TOP below can find that many
    // references: arguments "5000 100" still give 5,000 references.
    const int referencias = argc > 2 ? std::max(vinculos, std::atoi(argv[2])) : 20000;
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath("colecao.kwz");
    colecao::Opcoes opcoes;
    opcoes.referencias = referencias;
    opcoes.modelo = QStringLiteral(QUIRELDA_PROGRAM_DIR "clean.cln");
    colecao::Gera(caminho, opcoes);

    EstadoGlobal& g = G();
    g.BdPrincipal = jet::DBEngine::OpenDatabase(caminho);
    g.CaminhoBd = caminho;
    // The new project takes the number one past the largest existing one.
    const qint16 projeto = qint16(MaiorProjeto(g.BdPrincipal) + 1);
    CriaProjeto(g.BdPrincipal, projeto);
    g.BdPrincipal.Execute("UPDATE Projetos SET jTitulo = 'Grande' WHERE ID_projeto = ?", {projeto});
    // Links the first `vinculos` references by ID to the project; the count is spliced into the
    // SQL text, while the project number is bound as a parameter.
    g.BdPrincipal.Execute("INSERT INTO ProjXverbet (ID_Projeto, ID_verbet) SELECT TOP " +
                              QString::number(vinculos) + " ?, ID FROM Verbetario ORDER BY ID",
                          {projeto});
    // ProjMax is read after the project is created, so it includes the new one.
    g.ProjMax = MaiorProjeto(g.BdPrincipal);
    PreparaPrograma();
    std::printf("projeto com %d referências vinculadas, numa coleção de %d\n", vinculos, referencias);

    // Everything the program needs is in place before this first timed step.
    const double abre = Mede([&] { PedidoProjeto(projeto); });
    FrmProjetos& janela = forms::Get<FrmProjetos>();
    std::printf("abrir a janela no projeto (lista de %d linhas): %.0f ms\n", janela.DBGrid1->RowCount(),
                abre);
    std::printf("ordenar pelo título: %.0f ms\n", Mede([&] { janela.DBGrid1_HeadClick(2); }));
    std::printf("ordenar pelo número: %.0f ms\n", Mede([&] { janela.DBGrid1_HeadClick(3); }));
    // The linking window is opened and unloaded inside the timing, so each run starts it afresh.
    std::printf("candidatos da janela de vinculação: %.0f ms\n", Mede([&] {
                    FrmInsVerbet& ins = forms::Get<FrmInsVerbet>();
                    ins.Abre(projeto);
                    forms::UnloadForm(ins);
                }));
    // If no entry reads "Padrão", the combo keeps its current selection.
    for (int i = 0; i < janela.CmbEstilos->ListCount(); ++i)
        if (janela.CmbEstilos->List(i) == "Padrão") janela.CmbEstilos->SetListIndex(i);
    const double cita = Mede([&] { janela.CmdRelProj_Click(); });
    // The report size is 0 when the report window did not open.
    const int tamanho = forms::IsLoaded("FrmRTF") ? int(forms::Get<FrmRTF>().Remis->Text().size()) : 0;
    std::printf("Gerar Citações (Padrão): %.0f ms, relatório de %d caracteres\n", cita, tamanho);
    forms::DestroyAllForms();
    return 0;
}
