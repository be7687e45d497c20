#pragma once

// Inside the platform layer only: the descriptor or HANDLE behind a TArquivoSistema, and the system's
// half of it. The shared half (comum/ArquivoSistema.cpp) keeps the handle's life (moves, closing once)
// and the writing loop; each system's file opens, reads, positions and syncs.

#include "sistema/ArquivoSistema.h"

// The implementations of one system reach the handle of a TArquivoSistema they made or use. A closed
// handle is -1 on both systems: a failed open() and INVALID_HANDLE_VALUE alike.
struct TAcessoArquivo
{
    static TArquivoSistema Aberto(qintptr pNativo, const QString& pCaminho)
    {
        return Com(pNativo, TErroSistema(), pCaminho);
    }
    static TArquivoSistema Falho(TErroSistema pErro, const QString& pCaminho)
    {
        return Com(-1, pErro, pCaminho);
    }
    // What an opening call returned: the file open, or closed with the system's last failure.
    static TArquivoSistema Resultado(qintptr pNativo, const QString& pCaminho)
    {
        return pNativo == -1 ? Falho(TErroSistema::Ultimo(), pCaminho) : Aberto(pNativo, pCaminho);
    }
    static qintptr Nativo(const TArquivoSistema& pArquivo) { return pArquivo.vArquivo; }

private:
    static TArquivoSistema Com(qintptr pNativo, TErroSistema pErro, const QString& pCaminho)
    {
        TArquivoSistema xArquivo;
        xArquivo.vArquivo = pNativo;
        xArquivo.vErro = pErro;
        xArquivo.vCaminho = pCaminho;
        return xArquivo;
    }
};

// The calls each system answers for the shared half. A failure leaves its reason as the calling thread's
// last one (TErroSistema::Ultimo).
namespace ArquivoSistema {

// Closes an open handle, once; false when the system reported a failure (closed all the same).
bool Fecha(qintptr pNativo);
// One write of up to pTamanho bytes: how many were written, -1 on failure (an interruption is tried
// again).
qint64 EscreveParte(qintptr pNativo, const char* pDados, qint64 pTamanho);
// A write that wrote nothing, as the system names that failure.
TErroSistema EscritaParada();

} // namespace ArquivoSistema
