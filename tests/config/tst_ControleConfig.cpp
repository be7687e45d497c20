// The settings and start-up logic of the window without widgets: the configuration file in the working
// directory, the field checks, the connection test on a database of the embedded engine, and what the
// window is told to show.
#include "config/ConfigINI.h"
#include "config/ControleConfig.h"
#include "support/Arquivos.h"
#include "support/BancoTeste.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// Prefix of the error shown when opening the database fails. The expected rows append the client's
// own message, taken from MensagemDoCliente, so they follow whatever the engine client reports
// instead of a fixed text.
const QString MSG_CONEXAO_FALHOU = QStringLiteral("Conexão com banco de dados falhou. Motivo: \r\n");
// Second dialog that follows the connection error in ValidaConexaoBD. TestaConexaoBD and the
// start-up give only the error.
const QString MSG_NAO_CONECTOU = QStringLiteral(
    "Não foi possível conectar com o banco de dados!\r\nVerifique se o caminho do arquivo, usuário e "
    "senha estão corretos e se o Firebird está devidamente instalado e em execução.");
// Shown once, by CarregaTabConfig, when the stored password cannot be read back, as with the row
// whose password has a letter among its digits. The password field then comes back empty.
const QString MSG_SENHA_ILEGIVEL =
    QStringLiteral("Senha do banco de dados gravada no arquivo de configuração não é válida.\r\n"
                   "Informe a senha novamente e clique em Salvar.");
// Shown when there is no file and the controller holds no copy from a save. The fields then stay
// empty.
const QString MSG_SEM_ARQUIVO = QStringLiteral("Arquivo de configuração não encontrado.");
// Shown instead of the short warning when the file is gone but a save during the run left a
// retained copy. The fields are filled from that copy.
const QString MSG_SEM_ARQUIVO_COM_COPIA = QStringLiteral(
    "Arquivo de configuração não encontrado.\r\nSerão utilizadas as configurações que já foram "
    "carregadas pelo sistema.\r\n\r\nCaso deseje recriar o arquivo de configuração, clique em Salvar.");

// A dialog as "Kind|text|focus".
QStringList Texto(const TAvisos& pAvisos)
{
    QStringList xLinhas;
    for (const TAviso& xAviso : pAvisos) {
        // Any type other than Alerta or Erro prints as Info. An empty focus leaves a trailing bar,
        // as in "Alerta|text|".
        const char* xTipo = xAviso.Tipo == TTipoAviso::Alerta ? "Alerta"
                            : xAviso.Tipo == TTipoAviso::Erro ? "Erro"
                                                              : "Info";
        xLinhas.append(QStringLiteral("%1|%2|%3").arg(QLatin1String(xTipo), xAviso.Texto, xAviso.Foco));
    }
    return xLinhas;
}

} // namespace

// Each test runs in its own empty temporary working directory, set by init and undone by cleanup,
// so the configuration file starts absent unless the test writes it. The test database is created
// once and shared by all tests.
class TstControleConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void decideInicio_data();
    void decideInicio();
    void deixaConfig_data();
    void deixaConfig();
    void carregaTabConfigSemArquivo();
    void montaConfigINI();
    void montaConfigINIFalha();
    void validaConexaoBD_data();
    void validaConexaoBD();
    void testaConexaoBD_data();
    void testaConexaoBD();
    void reconectaSoQuandoMuda();

private:
    // The text with %BANCO% (the test database) and %NADA% (a local path with no file) filled in.
    QString Troca(QString pTexto) const
    {
        // The data rows hold only the markers; the test functions swap in the real paths before
        // writing a file or comparing.
        return pTexto.replace(QStringLiteral("%BANCO%"), vBanco).replace(QStringLiteral("%NADA%"), vNada);
    }
    // The client's own message for opening the path named nowhere.
    QString MensagemDoCliente(const QString& pCaminho) const;

    // Lives for the whole run and holds the test database. It also holds the path that is never
    // created.
    QTemporaryDir vPastaBanco;
    QString vBanco;
    // Never created, so opening it always fails with the client's own message.
    QString vNada;
    // The directory before any test moved it, restored by cleanup.
    QString vPastaOriginal;
    // Replaced in each init, so no test sees a file left by another.
    std::unique_ptr<QTemporaryDir> vPastaTrabalho;
};

