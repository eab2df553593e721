// The life of a reference in the editor: "OK e Próximo", the rules of closing (also when the program closes
// the window), deleting, the typed number, a save that fails, and the title read from its rich box.

#include "ficha.h"

#include "common/Global.h"
#include "common/Janelas.h"
#include "core/FrmMenu.h"
#include "platform/forms/RichTextBox.h"
#include "platform/forms/SpinBox.h"
#include "records/AbaFichaGeral.h"
#include "records/AbaInformacoes.h"
#include "records/FrmVerbet.h"
#include "records/PedidoFicha.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

const char* const FaltaTitulo = "O Campo Título deve ser preenchido, se não souber deixe 0!";
const char* const SemTituloEAutores = "Referências sem Título e Autores são excluidas.";

class Registro : public teste::FichaTeste {
protected:
    QString titulo(int numero) {
        return Valor("SELECT Titulo FROM Verbetario WHERE Numero = ?", {numero}).toString();
    }
};

TEST_F(Registro, OkEProximoEmCadeia) {
    IniciaCom({{"Dom Casmurro", "ASSIS, Machado de.", "1899"}});
    FrmVerbet& f = NovaFicha(1);
    ASSERT_EQ(f.TxtID->text(), "2");
    Digita(f.TitRTF, "Memórias póstumas");
    Digita(f.Autores, "ASSIS, Machado de");
    Clica(f.CmdProx);
    EXPECT_EQ(titulo(2), "Memórias póstumas");
    EXPECT_EQ(Valor("SELECT Autores FROM Verbetario WHERE Numero = 2").toString(), "ASSIS, Machado de.");
    EXPECT_TRUE(Valor("SELECT TituloRTF FROM Verbetario WHERE Numero = 2").toString().startsWith("{\\rtf1"));
    EXPECT_EQ(f.TxtID->text(), "3") << "a próxima ficha já está aberta";
    EXPECT_TRUE(f.TitRTF->Text().isEmpty());
    EXPECT_TRUE(f.TitRTF->hasFocus());
    EXPECT_EQ(G().MaiorNumero, 3);
    EXPECT_EQ(menu->SpinIDKwz->Max(), 3);

    // Nothing typed: the empty reference goes silently, the next one takes its number again.
    Clica(f.CmdProx);
    EXPECT_EQ(Conta("Verbetario"), 3);
    EXPECT_EQ(f.TxtID->text(), "3");

    // Authors without a title: the warning, "0" in the title box with the focus, no new reference.
    Digita(f.Autores, "ROSA, Guimarães");
    ui->ExpectMsgBox(FaltaTitulo, shell::vbOK);
    Clica(f.CmdProx);
    EXPECT_EQ(Conta("Verbetario"), 3);
    EXPECT_EQ(f.TitRTF->Text(), "0");
    EXPECT_TRUE(f.TitRTF->hasFocus());
    // Again: saved with the title "0".
    Clica(f.CmdProx);
    EXPECT_EQ(titulo(3), "0");
    EXPECT_EQ(f.TxtID->text(), "4");
}

TEST_F(Registro, FecharComTituloOuComAmbosSalva) {
    IniciaCom();
    FrmVerbet& f = NovaFicha(1);
    Digita(f.TitRTF, "Só o título");
    Clica(f.CmdFechar);
    EXPECT_FALSE(EditorAberto());
    EXPECT_EQ(titulo(1), "Só o título");
    EXPECT_TRUE(G().Modificado);

    FrmVerbet& g = NovaFicha(1);
    Digita(g.TitRTF, "Ambos");
    Digita(g.Autores, "AUTOR, Um.");
    g.close(); // the window's close box
    EXPECT_FALSE(EditorAberto());
    EXPECT_EQ(titulo(2), "Ambos");
}

TEST_F(Registro, FecharSoComAutoresPedeOTituloEFica) {
    IniciaCom();
    FrmVerbet& f = NovaFicha(1);
    Digita(f.Autores, "AUTOR, Um");
    ui->ExpectMsgBox(FaltaTitulo, shell::vbOK);
    Clica(f.CmdFechar);
    ASSERT_TRUE(EditorAberto());
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.TitRTF->Text(), "0");
    EXPECT_TRUE(Valor("SELECT Titulo FROM Verbetario").isNull()) << "nada foi gravado";
    f.close();
    EXPECT_FALSE(EditorAberto());
    EXPECT_EQ(titulo(1), "0");
}

