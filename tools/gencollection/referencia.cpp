/*
 * Turns a template's types into rows of the Verbetario table. Classifica maps each field's column
 * name to an index of kColunas and picks a Conteudo from the field's label and type name. Tipo
 * gives each type its draw weight and whether it takes an ISSN. Referencia fills one Linha,
 * drawing every field's value in form order with valor, then adds the common columns and a stored
 * citation. Every random choice comes from the Sorteio passed in, so the same draws in the same
 * order give the same row.
 */
#include "referencia.h"

namespace colecao {

// Entries are in col index order and there must be col::Quantas of them. insercaoDeReferencia
// lists the columns in this order, and Classifica compares a template's column names with them,
// ignoring case.
const char* const kColunas[col::Quantas] = {"Numero",
                                            "Tipo",
                                            "Titulo",
                                            "TituloRTF",
                                            "Autores",
                                            "Editora/Revista/Jornal/Tese",
                                            "Paginas",
                                            "Ano",
                                            "Local da Publicacao",
                                            "Idioma",
                                            "Aonde esta",
                                            "Data da Publicacao",
                                            "Volume",
                                            "Titulo do Livro",
                                            "Editores",
                                            "Resumo",
                                            "NormPers",
                                            "Edicao",
                                            "Extra",
                                            "URL/midia",
                                            "ISBN/ISSN",
                                            "CDD",
                                            "Notas"};

namespace {

// A case-insensitive substring test. parte is read as UTF-8, so accented labels match: "Número de
// Páginas" contains "páginas".
bool tem(const QString& texto, const char* parte) {
    return texto.contains(QString::fromUtf8(parte), Qt::CaseInsensitive);
}

// Labels of the further fields, by a part of their text; the first that fits decides.
const struct {
    // Labels are matched as substrings, so an entry must come before any shorter entry whose text
    // it contains. "Produtora" precedes "Produtor", "Data de Depósito" precedes "Data", "Número de
    // Páginas" precedes "Páginas" and "Idiomas" precedes "Idioma". Placed after them, it would
    // never be reached.
    const char* parte;
    Conteudo conteudo;
} kPorRotulo[] = {
    {"Acesso", Conteudo::Acesso},
    {"URL", Conteudo::Url},
    {"Número do Evento", Conteudo::NumeroEvento},
    {"Nome do Evento", Conteudo::Evento},
    {"Anais", Conteudo::Anais},
    {"Tipo de Trabalho", Conteudo::TipoTrabalho},
    {"Instituição", Conteudo::Instituicao},
    {"Depositante", Conteudo::Instituicao},
    {"Produtora", Conteudo::Produtora},
    {"Produtor", Conteudo::Instituicao},
    {"Orientador", Conteudo::PessoaDireta},
    {"Tradutor", Conteudo::PessoaDireta},
    {"Arranjador", Conteudo::PessoaDireta},
    {"Direção", Conteudo::PessoaDireta},
    {"Destinatário", Conteudo::PessoaDireta},
    {"Compositor", Conteudo::PessoaDireta},
    {"Organizador", Conteudo::PessoaInvertida},
    {"Autor da Obra", Conteudo::PessoaInvertida},
    {"Responsáveis", Conteudo::Responsaveis},
    {"Revista", Conteudo::Revista},
    {"Periódico", Conteudo::Revista},
    {"Jornal", Conteudo::Jornal},
    {"Caderno", Conteudo::Caderno},
    {"Fascículo", Conteudo::Fasciculo},
    {"Período", Conteudo::Periodo},
    {"Data de Depósito", Conteudo::Deposito},
    {"Data", Conteudo::DiaMes},
    {"Número de Páginas", Conteudo::Paginas},
    {"Número de Folhas", Conteudo::Folhas},
    {"Páginas", Conteudo::Intervalo},
    {"Série", Conteudo::Serie},
    {"Código", Conteudo::Norma},
    {"Número da Patente", Conteudo::Patente},
    {"Escala", Conteudo::Escala},
    {"Instrumentação", Conteudo::Instrumentos},
    {"Dimensões", Conteudo::Dimensoes},
    {"Ementa", Conteudo::Ementa},
    {"Seção", Conteudo::Secao},
    {"Publicação", Conteudo::DiarioOficial},
    {"Idiomas", Conteudo::Idiomas},
    {"Idioma", Conteudo::IdiomaOriginal},
    {"Título Original", Conteudo::TituloOriginal},
    {"Enciclopédia", Conteudo::Enciclopedia},
    {"Volume", Conteudo::Volume},
    {"Edição", Conteudo::Edicao},
    {"Duração", Conteudo::Duracao},
    {"Gravadora", Conteudo::Gravadora},
    {"Complemento", Conteudo::Complemento},
};

// Rules apply in stages. First, title, author and year columns decide by themselves. Next come
// three labels whose content depends on the type name, then the label table, then a fallback by
// column. Anything else gets Nada, which valor leaves empty.
Conteudo classifica(int coluna, const QString& rotulo, const QString& tipo) {
    switch (coluna) {
    // The label is tested before the type name: a title field labelled with "Anais" gets
    // TituloAnais even in a type whose name contains "Legislação".
    case col::TituloRTF:
        return tem(rotulo, "Anais")      ? Conteudo::TituloAnais
               : tem(rotulo, "Assunto")  ? Conteudo::Assunto
               : tem(tipo, "Legislação") ? Conteudo::TituloLei
               : tem(tipo, "Norma")      ? Conteudo::TituloNorma
                                         : Conteudo::Titulo;
    case col::Autores:
        return tem(rotulo, "Entidade")     ? Conteudo::Entidade
               : tem(rotulo, "Jurisdição") ? Conteudo::Jurisdicao
                                           : Conteudo::Autores;
    // The year column always takes the reference's drawn year, whatever its label says.
    case col::Ano:
        return Conteudo::Ano;
    }
    // Example: a "Grau" field in a type whose name contains "Dissertação" gives Mestrado. A type
    // name with neither "Dissertação" nor "Monografia" gives Doutorado.
    if (tem(rotulo, "Grau"))
        return tem(tipo, "Dissertação")  ? Conteudo::Mestrado
               : tem(tipo, "Monografia") ? Conteudo::Graduacao
                                         : Conteudo::Doutorado;
    if (tem(rotulo, "Mídia"))
        return tem(tipo, "Som") ? Conteudo::Disco : tem(tipo, "Filme") ? Conteudo::Video : Conteudo::Midia;
    if (tem(rotulo, "Descrição Física"))
        return tem(tipo, "Mapa")        ? Conteudo::Mapa
               : tem(tipo, "Partitura") ? Conteudo::Partitura
                                        : Conteudo::Imagem;
    for (const auto& r : kPorRotulo)
        if (tem(rotulo, r.parte)) return r.conteudo;
    // Reached only when no label rule fits. An Editora column whose label contains "Revista"
    // therefore gets Revista, not Editora.
    switch (coluna) {
    case col::TituloLivro:
        return Conteudo::Obra;
    case col::Editora:
        return Conteudo::Editora;
    case col::Local:
        return Conteudo::Local;
    default:
        return Conteudo::Nada;
    }
}

QString dataCompleta(Sorteio& s, int ano) {
    // Days stop at 28, so the day is valid in every month.
    return QStringLiteral("%1 %2 %3").arg(s.Entre(1, 28)).arg(MesAbreviado(s)).arg(ano);
}

const QStringList& nomesDosMeses() {
    static const QStringList m = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                  "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    return m;
}

// A value in rich-text marks (only titles have any), or empty for a field left blank. Draws that build one
// value are chained or sequenced, never operands of one expression, so that the order is fixed by the
// language.
QString valor(Sorteio& s, Conteudo c, int ano) {
    const Vocabulario& v = Vocab();
    // talvez draws its chance first and calls gera only on success. A blank field therefore costs
    // one draw, and a filled one also costs its own draws. QString(gera()) accepts a lambda that
    // returns either a literal or a QString.
    auto talvez = [&](int porCento, auto&& gera) { return s.Chance(porCento) ? QString(gera()) : QString(); };
    auto numero = [&](int min, int max) { return QString::number(s.Entre(min, max)); };
    switch (c) {
    case Conteudo::Nada:
        return {};
    case Conteudo::Titulo:
        return Titulo(s);
    case Conteudo::TituloAnais:
        return s.Um({QStringLiteral("Anais"), QStringLiteral("Anais eletrônicos"),
                     QStringLiteral("Caderno de resumos"), QStringLiteral("Proceedings")});
    case Conteudo::Assunto:
        return s.Um({QStringLiteral("Reunião do grupo de pesquisa"), QStringLiteral("Parecer sobre o artigo"),
                     QStringLiteral("Banca de defesa"), QStringLiteral("Programa da disciplina")});
    case Conteudo::TituloLei:
        return QStringLiteral("Lei nº %1, de %2 de %3 de %4")
            .arg(s.Entre(1000, 14999))
            .arg(s.Entre(1, 28))
            .arg(s.Um(nomesDosMeses()))
            .arg(ano);
    case Conteudo::TituloNorma:
        return QStringLiteral("informação e documentação: ") +
               s.Um({QStringLiteral("referências: elaboração"), QStringLiteral("citações em documentos"),
                     QStringLiteral("trabalhos acadêmicos: apresentação")});
    case Conteudo::Autores:
        return talvez(97, [&] { return Autores(s); });
    case Conteudo::Entidade:
        return s.Chance(50) ? QStringLiteral("Associação Brasileira de Normas Técnicas.")
                            : s.Um(v.instituicoes) + '.';
    case Conteudo::Jurisdicao:
        return s.Um({QStringLiteral("Brasil."), QStringLiteral("São Paulo (Estado)."),
                     QStringLiteral("Minas Gerais (Estado)."), QStringLiteral("Recife (PE).")});
    case Conteudo::Ano:
        return QString::number(ano);
    case Conteudo::Acesso:
        // The year lies between the reference's year and 2024. qMin keeps the range non-empty if
        // ano exceeds 2024, though Referencia never draws such a year.
        return dataCompleta(s, s.Entre(qMin(ano, 2024), 2024));
    case Conteudo::Url:
        return talvez(90, [&] {
            return QStringLiteral("https://www.%1.br/doc/%2")
                .arg(s.Chance(50) ? "scielo" : "bdtd.ibict")
                .arg(s.Entre(1000, 99999));
        });
    case Conteudo::Midia:
        return talvez(90, [&] { return s.Chance(50) ? "1 CD-ROM" : "1 DVD-ROM"; });
    case Conteudo::Disco:
        return talvez(90, [&] { return s.Chance(70) ? "1 CD" : "1 disco vinil"; });
    case Conteudo::Video:
        return talvez(90, [&] { return s.Chance(70) ? "1 DVD" : "1 vídeo"; });
    case Conteudo::NumeroEvento:
        return talvez(80, [&] { return numero(1, 40); });
    case Conteudo::Evento:
        return s.Um(v.eventos);
    case Conteudo::Anais:
        return talvez(90, [] { return "Anais"; });
    case Conteudo::Doutorado:
        return talvez(90, [&] { return QStringLiteral("Doutorado em ") + s.Um(v.areas); });
    case Conteudo::Mestrado:
        return talvez(90, [&] { return QStringLiteral("Mestrado em ") + s.Um(v.areas); });
    case Conteudo::Graduacao:
        return talvez(90, [&] { return QStringLiteral("Graduação em ") + s.Um(v.areas); });
    case Conteudo::TipoTrabalho:
        return s.Chance(50) ? QStringLiteral("Tese") : QStringLiteral("Dissertação");
    case Conteudo::Instituicao:
        return talvez(95, [&] { return s.Um(v.instituicoes); });
    case Conteudo::PessoaDireta:
        return talvez(70, [&] { return PessoaDireta(s); });
    case Conteudo::PessoaInvertida:
        return talvez(70, [&] { return PessoaInvertida(s); });
    case Conteudo::Responsaveis:
        return talvez(30, [&] { return PessoaInvertida(s) + QStringLiteral(" (org.)"); });
    case Conteudo::Revista:
        return s.Um(v.revistas);
    case Conteudo::Jornal:
        return s.Um(v.jornais);
    case Conteudo::Caderno:
        return talvez(70, [&] { return s.Um(v.cadernos); });
    case Conteudo::Fasciculo:
        return talvez(85, [&] { return numero(1, 12); });
    case Conteudo::Periodo:
        return talvez(80, [&] {
            return s.Chance(70) ? MesAbreviado(s)
                                : QStringLiteral("%1/%2").arg(MesAbreviado(s)).arg(MesAbreviado(s));
        });
    case Conteudo::Deposito:
        // The deposit year is one to three years before the reference's year.
        return talvez(90, [&] { return dataCompleta(s, ano - s.Entre(1, 3)); });
    case Conteudo::DiaMes:
        return talvez(80, [&] { return QStringLiteral("%1 %2").arg(s.Entre(1, 28)).arg(MesAbreviado(s)); });
    case Conteudo::Paginas:
        return talvez(85, [&] { return numero(40, 800); });
    case Conteudo::Folhas:
        return talvez(90, [&] { return numero(60, 400); });
    case Conteudo::Intervalo:
        return talvez(85, [&] {
            // inicio is drawn in its own statement, before the length, so the order is fixed.
            // inicio = 100 gives anything from "100-102" to "100-140".
            const int inicio = s.Entre(1, 400);
            return QStringLiteral("%1-%2").arg(inicio).arg(inicio + s.Entre(2, 40));
        });
    case Conteudo::Serie:
        return talvez(30, [&] { return s.Um(v.series) + QStringLiteral(", ") + numero(1, 90); });
    case Conteudo::Norma:
        // Like Patente, Evento and DiarioOficial, this content is never left blank.
        return QStringLiteral("NBR ") + numero(5000, 16000);
    case Conteudo::Patente:
        return QStringLiteral("BR n. PI %1-%2").arg(s.Entre(1000000, 9999999)).arg(s.Entre(0, 9));
    case Conteudo::Escala:
        return talvez(90, [&] { return s.Chance(50) ? "1:50.000" : "1:1.000.000"; });
    case Conteudo::Mapa:
        return talvez(80, [] { return "1 mapa, color., 60 cm x 90 cm"; });
    case Conteudo::Partitura:
        return talvez(80, [&] { return QStringLiteral("1 partitura (%1 p.)").arg(s.Entre(4, 40)); });
    case Conteudo::Imagem:
        return talvez(80, [&] { return s.Chance(50) ? "1 fotografia, p&b" : "1 cartaz"; });
    case Conteudo::Instrumentos:
        return talvez(70, [&] { return s.Um(v.instrumentos); });
    case Conteudo::Dimensoes:
        return talvez(
            60, [&] { return QStringLiteral("%1 cm x %2 cm").arg(s.Entre(10, 60)).arg(s.Entre(10, 90)); });
    case Conteudo::Ementa:
        return talvez(90, [&] { return s.Um(v.ementas); });
    case Conteudo::Secao:
        return talvez(80, [] { return "seção 1"; });
    case Conteudo::DiarioOficial:
        return QStringLiteral("Diário Oficial da União");
    case Conteudo::Idiomas:
        return talvez(80, [&] { return s.Chance(60) ? "português-inglês" : "português-espanhol"; });
    case Conteudo::IdiomaOriginal:
        return talvez(90, [&] { return s.Um(v.idiomas).toLower(); });
    case Conteudo::TituloOriginal:
        return talvez(80, [&] { return s.Um(v.titulosOriginais); });
    case Conteudo::Enciclopedia:
        return s.Um(v.enciclopedias);
    case Conteudo::Obra:
        return talvez(90, [&] { return TextoPlano(Titulo(s)); });
    case Conteudo::Volume:
        return talvez(50, [&] { return numero(1, 60); });
    case Conteudo::Edicao:
        return talvez(30, [&] { return numero(2, 12); });
    case Conteudo::Duracao:
        return talvez(80, [&] { return numero(40, 180) + QStringLiteral(" min"); });
    case Conteudo::Produtora:
        return talvez(90, [&] { return s.Um(v.produtoras); });
    case Conteudo::Gravadora:
        return talvez(90, [&] { return s.Um(v.gravadoras); });
    case Conteudo::Complemento:
        return talvez(30, [] { return "Edição especial"; });
    case Conteudo::Editora:
        return talvez(90, [&] { return s.Um(v.editoras); });
    case Conteudo::Local:
        return talvez(90, [&] { return s.Um(v.locais); });
    }
    // Reached only for a value that no case above handles.
    return {};
}

// Weights for sorteiaTipo. With types 1, 2 and 7 present, they are drawn with probabilities 8/15,
// 6/15 and 1/15. Any number not listed weighs 1.
int pesoDoTipo(int numero) {
    switch (numero) {
    case 1:
        return 8;
    case 2:
        return 6;
    case 3:
    case 48:
        return 3;
    case 4:
    case 5:
    case 6:
        return 2;
    default:
        return 1;
    }
}

} // namespace

// A column name matching no entry of kColunas gives coluna -1 and Nada, and leTipos drops such
// fields. Names must match whole, apart from case.
Campo Classifica(const QString& coluna, const QString& rotulo, const QString& nomeDoTipo) {
    for (int i = 0; i < col::Quantas; ++i)
        if (coluna.compare(QLatin1String(kColunas[i]), Qt::CaseInsensitive) == 0)
            return {i, classifica(i, rotulo, nomeDoTipo)};
    return {-1, Conteudo::Nada};
}

TipoModelo Tipo(int numero, const QString& nome) {
    // periodico is set when the type name contains "Artigo" or "Fascículo", and Referencia then
    // gives the type an ISSN instead of an ISBN. The field list starts empty and leTipos fills it.
    return {numero, pesoDoTipo(numero), tem(nome, "Artigo") || tem(nome, "Fascículo"), {}};
}

Linha Referencia(Sorteio& s, const TipoModelo& tipo, int numero) {
    const Vocabulario& v = Vocab();
    Linha c;
    // With two draws in 0..74, the offset is 0 with probability 1-(74/75)² = 149/5625, about 2.6%,
    // and 74 with probability 1/5625. Years therefore run from 1950 to 2024.
    const int ano = 2024 - qMin(s.Entre(0, 74), s.Entre(0, 74)); // recent years are the common ones
    c[col::Numero] = QString::number(numero);
    c[col::Tipo] = QString::number(tipo.numero);
    QString tituloMarcado;
    for (const Campo& campo : tipo.campos) {
        const QString valorDoCampo = valor(s, campo.conteudo, ano);
        // A title is kept twice: rich text in TituloRTF and plain text in Titulo, cut to 255
        // characters. A type with no TituloRTF field leaves Titulo empty and gets no Resumo.
        if (campo.coluna == col::TituloRTF) {
            tituloMarcado = valorDoCampo;
            c[col::TituloRTF] = TextoRtf(tituloMarcado);
            c[col::Titulo] = TextoPlano(tituloMarcado).left(255);
        } else {
            c[campo.coluna] = valorDoCampo;
        }
    }
    // && short-circuits, so the 90% draw happens only when no field filled Idioma, and the number
    // of draws per row varies with the type.
    if (c[col::Idioma].isEmpty() && s.Chance(90)) c[col::Idioma] = s.Um(v.idiomas);
    if (s.Chance(50)) c[col::AondeEsta] = s.Um(v.localizacoes);
    if (s.Chance(40)) c[col::IsbnIssn] = tipo.periodico ? Issn(s) : Isbn(s);
    if (s.Chance(30)) c[col::Cdd] = s.Um(v.cdd);
    if (s.Chance(8)) c[col::Notas] = s.Um(v.notas);
    // The abstract is built from the marked title, so it needs one.
    if (!tituloMarcado.isEmpty() && s.Chance(65)) c[col::Resumo] = TextoRtf(Resumo(s, tituloMarcado));

    // The stored citation as an import leaves it: plain text in a rich-text document.
    QString citacao = c[col::Autores].isEmpty() ? QString() : c[col::Autores] + ' ';
    // Authors A, title T, place L, publisher E and year 2001 give "A T. L: E, 2001."; an empty
    // part drops out along with its punctuation.
    citacao += c[col::Titulo] + QStringLiteral(". ");
    if (!c[col::Local].isEmpty()) citacao += c[col::Local] + QStringLiteral(": ");
    if (!c[col::Editora].isEmpty()) citacao += c[col::Editora] + QStringLiteral(", ");
    c[col::NormPers] = TextoRtf(citacao + c[col::Ano] + '.');
    return c;
}

} // namespace colecao
