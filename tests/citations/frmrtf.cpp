// The report window as the user meets it: the stored-citation reports of every mode, rebuilt on each
// request; saving, printing to a PDF printer, the clipboard (the main window's commands that lead here are
// tested with the program, in tests/core/aba_relatorios.cpp).

#include "ambientecitacoes.h"

#include "citations/FrmRTF.h"
#include "citations/ListaNormPers.h"
#include "citations/PedidoRelatorio.h"
#include "citations/TextoRtf.h"
#include "common/Global.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Registry.h"
#include "platform/forms/RichTextBox.h"
#include "platform/rtf/TextoPlano.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

using teste::AmbienteCitacoes;

// Each test opens the report window through Pede. Pede writes the request into the globals, calls
// PedidoRelatorio, and returns the one FrmRTF that forms::Get hands out.
class JanelaRelatorio : public AmbienteCitacoes {
protected:
    // All four request fields are written on every call, so nothing from the previous request
    // carries over; sql is empty unless Lista mode needs it.
    FrmRTF& Pede(ModoRelatorio modo, int tipo = 0, int projeto = 0, const QString& sql = {}) {
        G().ModoRelatorio = modo;
        G().TipoRelatorio = tipo;
        G().ProjetoRelatorio = projeto;
        G().SqlRelatorio = sql;
        PedidoRelatorio();
        return forms::Get<FrmRTF>();
    }
    // Paragraphs are split at CR LF; a final paragraph break leaves an empty last item, which the
    // expected lists show as "".
    static QStringList Paragrafos(const FrmRTF& janela) { return janela.Remis->Text().split("\r\n"); }
};

TEST_F(JanelaRelatorio, DocumentoDasCitacoesArmazenadas) {
    Acervo();
    // Builds the document with no window. Braces in the stored text are escaped, each entry is
    // followed by two \par, and the RTF entry is embedded with its closing \par cut.
    const QString documento = MontaListaNormPers(G().BdPrincipal, {ModoRelatorio::Geral, {}, 0, 0});
    EXPECT_EQ(documento, InicioRtf + " Primeira \\{simples\\}\\par \\par \r\n " +
                             CorteParFinal(Documento("Segunda \\b citada\\b0")) + "\\par \\par \r\n} ");
    // CorteParFinal drops only the \par before the closing brace: "x\par }" becomes "x}".
    EXPECT_EQ(CorteParFinal(Documento("x")), Documento("x").replace("x\\par }", "x}"));
}

TEST_F(JanelaRelatorio, ModosDoPedido) {
    Acervo();
    teste::UiRoteirizada ui;
    const QString cabecalho = "REFERÊNCIAS RELACIONADAS AO PROJETO: UM {PROJETO} \\ DE AÇÃO";
    struct Caso {
        ModoRelatorio modo;
        int tipo, projeto;
        QStringList paragrafos;
    };
    // Tipo 1 keeps only the second entry, and project 1 adds its title in capitals as a heading,
    // braces and backslash kept literal. Type 2 within project 1 keeps the first entry; a project
    // that does not exist gives one empty paragraph.
    const QList<Caso> casos = {
        {ModoRelatorio::Geral, 0, 0, {"Primeira {simples}", "", "Segunda citada", ""}},
        {ModoRelatorio::Tipo, 1, 0, {"Segunda citada", ""}},
        {ModoRelatorio::Projeto, 0, 1, {cabecalho, "", "Primeira {simples}", "", "Segunda citada", ""}},
        {ModoRelatorio::TipoProjeto, 2, 1, {"Primeira {simples}", ""}},
        {ModoRelatorio::Projeto, 0, 99, {""}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QString("modo %1 tipo %2 projeto %3")
                         .arg(int(caso.modo))
                         .arg(caso.tipo)
                         .arg(caso.projeto)
                         .toStdString());
        // The window stays open between requests: each one builds its list again.
        FrmRTF& janela = Pede(caso.modo, caso.tipo, caso.projeto);
        EXPECT_TRUE(janela.isVisible());
        QStringList p = Paragrafos(janela);
        for (QString& linha : p)
            linha = linha.trimmed();
        // The lists are joined with " | " so that a failure prints the whole report in one line.
        EXPECT_EQ(p.join(" | ").toStdString(), caso.paragrafos.join(" | ").toStdString());
        // Each rebuild leaves the caret at the start with nothing selected.
        EXPECT_EQ(janela.Remis->SelStart(), 0);
        EXPECT_EQ(janela.Remis->SelLength(), 0);
    }
    FrmRTF& janela = Pede(ModoRelatorio::Geral);
    janela.Remis->SetSelStart(0);
    janela.Remis->SetSelLength(int(janela.Remis->Text().size()));
    // Selecting all the text and reading 500 shows that every entry has the same hanging indent.
    EXPECT_EQ(janela.Remis->SelHangingIndent(), 500) << "as entradas têm deslocamento da 1ª linha";
}

