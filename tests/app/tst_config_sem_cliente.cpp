// A machine without the Firebird client library: the program still starts, opens on the settings page
// and says why the connection failed. A program of its own: the library is looked for once per process.
#include "ApresentadorRoteirizado.h"
#include "Controle.h"
#include "TesteApp.h"
#include "app/BotaoImagem.h"
#include "app/Principal.h"
#include "config/ClienteFirebird.h"
#include "config/Criptografia.h"

#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>

// Runs as its own test program: the library lookup happens once per process, so a test that needs
// it to fail cannot share a process with tests that load it.
class TesteConfigSemCliente : public QObject
{
    Q_OBJECT

private slots:
    void inicioSemBibliotecaCliente();
};

// Points the client library lookup at names inside an empty temporary directory so that loading
// fails, then writes a settings file and builds the main window. It checks the error dialog raised
// during construction, the page the window opens on and the fields read back, and then that the
// test button fails the same way.
void TesteConfigSemCliente::inicioSemBibliotecaCliente()
{
    QTemporaryDir xVazia;
    QVERIFY(xVazia.isValid());
    QStringList xNomes;
    for (const char* xNome : {"libfbclient.so.2", "libfbclient.so", "libgds.so.0", "libgds.so"})
        xNomes.append(xVazia.filePath(QLatin1String(xNome)));
    // Each candidate path lies in an empty folder, so every load attempt fails; the expected
    // message lists these same paths, joined with ", ".
    ClienteFirebird::DefineNomesBiblioteca(xNomes);

    // The password is stored encrypted with the same routine and argument the settings are read
    // with, so the settings page can show "masterkey" again in plain text.
    const QString xSenha = TCriptografia::get().EncriptaASCII(QStringLiteral("masterkey"), 9);
    // A relative name is used, so the file lands in the current directory. The window's start-up
    // reads it from there, as the path and password checks below show.
    QFile xIni(QStringLiteral("Tarnwick.ini"));
    QVERIFY(xIni.open(QIODevice::WriteOnly));
    xIni.write("[CONEXAO]\r\nCaminho=/dados/corvane.fdb\r\nUsuario=SYSDBA\r\nSenha=" + xSenha.toLatin1() +
               "\r\n");
    xIni.close();

    // The presenter is made before the window because the window's constructor already raises the
    // failure dialog; it is counted before show() is ever called.
    TApresentadorRoteirizado xApresentador;
    TfrmPrincipal xJanela;
    // Any termination the window asks for becomes a no-op here.
    xJanela.vSolicitaTermino = [] {};
    QCOMPARE(xApresentador.Dialogos.size(), 1);
    QCOMPARE(xApresentador.Dialogos[0].Tipo, TTipoMensagem::Erro);
    const QString xTexto = xApresentador.Dialogos[0].Texto;
    const QString xInicio = QStringLiteral("Conexão com banco de dados falhou. Motivo: \r\n"
                                           "Biblioteca cliente do Firebird não encontrada (%1).\r\n")
                                .arg(xNomes.join(QStringLiteral(", ")));
    QVERIFY2(xTexto.startsWith(xInicio), qPrintable(xTexto));
    QVERIFY(Controle<QStackedWidget>(xJanela, "pgcPrincipal")->currentWidget() ==
            Controle<QWidget>(xJanela, "tsConfig"));
    // With no working connection, the cancel button carries the quit label.
    QCOMPARE(Controle<TBotaoImagem>(xJanela, "btnCancelar")->text(), QStringLiteral("&Sair"));

    // Cleared so that the zero count below shows that showing the window raises no second dialog.
    xApresentador.Dialogos.clear();
    xJanela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&xJanela));
    QCOMPARE(xApresentador.Dialogos.size(), 0);
    QCOMPARE(Controle<QLineEdit>(xJanela, "edtCaminhoBD")->text(), QStringLiteral("/dados/corvane.fdb"));
    QCOMPARE(Controle<QLineEdit>(xJanela, "mskSenhaBD")->text(), QStringLiteral("masterkey"));

    // The test button tries again, and fails the same way.
    QTest::mouseClick(Controle<TBotaoImagem>(xJanela, "btnTestaConexaoBD"), Qt::LeftButton);
    // Exactly one new dialog, starting with the same text: the retry fails on the same missing
    // library.
    QCOMPARE(xApresentador.Dialogos.size(), 1);
    QVERIFY2(xApresentador.Dialogos[0].Texto.startsWith(xInicio),
             qPrintable(xApresentador.Dialogos[0].Texto));
}

TARNWICK_APP_TEST_MAIN(TesteConfigSemCliente)
#include "tst_config_sem_cliente.moc"
