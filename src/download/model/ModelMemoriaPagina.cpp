#include "download/model/ModelMemoriaPagina.h"

#include <QtGlobal>
#include <array>
#include <atomic>
#include <cstring>

namespace {

// Room above the page's own size, so that the next page, a little longer, still fits.
constexpr std::size_t FOLGA_DIVISOR = 8;
constexpr qsizetype TAMANHO_MINIMO = 64 * 1024;

struct TReserva
{
    std::array<QByteArray, TMemoriaPagina::BUFFERS_POR_THREAD> Buffers;
};

thread_local TReserva vReserva;

// Held by nothing but the reserve: no note of an earlier page points into it any more.
bool Livre(QByteArray& pBuffer)
{
    if (pBuffer.isNull() || !pBuffer.isDetached())
        return false;
    // The last note let go of it on another thread (the archive's): what that thread did with the bytes
    // comes before they are written again here.
    std::atomic_thread_fence(std::memory_order_acquire);
    return true;
}

QByteArray Novo(std::size_t pTamanho)
{
    return QByteArray(qMax(qsizetype(pTamanho + 1 + pTamanho / FOLGA_DIVISOR), TAMANHO_MINIMO), Qt::Uninitialized);
}

} // namespace

QByteArray TMemoriaPagina::Copia(const char* pTexto, std::size_t pTamanho)
{
    QByteArray* xEscolhido = nullptr;
    for (QByteArray& xBuffer : vReserva.Buffers) {
        if (xBuffer.isNull()) {
            if (!xEscolhido)
                xEscolhido = &xBuffer;
            continue;
        }
        if (!Livre(xBuffer))
            continue;
        if (std::size_t(xBuffer.size()) > pTamanho) {
            xEscolhido = &xBuffer;
            break;
        }
        if (!xEscolhido || !xEscolhido->isNull())
            xEscolhido = &xBuffer; // free but too small: replaced, unless an empty place turns up
    }
    QByteArray xResultado;
    if (xEscolhido) {
        if (std::size_t(xEscolhido->size()) <= pTamanho)
            *xEscolhido = Novo(pTamanho);
        xResultado = *xEscolhido; // shared with the reserve; written below through the pointer
    } else {
        xResultado = Novo(pTamanho); // every buffer is in use: this page has one of its own
    }
    // Written without detaching: besides the reserve nothing holds the buffer.
    char* xDestino = xResultado.data_ptr().data();
    std::memcpy(xDestino, pTexto, pTamanho);
    xDestino[pTamanho] = '\0';
    return xResultado;
}

QByteArray TMemoriaPagina::Parte(QByteArray& pBuffer, const char* pTexto, std::size_t pTamanho)
{
    Q_ASSERT(pTexto >= pBuffer.constData() && pTexto + pTamanho < pBuffer.constData() + pBuffer.size());
    Q_ASSERT(pTexto[pTamanho] == '\0');
    QByteArray::DataPointer xParte = pBuffer.data_ptr(); // one more reference to the same buffer
    xParte.ptr = const_cast<char*>(pTexto);
    xParte.size = qsizetype(pTamanho);
    return QByteArray(std::move(xParte));
}
