// The import run on a sheet in memory and on the fixture workbooks: numbering, the end of the data,
// trimming, the later-row rule, the rollback of a failing run, the fill-up and the messages.

#include "banco.h"

#include "exchange/ImportaPlanilha.h"
#include "exchange/Planilha.h"
#include "platform/shell/Ui.h"
#include "platform/xl/Workbook.h"
#include "platform/xl/pacote.h"

#include <QFile>

#include <functional>
#include <map>

#include <sqlite3.h>

namespace {

// A sheet held in memory. Rows and columns count from 1, and any row or cell outside the given
// lists reads as an empty string. Every call to Texto is counted in leituras, including calls
// outside the rows.
class FolhaFalsa : public Planilha {
public:
    explicit FolhaFalsa(std::vector<QStringList> linhas) : linhas_(std::move(linhas)) {}
    QString Texto(int linha, int coluna) override {
        ++leituras;
        // Row 0, negative rows and rows past the last all read as empty. An empty title cell is
        // what ends the data in these tests.
        if (linha < 1 || size_t(linha) > linhas_.size()) return {};
        const QStringList& l = linhas_[size_t(linha) - 1];
        return coluna >= 1 && coluna <= l.size() ? l[coluna - 1] : QString();
    }
    int leituras = 0;

private:
    std::vector<QStringList> linhas_;
};

// Builds an import request with an empty file name, the title-row flag, the 1 that the imported
// references get as their Tipo (the first test checks it), and the mapping rows. With no rows
// given, it maps Titulo, Autores, Ano and ISBN/ISSN to columns 1 to 4.
PedidoImportacao pedido(bool titulos, std::vector<LinhaMapeamento> linhas = {}) {
    if (linhas.empty())
        linhas = {{"Título", "Titulo", true, 1},
                  {"Autores", "Autores", true, 2},
                  {"Ano", "Ano", true, 3},
                  {"ISBN / ISSN", "ISBN/ISSN", true, 4}};
    // The first member is the file name. It stays empty for sheets passed straight to
    // CopiaPlanilha; the tests that read a workbook set p.arquivo.
    return {{}, titulos, 1, std::move(linhas)};
}

class Importacao : public teste::BancoDeTroca {
protected:
    // One row of Verbetario as read back. The text fields stay QVariants so a test can tell a NULL
    // field from an empty string.
    struct Ref {
        int numero, tipo;
        QVariant titulo, autores, ano, isbn, tituloRtf, normPers;
    };
    // Reads every reference ordered by Numero, so index 0 is always the lowest number.
    std::vector<Ref> referencias() {
        std::vector<Ref> l;
        jet::Recordset rs = bd.OpenRecordset("SELECT Numero, Tipo, Titulo, Autores, Ano, [ISBN/ISSN], "
                                             "TituloRTF, NormPers FROM Verbetario ORDER BY Numero",
                                             jet::RecordsetType::Snapshot);
        for (; !rs.Eof(); rs.MoveNext())
            l.push_back({rs.Value(0).toInt(), rs.Value(1).toInt(), rs.Value(2), rs.Value(3), rs.Value(4),
                         rs.Value(5), rs.Value(6), rs.Value(7)});
        return l;
    }
};

// With a title row, sheet row 1 is skipped. Numbering starts at 0 in an empty table. The first
// title that is blank after trimming (row 5) ends the data, so "Depois" in row 6 is never copied:
// three rows give numbers 0, 1 and 2.
TEST_F(Importacao, NumeraDeZeroAteOPrimeiroTituloVazio) {
    FolhaFalsa folha({{"Título", "Autores", "Ano"},
                      {"  Um  ", " SILVA, A. ", "1999"},
                      {"Dois", "", "  "},
                      {"Três", "SOUZA, B.", "2001"},
                      {"   ", "ignorado", "2002"},
                      {"Depois", "ignorado", "2003"}});
    // CopiaPlanilha reads the sheet object directly; the tests that need a file go through
    // ImportaPlanilha instead.
    const ResultadoImportacao r = CopiaPlanilha(bd, folha, pedido(true));
    EXPECT_EQ(r.desfecho, ResultadoImportacao::Copiados);
    EXPECT_EQ(r.mensagem, "Copiados 3 registros.");
    EXPECT_EQ(r.titulo, "Verbetario");
    EXPECT_EQ(r.botoes, shell::vbInformation);
    EXPECT_TRUE(r.fechaAssistente());
    // A copy that succeeds marks the database as modified.
    EXPECT_TRUE(G().Modificado);
    const auto refs = referencias();
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0].numero, 0);
    EXPECT_EQ(refs[2].numero, 2);
    EXPECT_EQ(refs[0].tipo, 1);
    EXPECT_EQ(refs[0].titulo.toString(), "Um");
    EXPECT_EQ(refs[0].autores.toString(), "SILVA, A.");
    EXPECT_TRUE(refs[1].autores.isNull()) << "célula vazia deixa o campo como está";
    EXPECT_TRUE(refs[1].ano.isNull()) << "célula de brancos conta como vazia";
    // The fill-up: plain title and authors as the rich title and the stored citation.
    EXPECT_EQ(refs[0].tituloRtf.toString(), "Um");
    EXPECT_EQ(refs[0].normPers.toString(), "SILVA, A.");
}

