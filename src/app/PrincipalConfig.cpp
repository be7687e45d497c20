// The window's start-up and its way to and from the settings page: the configuration's decision at
// creation, the page loaded when the window first shows, and the branch list loaded into the grid.
// TControleConfig decides and returns the dialogs; here they are shown and the pages switched.
#include "app/Avisos.h"
#include "app/FiliaisModel.h"
#include "app/Foco.h"
#include "app/MaskEdit.h"
#include "app/PaginaConfig.h"
#include "app/Principal.h"
#include "config/ControleConfig.h"
#include "util/Exception.h"

#include <QCheckBox>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTableView>

namespace {

const QString MSG_FALHA_FILIAIS = QStringLiteral("Falha ao carregar as filiais. Motivo: ");

} // namespace

TControleConfig& TfrmPrincipal::ControleConfig()
{
    return *vControleConfig;
}

// The second step of FormCreate. Its dialogs come while the window is not yet visible, so none of them
// moves the focus.
void TfrmPrincipal::VerificacaoInicial()
{
    const TControleConfig::TDecisaoInicio xDecisao = ControleConfig().DecideInicio();
    MostraAvisos(*this, xDecisao.Avisos);
    if (xDecisao.Pagina == TPagina::Config) {
        pgcPrincipal->setCurrentWidget(tsConfig);
        if (!xDecisao.CaptionCancelar.isEmpty())
            tsConfig->DefineCaptionCancelar(xDecisao.CaptionCancelar);
    }
}

void TfrmPrincipal::FormShow()
{
    if (pgcPrincipal->currentWidget() == tsPrincipal)
        CarregaTabPrincipal();
    else if (pgcPrincipal->currentWidget() == tsConfig)
        tsConfig->CarregaTabConfig();
}

void TfrmPrincipal::CarregaTabPrincipal()
{
    ProgressBar->setValue(0);
    cdsFiliais->Close();
    // The query's own failure already reads "Falha ao carregar as filiais. Motivo: ...".
    const TListaFiliais xFiliais = ControleConfig().CarregaTabPrincipal();
    try {
        cdsFiliais->Open(xFiliais);
        cdsFiliais->First();
        // A single branch must stay ticked: neither the grid nor "Todas" can untick it.
        if (cdsFiliais->RecordCount() == 1) {
            chkTodasFiliais->setEnabled(false);
            dbgFiliais->setEnabled(false);
        }
        dbgFiliaisDblClick();
        if (Foco::PodeReceberFoco(dbgFiliais))
            dbgFiliais->setFocus(Qt::OtherFocusReason);
        else
            Foco::FocaSePuder(mskDataIni);
    } catch (const Exception& xErro) {
        throw Exception(MSG_FALHA_FILIAIS + xErro.Message());
    }
}

void TfrmPrincipal::pgcPrincipalChanging(bool& AllowChange)
{
    AllowChange = false;
}

void TfrmPrincipal::btnConfigClick()
{
    pgcPrincipal->setCurrentWidget(tsConfig);
    tsConfig->CarregaTabConfig();
}
