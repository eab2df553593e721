/*
 * Builds the symbol chart's data once and turns its bytes into text. LinhasDoMapa keeps the rows
 * as Symbol-font byte codes in a static list. The letter rows are made by Letras from a range, and
 * the other rows are written out byte by byte. SimboloDoCodigo turns a code into the character
 * through rtf::FromSymbol. NomeDoSimbolo then looks that character up in a hash that is built
 * once. So a caller goes from byte to symbol to name, and names are keyed by Unicode character,
 * never by byte.
 */
#include "common/MapaSimbolos.h"

#include "platform/rtf/Codepages.h"

#include <QHash>

namespace {

// Inclusive on both ends: Letras('a', 'v') gives 22 codes, and the row then appends x, y, w and z
// to reach 26. A first letter after the last gives an empty list.
QList<uchar> Letras(char primeira, char ultima) {
    QList<uchar> codigos;
    for (char c = primeira; c <= ultima; ++c)
        codigos << uchar(c);
    return codigos;
}

} // namespace

const QList<LinhaMapa>& LinhasDoMapa() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The rows hold 26, 26, 26, 23 and 11 codes. The second row's empty caption puts
    // it under "Seleção 1". The 0x00 in the last row becomes the blank button.
    static const QList<LinhaMapa> linhas = {
        {QString::fromUtf8("Seleção 1"), Letras('a', 'v') << 'x' << 'y' << 'w' << 'z'},
        {QString(), Letras('A', 'V') << 'X' << 'Y' << 'W' << 'Z'},
        {QString::fromUtf8("Seleção 2"),
         {0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCD, 0xCC, 0xA3, 0xB3, 0xB9, 0x40, 0xBB, 0xBA,
          0xA5, 0xB5, 0xB1, 0xC6, 0xE5, 0x5C, 0xCE, 0xCF, 0x5E, 0xF2, 0xA6, 0xD0, 0x7C}},
        {QString::fromUtf8("Seleção 3"),
         {0x22, 0x24, 0x27, 0xA1, 0xD1, 0xC2, 0xC0, 0xC3, 0xC1, 0xB6, 0xD6, 0xD2,
          0xE3, 0xC4, 0xE0, 0xB0, 0xA7, 0xA8, 0xA9, 0xAA, 0xB7, 0xD9, 0xDA}},
        {QString::fromUtf8("Seleção 4"), {0xAB, 0xAC, 0xAE, 0xAF, 0x00, 0xBF, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF}},
    };
    return linhas;
}

// 0 gives an empty string, which the chart treats as a button with no tooltip whose click answers
// nothing. Every other code goes through rtf::FromSymbol.
QString SimboloDoCodigo(uchar codigo) {
    return codigo == 0 ? QString() : QString(rtf::FromSymbol(codigo));
}

