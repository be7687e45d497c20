/*
 * Linux build of the host-process support: paths pass through unchanged, one-shot runs go straight
 * to RodaProcesso, and a background program is a QProcess whose pipes are drained into two growing
 * buffers each time its output is asked for.
 */
#include "support/ProcessoHospedeiro.h"

#include <QProcess>

QString CaminhoNoHospedeiro(const QString& pCaminho)
{
    return pCaminho;
}

TSaidaProcesso ExecutaNoHospedeiro(const QString& pPrograma, const QStringList& pArgumentos, int pEsperaMs)
{
    return RodaProcesso(pPrograma, pArgumentos, {}, pEsperaMs);
}

struct TProcessoHospedeiro::TImplementacao
{
    QProcess Processo;
    QByteArray Saida;
    QByteArray Erros;

    // Appends whatever the pipes hold to the buffers, so Saida and Erros keep everything written
    // since Iniciar.
    void Le()
    {
        if (!Processo.isOpen())
            return;
        Saida += Processo.readAllStandardOutput();
        Erros += Processo.readAllStandardError();
    }
};

TProcessoHospedeiro::TProcessoHospedeiro() : vImpl(std::make_unique<TImplementacao>()) {}

TProcessoHospedeiro::~TProcessoHospedeiro()
{
    Parar();
}

bool TProcessoHospedeiro::Iniciar(const QString& pPrograma, const QStringList& pArgumentos)
{
    // Stops any earlier program first, so one QProcess can be reused and old output never mixes
    // with new.
    Parar();
    vImpl->Saida.clear();
    vImpl->Erros.clear();
    vImpl->Processo.start(pPrograma, pArgumentos);
    if (vImpl->Processo.waitForStarted(10000))
        return true;
    vErro = QStringLiteral("cannot start %1: %2").arg(pPrograma, vImpl->Processo.errorString());
    return false;
}

bool TProcessoHospedeiro::EmExecucao()
{
    return vImpl->Processo.state() == QProcess::Running;
}

QByteArray TProcessoHospedeiro::Saida()
{
    vImpl->Le();
    return vImpl->Saida;
}

QByteArray TProcessoHospedeiro::Erros()
{
    vImpl->Le();
    return vImpl->Erros;
}

bool TProcessoHospedeiro::EsperaSaida(int pEsperaMs)
{
    // Drains first so earlier output is not counted as new: 40 bytes before, 12 arriving gives 52
    // > 40, true.
    const qsizetype xAntes = Saida().size();
    if (vImpl->Processo.state() == QProcess::Running)
        vImpl->Processo.waitForReadyRead(pEsperaMs);
    return Saida().size() > xAntes;
}

qint64 TProcessoHospedeiro::Pid()
{
    return vImpl->Processo.state() == QProcess::NotRunning ? -1 : vImpl->Processo.processId();
}

void TProcessoHospedeiro::Parar()
{
    if (vImpl->Processo.state() != QProcess::NotRunning) {
        vImpl->Processo.kill();
        vImpl->Processo.waitForFinished(5000);
    }
    // Drains after the kill so output written before it stays readable.
    vImpl->Le();
}
