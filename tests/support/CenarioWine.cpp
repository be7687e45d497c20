#include "support/CenarioWine.h"

#include "support/ServidorFirebird.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

TEntradaWindows EntradaWindows(const char* pVariavel, bool pPasta)
{
    TEntradaWindows xEntrada;
    xEntrada.Caminho = qEnvironmentVariable(pVariavel);
    xEntrada.Definida = !xEntrada.Caminho.isEmpty();
    const QFileInfo xInfo(xEntrada.Caminho);
    // An unset or empty variable gives Definida false and no error; a set one naming nothing of
    // the asked kind, such as a file when pPasta is true, fills Erro.
    if (xEntrada.Definida && !(pPasta ? xInfo.isDir() : xInfo.isFile()))
        xEntrada.Erro = QStringLiteral("%1 names %2, which is not there: build it (scripts/windows/build.sh)")
                            .arg(QString::fromLatin1(pVariavel), xEntrada.Caminho);
    return xEntrada;
}

TCenarioWine::TCenarioWine(QString pTeste) : vTeste(std::move(pTeste)) {}

TCenarioWine::~TCenarioWine()
{
    Encerra();
}

QString TCenarioWine::IniciaFirebird(const QString& pSenha, const QString& pArquivo,
                                     const QList<BancoTeste::TLinha>& pFiliais)
{
    if (!vTemp.isValid())
        return QStringLiteral("no temporary folder");
    vPastaServidor = Arquivo(QStringLiteral("firebird"));
    QString xPorta;
    // xPorta is read as the server's port; a failed script or a value that is not a positive
    // number stops here with its text in the message.
    if (!ScriptFirebird(QStringLiteral(TARNWICK_SCRIPT_FIREBIRD),
                        {QStringLiteral("start"), vPastaServidor, pSenha}, xPorta) ||
        xPorta.toInt() <= 0)
        return QStringLiteral("the Firebird server did not start: ") + xPorta;
    if (!QDir().mkpath(QFileInfo(pArquivo).path()))
        return QStringLiteral("cannot make the folder of ") + pArquivo;
    vCaminhoBanco = QStringLiteral("127.0.0.1/%1:%2").arg(xPorta, pArquivo);
    try {
        BancoTeste::Cria(vCaminhoBanco, QStringLiteral("WIN1252"), BancoTeste::TabelaFiliais(pFiliais),
                         QStringLiteral("SYSDBA"), pSenha);
    } catch (const std::exception& xErro) {
        return QString::fromUtf8(xErro.what());
    }
    return {};
}

QString TCenarioWine::IniciaServico(const QStringList& pArgumentos)
{
    vServico = std::make_unique<TNotesService>(pArgumentos);
    vServico->UsaPorta(PORTA_SERVICO);
    return vServico->Iniciar() ? QString() : vServico->Erro();
}

QString TCenarioWine::IniciaWine()
{
    vXvfb = std::make_unique<TXvfb>();
    if (!vXvfb->Inicia(QSize(1280, 1024)))
        return QStringLiteral("Xvfb did not start");
    vPrefixo = Arquivo(QStringLiteral("wine"));
    // Ambiente() reads both vXvfb and vPrefixo, so both are set before the prefix is prepared.
    return PreparaPrefixo(Ambiente());
}

void TCenarioWine::DepoisDaFalha(QProcess* pPrograma)
{
    // Nothing is done for a passing function or before IniciaWine, since both the picture and
    // wineserver need the display.
    if (!QTest::currentTestFailed() || !vXvfb)
        return;
    const QString xArquivo = QDir::current().absoluteFilePath(
        QStringLiteral("%1-%2.png").arg(vTeste, QString::fromLatin1(QTest::currentTestFunction())));
    if (vXvfb->Captura(xArquivo))
        qWarning("screen at the failure: %s", qPrintable(xArquivo));
    if (pPrograma && pPrograma->state() != QProcess::NotRunning) {
        pPrograma->kill();
        pPrograma->waitForFinished(30000);
        RodaProcesso(QStringLiteral("wineserver"), {QStringLiteral("-k")}, Ambiente(), 30000);
    }
}

void TCenarioWine::Encerra(QProcess& pPrograma)
{
    if (pPrograma.state() != QProcess::NotRunning) {
        pPrograma.kill();
        pPrograma.waitForFinished(10000);
    }
    Encerra();
}

void TCenarioWine::Encerra()
{
    // wineserver needs Ambiente(), which dereferences vXvfb; clearing vPrefixo and vPastaServidor
    // makes a second call, such as the destructor's after an explicit Encerra, skip what already
    // stopped.
    if (!vPrefixo.isEmpty() && vXvfb)
        RodaProcesso(QStringLiteral("wineserver"), {QStringLiteral("-k")}, Ambiente(), 30000);
    vPrefixo.clear();
    if (!vPastaServidor.isEmpty()) {
        QString xSaida;
        ScriptFirebird(QStringLiteral(TARNWICK_SCRIPT_FIREBIRD), {QStringLiteral("stop"), vPastaServidor},
                       xSaida);
        vPastaServidor.clear();
    }
    vServico.reset();
    vXvfb.reset();
}
