// The connection through a real Firebird server: a private instance started on 127.0.0.1 (a free port)
// by scripts/firebird-server.sh on the build machine (the Windows build reaches it from Wine over TCP,
// as a Windows PC reaches its company's server), a database created through it, then the start-up, a wrong
// password, a database the server lacks, and the server stopped under an open connection.
#include "config/ConfigINI.h"
#include "config/ControleConfig.h"
#include "config/Criptografia.h"
#include "support/BancoTeste.h"
#include "support/ServidorFirebird.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifndef TARNWICK_SCRIPT_FIREBIRD
#error "TARNWICK_SCRIPT_FIREBIRD must name scripts/firebird-server.sh"
#endif

namespace {

// The SYSDBA password the private server is started with; every connection here uses it unless a
// test means a wrong one.
const QString SENHA_SYSDBA = QStringLiteral("Chave#Teste1");
// Prefix that precedes the driver's reason in a failed connection's warning; tests compare whole
// texts against it plus the reason, so its trailing CR LF must match exactly.
const QString MSG_CONEXAO_FALHOU = QStringLiteral("Conexão com banco de dados falhou. Motivo: \r\n");
// Second warning ValidaConexaoBD adds after a failed connection on save, an alert with no field
// named.
const QString MSG_NAO_CONECTOU = QStringLiteral(
    "Não foi possível conectar com o banco de dados!\r\nVerifique se o caminho do arquivo, usuário e "
    "senha estão corretos e se o Firebird está devidamente instalado e em execução.");
// The server's own text for a refused login; every wrong-password case here expects it word for
// word after MSG_CONEXAO_FALHOU.
const QString MSG_LOGIN = QStringLiteral("Your user name and password are not defined. Ask your database "
                                         "administrator to set up a Firebird login.");

} // namespace

// One private server serves the whole run: initTestCase starts it and creates the database, each
// test runs in a fresh working folder, and cleanupTestCase stops the server.
class TstServidorFirebird : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void inicioPeloServidor_data();
    void inicioPeloServidor();
    void senhaErrada();
    void bancoQueOServidorNaoTem();
    void senhaTerminadaEmEspacoInseparavel();
    void servidorParado();

private:
    // Runs the script; its standard output, or the test fails with its error output.
    bool Script(const QStringList& pArgumentos, QString& pSaida);
    QString Caminho(const QString& pHost, const QString& pArquivo) const
    {
        return QStringLiteral("%1/%2:%3")
            .arg(pHost)
            .arg(vPorta)
            .arg(CaminhoNoHospedeiro(vPasta.filePath(pArquivo)));
    }

    // Holds the server's folder and every database file for the whole run, so the databases
    // outlive each test.
    QTemporaryDir vPasta;
    // The server folder exactly as passed to the script; stop and restart must be given the same
    // string.
    QString vPastaServidor;
    // The port the script printed on start; servidorParado restarts on this same port so that
    // paths built from it stay valid.
    int vPorta = 0;
    // Working folder of the process before any test, restored by cleanup.
    QString vPastaOriginal;
    // A new empty folder per test, made current by init and deleted by cleanup.
    std::unique_ptr<QTemporaryDir> vPastaTrabalho;
};

bool TstServidorFirebird::Script(const QStringList& pArgumentos, QString& pSaida)
{
    // The start action prints the chosen port, which initTestCase reads back from pSaida.
    return ScriptFirebird(QStringLiteral(TARNWICK_SCRIPT_FIREBIRD), pArgumentos, pSaida);
}

