/*
 * Each method only raises its signal. The four that matter for the backup set G().Modificado
 * before emitting, so connected slots already see the database marked changed.
 */
#include "common/Avisos.h"

#include "common/Global.h"

// References, keywords, projects and links decide the backup at close; styles, loans and borrowers do not.
void Avisos::ReferenciasMudaram(const QList<qint32>& ids) {
    G().Modificado = true;
    emit ReferenciasAlteradas(ids);
}

void Avisos::NumerosMudaram(qint32 menor, qint32 maior) {
    // A change in the number range alone does not mark the database changed.
    emit FaixaNumerosAlterada(menor, maior);
}

void Avisos::PalavrasChaveMudaram() {
    G().Modificado = true;
    emit PalavrasChaveAlteradas();
}

void Avisos::ProjetosMudaram() {
    G().Modificado = true;
    emit ProjetosAlterados();
}

void Avisos::VinculosMudaram(qint16 projeto) {
    G().Modificado = true;
    emit VinculosAlterados(projeto);
}

void Avisos::EmprestimosMudaram() {
    emit EmprestimosAlterados();
}

void Avisos::UsuariosMudaram() {
    emit UsuariosAlterados();
}

void Avisos::EstilosMudaram() {
    emit EstilosAlterados();
}

// A function-local static, built on its first call and shared by every caller.
Avisos& Aviso() {
    static Avisos hub;
    return hub;
}
