/*
 * Keeps the first termination request from any thread, and counts live blocks on ending the
 * session; each block shows its reason while it exists.
 */
#include "sistema/Termino.h"

#include "sistema/interno/Termino.h"

#include <atomic>

namespace {

std::atomic<int> MRecebido{0};
int MBloqueios = 0; // GUI thread only

} // namespace

namespace Termino {

bool Registra(int pPedido)
{
    int xNenhum = 0;
    // The exchange succeeds only while nothing is stored, so later requests leave the first in
    // place.
    return MRecebido.compare_exchange_strong(xNenhum, pPedido);
}

int Recebido()
{
    return MRecebido.load();
}

void TerminaComoPedido()
{
    const int xPedido = Recebido();
    if (xPedido != 0)
        TerminaPor(xPedido);
}

} // namespace Termino

TBloqueioFimDaSessao::TBloqueioFimDaSessao(quintptr pJanela, const QString& pMotivo) : vJanela(pJanela)
{
    ++MBloqueios;
    Termino::MostraMotivo(vJanela, pMotivo);
}

TBloqueioFimDaSessao::~TBloqueioFimDaSessao()
{
    --MBloqueios;
    Termino::RetiraMotivo(vJanela);
}

bool TBloqueioFimDaSessao::Algum()
{
    return MBloqueios > 0;
}
