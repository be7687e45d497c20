#pragma once

#include <QByteArray>
#include <cstddef>

// The memory a page's notes keep their XML in: one buffer per page, holding a copy of the page's JSON
// that the reader decodes in place, so that each note's Xml is a slice of it (the notes share the
// buffer, which goes when the last of them goes) instead of a block of its own.
//
// Each thread keeps a few such buffers and fills one again once nothing else holds it. Memory that the
// heap gets back and hands out again is slow to come back into use where the system gives it back to
// the operating system (the Windows heap does, for blocks of a page's size): a step reuses the same few
// buffers page after page instead.
class TMemoriaPagina
{
public:
    // A buffer of at least pTamanho + 1 bytes that nothing but this thread's reserve holds, with
    // pTexto[0, pTamanho) copied to its start and a '\0' after it.
    static QByteArray Copia(const char* pTexto, std::size_t pTamanho);

    // pTexto[0, pTamanho) as a QByteArray that shares pBuffer (a buffer from Copia, pTexto inside it)
    // instead of copying; pTexto[pTamanho] must be '\0', as it is after every string the reader decodes
    // in place. A change to the slice copies it first, as for any shared QByteArray.
    static QByteArray Parte(QByteArray& pBuffer, const char* pTexto, std::size_t pTamanho);

    // Buffers each thread keeps for reuse; pages beyond them in flight at once get a buffer of their own.
    static constexpr int BUFFERS_POR_THREAD = 6;
};
