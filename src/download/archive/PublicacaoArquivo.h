#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Files a download leaves in the destination folder are written under a hidden name and get their real
// name only when whole, never replacing a file: the archives (TZipEmCurso) and the run's report.

// The hidden name of a file being written: "." + pNome + "." + 8 hex digits of pSorteio + ".part"
// (".download_xmls_<...>.zip.1a2b3c4d.part").
QString NomeOcultoEmCurso(const QString& pNome, quint32 pSorteio);

// The names of pPasta's files that are hidden names given by NomeOcultoEmCurso to a file whose own name
// pAceita accepts (it gets that name, e.g. "relatorio_download_20261211_101500.csv"). Safe on any thread:
// it matches names itself, with neither QRegularExpression nor QDir's name filters, whose per-thread
// matching stack a worker thread of the Windows build frees wrongly at its end.
QStringList RestosEmCurso(const QString& pPasta, const std::function<bool(const QString&)>& pAceita);

// Gives the whole file pDe the first name of pNome(0), pNome(1), ..., pNome(pMaximo) that is free and
// returns it. Raises Exception when a name cannot be given for another reason than being taken, or when
// every name is taken; pDe is then left where it is.
QString PublicaNoPrimeiroLivre(const QString& pDe, const std::function<QString(int)>& pNome, int pMaximo);

// Writes pConteudo into a new file of pPasta, under the hidden name of pNome(0) while it is written,
// flushed to disk, then published under the first free of pNome(0..pMaximo); returns that name. A file
// of that kind that a writer which died left behind (a hidden name whose own name pRestos accepts, as in
// RestosEmCurso; a minute unchanged, nobody holding it) is removed first. Raises Exception
// with the system's message; nothing is left behind then.
QString GravaArquivoNovo(const QString& pPasta, const QByteArray& pConteudo,
                         const std::function<QString(int)>& pNome, int pMaximo,
                         const std::function<bool(const QString&)>& pRestos);
