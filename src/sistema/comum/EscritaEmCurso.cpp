#include "sistema/EscritaEmCurso.h"

#include "sistema/interno/ArquivoSistema.h"
#include "sistema/interno/EscritaEmCurso.h"

using namespace EscritaEmCurso;

void TTravaEscrita::Libera()
{
    if (vArquivo != -1) {
        ArquivoSistema::Fecha(vArquivo);
        vArquivo = -1;
    }
}

TArquivoSistema AbreSeAbandonado(const QString& pCaminho, int pIdadeMinimaSeg)
{
    TArquivoSistema xArquivo = AbreParaExame(pCaminho, false);
    if (xArquivo.Aberto() && !Abandonado(xArquivo, pIdadeMinimaSeg))
        return TAcessoArquivo::Falho(TErroSistema(), pCaminho);
    return xArquivo;
}

bool RemoveSeAbandonado(const QString& pCaminho, int pIdadeMinimaSeg)
{
    // Held by a live writer, or written to lately (its writer may not hold it yet): left alone.
    TArquivoSistema xArquivo = AbreParaExame(pCaminho, true);
    return xArquivo.Aberto() && Abandonado(xArquivo, pIdadeMinimaSeg) && Remove(xArquivo);
}