void TstControleConfig::initTestCase()
{
    QVERIFY(vPastaBanco.isValid());
    // Two branches are loaded. decideInicio later checks the second one by its index.
    vBanco = vPastaBanco.filePath(QStringLiteral("corvane.fdb"));
    vNada = vPastaBanco.filePath(QStringLiteral("nao-existe.fdb"));
    try {
        BancoTeste::Cria(
            vBanco, QStringLiteral("WIN1252"),
            BancoTeste::TabelaFiliais({{"01", "Matriz", "SP", "11.111.111/0001-11"},
                                       {"02", QString::fromUtf8("Filial São João"), "SP", "2"}}));
    } catch (const std::exception& xErro) {
        // A failure here ends initTestCase, and Qt Test then runs none of the tests.
        QFAIL(xErro.what());
    }
    vPastaOriginal = QDir::currentPath();
}

void TstControleConfig::init()
{
    vPastaTrabalho = std::make_unique<QTemporaryDir>();
    QVERIFY(vPastaTrabalho->isValid());
    // From here on, every file the controller reads or writes through ConfigINI::CaminhoINI lands
    // in this fresh directory.
    QVERIFY(QDir::setCurrent(vPastaTrabalho->path()));
}

void TstControleConfig::cleanup()
{
    // Moved back before the reset, so the temporary directory is no longer the current one when it
    // is deleted.
    QDir::setCurrent(vPastaOriginal);
    vPastaTrabalho.reset();
}

QString TstControleConfig::MensagemDoCliente(const QString& pCaminho) const
{
    // Opens the given path with the same user and password the rows use and returns the
    // exception's message. If the path opens, it returns "(opened)", which no expected row
    // contains.
    TConexaoBD xConexao;
    xConexao.SetDatabase(pCaminho);
    xConexao.SetUserName(QStringLiteral("SYSDBA"));
    xConexao.SetPassword(QStringLiteral("x"));
    try {
        xConexao.Open();
    } catch (const EConexaoBD& xErro) {
        return xErro.Message();
    }
    return QStringLiteral("(opened)");
}