// With a reference already numbered 41, new numbers go on from the highest: 42, then 43. Without a
// title row, sheet row 1 is already data.
TEST_F(Importacao, SemLinhaDeTitulosENumeracaoAposAMaior) {
    bd.Execute(
        "INSERT INTO Verbetario (Numero, Tipo, Titulo, Autores) VALUES (41, 2, 'Antiga', 'VELHO, A.')");
    FolhaFalsa folha({{"Um"}, {"Dois"}});
    const ResultadoImportacao r = CopiaPlanilha(bd, folha, pedido(false));
    EXPECT_EQ(r.mensagem, "Copiados 2 registros.");
    const auto refs = referencias();
    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[1].numero, 42);
    EXPECT_EQ(refs[1].titulo.toString(), "Um");
    EXPECT_EQ(refs[2].numero, 43);
    // The fill-up covers the whole table, the older reference too.
    EXPECT_EQ(refs[0].normPers.toString(), "VELHO, A.");
    EXPECT_EQ(refs[0].tituloRtf.toString(), "Antiga");
}

// Columns 2 and 3 both map to Notas. The later mapping wins when its cell has a value, so row 1
// stores "segundo". An empty later cell keeps the earlier value, so row 2 stores "primeiro". The
// row flagged false maps column 1 to Notas but leaves no trace, since Notas never holds "T1" or
// "T2".
TEST_F(Importacao, LinhaPosteriorNoMesmoAlvoVence) {
    FolhaFalsa folha({{"T1", "primeiro", "segundo"}, {"T2", "primeiro", ""}});
    const ResultadoImportacao r = CopiaPlanilha(bd, folha,
                                                pedido(false, {{"Título", "Titulo", true, 1},
                                                               {"Notas", "Notas", true, 2},
                                                               {"Notas", "Notas", true, 3},
                                                               {"Escondida", "Notas", false, 1}}));
    EXPECT_EQ(r.copiados, 2);
    jet::Recordset rs =
        bd.OpenRecordset("SELECT Notas FROM Verbetario ORDER BY Numero", jet::RecordsetType::Snapshot);
    EXPECT_EQ(rs.Value(0).toString(), "segundo");
    rs.MoveNext();
    EXPECT_EQ(rs.Value(0).toString(), "primeiro") << "o valor vazio posterior não apaga";
}

// The first data row has an empty title, so the data ends at once and "Perdida" is never read. The
// run still counts as finished: it reports zero, sets Modificado and runs the fill-up on the
// reference that was already there.
TEST_F(Importacao, PrimeiraLinhaSemTituloCopiaZeroEAindaCompleta) {
    bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo, Autores) VALUES (1, 1, 'Antiga', 'VELHO, A.')");
    FolhaFalsa folha({{"Título"}, {""}, {"Perdida"}});
    const ResultadoImportacao r = CopiaPlanilha(bd, folha, pedido(true));
    EXPECT_EQ(r.mensagem, "Copiados 0 registros.");
    EXPECT_TRUE(G().Modificado);
    EXPECT_EQ(referencias()[0].normPers.toString(), "VELHO, A.");
}

// A title longer than the field holds on the fifth row: nothing of the run stays, the message names the row,
// the wizard stays open.
TEST_F(Importacao, FalhaNaLinhaCincoDesfazTudo) {
    bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo) VALUES (7, 1, 'Antiga')");
    // Without a title row, the 256-character title sits on sheet row 5, which is the row number
    // the message must report.
    FolhaFalsa folha({{"Um"}, {"Dois"}, {"Três"}, {"Quatro"}, {QString(256, 'x')}});
    const ResultadoImportacao r = CopiaPlanilha(bd, folha, pedido(false));
    EXPECT_EQ(r.desfecho, ResultadoImportacao::FalhaCopia);
    EXPECT_FALSE(r.fechaAssistente());
    EXPECT_TRUE(r.mensagem.endsWith("\r\nNa linha 5. Tranferência abortada.")) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains("Titulo"));
    EXPECT_EQ(r.botoes, shell::vbCritical);
    EXPECT_EQ(r.titulo, "Quirelda");
    // Only the reference inserted before the run remains, so the four rows copied before the
    // failure were rolled back.
    EXPECT_EQ(conta("SELECT * FROM Verbetario"), 1);
    EXPECT_FALSE(G().Modificado);
    EXPECT_TRUE(referencias()[0].tituloRtf.isNull()) << "sem commit, sem preenchimento";
}

