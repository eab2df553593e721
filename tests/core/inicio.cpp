// The start-up: the stored path, the chooser and the create question, with real files and the template.

#include "support/ambiente.h"

#include "common/Global.h"
#include "core/FrmMenu.h"
#include "platform/forms/ComboBox.h"
#include "platform/shell/Files.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>

namespace {

using teste::AmbientePrograma;

// The files a case works with.
struct Arquivos {
    QString valido;   // a database with two references
    QString invalido; // a text file named .kwz
    QString novo;     // a name that does not exist yet
    QString ausente;  // a stored path whose file is gone
    QString errado;   // a name with another extension
};

// What the stored last-database path holds before start-up; caminhoGuardado maps Ausente, Valido
// and Invalido to their Arquivos path and Vazio to no path at all.
enum class Guardado { Vazio, Ausente, Valido, Invalido };

// One start-up scenario: roteiro scripts, in order, the answers to the prompts the program must
// show, iniciado is whether start-up must succeed, and aberto points at the Arquivos member
// expected open afterwards.
struct CasoInicio {
    const char* nome;
    Guardado guardado;
    std::function<void(shell::ScriptedUi&, const Arquivos&)> roteiro;
    bool iniciado;
    QString Arquivos::*aberto; // the database open afterwards, when started
};

QString caminhoGuardado(Guardado g, const Arquivos& a) {
    switch (g) {
    case Guardado::Vazio:
        return {};
    case Guardado::Ausente:
        return a.ausente;
    case Guardado::Valido:
        return a.valido;
    case Guardado::Invalido:
        return a.invalido;
    }
    // The switch covers every enumerator, so this return only guards a value outside the enum.
    return {};
}

// Shared by the cases where the program must report a file that is not a database.
const QString naoValido = "não é um Banco de Dados válido";

// Each script lists prompts in the order they must appear; answering the chooser with an empty
// path cancels it, and every case that ends that way has iniciado false.
const CasoInicio casos[] = {
    {"VazioCancela", Guardado::Vazio,
     [](shell::ScriptedUi& ui, const Arquivos&) { ui.ExpectOpenFile("", "Abrir"); }, false, nullptr},
    {"VazioEscolheExistente", Guardado::Vazio,
     [](shell::ScriptedUi& ui, const Arquivos& a) { ui.ExpectOpenFile(a.valido, "Abrir"); }, true,
     &Arquivos::valido},
    {"VazioNomeNovoCria", Guardado::Vazio,
     [](shell::ScriptedUi& ui, const Arquivos& a) {
         // The create question names the chosen path; answering yes makes start-up create and open
         // that file, the only case where a.novo must exist afterwards.
         ui.ExpectOpenFile(a.novo).ExpectMsgBox("Deseja criar um novo Banco de dados: '" + a.novo + "'",
                                                shell::vbYes);
     },
     true, &Arquivos::novo},
    {"VazioNomeNovoRecusa", Guardado::Vazio,
     [](shell::ScriptedUi& ui, const Arquivos& a) {
         // Refusing the creation leads to the notice that no database is defined, and start-up
         // fails without creating the file.
         ui.ExpectOpenFile(a.novo)
             .ExpectMsgBox("Deseja criar", shell::vbNo)
             .ExpectMsgBox("Não há banco de dados definido", shell::vbOK);
     },
     false, nullptr},
    {"ExtensaoErradaPedeOutro", Guardado::Vazio,
     [](shell::ScriptedUi& ui, const Arquivos& a) {
         // The wrong extension is refused with a message and the chooser comes back, so the second
         // answer decides which database opens.
         ui.ExpectOpenFile(a.errado)
             .ExpectMsgBox("Extensão do Banco de dados deve ser kwz", shell::vbOK)
             .ExpectOpenFile(a.valido);
     },
     true, &Arquivos::valido},
    {"EscolhaInvalidaPedeOutro", Guardado::Vazio,
     [](shell::ScriptedUi& ui, const Arquivos& a) {
         // After the invalid file is refused, the chooser comes back; cancelling it leaves the
         // program without a database and the text file unchanged.
         ui.ExpectOpenFile(a.invalido).ExpectMsgBox(naoValido, shell::vbOK).ExpectOpenFile("");
     },
     false, nullptr},
    {"AusenteEscolheExistente", Guardado::Ausente,
     [](shell::ScriptedUi& ui, const Arquivos& a) { ui.ExpectOpenFile(a.valido, "Abrir"); }, true,
     &Arquivos::valido},
    {"GuardadoValidoSemPerguntas", Guardado::Valido, [](shell::ScriptedUi&, const Arquivos&) {}, true,
     &Arquivos::valido},
    // A stored file that cannot be opened: after the failure the chooser is offered.
    {"GuardadoInvalidoOfereceEscolha", Guardado::Invalido,
     [](shell::ScriptedUi& ui, const Arquivos& a) {
         // The stored file fails first with a message, and only then does the chooser appear.
         ui.ExpectMsgBox("", shell::vbOK).ExpectOpenFile(a.valido, "Abrir");
     },
     true, &Arquivos::valido},
    {"GuardadoInvalidoCancela", Guardado::Invalido,
     [](shell::ScriptedUi& ui, const Arquivos&) { ui.ExpectMsgBox("", shell::vbOK).ExpectOpenFile(""); },
     false, nullptr},
};

// Parameterised over casos; each instance gets a fresh AmbientePrograma, so its pasta and stored
// path start empty.
class InicioTeste : public AmbientePrograma, public ::testing::WithParamInterface<CasoInicio> {};

TEST_P(InicioTeste, AbreOBancoEsperado) {
    const CasoInicio& caso = GetParam();
    Arquivos a;
    a.valido = BancoComReferencias("Referências Válidas.kwz", {{"Dom Casmurro", "ASSIS, Machado de", "1899"},
                                                               {"Vidas Secas", "RAMOS, Graciliano", "1938"}});
    a.invalido = pasta.Caminho("texto.kwz");
    {
        // A text file with the .kwz extension, so only its content, not its name, tells the
        // program it is no database.
        QFile f(a.invalido);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um banco de dados\n");
    }
    a.novo = pasta.Caminho("Novo Banco.kwz");
    a.ausente = pasta.Caminho("sumiu.kwz");
    a.errado = pasta.Caminho("lista.txt");
    GuardaUltimoBanco(caminhoGuardado(caso.guardado, a));
    // The content is read before start-up so the final check can show that the program never wrote
    // to this file.
    const QByteArray conteudoInvalido = [&] {
        QFile f(a.invalido);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    teste::UiRoteirizada ui;
    // The script has to be in place before Inicia, because start-up asks every question inside
    // that call.
    caso.roteiro(*ui, a);
    FrmMenu& menu = Inicia();

    EXPECT_EQ(menu.Iniciado(), caso.iniciado);
    // Zero pending means every scripted prompt was consumed: no expected question was skipped.
    EXPECT_EQ(ui->Pending(), 0);
    // No database is open yet: a chooser after a stored path opens in that path's folder.
    if (caso.guardado != Guardado::Vazio)
        for (const shell::Prompt& p : ui->Prompts())
            if (p.kind == shell::PromptKind::OpenFile)
                EXPECT_EQ(p.file.initialDir, QFileInfo(a.invalido).absolutePath());
    if (caso.iniciado) {
        // aberto is dereferenced only when iniciado is true; all four cases with nullptr have
        // iniciado false.
        const QString aberto = a.*caso.aberto;
        EXPECT_EQ(G().CaminhoBd, aberto);
        EXPECT_EQ(UltimoBanco(), aberto);
        // completeBaseName drops only the last suffix: "Referências Válidas.kwz" gives the title
        // "Quirelda - Referências Válidas".
        EXPECT_EQ(menu.windowTitle(), "Quirelda - " + QFileInfo(aberto).completeBaseName());
        EXPECT_TRUE(G().BdPrincipal.IsOpen());
        EXPECT_TRUE(G().BdAgenda.IsOpen());
        EXPECT_EQ(menu.SSTab1->currentIndex(), 1);
        EXPECT_EQ(menu.CmbTipo1->List(0), "")
            << "a lista é ordenada: o item vazio, sem filtro de tipo, vem primeiro";
        EXPECT_GT(menu.CmbImp[0]->ListCount(), 0);
        EXPECT_GT(menu.CmbImp[1]->ListCount(), 0);
    }
    // Nothing is created by a refusal, and a file that is not a database is never touched.
    EXPECT_EQ(shell::FileExists(a.novo), caso.iniciado && caso.aberto == &Arquivos::novo);
    // The stored path that no longer exists must not be recreated by start-up.
    EXPECT_FALSE(shell::FileExists(a.ausente));
    QFile f(a.invalido);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), conteudoInvalido);
}

