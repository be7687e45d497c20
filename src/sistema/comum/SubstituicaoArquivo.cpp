#include "sistema/SubstituicaoArquivo.h"

#include "sistema/ArquivoSistema.h"
#include "sistema/Publicacao.h"
#include "sistema/interno/SubstituicaoArquivo.h"

#include <QFileInfo>

using namespace SubstituicaoArquivo;

namespace {

// The content written over the file itself, for a folder that takes no new file.
TErroSistema EscreveNoLugar(const QString& pDestino, const QByteArray& pBytes)
{
    TArquivoSistema xNoLugar = AbreNoLugar(pDestino);
    if (!xNoLugar.Aberto() || !xNoLugar.Escreve(pBytes) || !xNoLugar.Sincroniza())
        return xNoLugar.Erro();
    return xNoLugar.Fecha() ? TErroSistema() : xNoLugar.Erro();
}

} // namespace

TErroSistema SubstituiArquivo(const QString& pDestino, const QByteArray& pBytes)
{
    const TOriginal xOriginal = LeOriginal(pDestino);
    const QFileInfo xInfo(pDestino);
    TArquivoSistema xArquivo =
        TArquivoSistema::CriaTemporarioAoLado(xInfo.absolutePath() + QStringLiteral("/.") + xInfo.fileName());
    if (!xArquivo.Aberto()) {
        // Only a folder closed to new files; a full disk must not cost the file its content.
        if (!xOriginal.Existe || !xArquivo.Erro().AcessoNegado())
            return xArquivo.Erro();
        return EscreveNoLugar(pDestino, pBytes);
    }
    // Hidden from the first byte: it holds the password too.
    Oculta(xArquivo.Caminho());

    // The first failure is the one told.
    TErroSistema xErro;
    if (!xArquivo.Escreve(pBytes))
        xErro = xArquivo.Erro();
    if (!xErro.Falhou())
        xErro = DaPermissoes(xArquivo, pDestino, xOriginal);
    if (!xErro.Falhou() && !xArquivo.Sincroniza())
        xErro = xArquivo.Erro();
    if (!xArquivo.Fecha() && !xErro.Falhou())
        xErro = xArquivo.Erro();
    if (!xErro.Falhou()) {
        DaAparencia(xArquivo.Caminho(), xOriginal);
        xErro = PublicaSubstituindo(xArquivo.Caminho(), pDestino);
        if (!xErro.Falhou()) {
            FixaNome(xInfo.absolutePath());
            return {};
        }
    }
    if (RemoveArquivo(xArquivo.Caminho()).Falhou())
        Oculta(xArquivo.Caminho()); // left behind, but hidden
    return xErro;
}
