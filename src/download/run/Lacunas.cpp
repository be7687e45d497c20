/*
 * Keeps, per series, the note numbers a step wrote as sorted runs of consecutive numbers, and
 * reports the gaps between them. TLacunas sends each note to its series' TNumerosSerie through a
 * map keyed by TChaveSerie, caching the last series it looked up. TNumerosSerie extends its last
 * run for in-order numbers and buffers the rest; Compacta merges the buffer before any read of the
 * runs. The counts, the first and last numbers and Calcula all read through Faixas, so these
 * readers are non-const because they may merge first.
 */
#include "download/run/Lacunas.h"

#include <QStringList>
#include <algorithm>

namespace {

// Numbers wait out of order until this many, or a quarter of the runs when there are more: then they
// are sorted and merged into the runs (so merging costs stay linear in the numbers, whatever their order).
constexpr size_t MAX_PENDENTES = 8192;

} // namespace

std::optional<qint64> NumeroInteiro(const QString& pTexto)
{
    const QStringView xTexto = QStringView(pTexto).trimmed();
    if (xTexto.isEmpty())
        return std::nullopt;
    qint64 xValor = 0;
    int xDigitos = 0;
    for (QChar c : xTexto) {
        // Compares UTF-16 code units, so only ASCII digits pass; any other digit character makes
        // the text not a number.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Zeros before the first nonzero digit neither count nor change the value: "00015" counts
        // 2 digits, and "000" gives 0.
        if (xValor == 0 && c == u'0')
            continue; // a leading zero
        // At most 18 significant digits keeps the value below 10^18, under qint64's maximum of
        // about 9.2·10^18, so the accumulation cannot overflow.
        if (++xDigitos > 18)
            return std::nullopt;
        xValor = xValor * 10 + (c.unicode() - u'0');
    }
    return xValor;
}

void TNumerosSerie::Acrescenta(qint64 pNumero)
{
    ++vAcrescentados;
    // Numbers mostly come in order: they extend the last run or open the next.
    if (!vFaixas.empty()) {
        TFaixaNumeros& xUltima = vFaixas.back();
        if (pNumero == xUltima.Fim + 1) {
            xUltima.Fim = pNumero;
            return;
        }
        if (pNumero > xUltima.Fim + 1) {
            vFaixas.push_back({pNumero, pNumero});
            return;
        }
        // A number inside the last run is dropped here, but it is still counted in vAcrescentados,
        // which is how Repetidas sees it.
        if (pNumero >= xUltima.Inicio)
            return; // repeated
    } else if (vPendentes.empty()) {
        vFaixas.push_back({pNumero, pNumero});
        return;
    }
    // A number below the last run's start waits; for example, with runs 1-10 and 20-30, a 15 (or a
    // repeated 5) goes to the buffer.
    vPendentes.push_back(pNumero);
    // With 100,000 runs the merge waits for 25,000 numbers, so each linear pass over the runs is
    // paid for by at least a quarter as many buffered numbers.
    if (vPendentes.size() >= std::max(MAX_PENDENTES, vFaixas.size() / 4))
        Compacta();
}

void TNumerosSerie::Compacta()
{
    if (vPendentes.empty())
        return;
    // Sorting the buffer lets one pass walk both sorted sequences together, like a merge sort.
    std::sort(vPendentes.begin(), vPendentes.end());
    std::vector<TFaixaNumeros> xFaixas;
    xFaixas.reserve(vFaixas.size() + vPendentes.size());
    auto xAcrescenta = [&](TFaixaNumeros pFaixa) {
        // A run that overlaps or touches the last one is joined to it: last 1-10 and then 11 gives
        // 1-11, and a buffered 5 repeated or already inside a run leaves it unchanged.
        if (!xFaixas.empty() && pFaixa.Inicio <= xFaixas.back().Fim + 1)
            xFaixas.back().Fim = std::max(xFaixas.back().Fim, pFaixa.Fim);
        else
            xFaixas.push_back(pFaixa);
    };
    size_t i = 0, j = 0;
    while (i < vFaixas.size() || j < vPendentes.size()) {
        if (j == vPendentes.size() || (i < vFaixas.size() && vFaixas[i].Inicio <= vPendentes[j]))
            xAcrescenta(vFaixas[i++]);
        else {
            xAcrescenta({vPendentes[j], vPendentes[j]});
            ++j;
        }
    }
    // The merged runs replace the old ones; xFaixas was reserved for the worst case, so it never
    // reallocates.
    vFaixas.swap(xFaixas);
    vPendentes.clear();
}

const std::vector<TFaixaNumeros>& TNumerosSerie::Faixas()
{
    Compacta();
    return vFaixas;
}

qint64 TNumerosSerie::Distintos()
{
    qint64 xDistintos = 0;
    // Runs neither overlap nor touch after Faixas, so summing their lengths counts each number
    // once: 1-3 and 5-5 give 4.
    for (const TFaixaNumeros& xFaixa : Faixas())
        xDistintos += xFaixa.Fim - xFaixa.Inicio + 1;
    return xDistintos;
}

TChaveSerie TChaveSerie::De(const QString& pSerie)
{
    TChaveSerie xChave;
    // "01" and " 1 " give the same numeric key; "-1" or "1A" fall to the text branch, and a blank
    // series becomes empty text, shown as "sem série".
    if (const std::optional<qint64> xNumero = NumeroInteiro(pSerie)) {
        xChave.Numerica = true;
        xChave.Numero = *xNumero;
    } else {
        xChave.Texto = pSerie.trimmed();
    }
    return xChave;
}