// The start-up table: what FormCreate shows and which page, then what FormShow loads.
void TstControleConfig::decideInicio_data()
{
    // A null QByteArray means no file is written. An empty but non-null one would write an empty
    // file, because the test checks isNull, not isEmpty.
    QTest::addColumn<QByteArray>("ini"); // null: no file
    QTest::addColumn<bool>("principal");
    QTest::addColumn<QStringList>("avisosCriacao");
    QTest::addColumn<QStringList>("campos"); // settings page after FormShow: path, user, password
    QTest::addColumn<QStringList>("avisosExibicao");

    const QStringList xNenhum;
    // With no file, nothing is said at creation and the window stays on the settings page. The
    // warning comes only when the page loads, with all three fields empty.
    QTest::newRow("sem arquivo") << QByteArray() << false << xNenhum << QStringList{"", "", ""}
                                 << QStringList{"Alerta|" + MSG_SEM_ARQUIVO + "|"};
    // The creation warning names the field to focus. The other values are still loaded: the stored
    // 120 reads back as the password x.
    QTest::newRow("caminho vazio")
        << QByteArray("[CONEXAO]\r\nCaminho=\r\nUsuario=SYSDBA\r\nSenha=120\r\n") << false
        << QStringList{"Alerta|Caminho do banco de dados não informado.|edtCaminhoBD"}
        << QStringList{"", "SYSDBA", "x"} << xNenhum;
    QTest::newRow("usuario vazio")
        << QByteArray("[CONEXAO]\r\nCaminho=%BANCO%\r\nSenha=120\r\n") << false
        << QStringList{"Alerta|Usuário do banco de dados não informado.|edtUsuarioBD"}
        << QStringList{"%BANCO%", "", "x"} << xNenhum;
    QTest::newRow("senha vazia") << QByteArray("[CONEXAO]\r\nCaminho=%BANCO%\r\nUsuario=SYSDBA\r\nSenha=\r\n")
                                 << false
                                 << QStringList{"Alerta|Senha do banco de dados não informado.|mskSenhaBD"}
                                 << QStringList{"%BANCO%", "SYSDBA", ""} << xNenhum;
    // The path points at no file, so the connection fails. The error focuses the user field, not
    // the path field.
    QTest::newRow("conexao falha") << QByteArray(
                                          "[CONEXAO]\r\nCaminho=%NADA%\r\nUsuario=SYSDBA\r\nSenha=120\r\n")
                                   << false
                                   << QStringList{"Erro|" + MSG_CONEXAO_FALHOU + "%CLIENTE%|edtUsuarioBD"}
                                   << QStringList{"%NADA%", "SYSDBA", "x"} << xNenhum;
    // Section and key names match regardless of case, blanks around the key and value are dropped,
    // and the comment line is skipped. The window goes straight to the main page with no settings
    // fields.
    QTest::newRow("conexao abre") << QByteArray(
                                         "; meu\r\n[conexao]\r\n caminho = %BANCO% \r\nUSUARIO=SYSDBA\r\n"
                                         "Senha=120\r\n")
                                  << true << xNenhum << QStringList{} << xNenhum;
    // Told once, by the settings page; the start-up stays quiet about it.
    QTest::newRow("senha ilegivel") << QByteArray(
                                           "[CONEXAO]\r\nCaminho=%BANCO%\r\nUsuario=SYSDBA\r\nSenha=1x0\r\n")
                                    << false << xNenhum << QStringList{"%BANCO%", "SYSDBA", ""}
                                    << QStringList{"Alerta|" + MSG_SENHA_ILEGIVEL + "|mskSenhaBD"};
}

void TstControleConfig::decideInicio()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, principal);
    QFETCH(QStringList, avisosCriacao);
    QFETCH(QStringList, campos);
    QFETCH(QStringList, avisosExibicao);

    // The row's bytes are read as Latin-1, the markers are replaced, and the text is written back
    // as Latin-1 to the working directory's configuration file.
    if (!ini.isNull())
        QVERIFY(GravaArquivo(ConfigINI::CaminhoINI(), Troca(QString::fromLatin1(ini)).toLatin1()));
    // Only the failing-connection row uses %CLIENTE%. It is filled with the client's message for
    // the missing file.
    for (QString& xAviso : avisosCriacao)
        xAviso = Troca(xAviso).replace(QStringLiteral("%CLIENTE%"), MensagemDoCliente(vNada));

    // A new controller reads the file written above. DecideInicio is the first call made on it.
    TControleConfig xControle;
    const TControleConfig::TDecisaoInicio xDecisao = xControle.DecideInicio();
    QCOMPARE(Texto(xDecisao.Avisos), avisosCriacao);
    QCOMPARE(xDecisao.Pagina, principal ? TPagina::Principal : TPagina::Config);
    // The Cancel button becomes "&Sair" whenever the settings page is chosen, and is left empty on
    // the main page.
    QCOMPARE(xDecisao.CaptionCancelar, principal ? QString() : QStringLiteral("&Sair"));
    // The retained copy exists exactly when a file was present, even if its values then fail the
    // checks.
    QCOMPARE(xControle.vArqINI().has_value(), !ini.isNull());

    if (principal) {
        // DecideInicio leaves the connection open on success, so the branches can be loaded at
        // once.
        QVERIFY(xControle.cnCorvane().Connected());
        const TListaFiliais xFiliais = xControle.CarregaTabPrincipal();
        QCOMPARE(int(xFiliais.size()), 2);
        // The description is built as "code - name". Index 1 is branch 02 because the query sorts
        // by code, and every branch starts unchecked ("N").
        QCOMPARE(xFiliais[1].DESCRICAO, QString::fromUtf8("02 - Filial São João"));
        QCOMPARE(xFiliais[1].CHECKED, QStringLiteral("N"));
        return;
    }
    // Every settings-page row leaves the connection closed, including those that failed only a
    // field check.
    QVERIFY(!xControle.cnCorvane().Connected());
    const TControleConfig::TCampos xCampos = xControle.CarregaTabConfig();
    QCOMPARE(Texto(xCampos.Avisos), avisosExibicao);
    // Only the path can contain a marker; user and password are compared as written.
    const QStringList xEsperados{Troca(campos[0]), campos[1], campos[2]};
    QCOMPARE((QStringList{xCampos.Caminho, xCampos.Usuario, xCampos.Senha}), xEsperados);
}

