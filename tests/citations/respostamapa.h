#pragma once
// Answers the symbol chart that the code under test is about to show modally: once the chart is up,
// the chosen action runs on it (a click on a button, the close box, Esc).

#include "common/frmFontes.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace teste_citacoes {

inline void RespondeMapa(std::function<void(frmFontes&)> resposta, int tentativas = 200) {
    QTimer::singleShot(5, [resposta, tentativas] {
        if (auto* mapa = qobject_cast<frmFontes*>(QApplication::activeModalWidget()))
            resposta(*mapa);
        else if (tentativas > 0)
            RespondeMapa(resposta, tentativas - 1);
    });
}

} // namespace teste_citacoes
