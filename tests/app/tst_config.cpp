// The settings page and the start-up flow of the window: which page opens, with which dialogs, for each
// state of Tarnwick.ini; Save, Cancel, Esc, the connection test, the file picker; the branch list loaded
// from a database of the embedded engine into the grid.
#include "ApresentadorRoteirizado.h"
#include "ConfigTeste.h"
#include "Controle.h"
#include "TesteApp.h"
#include "app/BotaoImagem.h"
#include "app/DialogoArquivo.h"
#include "app/FiliaisModel.h"
#include "app/Principal.h"
#include "config/ControleConfig.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <memory>

namespace {

const QString MSG_SEM_ARQUIVO = QStringLiteral("Arquivo de configuração não encontrado.");
// The longer warning, expected only when the file disappears after a configuration was already
// loaded during the run (see configComArquivoApagado), as opposed to MSG_SEM_ARQUIVO at a first
// start.
const QString MSG_SEM_ARQUIVO_COM_COPIA = QStringLiteral(
    "Arquivo de configuração não encontrado.\r\nSerão utilizadas as configurações que já foram "
    "carregadas pelo sistema.\r\n\r\nCaso deseje recriar o arquivo de configuração, clique em Salvar.");
// Only a prefix: the window appends the engine's reason after it, so every test matches this text
// with startsWith and never with equality.
const QString MSG_CONEXAO_FALHOU = QStringLiteral("Conexão com banco de dados falhou. Motivo: \r\n");
// Expected when the stored password cannot be decoded; the start-up still reaches the settings
// page and the password field is left empty.
const QString MSG_SENHA_ILEGIVEL =
    QStringLiteral("Senha do banco de dados gravada no arquivo de configuração não é válida.\r\n"
                   "Informe a senha novamente e clique em Salvar.");

// Accented names and a euro sign, paired with 14-digit CGC values. inicioComFiliais takes the
// first n entries with mid(0, n), so this order fixes the expected marks, the row codes and the
// descriptions.
const QList<std::pair<QString, QString>> FILIAIS_ACENTUADAS = {
    {QStringLiteral("Filial São João"), QStringLiteral("11222333000181")},
    {QStringLiteral("Açaí Ltda"), QStringLiteral("45723174000110")},
    {QStringLiteral("Café €"), QStringLiteral("60701190000104")},
};

// A dialog as "Kind|text".
QStringList Resumo(const QList<TDialogoMensagem>& pDialogos)
{
    QStringList xLinhas;
    for (const TDialogoMensagem& xDialogo : pDialogos) {
        // Any kind other than the first three falls through to "Pergunta", so a further message
        // kind would be summarised as a question.
        const char* xTipo = xDialogo.Tipo == TTipoMensagem::Alerta       ? "Alerta"
                            : xDialogo.Tipo == TTipoMensagem::Erro       ? "Erro"
                            : xDialogo.Tipo == TTipoMensagem::Informacao ? "Info"
                                                                         : "Pergunta";
        // The same "Kind|text" form is used by every expected list in the data functions, e.g.
        // "Alerta|Caminho do banco de dados não informado.".
        xLinhas.append(QLatin1String(xTipo) + u'|' + xDialogo.Texto);
    }
    return xLinhas;
}

// Stands in for the file picker: records each dialog and answers from its script (nothing: cancelled).
class TDialogoArquivoRoteirizado : public TApresentadorDialogoArquivo
{
public:
    // Keeps whatever Define returns and hands it back to Define in the destructor. Copies are
    // deleted because two copies would both hand back the same earlier presenter.
    TDialogoArquivoRoteirizado() { vAnterior = Define(this); }
    ~TDialogoArquivoRoteirizado() override { Define(vAnterior); }
    TDialogoArquivoRoteirizado(const TDialogoArquivoRoteirizado&) = delete;
    TDialogoArquivoRoteirizado& operator=(const TDialogoArquivoRoteirizado&) = delete;

    // Every call records its filter and initial file name, cancelled calls included. Answers are
    // taken in queue order, and both an empty queue and a nullopt entry mean the user cancelled.
    std::optional<QString> Apresenta(const TDialogoAbrirArquivo& pDialogo, QWidget*) override
    {
        Filtros.append(pDialogo.Filter);
        NomesIniciais.append(pDialogo.FileName);
        return Respostas.isEmpty() ? std::nullopt : Respostas.takeFirst();
    }

    // Scripted answers, consumed front first; e.g. {path, nullopt} chooses a file on the first
    // call and cancels the second.
    QList<std::optional<QString>> Respostas;
    QStringList Filtros;
    QStringList NomesIniciais;

private:
    // Presenter that was in place before this one; it is restored on destruction.
    TApresentadorDialogoArquivo* vAnterior = nullptr;
};

// The window created in the test's working directory; the dialogs of its creation are kept apart from
// those that come once it is shown.
struct TJanela
{
    // Declared before Janela, so it is constructed first and is already in place when the window's
    // constructor raises its start-up dialogs. It is also destroyed after the window.
    TApresentadorRoteirizado Apresentador;
    std::unique_ptr<TfrmPrincipal> Janela;
    QStringList DialogosCriacao;
    // Counts calls to the window's vSolicitaTermino callback; cancelar expects 1 after confirming
    // the exit and 0 otherwise.
    int Terminos = 0;