// Cancel and Esc on the settings page: the file is tested again; Cancel falls back on a configuration
// loaded during the run, or closes the window; Esc only leaves on success.
void TstControleConfig::deixaConfig_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("esc");
    QTest::addColumn<TPagina>("pagina");
    QTest::addColumn<int>("avisos");

    const QByteArray xFalha("[CONEXAO]\r\nCaminho=%NADA%\r\nUsuario=SYSDBA\r\nSenha=120\r\n");
    const QByteArray xBoa("[CONEXAO]\r\nCaminho=%BANCO%\r\nUsuario=SYSDBA\r\nSenha=120\r\n");
    // With no file, Cancel closes the window and Esc stays on the settings page. With a failing
    // connection, both give one warning, but Cancel still returns to the main page. With a good
    // connection, both leave without warnings.
    QTest::newRow("cancelar sem arquivo fecha") << QByteArray() << false << TPagina::FecharJanela << 0;
    QTest::newRow("esc sem arquivo fica") << QByteArray() << true << TPagina::Config << 0;
    QTest::newRow("cancelar com conexao falhando volta") << xFalha << false << TPagina::Principal << 1;
    QTest::newRow("esc com conexao falhando fica") << xFalha << true << TPagina::Config << 1;
    QTest::newRow("cancelar com conexao boa") << xBoa << false << TPagina::Principal << 0;
    QTest::newRow("esc com conexao boa") << xBoa << true << TPagina::Principal << 0;
}

void TstControleConfig::deixaConfig()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, esc);
    QFETCH(TPagina, pagina);
    QFETCH(int, avisos);

    if (!ini.isNull())
        QVERIFY(GravaArquivo(ConfigINI::CaminhoINI(), Troca(QString::fromLatin1(ini)).toLatin1()));
    TControleConfig xControle;
    // Each row makes one of the two calls on a fresh controller, with no DecideInicio before it.
    const TControleConfig::TDecisaoSaida xSaida = esc ? xControle.DecideEsc() : xControle.DecideCancelar();
    QCOMPARE(xSaida.Pagina, pagina);
    // Only the number of dialogs is checked, not their text.
    QCOMPARE(xSaida.Avisos.size(), avisos);
}

// The settings page when the file is gone: the retained copy with the long warning, or nothing.
void TstControleConfig::carregaTabConfigSemArquivo()
{
    // Nothing has been saved, so there is no copy: the short warning and empty fields.
    TControleConfig xControle;
    TControleConfig::TCampos xCampos = xControle.CarregaTabConfig();
    QCOMPARE(Texto(xCampos.Avisos), QStringList{"Alerta|" + MSG_SEM_ARQUIVO + "|"});

    // The save writes the file and renews the copy. Removing the file afterwards leaves only the
    // copy.
    QVERIFY(xControle.MontaConfigINI(vBanco, QStringLiteral("SYSDBA"), QStringLiteral("abc")));
    QVERIFY(QFile::remove(ConfigINI::CaminhoINI()));
    xCampos = xControle.CarregaTabConfig();
    QCOMPARE(Texto(xCampos.Avisos), QStringList{"Alerta|" + MSG_SEM_ARQUIVO_COM_COPIA + "|"});
    QCOMPARE((QStringList{xCampos.Caminho, xCampos.Usuario, xCampos.Senha}),
             (QStringList{vBanco, QStringLiteral("SYSDBA"), QStringLiteral("abc")}));
    // The page does not recreate the file; Save does.
    QVERIFY(!QFile::exists(ConfigINI::CaminhoINI()));
}

