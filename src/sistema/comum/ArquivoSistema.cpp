/*
 * Owns a system file handle, where -1 means closed. The destructor and move assignment close any
 * handle still held, and a move leaves the source at -1 so the handle is closed only once. The
 * write loop and Fecha keep the system's reason for a failure in vErro.
 */
#include "sistema/interno/ArquivoSistema.h"

TArquivoSistema::~TArquivoSistema()
{
    if (vArquivo != -1)
        ArquivoSistema::Fecha(vArquivo);
}

TArquivoSistema::TArquivoSistema(TArquivoSistema&& pOutro) noexcept
    : vArquivo(pOutro.vArquivo), vErro(pOutro.vErro), vCaminho(std::move(pOutro.vCaminho))
{
    pOutro.vArquivo = -1;
}

TArquivoSistema& TArquivoSistema::operator=(TArquivoSistema&& pOutro) noexcept
{
    if (this != &pOutro) {
        if (vArquivo != -1)
            ArquivoSistema::Fecha(vArquivo);
        vArquivo = pOutro.vArquivo;
        vErro = pOutro.vErro;
        vCaminho = std::move(pOutro.vCaminho);
        pOutro.vArquivo = -1;
    }
    return *this;
}

bool TArquivoSistema::Aberto() const
{
    return vArquivo != -1;
}

bool TArquivoSistema::Falha()
{
    vErro = TErroSistema::Ultimo();
    return false;
}

// One system write may take only part of the data: with 25 bytes, 10 written leaves 15 for the
// next call. A write of zero bytes stops the loop instead of repeating forever.
bool TArquivoSistema::Escreve(const char* pDados, qint64 pTamanho)
{
    while (pTamanho > 0) {
        const qint64 xEscritos = ArquivoSistema::EscreveParte(vArquivo, pDados, pTamanho);
        if (xEscritos < 0)
            return Falha();
        if (xEscritos == 0) {
            vErro = ArquivoSistema::EscritaParada();
            return false;
        }
        pDados += xEscritos;
        pTamanho -= xEscritos;
    }
    return true;
}

bool TArquivoSistema::Fecha()
{
    if (vArquivo == -1)
        return true;
    const qintptr xArquivo = vArquivo;
    vArquivo = -1;
    // Closed once, whatever the system answers: the handle is gone either way.
    return ArquivoSistema::Fecha(xArquivo) || Falha();
}
