#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

// The report a download run writes beside its archives (relatorio_download_<yyyymmdd>_<hhmmss>.csv).

// Its path in pPasta; empty when there is none, or more than one.
inline QString RelatorioNaPasta(const QString& pPasta)
{
    const QStringList xRelatorios =
        QDir(pPasta).entryList({QStringLiteral("relatorio_download_*.csv")}, QDir::Files);
    return xRelatorios.size() == 1 ? QDir(pPasta).filePath(xRelatorios.first()) : QString();
}

// The summary's last line, naming the report of pPasta ("<no report>" when there is none).
inline QString LinhaRelatorio(const QString& pPasta)
{
    const QString xRelatorio = RelatorioNaPasta(pPasta);
    return xRelatorio.isEmpty() ? QStringLiteral("<no report>")
                                : QStringLiteral("Relatório: ") + QDir::toNativeSeparators(xRelatorio) +
                                      QStringLiteral("\r\n");
}

// pNomes without the report's file name, which must be among them.
inline QStringList SemRelatorio(QStringList pNomes)
{
    const QStringList xRelatorios = pNomes.filter(QStringLiteral("relatorio_download_"));
    if (xRelatorios.size() != 1)
        return pNomes << QStringLiteral("<not one report>");
    pNomes.removeOne(xRelatorios.first());
    return pNomes;
}
