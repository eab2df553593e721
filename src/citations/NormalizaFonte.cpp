#include "citations/NormalizaFonte.h"

#include <vector>

namespace {

const QString fonteAntiga = QStringLiteral("MS Sans Serif");
const QString fonteNova = QStringLiteral("Arial");

struct Trecho {
    qsizetype inicio;
    qsizetype fim;
};

// The stretches of the text that are font tables: from the "{" that opens a "\fonttbl" group to its "}".
// Escaped braces and backslashes ("\{", "\}", "\\") are text, not groups.
std::vector<Trecho> TabelasDeFontes(const QString& rtf) {
    std::vector<Trecho> tabelas;
    int profundidade = 0;
    int profundidadeTabela = -1; // the depth of the open font table's group, -1 outside
    qsizetype inicioTabela = 0;
    qsizetype abertoEm = -1; // where the group just opened began, while no token followed it yet
    const qsizetype n = rtf.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = rtf[i];
        if (c == '{') {
            ++profundidade;
            abertoEm = i;
            continue;
        }
        if (c == '}') {
            if (profundidadeTabela >= 0 && profundidade == profundidadeTabela) {
                tabelas.push_back({inicioTabela, i + 1});
                profundidadeTabela = -1;
            }
            --profundidade;
            abertoEm = -1;
            continue;
        }
        if (c != '\\' || i + 1 >= n) {
            abertoEm = -1;
            continue;
        }
        const QChar proximo = rtf[i + 1];
        if (!proximo.isLetter() || proximo.unicode() > 127) {
            ++i; // a control symbol: \{ \} \\ \' and the like
            abertoEm = -1;
            continue;
        }
        qsizetype fim = i + 1;
        while (fim < n && rtf[fim].unicode() < 128 && rtf[fim].isLetter())
            ++fim;
        if (abertoEm >= 0 && profundidadeTabela < 0 &&
            QStringView(rtf).mid(i + 1, fim - i - 1) == u"fonttbl") {
            profundidadeTabela = profundidade;
            inicioTabela = abertoEm;
        }
        abertoEm = -1;
        i = fim - 1;
    }
    if (profundidadeTabela >= 0) tabelas.push_back({inicioTabela, n}); // an unclosed table runs to the end
    return tabelas;
}

} // namespace

QString NormalizaFonte(const QString& rtf) {
    if (!rtf.startsWith(QLatin1String("{\\")) || !rtf.contains(fonteAntiga, Qt::CaseInsensitive)) return rtf;
    QString saida;
    saida.reserve(rtf.size());
    qsizetype copiado = 0;
    for (const Trecho& t : TabelasDeFontes(rtf)) {
        saida += QStringView(rtf).mid(copiado, t.inicio - copiado);
        saida += rtf.mid(t.inicio, t.fim - t.inicio).replace(fonteAntiga, fonteNova, Qt::CaseInsensitive);
        copiado = t.fim;
    }
    saida += QStringView(rtf).mid(copiado);
    return saida;
}
