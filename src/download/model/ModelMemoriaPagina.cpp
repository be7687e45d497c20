#include "download/model/ModelMemoriaPagina.h"

#include <QtGlobal>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>

namespace {

// Room above the page's own size, so that the next page, a little longer, still fits.
constexpr std::size_t FOLGA_DIVISOR = 8;
constexpr qsizetype TAMANHO_MINIMO = 64 * 1024;

// One reserve for the process, not one per thread: a thread_local object with a destructor is not safe
// with MinGW's emulated TLS (the thread's block is freed before the destructor runs, which then works
// on freed heap memory), and the fetch threads last one step each, so buffers of their own would go
// with them.
struct TReserva
{
    std::mutex Trava;
    std::array<QByteArray, TMemoriaPagina::BUFFERS_NA_RESERVA> Buffers;
};

TReserva& Reserva()
{
    static TReserva x;
    return x;
}

// Held by nothing but the reserve: no note of an earlier page points into it any more. Under the
// reserve's lock, so that no other thread takes it meanwhile (only a holder can add a reference).
bool Livre(const QByteArray& pBuffer)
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

// A buffer for pTamanho bytes and a '\0' that nothing else holds, shared with the reserve when it has a
// place for it.
QByteArray Escolhe(std::size_t pTamanho)
{
    TReserva& xReserva = Reserva();
    std::lock_guard<std::mutex> xTrava(xReserva.Trava);
    QByteArray* xEscolhido = nullptr;
    for (QByteArray& xBuffer : xReserva.Buffers) {
        if (xBuffer.isNull()) {
            if (!xEscolhido)
                xEscolhido = &xBuffer;
            continue;
        }
        if (!Livre(xBuffer))
            continue;
        if (std::size_t(xBuffer.size()) > pTamanho)
            return xBuffer; // free and large enough
        if (!xEscolhido || !xEscolhido->isNull())
            xEscolhido = &xBuffer; // free but too small: replaced, unless an empty place turns up
    }
    if (!xEscolhido)
        return Novo(pTamanho); // every buffer is in use: this page has one of its own
    if (std::size_t(xEscolhido->size()) <= pTamanho)
        *xEscolhido = Novo(pTamanho);
    return *xEscolhido;
}

} // namespace

QByteArray TMemoriaPagina::Copia(const char* pTexto, std::size_t pTamanho)
{
    QByteArray xResultado = Escolhe(pTamanho);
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

void TMemoriaPagina::Solta()
{
    TReserva& xReserva = Reserva();
    std::lock_guard<std::mutex> xTrava(xReserva.Trava);
    for (QByteArray& xBuffer : xReserva.Buffers)
        xBuffer = QByteArray();
}
