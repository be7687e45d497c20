#pragma once

#include <QString>
#include <QtGlobal>

// Inside the platform layer only. The shared half (comum/Termino.cpp) keeps the record of the request
// received and the count of the blocks of the session's end; each system's file watches for the requests
// and answers the calls below.
namespace Termino {

// Records pPedido as the request to end; false when one had come already. Any thread.
bool Registra(int pPedido);

// Ends the process as the system expects for pPedido (see TerminaComoPedido).
[[noreturn]] void TerminaPor(int pPedido);

// The reason a block of the session's end gives the system for the window pJanela (0: none), and its
// withdrawal.
void MostraMotivo(quintptr pJanela, const QString& pMotivo);
void RetiraMotivo(quintptr pJanela);

} // namespace Termino