QString NomeDoSimbolo(const QString& simbolo) {
    // Greek letters by their Portuguese names; the others by what they mean where they are used.
    static const QHash<char16_t, QString> nomes = [] {
        // Names are written as UTF-8 literals and converted to QString only once, when the hash is
        // filled below.
        const std::pair<char16_t, const char*> tabela[] = {
            {0x03B1, "alfa minúscula"},
            {0x03B2, "beta minúscula"},
            {0x03C7, "qui minúscula"},
            {0x03B4, "delta minúscula"},
            {0x03B5, "épsilon minúscula"},
            {0x03C6, "fi minúscula"},
            {0x03B3, "gama minúscula"},
            {0x03B7, "eta minúscula"},
            {0x03B9, "iota minúscula"},
            {0x03D5, "fi (variante) minúscula"},
            {0x03BA, "capa minúscula"},
            {0x03BB, "lambda minúscula"},
            {0x03BC, "mi minúscula"},
            {0x03BD, "ni minúscula"},
            {0x03BF, "ômicron minúscula"},
            {0x03C0, "pi minúscula"},
            {0x03B8, "teta minúscula"},
            {0x03C1, "rô minúscula"},
            {0x03C3, "sigma minúscula"},
            {0x03C4, "tau minúscula"},
            {0x03C5, "úpsilon minúscula"},
            {0x03D6, "pi (variante) minúscula"},
            {0x03BE, "csi minúscula"},
            {0x03C8, "psi minúscula"},
            {0x03C9, "ômega minúscula"},
            {0x03B6, "zeta minúscula"},
            {0x0391, "Alfa maiúscula"},
            {0x0392, "Beta maiúscula"},
            {0x03A7, "Qui maiúscula"},
            {0x0394, "Delta maiúscula"},
            {0x0395, "Épsilon maiúscula"},
            {0x03A6, "Fi maiúscula"},
            {0x0393, "Gama maiúscula"},
            {0x0397, "Eta maiúscula"},
            {0x0399, "Iota maiúscula"},
            {0x03A0, "Pi maiúscula"},
            {0x0398, "Teta maiúscula"},
            {0x03A1, "Rô maiúscula"},
            {0x03A3, "Sigma maiúscula"},
            {0x03A4, "Tau maiúscula"},
            {0x03A5, "Úpsilon maiúscula"},
            {0x039E, "Csi maiúscula"},
            {0x03A8, "Psi maiúscula"},
            {0x03A9, "Ômega maiúscula"},
            {0x0396, "Zeta maiúscula"},
            {0x039A, "Capa maiúscula"},
            {0x039B, "Lambda maiúscula"},
            {0x039C, "Mi maiúscula"},
            {0x039D, "Ni maiúscula"},
            {0x039F, "Ômicron maiúscula"},
            {0x03D1, "teta (variante)"},
            {0x03C2, "sigma final"},
            {0x2229, "interseção"},
            {0x222A, "união"},
            {0x2283, "contém"},
            {0x2287, "contém ou é igual"},
            {0x2284, "não está contido"},
            {0x2286, "está contido ou é igual"},
            {0x2282, "está contido"},
            {0x2264, "menor ou igual"},
            {0x2265, "maior ou igual"},
            {0x2260, "diferente"},
            {0x2245, "congruente"},
            {0x2248, "aproximadamente igual"},
            {0x2261, "idêntico"},
            {0x221E, "infinito"},
            {0x221D, "proporcional a"},
            {0x00B1, "mais ou menos"},
            {0x2205, "conjunto vazio"},
            {0x2211, "somatório"},
            {0x2234, "portanto"},
            {0x2208, "pertence a"},
            {0x2209, "não pertence a"},
            {0x22A5, "perpendicular"},
            {0x222B, "integral"},
            {0x0192, "função (f)"},
            {0x2220, "ângulo"},
            {0x007C, "barra vertical"},
            {0x2200, "para todo"},
            {0x2203, "existe"},
            {0x220B, "contém como elemento"},
            {0x03D2, "úpsilon com gancho"},
            {0x2207, "nabla"},
            {0x211C, "parte real"},
            {0x2135, "álef"},
            {0x2118, "p de Weierstrass"},
            {0x2111, "parte imaginária"},
            {0x2202, "derivada parcial"},
            {0x221A, "raiz quadrada"},
            {0x00AE, "marca registrada"},
            {0x00A9, "direitos autorais"},
            {0x2297, "produto tensorial"},
            {0x25CA, "losango"},
            {0x00B0, "grau"},
            {0x2663, "paus"},
            {0x2666, "ouros"},
            {0x2665, "copas"},
            {0x2660, "espadas"},
            {0x2022, "marcador"},
            {0x2227, "e lógico"},
            {0x2228, "ou lógico"},
            {0x2194, "seta dupla horizontal"},
            {0x2190, "seta para a esquerda"},
            {0x2192, "seta para a direita"},
            {0x2193, "seta para baixo"},
            {0x21B5, "retorno"},
            {0x21D4, "se e somente se"},
            {0x21D0, "seta dupla para a esquerda"},
            {0x21D1, "seta dupla para cima"},
            {0x21D2, "implica"},
            {0x21D3, "seta dupla para baixo"},
        };
        // A key listed twice would keep the later name, since QHash::insert replaces the earlier
        // value.
        QHash<char16_t, QString> h;
        for (const auto& [c, nome] : tabela)
            h.insert(c, QString::fromUtf8(nome));
        return h;
    }();
    // Only text of exactly one UTF-16 unit is looked up. Empty text, longer text, or a character
    // needing a surrogate pair gets "". A character missing from the table also gets "", because
    // value() returns a default QString.
    return simbolo.size() == 1 ? nomes.value(simbolo[0].unicode()) : QString();
}