    TJanela()
    {
        Janela = std::make_unique<TfrmPrincipal>();
        // The callback is replaced only after construction, so a termination requested inside the
        // constructor would not be counted.
        Janela->vSolicitaTermino = [this] { ++Terminos; };
        // Start-up dialogs are saved and then cleared, so Dialogos() afterwards lists only what
        // appears from showing the window onward.
        DialogosCriacao = Resumo(Apresentador.Dialogos);
        Apresentador.Limpa();
    }

    bool Mostra()
    {
        Janela->show();
        Janela->activateWindow();
        // Returns false if the window does not become active within QTest's timeout; callers wrap
        // it in QVERIFY. Some dialogs, such as the missing-file warning, appear only at this
        // point.
        return QTest::qWaitForWindowActive(Janela.get());
    }

    QStringList Dialogos() const { return Resumo(Apresentador.Dialogos); }
    // Compares the current page of pgcPrincipal with the named page widget; NaConfig and
    // NaPrincipal are false together only when another page is current.
    bool NaConfig() const
    {
        return Controle<QStackedWidget>(*Janela, "pgcPrincipal")->currentWidget() ==
               Controle<QWidget>(*Janela, "tsConfig");
    }
    bool NaPrincipal() const
    {
        return Controle<QStackedWidget>(*Janela, "pgcPrincipal")->currentWidget() ==
               Controle<QWidget>(*Janela, "tsPrincipal");
    }
    QString Foco() const
    {
        // Yields an empty name when no widget has focus, so a focus comparison fails instead of
        // dereferencing null.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    // Joins each branch's CHECKED value into one string; three branches give "SNN" in
    // inicioComFiliais, and a branch list that was never loaded gives an empty string.
    QString Marcas() const
    {
        QString xMarcas;
        for (const TFilial& xFilial : Controle<TClientDataSetFiliais>(*Janela, "cdsFiliais")->Filiais())
            xMarcas += xFilial.CHECKED;
        return xMarcas;
    }

    // Sets the text directly, with no key events. The password field is looked up as a QLineEdit
    // despite its msk prefix.
    void Preenche(const QString& pCaminho, const QString& pUsuario, const QString& pSenha)
    {
        Controle<QLineEdit>(*Janela, "edtCaminhoBD")->setText(pCaminho);
        Controle<QLineEdit>(*Janela, "edtUsuarioBD")->setText(pUsuario);
        Controle<QLineEdit>(*Janela, "mskSenhaBD")->setText(pSenha);
    }

    void Esc()
    {
        // Sends Esc to the focused widget, or to the window itself when nothing has focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Janela.get(),
                        Qt::Key_Escape);
    }
};

} // namespace

// Each slot runs against a fresh TAmbienteConfig and TJanela; the _data slots feed rows to the
// slot of the same name.
class TesteConfig : public QObject
{
    Q_OBJECT
private slots:
    void inicioSemConfiguracaoValida_data();
    void inicioSemConfiguracaoValida();
    void inicioComFiliais_data();
    void inicioComFiliais();
    void senhaComGrupoIncompleto_data();
    void senhaComGrupoIncompleto();
    void salvar();
    void salvarRecusado_data();
    void salvarRecusado();
    void salvarSemPermissaoDeGravar();
    void cancelar_data();
    void cancelar();
    void esc();
    void testarConexao();
    void configComArquivoApagado();
    void buscarBanco();
    void filtroDoDialogo();
    void paginaSoMudaPorCodigo();
};

void TesteConfig::inicioSemConfiguracaoValida_data()
{
    // Rows also use %PASTA%, replaced with the test's temporary folder.
    QTest::addColumn<QString>("caminho"); // %BANCO%: the test database; "-": no file at all
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senhaGravada");
    QTest::addColumn<QStringList>("dialogosCriacao");
    QTest::addColumn<QStringList>("dialogosAoMostrar");
    QTest::addColumn<QString>("senhaNoCampo");

    // The encoded form of masterkey, so rows with a readable stored password expect "masterkey" in
    // the password field.
    const QString xSenha = TAmbienteConfig::Codifica(QStringLiteral("masterkey"));
    // With no file, nothing appears while the window is built; the warning comes only once the
    // window is shown.
    QTest::newRow("sem arquivo") << "-"
                                 << ""
                                 << "" << QStringList{} << QStringList{"Alerta|" + MSG_SEM_ARQUIVO} << "";
    // Each empty-field row raises a single alert during creation and nothing when shown, and the
    // stored password is still decoded into the field.
    QTest::newRow("caminho vazio") << ""
                                   << "SYSDBA" << xSenha
                                   << QStringList{"Alerta|Caminho do banco de dados não informado."}
                                   << QStringList{} << "masterkey";
    QTest::newRow("usuario vazio") << "%BANCO%"
                                   << "" << xSenha
                                   << QStringList{"Alerta|Usuário do banco de dados não informado."}
                                   << QStringList{} << "masterkey";
    // Start-up uses "não informado" wording, while Save uses "não pode ficar em branco" (see
    // salvarRecusado_data).
    QTest::newRow("senha vazia") << "%BANCO%"
                                 << "SYSDBA"
                                 << "" << QStringList{"Alerta|Senha do banco de dados não informado."}
                                 << QStringList{} << "";
    // An absolute path to a missing file; the engine refuses it, and only the fixed prefix of the
    // error is listed.
    QTest::newRow("conexao falha") << "%PASTA%/nao-existe.fdb"
                                   << "SYSDBA" << xSenha << QStringList{"Erro|" + MSG_CONEXAO_FALHOU}
                                   << QStringList{} << "masterkey";
    // A file edited by hand: the start-up goes on and the settings page says what is wrong.
    QTest::newRow("senha ilegivel") << "%BANCO%"
                                    << "SYSDBA"
                                    << "abcdef" << QStringList{}
                                    << QStringList{"Alerta|" + MSG_SENHA_ILEGIVEL} << "";
}

