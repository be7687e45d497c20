/*
 * POSIX steps for replacing a file. The old file's mode, owner and group are recorded, and the new
 * file gets the same mode, or 0600 when there was none. The folder is synced so the new name
 * lasts. Hiding and appearance need nothing here.
 */
#include "sistema/interno/SubstituicaoArquivo.h"

#include "sistema/interno/ArquivoSistema.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SubstituicaoArquivo {

TOriginal LeOriginal(const QString& pDestino)
{
    TOriginal xOriginal;
    struct stat xAtual
    {
    };
    // stat follows links, so a link's target is described. When the destination is missing, Existe
    // stays false.
    if (stat(QFile::encodeName(pDestino).constData(), &xAtual) == 0) {
        xOriginal.Existe = true;
        xOriginal.Atributos = xAtual.st_mode & 07777;
        xOriginal.Dono = xAtual.st_uid;
        xOriginal.Grupo = xAtual.st_gid;
    }
    return xOriginal;
}

TArquivoSistema AbreNoLugar(const QString& pDestino)
{
    // With no O_CREAT, this fails when the destination is missing; O_TRUNC empties an existing
    // one.
    return TAcessoArquivo::Resultado(
        open(QFile::encodeName(pDestino).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC), pDestino);
}

void Oculta(const QString&) {}

TErroSistema DaPermissoes(TArquivoSistema& pNovo, const QString&, const TOriginal& pOriginal)
{
    // Whatever the umask: the file may hold a secret.
    const int xDescritor = int(TAcessoArquivo::Nativo(pNovo));
    if (fchmod(xDescritor, pOriginal.Existe ? mode_t(pOriginal.Atributos) : mode_t(0600)) != 0)
        return TErroSistema::Ultimo();
    // chown is tried only when the owner or group differ from the effective ids, and a refusal
    // leaves no error.
    if (pOriginal.Existe && (pOriginal.Dono != geteuid() || pOriginal.Grupo != getegid())) {
        if (fchown(xDescritor, pOriginal.Dono, pOriginal.Grupo) != 0) {
            // Not allowed (only root may give a file away): the new file stays the writer's.
        }
    }
    return {};
}

void DaAparencia(const QString&, const TOriginal&) {}

void FixaNome(const QString& pPasta)
{
    const int xPasta = open(QFile::encodeName(pPasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (xPasta >= 0) {
        // Syncing the folder commits its entries, such as a renamed name. Errors are ignored, and
        // a folder that cannot be opened is skipped.
        fsync(xPasta);
        close(xPasta);
    }
}

} // namespace SubstituicaoArquivo
