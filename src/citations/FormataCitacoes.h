#pragma once
// The citation formatter: references formatted by templates into one RTF document. It needs no window;
// every command that makes citations (the lists of the main, project and result windows, the style test
// and the reference's stored citation) runs it over its own rows.

#include <QString>
#include <QStringList>

#include <optional>

namespace jet {
class Database;
class Recordset;
} // namespace jet

// Where the templates come from: a style's templates, one per reference type (the style's template of type 0
// serves a type it has none for), or one fixed template served by a type's field list (the style test).
struct ModelosCitacao {
    QString estilo;
    std::optional<QString> modelo;
    int tipoDoModelo = 0;

    static ModelosCitacao DoEstilo(const QString& estilo) { return {estilo, std::nullopt, 0}; }
    static ModelosCitacao Fixo(const QString& modelo, int tipo) { return {{}, modelo, tipo}; }
};

struct OpcoesCitacao {
    bool separadores = true; // each citation followed by a paragraph mark
    int maximo = 0;          // the most references to format; 0: all
};

struct Citacoes {
    QString documento;
    int referencias = 0; // how many were formatted
};

// The rows name their type in the column "Tipo" and their values in the columns the catalogues name; they
// are read once, from the current row to the last. A row without a type (a link to a reference deleted
// since) is passed over. The templates are read and compiled once per run. Failures (a style without a
// template for a type nor one of type 0, a template that is Null, a field whose column the rows lack, an
// error of the engine) are thrown: ErroCitacao or jet::JetError.
Citacoes FormataCitacoes(jet::Database& bd, jet::Recordset& linhas, const ModelosCitacao& modelos,
                         const OpcoesCitacao& opcoes = {});

// Of the columns the rows could have, those a run by the style reads: "Tipo" and the columns of the style's
// templates, spelled as given. Reading only these spares the engine the others, and the joins behind them.
// A template that could not be compiled adds nothing: a run that needs it fails as it would anyway.
QStringList ColunasDoEstilo(jet::Database& bd, const QString& estilo, const QStringList& colunasDasLinhas);

// The style every stored citation is built with.
inline const QString EstiloPadrao = QStringLiteral("Padrão");
