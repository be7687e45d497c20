/*
 * Builds the program's window. It makes the fixed-size frame and a page stack shifted so that its
 * pages fill the client area. It then adds the main page's controls, its tab order, the settings
 * page and the handlers, in that order, and finally centres the window. Field exits and grid
 * events reach eventFilter through filters on the controls. Every key in the application passes
 * first through a filter installed on the application object, which calls TeclaNaJanela. The
 * settings page reports the end of Save or Cancel through two callbacks, which switch the stack's
 * page or close the window. The first showing centres the window again and runs FormShow under the
 * error report.
 */
#include "app/Principal.h"

#include "app/Aplicacao.h"
#include "app/BotaoImagem.h"
#include "app/Controles.h"
#include "app/FiliaisModel.h"
#include "app/Fontes.h"
#include "app/Gauge.h"
#include "app/GradeFiliais.h"
#include "app/Imagens.h"
#include "app/MaskEdit.h"
#include "app/PaginaConfig.h"
#include "app/PreVisualizacaoTeclado.h"
#include "app/StatusBar.h"
#include "app/VisaoDownload.h"
#include "config/ControleConfig.h"
#include "sistema/Termino.h"
#include "util/GlobalVar.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QWindow>

using namespace Controles;

// Members start in their declaration order, so the controller exists before the download view,
// which receives the window while it is still being built.
TfrmPrincipal::TfrmPrincipal(QWidget* pParent)
    : QWidget(pParent), vControleConfig(std::make_unique<TControleConfig>()),
      vVisaoDownload(std::make_unique<TVisaoDownload>(*this))
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(CAPTION);
    setWindowIcon(Imagens::IconeJanela());
    // No maximize hint, so with the fixed size below the window cannot be enlarged.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(LARGURA, ALTURA);
    setFont(Fontes::Janela());
    setAutoFillBackground(true);

    // The default termination; it can be replaced, since the member is public.
    vSolicitaTermino = [] { QCoreApplication::exit(0); };

    cdsFiliais = new TClientDataSetFiliais(this);
    ImageList = new TImageList(this);

    // The tab row of the page control lies above the client area: its pages fill the window.
    pgcPrincipal = Posiciona(new QStackedWidget(this), "pgcPrincipal", QRect(-2, -22, 549, 327));
    pgcPrincipal->setContentsMargins(4, 24, 4, 4);
    // Created without a parent; addWidget reparents it into the stack.
    tsPrincipal = new QWidget;
    tsPrincipal->setObjectName(QStringLiteral("tsPrincipal"));
    tsPrincipal->setWindowTitle(QStringLiteral("Principal"));
    pgcPrincipal->addWidget(tsPrincipal);

    // The tab order needs the main page's controls, and the connections need both pages. The
    // current page is set after the settings page is added, so the main page is the one shown.
    CriaPaginaPrincipal();
    DefineOrdemTabulacao();
    CriaPaginaConfig();
    ConectaHandlers();
    pgcPrincipal->setCurrentWidget(tsPrincipal);

    // Before the first showing there is no window handle, so this centres by the client size
    // alone. showEvent centres again once the frame is known.
    Centraliza();

    // Last, so every control and connection exists when the start-up check runs.
    FormCreate();
}

TfrmPrincipal::~TfrmPrincipal() = default;

