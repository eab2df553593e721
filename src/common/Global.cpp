#include "common/Global.h"

// One instance exists; ReiniciaEstadoGlobal replaces it with a default-constructed state.
static EstadoGlobal estado;

EstadoGlobal& G() {
    return estado;
}

void ReiniciaEstadoGlobal() {
    estado = EstadoGlobal();
}
