/*
 * Builds the settings page and drives its three fields: database path, user and password. It shows
 * the dialogs that TControleConfig returns, through MostraAvisos on the whole window. Each
 * button's handler runs through Controles::Protegido. Save checks the connection, writes the file,
 * resets Cancel's caption and then calls vAoSalvar. Cancel asks the controller for the next page
 * and passes it to vAoCancelar. The window chooses which page shows.
 */
#include "app/PaginaConfig.h"

#include "app/Aplicacao.h"
#include "app/Avisos.h"
#include "app/BotaoImagem.h"
#include "app/Controles.h"
#include "app/DialogoArquivo.h"
#include "app/Foco.h"
#include "app/Imagens.h"
#include "app/MessageUtil.h"
#include "app/PastaUsuario.h"
#include "config/ControleConfig.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Controles;

namespace {

const QString FILTRO_BD = QStringLiteral("Banco de Dados Firebird|*.FB;*.FDB;*.GDB | *.fb;*.fdb;*.gdb");
const QString MSG_CONEXAO_OK = QStringLiteral("Conexão realizada com sucesso.");

// The hourglass while alive.
class TCursorEspera
{
public:
    // One override cursor pushed per instance and popped by the destructor. Copying is deleted so
    // that one push is never popped twice.
    TCursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TCursorEspera() { QApplication::restoreOverrideCursor(); }
    TCursorEspera(const TCursorEspera&) = delete;
    TCursorEspera& operator=(const TCursorEspera&) = delete;
};

} // namespace

// The order is required: tab order and connections use the control pointers that CriaControles
// fills, which are null before it runs.
TPaginaConfig::TPaginaConfig(TControleConfig& pControle, QWidget* pParent)
    : QWidget(pParent), vControle(pControle)
{
    setObjectName(QStringLiteral("tsConfig"));
    setWindowTitle(QStringLiteral("Configurações"));
    CriaControles();
    DefineOrdemTabulacao();
    ConectaHandlers();
}

void TPaginaConfig::CriaControles()
{
    QWidget* p = this;
    lbl1 = CriaLabel(p, "lbl1", QStringLiteral("Caminho do banco de dados"), 16, 16);
    edtCaminhoBD = CriaEdit(p, "edtCaminhoBD", QRect(15, 35, 475, 21));
    btnBuscarBD =
        Posiciona(new QPushButton(QStringLiteral(" ..."), p), "btnBuscarBD", QRect(496, 35, 29, 21));
    // A focused push button takes Enter itself and is pressed (outside a dialog only auto-default
    // buttons do).
    btnBuscarBD->setAutoDefault(true);
    lbl2 = CriaLabel(p, "lbl2", QStringLiteral("Usuário"), 16, 72);
    edtUsuarioBD = CriaEdit(p, "edtUsuarioBD", QRect(15, 91, 75, 21));
    lbl3 = CriaLabel(p, "lbl3", QStringLiteral("Senha"), 112, 72);
    mskSenhaBD = CriaEdit(p, "mskSenhaBD", QRect(111, 91, 74, 21));
    mskSenhaBD->setEchoMode(QLineEdit::Password);
    mskSenhaBD->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));

    btnTestaConexaoBD = CriaBotao(p, "btnTestaConexaoBD", QStringLiteral("&Testar Conexão"),
                                  Imagens::TestaConexao(), QRect(15, 223, 98, 50));
    btnSalvar =
        CriaBotao(p, "btnSalvar", QStringLiteral("&Salvar"), Imagens::Salvar(), QRect(349, 223, 88, 50));
    btnCancelar = CriaBotao(p, "btnCancelar", QStringLiteral("&Cancelar"), Imagens::Cancelar(),
                            QRect(437, 223, 88, 50));

    // Parented to the page, so it is deleted with it; the builders above do the same for every
    // control.
    dlgOpenBD = new TDialogoAbrirArquivo(this);
    dlgOpenBD->setObjectName(QStringLiteral("dlgOpenBD"));
    dlgOpenBD->Filter = FILTRO_BD;
}

void TPaginaConfig::DefineOrdemTabulacao()
{
    // Consecutive pairs are chained: seven controls give six setTabOrder calls, from the path
    // field through to Cancel. The labels are left out of the chain.
    const QList<QWidget*> xOrdem = {edtCaminhoBD,      btnBuscarBD, edtUsuarioBD, mskSenhaBD,
                                    btnTestaConexaoBD, btnSalvar,   btnCancelar};
    for (qsizetype i = 1; i < xOrdem.size(); ++i)
        setTabOrder(xOrdem.at(i - 1), xOrdem.at(i));
}

