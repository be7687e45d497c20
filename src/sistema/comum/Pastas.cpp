/*
 * Makes each ancestor of the cleaned path in turn, then the path itself.
 */
#include "sistema/Pastas.h"

#include "sistema/interno/Pastas.h"

#include <QDir>
#include <QFileInfo>

bool CriaPastaPrivada(const QString& pPasta)
{
    const QString xLimpa = QDir::cleanPath(pPasta);
    qsizetype xFim = 0;
    while (xFim >= 0) {
        // The search starts at 1, so a leading slash is skipped: "/a/b" makes "/a", then "/a/b".
        xFim = xLimpa.indexOf(u'/', xFim + 1);
        if (!Pastas::CriaUma(xFim < 0 ? xLimpa : xLimpa.left(xFim)))
            return false;
    }
    return QFileInfo(xLimpa).isDir();
}
