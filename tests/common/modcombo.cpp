// Filling lists from queries and the type-ahead routines, on real boxes and a real database.

#include "common/ModCombo.h"
#include "common/Global.h"
#include "common/PClist.h"
#include "platform/forms/ComboBox.h"
#include "platform/jet/jet.h"
#include "support/fixtures.h"
#include "support/ui.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <functional>

namespace {

class ModComboTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstadoGlobal();
        G().BdPrincipal = jet::DBEngine::OpenDatabase(teste::NovoBanco(pasta));
    }
    void TearDown() override { ReiniciaEstadoGlobal(); }
    teste::PastaTemporaria pasta;
};

TEST_F(ModComboTeste, PreencheComboPulaTextosVaziosEGuardaOItemData) {
    jet::Database& bd = G().BdPrincipal;
    bd.Execute(
        "INSERT INTO Projetos (ID_projeto, jTitulo) VALUES (1, 'Tese'), (2, ''), (3, NULL), (4, 'Artigo')");
    forms::ComboBox box(forms::ComboBox::DropDownCombo);
    box.SetText("digitado");
    PreencheCombo(box, "Projetos", "jTitulo", "ID_projeto");
    ASSERT_EQ(box.ListCount(), 2);
    EXPECT_EQ(box.List(1), "Artigo");
    EXPECT_EQ(box.ItemData(1), 4);
    EXPECT_EQ(box.Text(), "digitado") << "uma caixa que aceita digitação guarda o texto";

    forms::ComboBox lista(forms::ComboBox::DropDownList);
    PreencheCombo(lista, "Projetos", "jTitulo", "ID_projeto");
    EXPECT_EQ(lista.ListIndex(), -1);
    EXPECT_EQ(lista.Text(), "");
}

TEST_F(ModComboTeste, ListaLongaLidaAosPoucosDoBancoAberto) {
    jet::Database& bd = G().BdPrincipal;
    jet::DBEngine::BeginTrans();
    for (int i = 0; i < 3000; ++i)
        bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo) VALUES (?, 1, ?)",
                   {i + 1, QString("Título %1").arg(i, 4, 10, QChar('0'))});
    jet::DBEngine::CommitTrans();
    forms::ComboBox box;
    box.SetSorted(true);
    PreencheCombo(box, "SELECT DISTINCT Verbetario.Titulo FROM Verbetario ORDER BY Verbetario.Titulo;",
                  "Titulo");
    EXPECT_LT(box.ItemModel().rowCount(), 3000) << "filled with its first page";
    EXPECT_EQ(box.List(2999), "Título 2999");
    EXPECT_EQ(box.ListCount(), 3000);
    EXPECT_EQ(BinarySearchComboBox(box, "título 1234"), 1234);

    // A list not read to its end when its database closes ends there, never opening the file again.
    forms::ComboBox outra;
    PreencheCombo(outra, "SELECT DISTINCT Verbetario.Titulo FROM Verbetario ORDER BY Verbetario.Titulo;",
                  "Titulo");
    const QString caminho = bd.Name();
    bd.Close();
    EXPECT_FALSE(jet::DBEngine::IsOpen(caminho));
    EXPECT_LT(outra.ListCount(), 3000);
    EXPECT_FALSE(jet::DBEngine::IsOpen(caminho));
}

// Filling a box again from the same query keeps its rows while nothing changed them or the data: it shows
// them as a new fill does. A write, a change of the items or another opening of the file reads anew.
TEST_F(ModComboTeste, MesmaConsultaSobreOsMesmosDadosNaoLeDeNovo) {
    jet::Database& bd = G().BdPrincipal;
    bd.Execute("INSERT INTO Projetos (ID_projeto, jTitulo) VALUES (1, 'Tese'), (2, 'Artigo')");
    const QString sql = "SELECT jTitulo FROM Projetos ORDER BY jTitulo";
    forms::ComboBox box;
    box.resize(200, 30);
    box.show();
    PreencheCombo(box, sql, "jTitulo");
    const forms::ListModel* itens = &box.ItemModel();
    int leituras = 0;
    QObject::connect(itens, &QAbstractItemModel::modelReset, [&] { ++leituras; });
    box.SetListIndex(1);
    box.SetText("digitado");
    PreencheCombo(box, sql, "jTitulo");
    EXPECT_EQ(leituras, 0) << "nada mudou";
    EXPECT_EQ(box.ListIndex(), -1);
    EXPECT_EQ(box.Text(), "digitado") << "o texto digitado fica, como num novo preenchimento";
    ASSERT_EQ(box.ListCount(), 2);

    const auto preenchidaDeNovo = [&](const std::function<void()>& mudanca) {
        mudanca();
        leituras = 0;
        PreencheCombo(box, sql, "jTitulo");
        return leituras > 0;
    };
    EXPECT_TRUE(preenchidaDeNovo(
        [&] { bd.Execute("INSERT INTO Projetos (ID_projeto, jTitulo) VALUES (3, 'Livro')"); }));
    EXPECT_EQ(box.ListCount(), 3);
    EXPECT_FALSE(preenchidaDeNovo([] {}));
    EXPECT_TRUE(preenchidaDeNovo([&] { box.AddItem(""); }));
    EXPECT_EQ(box.ListCount(), 3);
    EXPECT_TRUE(preenchidaDeNovo([&] { PreencheCombo(box, "Projetos", "jTitulo"); }));
    EXPECT_TRUE(preenchidaDeNovo([&] {
        // The file made anew under the same name, as "Criar Novo Banco de Dados" does.
        const QString caminho = bd.Name();
        bd.Close();
        ASSERT_TRUE(QFile::remove(caminho));
        bd = jet::DBEngine::OpenDatabase(teste::NovoBanco(pasta));
        ASSERT_EQ(bd.Name(), caminho);
    }));
    EXPECT_EQ(box.ListCount(), 0);
}

