/*
 * Connects a download run to the main window. Most IDownloadView calls go straight to the
 * TfrmPrincipal it was built with. The run pointer, the gauge's bounds, the hourglass flag and the
 * session block are kept here. Executa builds the run on its own stack and exposes it through
 * vRunAtual, so Aborta can reach it while it runs.
 */
#include "app/VisaoDownload.h"

#include "app/MessageUtil.h"
#include "app/Principal.h"
#include "app/PrincipalDownloadEstilo.h"
#include "download/run/DownloadRun.h"
#include "sistema/Termino.h"

#include <QApplication>

TVisaoDownload::TVisaoDownload(TfrmPrincipal& pJanela) : vJanela(pJanela) {}

TVisaoDownload::~TVisaoDownload() = default;

void TVisaoDownload::Executa()
{
    // The run lives in this stack frame. TFimRun puts back the previous pointer when Executa
    // returns or throws, so Aborta never reaches a destroyed run. If another Executa starts while
    // events are processed inside this one, the outer run becomes current again once the inner one
    // ends.
    TDownloadRun xRun(*this);
    TDownloadRun* const xAnterior = vRunAtual;
    vRunAtual = &xRun;
    struct TFimRun
    {
        TDownloadRun*& vAtual;
        TDownloadRun* vAnterior;
        ~TFimRun() { vAtual = vAnterior; }
    } xFim{vRunAtual, xAnterior};
    xRun.Executa();
}

void TVisaoDownload::Aborta()
{
    if (vRunAtual)
        vRunAtual->Aborta();
}

TEstadoDownload& TVisaoDownload::EstadoDownload()
{
    return vEstado;
}

const TListaFiliais& TVisaoDownload::Filiais()
{
    return vJanela.Filiais();
}

void TVisaoDownload::PosicionaFilial(int pLinha)
{
    vJanela.PosicionaFilial(pLinha);
}

TCaixasDownload TVisaoDownload::Caixas()
{
    return vJanela.Caixas();
}

TFiltrosDownload TVisaoDownload::Filtros()
{
    return vJanela.Filtros();
}

void TVisaoDownload::Processando(bool pProcessando)
{
    // Each true builds a fresh block that replaces any block already held, and false releases it.
    if (pProcessando)
        vBloqueioSessao = std::make_unique<TBloqueioFimDaSessao>(quintptr(vJanela.winId()),
                                                                 QStringLiteral("Download em andamento"));
    else
        vBloqueioSessao.reset();
}

bool TVisaoDownload::ValidaCampos()
{
    return vJanela.ValidaCampos();
}

void TVisaoDownload::EnableDisableCampos(bool pValue)
{
    vJanela.EnableDisableCampos(pValue);
}

void TVisaoDownload::LimpaCampos()
{
    vJanela.LimpaCampos();
}

QString TVisaoDownload::SelecionaPasta()
{
    return vJanela.SelecionaPasta();
}

void TVisaoDownload::CursorAmpulheta(bool pAtivo)
{
    // Set and restored in pairs, so a cursor set by someone else around the run stays theirs.
    if (pAtivo == vCursorAmpulheta)
        return;
    vCursorAmpulheta = pAtivo;
    if (pAtivo)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void TVisaoDownload::StatusPainel(int pPainel, const QString& pTexto)
{
    vJanela.StatusPainel(pPainel, pTexto);
}

void TVisaoDownload::GaugeMaximo(int pMaximo)
{
    // A negative maximum counts as 0. For example, progress 7 with a new maximum of 5 shows 5 of
    // 5, and a maximum of 0 makes the window draw an empty bar.
    vGaugeMaximo = qMax(0, pMaximo);
    vGaugeProgresso = qMin(vGaugeProgresso, vGaugeMaximo);
    vJanela.MostraGauge(vGaugeMaximo, vGaugeProgresso);
}

void TVisaoDownload::GaugeProgresso(int pProgresso)
{
    vGaugeProgresso = qBound(0, pProgresso, vGaugeMaximo);
    vJanela.MostraGauge(vGaugeMaximo, vGaugeProgresso);
}

void TVisaoDownload::ProcessaEventos()
{
    QCoreApplication::processEvents();
}

void TVisaoDownload::Alerta(const QString& pTexto)
{
    TMessageUtil::Alerta(pTexto);
}

void TVisaoDownload::Erro(const QString& pTexto)
{
    TMessageUtil::Erro(pTexto);
}

void TVisaoDownload::Informacao(const QString& pTexto)
{
    TMessageUtil::Informacao(pTexto);
}

void TVisaoDownload::EstiloClassicoDialogos(bool pClassico)
{
    TApresentadorClassico::Ativa(pClassico);
}