void TstServidorFirebird::initTestCase()
{
    // Without the temporary folder there is nowhere for the server or its databases, so nothing
    // below could run.
    QVERIFY(vPasta.isValid());
    vPastaOriginal = QDir::currentPath();
    // Kept in the converted form, the same string given to start and stop.
    vPastaServidor = CaminhoNoHospedeiro(vPasta.filePath(QStringLiteral("servidor")));
    QString xPorta;
    // Without a port argument the script picks a free port and prints it; servidorParado passes
    // the port as a fourth argument to reuse it.
    QVERIFY(Script({QStringLiteral("start"), vPastaServidor, SENHA_SYSDBA}, xPorta));
    vPorta = xPorta.toInt();
    // Output that is not a number gives toInt() 0, and the message then shows what the script
    // printed.
    QVERIFY2(vPorta > 0, qPrintable(xPorta));
    try {
        // The branch rows go in out of code order (02, 01, 03) and with accented and euro
        // characters, so inicioPeloServidor can check both the ordering and the UTF8 round trip.
        BancoTeste::Cria(Caminho(QStringLiteral("127.0.0.1"), QStringLiteral("corvane.fdb")),
                         QStringLiteral("UTF8"),
                         BancoTeste::TabelaFiliais({
                             {"02", QString::fromUtf8("Filial São João"), "SP", "12.345.678/0002-76"},
                             {"01", QString::fromUtf8("Açaí Ltda"), "PA", "12345678000195"},
                             {"03", QString::fromUtf8("Café €"), "MG", "12345678000357"},
                         }),
                         QStringLiteral("SYSDBA"), SENHA_SYSDBA);
    } catch (const std::exception& xErro) {
        // A failure in initTestCase skips every test of the class.
        QFAIL(xErro.what());
    }
}

void TstServidorFirebird::cleanupTestCase()
{
    QString xSaida;
    // The result is ignored: this runs also after a failed start, and no test is left to fail.
    Script({QStringLiteral("stop"), vPastaServidor}, xSaida);
}

void TstServidorFirebird::init()
{
    // A new temporary folder for each test; the previous one was reset in cleanup.
    vPastaTrabalho = std::make_unique<QTemporaryDir>();
    QVERIFY(vPastaTrabalho->isValid());
    QVERIFY(QDir::setCurrent(vPastaTrabalho->path()));
}

void TstServidorFirebird::cleanup()
{
    // The current folder must leave the temporary folder before reset deletes it.
    QDir::setCurrent(vPastaOriginal);
    vPastaTrabalho.reset();
}

// Start-up from the configuration file straight to the main page, the branches loaded from the server.
void TstServidorFirebird::inicioPeloServidor_data()
{
    QTest::addColumn<QString>("host");
    // The same start-up with the host given as an address and as a name.
    QTest::newRow("127.0.0.1") << "127.0.0.1";
    QTest::newRow("localhost") << "localhost";
}

void TstServidorFirebird::inicioPeloServidor()
{
    QFETCH(QString, host);
    // Writes the connection section the controller reads at start-up: path, user and the encrypted
    // password.
    TArquivoIni xIni(ConfigINI::CaminhoINI());
    xIni.WriteString(QStringLiteral("CONEXAO"), QStringLiteral("Caminho"),
                     Caminho(host, QStringLiteral("corvane.fdb")));
    xIni.WriteString(QStringLiteral("CONEXAO"), QStringLiteral("Usuario"), QStringLiteral("sysdba"));
    // The password is stored encrypted, with its length as the second argument; the user is
    // written in lowercase and must still be accepted as SYSDBA.
    xIni.WriteString(QStringLiteral("CONEXAO"), QStringLiteral("Senha"),
                     TCriptografia::get().EncriptaASCII(SENHA_SYSDBA, std::uint16_t(SENHA_SYSDBA.size())));

    TControleConfig xControle;
    // DecideInicio reads that file and connects; no warning and the main page mean the connection
    // through the server worked.
    const TControleConfig::TDecisaoInicio xDecisao = xControle.DecideInicio();
    // value(0) gives an empty warning when there is none, so the failure message is built even on
    // an empty list.
    QVERIFY2(xDecisao.Avisos.isEmpty(), qPrintable(xDecisao.Avisos.value(0).Texto));
    QCOMPARE(xDecisao.Pagina, TPagina::Principal);

    const TListaFiliais xFiliais = xControle.CarregaTabPrincipal();
    QStringList xLinhas;
    for (const TFilial& xFilial : xFiliais)
        xLinhas.append(xFilial.CHECKED + u'|' + xFilial.CODEMPRESA + u'|' + xFilial.DESCRICAO + u'|' +
                       xFilial.CGC);
    // Sorted by code although inserted as 02, 01, 03; each row unchecked (N), the description
    // prefixed with the code and " - ", the CNPJ as stored, and the accented and euro characters
    // intact.
    QCOMPARE(xLinhas, (QStringList{QString::fromUtf8("N|01|01 - Açaí Ltda|12345678000195"),
                                   QString::fromUtf8("N|02|02 - Filial São João|12.345.678/0002-76"),
                                   QString::fromUtf8("N|03|03 - Café €|12345678000357")}));
}

