#include "download/archive/PublicacaoArquivo.h"

#include "sistema/EscritaEmCurso.h"
#include "sistema/Publicacao.h"
#include "util/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

QString NomeOcultoEmCurso(const QString& pNome, quint32 pSorteio)
{
    return u'.' + pNome + QStringLiteral(".%1.part").arg(pSorteio, 8, 16, QLatin1Char('0'));
}

QString PublicaNoPrimeiroLivre(const QString& pDe, const std::function<QString(int)>& pNome, int pMaximo)
{
    for (int xNumero = 0; xNumero <= pMaximo; ++xNumero) {
        const QString xNome = pNome(xNumero);
        const TErroSistema xErro = PublicaSemSobrescrever(pDe, xNome);
        if (!xErro.Falhou())
            return xNome;
        if (!xErro.NomeExiste())
            throw Exception(QStringLiteral("Não foi possível criar o arquivo \"") + QDir::toNativeSeparators(xNome) +
                            QStringLiteral("\": ") + xErro.Mensagem());
    }
    throw Exception(QStringLiteral("não há nome livre para o arquivo na pasta"));
}

QString GravaArquivoNovo(const QString& pPasta, const QByteArray& pConteudo,
                         const std::function<QString(int)>& pNome, int pMaximo, const QString& pPadraoRestos)
{
    const QDir xPasta(pPasta);
    for (const QString& xResto : xPasta.entryList({pPadraoRestos}, QDir::Files | QDir::Hidden))
        RemoveSeAbandonado(xPasta.filePath(xResto), 60);

    const QString xNome = pNome(0);
    const auto xFalha = [&](const TErroSistema& pErro) {
        return Exception(QStringLiteral("Não foi possível criar o arquivo \"") + QDir::toNativeSeparators(xNome) +
                         QStringLiteral("\": ") + pErro.Mensagem());
    };
    for (int xTentativa = 0;; ++xTentativa) {
        const QString xOculto =
            xPasta.filePath(NomeOcultoEmCurso(QFileInfo(xNome).fileName(), QRandomGenerator::global()->generate()));
        TArquivoSistema xArquivo = CriaArquivoOculto(xOculto);
        if (!xArquivo.Aberto()) {
            if (xArquivo.Erro().NomeExiste() && xTentativa < 100)
                continue;
            throw xFalha(xArquivo.Erro());
        }
        // Says a live writer holds it, until it has its name or is gone.
        TTravaEscrita xTrava;
        xTrava.Toma(xOculto);
        try {
            if (!xArquivo.Escreve(pConteudo) || !xArquivo.Sincroniza())
                throw xFalha(xArquivo.Erro());
            if (!xArquivo.Fecha())
                throw xFalha(xArquivo.Erro());
            return PublicaNoPrimeiroLivre(xOculto, pNome, pMaximo);
        } catch (...) {
            xArquivo = TArquivoSistema();
            RemoveArquivo(xOculto);
            throw;
        }
    }
}