// Two runs fail on the first data row (sheet row 2, since there is a title row). The first maps to
// a target that is not a plain column name; the second maps the title to column 0.
TEST_F(Importacao, AlvoOuColunaDoTituloInvalidosFalhamNaPrimeiraLinha) {
    FolhaFalsa folha({{"Título"}, {"Um"}});
    ResultadoImportacao r = CopiaPlanilha(
        bd, folha,
        pedido(true, {{"Título", "Titulo", true, 1}, {"X", "Notas] = 1; DROP TABLE Tipos; --", true, 1}}));
    EXPECT_EQ(r.desfecho, ResultadoImportacao::FalhaCopia);
    EXPECT_TRUE(r.mensagem.endsWith("Na linha 2. Tranferência abortada.")) << r.mensagem.toStdString();
    // Tipos still has rows, so the target text was never run as a statement.
    EXPECT_GT(conta("SELECT * FROM Tipos"), 0);
    r = CopiaPlanilha(bd, folha,
                      pedido(true, {{"Título", "Titulo", true, 0}, {"Autores", "Autores", true, 1}}));
    EXPECT_EQ(r.desfecho, ResultadoImportacao::FalhaCopia);
    EXPECT_EQ(conta("SELECT * FROM Verbetario"), 0);
}

// The copy is committed before the fill-up. A fill-up failure gives ErroAposGravacao: the wizard
// closes, both rows stay, and the message starts with the count but has no abort line.
TEST_F(Importacao, ErroDepoisDoCommitDaContagemEErro) {
    // The fill-up fails on the older reference (the imported ones get their copies as they are stored).
    bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo, Autores) VALUES (1, 1, 'Antiga', 'VELHO, A.')");
    // RAISE(ABORT) makes SQLite reject any UPDATE that touches NormPers, while inserts pass.
    bd.Execute("CREATE TRIGGER falha BEFORE UPDATE OF NormPers ON Verbetario BEGIN SELECT RAISE(ABORT, "
               "'falhou'); END");
    FolhaFalsa folha(std::vector<QStringList>{QStringList{"Um", "A."}});
    const ResultadoImportacao r = CopiaPlanilha(bd, folha, pedido(false));
    EXPECT_EQ(r.desfecho, ResultadoImportacao::ErroAposGravacao);
    EXPECT_TRUE(r.fechaAssistente());
    EXPECT_TRUE(r.mensagem.startsWith("Copiados 1 registros.\r\n")) << r.mensagem.toStdString();
    EXPECT_FALSE(r.mensagem.contains("Tranferência"));
    EXPECT_EQ(conta("SELECT * FROM Verbetario"), 2);
}

