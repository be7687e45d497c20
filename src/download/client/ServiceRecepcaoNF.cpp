/*
 * Builds and runs one GET against the notes service and reports how it went. TRecepcaoNF is a
 * lazily created single instance that holds the base address. PreparaRequest fills a connection
 * bundle with the resource path and the non-blank filters, and ConsultaNFCorpo runs it. When the
 * request raises or the status is not 200, ConsultaNFCorpo logs the failure, fills
 * TResultadoPagina for a retrying caller, and returns nothing. ConsultaNF parses the body that
 * ConsultaNFCorpo returns.
 */
#include "download/client/ServiceRecepcaoNF.h"

#include "download/client/ServiceConexaoHTTP.h"
#include "download/client/ServiceHost.h"
#include "util/Exception.h"
#include "util/Regional.h"

#include <curl/curl.h>

namespace {

std::unique_ptr<TRecepcaoNF> _Instancia;

QString MensagemDe(const std::exception& E)
{
    // An Exception gives its own Message(); any other std::exception gives what(), read as UTF-8.
    if (const auto* xExcecao = dynamic_cast<const Exception*>(&E))
        return xExcecao->Message();
    return QString::fromUtf8(E.what());
}

// dd/mm/yyyy as typed in the window to yyyy-mm-dd as the service reads it.
QString DataParaServico(const QString& pData)
{
    const std::optional<QDate> xData = Regional::StrToDate(pData);
    // Any text that Regional::StrToDate cannot read stops the whole request, instead of the filter
    // being dropped.
    if (!xData)
        throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(pData));
    return xData->toString(QStringLiteral("yyyy-MM-dd"));
}

// Statuses of a service that is busy or whose gateway lost it for a moment: worth asking again.
bool StatusTransitorio(int pStatus)
{
    // 500 and every other error status count as final, so they are not asked again.
    return pStatus == 429 || pStatus == 502 || pStatus == 503 || pStatus == 504;
}

} // namespace

TRecepcaoNF& TRecepcaoNF::get()
{
    // Built on the first call. The instance lives until the program ends, and SetUrlBase changes
    // it for all later queries.
    if (!_Instancia)
        _Instancia.reset(new TRecepcaoNF());
    return *_Instancia;
}