void TPaginaConfig::ConectaHandlers()
{
    // Binds this once, so each connect names only the member handler.
    const auto Protegido = [this](void (TPaginaConfig::*pHandler)()) {
        return Controles::Protegido(this, pHandler);
    };
    // With this as the context object, the connection ends when the page is destroyed.
    connect(btnBuscarBD, &QAbstractButton::clicked, this, Protegido(&TPaginaConfig::btnBuscarBDClick));
    connect(btnTestaConexaoBD, &QAbstractButton::clicked, this,
            Protegido(&TPaginaConfig::btnTestaConexaoBDClick));
    connect(btnSalvar, &QAbstractButton::clicked, this, Protegido(&TPaginaConfig::btnSalvarClick));
    connect(btnCancelar, &QAbstractButton::clicked, this, Protegido(&TPaginaConfig::btnCancelarClick));
}

void TPaginaConfig::DefineCaptionCancelar(const QString& pCaption)
{
    btnCancelar->setText(pCaption);
}

bool TPaginaConfig::ValidaConfig()
{
    const TControleConfig::TResultado xResultado = vControle.ValidaConfig();
    // window() is the top-level window, so a warning's focus name can reach any control there, not
    // only one on this page.
    MostraAvisos(*window(), xResultado.Avisos);
    return xResultado.Ok;
}

bool TPaginaConfig::TestaConexaoBD(const QString& pCaminho, const QString& pUsuario, const QString& pSenha)
{
    const TControleConfig::TResultado xResultado = vControle.TestaConexaoBD(pCaminho, pUsuario, pSenha);
    MostraAvisos(*window(), xResultado.Avisos);
    return xResultado.Ok;
}

bool TPaginaConfig::ValidaConexaoBD()
{
    TControleConfig::TResultado xResultado;
    {
        const TCursorEspera xEspera;
        xResultado =
            vControle.ValidaConexaoBD(edtCaminhoBD->text(), edtUsuarioBD->text(), mskSenhaBD->text());
    }
    MostraAvisos(*window(), xResultado.Avisos);
    return xResultado.Ok;
}

bool TPaginaConfig::MontaConfigINI()
{
    // The path is converted first and written back into the field, so the saved text and the shown
    // text are the same string.
    edtCaminhoBD->setText(TControleConfig::CaminhoBDNativo(edtCaminhoBD->text()));
    return vControle.MontaConfigINI(edtCaminhoBD->text(), edtUsuarioBD->text(), mskSenhaBD->text());
}

void TPaginaConfig::CarregaTabConfig()
{
    // Emptied before loading, so the fields stay blank while the load's dialogs are on screen and
    // only then take the loaded values.
    edtCaminhoBD->clear();
    edtUsuarioBD->clear();
    mskSenhaBD->clear();
    const TControleConfig::TCampos xCampos = vControle.CarregaTabConfig();
    MostraAvisos(*window(), xCampos.Avisos);
    edtCaminhoBD->setText(xCampos.Caminho);
    edtUsuarioBD->setText(xCampos.Usuario);
    mskSenhaBD->setText(xCampos.Senha);
}

void TPaginaConfig::btnBuscarBDClick()
{
    dlgOpenBD->InitialDir = PastaInicialDosSeletores();
    // A cancelled dialog, or one with no file chosen, leaves the path field and the focus as they
    // were.
    if (dlgOpenBD->Execute(window()) && !dlgOpenBD->FileName.isEmpty()) {
        edtCaminhoBD->setText(TControleConfig::CaminhoBDNativo(dlgOpenBD->FileName));
        Foco::FocaSePuder(edtUsuarioBD);
    }
    // Cleared after every outcome, so a name chosen on this click is never read again on a later
    // one.
    dlgOpenBD->FileName.clear();
}

void TPaginaConfig::btnTestaConexaoBDClick()
{
    // On success the confirmation's focus goes to Save, the usual next step after a good test.
    if (TestaConexaoBD(edtCaminhoBD->text(), edtUsuarioBD->text(), mskSenhaBD->text()))
        TMessageUtil::Informacao(MSG_CONEXAO_OK, btnSalvar);
}

void TPaginaConfig::btnSalvarClick()
{
    // A failed check has already shown its dialogs; nothing is written and the page stays.
    if (!ValidaConexaoBD())
        return;
    // A file that cannot be written ends the save here, through the error report: the page stays.
    MontaConfigINI();
    // Set only after the write returns, so the caption changes only once a configuration has been
    // saved.
    btnCancelar->setText(TControleConfig::CAPTION_CANCELAR);
    // An unset callback is skipped; the save still counts as done.
    if (vAoSalvar)
        vAoSalvar();
}

void TPaginaConfig::btnCancelarClick()
{
    // The controller's dialogs are shown before the page changes or the window closes.
    const TControleConfig::TDecisaoSaida xSaida = vControle.DecideCancelar();
    MostraAvisos(*window(), xSaida.Avisos);
    if (vAoCancelar)
        vAoCancelar(xSaida.Pagina);
}
