/*
 * Builds a download run's CSV report, one row per step, and writes it as a new file. Preenche
 * summarizes a step's TLacunas into a TLinhaRelatorio, whose fields and text helpers for status,
 * environment and observations become one line. Csv joins the header and these lines, escaping
 * each field through Campo, and puts a UTF-8 byte-order mark first. Grava hands those bytes and a
 * name maker to GravaArquivoNovo. LimitesDigitados and NumeroParaRelatorio prepare the inputs: the
 * typed bounds for the gaps and the field a note's number is read from.
 */
#include "download/run/RelatorioDownload.h"

#include "download/archive/PublicacaoArquivo.h"
#include "download/archive/ZipEmCurso.h"

#include <QDir>
#include <QStringList>

namespace {

// A field holding exactly this text bounds nothing; otherwise a final bound of 99999999 would
// count every number above the last run as missing.
const QString NF_INICIAL_PREENCHIDO = QStringLiteral("00000001");
const QString NF_FINAL_PREENCHIDO = QStringLiteral("99999999");

// Must match the order and count of xCampos in Csv: both have 16 entries.
const char* const CABECALHO[] = {"CNPJ",
                                 "Filial",
                                 "Tipo",
                                 "Ambiente",
                                 "Emissão inicial",
                                 "Emissão final",
                                 "Arquivo",
                                 "Notas gravadas",
                                 "Cancelamentos gravados",
                                 "Primeiro número",
                                 "Último número",
                                 "Séries",
                                 "Lacunas",
                                 "Números faltantes",
                                 "Situação",
                                 "Observações"};

// One field: quoted when it holds ";", a quote or a line break (its quotes doubled). A text a
// spreadsheet would take for a formula ("=", "+", "-", "@" first) is kept text by a leading apostrophe.
QString Campo(QString pTexto)
{
    // The apostrophe goes in before the quoting test, so "=a;b" comes out as "'=a;b" in quotes; a
    // leading tab or CR is guarded the same way.
    if (!pTexto.isEmpty() && QStringView(u"=+-@\t\r").contains(pTexto.front()))
        pTexto.prepend(u'\'');
    if (pTexto.contains(u';') || pTexto.contains(u'"') || pTexto.contains(u'\n') || pTexto.contains(u'\r'))
        return u'"' + pTexto.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return pTexto;
}

// A CNPJ of 14 characters without punctuation is written punctuated, as people read it (a spreadsheet
// would turn the bare digits into a number and drop its leading zeros), 00.000.000/0000-00 with letters
// where they stand; any other as held. (Also on the report's writer thread: no shared helper instance.)
QString CnpjLegivel(const QString& pCnpj)
{
    const QString xCnpj = pCnpj.trimmed();
    // The test runs on the trimmed text, but a text that fails it is returned untrimmed; lowercase
    // letters fail: "12345678000195" becomes "12.345.678/0001-95".
    if (xCnpj.size() != 14)
        return pCnpj;
    for (QChar c : xCnpj)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')))
            return pCnpj;
    return xCnpj.left(2) + u'.' + xCnpj.mid(2, 3) + u'.' + xCnpj.mid(5, 3) + u'/' + xCnpj.mid(8, 4) + u'-' +
           xCnpj.mid(12);
}

QString Opcional(const std::optional<qint64>& pValor)
{
    // An absent value gives an empty cell rather than 0.
    return pValor ? QString::number(*pValor) : QString();
}

} // namespace

QString NumeroParaRelatorio(const QString& pNumNF, const QString& pNumeroNFSe, bool* pDoNFSe)
{
    // A numNF of only blanks counts as empty; when both are blank, the blank numNF is returned,
    // and NumeroInteiro later counts it as not numbered.
    const bool xDoNFSe = pNumNF.trimmed().isEmpty() && !pNumeroNFSe.trimmed().isEmpty();
    if (pDoNFSe)
        *pDoNFSe = xDoNFSe;
    return xDoNFSe ? pNumeroNFSe : pNumNF;
}

TLimitesNumero LimitesDigitados(const QString& pNumNfInicial, const QString& pNumNfFinal)
{
    auto xLimite = [](const QString& pTexto, const QString& pPreenchido) -> std::optional<qint64> {
        const QString xTexto = pTexto.trimmed();
        // "  00000001 " bounds nothing, but "1" is a bound of 1; "abc" also gives no bound,
        // through NumeroInteiro.
        if (xTexto.isEmpty() || xTexto == pPreenchido)
            return std::nullopt;
        return NumeroInteiro(xTexto);
    };
    return {xLimite(pNumNfInicial, NF_INICIAL_PREENCHIDO), xLimite(pNumNfFinal, NF_FINAL_PREENCHIDO)};
}

// pLacunas is non-const because these readers merge buffered numbers. Calcula uses its default cap
// of 32,000 characters.
void TLinhaRelatorio::Preenche(TLacunas& pLacunas, const TLimitesNumero& pLimites)
{
    Notas = pLacunas.Notas();
    NaoNumeradas = pLacunas.NaoNumeradas();
    Repetidas = pLacunas.Repetidas();
    Primeiro = pLacunas.Primeiro();
    Ultimo = pLacunas.Ultimo();
    Series = pLacunas.Series();
    Lacunas = pLacunas.Calcula(pLimites);
}

