#pragma once

#include <QByteArray>
#include <cstddef>

// The memory a page's notes keep their XML in: one buffer per page, holding a copy of the page's JSON
// that the reader decodes in place, so that each note's Xml is a slice of it (the notes share the
// buffer, which goes when the last of them goes) instead of a block of its own.
//
// The process keeps a few such buffers and fills one again once nothing but the reserve holds it, i.e.
// once the last note of its page is gone, on whichever thread. Memory that the heap gets back and hands
// out again is slow to come back into use where the heap gives it back to the system (the Windows heap
// does, for blocks of a page's size): a run reuses the same few buffers page after page, step after step.
class TMemoriaPagina
{
public:
    // A buffer of at least pTamanho + 1 bytes that nothing but the reserve holds, with pTexto[0, pTamanho)
    // copied to its start and a '\0' after it. Safe on any thread.
    static QByteArray Copia(const char* pTexto, std::size_t pTamanho);

    // pTexto[0, pTamanho) as a QByteArray that shares pBuffer (a buffer from Copia, pTexto inside it)
    // instead of copying; pTexto[pTamanho] must be '\0', as it is after every string the reader decodes
    // in place. A change to the slice copies it first, as for any shared QByteArray.
    static QByteArray Parte(QByteArray& pBuffer, const char* pTexto, std::size_t pTamanho);

    // Gives back the reserve's buffers that no note holds (at the end of a run); the ones still held go
    // with their last note.
    static void Solta();

    // Buffers the reserve keeps: about the pages in flight at once in a step (fetched, queued, read,
    // deflated). Pages beyond them get a buffer of their own.
    static constexpr int BUFFERS_NA_RESERVA = 6;
};
