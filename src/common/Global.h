#pragma once
// Program-wide state: the open databases, their paths and the requests windows pass to each other.
// It lives in one struct so that a test can reset it between cases.

#include "platform/jet/jet.h"

#include <QString>

// The application name of the program's settings.
inline const QString AppConfig = QStringLiteral("TOVERLIM/Quirelda");

// Modes of the report window's request.
enum class ModoRelatorio {
    Texto = 0,
    Lista = 1,
    Geral = 2,
    Tipo = 3,
    Projeto = 4,
    TipoProjeto = 5,
    Historico = 10
};

// Finding text in the report: the state the find dialog, the "find next" key and the report window share.
struct EstadoBusca {
    QString TextoBusca;
    bool DiferenciaCaixa = false; // case must match
    bool BuscaAbaixo = true; // forwards ("Abaixo"), else backwards; forwards whenever a report window is made
    int UltimaPosicaoBusca = 0; // the caret right after the last search
    bool NovaBusca = true;      // the next search starts where the caret is, not after the last hit
};

struct EstadoGlobal {
    // Databases and files.
    jet::Database BdPrincipal;
    jet::Database BdAgenda;
    QString CaminhoBd;
    QString CaminhoAgenda;
    QString PastaPrograma; // with a final separator
    QString NomeBd;

    // References, keywords, projects or links changed in this run: decides the backup at close.
    bool Modificado = false;
    // A new reference or project is pending for the next editor activated.
    bool NovoRegistro = false;
    qint32 MaiorNumero = 0;
    qint16 ProjMax = 0;
    qint32 RefAtual = 0;
    // PClist was rebuilt since the database was opened.
    bool PClistEmDia = false;

    // Report request.
    ::ModoRelatorio ModoRelatorio = ::ModoRelatorio::Texto;
    QString SqlRelatorio;
    int ProjetoRelatorio = 0;
    // Type filter of the stored-citation reports. The reference editor keeps its own type, so a report
    // never re-lays out an open editor.
    int TipoRelatorio = 0;

    // Result request.
    QString SqlResultado;
    QString SqlResultadoBase;

    // Style request and the symbol chart's answer.
    bool EstiloNovo = false;
    QString NomeEstilo;
    QString SimboloEscolhido;

    EstadoBusca Busca;

    // One flag for every type-ahead list: skip the next completion.
    bool NaoCompletar = false;

    // The feature windows are being closed before a database change or at shutdown: a window that would
    // ask or refuse on an ordinary close saves what it can and closes.
    bool DescarregandoForms = false;
};

EstadoGlobal& G();
void ReiniciaEstadoGlobal();
