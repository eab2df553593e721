#include "citations/TextoRtf.h"

#include "platform/rtf/Codepages.h"

namespace {

// Printable ASCII, the three RTF specials aside, goes in as it is.
bool Literal(char16_t u) {
    return u >= 0x20 && u < 0x80 && u != u'\\' && u != u'{' && u != u'}';
}

} // namespace

void AcrescentaHex(QString& saida, int byte) {
    static const char digitos[] = "0123456789abcdef";
    saida += QLatin1String("\\'");
    saida += QLatin1Char(digitos[(byte >> 4) & 15]);
    saida += QLatin1Char(digitos[byte & 15]);
}

void AcrescentaTextoRtf(QString& saida, QStringView texto) {
    for (qsizetype i = 0; i < texto.size(); ++i) {
        qsizetype fim = i;
        while (fim < texto.size() && Literal(texto[fim].unicode()))
            ++fim;
        if (fim > i) {
            saida += texto.mid(i, fim - i);
            i = fim;
            if (i == texto.size()) break;
        }
        const QChar c = texto[i];
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            saida += u'\\';
            saida += c;
        } else if (u == u'\r' || u == u'\n') {
            // CR LF, CR or LF: one line break.
            if (u == u'\r' && i + 1 < texto.size() && texto[i + 1] == u'\n') ++i;
            saida += QLatin1String("\\line ");
        } else if (u == u'\t') {
            saida += QLatin1String("\\tab ");
        } else if (u < 0x20) {
            // Other control characters show nothing in a rich-text box.
        } else if (const int byte = rtf::ToCp1252(c); byte >= 0) {
            AcrescentaHex(saida, byte);
        } else {
            saida += QLatin1String("\\u") + QString::number(qint16(u)) + u'?';
        }
    }
}

QString EscapaTextoRtf(QStringView texto) {
    QString saida;
    saida.reserve(texto.size() + 16);
    AcrescentaTextoRtf(saida, texto);
    return saida;
}

QString CorteParFinal(const QString& documento) {
    QString cortado = documento;
    CorteParFinalEm(cortado, 0);
    return cortado;
}

void CorteParFinalEm(QString& texto, qsizetype inicio) {
    // The end of the document: its closing brace, and whatever blanks and line ends follow it.
    qsizetype fim = texto.size();
    while (fim > inicio && (texto[fim - 1] == u' ' || texto[fim - 1] == u'\r' || texto[fim - 1] == u'\n'))
        --fim;
    if (fim == inicio || texto[fim - 1] != u'}') return;
    qsizetype antes = fim - 1;
    while (antes > inicio && texto[antes - 1] == u' ')
        --antes;
    static const QString par = QStringLiteral("\\par");
    if (antes - inicio < par.size() || QStringView(texto).mid(antes - par.size(), par.size()) != par) return;
    // "\\par" is the text "\par", not the control word: count the backslashes before it.
    qsizetype barras = 0;
    for (qsizetype i = antes - par.size() - 1; i >= inicio && texto[i] == u'\\'; --i)
        ++barras;
    if (barras % 2 == 1) return;
    // The blank that ends the control word goes with it: left behind, it would show after the text.
    texto.remove(antes - par.size(), par.size() + (texto[antes] == u' ' ? 1 : 0));
}
