/*
 * Copies rows from a database opened by the source reader into an engine database through
 * Appenders. CopiaReferencias maps old Verbetario layouts onto the current columns and numbers the
 * references afresh. It copies each reference's keywords and project links with it, and records
 * old-to-new IDs that CopiaPorPosicao can use to re-key another table. CopiaTabelasPorNome copies
 * every table both files share by matching column names, with links last.
 */
#include "core/CopiaRegistros.h"

#include "common/CamposVerbetario.h"
#include "platform/jet/appender.h"
#include "platform/jet/source.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

// Count of the reference whose copy is made to fail; 0 never matches, as the count starts at 1.
int falhaNa = 0;

// Target columns of the earlier layouts, by the old field's position; Numero follows them. Those layouts had
// the current fields up to `ultimo`, without Numero, and the 15-field one without TituloRTF either.
QStringList MapaAntigo(const QString& ultimo, bool comTituloRtf) {
    // Walks the current field list in order, skipping Numero and, unless asked for, TituloRTF, and
    // stops after ultimo, so mapa17 ends at NormPers and mapa15 at Resumo.
    QStringList mapa;
    for (const QString& campo : CamposVerbetario) {
        if (campo == "Numero" || (campo == "TituloRTF" && !comTituloRtf)) continue;
        mapa << campo;
        if (campo == ultimo) break;
    }
    return mapa;
}
const QStringList mapa17 = MapaAntigo("NormPers", true);
const QStringList mapa15 = MapaAntigo("Resumo", false);

// The values of one column of a source table grouped by the reference they belong to, in storage order.
QHash<qint64, QVariantList> PorReferencia(jet::SourceDatabase& fonte, const QString& tabela,
                                          const QString& chave, const QString& valor) {
    QHash<qint64, QVariantList> grupos;
    // A missing table gives no groups; a missing key or value column throws from PosicaoDoCampo.
    if (fonte.TableName(tabela).isEmpty()) return grupos;
    const auto campos = fonte.Fields(tabela);
    const int k = PosicaoDoCampo(campos, chave), v = PosicaoDoCampo(campos, valor);
    auto linhas = fonte.Rows(tabela);
    QVariantList linha;
    while (linhas->Next(linha))
        if (!linha[k].isNull()) grupos[linha[k].toLongLong()].append(linha[v]);
    return grupos;
}

// Takes back what was written of a reference when its copy fails half-way, so that only whole references
// stay (a savepoint per reference would cost a statement journal each).
void DesfazReferencia(jet::Database& destino, qint64 id) {
    // The rows that name the reference go before the reference itself.
    destino.Execute("DELETE FROM Palavras_Chave WHERE Verbetario = ?", {id});
    destino.Execute("DELETE FROM ProjXverbet WHERE ID_verbet = ?", {id});
    destino.Execute("DELETE FROM Verbetario WHERE ID = ?", {id});
}

// A link of the source that names a project or a reference the destination lacks, or repeats a pair,
// is left behind: the destination's keys refuse it, and it linked nothing a list could show.
void AnexaVinculo(jet::Appender& vinculos, const QVariantList& valores) {
    try {
        vinculos.Append(valores);
    } catch (const jet::JetError& e) {
        // Only these three refusals are swallowed; any other error still aborts the copy.
        if (e.Number() != jet::err::RelatedRecordRequired && e.Number() != jet::err::DuplicateKey &&
            e.Number() != jet::err::RequiredValue)
            throw;
    }
}

} // namespace

void FalhaNaReferencia(int k) {
    falhaNa = k;
}

int PosicaoDoCampo(const std::vector<jet::SourceField>& campos, const QString& nome) {
    for (size_t i = 0; i < campos.size(); ++i)
        if (campos[i].name.compare(nome, Qt::CaseInsensitive) == 0) return int(i);
    throw jet::JetError(jet::err::ItemNotFound, QString("Item '%1' não encontrado nesta coleção.").arg(nome));
}

int LayoutDaFonte(jet::SourceDatabase& fonte) {
    const int campos = int(fonte.Fields("Verbetario").size());
    // Any other field count is FormatoInvalido, which the conversion's failure message reports
    // with the count.
    if (campos != 15 && campos != 17 && campos != 24) throw FormatoInvalido(campos);
    return campos;
}