void TesteConfig::inicioSemConfiguracaoValida()
{
    QFETCH(QString, caminho);
    QFETCH(QString, usuario);
    QFETCH(QString, senhaGravada);
    QFETCH(QStringList, dialogosCriacao);
    QFETCH(QStringList, dialogosAoMostrar);
    QFETCH(QString, senhaNoCampo);

    TAmbienteConfig xAmbiente;
    // The database is created in every row, including "-" and the failing-path row, so %BANCO%
    // always has a target.
    const QString xBanco = xAmbiente.CriaBanco(QStringLiteral("filiais.fdb"), FILIAIS_ACENTUADAS);
    // The calls chain because QString::replace returns the string it modified.
    caminho.replace(QStringLiteral("%BANCO%"), xBanco)
        .replace(QStringLiteral("%PASTA%"), xAmbiente.Pasta.path());
    // "-" skips GravaIni entirely, so no ini file exists.
    if (caminho != u"-")
        xAmbiente.GravaIni(caminho, usuario, senhaGravada);

    TJanela t;
    // The connection failure carries the client's reason after the fixed text.
    if (!dialogosCriacao.isEmpty() && dialogosCriacao.first().startsWith(u"Erro|")) {
        QCOMPARE(t.DialogosCriacao.size(), 1);
        QVERIFY2(t.DialogosCriacao.first().startsWith(dialogosCriacao.first()),
                 qPrintable(t.DialogosCriacao.first()));
        QVERIFY(t.DialogosCriacao.first().size() > dialogosCriacao.first().size());
    } else {
        QCOMPARE(t.DialogosCriacao, dialogosCriacao);
    }
    QVERIFY(t.NaConfig());
    // Without a usable configuration the cancel button reads "&Sair"; the & marks the mnemonic
    // letter.
    QCOMPARE(Controle<TBotaoImagem>(*t.Janela, "btnCancelar")->text(), QStringLiteral("&Sair"));

    QVERIFY(t.Mostra());
    QCOMPARE(t.Dialogos(), dialogosAoMostrar);
    QVERIFY(t.NaConfig());
    // The "-" row expects an empty path field rather than the literal "-".
    QCOMPARE(Controle<QLineEdit>(*t.Janela, "edtCaminhoBD")->text(), caminho == u"-" ? QString() : caminho);
    QCOMPARE(Controle<QLineEdit>(*t.Janela, "edtUsuarioBD")->text(), usuario);
    QCOMPARE(Controle<QLineEdit>(*t.Janela, "mskSenhaBD")->text(), senhaNoCampo);
    // Passes if the branch dataset is closed, or open but empty.
    QVERIFY(!Controle<TClientDataSetFiliais>(*t.Janela, "cdsFiliais")->Active() ||
            Controle<TClientDataSetFiliais>(*t.Janela, "cdsFiliais")->IsEmpty());
}

void TesteConfig::inicioComFiliais_data()
{
    QTest::addColumn<int>("quantidade");
    QTest::addColumn<QString>("marcas");
    QTest::addColumn<bool>("gradeHabilitada");
    QTest::addColumn<QString>("foco");

    // With exactly one branch the grid and the "all branches" box are disabled and focus skips to
    // mskDataIni. With zero or several branches the grid stays enabled and takes focus.
    QTest::newRow("varias filiais") << 3 << "SNN" << true << "dbgFiliais";
    QTest::newRow("uma filial") << 1 << "S" << false << "mskDataIni";
    QTest::newRow("nenhuma filial") << 0 << "" << true << "dbgFiliais";
}

