// The program's whole run in a process of its own, from the start-up to the end of main and the exit
// handlers after it: a crash there, or a sanitizer's report in the sanitizer build, fails the process.
// The process is this test program again, running only the disabled test below.

#include "support/fixtures.h"
#include "support/ui.h"

#include "common/Global.h"
#include "core/BancoDeDados.h"
#include "core/FrmMenu.h"
#include "core/Programa.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"
#include "platform/shell/ProgramFolder.h"
#include "platform/shell/Settings.h"
#include "records/FrmVerbet.h"
#include "records/PedidoFicha.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

const char* const VariavelDoBanco = "QUIRELDA_TESTE_ENCERRAMENTO";

QString Autores(const QString& caminho) {
    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    return bd.OpenRecordset("SELECT Autores FROM Verbetario", jet::RecordsetType::Snapshot)
        .Value(0)
        .toString();
}

TEST(Encerramento, ProgramaTerminaSemFalha) {
    teste::PastaTemporaria pasta;
    const QString caminho = teste::NovoBanco(pasta, "acervo.kwz");
    jet::DBEngine::OpenDatabase(caminho).Execute(
        "INSERT INTO Verbetario (Numero, Tipo, Titulo, Autores) VALUES (1, 1, 'Vidas Secas', 'RAMOS')");

    QProcess programa;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(VariavelDoBanco, caminho);
    programa.setProcessEnvironment(ambiente);
    programa.start(QCoreApplication::applicationFilePath(),
                   {"--gtest_also_run_disabled_tests", "--gtest_filter=Encerramento.DISABLED_Programa"});
    ASSERT_TRUE(programa.waitForFinished(120000));
    const QString saida =
        QString::fromLocal8Bit(programa.readAllStandardOutput() + programa.readAllStandardError());
    EXPECT_EQ(programa.exitStatus(), QProcess::NormalExit) << qPrintable(saida);
    EXPECT_EQ(programa.exitCode(), 0) << qPrintable(saida);
    EXPECT_TRUE(saida.contains("[  PASSED  ] 1 test")) << qPrintable(saida);

    EXPECT_EQ(Autores(caminho), "RAMOS, Graciliano");
    EXPECT_EQ(Autores(pasta.Caminho("acervo.bak")), "RAMOS, Graciliano");
}

// The program as its main runs it: started on the database, the reference edited in the editor, and
// "Sair do Programa" clicked with the editor still open.
TEST(Encerramento, DISABLED_Programa) {
    const QString caminho = qEnvironmentVariable(VariavelDoBanco);
    ASSERT_TRUE(QFileInfo::exists(caminho));
    teste::UiRoteirizada ui;
    shell::SetProgramFolder(teste::PastaPrograma());
    GuardaUltimoBancoAberto(caminho);
    QTimer::singleShot(0, [] {
        PedidoFichaExistente(1, 1, false);
        QLineEdit* autores = forms::Get<FrmVerbet>().Autores;
        autores->setFocus();
        autores->end(false);
        QTest::keyClicks(autores, ", Graciliano");
        forms::Get<FrmMenu>().CmdSair->click();
    });
    EXPECT_EQ(ExecutaPrograma(), 0);
}

} // namespace
