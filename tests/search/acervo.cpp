/*
 * Prepares the search tests: it registers the result, record, rich-text, style, find, project and
 * keyword-insert windows, and points the existing-project request at PedidoProjeto. It then
 * creates a database from the template and inserts nine references with their keywords. Finally it
 * makes that database the program's main one. Each reference gets an ID from its place in the list
 * (1 to 9), independent of its Numero, and the columns the list does not hold are derived from
 * that ID. The helpers read back the numbers a statement or the result grid lists, and map a
 * number to an ID.
 */
#include "acervo.h"

#include "citations/FrmEstilos.h"
#include "citations/FrmRTF.h"
#include "citations/frmFind.h"
#include "common/Global.h"
#include "common/Pedidos.h"
#include "platform/forms/DBGrid.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"
#include "records/FrmVerbet.h"
#include "search/FrmInsVerbet.h"
#include "search/FrmProjetos.h"
#include "search/PedidoProjeto.h"
#include "search/Resultado.h"

namespace teste {

namespace {

// An abstract as the rich-text box stores it: "ação" written with escapes, paragraphs as \par.
QString rtf(const QString& corpo) {
    // corpo is inserted as it is, so callers write the RTF escapes and control words themselves;
    // the header fixes one Arial font and size 18.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 "
           "Arial;}}\r\n\\pard\\f0\\fs18 " +
           corpo + "\\par }\r\n";
}

// Appends the character with code `letra`; for example, letra("Cidade ", 'A' + 3 % 5) gives
// "Cidade D".
QString letra(const char* prefixo, int letra) {
    return QString(prefixo) + QChar(letra);
}

// tipo is a QVariant so that a reference can be stored with a null type. An empty resumo or
// normPers is stored as NULL, not as empty text.
struct Referencia {
    int numero;
    QVariant tipo;
    const char* titulo;
    const char* autores;
    const char* ano;
    QString resumo;
    QString normPers;
    const char* editora;
    const char* paginas;
    const char* palavras; // joined by "|"
};

// Built once on first call. The titles and authors hold #, [, ?, * and apostrophes, number 0 and
// number 40000 (equal to MaiorNumero) mark the edges, and the year "19#" contains a literal '#'.
const QList<Referencia>& referencias() {
    static const QList<Referencia> lista = {
        {1, 1, "Introdução à Sociologia", "SILVA, João", "1990", rtf("Estudo da a\\'e7\\'e3o social."),
         rtf("SILVA, Jo\\'e3o. \\b Introdu\\'e7\\'e3o\\b0 ."), "Atlas", "320", "Sociologia|Teoria"},
        {2, 1, "Intro", "SILVA, João", "1999", rtf("Um texto breve."), {}, "Vozes", "45-67", "Teoria"},
        {3,
         2,
         "O Código #A",
         "O'NEIL, Mary",
         "1995",
         rtf("Sobre a parte final do c\\'f3digo."),
         {},
         "Record",
         "12",
         "Economia|P&D"},
        {4, 2, "Notas [rascunho", "d'ÁVILA, Ana", "2001", {}, {}, "Atlas", "100", "Economia|Teoria|P&D"},
        {5, 3, "Por que? Um estudo", "SOUZA, Maria", "1995", {}, {}, "Zahar", "7", "Economia|Teoria"},
        {6,
         5,
         "Asteriscos * e estrelas",
         "PEREIRA, Paulo",
         "2001",
         {},
         {},
         "Brasiliense",
         "88",
         "Ciência & Tecnologia"},
        {0, 1, "Importada do zero", "ALVES, Rui", "19#", {}, {}, "Saraiva", "5", ""},
        {40000, 1, "Numerada alto", "BARROS, Lia", "2010", {}, {}, "Ática", "250", "Economia"},
        {9, QVariant(), "Sem tipo", "COSTA, Eva", "2005", {}, {}, "", "", "Economia|Teoria"},
    };
    return lista;
}

} // namespace

// The base environment is set up first, so the program folder and window support exist before
// forms are registered.
void AcervoDeBusca::SetUp() {
    AmbienteJanelas::SetUp();
    forms::RegisterForm<Resultado>();
    forms::RegisterForm<FrmVerbet>();
    forms::RegisterForm<FrmRTF>();
    forms::RegisterForm<FrmEstilos>();
    forms::RegisterForm<frmFind>();
    forms::RegisterForm<FrmProjetos>();
    forms::RegisterForm<FrmInsVerbet>();
    Pedidos().ProjetoExistente = [](qint16 projeto) { PedidoProjeto(projeto); };
    caminho = NovoBanco(pasta, "acervo.kwz");
    jet::Database bd = jet::DBEngine::OpenDatabase(caminho);
    int id = 0;
    for (const Referencia& r : referencias()) {
        ++id;
        bd.Execute(
            "INSERT INTO Verbetario (ID, Numero, Tipo, Titulo, TituloRTF, Autores, Ano, Resumo, NormPers, "
            "[Editora/Revista/Jornal/Tese], Paginas, Edicao, Volume, [Local da Publicacao], "
            "[Data da Publicacao], [Titulo do Livro], Editores, Extra, [URL/midia], Idioma, [Aonde esta], "
            "[ISBN/ISSN], CDD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id,
             r.numero,
             r.tipo,
             QString(r.titulo),
             rtf(r.titulo),
             QString(r.autores),
             QString(r.ano),
             r.resumo.isEmpty() ? QVariant() : r.resumo,
             r.normPers.isEmpty() ? QVariant() : r.normPers,
             QString(r.editora),
             QString(r.paginas),
             QString::number(id % 4 + 1),
             QString::number(10 - id),
             letra("Cidade ", 'A' + id % 5),
             QString("%1 jan.").arg(id),
             letra("Livro ", 'Z' - id),
             letra("Editor ", 'A' + (id * 3) % 7),
             "Extra " + QString::number(id),
             "http://x/" + QString::number(id),
             QString(id % 2 ? "Português" : "Inglês"),
             letra("Estante ", 'A' + id),
             QString("ISBN-%1").arg(20 - id),
             QString("%1.%2").arg(300 + id % 3).arg(id)});
        // SkipEmptyParts leaves a reference with an empty list without any keyword row. Each
        // keyword row refers to the reference by ID, not by Numero.
        for (const QString& p : QString(r.palavras).split('|', Qt::SkipEmptyParts))
            bd.Execute("INSERT INTO Palavras_Chave (Verbetario, [Palavras-Chave]) VALUES (?, ?)", {id, p});
    }
    EstadoGlobal& g = G();
    // MaiorNumero matches the highest number in the list, so number checks accept 40000 and
    // nothing above it.
    g.BdPrincipal = bd;
    g.CaminhoBd = caminho;
    g.MaiorNumero = 40000;
}

