#pragma once

#include "download/run/Lacunas.h"
#include "log/LogArquivo.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

// The report of a download run: one row per step that ran, in the run's order, written beside the
// archives as relatorio_download_<yyyymmdd>_<hhmmss>.csv in the form a Brazilian spreadsheet opens
// directly (UTF-8 with a byte-order mark, ";" between fields, CR LF line ends, dates dd/mm/yyyy).

// How a step ended.
enum class TSituacaoPasso
{
    Concluido,   // "concluído": every page fetched and its archive written
    NenhumaNota, // "nenhuma nota": the service had no note for the query
    Interrompido, // "interrompido": the user stopped it before its last page
    Falhou,      // "falhou: " + the reason
};

// One row: a step and what it wrote.
struct TLinhaRelatorio
{
    QString Cnpj;      // as the branch table holds it
    QString Filial;    // the branch's name
    QString TipoNFe;   // as sent: "NF_E", "NFC_E", "NFS_E"
    QString Ambiente;  // as sent: "PRODUCAO", "HOMOLOGACAO"
    QString EmissaoInicial, EmissaoFinal; // dd/mm/yyyy
    QString Arquivo;   // the archive's file name; empty when none was written
    qint64 Notas = 0;
    qint64 Cancelamentos = 0;
    std::optional<qint64> Primeiro, Ultimo;
    QString Series;
    TLacunas::TResumoLacunas Lacunas;
    qint64 NaoNumeradas = 0;
    qint64 Repetidas = 0;
    qint64 NumeroNFSe = 0; // numbers read from numeroNFSe, numNF being empty
    TSituacaoPasso Situacao = TSituacaoPasso::Concluido;
    QString Motivo; // of a failure

    // Counts, series and gaps of what the step wrote. Pass pLimites without the final bound for a
    // step that did not get its last page.
    void Preenche(TLacunas& pLacunas, const TLimitesNumero& pLimites);

    QString TextoSituacao() const;        // "concluído", ..., "falhou: " + reason
    QString TextoObservacoes() const;     // what the row could not number, and why
    QString TextoTipo() const { return TipoNFe; }
    QString TextoAmbiente() const;        // "PRODUÇÃO", "HOMOLOGAÇÃO"
    QString LinhaLog() const;             // the step's line in the log
};

// The number of a note as the report counts it: numNF, or numeroNFSe when numNF is empty (service
// notes may carry their number there only). pDoNFSe tells which.
QString NumeroParaRelatorio(const QString& pNumNF, const QString& pNumeroNFSe, bool* pDoNFSe = nullptr);

// The typed number bounds of a run, from the number fields as they were before the checks completed
// them: an empty field, or one holding the very text the checks fill in ("00000001", "99999999", which
// Enter in an empty field also writes), bounds nothing.
TLimitesNumero LimitesDigitados(const QString& pNumNfInicial, const QString& pNumNfFinal);

class TRelatorioDownload : public TLogSender
{
public:
    QString ClassName() const override { return QStringLiteral("TRelatorioDownload"); }

    void Acrescenta(TLinhaRelatorio pLinha) { vLinhas.push_back(std::move(pLinha)); }
    const std::vector<TLinhaRelatorio>& Linhas() const { return vLinhas; }

    // The whole file: byte-order mark, header, one line per row, each ended by CR LF.
    QByteArray Csv() const;

    // "relatorio_download_" + yyyymmdd + "_" + hhmmss + ".csv" in pPasta, or, for pNumero >= 1, the
    // same name ending in " (" + pNumero + ").csv".
    static QString NomeArquivo(const QString& pPasta, const QDateTime& pQuando, int pNumero);

    // Writes the report into pPasta, named for pQuando, as the archives are: under a hidden name until
    // whole, then under the first free name, never replacing a file. Returns its path; raises Exception
    // with the reason (nothing is left behind then).
    QString Grava(const QString& pPasta, const QDateTime& pQuando) const;

private:
    std::vector<TLinhaRelatorio> vLinhas;
};