// The stored-citation lists follow the authors: the references are made so that any other order (of
// insertion, number, title, citation, link, or the authors' reverse) would differ.
TEST_F(JanelaRelatorio, ListasPelaOrdemDosAutores) {
    // The NormPers numbers, the titles (Z, A, M) and the project's order (Costa, Alves, Borges)
    // each disagree with the authors' order, so only sorting by author gives Alves, Borges, Costa.
    const qint32 borges =
        Referencia(1, {{"Autores", "Borges"}, {"Titulo", "Zeta"}, {"NormPers", "2 Borges"}});
    const qint32 costa = Referencia(1, {{"Autores", "Costa"}, {"Titulo", "Alfa"}, {"NormPers", "0 Costa"}});
    const qint32 alves = Referencia(1, {{"Autores", "Alves"}, {"Titulo", "Meio"}, {"NormPers", "1 Alves"}});
    const int projeto = Projeto("P", {costa, alves, borges});
    teste::UiRoteirizada ui;
    for (const auto& [modo, tipo, proj] :
         {std::tuple{ModoRelatorio::Geral, 0, 0}, std::tuple{ModoRelatorio::Tipo, 1, 0},
          std::tuple{ModoRelatorio::Projeto, 0, projeto},
          std::tuple{ModoRelatorio::TipoProjeto, 1, projeto}}) {
        SCOPED_TRACE(int(modo));
        QStringList entradas;
        for (const QString& linha : Paragrafos(Pede(modo, tipo, proj)))
            if (!linha.trimmed().isEmpty() && !linha.startsWith("REFER")) entradas << linha.trimmed();
        EXPECT_EQ(entradas, QStringList({"1 Alves", "2 Borges", "0 Costa"}));
    }
}

TEST_F(JanelaRelatorio, ModoListaEFalhaDaConsulta) {
    Acervo();
    teste::UiRoteirizada ui;
    // In Lista mode the given SQL is run as it stands; DESC on Autores puts "Segunda" first.
    FrmRTF& janela = Pede(ModoRelatorio::Lista, 0, 0, "SELECT * FROM Verbetario ORDER BY Autores DESC");
    EXPECT_EQ(janela.Remis->Text().simplified(), "Segunda citada Primeira {simples}");
    // The query on a table that does not exist must raise one message box, answered with OK.
    ui->ExpectMsgBox("", shell::vbOK);
    Pede(ModoRelatorio::Lista, 0, 0, "SELECT * FROM TabelaQueNaoExiste");
    EXPECT_EQ(ui->Prompts().back().buttons, shell::vbOKOnly | shell::vbExclamation);
    // A failed query leaves the previous report in the box.
    EXPECT_EQ(janela.Remis->Text().simplified(), "Segunda citada Primeira {simples}") << "o texto fica";
}

