/*
 * Writes a new file into a folder without overwriting an existing one. The content first goes to a
 * hidden, randomly named ".part" file beside the target, where it is written, synced and closed.
 * Only then is it published under the first free name that pNome offers. RestosEmCurso recognizes
 * those hidden names, so GravaArquivoNovo can first remove ones that earlier writers left behind.
 */
#include "download/archive/PublicacaoArquivo.h"

#include "sistema/EscritaEmCurso.h"
#include "sistema/Publicacao.h"
#include "util/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

QString NomeOcultoEmCurso(const QString& pNome, quint32 pSorteio)
{
    // For example, name "a.xml" with draw 0x1f gives ".a.xml.0000001f.part", with the draw as
    // zero-padded lowercase hex.
    return u'.' + pNome + QStringLiteral(".%1.part").arg(pSorteio, 8, 16, QLatin1Char('0'));
}

QStringList RestosEmCurso(const QString& pPasta, const std::function<bool(const QString&)>& pAceita)
{
    // "." + name + "." + 8 hex digits + ".part"
    static constexpr qsizetype DIGITOS = 8;
    const QLatin1StringView xFim(".part");
    QStringList xRestos;
    const QStringList xNomes = QDir(pPasta).entryList(QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QString& xNome : xNomes) {
        // This is the index where the hex digits would start. For ".a.xml.0000001f.part" (20
        // chars) it is 7, the dot before it is at 6, and the name is mid(1, 5) = "a.xml". Below 3
        // there is no room for a name of at least one character.
        const qsizetype xSorteio = xNome.size() - xFim.size() - DIGITOS;
        if (xSorteio < 3 || !xNome.startsWith(u'.') || !xNome.endsWith(xFim) || xNome[xSorteio - 1] != u'.')
            continue;
        bool xHexa = true;
        for (qsizetype i = xSorteio; i < xSorteio + DIGITOS; ++i) {
            const QChar c = xNome[i];
            // Only lowercase hex is accepted, as NomeOcultoEmCurso writes it.
            xHexa = xHexa && ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'));
        }
        if (xHexa && pAceita(xNome.mid(1, xSorteio - 2)))
            xRestos << xNome;
    }
    return xRestos;
}

QString PublicaNoPrimeiroLivre(const QString& pDe, const std::function<QString(int)>& pNome, int pMaximo)
{
    // Tries pMaximo + 1 names, numbered 0 to pMaximo. A name that is already taken moves on to the
    // next, and any other failure stops at once.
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
                         const std::function<QString(int)>& pNome, int pMaximo,
                         const std::function<bool(const QString&)>& pRestos)
{
    const QDir xPasta(pPasta);
    for (const QString& xResto : RestosEmCurso(pPasta, pRestos))
        RemoveSeAbandonado(xPasta.filePath(xResto), 60);

    const QString xNome = pNome(0);
    const auto xFalha = [&](const TErroSistema& pErro) {
        return Exception(QStringLiteral("Não foi possível criar o arquivo \"") + QDir::toNativeSeparators(xNome) +
                         QStringLiteral("\": ") + pErro.Mensagem());
    };
    // A random name that already exists is retried with a new draw, up to 101 attempts in all. Any
    // other creation failure is raised, and error messages always name pNome(0).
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
