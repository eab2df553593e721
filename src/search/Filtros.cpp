/*
 * Builds the cascading filters' SQL from ValoresFiltro. Condicoes joins the conditions of the set
 * filters with AND, in the order asked for. ComWhere adds WHERE only when there is at least one
 * condition. Each refill statement passes every filter except its own list's. Text conditions use
 * plain equality, and add Like only for a valid pattern that holds a wildcard.
 */
#include "search/Filtros.h"

#include "platform/jet/jet.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

enum Filtro { Titulo = 1, Autores = 2, Ano = 4, Tipo = 8 };

// The conditions of the set filters among `quais`, in the order given.
QString Condicoes(const ValoresFiltro& f, std::initializer_list<Filtro> quais) {
    QStringList partes;
    for (Filtro q : quais) {
        switch (q) {
        case Titulo:
            if (!f.titulo.isEmpty()) partes << CondicaoTexto("Verbetario.Titulo", f.titulo);
            break;
        case Autores:
            if (!f.autores.isEmpty()) partes << CondicaoTexto("Verbetario.Autores", f.autores);
            break;
        case Ano:
            if (!f.ano.isEmpty()) partes << CondicaoTexto("Verbetario.Ano", f.ano);
            break;
        case Tipo:
            // The type is a number, so it goes into the statement unquoted.
            if (f.tipo) partes << QString("Verbetario.Tipo = %1").arg(*f.tipo);
            break;
        }
    }
    return partes.join(" AND ");
}

QString ComWhere(const QString& c) {
    return c.isEmpty() ? QString() : " WHERE " + c;
}

} // namespace

QString CondicaoTexto(const QString& coluna, const QString& valor) {
    const QString v = jet::Quoted(valor);
    // Without a wildcard Like means equality, and equality alone can use the column's index.
    static const QRegularExpression curinga(QStringLiteral("[*?#\\[]"));
    // Example: "Silv*" has a wildcard and is a valid pattern, so it gives (col = v OR col Like v).
    // "[Silv" is not a valid pattern, so it gives (col = v).
    if (!valor.contains(curinga) || !PadraoValido(valor)) return QString("(%1 = %2)").arg(coluna, v);
    return QString("(%1 = %2 OR %1 Like %2)").arg(coluna, v);
}

bool PadraoValido(const QString& padrao) {
    try {
        // Like is run on an empty text only to learn whether the pattern throws JetError; its
        // result is ignored.
        jet::Like(QString(), padrao);
        return true;
    } catch (const jet::JetError&) {
        return false;
    }
}

QString SqlConsultaFiltros(const ValoresFiltro& f) {
    return " SELECT * from relat2" + ComWhere(Condicoes(f, {Autores, Titulo, Ano, Tipo}));
}

QString SqlPreencheTitulo(const ValoresFiltro& f) {
    return "SELECT DISTINCT Verbetario.Titulo FROM Verbetario" +
           ComWhere(Condicoes(f, {Autores, Ano, Tipo})) + " ORDER BY Verbetario.Titulo;";
}

QString SqlPreencheAutores(const ValoresFiltro& f) {
    return "SELECT DISTINCT Verbetario.Autores From Verbetario" +
           ComWhere(Condicoes(f, {Titulo, Ano, Tipo})) + " ORDER BY Verbetario.Autores;";
}

QString SqlPreencheAno(const ValoresFiltro& f) {
    return "SELECT DISTINCT Verbetario.Ano FROM Verbetario" +
           ComWhere(Condicoes(f, {Titulo, Autores, Tipo})) + " ORDER BY Verbetario.Ano;";
}

QString SqlPreencheTipo(const ValoresFiltro& f) {
    const QString c = Condicoes(f, {Autores, Titulo, Ano});
    return "SELECT DISTINCT Tipos.Tipos,Tipos.numero FROM Tipos" +
           (c.isEmpty() ? QString() : " INNER JOIN Verbetario ON Tipos.numero = Verbetario.tipo WHERE " + c) +
           " ORDER BY Tipos.Tipos";
}

bool MaisDeUmAno(jet::Database& bd) {
    jet::Recordset rs =
        bd.OpenRecordset("SELECT DISTINCT Verbetario.Ano FROM Verbetario", jet::RecordsetType::ForwardOnly);
    // At most two rows are read: no row gives false, and a second row gives true.
    if (rs.Eof()) return false;
    rs.MoveNext();
    return !rs.Eof();
}