// Save writes the three keys in the working directory, keeps the rest of the file, renews the copy.
void TstControleConfig::montaConfigINI()
{
    // A file of the same name in another directory must stay untouched, which shows that the save
    // writes to the working directory only.
    const QString xOutraPasta = vPastaBanco.filePath(QStringLiteral("Tarnwick.ini"));
    QVERIFY(GravaArquivo(xOutraPasta, "[CONEXAO]\r\nCaminho=nao-e-este\r\n"));
    // An unrelated section and a comment line must survive the save. The existing Senha key is
    // rewritten in place.
    QVERIFY(GravaArquivo(ConfigINI::CaminhoINI(),
                         "[RECEPCAONF]\r\nHost=10.0.0.1\r\n\r\n[CONEXAO]\r\n; antigo\r\nSenha=1\r\n"));

    TControleConfig xControle;
    QVERIFY(xControle.MontaConfigINI(QStringLiteral("  localhost:/db/x.fdb "), QStringLiteral(" SYSDBA"),
                                     QStringLiteral("abc")));
    // The password is stored as three digits per character (nine for abc). Keys missing from the
    // section are appended at its end, Caminho before Usuario, and the values are written with
    // their blanks as typed.
    QCOMPARE(LeArquivo(ConfigINI::CaminhoINI()),
             QByteArray("[RECEPCAONF]\r\nHost=10.0.0.1\r\n\r\n[CONEXAO]\r\n; antigo\r\n"
                        "Senha=099098097\r\nCaminho=  localhost:/db/x.fdb \r\n"
                        "Usuario= SYSDBA\r\n"));
    // The other directory's file still has its original bytes.
    QCOMPARE(LeArquivo(xOutraPasta), QByteArray("[CONEXAO]\r\nCaminho=nao-e-este\r\n"));
    // The configuration object now points at the working directory's file.
    QVERIFY(xControle.vConfigINI().has_value());
    QCOMPARE(xControle.vConfigINI()->Arquivo(), ConfigINI::CaminhoINI());
    QVERIFY(xControle.vArqINI().has_value());
    // Blanks typed around the values are gone when the file is read back.
    const TControleConfig::TCampos xCampos = xControle.CarregaTabConfig();
    QCOMPARE((QStringList{xCampos.Caminho, xCampos.Usuario, xCampos.Senha}),
             (QStringList{QStringLiteral("localhost:/db/x.fdb"), QStringLiteral("SYSDBA"),
                          QStringLiteral("abc")}));
    // The file read back is valid, so the page shows no warning.
    QVERIFY(xCampos.Avisos.isEmpty());
}

void TstControleConfig::montaConfigINIFalha()
{
    TControleConfig xControle;
    // This first save succeeds, so the retained copy holds a.fdb.
    QVERIFY(xControle.MontaConfigINI(QStringLiteral("a.fdb"), QStringLiteral("u"), QStringLiteral("s")));
    const QString xArquivo = ConfigINI::CaminhoINI();
    QVERIFY(QFile::remove(xArquivo));
    // A directory under the file's own name takes its place, so the next write fails.
    QVERIFY(QDir::current().mkdir(QStringLiteral("Tarnwick.ini")));
    try {
        xControle.MontaConfigINI(QStringLiteral("b.fdb"), QStringLiteral("v"), QStringLiteral("t"));
        QFAIL("the file cannot be written");
    } catch (const EIniFileException& xErro) {
        // The path in the message uses the platform's native separators.
        QCOMPARE(xErro.Message(), QStringLiteral("Unable to write to ") + QDir::toNativeSeparators(xArquivo));
    }
    // The retained copy is the one of the last successful save.
    QCOMPARE(xControle.vArqINI()->ReadString(QStringLiteral("CONEXAO"), QStringLiteral("Caminho")),
             QStringLiteral("a.fdb"));
    // The directory is removed so the last check can see that no file was created.
    QVERIFY(QDir::current().rmdir(QStringLiteral("Tarnwick.ini")));

    // A password the file cannot hold is refused before anything is written.
    QVERIFY_THROWS_EXCEPTION(Exception, xControle.MontaConfigINI(QStringLiteral("c.fdb"), QStringLiteral("w"),
                                                                 QString(QChar(char16_t(0x20AC)))));
    // The refused password left no file behind.
    QVERIFY(!QFile::exists(xArquivo));
}

