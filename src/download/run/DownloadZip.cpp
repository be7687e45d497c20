/*
 * Creates each step's archive under a name derived from its CNPJ, note type and environment, and
 * finishes it at the step's end. CompactaXML reports a creation failure, or waits for the
 * compression worker's last page. It then has that worker publish the archive under the first free
 * numbered name, and returns the published path, or "" after logging and showing the error. On
 * failure it also keeps the reason in MotivoFalha for the step's report row.
 */
#include "download/archive/ZipNomes.h"
#include "download/run/DownloadPasso.h"
#include "log/LogArquivo.h"
#include "util/Exception.h"

#include <QFileInfo>
#include <climits>

std::unique_ptr<TZipEmCurso> TDownloadRun::CriaZipFile(const QString& pCaminhoPasta)
{
    const TEstadoDownload& xEstado = vView.EstadoDownload();
    // Number 0 gives the plain name; only its base name is kept, without the last suffix, as the
    // name the archive grows under.
    const QString xNome = QFileInfo(NomeZipDownload(pCaminhoPasta, xEstado.vCurrentCnpj, xEstado.vCurrentNFe,
                                                    xEstado.vCurrentTipoAmbiente, 0))
                              .completeBaseName();
    auto xZip = std::make_unique<TZipEmCurso>(pCaminhoPasta, xNome);
    // Each complete archive an earlier run left behind and that has now been published is only
    // logged, not shown to the user.
    for (const QString& xRecuperado : xZip->Recuperados())
        Log().Alerta(nullptr, QStringLiteral("Arquivo .zip completo deixado por uma execução anterior publicado em \"") +
                                  xRecuperado + QStringLiteral("\""));
    return xZip;
}

QString TDownloadRun::CompactaXML(TPasso& pPasso)
{
    const TEstadoDownload& xEstado = vView.EstadoDownload();
    // The creation failure was kept by DownloadXML so that the fetch could go on; it surfaces only
    // here.
    if (pPasso.FalhaCriacao) {
        pPasso.MotivoFalha = QStringLiteral("Falha ao tentar criar o arquivo .zip. Motivo: ") + *pPasso.FalhaCriacao;
        vView.Erro(pPasso.MotivoFalha);
        return QString();
    }
    if (xEstado.vInterromper)
        vView.StatusPainel(1,
                           QStringLiteral("Download interrompido pelo usuário... Realizando a compressão da(s) ") +
                               xEstado.vCurrentNFe + QStringLiteral("(s) que foram baixadas"));
    else
        vView.StatusPainel(1, QStringLiteral("Realizando a compressão da(s) ") + xEstado.vCurrentNFe +
                                  QStringLiteral("(s)"));
    vGaugeProgresso = 0;
    vView.GaugeProgresso(0);
    // The gauge takes an int, so the count is clamped: 3,000,000,000 notes show as 2147483647.
    const int xNotas = int(qMin<qint64>(pPasso.NotasRecebidas, INT_MAX));
    vView.GaugeMaximo(xNotas);
    Eventos();

    // The last page's deflating, then the end of the archive, flushed and named, also off this thread.
    Aguarda(pPasso.Compressao);
    if (!pPasso.FalhaEscrita && pPasso.Zip) {
        const QString xPasta = pPasso.Pasta, xCnpj = pPasso.Cnpj, xTipo = pPasso.TipoNFe,
                      xAmbiente = pPasso.TipoAmbiente;
        // Publishing runs on the compression worker, after the last page, so that the window's
        // events are still handled while the archive is flushed and named.
        pPasso.Compressao.Inicia([&pPasso, xPasta, xCnpj, xTipo, xAmbiente] {
            try {
                pPasso.Publicado = pPasso.Zip->Publica(
                    [&](int pNumero) { return NomeZipDownload(xPasta, xCnpj, xTipo, xAmbiente, pNumero); },
                    MAX_NOMES_NUMERADOS);
            } catch (const Exception& E) {
                pPasso.FalhaEscrita = true;
                // Finished but not named: the archive was kept, and the user is told why and where.
                if (!pPasso.Zip->Mantido().isEmpty())
                    pPasso.FalhaPublicacao = E.Message();
            } catch (...) {
                pPasso.FalhaEscrita = true;
            }
        });
        Aguarda(pPasso.Compressao);
    }
    // Released only after the worker is done with it.
    pPasso.Zip.reset();
    // An empty published path counts as a failure too.
    if (pPasso.FalhaEscrita || pPasso.Publicado.isEmpty()) {
        QString xMensagem = QStringLiteral("Falha ao tentar realizar a compressão do(s) XML(s) da(s) ") +
                            xEstado.vCurrentNFe + QStringLiteral("(s).");
        // A finished archive that could not be named: the reason, and where the archive was kept.
        if (pPasso.FalhaPublicacao)
            xMensagem += QStringLiteral(" Motivo: ") + *pPasso.FalhaPublicacao;
        pPasso.MotivoFalha = xMensagem;
        Log().Erro(nullptr, xMensagem);
        vView.Erro(xMensagem);
        return QString();
    }
    vGaugeProgresso = xNotas;
    vView.GaugeProgresso(xNotas);
    vView.StatusPainel(1, QStringLiteral("Compressão do(s) XML(s) da(s) ") + xEstado.vCurrentNFe +
                              QStringLiteral("(s) finalizada"));
    Eventos();
    return pPasso.Publicado;
}
