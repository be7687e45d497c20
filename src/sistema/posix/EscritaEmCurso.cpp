/*
 * POSIX side of in-progress writes. A hidden file is a plain exclusive creation here, and a writer
 * holds its file with an exclusive flock. A leftover file is removed only when the age and the
 * lock are both confirmed on one descriptor.
 */
#include "sistema/EscritaEmCurso.h"

#include "sistema/interno/ArquivoSistema.h"
#include "sistema/interno/EscritaEmCurso.h"

#include <QFile>
#include <ctime>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

TArquivoSistema CriaArquivoOculto(const QString& pCaminho)
{
    return TArquivoSistema::CriaNovo(pCaminho);
}

bool TTravaEscrita::Toma(const QString& pCaminho)
{
    Libera();
    // flock needs no write access, so a read-only open is enough to hold the lock.
    vArquivo = ::open(QFile::encodeName(pCaminho).constData(), O_RDONLY | O_CLOEXEC);
    return vArquivo >= 0 && ::flock(int(vArquivo), LOCK_EX | LOCK_NB) == 0;
}

namespace EscritaEmCurso {

TArquivoSistema AbreParaExame(const QString& pCaminho, bool)
{
    // Removing takes the folder's permission only.
    return TAcessoArquivo::Resultado(
        ::open(QFile::encodeName(pCaminho).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW), pCaminho);
}

bool Abandonado(TArquivoSistema& pArquivo, int pIdadeMinimaSeg)
{
    // The checks stop at the first false. A non-regular file, or one changed too recently (e.g. 30
    // seconds old against a minimum of 60), is never locked.
    const int xDescritor = int(TAcessoArquivo::Nativo(pArquivo));
    struct stat xInfo
    {
    };
    // The lock is kept with the descriptor: a writer that comes now cannot take its hold.
    return ::fstat(xDescritor, &xInfo) == 0 && S_ISREG(xInfo.st_mode) &&
           std::time(nullptr) - xInfo.st_mtime >= pIdadeMinimaSeg &&
           ::flock(xDescritor, LOCK_EX | LOCK_NB) == 0;
}

bool Remove(TArquivoSistema& pArquivo)
{
    // Removes by name while the descriptor from Abandonado still holds the lock.
    return ::unlink(QFile::encodeName(pArquivo.Caminho()).constData()) == 0;
}

} // namespace EscritaEmCurso
