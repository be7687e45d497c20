// The Download button, and what a download run reads from the main page and shows on it: its branch
// table, boxes and filters, the folder picker, the status bar and the gauge. The run's state, cursor and
// dialogs are TVisaoDownload's.
#include "app/DialogoPasta.h"
#include "app/FiliaisModel.h"
#include "app/MaskEdit.h"
#include "app/PastaUsuario.h"
#include "app/Principal.h"
#include "app/StatusBar.h"
#include "app/VisaoDownload.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProgressBar>

// Runs a whole download and returns when it is over; a failed step leaves the handler as
// "Falha ao realizar download de notas. Motivo: ..." for the application's error report.
void TfrmPrincipal::btnDownloadClick()
{
    vVisaoDownload->Executa();
}

bool TfrmPrincipal::EmDownload() const
{
    return vVisaoDownload->EstadoDownload().vProcessando;
}

void TfrmPrincipal::AbortaDownload()
{
    vVisaoDownload->Aborta();
}

TVisaoDownload& TfrmPrincipal::VisaoDownload()
{
    return *vVisaoDownload;
}

QString TfrmPrincipal::SelecionaPasta()
{
    if (!dlgOpenFolder) {
        dlgOpenFolder = new TDialogoAbrirPasta(this);
        dlgOpenFolder->setObjectName(QStringLiteral("dlgOpenFolder"));
        dlgOpenFolder->Title = QStringLiteral("Selecione a pasta de destino dos XMLs");
        dlgOpenFolder->PickFolders = true;
        dlgOpenFolder->ForceFileSystem = true;
        dlgOpenFolder->PathMustExist = true;
    }
    // Each run's dialog opens without a preset name, whatever way the last one ended.
    struct TLimpaNome
    {
        TDialogoAbrirPasta* vDialogo;
        ~TLimpaNome() { vDialogo->FileName.clear(); }
    } xLimpaNome{dlgOpenFolder};
    dlgOpenFolder->DefaultFolder = PastaInicialDosSeletores();
    return dlgOpenFolder->Execute(this) ? dlgOpenFolder->FileName : QString();
}

const TListaFiliais& TfrmPrincipal::Filiais()
{
    // A row still in edit mode counts with its pending tick.
    if (cdsFiliais->State() == TClientDataSetFiliais::TEstado::dsEdit)
        cdsFiliais->Post();
    return cdsFiliais->Filiais();
}

void TfrmPrincipal::PosicionaFilial(int pLinha)
{
    cdsFiliais->SetRecNo(pLinha + 1);
}

TCaixasDownload TfrmPrincipal::Caixas() const
{
    TCaixasDownload xCaixas;
    xCaixas.NFE = chkNFE->isChecked();
    xCaixas.NFCE = chkNFCE->isChecked();
    xCaixas.NFSE = chkNFSE->isChecked();
    xCaixas.Producao = chkProducao->isChecked();
    xCaixas.Homologacao = chkHomologacao->isChecked();
    return xCaixas;
}

TFiltrosDownload TfrmPrincipal::Filtros() const
{
    TFiltrosDownload xFiltros;
    xFiltros.DataEmissaoInicial = mskDataIni->Text();
    xFiltros.DataEmissaoFinal = mskDataFim->Text();
    xFiltros.NumNfInicial = edtNfInicial->text();
    xFiltros.NumNfFinal = edtNfFinal->text();
    xFiltros.SerieInicial = edtSerieIni->text();
    xFiltros.SerieFinal = edtSerieFim->text();
    return xFiltros;
}

void TfrmPrincipal::StatusPainel(int pPainel, const QString& pTexto)
{
    StatusBar->DefineTextoPainel(pPainel, pTexto);
}

void TfrmPrincipal::MostraGauge(int pMaximo, int pProgresso)
{
    if (pMaximo == 0) {
        ProgressBar->setRange(0, 1);
        ProgressBar->setValue(0);
    } else {
        ProgressBar->setRange(0, pMaximo);
        ProgressBar->setValue(pProgresso);
    }
}
