#pragma once

#include <QString>

// Inside the platform layer only: what each system's Pastas.cpp and the shared one (comum/Pastas.cpp)
// both use.
namespace Pastas {

// pPasta ending in "/".
inline QString ComSeparador(const QString& pPasta)
{
    return pPasta.endsWith(u'/') ? pPasta : pPasta + u'/';
}

// Makes the one folder pPasta, its parent being there; false only when the system's refusal settles
// that CriaPastaPrivada fails (POSIX: anything but "it exists"; Windows: never, a drive or a share cannot
// be made and whether the folder is there at the end decides). POSIX: mode 0700.
bool CriaUma(const QString& pPasta);

} // namespace Pastas
