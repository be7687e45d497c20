/*
 * Whole-file helpers for the tests over QFile, QDir and QDirIterator: reads fall back to a
 * caller's value, writes report short writes, and folder walks descend into every subfolder.
 */
#include "support/Arquivos.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

QByteArray LeArquivo(const QString& pArquivo, const QByteArray& pSeAusente)
{
    QFile xArquivo(pArquivo);
    // Only a failed open yields pSeAusente; an existing empty file gives an empty array, not the
    // fallback.
    return xArquivo.open(QIODevice::ReadOnly) ? xArquivo.readAll() : pSeAusente;
}

bool GravaArquivo(const QString& pArquivo, const QByteArray& pBytes)
{
    QFile xArquivo(pArquivo);
    return xArquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           xArquivo.write(pBytes) == pBytes.size();
}

QStringList ArquivosDaPasta(const QString& pPasta)
{
    QStringList xArquivos;
    QDirIterator xItens(pPasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (xItens.hasNext())
        xArquivos << QDir(pPasta).relativeFilePath(xItens.next());
    xArquivos.sort(Qt::CaseInsensitive);
    return xArquivos;
}

bool CopiaPasta(const QString& pOrigem, const QString& pDestino)
{
    if (!QDir().mkpath(pDestino))
        return false;
    QDirIterator xItens(pOrigem, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
    while (xItens.hasNext()) {
        const QString xItem = xItens.next();
        const QString xAlvo = pDestino + u'/' + QDir(pOrigem).relativeFilePath(xItem);
        // Folders are made and files copied at the same relative path; the first failure ends the
        // walk with false, leaving what was already copied.
        if (xItens.fileInfo().isDir() ? !QDir().mkpath(xAlvo) : !QFile::copy(xItem, xAlvo))
            return false;
    }
    return true;
}
