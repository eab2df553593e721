// The file dialogs open in the database's folder, then in the folder last chosen in the same dialog.

#include "common/Arquivos.h"
#include "common/Global.h"
#include "support/ui.h"

#include <gtest/gtest.h>

// Four dialogs are answered in the order they are scripted. With no folder remembered, a dialog
// opens in the folder of CaminhoBd; the folder of the export's chosen file is then remembered for
// that dialog only.
TEST(DialogosDeArquivo, AbremNaPastaDoBancoOuNaUltimaEscolhida) {
    G().CaminhoBd = "/dados/teses/acervo.kwz";
    shell::FileDialog exportar;
    exportar.title = "Exportar para Excel";
    exportar.filter = "Arquivos XLS |*.xls";
    shell::FileDialog relatorio;
    relatorio.title = "Salvar Como";
    relatorio.filter = "Rich Text Format (*.rtf)|*.rtf";
    teste::UiRoteirizada ui;
    ui->ExpectSaveFile("/planilhas/saida.xls");
    ui->ExpectSaveFile("");
    ui->ExpectSaveFile("");
    ui->ExpectOpenFile("");
    EXPECT_EQ(EscolheArquivoParaSalvar(exportar), "/planilhas/saida.xls");
    EscolheArquivoParaSalvar(exportar);
    EscolheArquivoParaSalvar(relatorio);
    // This copy of the report dialog comes with a file name already set; its initialDir stays
    // empty, so the given file's folder governs.
    shell::FileDialog comArquivo = relatorio;
    comArquivo.fileName = "/outra/pasta/r.rtf";
    EscolheArquivoParaAbrir(comArquivo);
    const auto& p = ui->Prompts();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0].file.initialDir, "/dados/teses") << "a pasta do banco";
    EXPECT_EQ(p[1].file.initialDir, "/planilhas") << "a última escolhida neste diálogo";
    EXPECT_EQ(p[2].file.initialDir, "/dados/teses") << "outro diálogo, outra lembrança";
    EXPECT_EQ(p[3].file.initialDir, "") << "o arquivo dado fica";
    // The database path is cleared so that later tests do not inherit it.
    G().CaminhoBd.clear();
}
