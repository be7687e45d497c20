#pragma once

#include "sistema/ArquivoSistema.h"

#include <QString>

// Inside the platform layer only: each system's part of what a writer that died left behind, whose steps
// are in comum/EscritaEmCurso.cpp.
namespace EscritaEmCurso {

// Opens pCaminho itself (never what a link names) to see whether its writer is gone; pParaRemover: also
// with the right to remove it. Windows: the file alone, so the opening fails while a live writer's hold
// (or anyone else) has it open.
TArquivoSistema AbreParaExame(const QString& pCaminho, bool pParaRemover);

// The file, open for examination, is a regular one, unchanged for pIdadeMinimaSeg seconds, and no live
// writer holds it (POSIX: its lock is taken here, and kept while the file stays open).
bool Abandonado(TArquivoSistema& pArquivo, int pIdadeMinimaSeg);

// Removes the file open for examination.
bool Remove(TArquivoSistema& pArquivo);

} // namespace EscritaEmCurso