// The definitions of the table's indexes as the file holds them, read past the engine.
QStringList indicesDoArquivo(const QString& caminho) {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    QStringList l;
    // Opens the file read-only with SQLite itself and lists "name: sql" for each index on
    // Verbetario. The list is sorted by name, so two lists are equal only when the same indexes
    // have the same definitions.
    if (sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "SELECT name || ': ' || sql FROM sqlite_master WHERE type = 'index' AND "
                           "tbl_name = 'Verbetario' ORDER BY name",
                           -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            l << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // sqlite3_finalize and sqlite3_close both accept null, so they run even when opening or
    // preparing failed. In that case the function returns an empty list.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return l;
}

// A run long enough to drop the indexes makes them again as they were before its commit; one that fails
// after dropping them leaves the table and its indexes as they were.
TEST_F(Importacao, CorridaLongaRefazOsIndicesComoEram) {
    const QStringList antes = indicesDoArquivo(G().CaminhoBd);
    // At least four indexes must exist for the comparisons below to mean anything.
    ASSERT_GE(antes.size(), 4);
    std::vector<QStringList> linhas;
    // LinhasAntesDeAdiarIndices + 3 good rows take the run past the point where the indexes are
    // dropped. The 256-character title added after them then makes the run fail after that drop.
    for (int i = 0; i < LinhasAntesDeAdiarIndices + 3; ++i)
        linhas.push_back({QString("Título %1").arg(i), "AUTOR"});
    linhas.push_back({QString(256, 'x')});
    FolhaFalsa falha(linhas);
    EXPECT_EQ(CopiaPlanilha(bd, falha, pedido(false)).desfecho, ResultadoImportacao::FalhaCopia);
    EXPECT_EQ(indicesDoArquivo(G().CaminhoBd), antes);
    EXPECT_EQ(conta("SELECT * FROM Verbetario"), 0);
    // With the failing row removed, the same rows copy in full, and the indexes must come back
    // with the same definitions.
    linhas.pop_back();
    FolhaFalsa folha(linhas);
    EXPECT_EQ(CopiaPlanilha(bd, folha, pedido(false)).copiados, int(linhas.size()));
    EXPECT_EQ(indicesDoArquivo(G().CaminhoBd), antes);
    // Sheet row index 10002 is stored exactly once, so the run reached at least that far past the
    // start.
    EXPECT_EQ(conta("SELECT * FROM Verbetario WHERE Titulo = 'TÍTULO 10002'"), 1);
}

// Any failure of the run, whatever its type, is the run's failure with its message: nothing stays, the
// wizard stays open, the program goes on.
TEST_F(Importacao, FalhaDeQualquerTipoEFalhaDaCopia) {
    // A sheet whose every cell reads "Título <row>". It calls the given function when row 3 is
    // read, so each run fails on its third data row, with nothing written by the database.
    class Falha : public Planilha {
    public:
        explicit Falha(std::function<void()> f) : falha_(std::move(f)) {}
        QString Texto(int linha, int) override {
            if (linha == 3) falha_();
            return QStringLiteral("Título %1").arg(linha);
        }

    private:
        std::function<void()> falha_;
    };
    struct Caso {
        std::function<void()> falha;
        const char* mensagem;
    };
    // A std::bad_alloc gives a message starting "Memória insuficiente"; a thrown int, which is no
    // exception class, gives "Erro inesperado".
    const Caso casos[] = {
        {[] { throw std::bad_alloc(); }, "Memória insuficiente"},
        {[] { throw 7; }, "Erro inesperado"},
    };
    for (const Caso& c : casos) {
        Falha folha(c.falha);
        const ResultadoImportacao r = CopiaPlanilha(bd, folha, pedido(false));
        EXPECT_EQ(r.desfecho, ResultadoImportacao::FalhaCopia);
        EXPECT_TRUE(r.mensagem.startsWith(QString::fromUtf8(c.mensagem))) << r.mensagem.toStdString();
        EXPECT_TRUE(r.mensagem.endsWith("Na linha 3. Tranferência abortada."));
    }
    // After both runs the table is empty: the two rows read before row 3 were rolled back each
    // time.
    EXPECT_EQ(conta("SELECT * FROM Verbetario"), 0);
}

// Workbooks that crashed or froze the import: each ends in a message, nothing of the run stays.
TEST_F(Importacao, PastasCriadasTerminamEmMensagem) {
    // Three hand-made sheets, each rewritten at the same path. The first has a stray closing </c>.
    // The second has a cell reference whose column is beyond any sheet's last column. The third
    // has a row numbered 1048577, one past the 1,048,576 rows a sheet holds.
    const QString c = pasta.Caminho("criada.xlsx");
    for (const QByteArray& linhas :
         {QByteArray("<row r=\"1\"><c t=\"inlineStr\"><is><t>a</t></is></c></c></row>"),
          QByteArray("<row r=\"1\"><c r=\"AAAAAAAAAA1\" t=\"inlineStr\"><is><t>a</t></is></c></row>"),
          QByteArray("<row r=\"1\"><c t=\"inlineStr\"><is><t>a</t></is></c></row><row r=\"1048577\"/>")}) {
        teste::GravaXlsx(c, teste::Fixo(teste::ParteDaFolha(linhas)));
        PedidoImportacao p = pedido(false);
        p.arquivo = c;
        const ResultadoImportacao r = ImportaPlanilha(bd, p);
        EXPECT_EQ(r.desfecho, ResultadoImportacao::FalhaCopia) << linhas.constData();
        // The message must speak either of a damaged workbook or of the row limit, whichever of
        // the two checks catches the sheet.
        EXPECT_TRUE(r.mensagem.contains("danificada") || r.mensagem.contains("1.048.576"))
            << r.mensagem.toStdString();
    }
    EXPECT_EQ(conta("SELECT * FROM Verbetario"), 0);
}

// The program's own .xls of a reference whose abstract passes 16,400 characters (up to a cell's 32,767)
// imports back whole.
TEST_F(Importacao, XlsComResumoLongoVoltaInteiro) {
    const QString c = pasta.Caminho("longo.xls");
    // "Resumo ção Ω " has 13 characters; repeated 2500 times that makes 32,500, which left() caps
    // at xl::MaxCellText. Each pass mixes accented letters and a non-Latin-1 letter.
    const QString resumo = QString("Resumo ção Ω ").repeated(2500).left(xl::MaxCellText);
    {
        auto w = xl::CreateWorkbook(c);
        w->WriteHeader({"Título", "Resumo"});
        w->WriteRow({QString("Longo"), resumo});
        w->Commit();
    }
    PedidoImportacao p = pedido(true, {{"Título", "Titulo", true, 1}, {"Resumo", "Resumo", true, 2}});
    p.arquivo = c;
    const ResultadoImportacao r = ImportaPlanilha(bd, p);
    EXPECT_EQ(r.mensagem, "Copiados 1 registros.");
    jet::Recordset rs = bd.OpenRecordset("SELECT Resumo FROM Verbetario", jet::RecordsetType::Snapshot);
    // The text ends in a blank, and the import trims cells, so the expected value is trimmed.
    EXPECT_EQ(rs.Value(0).toString(), resumo.trimmed());
}

// The file tests run once per format, with GetParam giving the extension "xlsx" or "xls".
class ImportacaoDeArquivo : public Importacao, public ::testing::WithParamInterface<const char*> {};

// The same five references must come from both formats. A title starting with "=" stays literal
// text, and a year such as "s.d." stays text.
TEST_P(ImportacaoDeArquivo, ReferenciasDoArquivo) {
    PedidoImportacao p = pedido(true);
    p.arquivo = fixture(QString("importa.") + GetParam());
    const ResultadoImportacao r = ImportaPlanilha(bd, p);
    EXPECT_EQ(r.mensagem, "Copiados 5 registros.");
    const auto refs = referencias();
    ASSERT_EQ(refs.size(), 5u);
    EXPECT_EQ(refs[0].titulo.toString(), "Memórias Póstumas de Brás Cubas");
    EXPECT_EQ(refs[0].ano.toString(), "1881");
    EXPECT_EQ(refs[0].isbn.toString(), "9788535910667");
    // Empty ISBN cells leave the field NULL rather than an empty string.
    EXPECT_TRUE(refs[1].isbn.isNull());
    EXPECT_TRUE(refs[2].isbn.isNull());
    EXPECT_EQ(refs[3].titulo.toString(), "=Introdução");
    EXPECT_TRUE(refs[3].autores.isNull());
    EXPECT_EQ(refs[4].titulo.toString(), "Ω e ∑: notas");
    EXPECT_EQ(refs[4].ano.toString(), "s.d.");
}

// The fixture workbooks without a title row fail on row 5, as the in-memory case does, and leave
// nothing behind.
TEST_P(ImportacaoDeArquivo, TituloLongoNaLinhaCinco) {
    PedidoImportacao p = pedido(false);
    p.arquivo = fixture(QString("titulo256.") + GetParam());
    const ResultadoImportacao r = ImportaPlanilha(bd, p);
    EXPECT_EQ(r.desfecho, ResultadoImportacao::FalhaCopia);
    EXPECT_TRUE(r.mensagem.endsWith("Na linha 5. Tranferência abortada."));
    EXPECT_EQ(conta("SELECT * FROM Verbetario"), 0);
}

INSTANTIATE_TEST_SUITE_P(Formatos, ImportacaoDeArquivo, ::testing::Values("xlsx", "xls"));

TEST_F(Importacao, ArquivoQueNaoEPastaDeTrabalhoFechaOAssistente) {
    // Each of these fixtures fails to open as a workbook. FalhaAbertura, unlike FalhaCopia, closes
    // the wizard; nothing is written and Modificado stays false.
    for (const char* nome : {"texto.xlsx", "cifrado.xls", "grafico.xlsx"}) {
        PedidoImportacao p = pedido(true);
        p.arquivo = fixture(nome);
        const ResultadoImportacao r = ImportaPlanilha(bd, p);
        EXPECT_EQ(r.desfecho, ResultadoImportacao::FalhaAbertura) << nome;
        EXPECT_TRUE(r.fechaAssistente());
        EXPECT_EQ(r.botoes, shell::vbCritical);
        EXPECT_EQ(r.titulo, "Quirelda");
    }
    EXPECT_EQ(conta("SELECT * FROM Verbetario"), 0);
    EXPECT_FALSE(G().Modificado);
}

} // namespace
