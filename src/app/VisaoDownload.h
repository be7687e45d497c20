#pragma once

#include "download/run/DownloadView.h"

#include <memory>

class TBloqueioFimDaSessao;
class TDownloadRun;
class TfrmPrincipal;

// The window's side of a download run. It holds the run's state (vProcessando, vInterromper, the folder
// and the current step), which the window's Esc key and close request read and answer, and passes what
// the run asks on to the window's main page; the busy cursor, the gauge's bounds, the run's dialogs and
// the session block while a run is under way are kept here. One per window, living as long as it.
class TVisaoDownload : public IDownloadView
{
public:
    explicit TVisaoDownload(TfrmPrincipal& pJanela);
    ~TVisaoDownload() override;
    TVisaoDownload(const TVisaoDownload&) = delete;
    TVisaoDownload& operator=(const TVisaoDownload&) = delete;

    // Runs a whole download and returns when it is over; a failed step is raised for the handler's error
    // report, as TDownloadRun::Executa raises it.
    void Executa();
    // Abandons the run under way at once (TDownloadRun::Aborta); nothing when none is. GUI thread.
    void Aborta();

    // ---- IDownloadView ----
    TEstadoDownload& EstadoDownload() override;
    const TListaFiliais& Filiais() override;
    void PosicionaFilial(int pLinha) override;
    TCaixasDownload Caixas() override;
    TFiltrosDownload Filtros() override;
    // While a run is under way an end of the session waits for the user, told "Download em andamento".
    void Processando(bool pProcessando) override;
    bool ValidaCampos() override;
    void EnableDisableCampos(bool pValue) override;
    void LimpaCampos() override;
    QString SelecionaPasta() override;
    void CursorAmpulheta(bool pAtivo) override;
    void StatusPainel(int pPainel, const QString& pTexto) override;
    // The gauge keeps its progress within 0..maximum, lowering it when the maximum drops below it.
    void GaugeMaximo(int pMaximo) override;
    void GaugeProgresso(int pProgresso) override;
    void ProcessaEventos() override;
    void Alerta(const QString& pTexto) override;
    void Erro(const QString& pTexto) override;
    void Informacao(const QString& pTexto) override;
    void EstiloClassicoDialogos(bool pClassico) override;

private:
    TfrmPrincipal& vJanela;
    TEstadoDownload vEstado;
    TDownloadRun* vRunAtual = nullptr;                     // the run under way, for Aborta
    std::unique_ptr<TBloqueioFimDaSessao> vBloqueioSessao; // while vProcessando
    int vGaugeMaximo = 0;
    int vGaugeProgresso = 0;
    bool vCursorAmpulheta = false; // the run's hourglass is showing
};