QList<int> AcervoDeBusca::Numeros(const QString& sql) {
    QList<int> numeros;
    // The statement must select a Numero column; rows come back in the statement's own order.
    jet::Recordset rs = G().BdPrincipal.OpenRecordset(sql, jet::RecordsetType::Snapshot);
    for (; !rs.Eof(); rs.MoveNext())
        numeros << rs.Value("Numero").toInt();
    return numeros;
}

QList<int> AcervoDeBusca::NumerosDoResultado(Resultado& r) {
    QList<int> numeros;
    jet::Recordset& rs = r.DBGrid1->Recordset();
    // A closed or empty grid yields an empty list without moving anything.
    if (!rs.IsOpen() || rs.RecordCount() == 0) return numeros;
    // The current position is saved and restored after the walk, so reading the list does not
    // change the window's current record; a negative position is not restored.
    const int posicao = rs.AbsolutePosition();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        numeros << rs.Value("Numero").toInt();
    if (posicao >= 0) rs.SetAbsolutePosition(posicao);
    return numeros;
}

int AcervoDeBusca::IdDoNumero(int numero) {
    jet::Recordset rs = G().BdPrincipal.OpenRecordset("SELECT ID FROM Verbetario WHERE Numero = ?",
                                                      jet::RecordsetType::Snapshot, {numero});
    // -1 when no reference has that number.
    return rs.Eof() ? -1 : rs.Value(0).toInt();
}

} // namespace teste
