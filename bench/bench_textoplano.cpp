// The plain text of rich values as the free-text search asks for it, once per row: generated abstracts,
// titles and stored citations in the writer's shape, each read by TextoPlano and, for comparison, through
// a document (the reader into a QTextDocument, then its plain text), as the rich-text box reads them, and
// by TextoPlanoUtf8, in UTF-8 as SQL hands it. It prints microseconds per value and checks that all three
// give the same text.
//   bench_textoplano [values]

#include "textos.h"

#include "platform/rtf/Reader.h"
#include "platform/rtf/TextoPlano.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

struct Amostra {
    const char* nome;
    std::vector<QString> valores;
};

std::vector<Amostra> Amostras(int quantos) {
    colecao::Sorteio s(1);
    Amostra resumos{"resumos", {}}, titulos{"títulos", {}}, citacoes{"citações", {}};
    for (int i = 0; i < quantos; ++i) {
        const QString titulo = colecao::Titulo(s);
        resumos.valores.push_back(colecao::TextoRtf(colecao::Resumo(s, titulo)));
        titulos.valores.push_back(colecao::TextoRtf(titulo));
        citacoes.valores.push_back(colecao::TextoRtf(
            colecao::Autores(s) + ' ' + titulo + QStringLiteral(". ") + s.Um(colecao::Vocab().locais) +
            QStringLiteral(": ") + s.Um(colecao::Vocab().editoras) + QStringLiteral(", 1998.")));
    }
    return {resumos, titulos, citacoes};
}

// Microseconds per value, the best of a few rounds over all the values.
template <typename Valor, typename F> double PorValor(const std::vector<Valor>& valores, const F& f) {
    double melhor = 1e300;
    for (int rodada = 0; rodada < 5; ++rodada) {
        QElapsedTimer t;
        t.start();
        qsizetype soma = 0;
        for (const Valor& v : valores)
            soma += qsizetype(f(v).size());
        melhor = std::min(melhor, double(t.nsecsElapsed()) / 1e3 / double(valores.size()));
        if (soma == 0) std::abort();
    }
    return melhor;
}

QString PeloDocumento(const QString& valor) {
    QTextDocument doc;
    rtf::Reader::Read(valor, doc);
    return rtf::PlainText(doc);
}

std::string_view Utf8(const QByteArray& valor) {
    return rtf::TextoPlanoUtf8(std::string_view(valor.constData(), size_t(valor.size())));
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int quantos = argc > 1 ? std::atoi(argv[1]) : 5000;
    for (const Amostra& a : Amostras(quantos)) {
        qsizetype caracteres = 0;
        int diferentes = 0;
        std::vector<QByteArray> utf8;
        for (const QString& v : a.valores) {
            caracteres += v.size();
            const QString documento = PeloDocumento(v);
            utf8.push_back(v.toUtf8());
            if (rtf::TextoPlano(v) != documento || QByteArrayView(Utf8(utf8.back())) != documento.toUtf8())
                ++diferentes;
        }
        const double documento = PorValor(a.valores, PeloDocumento);
        const double plano = PorValor(a.valores, [](const QString& v) { return rtf::TextoPlano(v); });
        const double sql = PorValor(utf8, Utf8);
        std::printf("documento %6.2f µs, TextoPlano %5.2f µs (%.1fx), em UTF-8 %5.2f µs: %d %s de %lld "
                    "caracteres%s\n",
                    documento, plano, documento / plano, sql, int(a.valores.size()), a.nome,
                    static_cast<long long>(caracteres / qsizetype(a.valores.size())),
                    diferentes ? ", TEXTOS DIFERENTES" : "");
        if (diferentes) return 1;
    }
    return 0;
}