TEST_F(Registro, FecharVazioPergunta) {
    IniciaCom({{"Anterior", "", ""}});
    NovaFicha(1);
    ui->ExpectMsgBox(SemTituloEAutores, shell::vbNo);
    Clica(Editor().CmdFechar);
    EXPECT_FALSE(EditorAberto()) << "Não: a janela fecha e a referência fica";
    EXPECT_EQ(Conta("Verbetario"), 2);

    FrmVerbet& f = NovaFicha(1);
    ASSERT_EQ(f.TxtID->text(), "3");
    ui->ExpectMsgBox(SemTituloEAutores, shell::vbYes);
    f.close();
    EXPECT_FALSE(EditorAberto());
    EXPECT_EQ(Conta("Verbetario"), 2);
    EXPECT_EQ(Conta("Verbetario", "Numero = 3"), 0);
    EXPECT_EQ(G().MaiorNumero, 2) << "o maior número que restou";
}

TEST_F(Registro, ExcluirExcluiTambemComEdicaoPendenteEFechaSemTestarOutra) {
    // Reference 1, which becomes current after the deletion, has neither title nor authors.
    IniciaCom({{"", "", ""}, {"Segunda", "AUTOR.", ""}});
    FrmVerbet& f = NovaFicha(1);
    ASSERT_EQ(f.TxtID->text(), "3");
    const int id = G().RefAtual;
    G().BdPrincipal.Execute("INSERT INTO Palavras_Chave (Verbetario, [Palavras-Chave]) VALUES (?, 'ética')",
                            {id});
    Digita(f.TitRTF, "Apagar");
    Digita(f.FichaGeral().Ano(), "1999"); // edits pending when the button is pressed
    ui->ExpectMsgBox("Confirme: Deseja excluir esta referência?", shell::vbYes);
    Clica(f.CmdDel);
    EXPECT_FALSE(EditorAberto()) << "fecha sem perguntar sobre a referência que ficou atual";
    EXPECT_EQ(Conta("Verbetario", "ID = ?", {id}), 0);
    EXPECT_EQ(Conta("Palavras_Chave"), 0) << "as palavras-chave vão com ela";
    EXPECT_EQ(Conta("Verbetario"), 2);
    EXPECT_EQ(G().MaiorNumero, 2);

    // No changes nothing.
    PedidoFichaExistente(2, 1, std::nullopt);
    ui->ExpectMsgBox("Confirme: Deseja excluir esta referência?", shell::vbNo);
    Clica(Editor().CmdDel);
    EXPECT_TRUE(EditorAberto());
    EXPECT_EQ(Conta("Verbetario"), 2);

    // Reference 2, alone in its record set: deleted, and the highest remaining number is 1.
    ui->ExpectMsgBox("Confirme: Deseja excluir esta referência?", shell::vbYes);
    Clica(Editor().CmdDel);
    EXPECT_FALSE(EditorAberto());
    EXPECT_EQ(Conta("Verbetario"), 1);
    EXPECT_EQ(G().MaiorNumero, 1);
}

