/*
 * Builds a generated collection in a copy of the template database. Gera validates the options,
 * copies the template (and the contacts template too when the contacts file does not exist yet),
 * then calls preenche. preenche reads the copy's types with leTipos and opens a transaction on
 * each database. It inserts the references with their keywords, then projects, borrowers and
 * loans, each drawn from its own Sorteio. Any exception thrown along the way reaches Gera, which
 * deletes the files it created and rethrows.
 */
#include "colecao.h"

#include "referencia.h"
#include "sqlite.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>
#include <set>
#include <vector>

namespace colecao {

namespace {

// A borrower as a loan needs it. cod is the contacts row id when a contacts file is written;
// otherwise it is the 1-based position in the list.
struct Pessoa {
    qint64 cod;
    QString nome;
};

// The types of the template and their field lists, read from the copy itself: the collection follows the
// template it was made from.
std::vector<TipoModelo> leTipos(Banco& bd) {
    // TipoModelo keeps no name, so nomes is indexed like tipos and supplies the type name that
    // Classifica matches its rules against.
    std::vector<TipoModelo> tipos;
    std::vector<QString> nomes;
    Comando t(bd, "SELECT numero, Tipos FROM Tipos ORDER BY numero");
    while (t.Proxima()) {
        tipos.push_back(Tipo(t.Inteiro(0), t.Texto(1)));
        nomes.push_back(t.Texto(1));
    }
    // Ordering by Posicao keeps each type's fields in form order, and Referencia draws their
    // values in that order. A row whose Tipo matches no listed type is ignored.
    Comando c(bd, "SELECT Tipo, coluna, [Nome do Campo] FROM TipoXCampo ORDER BY Tipo, Posicao");
    while (c.Proxima())
        for (size_t i = 0; i < tipos.size(); ++i)
            if (tipos[i].numero == c.Inteiro(0)) {
                const Campo campo = Classifica(c.Texto(1), c.Texto(2), nomes[i]);
                // Classifica gives coluna -1 to a column whose name is not in kColunas, and such a
                // field is skipped.
                if (campo.coluna >= 0) tipos[i].campos.push_back(campo);
            }
    // The generic type serves the others; references are of the real types, when there are any.
    const bool soGeral = tipos.size() == 1;
    // soGeral is taken before anything is removed. With types 0, 1 and 2 all having fields, only 1
    // and 2 remain; with type 0 alone, it stays.
    std::erase_if(tipos,
                  [&](const TipoModelo& t) { return t.campos.empty() || (t.numero == 0 && !soGeral); });
    if (tipos.empty()) Falha(QStringLiteral("O modelo não tem tipos com campos."));
    return tipos;
}

// Weighted draw. n is drawn in 1..total and each weight is subtracted until n reaches zero or
// below. With weights 8, 6 and 3, total is 17; n = 10 gives 10-8 = 2, then 2-6 = -4, so the second
// type is picked. The caller must pass a non-empty list, which leTipos guarantees.
const TipoModelo& sorteiaTipo(Sorteio& s, const std::vector<TipoModelo>& tipos) {
    int total = 0;
    for (const TipoModelo& t : tipos)
        total += t.peso;
    int n = s.Entre(1, total);
    for (const TipoModelo& t : tipos)
        if ((n -= t.peso) <= 0) return t;
    return tipos.back();
}

// Form D splits an accented letter into its base letter and a combining mark. Keeping only code
// units below 0x80 drops the marks and every other non-ASCII character, so "José" becomes "Jose".
QString semAcentos(const QString& texto) {
    QString ascii;
    for (QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.unicode() < 0x80) ascii += c;
    return ascii;
}

// The borrowers, written to the contacts file when there is one; their numbers are what the loans refer to.
std::vector<Pessoa> geraUsuarios(Sorteio& s, int quantos, Banco* agenda) {
    const Vocabulario& v = Vocab();
    std::vector<Pessoa> pessoas;
    std::unique_ptr<Comando> insere;
    if (agenda)
        insere = std::make_unique<Comando>(
            *agenda,
            "INSERT INTO Agenda (Nome, [End Resid], Bairro, Cidade, UF, CEP, País, Tel1, Tel2, Obs1, Obs2, "
            "[e-mail], Categoria) VALUES (?, ?, ?, ?, ?, ?, 'Brasil', ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < quantos; ++i) {
        const QString nome = PessoaDireta(s);
        // Each entry of v.cidadesUf must contain a '/'. Part 0 goes to Cidade and part 1 to UF.
        const QStringList cidade = s.Um(v.cidadesUf).split('/');
        // The same area code is used for both phones.
        const int ddd = s.Entre(11, 99);
        const QString tel1 =
            QStringLiteral("(%1) %2-%3").arg(ddd).arg(s.Entre(2000, 3999)).arg(s.Entre(1000, 9999));
        const QString tel2 =
            s.Chance(60)
                ? QStringLiteral("(%1) 9%2-%3").arg(ddd).arg(s.Entre(6000, 9999)).arg(s.Entre(1000, 9999))
                : QString();
        const QString email = semAcentos(nome.section(' ', 0, 0) + '.' + nome.section(' ', -1)).toLower() +
                              QStringLiteral("@exemplo.com.br");
        const QString endereco = s.Um(v.ruas) + QStringLiteral(", ") + QString::number(s.Entre(10, 2999));
        const QString bairro = s.Um(v.bairros), categoria = s.Um(v.categorias);
        // The second part is zero-padded to three digits, so 7 gives "nnnnn-007".
        const QString cep =
            QStringLiteral("%1-%2").arg(s.Entre(10000, 99999)).arg(s.Entre(0, 999), 3, 10, QChar('0'));
        // Every draw for this person is made above, whether or not a contacts file exists, so the
        // names are identical in both cases.
        qint64 cod = i + 1;
        if (insere) {
            insere->Liga(1, nome)
                .Liga(2, endereco)
                .Liga(3, bairro)
                .Liga(4, cidade[0])
                .Liga(5, cidade[1])
                .Liga(6, cep);
            insere->Liga(7, tel1).Liga(8, tel2).Liga(9, QStringLiteral("Residencial"));
            // Obs2 labels the second phone only when there is one.
            insere->Liga(10, tel2.isEmpty() ? QString() : QStringLiteral("Celular"))
                .Liga(11, email)
                .Liga(12, categoria);
            // The inserted row's id becomes cod, which the loans store in IDag.
            cod = insere->Executa();
        }
        pessoas.push_back({cod, nome});
    }
    return pessoas;
}

void geraProjetos(Sorteio& s, Banco& bd, int quantos, const std::vector<qint64>& ids) {
    static const QStringList publicacoes = {QStringLiteral("Relatório final"),
                                            QStringLiteral("Artigo em preparação"), QStringLiteral("Tese"),
                                            QStringLiteral("Livro")};
    Comando projeto(bd,
                    "INSERT INTO Projetos (ID_projeto, jTitulo, jAutores, jData, jPublicacao, jObservacoes, "
                    "jresumo) VALUES (?, ?, ?, ?, ?, ?, ?)");
    Comando vinculo(bd, "INSERT INTO ProjXverbet (ID_Projeto, ID_verbet) VALUES (?, ?)");
    // Projects get explicit ids 1..quantos, which the links below reuse.
    for (int p = 1; p <= quantos; ++p) {
        const QString titulo = TextoPlano(Titulo(s));
        projeto.Liga(1, p).Liga(2, titulo).Liga(3, ComPontoFinal(PessoaInvertida(s)));
        // The date is a random day offset from a fixed start, written day/month/year.
        projeto.Liga(4, QDate(2015, 1, 1).addDays(s.Entre(0, 3500)).toString(QStringLiteral("dd/MM/yyyy")));
        projeto.Liga(5, s.Um(publicacoes))
            .Liga(6, s.Chance(50) ? QStringLiteral("Financiamento CNPq.") : QString());
        projeto.Liga(7, TextoPlano(Resumo(s, titulo)));
        projeto.Executa();
        std::set<qint64> escolhidos;
        // n is capped at the number of references, so the loop that draws until n distinct ids are
        // held can end. With 3 references n is at most 3. A repeated draw simply adds nothing to
        // the set.
        for (int n = qMin<int>(int(ids.size()), s.Entre(5, 40)); int(escolhidos.size()) < n;)
            escolhidos.insert(ids[s.Entre(0, int(ids.size()) - 1)]);
        for (qint64 id : escolhidos)
            vinculo.Liga(1, p).Liga(2, id).Executa();
    }
}

// Both ids and usuarios must be non-empty. preenche calls this only when there are references, and
// it passes at least 10 borrowers.
void geraEmprestimos(Sorteio& s, Banco& bd, int quantos, const std::vector<qint64>& ids,
                     const std::vector<Pessoa>& usuarios) {
    static const QStringList obs = {QString(), QString(), QStringLiteral("Renovado uma vez"),
                                    QStringLiteral("Devolver na secretaria"),
                                    QStringLiteral("Cópia do capítulo 2")};
    Comando insere(bd, "INSERT INTO Emprestimo (IDref, IDag, Data1, Data2, Devolvido, Obs, Nome) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)");
    for (int i = 0; i < quantos; ++i) {
        const Pessoa& quem = usuarios[s.Entre(0, int(usuarios.size()) - 1)];
        const QDate retirada = QDate(2018, 1, 1).addDays(s.Entre(0, 2400));
        // The return date is 7 or 14 days after the withdrawal.
        const QDate devolucao = retirada.addDays(s.Chance(70) ? 7 : 14);
        insere.Liga(1, ids[s.Entre(0, int(ids.size()) - 1)]).Liga(2, quem.cod);
        insere.Liga(3, retirada.toString(Qt::ISODate)).Liga(4, devolucao.toString(Qt::ISODate));
        insere.Liga(5, s.Chance(70) ? QStringLiteral("Sim") : QStringLiteral("Não")).Liga(6, s.Um(obs));
        // Nome repeats the borrower's name, so a loan reads correctly without the contacts file.
        insere.Liga(7, quem.nome).Executa();
    }
}

// Gives "INSERT INTO Verbetario ([Numero], [Tipo], ...) VALUES (?, ?, ...)", with one placeholder
// per entry of kColunas and in their order. preenche relies on this when it binds valores[c] to
// placeholder c+1. The brackets quote names that hold spaces or slashes.
QString insercaoDeReferencia() {
    QString colunas, marcas;
    for (const char* c : kColunas) {
        colunas += (colunas.isEmpty() ? "[" : ", [") + QLatin1String(c) + ']';
        marcas += marcas.isEmpty() ? "?" : ", ?";
    }
    return QStringLiteral("INSERT INTO Verbetario (%1) VALUES (%2)").arg(colunas, marcas);
}

void preenche(const QString& caminho, const Opcoes& op) {
    // Independent streams, so that the borrowers or a change in one part leave the references as they were.
    Sorteio sRef(op.semente), sGente(op.semente ^ 0x9E3779B9u), sProj(op.semente ^ 0x85EBCA6Bu),
        sEmpr(op.semente ^ 0xC2B2AE35u);
    const int n = op.referencias;
    Banco bd(caminho);
    const std::vector<TipoModelo> tipos = leTipos(bd);
    std::unique_ptr<Banco> agenda;
    if (!op.agenda.isEmpty()) agenda = std::make_unique<Banco>(op.agenda);

    // Neither database sees any row until its COMMIT below.
    bd.Executa("BEGIN");
    if (agenda) agenda->Executa("BEGIN");
    std::vector<qint64> ids;
    ids.reserve(n);
    {
        Comando insere(bd, insercaoDeReferencia().toUtf8().constData());
        Comando palavra(bd, "INSERT INTO Palavras_Chave (Verbetario, [Palavras-Chave]) VALUES (?, ?)");
        Comando lista(bd, "INSERT INTO PClist (ID, PCS) VALUES (?, ?)");
        for (int i = 1; i <= n; ++i) {
            const Linha valores = Referencia(sRef, sorteiaTipo(sRef, tipos), i);
            for (int c = 0; c < col::Quantas; ++c)
                insere.Liga(c + 1, valores[c]);
            // ids collects the returned row ids, which projects and loans pick from.
            const qint64 id = insere.Executa();
            ids.push_back(id);
            const QStringList palavras = PalavrasChave(sRef);
            for (const QString& p : palavras)
                palavra.Liga(1, id).Liga(2, p).Executa();
            // PClist gets one row per reference that has keywords, with the id as text and the
            // keywords joined by ", ".
            if (!palavras.isEmpty())
                lista.Liga(1, QString::number(id)).Liga(2, palavras.join(QStringLiteral(", "))).Executa();
        }
    }
    // Example counts: n = 1000 gives 3 projects, 12 borrowers and max(5, 20) = 20 loans; n = 3
    // gives 3 projects, 10 borrowers and 3 loans. With n = 0 there are no ids to pick from, so
    // none are made.
    if (n > 0) {
        geraProjetos(sProj, bd, qMin(60, 3 + n / 2000), ids);
        const std::vector<Pessoa> usuarios = geraUsuarios(sGente, qMin(300, 10 + n / 500), agenda.get());
        geraEmprestimos(sEmpr, bd, qMax(qMin(n, 5), n / 50), ids, usuarios);
    }
    // The collection first: should the contacts file then fail, the collection is deleted and both stay as
    // one.
    bd.Executa("COMMIT");
    if (agenda) agenda->Executa("COMMIT");
}

void copia(const QString& origem, const QString& destino) {
    if (!QFile::exists(origem)) Falha(QStringLiteral("Modelo não encontrado: ") + origem);
    if (!QFile::copy(origem, destino)) Falha(QStringLiteral("Não foi possível criar ") + destino);
    // Adding the owner's read and write bits lets the copy be opened for writing even when the
    // template is read-only.
    QFile::setPermissions(destino, QFile::permissions(destino) | QFile::WriteOwner | QFile::ReadOwner);
}

} // namespace

// Every check comes before any file is created, so a rejected call leaves nothing behind.
void Gera(const QString& caminho, const Opcoes& opcoes) {
    if (opcoes.referencias < 0) Falha(QStringLiteral("Número de referências inválido."));
    if (opcoes.modelo.isEmpty()) Falha(QStringLiteral("Falta o modelo do banco de dados (clean.cln)."));
    if (QFileInfo::exists(caminho)) Falha(QStringLiteral("O arquivo já existe: ") + caminho);
    // Only a contacts file created by this call is deleted on failure; an existing one is kept.
    const bool agendaNova = !opcoes.agenda.isEmpty() && !QFileInfo::exists(opcoes.agenda);
    if (agendaNova)
        copia(QFileInfo(opcoes.modelo).dir().filePath(QStringLiteral("agenda.modelo")), opcoes.agenda);
    try {
        copia(opcoes.modelo, caminho);
        preenche(caminho, opcoes);
    } catch (...) {
        // Each file this call created is removed before the exception continues to the caller.
        QFile::remove(caminho);
        if (agendaNova) QFile::remove(opcoes.agenda);
        throw;
    }
}

} // namespace colecao
