/*
 * POSIX locations of the user's folders. It finds the executable and whether it lies under /usr,
 * and the XDG state and config folders that hold the log and settings. It also creates single
 * folders and checks whether a folder can be written.
 */
#include "sistema/Pastas.h"

#include "sistema/interno/Pastas.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An XDG base directory: the variable when it holds an absolute path, else its default under home.
QString PastaXdg(const char* pVariavel, const QString& pPadrao)
{
    const QString xPasta = qEnvironmentVariable(pVariavel);
    // Relative values are ignored; e.g. XDG_STATE_HOME=state falls back to the home folder plus
    // "/.local/state".
    if (xPasta.isEmpty() || !QDir::isAbsolutePath(xPasta))
        return QDir::homePath() + pPadrao;
    return xPasta;
}

} // namespace

QString CaminhoExecutavel()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Before QCoreApplication exists, the Linux /proc/self/exe link names the running file.
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

bool ProgramaDoSistema(const QString& pExecutavel)
{
    const QFileInfo xInfo(pExecutavel);
    // canonicalFilePath resolves links and is empty for a missing file; e.g. a link /opt/t
    // pointing to /usr/bin/t counts as a program under /usr.
    const QString xReal = xInfo.canonicalFilePath();
    const QString xCaminho = xReal.isEmpty() ? QDir::cleanPath(xInfo.absoluteFilePath()) : xReal;
    return xCaminho.startsWith(QStringLiteral("/usr/"));
}

QString PastaPessoalDoUsuario()
{
    return QDir::homePath();
}

QString PastaLogDoUsuario()
{
    // The result always ends with a slash, ready for a file name to be appended.
    return Pastas::ComSeparador(PastaXdg("XDG_STATE_HOME", QStringLiteral("/.local/state"))) +
           QStringLiteral("tarnwick/log/");
}

QString PastaConfiguracaoDoUsuario()
{
    return QDir::cleanPath(PastaXdg("XDG_CONFIG_HOME", QStringLiteral("/.config")) +
                           QStringLiteral("/tarnwick"));
}

namespace Pastas {

bool CriaUma(const QString& pPasta)
{
    // Makes one level only, with no parents. EEXIST counts as success even when the existing name
    // is not a folder.
    return ::mkdir(QFile::encodeName(pPasta).constData(), 0700) == 0 || errno == EEXIST;
}

} // namespace Pastas

bool PastaGravavel(const QString& pPasta)
{
    const QByteArray xNome = QFile::encodeName(pPasta);
    // stat follows links, so a link to a folder passes.
    struct stat xInfo = {};
    if (::stat(xNome.constData(), &xInfo) != 0 || !S_ISDIR(xInfo.st_mode))
        return false;
    // The effective ids decide, as they will when the writers open the files.
    return ::faccessat(AT_FDCWD, xNome.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}
