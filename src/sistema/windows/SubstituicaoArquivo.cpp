/*
 * Windows steps for replacing a file at a destination: LeOriginal records whether the destination
 * exists and its attributes, and the later steps take that record instead of reading the file
 * again. DaPermissoes copies the existing file's access control list onto the new file, Oculta
 * hides the temporary file, and DaAparencia later gives it the original's attributes. AbreNoLugar
 * opens the destination itself for writing, emptied. FixaNome does nothing here.
 */
#include "sistema/interno/SubstituicaoArquivo.h"

#include "sistema/interno/ArquivoSistema.h"
#include "sistema/interno/CaminhoWindows.h"

#include <windows.h>

namespace SubstituicaoArquivo {

TOriginal LeOriginal(const QString& pDestino)
{
    TOriginal xOriginal;
    const DWORD xAtributos = GetFileAttributesW(TCaminhoWindows(pDestino).c_str());
    xOriginal.Existe = xAtributos != INVALID_FILE_ATTRIBUTES;
    xOriginal.Atributos = xOriginal.Existe ? xAtributos : 0;
    return xOriginal;
}

TArquivoSistema AbreNoLugar(const QString& pDestino)
{
    // Only readers may share it while it is written; TRUNCATE_EXISTING makes the opening fail when
    // the destination is missing.
    const HANDLE xHandle = CreateFileW(TCaminhoWindows(pDestino).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                       nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return TAcessoArquivo::Resultado(reinterpret_cast<qintptr>(xHandle), pDestino);
}

void Oculta(const QString& pTemporario)
{
    SetFileAttributesW(TCaminhoWindows(pTemporario).c_str(), FILE_ATTRIBUTE_HIDDEN);
}

TErroSistema DaPermissoes(TArquivoSistema& pNovo, const QString& pDestino, const TOriginal& pOriginal)
{
    // No destination: the new file keeps the permissions it was created with.
    if (!pOriginal.Existe)
        return {};
    // The existing file's access control list, read through a handle of its own.
    const HANDLE xHandle = CreateFileW(TCaminhoWindows(pDestino).c_str(), READ_CONTROL,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    TArquivoSistema xAtual = TAcessoArquivo::Resultado(reinterpret_cast<qintptr>(xHandle), pDestino);
    if (!xAtual.Aberto())
        return xAtual.Erro();
    if (!pNovo.CopiaPermissoesDe(xAtual))
        return pNovo.Erro();
    return {};
}

void DaAparencia(const QString& pTemporario, const TOriginal& pOriginal)
{
    // The directory bit is dropped; an original of HIDDEN|READONLY passes as it is, while an empty
    // result becomes FILE_ATTRIBUTE_NORMAL.
    const DWORD xComo = pOriginal.Existe ? (pOriginal.Atributos & ~DWORD(FILE_ATTRIBUTE_DIRECTORY)) : 0;
    SetFileAttributesW(TCaminhoWindows(pTemporario).c_str(), xComo ? xComo : FILE_ATTRIBUTE_NORMAL);
}

void FixaNome(const QString&)
{
    // PublicaSubstituindo's move is written through.
}

} // namespace SubstituicaoArquivo
