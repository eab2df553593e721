#pragma once
// A style's template for one reference type, compiled once per run. A template is an RTF document whose
// visible text holds field marks, "<" a field's name ">", and optional groups, "[" text "]" around marks:
// a group gives its text with the marks replaced, or nothing at all when a mark's value is empty. A mark
// whose name is written in capitals gives its value in capitals; a rich title takes on its mark's
// formatting. Everything else in the source is copied to the citation as it stands.

#include "citations/DocumentoAninhado.h"

#include <QHash>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

namespace jet {
class Database;
class Recordset;
} // namespace jet

// A failure of a citation run, with the message the user sees.
class ErroCitacao : public std::runtime_error {
public:
    explicit ErroCitacao(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

struct CampoCitacao {
    QString nome;         // [Nome do Campo], as the style editor offers it
    QString coluna;       // the column of the reference rows that gives its value
    bool daLista = false; // from the type's field list rather than from the common fields
};

// The field catalogues: the fields common to every type and each type's own list, read in one pass each.
class CatalogoCampos {
public:
    static CatalogoCampos Le(jet::Database& bd);
    void AcrescentaComum(const QString& nome, const QString& coluna);
    void AcrescentaDoTipo(int tipo, const QString& nome, const QString& coluna);

    // The field a mark names in a template that serves the type: the common fields first, then the type's
    // list. A name is compared as a name, without regard to case; it is never a pattern. The first row of
    // a name wins.
    const CampoCitacao* Procura(const QString& nome, int tipo) const;

private:
    QHash<QString, CampoCitacao> comuns_;
    QHash<int, QHash<QString, CampoCitacao>> tipos_;
};

// The name a mark's source spells: escapes of characters (\'hh in Windows-1252, \uN, \\ \{ \}) decoded, raw
// line ends dropped. Any other control word stays in the name, which then names no field: a mark must keep
// one formatting throughout.
QString DecodificaNome(QStringView fonte);

// The index of a column among the columns of the rows to be cited (compared without regard to case); -1
// when the rows lack it.
using ColunaDasLinhas = std::function<int(const QString& coluna)>;
ColunaDasLinhas ColunasDe(const jet::Recordset& linhas);

class ModeloCitacao {
public:
    // Compiles the template (an RTF document, or plain text, which is then escaped) for the field list of
    // the type. The marks' columns are looked up among the columns of the rows to be cited: a field whose
    // column the rows lack is an ErroCitacao.
    static ModeloCitacao Compila(const QString& modelo, const CatalogoCampos& catalogo, int tipo,
                                 const ColunaDasLinhas& coluna);

    // Appends the citation of the rows' current row.
    void Cita(const jet::Recordset& linha, QString& saida) const;

private:
    struct Marca {
        int coluna = -1;
        bool caixaAlta = false;
        bool titulo = false; // a rich title is spliced with the mark's formatting
        FormatoMarca formato;
        mutable CabecalhoLido cabecalho; // of the last rich value, which the next one may share
    };
    struct Item {
        QString texto;           // copied as it is
        int marca = -1;          // or a mark
        std::vector<Item> grupo; // or an optional group of texts and marks
        QString chavesDoGrupo;   // the braces a vanishing group keeps, so that the document stays whole
    };
    // Appends the mark's value as RTF source; false (and nothing appended) when the field is empty.
    bool AcrescentaValor(const Marca& marca, const jet::Recordset& linha, QString& saida) const;
    void Acrescenta(const Item& item, const jet::Recordset& linha, QString& saida) const;

    friend class CompiladorModelo;
    std::vector<Item> itens_;
    std::vector<Marca> marcas_;
};