void TfrmPrincipal::CriaPaginaPrincipal()
{
    constexpr int ALTURA_STATUS = 18;
    const int xLargura = 541;
    const int xAltura = 299;

    // The panel takes 299-18 = 281 pixels of height; the status bar fills the last 18, from y 281.
    pnlPrincipal =
        Posiciona(new QFrame(tsPrincipal), "pnlPrincipal", QRect(0, 0, xLargura, xAltura - ALTURA_STATUS));
    QWidget* p = pnlPrincipal;

    lblFilial = CriaLabel(p, "lblFilial", QStringLiteral("Filiais"), 5, 6);
    chkTodasFiliais = CriaCheck(p, "chkTodasFiliais", QStringLiteral("Todas"), QRect(263, 2, 49, 17));
    dbgFiliais = Posiciona(new QTableView(p), "dbgFiliais", QRect(5, 25, 307, 157));
    ConfiguraGradeFiliais();

    lblPeriodo = CriaLabel(p, "lblPeriodo", QStringLiteral("Período"), 337, 28);
    mskDataIni =
        Posiciona(new TMaskEdit(QStringLiteral("!99/99/9999;1;_"), p), "mskDataIni", QRect(375, 25, 70, 21));
    lbla2 = CriaLabel(p, "lbla2", QStringLiteral("a"), 451, 28);
    mskDataFim =
        Posiciona(new TMaskEdit(QStringLiteral("!99/99/9999;1;_"), p), "mskDataFim", QRect(463, 25, 70, 21));

    lblNumeroNF = CriaLabel(p, "lblNumeroNF", QStringLiteral("Número NF"), 320, 55);
    // Note numbers are limited to 8 characters and series (below) to 2.
    edtNfInicial = CriaEdit(p, "edtNfInicial", QRect(375, 52, 70, 21), 8);
    lbla = CriaLabel(p, "lbla", QStringLiteral("a"), 451, 55);
    edtNfFinal = CriaEdit(p, "edtNfFinal", QRect(463, 52, 70, 21), 8);

    lblSerie = CriaLabel(p, "lblSerie", QStringLiteral("Série"), 349, 82);
    edtSerieIni = CriaEdit(p, "edtSerieIni", QRect(375, 79, 25, 21), 2);
    lbla1 = CriaLabel(p, "lbla1", QStringLiteral("a"), 408, 83);
    edtSerieFim = CriaEdit(p, "edtSerieFim", QRect(420, 79, 25, 21), 2);

    // Typed characters go through VerificaTecladoNumerico; pasted text must be digits as well.
    const QRegularExpression xSoDigitos(QStringLiteral("[0-9]*"));
    // Each validator is parented to its edit and deleted with it. [0-9]* also accepts an empty
    // field.
    for (QLineEdit* xEdit : {edtNfInicial, edtNfFinal, edtSerieIni, edtSerieFim})
        xEdit->setValidator(new QRegularExpressionValidator(xSoDigitos, xEdit));

    grpTipoNota =
        Posiciona(new QGroupBox(QStringLiteral("Tipo NF"), p), "grpTipoNota", QRect(329, 102, 204, 40));
    chkNFE = CriaCheck(grpTipoNota, "chkNFE", QStringLiteral("NF-e"), QRect(10, 18, 55, 17));
    chkNFCE = CriaCheck(grpTipoNota, "chkNFCE", QStringLiteral("NFC-e"), QRect(74, 18, 60, 17));
    chkNFSE = CriaCheck(grpTipoNota, "chkNFSE", QStringLiteral("NFS-e"), QRect(140, 18, 58, 17));

    grpTipoAmbiente = Posiciona(new QGroupBox(QStringLiteral("Tipo Ambiente"), p), "grpTipoAmbiente",
                                QRect(329, 143, 204, 40));
    chkProducao =
        CriaCheck(grpTipoAmbiente, "chkProducao", QStringLiteral("Produção"), QRect(10, 18, 75, 17));
    chkHomologacao =
        CriaCheck(grpTipoAmbiente, "chkHomologacao", QStringLiteral("Homologação"), QRect(100, 18, 98, 17));

    btnInfo = CriaBotaoImagem(p, "btnInfo", Imagens::Informacao(), QRect(5, 188, 28, 29));
    btnConfig = CriaBotaoImagem(p, "btnConfig", Imagens::Engrenagens(), QRect(5, 218, 28, 29));
    lblInfoESC = CriaLabel(p, "lblInfoESC", QStringLiteral("Tecla <ESC> interrompe o download"), 39, 234);

    btnDownload = CriaBotao(p, "btnDownload", QStringLiteral("&Download"), Imagens::Download(),
                            QRect(269, 197, 88, 50));
    btnLimpar =
        CriaBotao(p, "btnLimpar", QStringLiteral("&Limpar"), Imagens::Vassoura(), QRect(357, 197, 88, 50));
    btnSair = CriaBotao(p, "btnSair", QStringLiteral("&Sair"), Imagens::Sair(), QRect(445, 197, 88, 50));

    ProgressBar = Posiciona(new TGauge(p), "ProgressBar", QRect(1, 249, 537, 25));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);

    // Parented to the page, not to the panel, since it lies below the panel's 281 pixels.
    StatusBar = Posiciona(new TStatusBar({220, 300}, tsPrincipal), "StatusBar",
                          QRect(0, xAltura - ALTURA_STATUS, xLargura, ALTURA_STATUS));
}

void TfrmPrincipal::CriaPaginaConfig()
{
    // The page shares the window's controller, which outlives it because the window owns both.
    tsConfig = new TPaginaConfig(*vControleConfig, pgcPrincipal);
    pgcPrincipal->addWidget(tsConfig);
    // The order is page switch, then clearing, then loading: the branch grid is reloaded with the
    // main page already current.
    tsConfig->vAoSalvar = [this] {
        pgcPrincipal->setCurrentWidget(tsPrincipal);
        LimpaCampos();
        CarregaTabPrincipal();
    };
    tsConfig->vAoCancelar = [this](TPagina pPagina) {
        switch (pPagina) {
        case TPagina::Principal:
            pgcPrincipal->setCurrentWidget(tsPrincipal);
            break;
        // Cancel stays on the settings page; nothing changes.
        case TPagina::Config:
            break;
        case TPagina::FecharJanela:
            // close() sends a close event, which goes through closeEvent like any other close
            // request.
            close();
            break;
        }
    };
}