// The generator turns each case's nome into its test name, so every nome must be unique and a
// valid identifier.
INSTANTIATE_TEST_SUITE_P(Casos, InicioTeste, ::testing::ValuesIn(casos),
                         [](const auto& info) { return std::string(info.param.nome); });

class AberturaTeste : public AmbientePrograma {};

// Three references give a highest number of 3, and with no projects ProjMax stays 0.
TEST_F(AberturaTeste, FaixaDeNumerosEContatosDoBanco) {
    const QString caminho =
        BancoComReferencias("faixa.kwz", {{"A", "X", "2000"}, {"B", "Y", "2001"}, {"C", "Z", "2002"}});
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    FrmMenu& menu = Inicia();
    ASSERT_TRUE(menu.Iniciado());
    EXPECT_EQ(G().MaiorNumero, 3);
    EXPECT_EQ(menu.TxtID->text(), "1");
    EXPECT_EQ(G().ProjMax, 0);
    EXPECT_EQ(G().CaminhoAgenda, dados.Caminho("TOVERLIM/agenda.age"))
        << "sem agenda ao lado, a do usuário, feita do modelo";
    EXPECT_TRUE(G().BdAgenda.IsOpen());
}

TEST_F(AberturaTeste, AgendaAoLadoDoBancoTemPreferencia) {
    const QString caminho = BancoComReferencias("com agenda.kwz", {});
    // An agenda next to the database wins over the user's one; an empty database gives MaiorNumero
    // 0.
    teste::NovaAgenda(pasta);
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    ASSERT_TRUE(Inicia().Iniciado());
    EXPECT_EQ(G().CaminhoAgenda, pasta.Caminho("agenda.age"));
    EXPECT_EQ(G().MaiorNumero, 0);
}