// Type-ahead in a long list answers from the query: the items that begin with the typed text, accents
// and all, are found without reading the rows before them, by the same rule (the search from item 2 on,
// then round to items 0 and 1) as a search through every item.
TEST_F(ModComboTeste, DigitacaoNumaListaLongaPerguntaAConsulta) {
    jet::Database& bd = G().BdPrincipal;
    // 3,000 titles that sort first, then the accented ones, which the first page does not reach.
    const QStringList acentuados = {"Sao Bento", "São Carlos", "Sao Diego", "Saúde", "Se",    "Sé",
                                    "Sebo",      "Érico",      "Erica",     "Ação",  "acaso", "Zé"};
    jet::DBEngine::BeginTrans();
    int numero = 0;
    for (int i = 0; i < 3000; ++i)
        bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo) VALUES (?, 1, ?)",
                   {++numero, QString("Aaa %1").arg(i, 4, 10, QChar('0'))});
    for (const QString& t : acentuados)
        bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo) VALUES (?, 1, ?)", {++numero, t});
    jet::DBEngine::CommitTrans();
    const QString sql = "SELECT DISTINCT Verbetario.Titulo FROM Verbetario ORDER BY Verbetario.Titulo;";

    forms::ComboBox box;
    QObject::connect(&box, &forms::ComboBox::KeyPress,
                     [&](int& tecla) { IncrementalSearchCombo2(box, tecla); });
    box.resize(300, 30);
    box.show();
    PreencheCombo(box, sql, "Titulo");
    // The same items read whole: the answers a search through every item gives.
    forms::ComboBox todos;
    PreencheCombo(todos, sql, "Titulo");
    ASSERT_EQ(todos.ListCount(), 3000 + acentuados.size());

    const struct {
        const char* digitado;
        const char* mostrado;
    } casos[] = {
        {"S", "Sao Bento"},       {"Sã", "São Carlos"},   {"Sao D", "Sao Diego"},
        {"Saú", "Saúde"},         {"sé", "Sé"},           {"se", "Se"},
        {"Seb", "Sebo"},          {"É", "Érico"},         {"Er", "Erica"},
        {"Aç", "Ação"},           {"ac", "acaso"},        {"Sax", "Sax"},
        {"Aaa 0000", "Aaa 0000"}, // only item 0 begins so: round to it
        {"Aaa 0001", "Aaa 0001"}, {"Aaa 00", "Aaa 0002"}, {"Aaa 2999", "Aaa 2999"},
    };
    for (const auto& c : casos) {
        box.SetText({});
        teste::Digita(&box, QString::fromUtf8(c.digitado));
        EXPECT_EQ(box.Text(), QString::fromUtf8(c.mostrado)) << c.digitado;
        EXPECT_EQ(box.SelStart(), QString::fromUtf8(c.digitado).size()) << c.digitado;
    }
    EXPECT_LT(box.ItemModel().rowCount(), 3000) << "the rows before the matches were not read";

    // Every beginning of every item, and of their upper- and unaccented forms, as both searches see it.
    QStringList prefixos;
    for (const QString& t : acentuados + QStringList{"Aaa 0000", "Aaa 0001", "Aaa 1234"})
        for (int n = 1; n <= t.size(); ++n) {
            prefixos
                << t.left(n) << t.left(n).toUpper()
                << t.left(n).normalized(QString::NormalizationForm_D).remove(QRegularExpression("\\p{Mn}"));
            // The range's upper bound sorts after every text that begins so.
            EXPECT_LT(jet::CompareText(t, t.left(n) + QChar(0xFFFF)), 0) << t.toStdString() << " " << n;
        }
    for (const QString& p : prefixos)
        for (int inicio : {-1, 1}) {
            const int i = todos.FindString(p, inicio);
            EXPECT_EQ(box.FindStringText(p, inicio), i < 0 ? QString() : todos.List(i))
                << p.toStdString() << " " << inicio;
        }
    EXPECT_LT(box.ItemModel().rowCount(), 3000);
}