void TfrmPrincipal::DefineOrdemTabulacao()
{
    // Sixteen controls give fifteen links. The Todas box comes last, after Sair, though it sits
    // above the grid.
    const QList<QWidget*> xPrincipal = {dbgFiliais,  mskDataIni,  mskDataFim,  edtNfInicial,
                                        edtNfFinal,  edtSerieIni, edtSerieFim, chkNFE,
                                        chkNFCE,     chkNFSE,     chkProducao, chkHomologacao,
                                        btnDownload, btnLimpar,   btnSair,     chkTodasFiliais};
    for (qsizetype i = 1; i < xPrincipal.size(); ++i)
        setTabOrder(xPrincipal.at(i - 1), xPrincipal.at(i));
}

void TfrmPrincipal::ConectaHandlers()
{
    const auto Protegido = [this](void (TfrmPrincipal::*pHandler)()) {
        return Controles::Protegido(this, pHandler);
    };
    connect(btnSair, &QAbstractButton::clicked, this, Protegido(&TfrmPrincipal::btnSairClick));
    connect(btnLimpar, &QAbstractButton::clicked, this, Protegido(&TfrmPrincipal::btnLimparClick));
    connect(btnInfo, &QAbstractButton::clicked, this, Protegido(&TfrmPrincipal::btnInfoClick));
    connect(btnDownload, &QAbstractButton::clicked, this, Protegido(&TfrmPrincipal::btnDownloadClick));
    connect(btnConfig, &QAbstractButton::clicked, this, Protegido(&TfrmPrincipal::btnConfigClick));
    // Every change of the box, by the user or by code, runs its handler.
    connect(chkTodasFiliais, &QCheckBox::toggled, this, Protegido(&TfrmPrincipal::chkTodasFiliaisClick));

    // The window's eventFilter receives each of these fields' events before the field does, which
    // is how field exits and numeric keys are handled.
    for (QWidget* xCampo : {static_cast<QWidget*>(mskDataIni), static_cast<QWidget*>(mskDataFim),
                            static_cast<QWidget*>(edtNfInicial), static_cast<QWidget*>(edtNfFinal),
                            static_cast<QWidget*>(edtSerieIni), static_cast<QWidget*>(edtSerieFim)})
        xCampo->installEventFilter(this);
    dbgFiliais->installEventFilter(this);
    // The grid's mouse events arrive at its viewport, not at the view, so both need the filter.
    dbgFiliais->viewport()->installEventFilter(this);

    // Installed on the application object, this filter sees every event of every object before its
    // target. It is parented to the window and deleted with it.
    auto* xPrevia = new TPreVisualizacaoTeclado(
        this, [this](QKeyEvent* pEvento, QWidget* pControle) { return TeclaNaJanela(pEvento, pControle); });
    QCoreApplication::instance()->installEventFilter(xPrevia);
}

void TfrmPrincipal::FormCreate()
{
    // CAPTION ends in " - ", so the version follows the separator.
    setWindowTitle(windowTitle() + MVersaoSoftware);
    VerificacaoInicial();
}

// The whole window, frame and title bar included, in the middle of the screen's free area. Before the
// window first shows its frame is not known yet and the client area stands for it.
void TfrmPrincipal::Centraliza()
{
    const QScreen* xTela = QGuiApplication::primaryScreen();
    // With no primary screen the window stays where it is.
    if (!xTela)
        return;
    // Without a native window yet, the margins are zero and only the client size is centred.
    const QMargins xMoldura = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    QRect xJanela(QPoint(0, 0), size().grownBy(xMoldura));
    // Example with zero margins on an available area of 1920x1040 at the origin: its center is
    // (959,519), and the 543x305 rectangle's top-left becomes (959-271, 519-152) = (688,367).
    xJanela.moveCenter(xTela->availableGeometry().center());
    // A window's position is its frame's.
    move(xJanela.topLeft());
}

void TfrmPrincipal::showEvent(QShowEvent* pEvento)
{
    QWidget::showEvent(pEvento);
    // A window shown again after being hidden or minimized receives another show event; the flag
    // limits centring and FormShow to the first one.
    if (vMostrada)
        return;
    vMostrada = true;
    Centraliza();
    // FormShow runs under the same error report as the button handlers, so a failure there is
    // reported instead of escaping the event.
    TAplicacao::ExecutaProtegido([this] { FormShow(); });
}
