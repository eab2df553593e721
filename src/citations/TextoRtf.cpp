#include "citations/TextoRtf.h"

#include "platform/rtf/Escape.h"

void AcrescentaTextoRtf(QString& saida, QStringView texto) {
    bool palavra = false;
    rtf::AppendEscaped(saida, texto, palavra);
    if (palavra) saida += u' ';
}

void AcrescentaTextoRtf(QString& saida, QByteArrayView utf8) {
    bool palavra = false;
    rtf::AppendEscaped(saida, utf8, palavra);
    if (palavra) saida += u' ';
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
