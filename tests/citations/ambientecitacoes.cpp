/*
 * Each test gets a fresh database made by NovoBanco in a temporary folder, opened as
 * G().BdPrincipal, with FrmRTF, FrmEstilos and frmFind registered. Global state is reset in both
 * SetUp and TearDown, and TearDown destroys the forms before it closes the database. The helpers
 * write references, styles, projects and links with plain SQL, and build RTF text around a body.
 */
#include "ambientecitacoes.h"

#include "citations/FrmEstilos.h"
#include "citations/FrmRTF.h"
#include "citations/frmFind.h"
#include "common/Global.h"
#include "platform/forms/Registry.h"
#include "platform/jet/jet.h"
#include "platform/rtf/TextoPlano.h"

#include <QStringList>

namespace teste {

void AmbienteCitacoes::SetUp() {
    ReiniciaEstadoGlobal();
    forms::RegisterForm<FrmRTF>();
    forms::RegisterForm<FrmEstilos>();
    forms::RegisterForm<frmFind>();
    caminho = NovoBanco(pasta);
    G().BdPrincipal = jet::DBEngine::OpenDatabase(caminho);
    G().CaminhoBd = caminho;
}

void AmbienteCitacoes::TearDown() {
    forms::DestroyAllForms();
    G().BdPrincipal.Close();
    ReiniciaEstadoGlobal();
}

qint32 AmbienteCitacoes::Referencia(int tipo, const QMap<QString, QVariant>& campos) {
    QStringList colunas{"Numero", "Tipo"};
    QStringList marcas{"?", "?"};
    // numero_ is incremented first, so the first reference gets Numero 1. That same number is then
    // used to look up the new row's ID.
    QVariantList valores{++numero_, tipo};
    // QMap hands out the keys in sorted order. Each column is paired with its own value, so that
    // order does not matter.
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
        // Brackets delimit each column name, while the values go in as parameters.
        colunas << "[" + it.key() + "]";
        marcas << "?";
        valores << it.value();
    }
    jet::Database& bd = G().BdPrincipal;
    bd.Execute("INSERT INTO Verbetario (" + colunas.join(", ") + ") VALUES (" + marcas.join(", ") + ")",
               valores);
    jet::Recordset rs = bd.OpenRecordset("SELECT ID FROM Verbetario WHERE Numero = ?",
                                         jet::RecordsetType::Snapshot, {numero_});
    return rs.Value(0).toInt();
}

void AmbienteCitacoes::Estilo(const QString& nome, int tipo, const QVariant& modelo) {
    jet::Database& bd = G().BdPrincipal;
    // Deleting first makes this a replacement: at most one template per style name and type
    // remains.
    bd.Execute("DELETE FROM Estilos WHERE Estilo = ? AND Tipo = ?", {nome, tipo});
    bd.Execute("INSERT INTO Estilos (Estilo, Tipo, Formatacao) VALUES (?, ?, ?)", {nome, tipo, modelo});
}

int AmbienteCitacoes::Projeto(const QString& titulo, const QList<qint32>& referencias) {
    jet::Database& bd = G().BdPrincipal;
    // Project numbers count up from 1 within each test.
    const int numero = ++projetos_;
    bd.Execute("INSERT INTO Projetos (ID_projeto, jTitulo) VALUES (?, ?)", {numero, titulo});
    for (qint32 id : referencias)
        bd.Execute("INSERT INTO ProjXverbet (ID_Projeto, ID_verbet) VALUES (?, ?)", {numero, id});
    return numero;
}

void AmbienteCitacoes::Acervo() {
    // a_ gets an RTF NormPers built with Documento, b_ a plain one with braces, the third an empty
    // one and the fourth none. Only a_ and b_ are linked, in a project whose title holds braces
    // and a backslash.
    a_ = Referencia(1, {{"Autores", "B"}, {"NormPers", Documento("Segunda \\b citada\\b0")}});
    b_ = Referencia(2, {{"Autores", "A"}, {"NormPers", "Primeira {simples}"}});
    Referencia(1, {{"Autores", "C"}, {"NormPers", ""}});
    Referencia(1, {{"Autores", "D"}});
    projeto_ = Projeto("Um {projeto} \\ de Ação", {a_, b_});
}

QString AmbienteCitacoes::Modelo(const QString& corpo) {
    // Both builders end their header and their closing brace with CRLF.
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 "
           "Arial;}}\r\n\\pard\\f0\\fs18 " +
           corpo + "\\par }\r\n";
}

QString AmbienteCitacoes::Documento(const QString& corpo) {
    return "{\\rtf1{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset2 Symbol;}}\r\n\\pard\\f0\\fs18 " +
           corpo + "\\par }\r\n";
}

QString AmbienteCitacoes::Texto(const QString& rtf) {
    // trimmed() removes the blanks and line ends that the converter leaves around the text.
    return rtf::TextoPlano(rtf).trimmed();
}

} // namespace teste
