/*
 * Runs one download from the window: it validates the fields, asks for a folder, then walks every
 * checked branch and, within it, every step of PASSOS whose boxes are ticked, handing each to
 * ExecutaPasso and gathering the archives' paths into the summary. While a step runs, vControle
 * points at its TControleConsulta, so that Aborta and the stop button reach its queries from any
 * thread. Waits for workers poll every ESPERA_EVENTOS_MS so the window keeps handling events.
 * Eventos raises TAbandono once the run is abandoned, and Executa turns that into giving the
 * window back without a dialog. Completa shows the summary and writes the report on a worker
 * thread.
 */
#include "download/run/DownloadRun.h"

#include "download/client/ServiceConexaoHTTP.h"
#include "download/client/ServiceRecepcaoNF.h"
#include "download/model/ModelMemoriaPagina.h"
#include "download/run/DownloadPasso.h"
#include "log/LogArquivo.h"
#include "util/Clock.h"
#include "util/Exception.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>

namespace {

// The six steps of a branch, in the order they run.
struct TPassoDownload
{
    // Whether the step runs for the boxes the user ticked.
    bool (*Ticado)(const TCaixasDownload&);
    const char16_t* TIPO;
    const char16_t* AMBIENTE;
    const char16_t* STATUS;
    const char16_t* ROTULO; // label of its archive in the summary
};

// Executa walks these in array order within each branch: with NF-e and both environments ticked,
// production runs before homologation.
const TPassoDownload PASSOS[] = {
    {[](const TCaixasDownload& c) { return c.NFE && c.Producao; }, u"NF_E", u"PRODUCAO",
     u"Processando NF_E(s) PRODUÇÃO", u"NF-e: "},
    {[](const TCaixasDownload& c) { return c.NFE && c.Homologacao; }, u"NF_E", u"HOMOLOGACAO",
     u"Processando NF_E(s) HOMOLOGAÇÃO", u"NF-e: "},
    {[](const TCaixasDownload& c) { return c.NFCE && c.Producao; }, u"NFC_E", u"PRODUCAO",
     u"Processando NFC_E(s) PRODUÇÃO", u"NFC-e: "},
    {[](const TCaixasDownload& c) { return c.NFCE && c.Homologacao; }, u"NFC_E", u"HOMOLOGACAO",
     u"Processando NFC_E(s) HOMOLOGAÇÃO", u"NFC-e: "},
    {[](const TCaixasDownload& c) { return c.NFSE && c.Producao; }, u"NFS_E", u"PRODUCAO",
     u"Processando NFS_E(s) PRODUÇÃO", u"NFS-e: "},
    // The NFS-e homologation text has always read "HOMOLOAÇÃO"; users know it so.
    {[](const TCaixasDownload& c) { return c.NFSE && c.Homologacao; }, u"NFS_E", u"HOMOLOGACAO",
     u"Processando NFS_E(s) HOMOLOAÇÃO", u"NFS-e: "},
};

// Prefix of the message Executa raises, after Completa, when a step ends in an exception other
// than abandonment.
const char16_t* const FALHA_RUN = u"Falha ao realizar download de notas. Motivo: ";

// How often the window's events are handled while the run waits for a worker.
constexpr int ESPERA_EVENTOS_MS = 10;

} // namespace

TDownloadRun::TDownloadRun(IDownloadView& pView) : vView(pView) {}

TDownloadRun::~TDownloadRun() = default;

void TDownloadRun::Aborta()
{
    // The flag is set before the lock is taken. A step that registers its control afterwards sees
    // Abortado in ExecutaPasso and aborts it itself; a step already registered is aborted here,
    // under the lock.
    vAbortado.store(true, std::memory_order_release);
    std::lock_guard<std::mutex> xTrava(vTravaControle);
    if (vControle)
        vControle->Aborta();
}

void TDownloadRun::Eventos()
{
    // Events are handled first, so a stop or close clicked during the wait is seen by the checks
    // that follow.
    vView.ProcessaEventos();
    if (Abortado())
        throw TAbandono();
    // A stop only ends waits between attempts; the request under way goes on, so its page can
    // still arrive.
    if (vView.EstadoDownload().vInterromper) {
        std::lock_guard<std::mutex> xTrava(vTravaControle);
        if (vControle)
            vControle->ParaRetentativas();
    }
}

