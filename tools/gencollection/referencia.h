#pragma once
// One generated reference: the row of the reference table for a type of the template, its fields filled as
// their labels say (a "Data de Acesso" gets a date, an "Orientador(es)" a name), many of them left blank as
// users leave them.

#include "textos.h"

#include <array>
#include <vector>

namespace colecao {

// The reference columns after ID, in table order.
namespace col {
// clang-format off
enum Coluna {
    Numero, Tipo, Titulo, TituloRTF, Autores, Editora, Paginas, Ano, Local, Idioma, AondeEsta, Data, Volume,
    TituloLivro, Editores, Resumo, NormPers, Edicao, Extra, Url, IsbnIssn, Cdd, Notas, Quantas
};
// clang-format on
} // namespace col
extern const char* const kColunas[col::Quantas];

// What a field holds, found once from its label and its type's name.
// clang-format off
enum class Conteudo {
    Nada, Titulo, TituloAnais, Assunto, TituloLei, TituloNorma, Autores, Entidade, Jurisdicao, Ano, Acesso, Url,
    Midia, Disco, Video, NumeroEvento, Evento, Anais, Doutorado, Mestrado, Graduacao, TipoTrabalho, Instituicao,
    PessoaDireta, PessoaInvertida, Responsaveis, Revista, Jornal, Caderno, Fasciculo, Periodo, Deposito, DiaMes,
    Paginas, Folhas, Intervalo, Serie, Norma, Patente, Escala, Mapa, Partitura, Imagem, Instrumentos, Dimensoes,
    Ementa, Secao, DiarioOficial, Idiomas, IdiomaOriginal, TituloOriginal, Enciclopedia, Obra, Volume, Edicao,
    Duracao, Produtora, Gravadora, Complemento, Editora, Local
};
// clang-format on

struct Campo {
    int coluna; // a col::Coluna
    Conteudo conteudo;
};

struct TipoModelo {
    int numero;
    int peso;       // how often the type is drawn: the main window's own buttons are the common ones
    bool periodico; // its references carry an ISSN rather than an ISBN
    std::vector<Campo> campos;
};

// A field of a type, from its column name and label; column -1 when the column is not a reference column.
Campo Classifica(const QString& coluna, const QString& rotulo, const QString& nomeDoTipo);
TipoModelo Tipo(int numero, const QString& nome);

using Linha = std::array<QString, col::Quantas>;
// Empty texts stand for Null.
Linha Referencia(Sorteio& s, const TipoModelo& tipo, int numero);

} // namespace colecao