void CopiaReferencias(jet::SourceDatabase& fonte, jet::Database& destino, const CopiaDeReferencias& copia,
                      QHash<qint64, qint64>& novos) {
    const auto campos = fonte.Fields("Verbetario");
    const int n = int(campos.size());
    // Target column of each source position; "" where the position is not copied.
    QStringList destinos;
    if (copia.layout == 24) {
        // For the current layout, source positions 0 and 1 are not copied, and each later position
        // goes to the destination column at the same position, up to the shorter of the two lists.
        const auto alvo = destino.TableFields("Verbetario");
        destinos << ""
                 << "";
        for (int i = 2; i < n && i < int(alvo.size()); ++i)
            destinos << alvo[size_t(i)].name;
    } else {
        destinos = copia.layout == 17 ? mapa17 : mapa15;
        // Position 0 of the old layouts holds the old ID; it is not copied, and the new row gets
        // its own.
        destinos[0].clear();
    }
    // Numero comes first, then the mapped columns in source order, the same order in which each
    // row's values are built below.
    QStringList colunas = {"Numero"};
    for (const QString& d : destinos)
        if (!d.isEmpty()) colunas << d;
    // Where the fill-up takes its values from and puts them.
    const qsizetype titulo = colunas.indexOf("Titulo"), autores = colunas.indexOf("Autores");
    qsizetype tituloRtf = colunas.indexOf("TituloRTF"), normPers = colunas.indexOf("NormPers");
    if (copia.preenche) {
        // Missing fill-up columns are appended here, and each row is later padded with nulls to
        // reach them.
        if (tituloRtf < 0) tituloRtf = (colunas << "TituloRTF").size() - 1;
        if (normPers < 0) normPers = (colunas << "NormPers").size() - 1;
    }
    jet::Appender referencias(destino, "Verbetario", colunas);
    jet::Appender palavras(destino, "Palavras_Chave", {"Verbetario", "Palavras-Chave"});
    std::optional<jet::Appender> vinculos;
    if (copia.comVinculos) vinculos.emplace(destino, "ProjXverbet", QStringList{"ID_Projeto", "ID_verbet"});

    const auto chaves = PorReferencia(fonte, "Palavras_Chave", "Verbetario", "Palavras-Chave");
    const auto projetos = copia.comVinculos ? PorReferencia(fonte, "ProjXverbet", "ID_verbet", "ID_Projeto")
                                            : QHash<qint64, QVariantList>();
    qint32 numero = copia.primeiroNumero;
    int contadas = 0;
    auto linhas = fonte.Rows("Verbetario");
    QVariantList linha;
    QVariantList valores;
    while (linhas->Next(linha)) {
        valores.clear();
        valores << numero;
        for (int i = 1; i < n && i < destinos.size(); ++i) {
            if (destinos[i].isEmpty()) continue;
            QVariant v = linha[i];
            // A null text field becomes an empty string; nulls of other types stay null.
            if (v.isNull())
                v = campos[size_t(i)].type == jet::FieldType::Text ? QVariant(QString("")) : QVariant();
            else if (i == 1 && copia.layout != 24 && v.toInt() == 7)
                v = 42;
            valores << v;
        }
        if (copia.preenche) {
            valores.resize(colunas.size());
            // An empty or null TituloRTF takes Titulo, and an empty or null NormPers takes
            // Autores, both from the same row.
            for (auto [de, para] : {std::pair{titulo, tituloRtf}, std::pair{autores, normPers}})
                if (valores[para].isNull() || valores[para].toString().isEmpty()) valores[para] = valores[de];
        }
        // The row goes in first, since its keywords and links need the new ID that Append returns.
        const qint64 novo = referencias.Append(valores);
        const qint64 antigo = linha[0].toLongLong();
        try {
            // With FalhaNaReferencia(3), the third reference is written and then fails with
            // DiskFull before its keywords, so the undo path runs.
            if (++contadas == falhaNa)
                throw jet::JetError(jet::err::DiskFull, "Não há espaço suficiente em disco.");
            for (const QVariant& palavra : chaves.value(antigo))
                palavras.Append({novo, palavra});
            if (vinculos)
                for (const QVariant& projeto : projetos.value(antigo))
                    AnexaVinculo(*vinculos, {projeto, novo});
        } catch (...) {
            // The partial reference is removed before the error passes on, so the destination
            // holds only whole references.
            DesfazReferencia(destino, novo);
            throw;
        }
        novos.insert(antigo, novo);
        // Numero and the old-to-new map advance only for a reference that was copied whole.
        ++numero;
        if (copia.andamento) copia.andamento->Passo();
    }
}

