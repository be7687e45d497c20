#pragma once

#include "download/run/DownloadView.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStackedWidget;
class QTableView;
class QToolButton;
class TBotaoImagem;
class TClientDataSetFiliais;
class TControleConfig;
class TDialogoAbrirPasta;
class TImageList;
class TMaskEdit;
class TPaginaConfig;
class TStatusBar;
class TVisaoDownload;

// The program's single window: the main page (branch grid, filters, buttons, progress gauge and status
// bar) and the settings page (TPaginaConfig), on a page control whose tabs are never visible and whose
// page changes only by code. A download run reaches the window through TVisaoDownload, which holds the
// run's state. The handlers live in files by theme: Principal.cpp (layout and creation),
// PrincipalJanela.cpp (keys, closing, clearing), PrincipalFiltros.cpp (filter fields and their checks),
// PrincipalFiliais.cpp (branch grid), PrincipalDownload.cpp (the Download button and what a run reads and
// shows) and PrincipalConfig.cpp (start-up and the way to and from the settings page).
//
// Its controls are its own: they are found by their names (objectName), as the focus moves.
class TfrmPrincipal : public QWidget
{
    Q_OBJECT
public:
    static inline const QString CAPTION = QStringLiteral("Download de XMLs WS Velmar - ");
    static inline const QString DATA_VAZIA = QStringLiteral("  /  /    ");
    static constexpr int LARGURA = 543;
    static constexpr int ALTURA = 305;

    explicit TfrmPrincipal(QWidget* pParent = nullptr);
    ~TfrmPrincipal() override;

    quint16 vKey = 0; // last key that reached FormKeyDown; 0 none

    // The application's termination request (after "Deseja realmente sair?"): ends the message loop once
    // the running handler returns. Tests replace it to observe it.
    std::function<void()> vSolicitaTermino;

    // ---- the download run ----
    // A run is under way: from the start of its branch walk until its very end.
    bool EmDownload() const;
    // Program termination: the run under way, if any, is abandoned at once (the request in flight cut,
    // nothing half-written left or published, no further dialog) and btnDownloadClick returns promptly.
    // Does nothing when no run is under way. GUI thread.
    void AbortaDownload();
    // The run's side of the window: its state and what it asks of the window.
    TVisaoDownload& VisaoDownload();

    // The configuration file, the connection cnCorvane and the branch query behind both pages.
    TControleConfig& ControleConfig();

    // ---- keys, closing and clearing ----
    // Runs first for every key pressed in the window; clearing Key keeps it from every control.
    void FormKeyDown(quint16& Key, Qt::KeyboardModifiers Shift);
    // The closing questions; the close request itself is always refused.
    void FormClose();
    void EnableDisableCampos(bool pValue);
    void LimpaCampos();
    bool VerificaTemCamposPreenchidos();

    // ---- filter fields ----
    void mskDataIniExit();
    void mskDataFimExit();
    bool DataIniExit2();
    bool DataFimExit2();
    void edtNfInicialExit();
    void edtNfFinalExit();
    void edtSerieIniExit();
    void edtSerieFimExit();
    // Lets through digits, Backspace and Enter; any other character becomes the null character.
    void VerificaTecladoNumerico(QChar& Key);
    // The full check before a download; raises "Falha ao validar campos. Motivo: ..." on a failure.
    bool ValidaCampos();

    // ---- branch grid ----
    void dbgFiliaisDblClick();
    void dbgFiliaisKeyDown(quint16& Key, Qt::KeyboardModifiers Shift);
    void chkTodasFiliaisClick();
    QString RetornaMarcado();

    // ---- start-up and pages ----
    // The branches from the database into the grid, the first one ticked.
    void CarregaTabPrincipal();
    // The page control never lets the user change its page; only code does.
    void pgcPrincipalChanging(bool& AllowChange);