void TDownloadRun::Aguarda(TTarefa& pTarefa)
{
    // When Eventos raises TAbandono, the task is left unjoined here; its owner joins it.
    while (!pTarefa.AguardaPor(ESPERA_EVENTOS_MS))
        Eventos();
    pTarefa.Junta();
}

void TDownloadRun::AguardaPagina(TPasso& pPasso)
{
    // After a stop, the page under way gets one response time, counted from the first poll that
    // sees the stop. Once that expires with nothing queued, the session is aborted on each further
    // poll, so the fetch worker can end.
    std::optional<QDeadlineTimer> xLimite;
    for (;;) {
        {
            std::unique_lock<std::mutex> xTrava(pPasso.Trava);
            // The predicate is checked under the lock, so a notification sent between two polls is
            // not lost.
            if (pPasso.Sinal.wait_for(xTrava, std::chrono::milliseconds(ESPERA_EVENTOS_MS),
                                      [&] { return !pPasso.Fila.empty() || pPasso.BuscaAcabou; }))
                return;
        }
        Eventos();
        if (vView.EstadoDownload().vInterromper) {
            if (!xLimite)
                xLimite = QDeadlineTimer(THTTPConnectionClient::TempoRespostaMs());
            else if (xLimite->hasExpired())
                pPasso.Controle->Sessao().Aborta();
        }
    }
}

void TDownloadRun::Executa()
{
    TEstadoDownload& xEstado = vView.EstadoDownload();
    QString xMensagem;
    xEstado.vCurrentTipoAmbiente.clear();
    std::optional<QString> xFalha;

    // Made here, on the GUI thread, before any worker asks for it. The log is not: it comes with its first
    // line, from whichever thread, so a run that ends in a check's message leaves no log folder behind.
    TRecepcaoNF::get();
    // The pages' buffers the run reused go back once it ends, however it ends.
    struct TSoltaPaginas
    {
        // Runs on every way out of Executa, the rethrow included, after the last step's TPasso has
        // gone.
        ~TSoltaPaginas() { TMemoriaPagina::Solta(); }
    } xSoltaPaginas;

    bool xAbandonado = false;
    // The number fields as the user left them: the checks below fill the empty ones with values that
    // bound nothing.
    {
        const TFiltrosDownload xDigitados = vView.Filtros();
        // Read before ValidaCampos, which fills the empty number fields.
        vLimites = LimitesDigitados(xDigitados.NumNfInicial, xDigitados.NumNfFinal);
    }
    vView.CursorAmpulheta(true);
    try {
        // When validation fails, vProcessando is never set, so Completa only gives the window
        // back.
        if (vView.ValidaCampos()) {
            vView.EnableDisableCampos(false);
            try {
                xEstado.vCaminhoPasta = vView.SelecionaPasta();
                // An abort that comes while the folder is being chosen ends the run here, before
                // any step.
                if (Abortado()) {
                    throw TAbandono();
                } else if (xEstado.vCaminhoPasta.trimmed().isEmpty()) {
                    vView.Alerta(QStringLiteral("Selecione uma pasta."));
                } else {
                    xEstado.vInterromper = false;
                    xEstado.vProcessando = true;
                    vInicio = Clock::Agora();
                    vView.Processando(true);
                    bool xParar = false;
                    // xParar ends the walk after the step during which the user stopped.
                    for (size_t xLinha = 0; !xParar && xLinha < vView.Filiais().size(); ++xLinha) {
                        vView.PosicionaFilial(int(xLinha));
                        const TFilial xFilial = vView.Filiais()[xLinha];
                        // Only branches marked "S" run.
                        if (xFilial.CHECKED != QLatin1String("S"))
                            continue;
                        for (const TPassoDownload& xPasso : PASSOS) {
                            if (xPasso.Ticado(vView.Caixas())) {
                                QString xCaminhoZipFile;
                                ExecutaPasso(xFilial, QString::fromUtf16(xPasso.TIPO),
                                             QString::fromUtf16(xPasso.AMBIENTE),
                                             QString::fromUtf16(xPasso.STATUS), xCaminhoZipFile);
                                // The summary names the archive as the system writes paths
                                // ("C:\Users\...\download_xmls_..." on Windows).
                                if (!xCaminhoZipFile.isEmpty())
                                    xMensagem += QString::fromUtf16(xPasso.ROTULO) +
                                                 QDir::toNativeSeparators(xCaminhoZipFile) + QStringLiteral("\r\n");
                            }
                            // Checked after each entry of PASSOS, whether it ran or not, so the
                            // remaining steps and branches are skipped.
                            if (xEstado.vInterromper) {
                                xParar = true;
                                break;
                            }
                        }
                    }
                }
            } catch (const TAbandono&) {
                xAbandonado = true;
            } catch (const Exception& E) {
                // An exception ends the walk. The archives made so far still reach the summary,
                // and the failure is raised after Completa.
                xFalha = QString::fromUtf16(FALHA_RUN) + E.Message();
            } catch (const std::exception& E) {
                xFalha = QString::fromUtf16(FALHA_RUN) + QString::fromLocal8Bit(E.what());
            }
        }
    } catch (const TAbandono&) {
        xAbandonado = true;
    } catch (...) {
        // ValidaCampos (or the window) failed before the walk: complete, then let it through unchanged.
        Completa(xMensagem);
        throw;
    }
    // Abandonment skips Completa, so no summary, dialog or report is shown.
    if (xAbandonado) {
        // No further dialog: the window is only given back.
        vView.CursorAmpulheta(false);
        vView.EnableDisableCampos(true);
        xEstado.vProcessando = false;
        vView.Processando(false);
        return;
    }
    Completa(xMensagem);
    if (xFalha)
        throw Exception(*xFalha);
}