// Every list the program fills from a statement ordered by its text answers type-ahead through its range
// query as a search through all its items does.
TEST_F(ModComboTeste, CadaListaOrdenadaAchaPelaConsultaOQueAListaInteiraAcha) {
    jet::Database& bd = G().BdPrincipal;
    jet::DBEngine::BeginTrans();
    for (int i = 0; i < 200; ++i) {
        const QString v = QString("Valor %1").arg(i, 3, 10, QChar('0'));
        bd.Execute(
            "INSERT INTO Verbetario (Numero, Tipo, Titulo, Autores, Ano, Idioma, [Local da Publicacao], "
            "[Editora/Revista/Jornal/Tese]) VALUES (?, 1, ?, ?, ?, ?, ?, ?)",
            {i + 1, v, v, v, v, v, v});
        bd.Execute("INSERT INTO Palavras_Chave (Verbetario, [Palavras-Chave]) VALUES (?, ?)", {i + 1, v});
        bd.Execute("INSERT INTO Projetos (ID_projeto, jTitulo, jAutores) VALUES (?, ?, ?)", {i + 1, v, v});
    }
    jet::DBEngine::CommitTrans();
    const struct {
        const char* sql;
        const char* campo;
    } listas[] = {
        {"SELECT DISTINCT Verbetario.Titulo FROM Verbetario WHERE (Verbetario.Ano = 'x' OR Verbetario.Ano "
         "Like 'V*') ORDER BY Verbetario.Titulo;",
         "Titulo"},
        {"SELECT DISTINCT Verbetario.Ano FROM Verbetario ORDER BY Verbetario.Ano;", "Ano"},
        {"SELECT DISTINCT Palavras_Chave.[Palavras-Chave] From Palavras_Chave ORDER BY "
         "Palavras_Chave.[Palavras-Chave];",
         "Palavras-Chave"},
        {"SELECT DISTINCT Verbetario.[Local da Publicacao] From Verbetario ORDER BY Verbetario.[Local da "
         "Publicacao];",
         "Local da Publicacao"},
        {"SELECT DISTINCT Verbetario.[Editora/Revista/Jornal/Tese] From Verbetario ORDER BY "
         "Verbetario.[Editora/Revista/Jornal/Tese];",
         "Editora/Revista/Jornal/Tese"},
        {"SELECT DISTINCT jAutores FROM Projetos ORDER BY jAutores", "jAutores"},
    };
    teste::UiRoteirizada ui;
    for (const auto& l : listas) {
        forms::ComboBox box, todos;
        PreencheCombo(box, l.sql, l.campo);
        PreencheCombo(todos, l.sql, l.campo);
        ASSERT_EQ(todos.ListCount(), 200) << l.sql;
        for (const char* p : {"Valor 19", "valor 1", "Valor 0", "Valor 9", "X"}) {
            const int i = todos.FindString(p, 1);
            EXPECT_EQ(box.FindStringText(p, 1), i < 0 ? QString() : todos.List(i)) << l.sql << " " << p;
        }
        EXPECT_LT(box.ItemModel().rowCount(), 200) << l.sql;
    }
    EXPECT_TRUE(ui->Prompts().empty());
}

// A page read after the first that fails is told as a failure of the filling; the list keeps its rows.
TEST_F(ModComboTeste, FalhaNumaPaginaSeguinteEAvisada) {
    jet::Database& bd = G().BdPrincipal;
    jet::DBEngine::BeginTrans();
    // Every row's pattern matches its own title, but for one far down, which is no pattern at all.
    for (int i = 0; i < 1000; ++i)
        bd.Execute("INSERT INTO Verbetario (Numero, Tipo, Titulo, Ano) VALUES (?, 1, ?, ?)",
                   {i + 1, QString("T%1").arg(i, 4, 10, QChar('0')), i == 700 ? "[" : "*"});
    jet::DBEngine::CommitTrans();
    teste::UiRoteirizada ui;
    forms::ComboBox box;
    PreencheCombo(box, "SELECT Titulo FROM Verbetario WHERE Titulo Like Ano ORDER BY Titulo", "Titulo");
    EXPECT_TRUE(ui->Prompts().empty()) << "the first page reads";
    ui->ExpectMsgBox("Erro: ", shell::vbOK);
    EXPECT_EQ(box.ListCount(), 700) << "the rows before the failure stay";
    ASSERT_EQ(ui->Prompts().size(), 1u);
    EXPECT_EQ(ui->Prompts()[0].title, "RecordSetToComboBox");
    EXPECT_EQ(box.List(699), "T0699");
    EXPECT_EQ(box.ListCount(), 700);
    EXPECT_EQ(ui->Prompts().size(), 1u) << "told once";
}

