/*
 * POSIX side of TArquivoSistema, working on raw descriptors that are each opened with O_CLOEXEC so
 * that started programs do not inherit them. The create and open calls hand the descriptor and
 * path to TAcessoArquivo::Resultado, and the instance methods act on vArquivo, sending failures
 * through Falha. Reads and writes go through SemInterrupcao, so a signal arriving mid-call does
 * not surface as an error.
 */
#include "sistema/interno/ArquivoSistema.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Nome(const QString& pCaminho)
{
    return QFile::encodeName(pCaminho);
}

// A read or write, made again when a signal interrupted it.
template <typename TChamada> ssize_t SemInterrupcao(TChamada pChamada)
{
    // Only a negative result with EINTR repeats the call; short counts and other errors return as
    // they are, so callers must handle partial reads and writes.
    for (;;) {
        const ssize_t xFeitos = pChamada();
        if (xFeitos >= 0 || errno != EINTR)
            return xFeitos;
    }
}

} // namespace

TArquivoSistema TArquivoSistema::CriaNovo(const QString& pCaminho)
{
    // O_EXCL makes this fail with EEXIST whenever the name exists, a dangling link included; 0666
    // is then narrowed by the umask.
    return TAcessoArquivo::Resultado(
        ::open(Nome(pCaminho).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666), pCaminho);
}

TArquivoSistema TArquivoSistema::CriaTemporarioAoLado(const QString& pCaminho)
{
    QByteArray xModelo = Nome(pCaminho) + ".XXXXXX";
    // mkostemp rewrites the six X's in place, so xModelo holds the real name afterwards; e.g.
    // "a.db" becomes "a.db.k3Zq9P". On failure the requested path is reported instead.
    const int xDescritor = mkostemp(xModelo.data(), O_CLOEXEC); // made 0600
    return TAcessoArquivo::Resultado(xDescritor, xDescritor >= 0 ? QFile::decodeName(xModelo) : pCaminho);
}

TArquivoSistema TArquivoSistema::AbreLeituraEscrita(const QString& pCaminho)
{
    return TAcessoArquivo::Resultado(::open(Nome(pCaminho).constData(), O_RDWR | O_CLOEXEC), pCaminho);
}

TArquivoSistema TArquivoSistema::AbreParaAcrescentar(const QString& pCaminho)
{
    const int xDescritor =
        ::open(Nome(pCaminho).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    // LOCK_NB makes a second appender fail at once instead of waiting; the error is taken before
    // close so that close cannot change errno.
    if (xDescritor >= 0 && ::flock(xDescritor, LOCK_EX | LOCK_NB) != 0) {
        const TErroSistema xErro = TErroSistema::Ultimo();
        ::close(xDescritor);
        return TAcessoArquivo::Falho(xErro, pCaminho);
    }
    return TAcessoArquivo::Resultado(xDescritor, pCaminho);
}

qint64 TArquivoSistema::Le(char* pDados, qint64 pTamanho)
{
    // pTamanho becomes a size_t here, so it must not be negative.
    const ssize_t xLidos = SemInterrupcao([&] { return ::read(int(vArquivo), pDados, size_t(pTamanho)); });
    if (xLidos < 0)
        Falha();
    return xLidos;
}

qint64 TArquivoSistema::LeEm(qint64 pPosicao, char* pDados, qint64 pTamanho)
{
    const ssize_t xLidos =
        SemInterrupcao([&] { return ::pread(int(vArquivo), pDados, size_t(pTamanho), off_t(pPosicao)); });
    if (xLidos < 0)
        Falha();
    return xLidos;
}

qint64 TArquivoSistema::Posiciona(qint64 pDeslocamento, int pOrigem)
{
    const off_t xPosicao = ::lseek(int(vArquivo), off_t(pDeslocamento), pOrigem);
    if (xPosicao < 0)
        Falha();
    return xPosicao;
}

qint64 TArquivoSistema::Tamanho()
{
    struct stat xInfo
    {
    };
    if (::fstat(int(vArquivo), &xInfo) != 0) {
        Falha();
        return -1;
    }
    return xInfo.st_size;
}

bool TArquivoSistema::Trunca(qint64 pTamanho)
{
    return ::ftruncate(int(vArquivo), off_t(pTamanho)) == 0 || Falha();
}

bool TArquivoSistema::CopiaPermissoesDe(TArquivoSistema& pOutro)
{
    struct stat xInfo
    {
    };
    if (::fstat(int(pOutro.vArquivo), &xInfo) != 0)
        return Falha();
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits.
    return ::fchmod(int(vArquivo), xInfo.st_mode & 07777) == 0 || Falha();
}

bool TArquivoSistema::Sincroniza()
{
    // EINVAL means the descriptor cannot be synced, as with a pipe, and is taken as success.
    return ::fsync(int(vArquivo)) == 0 || errno == EINVAL || Falha();
}

namespace ArquivoSistema {

bool Fecha(qintptr pNativo)
{
    // EINTR: the descriptor is closed all the same on Linux.
    return ::close(int(pNativo)) == 0 || errno == EINTR;
}

qint64 EscreveParte(qintptr pNativo, const char* pDados, qint64 pTamanho)
{
    // Returns -1 with errno set; there is no object here to record the failure.
    return SemInterrupcao([&] { return ::write(int(pNativo), pDados, size_t(pTamanho)); });
}

TErroSistema EscritaParada()
{
    return TErroSistema(EIO);
}

} // namespace ArquivoSistema

TErroSistema RemoveArquivo(const QString& pCaminho)
{
    // An empty TErroSistema means the name was removed.
    return ::unlink(QFile::encodeName(pCaminho).constData()) == 0 ? TErroSistema() : TErroSistema::Ultimo();
}
