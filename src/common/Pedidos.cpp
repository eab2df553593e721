/*
 * Returns one shared instance, created on first call. Its functions stay empty until the owning
 * subsystem installs them.
 */
#include "common/Pedidos.h"

PedidosDeJanelas& Pedidos() {
    static PedidosDeJanelas pedidos;
    return pedidos;
}