QString TLinhaRelatorio::TextoSituacao() const
{
    switch (Situacao) {
    case TSituacaoPasso::Concluido:
        return QStringLiteral("concluído");
    case TSituacaoPasso::NenhumaNota:
        return QStringLiteral("nenhuma nota");
    case TSituacaoPasso::Interrompido:
        return QStringLiteral("interrompido");
    case TSituacaoPasso::Falhou:
        // Falhou leaves the switch to the return below, which also covers a value outside the
        // enum.
        break;
    }
    return QStringLiteral("falhou: ") + Motivo;
}

QString TLinhaRelatorio::TextoAmbiente() const
{
    if (Ambiente == u"PRODUCAO")
        return QStringLiteral("PRODUÇÃO");
    if (Ambiente == u"HOMOLOGACAO")
        return QStringLiteral("HOMOLOGAÇÃO");
    // Any other environment text is shown as received.
    return Ambiente;
}

QString TLinhaRelatorio::TextoObservacoes() const
{
    QStringList xObservacoes;
    if (NaoNumeradas > 0)
        xObservacoes << QStringLiteral("%1 nota(s) com número que não é inteiro, contada(s) e fora das lacunas")
                            .arg(NaoNumeradas);
    if (Repetidas > 0)
        xObservacoes << QStringLiteral("%1 nota(s) com série e número repetidos").arg(Repetidas);
    if (NumeroNFSe > 0)
        xObservacoes << QStringLiteral("%1 nota(s) numerada(s) pelo número da NFS-e").arg(NumeroNFSe);
    // Empty when all three counts are zero.
    return xObservacoes.join(QStringLiteral("; "));
}

QString TLinhaRelatorio::LinhaLog() const
{
    return QStringLiteral("Passo %1 %2 %3: %4 nota(s), %5 cancelamento(s), %6 número(s) faltante(s), "
                          "%7 nota(s) sem número inteiro, %8 repetida(s); %9")
        .arg(Cnpj, TipoNFe, TextoAmbiente())
        .arg(Notas)
        .arg(Cancelamentos)
        .arg(Lacunas.Faltantes)
        .arg(NaoNumeradas)
        .arg(Repetidas)
        .arg(TextoSituacao());
}

QByteArray TRelatorioDownload::Csv() const
{
    QStringList xCabecalho;
    for (const char* xNome : CABECALHO)
        xCabecalho << QString::fromUtf8(xNome);
    // The header is joined without Campo, since none of its names holds ";" or a quote.
    QString xTexto = xCabecalho.join(u';') + QStringLiteral("\r\n");
    for (const TLinhaRelatorio& l : vLinhas) {
        const QStringList xCampos{CnpjLegivel(l.Cnpj),
                                  l.Filial,
                                  l.TextoTipo(),
                                  l.TextoAmbiente(),
                                  l.EmissaoInicial,
                                  l.EmissaoFinal,
                                  l.Arquivo,
                                  QString::number(l.Notas),
                                  QString::number(l.Cancelamentos),
                                  Opcional(l.Primeiro),
                                  Opcional(l.Ultimo),
                                  l.Series,
                                  l.Lacunas.Texto,
                                  QString::number(l.Lacunas.Faltantes),
                                  l.TextoSituacao(),
                                  l.TextoObservacoes()};
        QStringList xLinha;
        for (const QString& xCampo : xCampos)
            xLinha << Campo(xCampo);
        xTexto += xLinha.join(u';') + QStringLiteral("\r\n");
    }
    // EF BB BF is the UTF-8 byte-order mark, which tells the spreadsheet how the bytes are
    // encoded.
    return QByteArray("\xEF\xBB\xBF") + xTexto.toUtf8();
}

QString TRelatorioDownload::NomeArquivo(const QString& pPasta, const QDateTime& pQuando, int pNumero)
{
    // The stamp comes from pQuando as given; pNumero of 1 or more adds " (n)" before ".csv", and 0
    // or less gives the bare name.
    const QString xBase = QStringLiteral("relatorio_download_") + pQuando.toString(QStringLiteral("yyyyMMdd_HHmmss"));
    return QDir(pPasta).filePath(xBase + (pNumero >= 1 ? QStringLiteral(" (%1).csv").arg(pNumero)
                                                       : QStringLiteral(".csv")));
}

QString TRelatorioDownload::Grava(const QString& pPasta, const QDateTime& pQuando) const
{
    return GravaArquivoNovo(
        pPasta, Csv(), [&](int pNumero) { return NomeArquivo(pPasta, pQuando, pNumero); }, MAX_NOMES_NUMERADOS,
        [](const QString& pNome) {
            // This predicate matches names of the form relatorio_download_*.csv, the report's own
            // pattern.
            return pNome.startsWith(QLatin1StringView("relatorio_download_")) && pNome.endsWith(QLatin1StringView(".csv"));
        });
}