TRecepcaoNF::TRecepcaoNF()
    : vUrlBase(QStringLiteral("http://") + HostServicoNotas() + QStringLiteral(":2020/RecepcaoNF"))
{
    // Runs curl's global setup once, when the single instance is built, before any transfer.
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

bool TRecepcaoNF::PreparaRequest(THTTPConnectionClient& pConexao, const QString& pMetodo,
                                 const QString& pCnpj, const QString& pTipoAmbiente, const QString& pTipoNFe,
                                 const QString& pDataEmissaoInicial, const QString& pDataEmissaoFinal,
                                 const QString& pNumNfInicial, const QString& pNumNfFinal,
                                 const QString& pSerieInicial, const QString& pSerieFinal,
                                 const QString& pPage)
{
    // An empty base makes ConsultaNFCorpo log a failure and return nothing, without any request.
    if (vUrlBase.isEmpty())
        return false;
    pConexao.LimpaObjetos();
    pConexao.vClient->SetBaseURL(vUrlBase + pMetodo);
    pConexao.vClient->SetContentType(QStringLiteral("application/json"));

    THTTPRequest& xRequest = *pConexao.vRequest;
    // Only the presence test trims: a value that is sent goes as it is, blanks included.
    auto xAdiciona = [&xRequest](const char* pChave, const QString& pValor, bool pData = false) {
        // Blank filters are left out of the query, so the service sees no such parameter at all.
        if (!pValor.trimmed().isEmpty())
            xRequest.AddParameter(QLatin1String(pChave), pData ? DataParaServico(pValor) : pValor);
    };
    xAdiciona("cnpj", pCnpj);
    xAdiciona("tipoAmbiente", pTipoAmbiente);
    xAdiciona("tipoNFe", pTipoNFe);
    xAdiciona("dataEmissaoInicial", pDataEmissaoInicial, true);
    xAdiciona("dataEmissaoFinal", pDataEmissaoFinal, true);
    xAdiciona("numNfInicial", pNumNfInicial);
    xAdiciona("numNfFinal", pNumNfFinal);
    xAdiciona("serieInicial", pSerieInicial);
    xAdiciona("serieFinal", pSerieFinal);
    xAdiciona("page", pPage);
    // size and sort always go last, after the filters, in the order they were added. For example,
    // cnpj and page alone give "cnpj=…&page=2&size=100&sort=numNF".
    xRequest.AddParameter(QStringLiteral("size"), QString::number(PAGE_SIZE));
    xRequest.AddParameter(QStringLiteral("sort"), QLatin1String(SORT));
    return true;
}

std::unique_ptr<TRecepcaoNFAPIResponse>
TRecepcaoNF::ConsultaNF(const QString& pCnpj, const QString& pTipoAmbiente, const QString& pTipoNFe,
                        const QString& pDataEmissaoInicial, const QString& pDataEmissaoFinal,
                        const QString& pNumNfInicial, const QString& pNumNfFinal,
                        const QString& pSerieInicial, const QString& pSerieFinal, const QString& pPage,
                        THTTPSessao* pSessao, TResultadoPagina* pResultado)
{
    std::optional<QByteArray> xCorpo =
        ConsultaNFCorpo(pCnpj, pTipoAmbiente, pTipoNFe, pDataEmissaoInicial, pDataEmissaoFinal, pNumNfInicial,
                        pNumNfFinal, pSerieInicial, pSerieFinal, pPage, pSessao, pResultado);
    // A failed query (already logged) becomes a null pointer. A body that does not parse raises
    // from FromJsonString to the caller.
    if (!xCorpo)
        return nullptr;
    return TRecepcaoNFAPIResponse::FromJsonString(*xCorpo);
}

std::optional<QByteArray>
TRecepcaoNF::ConsultaNFCorpo(const QString& pCnpj, const QString& pTipoAmbiente, const QString& pTipoNFe,
                             const QString& pDataEmissaoInicial, const QString& pDataEmissaoFinal,
                             const QString& pNumNfInicial, const QString& pNumNfFinal,
                             const QString& pSerieInicial, const QString& pSerieFinal, const QString& pPage,
                             THTTPSessao* pSessao, TResultadoPagina* pResultado)
{
    // The bundle lives for this query only and is released on every way out.
    THTTPConnectionClient xConexao(pSessao);
    TResultadoPagina xDescarte;
    // Without a caller's result, the fields are written to a local that is thrown away, so the
    // code below needs no null checks.
    TResultadoPagina& xResultado = pResultado ? *pResultado : xDescarte;
    // Cleared first, so a reused result never keeps an earlier call's values. A page that succeeds
    // leaves every field at its default.
    xResultado = TResultadoPagina();
    try {
        Log().Info(this, QStringLiteral("Preparando o Request do método: ") + QLatin1String(METODO_NOTA));
        if (!PreparaRequest(xConexao, QLatin1String(METODO_NOTA), pCnpj, pTipoAmbiente, pTipoNFe,
                            pDataEmissaoInicial, pDataEmissaoFinal, pNumNfInicial, pNumNfFinal, pSerieInicial,
                            pSerieFinal, pPage)) {
            Log().Erro(this, QStringLiteral("Falha ao Preparar Request da consulta da(s) ") + pTipoNFe +
                                 QStringLiteral("(s) para o CNPJ ") + pCnpj + u'.');
            return std::nullopt;
        }
        Log().Info(this, QStringLiteral("Realizando a consulta: ") + xConexao.vRequest->FullRequestURL());
        xConexao.vRequest->Execute();
    } catch (const std::exception& E) {
        const THTTPResponse& xResposta = *xConexao.vResponse;
        xResultado.Status = xResposta.StatusCode();
        xResultado.Abortada = xResposta.Abortada();
        // The status comes from the response even when Execute raised: Execute records it before
        // raising for 500 and above. So 503 is transitory and 500 is not, and a transport failure
        // counts only when the session was not aborted.
        xResultado.Transitoria = !xResposta.Abortada() && (xResposta.FalhaTransporte() ||
                                                           StatusTransitorio(xResposta.StatusCode()));
        xResultado.RetryAfter = xResposta.RetryAfter();
        Log().Erro(this, QStringLiteral("Falha na consulta: ") + xConexao.vClient->BaseURL() +
                             QStringLiteral(". Motivo:\r\n") + MensagemDe(E));
        return std::nullopt;
    }

    THTTPResponse& xResposta = *xConexao.vResponse;
    // Execute raises for 500 and above, so this branch sees the other non-200 statuses, such as
    // 404 or 429.
    if (xResposta.StatusCode() != 200) {
        xResultado.Status = xResposta.StatusCode();
        xResultado.Transitoria = StatusTransitorio(xResposta.StatusCode());
        xResultado.RetryAfter = xResposta.RetryAfter();
        // A body that is not a JSON object raises from here to the caller, unlogged.
        const std::unique_ptr<TErrorResponse> xErro =
            TErrorResponse::FromJsonString(xResposta.TakeConteudoUtf8());
        Log().Erro(this, QStringLiteral("Falha na consulta: ") + xConexao.vClient->BaseURL() +
                             QStringLiteral(". Motivo:\r\n") + xErro->error);
        return std::nullopt;
    }
    // The body is converted to UTF-8 using the Content-Type charset.
    return xResposta.TakeConteudoUtf8();
}
