// Closing with feature windows open after a change: the windows let go of the file as they unload, so the
// close backs up and compacts exactly as with none open.

#include "support/ambiente.h"

#include "citations/FrmRTF.h"
#include "citations/PedidoRelatorio.h"
#include "citations/respostamapa.h"
#include "common/BarraFormato.h"
#include "common/Global.h"
#include "core/FrmMenu.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "platform/jet/jet.h"
#include "platform/shell/Files.h"
#include "records/FrmVerbet.h"
#include "records/PedidoFicha.h"
#include "search/Consultas.h"
#include "search/PedidoResultado.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>

namespace {

// Opens its own connection for each call and returns the first column of the first row, or an
// empty QVariant when the query gives no rows, so a test can check the database and the backup
// with the same query.
QVariant Valor(const QString& caminho, const QString& sql) {
    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    jet::Recordset rs = bd.OpenRecordset(sql, jet::RecordsetType::Snapshot);
    return rs.Eof() ? QVariant() : rs.Value(0);
}

// A change made through the program's database while the window is open, as another window would.
void NovaReferencia() {
    // The fixture holds references 1 and 2, so this third one makes the count 3; setting
    // Modificado is what makes the close back up and compact at all, since a close without a
    // change does neither.
    G().BdPrincipal.Execute(
        "INSERT INTO Verbetario (Numero, Tipo, Titulo, Autores) VALUES (3, 1, 'Sagarana', "
        "'ROSA, João Guimarães')");
    G().Modificado = true;
}

// Loads reference 1, of type 1, into the editor and returns that form by its registered name.
FrmVerbet& EditorDaPrimeira() {
    PedidoFichaExistente(1, 1, false);
    return forms::Get<FrmVerbet>("FrmVerbet");
}

// One row of the table: a window to open, the change made while it is open, and how to see that
// change afterwards.
struct JanelaAberta {
    const char* nome;
    std::function<void(FrmMenu&)> abreEMuda;
    // What the change left in the database: a query and its answer.
    const char* consulta;
    QVariant esperado;
};

void PrintTo(const JanelaAberta& j, std::ostream* os) {
    *os << j.nome;
}

class FechamentoComJanela : public teste::AmbientePrograma,
                            public ::testing::WithParamInterface<JanelaAberta> {};

TEST_P(FechamentoComJanela, BackupECompactacaoComoSemJanela) {
    teste::UiRoteirizada ui;
    const QString caminho = BancoComReferencias("ACERVO.kwz", {{"Vidas Secas", "RAMOS, Graciliano", "1938"},
                                                               {"Angústia", "RAMOS, Graciliano", "1936"}});
    const QString backup = pasta.Caminho("ACERVO.bak");
    // This backup holds only the two starting references, so finding the change in the backup
    // after the close shows that the close wrote a new one.
    jet::DBEngine::CompactDatabase(caminho, backup); // the previous session's
    GuardaUltimoBanco(caminho);
    FrmMenu& menu = Inicia();
    ASSERT_TRUE(menu.Iniciado());
    menu.Show();
    GetParam().abreEMuda(menu);

    // Closes with the window still open; the window has to release the file as it unloads, or the
    // compaction and the checks below fail.
    menu.FechaBd(G().CaminhoBd);
    // No handle may survive the close, whichever window was open.
    EXPECT_FALSE(jet::DBEngine::IsOpen(caminho));
    for (const QString& arquivo : {caminho, backup}) {
        // Both files must be whole SQLite databases and both must show the change.
        EXPECT_EQ(Valor(arquivo, "PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(Valor(arquivo, GetParam().consulta), GetParam().esperado) << qPrintable(arquivo);
    }
    // Neither a compacted copy nor its journal may be left in the folder.
    EXPECT_EQ(QDir(pasta.Raiz()).entryList({"*compactando*"}, QDir::Files | QDir::Hidden), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Janelas, FechamentoComJanela,
    ::testing::Values(
        // The editor saves what the user typed as it unloads.
        JanelaAberta{"Editor",
                     [](FrmMenu&) {
                         FrmVerbet& editor = EditorDaPrimeira();
                         editor.Autores->setFocus();
                         // Moves the cursor to the end without selecting, so the typed text is
                         // appended: "RAMOS, Graciliano" becomes "RAMOS, Graciliano e outros".
                         editor.Autores->end(false);
                         QTest::keyClicks(editor.Autores, " e outros");
                     },
                     "SELECT Autores FROM Verbetario WHERE Numero = 1",
                     QString("RAMOS, Graciliano e outros")},
        JanelaAberta{"ListaDeResultados",
                     [](FrmMenu&) {
                         ASSERT_TRUE(PedidoResultado(SqlTodosOsRegistros, OrdemPorAutores));
                         NovaReferencia();
                     },
                     "SELECT Count(*) FROM Verbetario", 3},
        JanelaAberta{"Relatorio",
                     [](FrmMenu& menu) {
                         // The report form reads this mode, so it is set before the report is
                         // requested.
                         G().ModoRelatorio = ModoRelatorio::Geral;
                         PedidoRelatorio(&menu);
                         ASSERT_TRUE(forms::IsLoaded("FrmRTF"));
                         NovaReferencia();
                     },
                     "SELECT Count(*) FROM Verbetario", 3},
        // A symbol picked in the chart goes into the editor's title, saved as the editor unloads.
        JanelaAberta{"MapaDeSimbolos",
                     [](FrmMenu&) {
                         FrmVerbet& editor = EditorDaPrimeira();
                         editor.TitRTF->setFocus();
                         // Scripts the chart's answer ahead of time: when it opens, one of its
                         // symbol buttons is clicked, and the symbol goes into the focused title
                         // box.
                         teste_citacoes::RespondeMapa(
                             [](frmFontes& m) { QTest::mouseClick(m.Command2(52 + 17), Qt::LeftButton); });
                         // This toolbar button opens the chart; the query below looks for the
                         // symbol in TituloRTF.
                         editor.Toolbar4->ButtonClick(editor.Toolbar4->BotaoPorChave("Symbol2"));
                     },
                     "SELECT Count(*) FROM Verbetario WHERE Numero = 1 AND TituloRTF Like '*Symbol*'", 1},
        JanelaAberta{"Localizar",
                     [](FrmMenu&) {
                         PedidoRelatorioTexto("{\\rtf1 \\fs18 Vidas Secas\\par }");
                         // Localizar needs a loaded FrmRTF, so report text is shown first; the
                         // search window then stays open over it during the close.
                         forms::Get<FrmRTF>("FrmRTF").mnuLocalizar_Click();
                         ASSERT_TRUE(forms::IsLoaded("frmFind"));
                         NovaReferencia();
                     },
                     "SELECT Count(*) FROM Verbetario", 3}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
