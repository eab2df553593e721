#pragma once
// Realistic Portuguese bibliographic text for generated collections: people, titles, publishers, places,
// keywords, abstracts. Everything comes from one seeded generator, so a seed always gives the same text.
// Rich text is written with two marks the vocabulary never uses: '*' toggles bold, '_' toggles italic;
// '\n' separates paragraphs. TextoRtf and TextoPlano turn it into the stored forms.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <random>

namespace colecao {

// The generator's random source. std::mt19937's sequence is fixed by the standard; the reductions below are
// ours, so a seed gives the same collection with every standard library.
class Sorteio {
public:
    explicit Sorteio(std::uint32_t semente) : gen_(semente) {}
    int Entre(int min, int max) { return min + int(gen_() % std::uint32_t(max - min + 1)); }
    bool Chance(int porCento) { return Entre(1, 100) <= porCento; }
    const QString& Um(const QStringList& lista) { return lista[Entre(0, int(lista.size()) - 1)]; }

private:
    std::mt19937 gen_;
};

// Word lists, each built once.
struct Vocabulario {
    QStringList sobrenomes, nomesMasculinos, nomesFemininos, editoras, locais, revistas, jornais, cadernos,
        instituicoes, eventos, areas, idiomas, palavrasChave, series, produtoras, gravadoras, ementas,
        enciclopedias, titulosOriginais, instrumentos, localizacoes, notas, cdd, categorias, bairros,
        cidadesUf, ruas, temas, contextos, subtitulos, metodos, achados, meses;
};
const Vocabulario& Vocab();

// "SILVA, João Pedro" (inverted, surname in capitals) or "João Pedro Silva" (direct order).
QString PessoaInvertida(Sorteio& s);
QString PessoaDireta(Sorteio& s);
// One to three inverted names joined by "; ", sometimes the first and "et al.", ending with a full stop.
QString Autores(Sorteio& s);
// The text ending with one full stop: a name that ends with an initial has its own.
QString ComPontoFinal(const QString& texto);
// A title in rich-text marks (an italic word now and then), first letter in capitals as the usage asks.
QString Titulo(Sorteio& s);
// An abstract of one to three paragraphs in rich-text marks, some with bold and italic runs.
QString Resumo(Sorteio& s, const QString& titulo);
// From 0 to 5 distinct keywords of the vocabulary.
QStringList PalavrasChave(Sorteio& s);
QString MesAbreviado(Sorteio& s);
QString Isbn(Sorteio& s);
QString Issn(Sorteio& s);

// Rich-text marks to an RTF document in the writer's shape, and to its plain text.
QString TextoRtf(const QString& marcado);
QString TextoPlano(const QString& marcado);

} // namespace colecao
