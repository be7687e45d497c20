#pragma once

#include <QString>
#include <QtGlobal>
#include <map>
#include <optional>
#include <vector>

// The numbering of the notes a download step wrote, per series, and the gaps in it.
//
// A series keeps its numbers as sorted runs of consecutive numbers, not the notes: a step of 500,000
// notes numbered in order is one run. Numbers that arrive out of order (a page of the service out of
// order, a repeated note) wait in a small buffer that is sorted and merged into the runs every few
// thousand numbers (or every quarter of the runs' count); a repeated number changes nothing but the count of
// repetitions.

// The whole number a note-number or series text spells: decimal digits only (0-9, at most 18 of them
// after leading zeros), blanks around them and leading zeros allowed ("  00015 " is 15). Nothing for
// anything else: empty, a sign, a fraction, letters, blanks inside.
std::optional<qint64> NumeroInteiro(const QString& pTexto);

struct TFaixaNumeros
{
    qint64 Inicio = 0;
    qint64 Fim = 0; // inclusive
    bool operator==(const TFaixaNumeros&) const = default;
};

// The distinct numbers of one series.
class TNumerosSerie
{
public:
    void Acrescenta(qint64 pNumero);
    // Sorted runs, neither overlapping nor touching.
    const std::vector<TFaixaNumeros>& Faixas();
    qint64 Acrescentados() const { return vAcrescentados; }
    qint64 Distintos();

private:
    void Compacta();

    std::vector<TFaixaNumeros> vFaixas;
    std::vector<qint64> vPendentes; // out of order, not merged yet
    qint64 vAcrescentados = 0;
};

// A series as notes give it: a whole number (so "01" and "1" are one series), or any other text as it
// stands, blanks around it removed (empty: a note without series). Whole-number series sort first.
struct TChaveSerie
{
    bool Numerica = false;
    qint64 Numero = 0;
    QString Texto;

    static TChaveSerie De(const QString& pSerie);
    QString Mostra() const; // "1", "A", "sem série"
    bool operator<(const TChaveSerie& pOutra) const;
};

// The typed bounds of the step's numbers: only a number the user typed is one.
struct TLimitesNumero
{
    std::optional<qint64> Inicial;
    std::optional<qint64> Final;
};

// The numbering of one step.
class TLacunas
{
public:
    // One note written: its series and number texts as the service sent them. A number that is not a
    // whole number is counted and left out of the gaps.
    void Acrescenta(const QString& pSerie, const QString& pNumero);

    qint64 Notas() const { return vNotas; }
    qint64 NaoNumeradas() const { return vNaoNumeradas; }
    // Notes whose series and number an earlier note of the step had already.
    qint64 Repetidas();
    std::optional<qint64> Primeiro();
    std::optional<qint64> Ultimo();
    // The series seen, in order: "1, 2, sem série".
    QString Series() const;

    struct TResumoLacunas
    {
        QString Texto;       // "1: 15-17, 20; 2: 101"
        qint64 Faltantes = 0; // numbers missing in all
        qint64 Lacunas = 0;   // runs of missing numbers
    };
    // For each series with whole numbers: the numbers missing between its lowest and highest, from
    // pLimites.Inicial when it lies below the lowest and up to pLimites.Final when it lies above the
    // highest. Series without gaps are left out. The text stops before pMaxCaracteres (a spreadsheet
    // cell holds 32,767 characters) and then ends in "... e mais N lacuna(s)"; the counts are whole.
    TResumoLacunas Calcula(const TLimitesNumero& pLimites, int pMaxCaracteres = 32000);

private:
    TNumerosSerie& Serie(const QString& pSerie);

    std::map<TChaveSerie, TNumerosSerie> vSeries;
    // The series of the last note, since notes come in runs of one series.
    QString vUltimaSerie;
    TNumerosSerie* vUltima = nullptr;
    qint64 vNotas = 0;
    qint64 vNaoNumeradas = 0;
};