    // ---- what a download run reads and shows (through TVisaoDownload) ----
    // dlgOpenFolder "Selecione a pasta de destino dos XMLs"; "" = cancelled.
    QString SelecionaPasta();
    // cdsFiliais, rows in the table's order, a row still in edit mode with its pending tick.
    const TListaFiliais& Filiais();
    void PosicionaFilial(int pLinha);
    TCaixasDownload Caixas() const;
    TFiltrosDownload Filtros() const;
    void StatusPainel(int pPainel, const QString& pTexto);
    // A maximum of 0 shows 0% (the bar itself would turn into a busy indicator).
    void MostraGauge(int pMaximo, int pProgresso);

public slots:
    void btnSairClick();
    void btnLimparClick();
    void btnInfoClick();
    void btnDownloadClick();
    void btnConfigClick();

protected:
    void closeEvent(QCloseEvent* pEvento) override;
    void showEvent(QShowEvent* pEvento) override;
    bool eventFilter(QObject* pObjeto, QEvent* pEvento) override;

private:
    void Centraliza();
    void CriaPaginaPrincipal();
    void CriaPaginaConfig();
    void DefineOrdemTabulacao();
    void ConectaHandlers();
    void ConfiguraGradeFiliais();
    void SincronizaGradeComTabela(int pRecNo);
    void AlternaMarcaRegistroAtual();
    bool TeclaNaJanela(QKeyEvent* pEvento, QWidget* pControle);
    void SaidaDeCampo(QObject* pCampo);
    bool TeclaEmCampoNumerico(QKeyEvent* pEvento);

    // creation and first showing (FormCreate's start-up check and FormShow belong to the configuration)
    void FormCreate();
    void VerificacaoInicial();
    void FormShow();

    bool vMostrada = false;
    const QObject* vCampoComFoco = nullptr; // the filter field the focus entered last
    bool vEmSaidaDeCampo = false;           // a field's exit handler is running
    std::unique_ptr<TControleConfig> vControleConfig;
    std::unique_ptr<TVisaoDownload> vVisaoDownload;

    // ---- components without a visible place ----
    TClientDataSetFiliais* cdsFiliais = nullptr;
    TImageList* ImageList = nullptr;
    TDialogoAbrirPasta* dlgOpenFolder = nullptr; // made on first use

    // ---- pages ----
    QStackedWidget* pgcPrincipal = nullptr;
    QWidget* tsPrincipal = nullptr;
    TPaginaConfig* tsConfig = nullptr;

    // ---- main page ----
    QFrame* pnlPrincipal = nullptr;
    QLabel* lblFilial = nullptr;
    QCheckBox* chkTodasFiliais = nullptr;
    QTableView* dbgFiliais = nullptr;
    QLabel* lblPeriodo = nullptr;
    TMaskEdit* mskDataIni = nullptr;
    QLabel* lbla2 = nullptr;
    TMaskEdit* mskDataFim = nullptr;
    QLabel* lblNumeroNF = nullptr;
    QLineEdit* edtNfInicial = nullptr;
    QLabel* lbla = nullptr;
    QLineEdit* edtNfFinal = nullptr;
    QLabel* lblSerie = nullptr;
    QLineEdit* edtSerieIni = nullptr;
    QLabel* lbla1 = nullptr;
    QLineEdit* edtSerieFim = nullptr;
    QGroupBox* grpTipoNota = nullptr;
    QCheckBox* chkNFE = nullptr;
    QCheckBox* chkNFCE = nullptr;
    QCheckBox* chkNFSE = nullptr;
    QGroupBox* grpTipoAmbiente = nullptr;
    QCheckBox* chkProducao = nullptr;
    QCheckBox* chkHomologacao = nullptr;
    QToolButton* btnInfo = nullptr;
    QToolButton* btnConfig = nullptr;
    QLabel* lblInfoESC = nullptr;
    TBotaoImagem* btnDownload = nullptr;
    TBotaoImagem* btnLimpar = nullptr;
    TBotaoImagem* btnSair = nullptr;
    QProgressBar* ProgressBar = nullptr;
    TStatusBar* StatusBar = nullptr;
};