// One step; pCaminhoZipFile receives the path of the archive it wrote, if any.
void TDownloadRun::ExecutaPasso(const TFilial& pFilial, const QString& pTipoNFe, const QString& pTipoAmbiente,
                                const QString& pStatus, QString& pCaminhoZipFile)
{
    TEstadoDownload& xEstado = vView.EstadoDownload();
    xEstado.vCurrentTipoAmbiente = pTipoAmbiente;
    vGaugeProgresso = 0;
    vView.GaugeProgresso(0);
    vView.StatusPainel(0, pStatus);
    Eventos();

    const TFiltrosDownload xFiltros = vView.Filtros();
    // The step owns its archive and its workers until it ends; Aborta reaches its queries meanwhile.
    TPasso xPasso;
    xPasso.Pasta = xEstado.vCaminhoPasta;
    {
        std::lock_guard<std::mutex> xTrava(vTravaControle);
        vControle = xPasso.Controle;
        // Covers an Aborta that set the flag before vControle pointed at this step.
        if (Abortado())
            vControle->Aborta();
    }
    struct TFimControle
    {
        TDownloadRun& vRun;
        ~TFimControle()
        {
            std::lock_guard<std::mutex> xTrava(vRun.vTravaControle);
            vRun.vControle.reset();
        }
    } xFimControle{*this};

    TLinhaRelatorio xLinha;
    xLinha.Cnpj = pFilial.CGC;
    xLinha.Filial = pFilial.DESCRICAO;
    xLinha.TipoNFe = pTipoNFe;
    xLinha.Ambiente = pTipoAmbiente;
    xLinha.EmissaoInicial = xFiltros.DataEmissaoInicial;
    xLinha.EmissaoFinal = xFiltros.DataEmissaoFinal;
    TResultadoPasso xResultado;
    try {
        // TAbandono passes up with no report line. An Exception is recorded as Falhou and
        // rethrown, which ends the walk in Executa.
        xResultado = DownloadXML(xPasso, pFilial.CGC, xEstado.vCurrentTipoAmbiente, pTipoNFe, xFiltros);
    } catch (const TAbandono&) {
        throw;
    } catch (const Exception& E) {
        xLinha.Situacao = TSituacaoPasso::Falhou;
        xLinha.Motivo = E.Message();
        RegistraPasso(xLinha, nullptr);
        throw;
    }
    if (xResultado == TResultadoPasso::Nada) {
        // Nada means no archive; Interrompido tells a stopped step from one that found no notes.
        xLinha.Situacao = xPasso.Interrompido ? TSituacaoPasso::Interrompido : TSituacaoPasso::NenhumaNota;
        RegistraPasso(xLinha, nullptr);
        return;
    }
    pCaminhoZipFile = CompactaXML(xPasso);
    // An empty path means the archive could not be written; MotivoFalha holds what the user was
    // told.
    if (pCaminhoZipFile.isEmpty()) {
        xLinha.Situacao = TSituacaoPasso::Falhou;
        xLinha.Motivo = xPasso.MotivoFalha;
        RegistraPasso(xLinha, nullptr);
        return;
    }
    xLinha.Arquivo = QFileInfo(pCaminhoZipFile).fileName();
    xLinha.Situacao = xPasso.Interrompido ? TSituacaoPasso::Interrompido : TSituacaoPasso::Concluido;
    RegistraPasso(xLinha, &xPasso);
}

