// The export family: the members' options and sources, the sheet they write (dropped columns, plain text
// of rich values, kinds of cells) and the dialog's rules, with the scripted dialogs.

#include "banco.h"

#include "../platform/xl/folha.h"
#include "exchange/ExportaParaExcel.h"
#include "support/ui.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>

namespace {

// An RTF abstract whose plain text is "Um resumo rico". The test expects that text, with the
// formatting stripped, in the sheet.
const QString resumoRtf =
    QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Um \\b resumo\\b0  rico\\par }");

class Exportacao : public teste::BancoDeTroca {
protected:
    void SetUp() override {
        BancoDeTroca::SetUp();
        // The title starts with '=' so the test can check it arrives as a text cell, not a
        // formula. Record 2 has no Ano and an abstract of 40000 characters.
        bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo, TituloRTF, Autores, Ano, Resumo) "
                   "VALUES (1, 1, '=Introdução', '=Introdução', 'SILVA, A.', '1999', ?)",
                   {resumoRtf});
        bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo, TituloRTF, Autores, Resumo) "
                   "VALUES (2, 2, 'Longo', '{\\rtf1 \\fs18 Ω longo\\par }', 'SOUZA, B.', ?)",
                   {QString(40000, 'r')});
        bd.Execute("INSERT INTO Emprestimo (IDref, IDag, Data1, Data2, Devolvido, Nome) "
                   "VALUES (1, 1, '2024-03-05', '2024-04-05', 'Não', 'Ana')");
    }
    // Returns the header column (1 to 40) whose text is nome, or 0 when no header matches.
    static int coluna(const teste::Folha& f, const QString& nome) {
        for (int c = 1; c <= 40; ++c)
            if (f.Texto(1, c) == nome) return c;
        return 0;
    }
};

TEST_F(Exportacao, ResultadoSemColunasApagadasComTextoPlanoETipos) {
    // The .xlsx pass runs first. The shorter abstract written for .xls stays in the database
    // afterwards.
    for (const QString ext : {"xlsx", "xls"}) {
        // freexl reads no .xls text over about 16,400 characters: the .xls pass reads a shorter abstract.
        if (ext == "xls")
            bd.Execute("UPDATE Verbetario SET Resumo = ? WHERE Numero = 2", {QString(16000, 'r')});
        const QString caminho = pasta.Caminho("resultado." + ext);
        // Sorting by Autores puts SILVA before SOUZA, so sheet row 2 is record 1 and row 3 is
        // record 2.
        GravaListagem(bd, "SELECT * FROM relat2 ORDER BY Verbetario.Autores;", caminho,
                      Opcoes(MembroExportacao::Resultado));
        const teste::Folha f = teste::LeFolha(caminho);
        // One header row plus the two references.
        EXPECT_EQ(f.linhas, 3);
        EXPECT_EQ(f.Texto(1, 1), "Tipos");
        EXPECT_EQ(f.Texto(1, 2), "Numero");
        EXPECT_EQ(f.Texto(1, 3), "TituloRTF");
        // ID, Tipo and Titulo are dropped, while TituloRTF stays, shown as plain text.
        for (const char* apagado : {"ID", "Tipo", "Titulo"})
            EXPECT_EQ(coluna(f, apagado), 0) << apagado;
        EXPECT_EQ(f.Texto(1, 23), "PCS");
        EXPECT_EQ(f.Texto(1, 24), "");
        // Numero becomes a number cell, and Tipos shows the type's name, not its number.
        EXPECT_EQ(f.Em(2, 2).kind, xl::CellKind::Number);
        EXPECT_EQ(f.Texto(2, 1), "Livro");
        EXPECT_EQ(f.Em(2, 3).kind, xl::CellKind::Text);
        EXPECT_EQ(f.Texto(2, 3), "=Introdução");
        EXPECT_EQ(f.Texto(2, coluna(f, "Resumo")), "Um resumo rico");
        EXPECT_EQ(f.Texto(3, 3), "Ω longo");
        if (ext == "xlsx") {
            // The 40000-character abstract is cut to exactly MaxCellText in .xlsx.
            EXPECT_EQ(f.Texto(3, coluna(f, "Resumo")).size(), xl::MaxCellText);
        }
        // A null Ano becomes an empty cell, not an empty text.
        EXPECT_EQ(f.Em(3, coluna(f, "Ano")).kind, xl::CellKind::Empty);
    }
}