void TesteConfig::inicioComFiliais()
{
    QFETCH(int, quantidade);
    QFETCH(QString, marcas);
    QFETCH(bool, gradeHabilitada);
    QFETCH(QString, foco);

    TAmbienteConfig xAmbiente;
    // Configura writes both the database and a valid ini, so the start-up goes straight to the
    // main page.
    xAmbiente.Configura(FILIAIS_ACENTUADAS.mid(0, quantidade));
    TJanela t;
    QCOMPARE(t.DialogosCriacao, QStringList{});
    QVERIFY(t.NaPrincipal());
    QCOMPARE(Controle<TBotaoImagem>(*t.Janela, "btnCancelar")->text(), QStringLiteral("&Cancelar"));

    QVERIFY(t.Mostra());
    QCOMPARE(t.Dialogos(), QStringList{});
    QVERIFY(t.NaPrincipal());
    QVERIFY(Controle<TClientDataSetFiliais>(*t.Janela, "cdsFiliais")->Active());
    QCOMPARE(t.Marcas(), marcas);
    QCOMPARE(Controle<QTableView>(*t.Janela, "dbgFiliais")->isEnabled(), gradeHabilitada);
    QCOMPARE(Controle<QCheckBox>(*t.Janela, "chkTodasFiliais")->isEnabled(), gradeHabilitada);
    QCOMPARE(t.Foco(), foco);

    // The accented names reach the grid as the database holds them.
    const QAbstractItemModel* xModelo = Controle<QTableView>(*t.Janela, "dbgFiliais")->model();
    QCOMPARE(xModelo->rowCount(), quantidade);
    for (int i = 0; i < quantidade; ++i) {
        // Pads to two digits with zeros: row 0 gives "01", so the first description expected is
        // "01 - Filial São João".
        const QString xCodigo = QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0'));
        QCOMPARE(xModelo->data(xModelo->index(i, TClientDataSetFiliais::DESCRICAO)).toString(),
                 xCodigo + QStringLiteral(" - ") + FILIAIS_ACENTUADAS[i].first);
        QCOMPARE(xModelo->data(xModelo->index(i, TClientDataSetFiliais::CGC)).toString(),
                 FILIAIS_ACENTUADAS[i].second);
    }
}

void TesteConfig::senhaComGrupoIncompleto_data()
{
    QTest::addColumn<QString>("senhaGravada");
    const QString xSenha = TAmbienteConfig::Codifica(QStringLiteral("masterkey"));
    // Extra digits appended after the full encoded masterkey.
    QTest::newRow("um digito a mais") << xSenha + u'7';
    QTest::newRow("dois digitos a mais") << xSenha + QStringLiteral("07");
    // A short value: one whole group and one spare digit.
    QTest::newRow("um grupo e um digito") << QStringLiteral("0971");
}

// A stored password one or two digits past its last whole group: those digits are ignored, at start-up
// (the connection gets the decoded password) and on the settings page (the field shows it).
void TesteConfig::senhaComGrupoIncompleto()
{
    QFETCH(QString, senhaGravada);
    // Rows shorter than 9 characters expect "a". This relies on the encoded masterkey rows being
    // at least 9 characters long, so only "0971" expects "a".
    const QString xEsperada = senhaGravada.size() < 9 ? QStringLiteral("a") : QStringLiteral("masterkey");
    TAmbienteConfig xAmbiente;
    const QString xBanco = xAmbiente.CriaBanco(QStringLiteral("filiais.fdb"), FILIAIS_ACENTUADAS);
    xAmbiente.GravaIni(xBanco, QStringLiteral("SYSDBA"), senhaGravada);

    TJanela t;
    QCOMPARE(t.DialogosCriacao, QStringList{});
    QVERIFY(t.NaPrincipal());
    // The connection object holds the decoded password itself, with the spare digits dropped.
    QCOMPARE(t.Janela->ControleConfig().cnCorvane().Password(), xEsperada);
    QVERIFY(t.Mostra());
    QCOMPARE(t.Marcas(), QStringLiteral("SNN"));

    // Opening settings from the main page re-reads the file; no dialog is expected because the
    // file is still there.
    QTest::mouseClick(Controle<QToolButton>(*t.Janela, "btnConfig"), Qt::LeftButton);
    QVERIFY(t.NaConfig());
    QCOMPARE(t.Dialogos(), QStringList{});
    QCOMPARE(Controle<QLineEdit>(*t.Janela, "mskSenhaBD")->text(), xEsperada);
}