void TDownloadRun::RegistraPasso(TLinhaRelatorio& pLinha, TPasso* pPasso)
{
    if (!vComRelatorio)
        return;
    // Without a step, as on failure or with no notes, the line carries no numbers or gaps.
    if (pPasso) {
        // A step cut short has not seen its last numbers: its gaps stop at what it got.
        TLimitesNumero xLimites = vLimites;
        if (pLinha.Situacao != TSituacaoPasso::Concluido)
            xLimites.Final.reset();
        pLinha.Preenche(pPasso->Numeros, xLimites);
        pLinha.Cancelamentos = pPasso->Cancelamentos;
        pLinha.NumeroNFSe = pPasso->NumeradasNFSe;
        // Emptied once the line has taken what it needs from them.
        pPasso->Numeros = TLacunas();
    }
    Log().Info(&vRelatorio, pLinha.LinhaLog());
    vRelatorio.Acrescenta(std::move(pLinha));
}

QString TDownloadRun::GravaRelatorio()
{
    const QString xPasta = vView.EstadoDownload().vCaminhoPasta;
    QString xCaminho;
    std::optional<QString> xFalha;
    TTarefa xGravacao;
    // The lambda captures locals by reference; this is sound only because the task is joined
    // before they go.
    xGravacao.Inicia([&] {
        try {
            xCaminho = vRelatorio.Grava(xPasta, vInicio);
        } catch (const Exception& E) {
            xFalha = E.Message();
        } catch (const std::exception& E) {
            xFalha = QString::fromLocal8Bit(E.what());
        }
    });
    // Another program may hold the folder's files for a moment (antivirus, sync agents).
    while (!xGravacao.AguardaPor(ESPERA_EVENTOS_MS))
        vView.ProcessaEventos();
    xGravacao.Junta();
    // A report that cannot be written does not fail the run; its reason joins the summary instead.
    if (xFalha) {
        const QString xMensagem = QStringLiteral("Falha ao gravar o relatório do download. Motivo: ") + *xFalha;
        Log().Erro(&vRelatorio, xMensagem);
        return xMensagem + QStringLiteral("\r\n");
    }
    Log().Info(&vRelatorio, QStringLiteral("Relatório do download gravado em \"") +
                                QDir::toNativeSeparators(xCaminho) + QStringLiteral("\""));
    return QStringLiteral("Relatório: ") + QDir::toNativeSeparators(xCaminho) + QStringLiteral("\r\n");
}

void TDownloadRun::Completa(const QString& pMensagem)
{
    TEstadoDownload& xEstado = vView.EstadoDownload();
    // True only once the walk has started, and so only if a folder was chosen.
    if (xEstado.vProcessando) {
        // pMensagem holds text only when at least one archive path was added.
        const bool xTemArquivos = !pMensagem.trimmed().isEmpty();
        const QString xResumo =
            xEstado.vInterromper
                ? QStringLiteral("Download de XMLs interrompido.\r\n\r\nCaminho dos arquivos: \r\n")
                : QStringLiteral("Download de XMLs finalizado.\r\n\r\nCaminho dos arquivos: \r\n");
        if (xTemArquivos) {
            const QString xRelatorio = vComRelatorio ? GravaRelatorio() : QString();
            vView.EstiloClassicoDialogos(true);
            vView.Informacao(xResumo + pMensagem + xRelatorio);
            vView.EstiloClassicoDialogos(false);
        } else if (xEstado.vInterromper) {
            vView.Informacao(QStringLiteral("Processo interrompido... Nenhuma nota encontrada."));
        } else {
            vView.Informacao(QStringLiteral("Nenhuma nota encontrada para os filtros informados."));
        }
        vView.LimpaCampos();
    }
    vView.CursorAmpulheta(false);
    vView.EnableDisableCampos(true);
    vView.ProcessaEventos();
    // Processando(false) is called only when the walk had set processing on.
    const bool xProcessava = xEstado.vProcessando;
    xEstado.vProcessando = false;
    if (xProcessava)
        vView.Processando(false);
}