TEST_F(Exportacao, EmprestimosComDatasEUsuariosSemConversao) {
    const QString caminho = pasta.Caminho("emprestimos.xls");
    GravaListagem(bd, SqlPendentes() + OrdemPendentes, caminho, Opcoes(MembroExportacao::Emprestimos));
    const teste::Folha f = teste::LeFolha(caminho);
    EXPECT_EQ(f.Texto(1, 1), "IDref");
    EXPECT_EQ(f.Texto(1, 8), "Autores");
    // Data1 becomes a date cell, read back as "05/03/2024" (day/month/year).
    EXPECT_EQ(f.Em(2, 3).kind, xl::CellKind::Date);
    EXPECT_EQ(f.Texto(2, 3), "05/03/2024");
    EXPECT_EQ(f.Texto(2, 7), "Ana");
    EXPECT_EQ(f.Texto(2, 11), "1");

    jet::Database agenda = jet::DBEngine::OpenDatabase(teste::NovaAgenda(pasta));
    // The Usuarios export keeps RTF text unconverted, and rows follow table order: Zélia comes
    // before Ana although Ana sorts first.
    agenda.Execute("INSERT INTO Agenda (Nome, Cidade) VALUES ('Zélia', '{\\rtf1 não convertido}')");
    agenda.Execute("INSERT INTO Agenda (Nome) VALUES ('Ana')");
    GravaListagem(agenda, SqlUsuariosExportacao, pasta.Caminho("usuarios.xlsx"),
                  Opcoes(MembroExportacao::Usuarios));
    const teste::Folha u = teste::LeFolha(pasta.Caminho("usuarios.xlsx"));
    EXPECT_EQ(u.Texto(1, 1), "COD");
    EXPECT_EQ(u.Texto(2, 2), "Zélia") << "a ordem da tabela";
    EXPECT_EQ(u.Texto(2, 6), "{\\rtf1 não convertido}");
    agenda.Close();
}

TEST_F(Exportacao, ListaDoProjetoEProjetoSemVinculos) {
    bd.Execute("INSERT INTO Projetos (ID_projeto, jTitulo) VALUES (1, 'Com'), (2, 'Sem')");
    bd.Execute("INSERT INTO ProjXverbet (ID_Projeto, ID_verbet) SELECT 1, ID FROM Verbetario");
    EXPECT_EQ(conta(SqlListaDoProjeto(1)), 2);
    // Project 2 has no linked reference, yet its list still yields one row, with a null ID.
    jet::Recordset vazio = bd.OpenRecordset(SqlListaDoProjeto(2), jet::RecordsetType::Snapshot);
    ASSERT_EQ(vazio.RecordCount(), 1);
    EXPECT_TRUE(vazio.Value("ID").isNull());
    vazio.Close();
    GravaListagem(bd, SqlListaDoProjeto(2), pasta.Caminho("p.xlsx"), Opcoes(MembroExportacao::Projetos));
    EXPECT_EQ(teste::LeFolha(pasta.Caminho("p.xlsx")).linhas, 1) << "o cabeçalho e a linha vazia";
}

TEST_F(Exportacao, DialogoRecusaExtensaoEPerguntaAntesDeSubstituir) {
    const QString fonte = "SELECT * FROM relat2";
    const QString alvo = pasta.Caminho("lista.XLS");
    // A short abstract keeps every cell within the .xls reading limit noted above.
    bd.Execute("UPDATE Verbetario SET Resumo = 'curto'");
    {
        teste::UiRoteirizada ui;
        ui->ExpectSaveFile(pasta.Caminho("lista.csv"), "Exportar para Excel");
        // A .csv name and a name with no extension are both refused with this message and the save
        // dialog opens again. The upper-case .XLS is accepted.
        ui->ExpectMsgBox("Extensão deve ser XLS", shell::vbOK);
        ui->ExpectSaveFile(pasta.Caminho("lista"));
        ui->ExpectMsgBox("Extensão deve ser XLS", shell::vbOK);
        ui->ExpectSaveFile(alvo);
        ui->ExpectMsgBox("Dados Exportados com Sucesso para " + alvo + " !", shell::vbOK);
        ExportaParaExcel(MembroExportacao::Resultado, bd, fonte);
    }
    EXPECT_EQ(xl::DetectFormat(alvo), xl::Format::Xls);
    // Cutting the file to 5 bytes marks it, so the size check below shows whether it was
    // overwritten.
    QFile(alvo).resize(5);
    {
        teste::UiRoteirizada ui;
        ui->ExpectSaveFile(alvo);
        ui->ExpectMsgBox("já existe. Deseja substituí-lo?", shell::vbNo);
        // Answering No opens the dialog again, and an empty path then ends the export without
        // writing.
        ui->ExpectSaveFile("");
        ExportaParaExcel(MembroExportacao::Resultado, bd, fonte);
    }
    EXPECT_EQ(QFileInfo(alvo).size(), 5) << "o arquivo existente fica como estava";
    {
        teste::UiRoteirizada ui;
        ui->ExpectSaveFile(alvo);
        ui->ExpectMsgBox("já existe", shell::vbYes);
        ui->ExpectMsgBox("Dados Exportados com Sucesso", shell::vbOK);
        ExportaParaExcel(MembroExportacao::Resultado, bd, fonte);
    }
    EXPECT_EQ(teste::LeFolha(alvo).linhas, 3);
}

