#pragma once

#include "sistema/ArquivoSistema.h"

#include <QString>

// Inside the platform layer only: each system's part of SubstituiArquivo, whose steps are in
// comum/SubstituicaoArquivo.cpp.
namespace SubstituicaoArquivo {

// The file to be replaced as it is before: whether it exists, and what the new file takes from it.
struct TOriginal
{
    bool Existe = false;
    quint32 Atributos = 0; // POSIX: its mode (07777); Windows: its attributes
    quint32 Dono = 0;      // POSIX: its owner and group
    quint32 Grupo = 0;
};
TOriginal LeOriginal(const QString& pDestino);

// The file itself, that exists, opened for writing from its start, emptied.
TArquivoSistema AbreNoLugar(const QString& pDestino);

// Marks the temporary file hidden (Windows); its name's leading dot hides it on POSIX.
void Oculta(const QString& pTemporario);

// Gives the new file, open, its permissions: those of the original (POSIX: its mode and, where allowed,
// its owner; Windows: its access control list), or, for a file made new, its owner's only (POSIX: 0600;
// Windows: what its folder passes on).
TErroSistema DaPermissoes(TArquivoSistema& pNovo, const QString& pDestino, const TOriginal& pOriginal);

// The new file, closed, looks as the original did (Windows: its attributes; a new one: a plain file).
void DaAparencia(const QString& pTemporario, const TOriginal& pOriginal);

// After the rename, the new name reaches the disk (POSIX: its folder is synced; Windows: the move was
// written through).
void FixaNome(const QString& pPasta);

} // namespace SubstituicaoArquivo