void PreencheTituloENormPers(jet::Database& destino) {
    // Does for every row at once what the preenche fill-up does row by row.
    destino.Execute("UPDATE Verbetario SET TituloRTF = Titulo WHERE TituloRTF IS NULL OR TituloRTF = ''");
    destino.Execute("UPDATE Verbetario SET NormPers = Autores WHERE NormPers IS NULL OR NormPers = ''");
}

void CopiaPorPosicao(jet::SourceDatabase& fonte, jet::Database& destino, const QString& tabela,
                     const QHash<qint64, qint64>* rechave) {
    if (fonte.TableName(tabela).isEmpty()) return;
    const auto alvo = destino.TableFields(tabela);
    // Columns pair by position up to the shorter field list; extra source fields are cut from each
    // row.
    const size_t n = std::min(alvo.size(), fonte.Fields(tabela).size());
    QStringList colunas;
    for (size_t i = 0; i < n; ++i)
        colunas << alvo[i].name;
    jet::Appender apendice(destino, tabela, colunas);
    auto linhas = fonte.Rows(tabela);
    QVariantList linha;
    while (linhas->Next(linha)) {
        linha.resize(qsizetype(n));
        if (rechave) {
            const auto novo = rechave->find(linha[0].toLongLong());
            // With a map, column 0 holds an old reference ID: a null or unmapped one becomes null,
            // and any other becomes its new ID.
            linha[0] = linha[0].isNull() || novo == rechave->end() ? QVariant() : QVariant(*novo);
        }
        apendice.Append(linha);
    }
}

QStringList TabelasSemDestino(jet::SourceDatabase& fonte, jet::Database& destino) {
    const QStringList tabelas = destino.TableNames();
    QStringList sem;
    for (const QString& t : fonte.TableNames())
        if (!tabelas.contains(t, Qt::CaseInsensitive)) sem << t;
    return sem;
}

void CopiaTabelasPorNome(jet::SourceDatabase& fonte, jet::Database& destino, Andamento* andamento) {
    const QStringList tabelas = destino.TableNames();
    // The links come last, once the projects and references they name are in.
    QStringList nomes = fonte.TableNames();
    // stable_partition moves every ProjXverbet entry to the end and keeps the other tables in
    // their source order.
    std::stable_partition(nomes.begin(), nomes.end(), [](const QString& t) {
        return t.compare(QLatin1String("ProjXverbet"), Qt::CaseInsensitive) != 0;
    });
    if (andamento) {
        // The total counts only tables the destination has, the same rows the loop below steps
        // over.
        qint64 total = 0;
        for (const QString& t : nomes)
            if (tabelas.contains(t, Qt::CaseInsensitive)) total += fonte.RowCount(t);
        andamento->Total(total);
    }
    for (const QString& nomeFonte : nomes) {
        QString tabela;
        for (const QString& t : tabelas)
            if (t.compare(nomeFonte, Qt::CaseInsensitive) == 0) tabela = t;
        if (tabela.isEmpty()) continue;
        const auto deFonte = fonte.Fields(nomeFonte);
        QStringList colunas;
        std::vector<int> posicoes;
        // Columns follow the destination's order, each paired with the source position that has
        // the same name.
        for (const jet::FieldDef& f : destino.TableFields(tabela))
            for (size_t i = 0; i < deFonte.size(); ++i)
                if (deFonte[i].name.compare(f.name, Qt::CaseInsensitive) == 0) {
                    colunas << f.name;
                    posicoes.push_back(int(i));
                }
        if (colunas.isEmpty()) continue;
        std::optional<jet::Appender> apendice;
        try {
            apendice.emplace(destino, tabela, colunas);
        } catch (const jet::JetError&) {
            continue; // a view of the destination (relat2): its rows come from the tables
        }
        // Rows already in the destination table are removed first, so it ends up holding exactly
        // the source's rows.
        destino.Execute("DELETE FROM [" + tabela + "]");
        auto linhas = fonte.Rows(nomeFonte);
        QVariantList linha, valores;
        while (linhas->Next(linha)) {
            valores.clear();
            for (int p : posicoes)
                valores << linha[p];
            // Links go through AnexaVinculo, so links that name missing projects or references, or
            // repeat a pair, are dropped.
            if (tabela.compare(QLatin1String("ProjXverbet"), Qt::CaseInsensitive) == 0)
                AnexaVinculo(*apendice, valores);
            else
                apendice->Append(valores);
            if (andamento) andamento->Passo();
        }
    }
}