void TstControleConfig::validaConexaoBD_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QStringList>("avisos");

    // The same warning covers a local path with no file, a drive-letter path and a directory.
    const QString xInvalido = QStringLiteral("Alerta|Caminho do banco de dados não é válido.|edtCaminhoBD");
    // The checks run in the order path, user, password, and only the first empty one is reported:
    // all three are empty here, yet there is a single warning.
    QTest::newRow("caminho vazio") << ""
                                   << ""
                                   << ""
                                   << QStringList{"Alerta|Caminho do banco de dados não pode ficar em branco."
                                                  "|edtCaminhoBD"};
    QTest::newRow("caminho local sem arquivo") << "%NADA%"
                                               << "SYSDBA"
                                               << "x" << QStringList{xInvalido};
    QTest::newRow("letra de unidade sem arquivo") << "C:\\Dados\\CORVANE.FDB"
                                                  << "SYSDBA"
                                                  << "x" << QStringList{xInvalido};
    QTest::newRow("pasta nao e arquivo") << "/tmp"
                                         << "SYSDBA"
                                         << "x" << QStringList{xInvalido};
    QTest::newRow("usuario vazio") << "%BANCO%"
                                   << ""
                                   << "x"
                                   << QStringList{"Alerta|Usuário do banco de dados não pode ficar em branco."
                                                  "|edtUsuarioBD"};
    QTest::newRow("senha vazia")
        << "%BANCO%"
        << "SYSDBA"
        << "" << QStringList{"Alerta|Senha do banco de dados não pode ficar em branco.|mskSenhaBD"};
    // The euro sign's character code is above 999, so it cannot take three digits. It is refused
    // before any connection is tried.
    QTest::newRow("senha com caractere acima de 999")
        << "%BANCO%"
        << "SYSDBA" << QString::fromUtf8("preço€")
        << QStringList{
               "Alerta|Senha do banco de dados contém caractere que não pode ser gravado no arquivo de "
               "configuração.|mskSenhaBD"};
    // A server before the colon is not checked here: the connection decides, and two dialogs follow.
    QTest::newRow("servidor sem resposta")
        << "127.0.0.1/1:%NADA%"
        << "SYSDBA"
        << "x"
        << QStringList{"Erro|" + MSG_CONEXAO_FALHOU + "%CLIENTE%|edtUsuarioBD",
                       "Alerta|" + MSG_NAO_CONECTOU + "|"};
    // Valid values give no dialog, Ok is set and the connection stays open.
    QTest::newRow("tudo certo") << "%BANCO%"
                                << "SYSDBA"
                                << "x" << QStringList{};
}

void TstControleConfig::validaConexaoBD()
{
    QFETCH(QString, caminho);
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(QStringList, avisos);

    // Markers appear only in the path column.
    caminho = Troca(caminho);
    for (QString& xAviso : avisos)
        xAviso = xAviso.replace(QStringLiteral("%CLIENTE%"), MensagemDoCliente(caminho));
    TControleConfig xControle;
    const TControleConfig::TResultado xResultado = xControle.ValidaConexaoBD(caminho, usuario, senha);
    QCOMPARE(Texto(xResultado.Avisos), avisos);
    // Both Ok and the open connection are tied to there being no warnings at all.
    QCOMPARE(xResultado.Ok, avisos.isEmpty());
    QCOMPARE(xControle.cnCorvane().Connected(), avisos.isEmpty());
}

