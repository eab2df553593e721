#pragma once
// Changes to the database are announced here, not pushed into other windows: the routines that write
// references, keywords, projects, links, loans or styles raise a signal (the first four also mark the
// database changed, for the backup at close); the windows that show such rows connect to the signals.

#include <QList>
#include <QObject>

class Avisos : public QObject {
    Q_OBJECT
public:
    // References of these IDs were added, edited or deleted (an empty list: any number of them).
    void ReferenciasMudaram(const QList<qint32>& ids = {});
    // The lowest and highest reference numbers may have changed.
    void NumerosMudaram(qint32 menor, qint32 maior);
    void PalavrasChaveMudaram();
    void ProjetosMudaram();
    // Links between references and the project of that ID (0: any project).
    void VinculosMudaram(qint16 projeto = 0);
    void EmprestimosMudaram();
    void UsuariosMudaram();
    void EstilosMudaram();

signals:
    void ReferenciasAlteradas(const QList<qint32>& ids);
    void FaixaNumerosAlterada(qint32 menor, qint32 maior);
    void PalavrasChaveAlteradas();
    void ProjetosAlterados();
    void VinculosAlterados(qint16 projeto);
    void EmprestimosAlterados();
    void UsuariosAlterados();
    void EstilosAlterados();
};

// The program's one hub.
Avisos& Aviso();