TEST_F(ModComboTeste, CampoInexistenteEAvisadoPelaRotina) {
    teste::UiRoteirizada ui;
    ui->ExpectMsgBox("Erro: ", shell::vbOK);
    forms::ComboBox box;
    PreencheCombo(box, "Projetos", "NaoExiste");
    ASSERT_EQ(ui->Prompts().size(), 1u);
    EXPECT_EQ(ui->Prompts()[0].title, "RecordSetToComboBox");
}

TEST(BinarySearchComboBoxTeste, AchaCadaItemNaOrdemDaLista) {
    forms::ComboBox box;
    box.SetSorted(true);
    for (const char* t : {"Érico", "Zélia", "erico", "Ana", "Ângela", "ética", "Economia"})
        box.AddItem(QString::fromUtf8(t));
    for (int i = 0; i < box.ListCount(); ++i)
        EXPECT_EQ(jet::CompareText(box.List(BinarySearchComboBox(box, box.List(i))), box.List(i)), 0)
            << box.List(i).toStdString();
    EXPECT_EQ(BinarySearchComboBox(box, "ZÉLIA"), box.ListCount() - 1);
    EXPECT_EQ(BinarySearchComboBox(box, "Bruno"), -1);
    forms::ComboBox vazia;
    EXPECT_EQ(BinarySearchComboBox(vazia, "x"), -1);
}

TEST(AutoCompleteComboTeste, CompletaComORestoSelecionadoEPulaDepoisDeApagar) {
    ReiniciaEstadoGlobal();
    forms::ComboBox box;
    QObject::connect(&box, &forms::ComboBox::Change, [&] { AutoCompleteCombo(box); });
    box.AddItem("Abel");
    box.AddItem("Ana");
    box.SetText("a");
    EXPECT_EQ(box.Text(), "abel") << "o que se digitou mantém a caixa; o resto vem do item";
    EXPECT_EQ(box.SelText(), "bel");
    box.SetSelText("b");
    EXPECT_EQ(box.Text(), "abel");
    EXPECT_EQ(box.SelText(), "el");
    EXPECT_FALSE(G().NaoCompletar);

    NaoCompletarAoApagar(8);
    box.SetSelText("");
    EXPECT_EQ(box.Text(), "ab");
    EXPECT_FALSE(G().NaoCompletar);
}

TEST(IncrementalSearchCombo2Teste, LetrasAcentuadasTambemBuscam) {
    forms::ComboBox box;
    for (const char* t : {"Recife", "Salvador", "São Paulo", "Sobral"})
        box.AddItem(QString::fromUtf8(t));
    int tecla = 'S';
    IncrementalSearchCombo2(box, tecla);
    EXPECT_EQ(box.Text(), "São Paulo");
    tecla = QChar(u'ã').unicode();
    IncrementalSearchCombo2(box, tecla);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(box.Text(), "São Paulo") << "não \"Sãão Paulo\"";
    EXPECT_EQ(box.SelStart(), 2);
    tecla = 13; // Enter is not a search
    IncrementalSearchCombo2(box, tecla);
    EXPECT_EQ(tecla, 13);
}

TEST_F(ModComboTeste, PClistJuntaAsPalavrasPorReferencia) {
    jet::Database& bd = G().BdPrincipal;
    bd.Execute("INSERT INTO Palavras_Chave (Verbetario, [Palavras-Chave]) VALUES (7, 'a'), (3, 'x'), (7, "
               "'b'), (7, 'c')");
    bd.Execute("INSERT INTO PClist (ID, PCS) VALUES (99, 'velha')");
    G().Modificado = false;
    AtualizaPClist(); // once per opened database even without changes in this run
    jet::Recordset rs =
        bd.OpenRecordset("SELECT ID, PCS FROM PClist ORDER BY ID", jet::RecordsetType::Snapshot);
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.Value("PCS").toString(), "x");
    rs.MoveNext();
    EXPECT_EQ(rs.Value("ID").toInt(), 7);
    EXPECT_EQ(rs.Value("PCS").toString(), "a, b, c");

    bd.Execute("DELETE FROM Palavras_Chave");
    AtualizaPClist();
    EXPECT_EQ(bd.OpenRecordset("PClist", jet::RecordsetType::Snapshot).RecordCount(), 2)
        << "sem mudanças, fica";
    G().Modificado = true;
    AtualizaPClist();
    EXPECT_EQ(bd.OpenRecordset("PClist", jet::RecordsetType::Snapshot).RecordCount(), 0);
}

} // namespace
