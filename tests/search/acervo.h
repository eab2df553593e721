#pragma once
// The search tests' program: its own program folder, the windows of the searches and of the subsystems
// below registered, and a small real collection made from the template, open as the main database.

#include "support/janelas.h"
#include "support/ui.h"

#include <QList>
#include <QString>

class Resultado;

namespace teste {

// Nine references (see acervo.cpp): IDs 1 to 9 with the numbers 1 to 6, 0, 40000 and 9; the last has no type.
class AcervoDeBusca : public AmbienteJanelas {
protected:
    void SetUp() override;

    // The numbers of the references a statement lists, in its order.
    QList<int> Numeros(const QString& sql);
    // The numbers the result window lists, in its order.
    static QList<int> NumerosDoResultado(Resultado& r);
    // The ID of the reference with that number.
    int IdDoNumero(int numero);

    QString caminho;
};

} // namespace teste