TEST_F(AberturaTeste, AgendaAusenteEAvisadaDepoisDeAbrir) {
    // Without the template no user agenda can be made; the database still opens and a single
    // message warns about the agenda.
    QFile::remove(programa.Caminho("agenda.modelo"));
    const QString caminho = BancoComReferencias("sem agenda.kwz", {{"A", "X", "2000"}});
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    ui->ExpectMsgBox("", shell::vbOK);
    FrmMenu& menu = Inicia();
    ASSERT_TRUE(menu.Iniciado());
    EXPECT_EQ(G().CaminhoBd, caminho);
    EXPECT_FALSE(G().BdAgenda.IsOpen());
    EXPECT_FALSE(shell::FileExists(dados.Caminho("TOVERLIM/agenda.age"))) << "sem modelo, nenhuma agenda";
}

// Opening another database that fails keeps the open one whole: path, name, caption, setting, numbers.
TEST_F(AberturaTeste, AbrirArquivoInvalidoMantemOBancoAberto) {
    const QString caminho = BancoComReferencias("primeiro.kwz", {{"A", "X", "2000"}, {"B", "Y", "2001"}});
    GuardaUltimoBanco(caminho);
    teste::UiRoteirizada ui;
    FrmMenu& menu = Inicia();
    ASSERT_TRUE(menu.Iniciado());
    const QString invalido = pasta.Caminho("ruim.kwz");
    {
        QFile f(invalido);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' under a .kwz name: the extension is accepted, the content is not a
        // database.
        f.write(QByteArray(4096, 'x'));
    }
    // The failure shows one message; the checks after it show that path, name, caption, stored
    // setting and numbers of the open database all stay as they were.
    ui->ExpectMsgBox("", shell::vbOK);
    EXPECT_FALSE(menu.AbreBd(invalido));
    EXPECT_EQ(G().CaminhoBd, caminho);
    EXPECT_EQ(G().NomeBd, "primeiro");
    EXPECT_EQ(menu.windowTitle(), "Quirelda - primeiro");
    EXPECT_EQ(UltimoBanco(), caminho);
    EXPECT_EQ(G().MaiorNumero, 2);
    EXPECT_TRUE(G().BdPrincipal.IsOpen());
}

} // namespace