void TstServidorFirebird::senhaErrada()
{
    const QString xBanco = Caminho(QStringLiteral("127.0.0.1"), QStringLiteral("corvane.fdb"));
    TControleConfig xControle;
    // TestaConexaoBD only tries the connection; its one warning points at the user field
    // edtUsuarioBD.
    TControleConfig::TResultado xResultado =
        xControle.TestaConexaoBD(xBanco, QStringLiteral("SYSDBA"), QStringLiteral("errada"));
    QVERIFY(!xResultado.Ok);
    QCOMPARE(xResultado.Avisos,
             (TAvisos{{TTipoAviso::Erro, MSG_CONEXAO_FALHOU + MSG_LOGIN, "edtUsuarioBD"}}));

    // Save: the server path is not checked for a file; the test fails with two dialogs.
    xResultado = xControle.ValidaConexaoBD(xBanco, QStringLiteral("SYSDBA"), QStringLiteral("errada"));
    QVERIFY(!xResultado.Ok);
    QCOMPARE(xResultado.Avisos, (TAvisos{{TTipoAviso::Erro, MSG_CONEXAO_FALHOU + MSG_LOGIN, "edtUsuarioBD"},
                                         {TTipoAviso::Alerta, MSG_NAO_CONECTOU, ""}}));
    // The failed save leaves no open connection behind.
    QVERIFY(!xControle.cnCorvane().Connected());

    // The right password afterwards connects.
    QVERIFY(xControle.ValidaConexaoBD(xBanco, QStringLiteral("SYSDBA"), SENHA_SYSDBA).Ok);
}

void TstServidorFirebird::bancoQueOServidorNaoTem()
{
    // nao-existe.fdb was never created, so the server itself reports the missing file.
    const QString xBanco = Caminho(QStringLiteral("127.0.0.1"), QStringLiteral("nao-existe.fdb"));
    TControleConfig xControle;
    const TControleConfig::TResultado xResultado =
        xControle.TestaConexaoBD(xBanco, QStringLiteral("SYSDBA"), SENHA_SYSDBA);
    QVERIFY(!xResultado.Ok);
    QCOMPARE(xResultado.Avisos.size(), 1);
    // The reason is the server's own I/O error with the path as the server sees it, which is why
    // the expected path goes through CaminhoNoHospedeiro.
    QCOMPARE(xResultado.Avisos[0].Texto,
             MSG_CONEXAO_FALHOU +
                 QStringLiteral("I/O error during \"open\" operation for file \"%1\"\n"
                                "-Error while trying to open file\n-No such file or directory")
                     .arg(CaminhoNoHospedeiro(vPasta.filePath(QStringLiteral("nao-existe.fdb")))));
}