void TstControleConfig::testaConexaoBD_data()
{
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("aviso");

    // Unlike ValidaConexaoBD, these rows use the "não informado" texts, do no path check, and a
    // failure gives a single error with no follow-up alert.
    QTest::newRow("caminho vazio") << ""
                                   << "SYSDBA"
                                   << "x"
                                   << "Alerta|Caminho do banco de dados não informado.|edtCaminhoBD";
    QTest::newRow("usuario vazio") << "%BANCO%"
                                   << ""
                                   << "x"
                                   << "Alerta|Usuário do banco de dados não informado.|edtUsuarioBD";
    QTest::newRow("senha vazia") << "%BANCO%"
                                 << "SYSDBA"
                                 << ""
                                 << "Alerta|Senha do banco de dados não informado.|mskSenhaBD";
    // Blanks pass the emptiness checks and are trimmed away when applied.
    QTest::newRow("caminho so de brancos") << "   "
                                           << "SYSDBA"
                                           << "x"
                                           << "Erro|" + MSG_CONEXAO_FALHOU + "%CLIENTE%|edtUsuarioBD";
    QTest::newRow("caminho local sem arquivo") << "%NADA%"
                                               << "SYSDBA"
                                               << "x"
                                               << "Erro|" + MSG_CONEXAO_FALHOU + "%CLIENTE%|edtUsuarioBD";
    // The blanks are trimmed from all three values, so " x " becomes the password x and the
    // connection opens.
    QTest::newRow("brancos em volta") << " %BANCO% "
                                      << " SYSDBA "
                                      << " x "
                                      << "";
}

void TstControleConfig::testaConexaoBD()
{
    QFETCH(QString, caminho);
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(QString, aviso);

    caminho = Troca(caminho);
    // The client message is taken for the trimmed path, which is the one TestaConexaoBD applies;
    // for the blank-only row that is an empty path.
    aviso.replace(QStringLiteral("%CLIENTE%"), MensagemDoCliente(caminho.trimmed()));
    TControleConfig xControle;
    const TControleConfig::TResultado xResultado = xControle.TestaConexaoBD(caminho, usuario, senha);
    // Each row expects either one dialog or none.
    QCOMPARE(Texto(xResultado.Avisos), aviso.isEmpty() ? QStringList{} : QStringList{aviso});
    QCOMPARE(xResultado.Ok, aviso.isEmpty());
    QCOMPARE(xControle.cnCorvane().Connected(), aviso.isEmpty());
}

// The same values leave the open connection alone; a changed one reconnects; a failure leaves it closed.
void TstControleConfig::reconectaSoQuandoMuda()
{
    TControleConfig xControle;
    // A reference to the controller's own connection, valid for as long as xControle lives.
    // Aberturas counts how many times it was opened.
    const TConexaoBD& xConexao = xControle.cnCorvane();
    QVERIFY(xControle.TestaConexaoBD(vBanco, QStringLiteral("SYSDBA"), QStringLiteral("x")).Ok);
    QCOMPARE(xConexao.Aberturas(), 1);
    // The blanks are trimmed, so the values equal those already applied and there is no second
    // open.
    QVERIFY(xControle.TestaConexaoBD(vBanco + u' ', QStringLiteral(" SYSDBA"), QStringLiteral("x")).Ok);
    QCOMPARE(xConexao.Aberturas(), 1);
    // A changed user forces a reconnect, so the count goes to 2.
    QVERIFY(xControle.TestaConexaoBD(vBanco, QStringLiteral("OUTRO"), QStringLiteral("x")).Ok);
    QCOMPARE(xConexao.Aberturas(), 2);
    QCOMPARE(xConexao.UserName(), QStringLiteral("OUTRO"));
    // A failed path leaves the connection closed, not open on the previous database.
    QVERIFY(!xControle.TestaConexaoBD(vNada, QStringLiteral("OUTRO"), QStringLiteral("x")).Ok);
    QVERIFY(!xConexao.Connected());
    // The connection is closed, so these values open it again: the count becomes 3.
    QVERIFY(xControle.TestaConexaoBD(vBanco, QStringLiteral("OUTRO"), QStringLiteral("x")).Ok);
    QCOMPARE(xConexao.Aberturas(), 3);
}

QTEST_GUILESS_MAIN(TstControleConfig)
#include "tst_ControleConfig.moc"
