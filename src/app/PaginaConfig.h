#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TBotaoImagem;
class TControleConfig;
class TDialogoAbrirArquivo;
enum class TPagina;

// The window's settings page (tsConfig): the database's path, user and password, the connection test,
// Save and Cancel. TControleConfig decides and returns the dialogs; here they are shown, the focus moved
// and the fields filled. Which page follows is the window's business: it is told through vAoSalvar and
// vAoCancelar, inside the handler, so that a failure there reaches the same error report.
class TPaginaConfig : public QWidget
{
    Q_OBJECT
public:
    TPaginaConfig(TControleConfig& pControle, QWidget* pParent);

    // Saved: the window goes to the main page, cleared and loaded again.
    std::function<void()> vAoSalvar;
    // Cancel's outcome after its dialogs: the main page, this page, or the window's closing.
    std::function<void(TPagina)> vAoCancelar;

    // Fills the three fields from the configuration file (its dialogs first).
    void CarregaTabConfig();
    // Esc's check of the saved configuration; its dialogs shown.
    bool ValidaConfig();
    bool TestaConexaoBD(const QString& pCaminho, const QString& pUsuario, const QString& pSenha);
    // Save's check of the fields, under the hourglass; the dialogs follow once the cursor is back.
    bool ValidaConexaoBD();
    // Writes the fields into the configuration file, the path field showing the path as saved.
    bool MontaConfigINI();
    // btnCancelar's caption: "&Sair" while no configuration works, "&Cancelar" once one does.
    void DefineCaptionCancelar(const QString& pCaption);

public slots:
    void btnBuscarBDClick();
    void btnTestaConexaoBDClick();
    void btnSalvarClick();
    void btnCancelarClick();

private:
    void CriaControles();
    void DefineOrdemTabulacao();
    void ConectaHandlers();

    TControleConfig& vControle;
    QLabel* lbl1 = nullptr;
    QLineEdit* edtCaminhoBD = nullptr;
    QPushButton* btnBuscarBD = nullptr;
    QLabel* lbl2 = nullptr;
    QLineEdit* edtUsuarioBD = nullptr;
    QLabel* lbl3 = nullptr;
    QLineEdit* mskSenhaBD = nullptr;
    TBotaoImagem* btnTestaConexaoBD = nullptr;
    TBotaoImagem* btnSalvar = nullptr;
    TBotaoImagem* btnCancelar = nullptr;
    TDialogoAbrirArquivo* dlgOpenBD = nullptr;
};
