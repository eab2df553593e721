// libFuzzer target for the citation formatter: a template and a reference's values give a citation,
// which our RTF reader must read as it reads the template, with each field mark it shows either left as
// written or replaced by the value's text. So a value can never swallow the control word or brace after it,
// nor a backslash in the template swallow the value. The input is the template's body (or a whole template
// when it begins with "{\"), then, after a NUL byte each, the authors and the title; values are taken as
// printable ASCII, the RTF specials among them. Cited twice with the title's bytes as a rich title, the
// reference gives the same citation twice. Build with -DQUIRELDA_FUZZ=ON and clang; run with the seeds:
//   build/tests/fuzz_formatador tests/fuzz/corpus_formatador -max_total_time=60

#include "citations/Corridas.h"
#include "citations/FormataCitacoes.h"
#include "citations/TextoRtf.h"
#include "platform/jet/jet.h"
#include "platform/rtf/Reader.h"
#include "platform/rtf/TextoPlano.h"

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

struct Ambiente {
    QTemporaryDir pasta;
    jet::Database bd;
    qint32 id = 0;
};

Ambiente* ambiente = nullptr;

// Two fields: the authors among the common fields, the title in the list of type 1 (a title is spliced).
void PreparaBanco(Ambiente& a) {
    const QString caminho = a.pasta.filePath("fuzz.kwz");
    if (!QFile::copy(QStringLiteral(QUIRELDA_PROGRAM_DIR "clean.cln"), caminho)) std::abort();
    QFile::setPermissions(caminho, QFile::ReadOwner | QFile::WriteOwner);
    a.bd = jet::DBEngine::OpenDatabase(caminho);
    a.bd.Execute("DELETE FROM CamposComuns");
    a.bd.Execute("DELETE FROM TipoXCampo");
    a.bd.Execute("INSERT INTO CamposComuns ([Nome do Campo], coluna) VALUES ('Autor(es)', 'Autores')");
    a.bd.Execute(
        "INSERT INTO TipoXCampo (Tipo, [Nome do Campo], coluna, Posicao) VALUES (1, ?, 'TituloRTF', 1)",
        {QStringLiteral("Título")});
    a.bd.Execute("INSERT INTO Verbetario (Numero, Tipo) VALUES (1, 1)");
    a.id = a.bd.OpenRecordset("SELECT ID FROM Verbetario", jet::RecordsetType::Snapshot).Value(0).toInt();
}

QString Valor(const QByteArray& bytes, const char* padrao) {
    QString v;
    for (char c : bytes)
        v += QChar(u' ' + uchar(c) % 95);
    return v.isEmpty() ? QString::fromLatin1(padrao) : v;
}

struct Marca {
    QString escrita; // as the template shows it
    QString valor;   // as the citation shows it in its place
};

// The citation's text must be the template's text with each mark shown left as it is or replaced by its
// value (a mark in capitals gives the value in capitals: letters compare without case). The blanks and line
// ends around the whole are the documents' own; a value's blanks at either end are the value's.
bool Concorda(const QString& modelo, const QString& citacao, const QList<Marca>& marcas) {
    QString padrao = QStringLiteral("\\A\\s*");
    qsizetype de = 0;
    for (;;) {
        qsizetype achado = -1;
        const Marca* qual = nullptr;
        for (const Marca& m : marcas) {
            const qsizetype i = modelo.indexOf(m.escrita, de, Qt::CaseInsensitive);
            if (i >= 0 && (achado < 0 || i < achado)) {
                achado = i;
                qual = &m;
            }
        }
        if (!qual) break;
        padrao += QRegularExpression::escape(modelo.mid(de, achado - de)) +
                  "(?:" + QRegularExpression::escape(qual->escrita) + '|' +
                  QRegularExpression::escape(qual->valor) + ')';
        de = achado + qual->escrita.size();
    }
    padrao += QRegularExpression::escape(modelo.mid(de)) + "\\s*\\z";
    // Unicode blanks, as QString::trimmed() takes them (the no-break space of \~ is one).
    const QRegularExpression re(padrao, QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::UseUnicodePropertiesOption);
    return re.match(citacao).hasMatch();
}

// The reference cited twice, its title a rich document: the second citation takes what the first learnt of
// the title's header, and must come out the same as the first.
bool CitadaDuasVezesDaOMesmo(const QString& modelo, const QString& titulo) {
    jet::Database& bd = ambiente->bd;
    bd.Execute("UPDATE Verbetario SET TituloRTF = ? WHERE ID = ?", {titulo, ambiente->id});
    jet::Recordset uma = LinhasDaReferencia(bd, ambiente->id);
    jet::Recordset duas =
        bd.OpenRecordset("SELECT * FROM relat2 WHERE ID = ? UNION ALL SELECT * FROM relat2 WHERE ID = ?",
                         jet::RecordsetType::ForwardOnly, {ambiente->id, ambiente->id});
    const ModelosCitacao modelos = ModelosCitacao::Fixo(modelo, 1);
    const QString umaVez = FormataCitacoes(bd, uma, modelos, {.separadores = false}).documento;
    const QString duasVezes = FormataCitacoes(bd, duas, modelos, {.separadores = false}).documento;
    const QString citacao = umaVez.sliced(InicioRtf.size(), umaVez.size() - InicioRtf.size() - 3);
    if (duasVezes == InicioRtf + citacao + citacao + " } ") return true;
    std::fprintf(stderr, "uma vez: %s\nduas vezes: %s\n", qPrintable(umaVez), qPrintable(duasVezes));
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    ambiente = new Ambiente;
    PreparaBanco(*ambiente);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray entrada(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<QByteArray> partes = entrada.split('\0');
    const QString corpo = QString::fromLatin1(partes.value(0));
    const QString autores = Valor(partes.value(1), "Silva");
    const QString titulo = Valor(partes.value(2), "Casa");
    // A value that begins as RTF is a nested document, not text: kept plain here.
    if (autores.startsWith(QLatin1String("{\\")) || titulo.startsWith(QLatin1String("{\\"))) return 0;
    const QString modelo = rtf::IsRtf(corpo) ? corpo : "{\\rtf1 " + corpo + "\\par }";

    jet::Database& bd = ambiente->bd;
    bd.Execute("UPDATE Verbetario SET Autores = ?, TituloRTF = ? WHERE ID = ?",
               {autores, titulo, ambiente->id});
    jet::Recordset linha = LinhasDaReferencia(bd, ambiente->id);
    Citacoes c;
    try {
        c = FormataCitacoes(bd, linha, ModelosCitacao::Fixo(modelo, 1), {.separadores = false});
    } catch (const std::exception&) {
        return 0; // a template longer than the formatter takes is refused, not formatted
    }
    if (!CitadaDuasVezesDaOMesmo(modelo, "{\\rtf1 " + QString::fromLatin1(partes.value(2)) + "}"))
        std::abort();
    QTextDocument doc; // whatever the formatter writes, the reader reads without failing
    rtf::Reader::Read(c.documento, doc);
    // Groups give or drop their text by their marks' values: the comparison of texts is for templates
    // without them.
    if (corpo.contains(u'[') || corpo.contains(u']')) return 0;
    const QString lido = rtf::TextoPlano(c.documento);
    const QString esperado = rtf::TextoPlano(modelo).trimmed();
    if (!Concorda(esperado, lido,
                  {{QStringLiteral("<Autor(es)>"), autores}, {QStringLiteral("<Título>"), titulo}})) {
        std::fprintf(stderr, "modelo: %s\ncitação: %s\n", qPrintable(esperado), qPrintable(lido));
        std::abort();
    }
    return 0;
}
