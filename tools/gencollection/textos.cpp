/*
 * Builds the generated bibliographic texts from the shared word lists and one Sorteio, and turns
 * marked text into RTF and plain text. Every function takes its draws from the Sorteio in a fixed
 * order. Moving, adding or dropping a draw anywhere therefore changes every later result for a
 * seed. The name helpers feed Autores, and Titulo feeds Resumo. TextoRtf turns the marks '*', '_'
 * and '\n' into formatting, and TextoPlano removes them.
 */
#include "textos.h"

namespace colecao {

namespace {

// One or two given names of the same gender, now and then with an initial.
QString prenomes(Sorteio& s, bool inicial) {
    const Vocabulario& v = Vocab();
    const QStringList& nomes = s.Chance(50) ? v.nomesFemininos : v.nomesMasculinos;
    QString nome = s.Um(nomes);
    // The second given name comes from the same list, so it keeps the gender. An initial is added
    // only when no second name was, for example "Ana B.".
    if (s.Chance(35))
        nome += ' ' + s.Um(nomes);
    else if (inicial && s.Chance(25))
        nome += ' ' + s.Um(v.sobrenomes).left(1) + '.';
    return nome;
}

} // namespace

QString PessoaInvertida(Sorteio& s) {
    const QString nome = prenomes(s, true);
    // The surname is upper-cased with its accents, for example "ARAÚJO, Ana B.".
    return s.Um(Vocab().sobrenomes).toUpper() + QStringLiteral(", ") + nome;
}

QString PessoaDireta(Sorteio& s) {
    QString nome = prenomes(s, false) + ' ' + s.Um(Vocab().sobrenomes);
    if (s.Chance(50)) nome += ' ' + s.Um(Vocab().sobrenomes);
    return nome;
}

QString Autores(Sorteio& s) {
    // One author in four references of ten, two in three, three in two, more ("et al.") in one.
    QString texto = PessoaInvertida(s);
    const int sorte = s.Entre(1, 10);
    if (sorte == 10) return texto + QStringLiteral(" et al.");
    // A sorte of 8 or 9 adds two more names, 5 to 7 adds one, and 1 to 4 adds none. A sorte of 10
    // has already returned, and its text ends with a stop.
    for (int outros = sorte >= 8 ? 2 : sorte >= 5 ? 1 : 0; outros > 0; --outros)
        texto += QStringLiteral("; ") + PessoaInvertida(s);
    return ComPontoFinal(texto);
}

QString ComPontoFinal(const QString& texto) {
    // "SILVA, Ana B." keeps its single stop, and "SILVA, Ana" becomes "SILVA, Ana.".
    return texto.endsWith('.') ? texto : texto + '.';
}

QString Titulo(Sorteio& s) {
    QString t = s.Um(Vocab().temas);
    if (s.Chance(70)) t += ' ' + s.Um(Vocab().contextos);
    if (s.Chance(55)) t += QStringLiteral(": ") + s.Um(Vocab().subtitulos);
    return t;
}

QString Resumo(Sorteio& s, const QString& titulo) {
    // The title's first letter is lowered so it reads mid-sentence: "A escola pública" becomes
    // "analisa a escola pública".
    QString r = QStringLiteral("Este trabalho analisa ") + titulo.left(1).toLower() + titulo.mid(1) +
                QStringLiteral(". A pesquisa baseia-se ") + s.Um(Vocab().metodos) + '.';
    if (s.Chance(60)) r += QStringLiteral(" Os resultados indicam que ") + s.Um(Vocab().achados) + '.';
    if (s.Chance(40))
        r += QStringLiteral("\nConclui-se que *") + s.Um(Vocab().achados) +
             QStringLiteral("*, o que exige novos estudos.");
    if (s.Chance(25))
        r += QStringLiteral("\n_Palavras-chave:_ %1; %2.")
                 .arg(s.Um(Vocab().palavrasChave))
                 .arg(s.Um(Vocab().palavrasChave));
    return r;
}

QStringList PalavrasChave(Sorteio& s) {
    QStringList escolhidas;
    // Redraws until n distinct keywords are held. With n = 0 no keyword is drawn.
    for (int n = s.Entre(0, 5); escolhidas.size() < n;) {
        const QString& p = s.Um(Vocab().palavrasChave);
        if (!escolhidas.contains(p)) escolhidas << p;
    }
    return escolhidas;
}

QString MesAbreviado(Sorteio& s) {
    return s.Um(Vocab().meses);
}

QString Isbn(Sorteio& s) {
    // 978-85 (Brazil), a publisher and a title number, and the check digit of ISBN-13.
    QString digitos = QStringLiteral("97885");
    for (int i = 0; i < 7; ++i)
        digitos += QChar('0' + s.Entre(0, 9));
    int soma = 0;
    for (int i = 0; i < 12; ++i)
        soma += (digitos[i].unicode() - '0') * (i % 2 ? 3 : 1);
    // The outer % 10 turns a remainder of 0 into the digit 0 rather than 10. With seven zeros the
    // sum is 67, giving "978-85-0000-000-3".
    digitos += QChar('0' + (10 - soma % 10) % 10);
    return digitos.left(3) + '-' + digitos.mid(3, 2) + '-' + digitos.mid(5, 4) + '-' + digitos.mid(9, 3) +
           '-' + digitos.mid(12);
}

QString Issn(Sorteio& s) {
    QString d;
    int soma = 0;
    for (int i = 0; i < 7; ++i) {
        const int x = s.Entre(0, 9);
        d += QChar('0' + x);
        soma += x * (8 - i);
    }
    // The weights run from 8 down to 2. For digits 1234567 the sum is 112, 112 % 11 is 2 and 11 -
    // 2 gives 9, so the result is "1234-5679". A check value of 10 is written as X.
    const int resto = (11 - soma % 11) % 11;
    d += resto == 10 ? QChar('X') : QChar('0' + resto);
    return d.left(4) + '-' + d.mid(4);
}

QString TextoRtf(const QString& marcado) {
    // Windows-1252 puts these characters in 0x80..0x9F; the rest of 0xA0..0xFF is Latin-1.
    static const char16_t cp1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QString rtf =
        QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
                       "\\pard\\f0\\fs18 ");
    bool negrito = false, italico = false;
    for (QChar c : marcado) {
        const char16_t u = c.unicode();
        if (u == '*') {
            // Each mark flips the state, so marks must come in pairs, or the run stays open to the
            // end of the text.
            rtf += (negrito = !negrito) ? QStringLiteral("\\b ") : QStringLiteral("\\b0 ");
        } else if (u == '_') {
            rtf += (italico = !italico) ? QStringLiteral("\\i ") : QStringLiteral("\\i0 ");
        } else if (u == '\n') {
            rtf += QStringLiteral("\\par\r\n");
        } else if (u == '\\' || u == '{' || u == '}') {
            rtf += '\\';
            rtf += c;
        } else if (u < 0x80) {
            rtf += c;
        } else {
            int byte = u >= 0xA0 && u <= 0xFF ? u : -1;
            for (int i = 0; i < 32 && byte < 0; ++i)
                if (cp1252[i] == u) byte = 0x80 + i;
            rtf += byte >= 0 ? QStringLiteral("\\'%1").arg(byte, 2, 16, QChar('0'))
                             : QStringLiteral("\\u%1?").arg(int(qint16(u)));
        }
    }
    return rtf + QStringLiteral("\\par }\r\n");
}

QString TextoPlano(const QString& marcado) {
    QString plano = marcado;
    // Every '*' and '_' is dropped as a mark, and each paragraph break becomes CRLF.
    plano.remove('*').remove('_').replace('\n', QStringLiteral("\r\n"));
    return plano;
}

} // namespace colecao