TEST_F(JanelaRelatorio, SalvarComo) {
    teste::UiRoteirizada ui;
    PedidoRelatorioTexto(InicioRtf + "Relat\\'f3rio \\b salvo\\b0\\par } ");
    FrmRTF& janela = forms::Get<FrmRTF>();
    const QString arquivo = pasta.Caminho("relatorio.rtf");

    // An empty answer to the save dialog stands for Cancel.
    ui->ExpectSaveFile("");
    janela.CmdSalvar_Click();
    EXPECT_FALSE(QFile::exists(arquivo)) << "cancelar não grava";

    ui->ExpectSaveFile(arquivo);
    QTest::mouseClick(janela.CmdSalvar, Qt::LeftButton);
    EXPECT_EQ(ui->Prompts().back().file.defaultExt, "rtf");
    EXPECT_TRUE(ui->Prompts().back().file.filter.contains("*.rtf"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file is read as Latin-1 because the RTF writes ó as the escape \'f3.
    const QString gravado = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(gravado.startsWith("{\\rtf1"));
    EXPECT_TRUE(gravado.contains("\\b salvo")) << gravado.toStdString();
    EXPECT_EQ(rtf::TextoPlano(gravado).trimmed(), "Relatório salvo");

    // A path under folders that do not exist makes the save fail; the failure is reported with an
    // exclamation and the window stays open.
    ui->ExpectSaveFile(pasta.Caminho("nao/existe/relatorio.rtf")).ExpectMsgBox("relatorio.rtf", shell::vbOK);
    janela.ComandoDaBarra("Save");
    EXPECT_EQ(ui->Prompts().back().buttons, shell::vbOKOnly | shell::vbExclamation);
    EXPECT_TRUE(janela.isVisible());
}

// A long report is shown before the box has read it to its end; find (F3) and "Salvar Como" right away work
// on the whole of it, and every stored citation, read in a later part too, hangs.
TEST_F(JanelaRelatorio, RelatorioLongoInteiroDesdeAPrimeiraPagina) {
    teste::UiRoteirizada ui;
    QString documento = InicioRtf;
    for (int i = 0; i < 2000; ++i)
        documento += QString("Linha %1 do relat\\'f3rio\\par ").arg(i);
    documento += "} ";
    PedidoRelatorioTexto(documento);
    FrmRTF& janela = forms::Get<FrmRTF>();
    // 2000 lines keep the box still reading when the window appears; the assertion guards that
    // premise.
    ASSERT_TRUE(janela.Remis->Reading());
    QApplication::setActiveWindow(&janela);
    janela.Remis->setFocus();
    G().Busca.TextoBusca = "Linha 1999 ";
    // F3 searches for G().Busca.TextoBusca. Finding the last line shows that the search first
    // reads the document to its end.
    QTest::keyClick(janela.Remis, Qt::Key_F3);
    EXPECT_FALSE(janela.Remis->Reading());
    EXPECT_EQ(janela.Remis->SelText(), "Linha 1999 ");

    // A second request starts the reading again, so the save happens mid-read and must still hold
    // all 2000 lines.
    PedidoRelatorioTexto(documento);
    ASSERT_TRUE(janela.Remis->Reading());
    const QString arquivo = pasta.Caminho("longo.rtf");
    ui->ExpectSaveFile(arquivo);
    janela.CmdSalvar_Click();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(rtf::TextoPlano(QString::fromLatin1(f.readAll())).count("do relatório"), 2000);

    QString citacao; // paragraphs of their own formats, which the parts read later must hang too
    for (int i = 0; i < 600; ++i)
        citacao += QString("\\pard\\li%1 parte %2 \\par ").arg(i % 2 * 100).arg(i);
    Referencia(1, {{"Autores", "A"}, {"NormPers", Documento(citacao)}});
    Pede(ModoRelatorio::Geral);
    ASSERT_TRUE(janela.Remis->Reading());
    // Waits up to 20 seconds for the background reading to finish before checking the hanging
    // indent across the whole text.
    QTRY_VERIFY_WITH_TIMEOUT(!janela.Remis->Reading(), 20000);
    janela.mnuSelTudo_Click();
    EXPECT_EQ(janela.Remis->SelHangingIndent(), 500);
}

// The pages of a PDF file, by its page objects.
int Paginas(const QString& pdf) {
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray bytes = f.readAll();
    if (!bytes.startsWith("%PDF")) return 0;
    return int(QString::fromLatin1(bytes).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

TEST_F(JanelaRelatorio, ImprimeTudoOuASelecao) {
    teste::UiRoteirizada ui;
    QString documento = InicioRtf;
    for (int i = 0; i < 300; ++i)
        documento += QString("Linha %1 do relat\\'f3rio\\par ").arg(i);
    PedidoRelatorioTexto(documento + "} ");
    FrmRTF& janela = forms::Get<FrmRTF>();

    const QString tudo = pasta.Caminho("tudo.pdf");
    ui->ExpectPrint(tudo);
    QTest::mouseClick(janela.CmdImprimir, Qt::LeftButton);
    EXPECT_EQ(ui->Prompts().back().buttons, 264);
    const int paginas = Paginas(tudo);
    EXPECT_GT(paginas, 1);

    janela.Remis->SetSelStart(0);
    janela.Remis->SetSelLength(10);
    const QString selecao = pasta.Caminho("selecao.pdf");
    // The true answer prints only the selection, which here fits on one page.
    ui->ExpectPrint(selecao, true);
    janela.CmdImprimir_Click();
    EXPECT_EQ(ui->Prompts().back().buttons, 265);
    EXPECT_EQ(Paginas(selecao), 1);
    EXPECT_EQ(janela.Remis->SelLength(), 10) << "a seleção fica";

    // "All" chosen with a selection standing: the whole document.
    const QString todasComSelecao = pasta.Caminho("todas.pdf");
    ui->ExpectPrint(todasComSelecao, false);
    janela.CmdImprimir_Click();
    // Printing everything with a selection standing must give as many pages as the first,
    // unselected print.
    EXPECT_EQ(Paginas(todasComSelecao), paginas);

    // An empty path is Cancel: nothing is printed and no message is expected.
    ui->ExpectPrint("");
    janela.CmdImprimir_Click();

    ui->ExpectPrint(pasta.Caminho("nao/existe/falha.pdf")).ExpectMsgBox("", shell::vbOK);
    janela.CmdImprimir_Click();
    EXPECT_EQ(ui->Prompts().back().buttons, shell::vbOKOnly | shell::vbExclamation)
        << "uma falha real é relatada";
}

TEST_F(JanelaRelatorio, AreaDeTransferencia) {
    teste::UiRoteirizada ui;
    PedidoRelatorioTexto(InicioRtf + "um \\b dois\\b0  tr\\'eas\\par } ");
    FrmRTF& janela = forms::Get<FrmRTF>();
    // Offsets 3 to 7 of the plain text "um dois três" select "dois", which is bold in the RTF.
    janela.Remis->SetSelStart(3);
    janela.Remis->SetSelLength(4);
    janela.mnuCopy_Click();
    const QMimeData* dados = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(dados);
    EXPECT_EQ(dados->text(), "dois");
    // The clipboard holds both a plain-text form and an RTF form of the selection.
    EXPECT_TRUE(rtf::TextoPlano(QString::fromLatin1(dados->data("text/rtf"))).startsWith("dois"));

    janela.mnucut_Click();
    EXPECT_EQ(janela.Remis->Text(), "um  três");
    janela.Remis->SetSelStart(0);
    janela.Remis->SetSelLength(2);
    // Only plain text is on the clipboard now, and the paste replaces the selected "um".
    QApplication::clipboard()->setText("só texto");
    janela.mnuPaste_Click();
    EXPECT_EQ(janela.Remis->Text(), "só texto  três") << "texto simples também se cola";

    // After the "Tab2" bar command, a whole-text selection reports no hanging indent.
    janela.ComandoDaBarra("Tab2");
    janela.mnuSelTudo_Click();
    EXPECT_EQ(janela.Remis->SelHangingIndent(), 0);
    EXPECT_EQ(janela.Remis->SelLength(), janela.Remis->Text().size());
}

TEST_F(JanelaRelatorio, HistoricoModalSobreODono) {
    QWidget dono;
    dono.show();
    G().ModoRelatorio = ModoRelatorio::Historico;
    bool modal = false;
    QString texto;
    // The zero timer fires only inside the modal loop that PedidoRelatorioTexto runs. It reads the
    // window's state and closes it, which lets the call return.
    QTimer::singleShot(0, [&] {
        FrmRTF& janela = forms::Get<FrmRTF>();
        modal = janela.isModal();
        texto = janela.Remis->Text();
        janela.CmdCancel_Click();
    });
    PedidoRelatorioTexto(InicioRtf + "Hist\\'f3rico\\par } ", &dono);
    EXPECT_TRUE(modal);
    EXPECT_EQ(texto, "Histórico");
    // After Cancel, no FrmRTF is left for forms::Find to return.
    EXPECT_FALSE((forms::Find<FrmRTF>() != nullptr));
}

} // namespace
