#pragma once

// A program run from a test to its end, and what it left: the one way the tests run a program and read
// its output (the programs of this system; ProcessoHospedeiro.h runs those of the build machine with the
// same result).
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

struct TSaidaProcesso
{
    bool Terminou = false; // false: did not start, did not end within the wait (then stopped) or crashed
    int Codigo = -1;       // its exit code; -1 when it did not end by itself
    QByteArray Saida;      // standard output
    QByteArray Erros;      // standard error (or why it did not end)
    QString Texto() const { return QString::fromUtf8(Saida + Erros); }
};

// Runs pPrograma (a name on PATH or a path) with pArgumentos, in pAmbiente (the test's own when empty)
// and the folder pPasta (the test's when empty); stopped after pLimiteMs.
TSaidaProcesso RodaProcesso(const QString& pPrograma, const QStringList& pArgumentos,
                            const QProcessEnvironment& pAmbiente = {}, int pLimiteMs = 120000,
                            const QString& pPasta = {});