QString TChaveSerie::Mostra() const
{
    if (Numerica)
        return QString::number(Numero);
    return Texto.isEmpty() ? QStringLiteral("sem série") : Texto;
}

bool TChaveSerie::operator<(const TChaveSerie& pOutra) const
{
    // Numeric keys come before text keys (a numeric key is less than any text key), so the map
    // lists 1, 2, then "A".
    if (Numerica != pOutra.Numerica)
        return Numerica;
    return Numerica ? Numero < pOutra.Numero : Texto < pOutra.Texto;
}

TNumerosSerie& TLacunas::Serie(const QString& pSerie)
{
    // The cache compares the raw text, so " 1" after "1" misses it but still finds the same entry;
    // a std::map keeps element addresses across insertions, so the pointer stays valid.
    if (vUltima && pSerie == vUltimaSerie)
        return *vUltima;
    // operator[] creates an empty series on first sight, so a series whose numbers are all
    // non-whole still shows in Series but has no gaps.
    vUltima = &vSeries[TChaveSerie::De(pSerie)];
    vUltimaSerie = pSerie;
    return *vUltima;
}

void TLacunas::Acrescenta(const QString& pSerie, const QString& pNumero)
{
    ++vNotas;
    TNumerosSerie& xSerie = Serie(pSerie);
    if (const std::optional<qint64> xNumero = NumeroInteiro(pNumero))
        xSerie.Acrescenta(*xNumero);
    else
        ++vNaoNumeradas;
}

qint64 TLacunas::Repetidas()
{
    qint64 xRepetidas = 0;
    for (auto& [xChave, xSerie] : vSeries)
        xRepetidas += xSerie.Acrescentados() - xSerie.Distintos();
    return xRepetidas;
}

std::optional<qint64> TLacunas::Primeiro()
{
    std::optional<qint64> xPrimeiro;
    for (auto& [xChave, xSerie] : vSeries)
        if (!xSerie.Faixas().empty() && (!xPrimeiro || xSerie.Faixas().front().Inicio < *xPrimeiro))
            xPrimeiro = xSerie.Faixas().front().Inicio;
    return xPrimeiro;
}

std::optional<qint64> TLacunas::Ultimo()
{
    std::optional<qint64> xUltimo;
    for (auto& [xChave, xSerie] : vSeries)
        if (!xSerie.Faixas().empty() && (!xUltimo || xSerie.Faixas().back().Fim > *xUltimo))
            xUltimo = xSerie.Faixas().back().Fim;
    return xUltimo;
}

QString TLacunas::Series() const
{
    QStringList xSeries;
    for (const auto& [xChave, xSerie] : vSeries)
        xSeries << xChave.Mostra();
    return xSeries.join(QStringLiteral(", "));
}

TLacunas::TResumoLacunas TLacunas::Calcula(const TLimitesNumero& pLimites, int pMaxCaracteres)
{
    TResumoLacunas xResumo;
    qint64 xNaoEscritas = 0;
    for (auto& [xChave, xSerie] : vSeries) {
        const std::vector<TFaixaNumeros>& xFaixas = xSerie.Faixas();
        if (xFaixas.empty())
            continue;
        // Each gap as it is found: the runs are walked once, nothing more is kept.
        QString xTexto = xChave.Mostra() + QStringLiteral(": ");
        bool xPrimeira = true;
        auto xFalta = [&](qint64 pInicio, qint64 pFim) {
            // An empty range is skipped: a typed Inicial of 5 with the first run starting at 5
            // gives 5..4, and so does a bound inside the runs.
            if (pInicio > pFim)
                return;
            xResumo.Faltantes += pFim - pInicio + 1;
            ++xResumo.Lacunas;
            // Once one piece does not fit, every later gap of any series is only counted, so the
            // text never resumes with a shorter piece while Faltantes and Lacunas stay whole.
            if (xNaoEscritas > 0) {
                ++xNaoEscritas;
                return;
            }
            const QString xPeca = (xPrimeira ? QString() : QStringLiteral(", ")) + QString::number(pInicio) +
                                  (pFim > pInicio ? u'-' + QString::number(pFim) : QString());
            const int xSeparador = xResumo.Texto.isEmpty() ? 0 : 2;
            // The check counts the "; " and series prefix still to be joined: empty text, "1: "
            // and "15-17" need 8 characters.
            if (xResumo.Texto.size() + xSeparador + xTexto.size() + xPeca.size() > pMaxCaracteres) {
                ++xNaoEscritas;
                return;
            }
            xTexto += xPeca;
            xPrimeira = false;
        };
        if (pLimites.Inicial)
            xFalta(*pLimites.Inicial, xFaixas.front().Inicio - 1);
        for (size_t i = 1; i < xFaixas.size(); ++i)
            xFalta(xFaixas[i - 1].Fim + 1, xFaixas[i].Inicio - 1);
        if (pLimites.Final)
            xFalta(xFaixas.back().Fim + 1, *pLimites.Final);
        // A series cut before its first gap is not named at all.
        if (!xTexto.endsWith(QStringLiteral(": ")))
            xResumo.Texto += (xResumo.Texto.isEmpty() ? QString() : QStringLiteral("; ")) + xTexto;
    }
    // The suffix is added after the check, so the text can exceed pMaxCaracteres by its length.
    if (xNaoEscritas > 0)
        xResumo.Texto += QStringLiteral(" ... e mais %1 lacuna(s)").arg(xNaoEscritas);
    return xResumo;
}