TEST_F(Registro, NumeroDigitado) {
    IniciaCom({{"Um", "", ""}, {"Dois", "", ""}});
    PedidoFichaExistente(1, 1, std::nullopt);
    FrmVerbet& f = Editor();
    const std::pair<const char*, const char*> recusados[] = {
        {"2", "Este Número já está sendo usado!"},
        {"12,5", "Este Campo deve ser preenchido com algarismos Inteiros!"},
        {"1e3", "Este Campo deve ser preenchido com algarismos!"},
        {"&H10", "Este Campo deve ser preenchido com algarismos!"},
        {"99999999999", "Este Número é grande demais!"},
        {"", "Este Campo deve ser preenchido com algarismos!"},
    };
    for (const auto& [texto, mensagem] : recusados) {
        SCOPED_TRACE(texto);
        f.TxtID->clear();
        Digita(f.TxtID, QString::fromUtf8(texto));
        ui->ExpectMsgBox(QString::fromUtf8(mensagem), shell::vbOK);
        Foca(f.FichaGeral().Ano());
        EXPECT_EQ(f.TxtID->text(), "1") << "a caixa volta ao número guardado";
    }
    // Its own number, and a free one, are taken silently; the free one is stored on save.
    Digita(f.TxtID, "");
    Foca(f.FichaGeral().Ano());
    f.TxtID->clear();
    Digita(f.TxtID, "7");
    Foca(f.FichaGeral().Ano());
    EXPECT_EQ(f.TxtID->text(), "7");

    // Taken by another reference before the save: the save refuses and the window stays.
    G().BdPrincipal.Execute("UPDATE Verbetario SET Numero = 7 WHERE ID = 2");
    Foca(f.TitRTF);
    QTest::keyClick(f.TitRTF, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(f.TitRTF, " e meio");
    ui->ExpectMsgBox("Este Número já está sendo usado!", shell::vbOK);
    f.close();
    ASSERT_TRUE(EditorAberto());
    EXPECT_EQ(f.TxtID->text(), "1");
    EXPECT_EQ(titulo(1), "Um") << "nada foi gravado";
    f.close();
    EXPECT_FALSE(EditorAberto());
    EXPECT_EQ(titulo(1), "Um e meio");
}

TEST_F(Registro, FechamentoForcadoSalvaOuPerguntaEFecha) {
    IniciaCom();
    // The title typed and the focus still in its box: saved when the database is switched.
    FrmVerbet& f = NovaFicha(1);
    Digita(f.TitRTF, "Digitado agora");
    EXPECT_TRUE(DescarregaForms());
    EXPECT_FALSE(EditorAberto());
    EXPECT_EQ(titulo(1), "Digitado agora");

    // Authors without a title: the user chooses; the window closes either way.
    Digita(NovaFicha(1).Autores, "AUTOR, Dois.");
    ui->ExpectMsgBox("Deseja salvá-la com o título \"0\"?", shell::vbYes);
    EXPECT_TRUE(DescarregaForms());
    EXPECT_EQ(titulo(2), "0");
    Digita(NovaFicha(1).Autores, "AUTOR, Três.");
    ui->ExpectMsgBox("Deseja salvá-la com o título \"0\"?", shell::vbNo);
    EXPECT_TRUE(DescarregaForms());
    EXPECT_EQ(Conta("Verbetario", "Numero = 3"), 0);

    NovaFicha(1);
    ui->ExpectMsgBox(SemTituloEAutores, shell::vbYes);
    EXPECT_TRUE(DescarregaForms());
    EXPECT_EQ(Conta("Verbetario"), 2);
}

TEST_F(Registro, GravacaoQueFalhaMantemAJanelaComOQueFoiDigitado) {
    IniciaCom();
    FrmVerbet& f = NovaFicha(1);
    Digita(f.TitRTF, "Com localização longa");
    f.SSTab1->setCurrentIndex(1);
    f.Informacoes().AondeEsta()->setPlainText(QString(300, QChar('x')));
    ui->ExpectMsgBox("", shell::vbOK);
    Clica(f.CmdFechar);
    ASSERT_TRUE(EditorAberto());
    ASSERT_FALSE(ui->Prompts().empty());
    EXPECT_EQ(ui->Prompts().back().buttons, shell::vbOKOnly) << "a descrição do erro, sem ícone";
    EXPECT_EQ(f.Informacoes().AondeEsta()->toPlainText().size(), 300);
    EXPECT_TRUE(Valor("SELECT Titulo FROM Verbetario").isNull());
    f.Informacoes().AondeEsta()->setPlainText("Estante 4");
    Clica(f.CmdFechar);
    EXPECT_FALSE(EditorAberto());
    EXPECT_EQ(titulo(1), "Com localização longa");
}

TEST_F(Registro, TituloLongoEColadoDeOutroPrograma) {
    IniciaCom();
    FrmVerbet& f = NovaFicha(1);
    const QString longo = QString(290, QChar('a')) + "0123456789";
    Digita(f.TitRTF, longo);
    Clica(f.CmdProx);
    EXPECT_EQ(titulo(1), longo.left(255));
    EXPECT_TRUE(Valor("SELECT TituloRTF FROM Verbetario WHERE Numero = 1").toString().contains("0123456789"));

    // RTF from another program, naming its old font.
    auto* dados = new QMimeData;
    dados->setData("text/rtf", QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}"
                                          "\\f0\\fs20 Colado de \\b fora\\b0\\par }"));
    dados->setText("Colado de fora");
    QApplication::clipboard()->setMimeData(dados);
    Foca(f.TitRTF);
    QTest::keyClick(f.TitRTF, Qt::Key_V, Qt::ControlModifier);
    Clica(f.CmdFechar);
    EXPECT_EQ(titulo(2), "Colado de fora");
    const QString rtf = Valor("SELECT TituloRTF FROM Verbetario WHERE Numero = 2").toString();
    EXPECT_FALSE(rtf.contains("MS Sans Serif", Qt::CaseInsensitive)) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\b")) << "o negrito colado fica";
}

} // namespace

namespace {

// A tab counts as modified while one of its boxes shows what the reference does not hold yet.
TEST_F(Registro, AbaModificadaAteASerGravada) {
    IniciaCom();
    FrmVerbet& f = NovaFicha(1);
    AbaInformacoes& info = f.Informacoes();
    EXPECT_FALSE(info.Modificada());
    f.SSTab1->setCurrentIndex(1);
    Digita(info.ISBN(), "85-359-0277-5");
    EXPECT_TRUE(info.Modificada());
    EXPECT_FALSE(f.FichaGeral().Modificada());
    Digita(f.FichaGeral().Ano(), "1938");
    EXPECT_TRUE(f.FichaGeral().Modificada());
    Digita(f.TitRTF, "Vidas secas");
    Clica(f.CmdProx);
    EXPECT_FALSE(info.Modificada()) << "gravada, e a próxima ficha está vazia";
    EXPECT_EQ(Valor("SELECT [ISBN/ISSN] FROM Verbetario WHERE Numero = 1").toString(), "85-359-0277-5");
}

} // namespace