// Starts with no file, fills the fields and saves: the file is written, the branches load and the
// main page opens.
void TesteConfig::salvar()
{
    TAmbienteConfig xAmbiente;
    const QString xBanco = xAmbiente.CriaBanco(QStringLiteral("filiais.fdb"), FILIAIS_ACENTUADAS);
    TJanela t;
    QVERIFY(t.Mostra());
    QVERIFY(t.NaConfig());
    // Discards the missing-file warning from showing, so only dialogs caused by Save are checked.
    t.Apresentador.Limpa();
    // A filter typed before is cleared by the save.
    Controle<QLineEdit>(*t.Janela, "edtSerieIni")->setText(QStringLiteral("5"));

    t.Preenche(xBanco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    QTest::mouseClick(Controle<TBotaoImagem>(*t.Janela, "btnSalvar"), Qt::LeftButton);

    QCOMPARE(t.Dialogos(), QStringList{});
    QVERIFY(t.NaPrincipal());
    QCOMPARE(Controle<TBotaoImagem>(*t.Janela, "btnCancelar")->text(), QStringLiteral("&Cancelar"));
    QCOMPARE(t.Marcas(), QStringLiteral("SNN"));
    QCOMPARE(Controle<QLineEdit>(*t.Janela, "edtSerieIni")->text(), QString());
    QCOMPARE(t.Foco(), QStringLiteral("dbgFiliais"));
    // No override cursor may remain after saving, so any busy cursor set during the save was
    // restored.
    QVERIFY(!QApplication::overrideCursor());

    QFile xIni(xAmbiente.Ini());
    QVERIFY(xIni.open(QIODevice::ReadOnly));
    const QString xTexto = QString::fromLatin1(xIni.readAll());
    QVERIFY2(xTexto.contains(QStringLiteral("Caminho=") + xBanco), qPrintable(xTexto));
    QVERIFY(xTexto.contains(QStringLiteral("Usuario=SYSDBA")));
    // The stored password is checked verbatim in its encoded digit form.
    QVERIFY(xTexto.contains(QStringLiteral("Senha=121101107114101116115097109")));

    // The next start finds the saved file and opens on the main page.
    TJanela xSegunda;
    QCOMPARE(xSegunda.DialogosCriacao, QStringList{});
    QVERIFY(xSegunda.NaPrincipal());
}

// Each row has exactly one bad field, so the order in which Save checks fields is not exercised.
// Each expects one alert, with focus moved to that field.
void TesteConfig::salvarRecusado_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QStringList>("dialogos");
    QTest::addColumn<QString>("foco");

    QTest::newRow("caminho vazio")
        << ""
        << "SYSDBA"
        << "masterkey" << QStringList{"Alerta|Caminho do banco de dados não pode ficar em branco."}
        << "edtCaminhoBD";
    // Save checks that the file exists, while the connection test sends a missing path to the
    // engine (see testarConexao).
    QTest::newRow("arquivo inexistente")
        << "%PASTA%/nada.fdb"
        << "SYSDBA"
        << "masterkey" << QStringList{"Alerta|Caminho do banco de dados não é válido."} << "edtCaminhoBD";
    QTest::newRow("usuario vazio")
        << "%BANCO%"
        << ""
        << "masterkey" << QStringList{"Alerta|Usuário do banco de dados não pode ficar em branco."}
        << "edtUsuarioBD";
    QTest::newRow("senha vazia") << "%BANCO%"
                                 << "SYSDBA"
                                 << ""
                                 << QStringList{"Alerta|Senha do banco de dados não pode ficar em branco."}
                                 << "mskSenhaBD";
}

void TesteConfig::salvarRecusado()
{
    QFETCH(QString, caminho);
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(QStringList, dialogos);
    QFETCH(QString, foco);

    TAmbienteConfig xAmbiente;
    const QString xBanco = xAmbiente.CriaBanco(QStringLiteral("filiais.fdb"), FILIAIS_ACENTUADAS);
    caminho.replace(QStringLiteral("%BANCO%"), xBanco)
        .replace(QStringLiteral("%PASTA%"), xAmbiente.Pasta.path());
    TJanela t;
    QVERIFY(t.Mostra());
    t.Apresentador.Limpa();
    t.Preenche(caminho, usuario, senha);
    // Focus starts on Save, so the focus check proves the window moved it to the offending field.
    Controle<TBotaoImagem>(*t.Janela, "btnSalvar")->setFocus();
    QTest::mouseClick(Controle<TBotaoImagem>(*t.Janela, "btnSalvar"), Qt::LeftButton);

    QCOMPARE(t.Dialogos(), dialogos);
    QCOMPARE(t.Foco(), foco);
    QVERIFY(t.NaConfig());
    QCOMPARE(Controle<TBotaoImagem>(*t.Janela, "btnCancelar")->text(), QStringLiteral("&Sair"));
    // A refused save writes no ini file.
    QVERIFY(!QFile::exists(xAmbiente.Ini()));
    QVERIFY(!QApplication::overrideCursor());
}

