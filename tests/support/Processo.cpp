/*
 * Runs one program to its end with QProcess and packs its exit status, code and both output
 * streams into TSaidaProcesso.
 */
#include "support/Processo.h"

#include <QProcess>

TSaidaProcesso RodaProcesso(const QString& pPrograma, const QStringList& pArgumentos,
                            const QProcessEnvironment& pAmbiente, int pLimiteMs, const QString& pPasta)
{
    QProcess xProcesso;
    if (!pPasta.isEmpty())
        xProcesso.setWorkingDirectory(pPasta);
    if (!pAmbiente.isEmpty())
        xProcesso.setProcessEnvironment(pAmbiente);
    xProcesso.start(pPrograma, pArgumentos);
    TSaidaProcesso xSaida;
    // Also false when the program never started; then Terminou stays false, Codigo stays -1, and
    // Erros holds the reason with the program name instead of output.
    if (!xProcesso.waitForFinished(pLimiteMs)) {
        xProcesso.kill();
        xProcesso.waitForFinished(5000);
        xSaida.Erros = "não terminou: " + pPrograma.toUtf8() + ' ' + xProcesso.errorString().toUtf8();
        return xSaida;
    }
    xSaida.Saida = xProcesso.readAllStandardOutput();
    xSaida.Erros = xProcesso.readAllStandardError();
    xSaida.Terminou = xProcesso.exitStatus() == QProcess::NormalExit;
    xSaida.Codigo = xSaida.Terminou ? xProcesso.exitCode() : -1;
    return xSaida;
}
