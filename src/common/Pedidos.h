#pragma once
// Requests for windows of a subsystem above the caller's: the subsystem that owns the window installs its
// request here at start-up, so that a library never links upwards. Requests of windows below the caller
// are plain calls of their request routines (PedidoFicha, PedidoRelatorio, ...).

#include <QtGlobal>

#include <functional>

class QWidget;

struct PedidosDeJanelas {
    // The project window on that project (records' project tab → search).
    std::function<void(qint16 projeto)> ProjetoExistente;
    // The about box, modal over the calling window (the report window's "Sobre" → core).
    std::function<void(QWidget& chamador)> Sobre;
};

PedidosDeJanelas& Pedidos();
