#include "download/archive/ZipNomes.h"
#include "download/run/DownloadPasso.h"
#include "download/run/RelatorioDownload.h"
#include "sistema/Threads.h"
#include "util/Clock.h"
#include "util/Exception.h"

namespace {

QString MensagemDe(const std::exception& E)
{
    if (const auto* xExcecao = dynamic_cast<const Exception*>(&E))
        return xExcecao->Message();
    return QString::fromLocal8Bit(E.what());
}

} // namespace

// Page pPagina's item into Fila, unless a page before it was the last; pContinua: a page follows it.
void TDownloadRun::EntregaPagina(TPasso& pPasso, qint32 pPagina, TPaginaBuscada pItem, bool pContinua)
{
    {
        std::lock_guard<std::mutex> xTrava(pPasso.Trava);
        if (pPasso.UltimaLida)
            return; // BuscaAcabou is set already
        if (pItem.Pagina)
            pPasso.PaginasDaUltimaLida = pItem.Pagina->TotalPages;
        pPasso.Fila.push_back(std::move(pItem));
        pPasso.Lidas = pPagina + 1;
        pPasso.UltimaLida = !pContinua;
        if (!pContinua)
            pPasso.BuscaAcabou = true;
    }
    pPasso.Sinal.notify_all();
}

// On the reading worker: page pPagina read into Fila, unless a page before it was the last.
void TDownloadRun::LePagina(TPasso& pPasso, qint32 pPagina, QByteArray pCorpo)
{
    {
        std::lock_guard<std::mutex> xTrava(pPasso.Trava);
        if (pPasso.UltimaLida)
            return;
    }
    TPaginaBuscada xItem;
    try {
        xItem.Pagina = TRecepcaoNFAPIResponse::FromJsonString(pCorpo);
        xItem.Fim = TFimConsulta::Pagina;
    } catch (...) {
        xItem.Falha = std::current_exception();
        xItem.Fim = TFimConsulta::Falha;
    }
    pCorpo = QByteArray();
    const bool xContinua =
        xItem.Pagina && xItem.Pagina->TotalElements != 0 && pPagina + 1 < xItem.Pagina->TotalPages;
    EntregaPagina(pPasso, pPagina, std::move(xItem), xContinua);
}

// On the fetch worker, before asking for page pPagina (> 0): whether the last page read says it exists.
// Page pPagina - 1 may still be being read: then page pPagina - 2's word is taken when it says so, and
// page pPagina - 1's is waited for when it does not.
bool TDownloadRun::PaginaExiste(TPasso& pPasso, qint32 pPagina)
{
    {
        std::lock_guard<std::mutex> xTrava(pPasso.Trava);
        if (pPasso.UltimaLida)
            return false;
        if (pPasso.Lidas >= pPagina || pPagina < pPasso.PaginasDaUltimaLida)
            return true;
    }
    pPasso.Leitura.Junta();
    std::lock_guard<std::mutex> xTrava(pPasso.Trava);
    return !pPasso.UltimaLida;
}