void TesteConfig::salvarSemPermissaoDeGravar()
{
    TAmbienteConfig xAmbiente;
    const QString xBanco = xAmbiente.CriaBanco(QStringLiteral("filiais.fdb"), FILIAIS_ACENTUADAS);
    TJanela t;
    QVERIFY(t.Mostra());
    t.Apresentador.Limpa();
    // A folder where the file should be: the writer cannot create it.
    QVERIFY(QDir(xAmbiente.Pasta.path()).mkdir(QStringLiteral("Tarnwick.ini")));
    t.Preenche(xBanco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    QTest::mouseClick(Controle<TBotaoImagem>(*t.Janela, "btnSalvar"), Qt::LeftButton);

    // Only the kind is checked, because the text comes from the failed write.
    QCOMPARE(t.Apresentador.Dialogos.size(), 1);
    QCOMPARE(t.Apresentador.Dialogos.first().Tipo, TTipoMensagem::Erro);
    QVERIFY(t.NaConfig());
    QCOMPARE(Controle<TBotaoImagem>(*t.Janela, "btnCancelar")->text(), QStringLiteral("&Sair"));
    QVERIFY(!Controle<TClientDataSetFiliais>(*t.Janela, "cdsFiliais")->Active() ||
            Controle<TClientDataSetFiliais>(*t.Janela, "cdsFiliais")->IsEmpty());
}

void TesteConfig::cancelar_data()
{
    QTest::addColumn<QString>("situacao");
    QTest::addColumn<QList<int>>("respostas");
    QTest::addColumn<QStringList>("dialogos");
    QTest::addColumn<bool>("principal");
    QTest::addColumn<int>("terminos");

    // respostas are the scripted answers to the exit question: SIM ends the run once through
    // vSolicitaTermino, and NAO keeps the window open.
    QTest::newRow("sem arquivo, confirma sair")
        << "sem arquivo" << QList<int>{TApresentadorRoteirizado::SIM}
        << QStringList{"Pergunta|Deseja realmente sair?"} << false << 1;
    QTest::newRow("sem arquivo, desiste") << "sem arquivo" << QList<int>{TApresentadorRoteirizado::NAO}
                                          << QStringList{"Pergunta|Deseja realmente sair?"} << false << 0;
    // A configuration was loaded during the run: the main page opens, with no branches.
    QTest::newRow("conexao falha") << "falha" << QList<int>{} << QStringList{"Erro|" + MSG_CONEXAO_FALHOU}
                                   << true << 0;
    QTest::newRow("configuracao valida") << "valida" << QList<int>{} << QStringList{} << true << 0;
}

void TesteConfig::cancelar()
{
    QFETCH(QString, situacao);
    QFETCH(QList<int>, respostas);
    QFETCH(QStringList, dialogos);
    QFETCH(bool, principal);
    QFETCH(int, terminos);

    TAmbienteConfig xAmbiente;
    const QString xSenha = TAmbienteConfig::Codifica(QStringLiteral("masterkey"));
    // The ini points at a missing file, so the connection fails while the window is built.
    if (situacao == u"falha")
        xAmbiente.GravaIni(xAmbiente.Arquivo(QStringLiteral("nada.fdb")), QStringLiteral("SYSDBA"), xSenha);
    const bool xValida = situacao == u"valida";
    // A valid setup opens on the main page, so the test reaches settings through btnConfig.
    if (xValida)
        xAmbiente.Configura(FILIAIS_ACENTUADAS);
    TJanela t;
    QVERIFY(t.Mostra());
    if (xValida) {
        QTest::mouseClick(Controle<QToolButton>(*t.Janela, "btnConfig"), Qt::LeftButton);
        QCOMPARE(Controle<TBotaoImagem>(*t.Janela, "btnCancelar")->text(), QStringLiteral("&Cancelar"));
        // Unsaved changes are not used: the file's values are tested again.
        Controle<QLineEdit>(*t.Janela, "edtCaminhoBD")
            ->setText(xAmbiente.Arquivo(QStringLiteral("outro.fdb")));
    }
    QVERIFY(t.NaConfig());
    t.Apresentador.Limpa();
    // Answers are queued before the click, which asks the exit question only in the "sem arquivo"
    // rows.
    t.Apresentador.Respostas = respostas;
    QTest::mouseClick(Controle<TBotaoImagem>(*t.Janela, "btnCancelar"), Qt::LeftButton);

    const QStringList xDialogos = t.Dialogos();
    QCOMPARE(xDialogos.size(), dialogos.size());
    // A prefix match, so the error row passes with any appended reason.
    for (qsizetype i = 0; i < dialogos.size(); ++i)
        QVERIFY2(xDialogos[i].startsWith(dialogos[i]), qPrintable(xDialogos[i]));
    QCOMPARE(t.NaPrincipal(), principal);
    QCOMPARE(t.Terminos, terminos);
    // Cancel does not reload the branches.
    QCOMPARE(t.Marcas(), xValida ? QStringLiteral("SNN") : QString());
}

// The same window receives Esc three times while the ini changes between presses; each press
// reacts to the file as it is at that moment.
void TesteConfig::esc()
{
    TAmbienteConfig xAmbiente;
    TJanela t;
    QVERIFY(t.Mostra());
    QVERIFY(t.NaConfig());
    t.Apresentador.Limpa();

    // No file: nothing happens, not even the closing question.
    t.Esc();
    QCOMPARE(t.Dialogos(), QStringList{});
    QVERIFY(t.NaConfig());
    QCOMPARE(t.Terminos, 0);

    // A file whose connection fails: its dialog, and the page stays (no fallback on the loaded copy).
    xAmbiente.GravaIni(xAmbiente.Arquivo(QStringLiteral("nada.fdb")), QStringLiteral("SYSDBA"),
                       TAmbienteConfig::Codifica(QStringLiteral("masterkey")));
    t.Esc();
    // Exactly one dialog: the connection error, with no question and no fallback warning.
    QCOMPARE(t.Apresentador.Dialogos.size(), 1);
    QVERIFY(t.Dialogos().first().startsWith(QStringLiteral("Erro|") + MSG_CONEXAO_FALHOU));
    QVERIFY(t.NaConfig());
    t.Apresentador.Limpa();

    // A working file: back to the main page, the branch list not loaded by this path.
    xAmbiente.Configura(FILIAIS_ACENTUADAS);
    // The typed filter survives Esc, unlike Save, which clears it (see salvar).
    Controle<QLineEdit>(*t.Janela, "edtSerieIni")->setText(QStringLiteral("3"));
    t.Esc();
    QCOMPARE(t.Dialogos(), QStringList{});
    QVERIFY(t.NaPrincipal());
    QCOMPARE(Controle<QLineEdit>(*t.Janela, "edtSerieIni")->text(), QStringLiteral("3"));
    // The marks are empty because the window started without a file and Esc does not load the
    // branches.
    QCOMPARE(t.Marcas(), QString());
}

// The connection test checks only for empty fields and sets focus by outcome: edtUsuarioBD after
// an engine error, mskSenhaBD after an empty password, btnSalvar after success.
void TesteConfig::testarConexao()
{
    TAmbienteConfig xAmbiente;
    const QString xBanco = xAmbiente.CriaBanco(QStringLiteral("filiais.fdb"), FILIAIS_ACENTUADAS);
    TJanela t;
    QVERIFY(t.Mostra());
    t.Apresentador.Limpa();

    // No field check beyond emptiness: a local path with no file goes to the engine.
    t.Preenche(xAmbiente.Arquivo(QStringLiteral("nada.fdb")), QStringLiteral("SYSDBA"), QStringLiteral("x"));
    QTest::mouseClick(Controle<TBotaoImagem>(*t.Janela, "btnTestaConexaoBD"), Qt::LeftButton);
    QCOMPARE(t.Apresentador.Dialogos.size(), 1);
    QVERIFY(t.Dialogos().first().startsWith(QStringLiteral("Erro|") + MSG_CONEXAO_FALHOU));
    QCOMPARE(t.Foco(), QStringLiteral("edtUsuarioBD"));
    t.Apresentador.Limpa();

    t.Preenche(xBanco, QStringLiteral("SYSDBA"), QString());
    QTest::mouseClick(Controle<TBotaoImagem>(*t.Janela, "btnTestaConexaoBD"), Qt::LeftButton);
    QCOMPARE(t.Dialogos(), QStringList{"Alerta|Senha do banco de dados não informado."});
    QCOMPARE(t.Foco(), QStringLiteral("mskSenhaBD"));
    t.Apresentador.Limpa();

    t.Preenche(xBanco, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    QTest::mouseClick(Controle<TBotaoImagem>(*t.Janela, "btnTestaConexaoBD"), Qt::LeftButton);
    QCOMPARE(t.Dialogos(), QStringList{"Info|Conexão realizada com sucesso."});
    QCOMPARE(t.Foco(), QStringLiteral("btnSalvar"));
    // A test saves nothing and stays on the page.
    QVERIFY(t.NaConfig());
    // Nothing is written by a successful test.
    QVERIFY(!QFile::exists(xAmbiente.Ini()));
}

void TesteConfig::configComArquivoApagado()
{
    TAmbienteConfig xAmbiente;
    // Configura returns the database path that the settings page is expected to show.
    const QString xBanco = xAmbiente.Configura(FILIAIS_ACENTUADAS);
    TJanela t;
    QVERIFY(t.Mostra());
    QVERIFY(t.NaPrincipal());
    t.Apresentador.Limpa();

    QTest::mouseClick(Controle<QToolButton>(*t.Janela, "btnConfig"), Qt::LeftButton);
    QCOMPARE(t.Dialogos(), QStringList{});
    QVERIFY(t.NaConfig());
    QCOMPARE(Controle<QLineEdit>(*t.Janela, "edtCaminhoBD")->text(), xBanco);
    QCOMPARE(Controle<QLineEdit>(*t.Janela, "mskSenhaBD")->text(), QStringLiteral("masterkey"));

    // The file goes away: the retained values come back with the long warning.
    QVERIFY(QFile::remove(xAmbiente.Ini()));
    // Typed but unsaved text that the retained values must overwrite.
    Controle<QLineEdit>(*t.Janela, "edtCaminhoBD")->setText(QStringLiteral("digitado"));
    QTest::mouseClick(Controle<QToolButton>(*t.Janela, "btnConfig"), Qt::LeftButton);
    QCOMPARE(t.Dialogos(), QStringList{"Alerta|" + MSG_SEM_ARQUIVO_COM_COPIA});
    QCOMPARE(Controle<QLineEdit>(*t.Janela, "edtCaminhoBD")->text(), xBanco);
    QCOMPARE(Controle<QLineEdit>(*t.Janela, "edtUsuarioBD")->text(), QStringLiteral("SYSDBA"));
    QCOMPARE(Controle<QLineEdit>(*t.Janela, "mskSenhaBD")->text(), QStringLiteral("masterkey"));

    // Save writes it again.
    t.Apresentador.Limpa();
    // Save uses the retained values that were put back in the fields and recreates the file.
    QTest::mouseClick(Controle<TBotaoImagem>(*t.Janela, "btnSalvar"), Qt::LeftButton);
    QCOMPARE(t.Dialogos(), QStringList{});
    QVERIFY(QFile::exists(xAmbiente.Ini()));
    QVERIFY(t.NaPrincipal());
}

void TesteConfig::buscarBanco()
{
    TAmbienteConfig xAmbiente;
    // Declared before the window, so the scripted picker is installed when the window is built and
    // is restored only after the window is destroyed.
    TDialogoArquivoRoteirizado xDialogo;
    TJanela t;
    QVERIFY(t.Mostra());
    t.Apresentador.Limpa();
    Controle<QLineEdit>(*t.Janela, "edtCaminhoBD")->setText(QStringLiteral("antes"));
    Controle<QLineEdit>(*t.Janela, "edtCaminhoBD")->setFocus();

    // Cancelled: nothing changes.
    QTest::mouseClick(Controle<QPushButton>(*t.Janela, "btnBuscarBD"), Qt::LeftButton);
    QCOMPARE(Controle<QLineEdit>(*t.Janela, "edtCaminhoBD")->text(), QStringLiteral("antes"));

    const QString xEscolhido = xAmbiente.Arquivo(QStringLiteral("EMPRESA.FDB"));
    // The second click takes the path and leaves nullopt queued for the third click.
    xDialogo.Respostas = {xEscolhido, std::nullopt};
    QTest::mouseClick(Controle<QPushButton>(*t.Janela, "btnBuscarBD"), Qt::LeftButton);
    QCOMPARE(Controle<QLineEdit>(*t.Janela, "edtCaminhoBD")->text(), xEscolhido);
    QCOMPARE(t.Foco(), QStringLiteral("edtUsuarioBD"));

    // Browsing again starts without a file name; cancelling keeps the chosen path.
    QTest::mouseClick(Controle<QPushButton>(*t.Janela, "btnBuscarBD"), Qt::LeftButton);
    QCOMPARE(Controle<QLineEdit>(*t.Janela, "edtCaminhoBD")->text(), xEscolhido);

    // Three calls, each with an empty initial name, even though the field held "antes" and later
    // the chosen path.
    QCOMPARE(xDialogo.NomesIniciais, QStringList({"", "", ""}));
    // The picker receives the pipe-separated form; FiltroDoToolkit converts it.
    const QString xFiltro = QStringLiteral("Banco de Dados Firebird|*.FB;*.FDB;*.GDB | *.fb;*.fdb;*.gdb");
    QCOMPARE(xDialogo.Filtros, QStringList({xFiltro, xFiltro, xFiltro}));
    QCOMPARE(t.Dialogos(), QStringList{});
}

void TesteConfig::filtroDoDialogo()
{
    // The text before the first pipe becomes the label, and the rest goes inside parentheses with
    // semicolons turned into spaces.
    QCOMPARE(TDialogoAbrirArquivo::FiltroDoToolkit(
                 QStringLiteral("Banco de Dados Firebird|*.FB;*.FDB;*.GDB | *.fb;*.fdb;*.gdb")),
             QStringLiteral("Banco de Dados Firebird (*.FB *.FDB *.GDB | *.fb *.fdb *.gdb)"));
    // A filter with no description gives only the parenthesised patterns.
    QCOMPARE(TDialogoAbrirArquivo::FiltroDoToolkit(QStringLiteral("*.txt")), QStringLiteral("(*.txt)"));
}

void TesteConfig::paginaSoMudaPorCodigo()
{
    TAmbienteConfig xAmbiente;
    TJanela t;
    QVERIFY(t.Mostra());
    QVERIFY(t.NaConfig());
    t.Apresentador.Limpa();
    using TTecla = std::pair<Qt::Key, Qt::KeyboardModifiers>;
    // Shortcuts that usually switch tab pages. Each one is sent to the focused widget, and the
    // page must stay on settings.
    const QList<TTecla> xTeclas = {{Qt::Key_Tab, Qt::ControlModifier},
                                   {Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                                   {Qt::Key_PageDown, Qt::ControlModifier},
                                   {Qt::Key_PageUp, Qt::ControlModifier}};
    for (const auto& [xTecla, xModificadores] : xTeclas) {
        QTest::keyClick(QApplication::focusWidget(), xTecla, xModificadores);
        QVERIFY(t.NaConfig());
    }
    // Called directly with true, the handler must set it to false and show no dialog, so
    // user-driven page changes are always refused.
    bool xPermite = true;
    t.Janela->pgcPrincipalChanging(xPermite);
    QVERIFY(!xPermite);
    QCOMPARE(t.Dialogos(), QStringList{});
}

// The macro supplies main; the moc include is needed because a Q_OBJECT class is declared in this
// .cpp file.
TARNWICK_APP_TEST_MAIN(TesteConfig)
#include "tst_config.moc"
