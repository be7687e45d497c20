#include "sistema/EscritaEmCurso.h"

#include "sistema/interno/ArquivoSistema.h"
#include "sistema/interno/CaminhoWindows.h"
#include "sistema/interno/EscritaEmCurso.h"

#include <windows.h>

TArquivoSistema CriaArquivoOculto(const QString& pCaminho)
{
    // Shared as on POSIX, the writer's hold and the publication's renaming included.
    const HANDLE xHandle = CreateFileW(TCaminhoWindows(pCaminho).c_str(), GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       CREATE_NEW, FILE_ATTRIBUTE_HIDDEN, nullptr);
    return TAcessoArquivo::Resultado(reinterpret_cast<qintptr>(xHandle), pCaminho);
}

bool TTravaEscrita::Toma(const QString& pCaminho)
{
    Libera();
    // A reading handle that lets everyone else in, except an opening that wants the file alone (that of
    // RemoveSeAbandonado), which fails with a sharing violation while this one is open.
    const HANDLE xHandle = CreateFileW(TCaminhoWindows(pCaminho).c_str(), GENERIC_READ,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, 0, nullptr);
    if (xHandle == INVALID_HANDLE_VALUE)
        return false;
    vArquivo = reinterpret_cast<qintptr>(xHandle);
    return true;
}

namespace EscritaEmCurso {

namespace {

qint64 Valor(const FILETIME& pTempo)
{
    return qint64((quint64(pTempo.dwHighDateTime) << 32) | pTempo.dwLowDateTime);
}

} // namespace

TArquivoSistema AbreParaExame(const QString& pCaminho, bool pParaRemover)
{
    // The file alone: no other handle may be open on it, a live writer's hold (TTravaEscrita) included.
    const HANDLE xHandle =
        CreateFileW(TCaminhoWindows(pCaminho).c_str(), GENERIC_READ | (pParaRemover ? DELETE : 0), 0, nullptr,
                    OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    return TAcessoArquivo::Resultado(reinterpret_cast<qintptr>(xHandle), pCaminho);
}

bool Abandonado(TArquivoSistema& pArquivo, int pIdadeMinimaSeg)
{
    // Regular and unchanged for pIdadeMinimaSeg seconds; the opening alone kept live writers out.
    BY_HANDLE_FILE_INFORMATION xInfo = {};
    if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(TAcessoArquivo::Nativo(pArquivo)), &xInfo) ||
        (xInfo.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)))
        return false;
    FILETIME xAgora;
    GetSystemTimeAsFileTime(&xAgora);
    constexpr qint64 POR_SEGUNDO = 10'000'000; // FILETIME counts 100 ns
    return (Valor(xAgora) - Valor(xInfo.ftLastWriteTime)) / POR_SEGUNDO >= pIdadeMinimaSeg;
}

bool Remove(TArquivoSistema& pArquivo)
{
    // Gone when the handle closes.
    FILE_DISPOSITION_INFO xRemocao = {};
    xRemocao.DeleteFile = TRUE;
    return SetFileInformationByHandle(reinterpret_cast<HANDLE>(TAcessoArquivo::Nativo(pArquivo)),
                                      FileDispositionInfo, &xRemocao, sizeof xRemocao);
}

} // namespace EscritaEmCurso
