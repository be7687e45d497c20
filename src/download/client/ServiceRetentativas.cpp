/*
 * Repeats one page query while it fails in a transitory way. It waits between attempts, and the
 * wait can be cut short. TControleConsulta holds a stop flag guarded by a mutex and a condition
 * variable, together with the session that ConsultaNFCorpo uses. Aborta fails the transfer that is
 * running and also ends any wait. Each call reports in pFim whether it ended with a page, a stop
 * or a failure.
 */
#include "download/client/ServiceRetentativas.h"

#include "log/LogArquivo.h"

#include <atomic>
#include <chrono>
#include <exception>

namespace {

// Milliseconds per waited second, shared by all controls. Lowering it shortens every retry wait by
// the same factor.
std::atomic<int> MMsPorSegundo{1000};

// Seconds before attempt pTentativa + 1 (pTentativa counts from 1).
int EsperaSegundos(int pTentativa, int pRetryAfter)
{
    if (pRetryAfter >= 0)
        return qMin(pRetryAfter, RETRY_AFTER_MAXIMO);
    // With no Retry-After, the wait doubles: attempts 1, 2, 3 and 4 wait 1, 2, 4 and 8 s.
    return 1 << (pTentativa - 1);
}

} // namespace

void TControleConsulta::ParaRetentativas()
{
    {
        std::lock_guard<std::mutex> xTrava(vTrava);
        // The flag is set under the lock, so a waiter that is checking its predicate cannot miss
        // it.
        vParado = true;
    }
    vSinal.notify_all();
}

void TControleConsulta::Aborta()
{
    vSessao.Aborta();
    ParaRetentativas();
}

bool TControleConsulta::RetentativasParadas() const
{
    std::lock_guard<std::mutex> xTrava(vTrava);
    return vParado;
}

// Returns true when the whole time passed, and false as soon as retries are stopped. It returns
// false at once if they already were.
bool TControleConsulta::Espera(int pMs)
{
    std::unique_lock<std::mutex> xTrava(vTrava);
    return !vSinal.wait_for(xTrava, std::chrono::milliseconds(pMs), [this] { return vParado; });
}

void TControleConsulta::DefineMsPorSegundo(int pMs)
{
    MMsPorSegundo = pMs;
}

int TControleConsulta::MsPorSegundo()
{
    return MMsPorSegundo;
}

std::optional<QByteArray>
ConsultaNFCorpoComRetentativas(TControleConsulta& pControle, TFimConsulta& pFim, const QString& pCnpj,
                               const QString& pTipoAmbiente, const QString& pTipoNFe,
                               const QString& pDataEmissaoInicial, const QString& pDataEmissaoFinal,
                               const QString& pNumNfInicial, const QString& pNumNfFinal,
                               const QString& pSerieInicial, const QString& pSerieFinal, const QString& pPage)
{
    TRecepcaoNF& xCliente = TRecepcaoNF::get();
    for (int xTentativa = 1;; ++xTentativa) {
        TResultadoPagina xResultado;
        std::optional<QByteArray> xPagina;
        std::exception_ptr xFalha;
        try {
            xPagina = xCliente.ConsultaNFCorpo(pCnpj, pTipoAmbiente, pTipoNFe, pDataEmissaoInicial,
                                               pDataEmissaoFinal, pNumNfInicial, pNumNfFinal, pSerieInicial,
                                               pSerieFinal, pPage, &pControle.Sessao(), &xResultado);
        } catch (...) {
            xFalha = std::current_exception();
        }
        if (xPagina) {
            pFim = TFimConsulta::Pagina;
            return xPagina;
        }
        if (xResultado.Abortada) {
            pFim = TFimConsulta::Parada;
            return std::nullopt;
        }
        // Attempts are counted from 1, so at most MAX_RETENTATIVAS + 1 queries run, as the log
        // message below shows.
        const bool xDeNovo = xResultado.Transitoria && xTentativa <= MAX_RETENTATIVAS;
        if (xDeNovo && pControle.RetentativasParadas()) {
            // Asked to stop while the attempt was under way: no further one.
            pFim = TFimConsulta::Parada;
            return std::nullopt;
        }
        if (!xDeNovo) {
            pFim = TFimConsulta::Falha;
            // An error from reading a body (not transitory) reaches the caller only after pFim is
            // set to Falha.
            if (xFalha)
                std::rethrow_exception(xFalha);
            return std::nullopt;
        }
        const int xSegundos = EsperaSegundos(xTentativa, xResultado.RetryAfter);
        Log().Alerta(&xCliente,
                     QStringLiteral("Nova tentativa da consulta da página %1 em %2 s (tentativa %3 de %4).")
                         .arg(pPage)
                         .arg(xSegundos)
                         .arg(xTentativa + 1)
                         .arg(MAX_RETENTATIVAS + 1));
        // The seconds are scaled by MsPorSegundo. A stop during the wait ends the loop as Parada,
        // not Falha.
        if (!pControle.Espera(xSegundos * TControleConsulta::MsPorSegundo())) {
            pFim = TFimConsulta::Parada;
            return std::nullopt;
        }
    }
}