TEST_F(Exportacao, ListaVaziaNadaFazEProjetoVazioExporta) {
    const QString vazia = "SELECT * FROM relat2 WHERE ID = -1";
    {
        // Both empty lists return before any dialog, so the scripted UI, given no expectations,
        // sees no prompt.
        teste::UiRoteirizada ui; // no prompt at all
        ExportaParaExcel(MembroExportacao::Resultado, bd, vazia);
        ExportaParaExcel(MembroExportacao::Emprestimos, bd, SqlDevolvidos() + OrdemDevolvidos);
    }
    teste::UiRoteirizada ui;
    ui->ExpectSaveFile(pasta.Caminho("vazio.xlsx"));
    ui->ExpectMsgBox("Dados Exportados com Sucesso", shell::vbOK);
    // Projetos exports even when the list is empty, since its vaziaNadaFaz option is false.
    ExportaParaExcel(MembroExportacao::Projetos, bd, vazia);
}

// A list longer than an .xls holds is refused before a row is written: the message gives the list's count
// (known only by counting first), and no file is left.
TEST_F(Exportacao, ListaMaiorQueOFormatoRecusadaAntesDeGravar) {
    // A self cross join gives the square of TipoXCampo's row count, which must reach MaxRowsXls.
    const QString fonte = "SELECT a.Tipo, b.Posicao FROM TipoXCampo AS a, TipoXCampo AS b";
    const int registros = conta(fonte);
    ASSERT_GE(registros, xl::MaxRowsXls);
    try {
        GravaListagem(bd, fonte, pasta.Caminho("grande.xls"), Opcoes(MembroExportacao::Emprestimos));
        ADD_FAILURE() << "gravou";
    } catch (const xl::Error& e) {
        // The count appears with pt-BR grouping, so for example 70000 shows as "70.000".
        EXPECT_TRUE(
            e.Description().contains(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(registros)))
            << e.Description().toStdString();
    }
    // Without that count, the writing stops at the limit itself, on its own thread: the error reaches the
    // caller all the same, and the unfinished workbook leaves no file either.
    {
        // A forward-only recordset gives no count up front, so the limit is only met while
        // writing.
        jet::Recordset rs = bd.OpenRecordset(fonte, jet::RecordsetType::ForwardOnly);
        auto w = xl::CreateWorkbook(pasta.Caminho("grande.xls"));
        try {
            EscreveListagem(rs, *w, Opcoes(MembroExportacao::Emprestimos));
            ADD_FAILURE() << "escreveu";
        } catch (const xl::Error& e) {
            EXPECT_TRUE(e.Description().contains("Nenhum arquivo foi gravado"))
                << e.Description().toStdString();
        }
    }
    // No file whose name contains "grande" may remain, hidden files included.
    EXPECT_TRUE(QDir(pasta.Raiz()).entryList({"*grande*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST(ExportacaoRegras, ExtensoesEOpcoes) {
    // The final extension must be xls or xlsx, in any case and with any path. A bare ".xls",
    // "a.xls.txt" and "a.xlsm" are refused.
    for (const char* aceito : {"a.xls", "/x/a.XLS", "a.XlSx", "c:\\dados\\a.xls"})
        EXPECT_TRUE(ExtensaoAceita(aceito)) << aceito;
    for (const char* recusado : {"a", "a.csv", "a.xls.txt", ".xls", "a.xlsm"})
        EXPECT_FALSE(ExtensaoAceita(recusado)) << recusado;
    EXPECT_TRUE(Opcoes(MembroExportacao::Resultado).apagaColunas);
    EXPECT_TRUE(Opcoes(MembroExportacao::Projetos).textoPlanoDoRtf);
    EXPECT_FALSE(Opcoes(MembroExportacao::Projetos).vaziaNadaFaz);
    EXPECT_FALSE(Opcoes(MembroExportacao::Usuarios).apagaColunas);
    EXPECT_FALSE(Opcoes(MembroExportacao::Emprestimos).atualizaPClist);
    EXPECT_EQ(Opcoes(MembroExportacao::Usuarios).tituloDialogo, "");
}

} // namespace