// Only blanks (codes up to 32) are trimmed from the values: a password that ends in a no-break space
// logs in with it.
void TstServidorFirebird::senhaTerminadaEmEspacoInseparavel()
{
    // Ends in U+00A0, a no-break space, whose code is above the 32 up to which values are trimmed.
    const QString xSenha = QString::fromUtf8("Nbsp#1\u00A0");
    try {
        // A separate database serves only to run CREATE USER with that password; the new user then
        // logs into corvane.fdb.
        BancoTeste::Cria(Caminho(QStringLiteral("127.0.0.1"), QStringLiteral("usuario.fdb")),
                         QStringLiteral("UTF8"),
                         {QStringLiteral("CREATE USER TARNWICK PASSWORD '%1'").arg(xSenha)},
                         QStringLiteral("SYSDBA"), SENHA_SYSDBA, QStringLiteral("UTF8"));
    } catch (const std::exception& xErro) {
        QFAIL(xErro.what());
    }
    const QString xBanco = Caminho(QStringLiteral("127.0.0.1"), QStringLiteral("corvane.fdb"));
    TControleConfig xControle;
    // Blanks around it still go.
    TControleConfig::TResultado xResultado =
        xControle.TestaConexaoBD(xBanco, QStringLiteral(" tarnwick\t"), QStringLiteral(" ") + xSenha + u'\t');
    // The lowercase name with a leading space and trailing tab, and the password with the same
    // blanks, must still log in.
    QVERIFY2(xResultado.Ok, qPrintable(xResultado.Avisos.value(0).Texto));
    // Without its no-break space it is another password.
    xResultado = xControle.TestaConexaoBD(xBanco, QStringLiteral("TARNWICK"), xSenha.chopped(1));
    QVERIFY(!xResultado.Ok);
    // chopped(1) drops only the no-break space; the refusal shows that character was part of the
    // password sent.
    QCOMPARE(xResultado.Avisos.value(0).Texto, MSG_CONEXAO_FALHOU + MSG_LOGIN);
}

// The server stops under an open connection: the branch load and the test say so instead of reporting
// the dead connection as open; once the server is back, the same values connect again.
void TstServidorFirebird::servidorParado()
{
    const QString xBanco = Caminho(QStringLiteral("127.0.0.1"), QStringLiteral("corvane.fdb"));
    TControleConfig xControle;
    // Aberturas counts opens of the controller's connection; the restart below must raise it to 2.
    QVERIFY(xControle.TestaConexaoBD(xBanco, QStringLiteral("SYSDBA"), SENHA_SYSDBA).Ok);
    QCOMPARE(xControle.cnCorvane().Aberturas(), 1);

    QString xSaida;
    // The server stops while xControle still holds its connection.
    QVERIFY(Script({QStringLiteral("stop"), vPastaServidor}, xSaida));

    try {
        // The dead connection must make the branch load throw with its own prefix instead of
        // returning a list.
        xControle.CarregaTabPrincipal();
        // Reached only if no exception came.
        QFAIL("the server is stopped");
    } catch (const Exception& xErro) {
        QVERIFY2(xErro.Message().startsWith(QStringLiteral("Falha ao carregar as filiais. Motivo: ")),
                 qPrintable(xErro.Message()));
    }
    // The test on the same values must report the network failure rather than take the dead
    // connection for an open one.
    const TControleConfig::TResultado xResultado =
        xControle.TestaConexaoBD(xBanco, QStringLiteral("SYSDBA"), SENHA_SYSDBA);
    QVERIFY(!xResultado.Ok);
    QCOMPARE(xResultado.Avisos.size(), 1);
    QVERIFY2(xResultado.Avisos[0].Texto.startsWith(
                 MSG_CONEXAO_FALHOU + QStringLiteral("Unable to complete network request to host")),
             qPrintable(xResultado.Avisos[0].Texto));
    // After the failed test the connection is closed, so the next test opens it afresh.
    QVERIFY(!xControle.cnCorvane().Connected());

    // The same port, so that xBanco, built from vPorta, reaches the restarted server;
    // cleanupTestCase stops it again.
    QVERIFY(Script({QStringLiteral("start"), vPastaServidor, SENHA_SYSDBA, QString::number(vPorta)}, xSaida));
    QVERIFY(xControle.TestaConexaoBD(xBanco, QStringLiteral("SYSDBA"), SENHA_SYSDBA).Ok);
    // A second open, not the old handle reused.
    QCOMPARE(xControle.cnCorvane().Aberturas(), 2);
    QCOMPARE(int(xControle.CarregaTabPrincipal().size()), 3);
}

// Builds a QCoreApplication; no GUI is needed.
QTEST_GUILESS_MAIN(TstServidorFirebird)
#include "tst_ServidorFirebird.moc"