TDownloadRun::TResultadoPasso TDownloadRun::DownloadXML(TPasso& pPasso, const QString& pCnpj,
                                                        const QString& pTipoAmbiente, const QString& pTipoNFe,
                                                        const TFiltrosDownload& pFiltros)
{
    TEstadoDownload& xEstado = vView.EstadoDownload();
    qint32 xCountPages = 0;
    xEstado.vCurrentCnpj = pCnpj;
    xEstado.vCurrentNFe = pTipoNFe;
    xEstado.vCurrentTipoAmbiente = pTipoAmbiente;
    pPasso.Cnpj = pCnpj;
    pPasso.TipoNFe = pTipoNFe;
    pPasso.TipoAmbiente = pTipoAmbiente;

    auto xBusca = [&] {
        // The fetch worker: pages 0, 1, 2, ... over the step's connection, each handed to the reading
        // worker as it comes and asked for once the last page read says it exists, until the run asks
        // to stop.
        pPasso.Busca.Inicia([&pPasso, pFiltros] {
            TControleConsulta& xControle = *pPasso.Controle;
            // Nothing more comes once the page being read is in Fila.
            auto xAcaba = [&pPasso] {
                pPasso.Leitura.Junta();
                {
                    std::lock_guard<std::mutex> xTrava(pPasso.Trava);
                    pPasso.BuscaAcabou = true;
                }
                pPasso.Sinal.notify_all();
            };
            for (qint32 xPagina = 0;; ++xPagina) {
                {
                    std::unique_lock<std::mutex> xTrava(pPasso.Trava);
                    while (pPasso.Fila.size() >= TPasso::PAGINAS_NA_FILA && !pPasso.UltimaLida &&
                           !xControle.RetentativasParadas())
                        pPasso.Sinal.wait_for(xTrava, std::chrono::milliseconds(20));
                }
                if (xPagina > 0 && !PaginaExiste(pPasso, xPagina))
                    return xAcaba();
                {
                    std::lock_guard<std::mutex> xTrava(pPasso.Trava);
                    if (xPagina > 0 && xControle.RetentativasParadas())
                        break;
                    pPasso.Pedidas = xPagina + 1;
                }
                TFimConsulta xFim = TFimConsulta::Falha;
                std::optional<QByteArray> xCorpo;
                std::exception_ptr xFalha;
                try {
                    xCorpo = ConsultaNFCorpoComRetentativas(xControle, xFim, pPasso.Cnpj, pPasso.TipoAmbiente,
                                                            pPasso.TipoNFe, pFiltros.DataEmissaoInicial,
                                                            pFiltros.DataEmissaoFinal, pFiltros.NumNfInicial,
                                                            pFiltros.NumNfFinal, pFiltros.SerieInicial,
                                                            pFiltros.SerieFinal, QString::number(xPagina));
                } catch (...) {
                    xFalha = std::current_exception();
                    xFim = TFimConsulta::Falha;
                }
                if (!xCorpo) {
                    // After the pages before it, unless one of them was the last.
                    pPasso.Leitura.Junta();
                    TPaginaBuscada xItem;
                    xItem.Fim = xFim;
                    xItem.Falha = xFalha;
                    return EntregaPagina(pPasso, xPagina, std::move(xItem), false);
                }
                pPasso.Leitura.Inicia([&pPasso, xPagina, xCorpo = std::move(*xCorpo)]() mutable {
                    LePagina(pPasso, xPagina, std::move(xCorpo));
                });
            }
            xAcaba();
        });
    };
    // A page's notes, deflated into the archive on the compression worker, then released.
    auto xCompacta = [&](TListaNotas&& pNotas) {
        const qint64 xQuando = Clock::Agora().toSecsSinceEpoch();
        pPasso.Compressao.Inicia([this, &pPasso, xNotas = std::move(pNotas), xQuando] {
            // Behind the fetch: when the processors are busy, reading the next page comes first.
            ReduzPrioridadeDaThread();
            if (pPasso.FalhaEscrita || !pPasso.Zip)
                return;
            try {
                for (const TNota& xNota : xNotas) {
                    if (Abortado())
                        return;
                    pPasso.Zip->Acrescenta(NomeEntradaAutorizada(xNota), xNota.Xml, xQuando);
                    if (!xNota.XmlCancelamento.isEmpty()) {
                        pPasso.Zip->Acrescenta(NomeEntradaCancelamento(xNota), xNota.XmlCancelamento,
                                               xQuando);
                        ++pPasso.Cancelamentos;
                    }
                    if (vComRelatorio) {
                        bool xDoNFSe = false;
                        pPasso.Numeros.Acrescenta(xNota.Serie,
                                                  NumeroParaRelatorio(xNota.NumNF, xNota.NumeroNFSe, &xDoNFSe));
                        pPasso.NumeradasNFSe += xDoNFSe;
                    }
                }
            } catch (...) {
                // Reported where the run reaches its compression; the space is given back now.
                pPasso.FalhaEscrita = true;
                pPasso.Zip->Descarta();
            }
        });
    };

    try {
        vView.StatusPainel(1,
                           QStringLiteral("Realizando o download da(s) ") + pTipoNFe + QStringLiteral("(s)"));
        Eventos();
        xBusca();
        for (;;) {
            AguardaPagina(pPasso);
            TPaginaBuscada xItem;
            {
                std::lock_guard<std::mutex> xTrava(pPasso.Trava);
                if (!pPasso.Fila.empty()) {
                    xItem = std::move(pPasso.Fila.front());
                    pPasso.Fila.pop_front();
                } else {
                    xItem.Fim = TFimConsulta::Parada; // the worker stopped before asking for it
                }
            }
            pPasso.Sinal.notify_all();
            if (xItem.Falha)
                std::rethrow_exception(xItem.Falha);
            if (xItem.Fim == TFimConsulta::Parada) {
                if (Abortado())
                    throw TAbandono();
                // Stopped before the page came: the step keeps what it has.
                pPasso.Interrompido = true;
                if (!pPasso.Zip && !pPasso.FalhaCriacao)
                    return TResultadoPasso::Nada;
                break;
            }
            std::unique_ptr<TRecepcaoNFAPIResponse> xRecepcaoNFAPIResponse = std::move(xItem.Pagina);
            if (!xRecepcaoNFAPIResponse)
                // The client has logged the cause.
                throw Exception(QStringLiteral("o serviço de notas não entregou a página ") +
                                QString::number(xCountPages) +
                                QStringLiteral(" da consulta. Consulte o arquivo de log para ver o motivo."));
            // No note (any more): whatever earlier pages brought is dropped.
            if (xRecepcaoNFAPIResponse->TotalElements == 0) {
                Aguarda(pPasso.Compressao);
                pPasso.Zip.reset();
                pPasso.Numeros = TLacunas();
                pPasso.Cancelamentos = pPasso.NumeradasNFSe = 0;
                return TResultadoPasso::Nada;
            }
            if (!pPasso.Zip && !pPasso.FalhaCriacao) {
                try {
                    pPasso.Zip = CriaZipFile(xEstado.vCaminhoPasta);
                } catch (const std::exception& E) {
                    pPasso.FalhaCriacao = MensagemDe(E);
                }
            }
            TListaNotas xNotas;
            xRecepcaoNFAPIResponse->MoveContentTo(xNotas);
            const qint32 xTotalPages = xRecepcaoNFAPIResponse->TotalPages;
            xRecepcaoNFAPIResponse.reset();
            pPasso.NotasRecebidas += qint64(xNotas.size());

            vView.GaugeMaximo(xTotalPages);
            ProximoProgresso();
            Eventos();
            bool xMais = ++xCountPages < xTotalPages;
            if (xMais && xEstado.vInterromper) {
                // Eventos has told the worker to stop: only a page it had asked for already still comes.
                std::lock_guard<std::mutex> xTrava(pPasso.Trava);
                xMais = pPasso.Pedidas > xCountPages;
                pPasso.Interrompido = !xMais;
            }
            // The page before has to be in the archive first: at most this one waits meanwhile.
            Aguarda(pPasso.Compressao);
            xCompacta(std::move(xNotas));
            if (!xMais)
                break;
        }
        if (xEstado.vInterromper)
            vView.StatusPainel(1, QStringLiteral("Download da(s) ") + pTipoNFe +
                                      QStringLiteral("(s) interrompido pelo usuário"));
        else
            vView.StatusPainel(1, QStringLiteral("Download da(s) ") + pTipoNFe +
                                      QStringLiteral("(s) finalizado"));
        Eventos();
    } catch (const TAbandono&) {
        throw;
    } catch (const std::exception& E) {
        throw Exception(QStringLiteral("Falha ao realizar download da(s) ") + pTipoNFe +
                        QStringLiteral("(s). Motivo: ") + MensagemDe(E));
    }
    return TResultadoPasso::Arquivo;
}
